#pragma once

#include <sys/types.h>

#include <QByteArray>

// A file's identity, length and time of change, asked of the file system
// afresh: a network file system (NFS, SMB, FUSE) revalidates what it has
// cached of the file rather than answer from its cache, so another
// computer's change shows. On a local file system the answer is the same as
// fstat's, at the same cost.
struct FileStamp {
  bool found = false;  // false when the file could not be asked (errno says why)
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  nlink_t links = 0;
  qint64 changed = 0;  // the inode's change time, in nanoseconds
  bool regular = false;
  bool operator==(const FileStamp &) const = default;

  // The open file fd.
  static FileStamp of(int fd);
  // The file name (relative to folder, a descriptor or AT_FDCWD) names; a
  // link is taken for itself unless followLinks.
  enum class Links { Taken, Followed };
  static FileStamp named(int folder, const QByteArray &name, Links links = Links::Taken);
};
