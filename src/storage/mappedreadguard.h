#pragma once

#include <QtGlobal>

// While one lives, a read of a page of the mapped range [base, base + bytes)
// that the file no longer has (another program cut the file shorter after its
// size was looked at, or the disk could not read the page) finds zeros,
// where the system would otherwise end the program with SIGBUS: that page and
// every one after it to the end of the range are replaced by zeros, and cut()
// turns true. The range is then no longer a mapping of the file and must be
// mapped afresh. One guard at a time, on the thread that reads the range.
class MappedReadGuard {
 public:
  MappedReadGuard(const char *base, qint64 bytes);
  ~MappedReadGuard();
  MappedReadGuard(const MappedReadGuard &) = delete;
  MappedReadGuard &operator=(const MappedReadGuard &) = delete;

  bool cut() const;

 private:
  bool m_installed = false;
};
