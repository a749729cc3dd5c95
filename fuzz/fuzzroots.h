#ifndef DEDEDERUD_FUZZROOTS_H
#define DEDEDERUD_FUZZROOTS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Fresh platform roots for one fuzz input. While an object lives, the
// library's persistent root, volatile root and monitor file point into a
// directory used for this input only, below the process's own temporary
// directory (under $TMPDIR), and the QSettings roots are set there. The
// directory is removed on destruction.
//
// A new path for every input matters: QSettings keeps parsed files in a
// process-wide cache and takes a cached file as current while its size and
// modification time (milliseconds) are unchanged. Two inputs of one size
// written to one path within a millisecond would leave the second unparsed.
// A path that was never used before cannot be in the cache.
class FuzzRoots
{
public:
    FuzzRoots();
    ~FuzzRoots();

    FuzzRoots(const FuzzRoots &) = delete;
    FuzzRoots &operator=(const FuzzRoots &) = delete;

    // <input directory>/nvm/Korvane, created empty.
    QString settingsDir() const;
    // Writes `content` as the file `name` of the settings directory.
    void writeSettingsFile(const QString &name, const QByteArray &content) const;

private:
    QString m_dir;
};

// The input as a byte array, without copying it.
inline QByteArray fuzzInput(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// Group and key names that an input itself uses: the section names and the
// first component of the keys of its first lines, as plain text (no INI
// unescaping). Readers look these up besides the names a real file holds,
// so that whatever the fuzzer makes of a section gets parsed.
struct InputNames {
    QStringList groups;
    QStringList keys;
};
InputNames inputNames(const QByteArray &input, int limit);

#endif
