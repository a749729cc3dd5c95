#ifndef DEDEDERUD_STORE_TRUSTEDPATH_P_H
#define DEDEDERUD_STORE_TRUSTEDPATH_P_H

#include <QString>

#include <sys/stat.h>

// What the store takes from places that others may have made: the
// volatile directory and the files settings objects fall back on lie in
// directories every user may write (such as /tmp). As a careful system
// program treats its own configuration, it uses them only where no one but
// this process's user, or root, can have put or changed what is there.
// Each refusal is warned of once per path and reason.
namespace Store
{
// Why `path` may not be used as a directory of settings files: a link, no
// directory, another user's, or writable by group or others; empty when it
// may, or when nothing is there.
QString distrustOfDirectory(const QString &path);

// Whether the directory `path` may be read from: missing, or trusted.
bool isUsableDirectory(const QString &path);

// Makes a missing `path` owner-only (its missing parents as any new
// directory), and tells why it may not be written to; empty when it may.
QString prepareTrustedDirectory(const QString &path);

// Whether a fallback file, read with the state `state`, may be taken: it
// belongs to this process's user or root and no group or other user may
// write it; one in the volatile directory only while that directory is
// trusted too.
bool isTrustedFallback(const QString &path, const struct stat &state);
} // namespace Store

#endif
