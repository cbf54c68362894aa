#pragma once

#include <QtGlobal>

// A read-only shared mapping of the first bytes of an open file, kept from one
// use to the next so that its pages stay mapped, and grown when the file has
// grown. Being shared, it shows every write made to the file through any
// handle at once; it is of one file, so it must go when its handle closes.
class FileMap {
 public:
  FileMap() = default;
  ~FileMap() { release(); }
  FileMap(const FileMap &) = delete;
  FileMap &operator=(const FileMap &) = delete;

  // The first bytes bytes of the file open as fd, which must exist now, and
  // no more: what the file held past them earlier is let go, so that nothing
  // past them can be read by mistake. Nullptr when they cannot be mapped.
  const char *cover(int fd, qint64 bytes);
  void release();

  const char *base() const { return m_base; }
  qint64 size() const { return m_bytes; }

 private:
  char *m_base = nullptr;
  qint64 m_bytes = 0;
};
