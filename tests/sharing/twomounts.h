#pragma once

#include <QString>
#include <QTemporaryDir>

namespace sharing {

// One folder reached through two FUSE mounts (bindfs with its locks passed
// through), as two computers reach one network share: a lock taken through
// one mount holds against the other, but a change made through one is told
// to nobody on the other, and each caches what it last saw of a file.
class TwoMounts {
 public:
  TwoMounts();   // mounts both; ready() says whether it could, why() why not
  ~TwoMounts();  // unmounts what it mounted
  TwoMounts(const TwoMounts &) = delete;
  TwoMounts &operator=(const TwoMounts &) = delete;

  bool ready() const { return m_why.isEmpty(); }
  QString why() const { return m_why; }
  QString real() const { return m_dir.filePath(QStringLiteral("real")); }
  QString first() const { return m_dir.filePath(QStringLiteral("first")); }
  QString second() const { return m_dir.filePath(QStringLiteral("second")); }

 private:
  QString mount(const QString &at);
  QTemporaryDir m_dir;
  QStringList m_mounted;
  QString m_why;
};

}  // namespace sharing
