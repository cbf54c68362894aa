#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace sharing {

// One folder reached through two FUSE mounts (bindfs with its locks passed
// through), as two computers reach one network share: a lock taken through
// one mount holds against the other, but a change made through one is told
// to nobody on the other, and each caches what it last saw of a file's
// attributes. Reads go to the folder each time (see twomounts.cpp), as an
// NFS client's do under a lock.
//
// bindfs works by paths: asked about an open file, it answers for whatever
// the file's name leads to now, inode number and all, while the file's
// reads and writes still go to the file that was opened. Like an NFS client,
// it moves a file open through it aside before another takes its name, and
// the other mount finds the name leading nowhere in between.
class TwoMounts {
 public:
  TwoMounts();   // mounts both; ready() says whether it could, why() why not
  ~TwoMounts();  // unmounts what it mounted and ends its bindfs processes
  TwoMounts(const TwoMounts &) = delete;
  TwoMounts &operator=(const TwoMounts &) = delete;

  bool ready() const { return m_why.isEmpty(); }
  QString why() const { return m_why; }
  QString real() const { return m_dir.filePath(QStringLiteral("real")); }
  QString first() const { return m_dir.filePath(QStringLiteral("first")); }
  QString second() const { return m_dir.filePath(QStringLiteral("second")); }

 private:
  struct Mount {
    QString at;
    std::unique_ptr<QProcess> bindfs;  // in the foreground, so that its end is ours to see
  };
  QString mount(const QString &at);
  QTemporaryDir m_dir;
  std::vector<Mount> m_mounts;
  QString m_why;
};

}  // namespace sharing
