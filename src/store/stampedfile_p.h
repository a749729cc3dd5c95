#ifndef DEDEDERUD_STORE_STAMPEDFILE_P_H
#define DEDEDERUD_STORE_STAMPEDFILE_P_H

#include <QString>

#include <optional>

class QSettings;

// The files that carry a CRC stamp of their content in their names,
// NAME_SSSSSSSS.ini, and the checked write that keeps them whole.
namespace Store
{
class DirectoryLock;

constexpr int stampLength = 8;

// The stamp of a text: the host's crc32 over its UTF-8 bytes, as 8
// upper-case hexadecimal digits.
QString crcStamp(const QString &text);

// The whole file as text, or nothing when it cannot be opened (logged as
// "read fail").
std::optional<QString> readFile(const QString &path);

// Where a file name carries its stamp: the text between its last "_" and
// its last ".". `position` is -1 when the name has no stamp.
struct StampSpan {
    int position = -1;
    int length = 0;
    bool isNull() const { return position < 0; }
};
inline StampSpan stampSpan(const QString &fileName)
{
    const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (underscore < 0 || dot < underscore)
        return {};
    return {underscore + 1, dot - underscore - 1};
}

// Whether the file's name carries a stamp and it equals the stamp of the
// file's present content.
bool stampMatchesContent(const QString &path);

// Renames the file to the stamp of its present content: replaces the stamp
// of its name, or adds "_" and the stamp before the extension. Only the
// file's own name is looked at, so "_" or "." in a directory name never
// matter. A file that cannot be read keeps its name.
void renameWithCrc(const QString &path);

// A write of a stamped domain that either reaches the disk completely or
// leaves the previous file as it was: the previous file is kept through a
// hard link "<domain>.previous" until the written file has been checked,
// and put back if the check fails. The name is not an ".ini" file, so no
// search takes it for the domain's file, and the factory reset removes it
// with the domain. Only under the exclusive directory lock, so that no
// other writer changes the file meanwhile; without it the write goes
// unchecked.
class CheckedWrite
{
public:
    CheckedWrite(const DirectoryLock &lock, const QString &prefix, QSettings &settings);
    ~CheckedWrite();

    CheckedWrite(const CheckedWrite &) = delete;
    CheckedWrite &operator=(const CheckedWrite &) = delete;

    // Writes the settings object's changes; false if they did not reach the
    // disk, in which case the previous file (or none) is in place again.
    bool commit();

private:
    void restorePrevious();

    QSettings &m_settings;
    QString m_path;
    QString m_directory;
    QString m_backup;
    bool m_checked;
    bool m_existed = false;
    bool m_hasBackup = false;
};
} // namespace Store

#endif
