#ifndef DEDEDERUD_BENCHROOTS_H
#define DEDEDERUD_BENCHROOTS_H

#include <QString>
#include <QTemporaryDir>

// Platform roots of one benchmark. While an object lives, the library's
// persistent root, volatile root and monitor file point into a temporary
// directory of its own (through the library's test seam, defined in
// benchroots.cpp), and the QSettings roots are set there. The base of the
// temporary directory is QDir::tempPath(), so TMPDIR chooses the file
// system. Only one object may be alive at a time.
class BenchRoots
{
public:
    BenchRoots();
    ~BenchRoots();

    BenchRoots(const BenchRoots &) = delete;
    BenchRoots &operator=(const BenchRoots &) = delete;

    QString persistentRoot() const; // <base>/nvm
    QString volatileRoot() const;   // <base>/tmp
    QString settingsDir() const;    // <base>/nvm/Korvane
    QString volatileDir() const;    // <base>/tmp/Korvane

private:
    QTemporaryDir m_dir;
};

#endif
