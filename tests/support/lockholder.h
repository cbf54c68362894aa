#pragma once

#include <sys/types.h>

#include <QString>

// Another program holding a data file's lock: `flock -F -x FILE sleep 60`
// (or -s, shared), started by the test and ended by its pid when this goes.
class LockHolder {
 public:
  enum class Kind { Exclusive, Shared };
  explicit LockHolder(const QString &file, Kind kind = Kind::Exclusive);
  ~LockHolder();
  LockHolder(const LockHolder &) = delete;
  LockHolder &operator=(const LockHolder &) = delete;

  // Whether the lock is held: the program started and took it within its deadline.
  bool holding() const { return m_holding; }
  // Lets go of the lock now.
  void release();

 private:
  pid_t m_pid = -1;
  bool m_holding = false;
};

// Whether another process holds a lock of file that kind excludes: a shared
// lock of this process's own cannot be taken beside an exclusive one, and an
// exclusive one beside either.
bool heldElsewhere(const QString &file, LockHolder::Kind kind = LockHolder::Kind::Exclusive);
