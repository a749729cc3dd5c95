#ifndef DEDEDERUD_FUZZROOTS_H
#define DEDEDERUD_FUZZROOTS_H

#include "testroots.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Fresh platform roots for one fuzz input (a TestRoots object), with the
// settings directory created empty. scripts/fuzz.sh points TMPDIR into the
// build directory, so that a crashed run leaves nothing elsewhere.
//
// A new path for every input matters: QSettings keeps parsed files in a
// process-wide cache and takes a cached file as current while its size and
// modification time (milliseconds) are unchanged. Two inputs of one size
// written to one path within a millisecond would leave the second unparsed.
// Every TestRoots object has a new directory of a random name, so that no
// input meets the path of a recent one.
class FuzzRoots
{
public:
    FuzzRoots();
    ~FuzzRoots();

    FuzzRoots(const FuzzRoots &) = delete;
    FuzzRoots &operator=(const FuzzRoots &) = delete;

    // <input directory>/nvm/Korvane, created empty.
    QString settingsDir() const { return m_roots.settingsDir(); }
    // Writes `content` as the file `name` of the settings directory.
    void writeSettingsFile(const QString &name, const QByteArray &content) const;

private:
    TestRoots m_roots;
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
