#pragma once

#include <QString>

// What the file system under the data folder shares with other computers.
// A local file system tells every copy on the computer of each change (the
// window takes changes in when told); a network file system (NFS, SMB,
// FUSE) tells nobody of another computer's changes, so each copy must look
// for them itself. Some share the files but keep their locks to the one
// computer, so that copies on two computers could overwrite each other.
namespace foldersharing {

enum class Kind {
  Local,           // changes are told: looking now and then is only a safety net
  Network,         // changes on other computers are not told, locks are shared
  LocksNotShared,  // as Network, and another computer's copy does not see this one's locks
};

struct Finding {
  Kind kind = Kind::Local;
  QString type;  // the file system's name, as the mount table gives it ("nfs4", "fuse.sshfs") or, when
                 // statfs's magic number shows it local, as localTypeByMagic names it
};

// The kind of a file system by its name in the mount table. Any type not
// known to be local counts as a network one: looking for changes costs little.
Kind kindOf(const QString &type);

// The type of the file system mounted where path (an absolute, resolved
// path) lies, from the text of a mount table in /proc/self/mountinfo's form;
// empty when no line covers it.
QString typeIn(const QString &mountinfo, const QString &path);

// The name of a local file system known by statfs's magic number alone
// ("ext4", "xfs", "btrfs", "tmpfs", "overlay"), or empty: the magic number of
// a FUSE mount does not say which it is, and the mount table names the rest.
QString localTypeByMagic(long magic);

// The file system of folder: local when statfs's magic number says so;
// otherwise from this process's mount table (the folder resolved first), and
// where that cannot be read or has no line for it, from the magic number.
Finding of(const QString &folder);

}  // namespace foldersharing
