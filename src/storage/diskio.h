#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

// The system calls under RecordFile, each with its retries and its reading of
// errno. Every function that fails leaves errno saying why.
namespace diskio {

QString systemError(int err);

// fstat and fstatat, asked of the file system afresh (statx with
// AT_STATX_FORCE_SYNC): a network file system (NFS, SMB, FUSE) revalidates
// what it cached of the file instead of answering from the cache, so a
// change another computer made shows. Locally the same as fstat. Used under
// every lock, before anything is read or written.
bool statNow(int fd, struct stat &st);
bool statNow(int folder, const char *path, int flags, struct stat &st);

// Writes or reads size bytes at offset in as many pieces as the system takes.
// A write that makes no progress fails with ENOSPC; a read past the end of the
// file with EIO.
bool writeAll(int fd, const char *data, qint64 size, qint64 offset);
bool readAll(int fd, char *data, qint64 size, qint64 offset);

// Reads up to size bytes at offset and returns how many it read: fewer when
// the file ends first (errno is then 0) or a read fails (errno says why).
qint64 readUpTo(int fd, char *data, qint64 size, qint64 offset);

// Puts the file's data on the disk. A device such as /dev/full answers EINVAL:
// there is nothing to flush then.
bool syncToDisk(int fd);

// Puts the open folder on the disk, so that a name made, replaced or removed
// there survives a power cut.
bool syncFolder(int folder);

// Opens the folder path names (the current one when empty; never anything but a folder), or -1.
int openFolder(const QByteArray &path);

// Gives the open folder's name from to to, which must be free: whatever has
// it stays as it is, and the call fails with EEXIST.
bool renameNoReplace(int folder, const QByteArray &from, const QByteArray &to);

// Makes name afresh in the open folder, never through a link: whatever had the name goes first.
// Before a byte is written the new file takes model's permissions and, when
// run as root, its owner and group; otherwise model's group when this account
// is in it, and no permissions for its group when not. So its content is never
// readable by more accounts than the file it stands for. Returns the open
// file, or -1.
int createLike(int folder, const QByteArray &name, const struct stat &model);

}  // namespace diskio
