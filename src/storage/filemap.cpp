/*
 * Keeps one mapping between calls and looks at fd only when none is held, so release() must come
 * before cover() is given another file.
 */
#include "storage/filemap.h"

#include <sys/mman.h>

const char *FileMap::cover(int fd, qint64 bytes) {
  if (bytes <= 0) {
    release();
    return nullptr;
  }
  if (m_base && bytes != m_bytes) {
    // Resized in place where it can be: the pages already mapped stay mapped.
    void *resized = ::mremap(m_base, size_t(m_bytes), size_t(bytes), MREMAP_MAYMOVE);
    if (resized != MAP_FAILED) {
      // It may have moved: pointers from an earlier cover() are then stale.
      m_base = static_cast<char *>(resized);
      m_bytes = bytes;
    } else {
      release();
    }
  }
  if (!m_base) {
    void *mapped = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) return nullptr;
    m_base = static_cast<char *>(mapped);
    m_bytes = bytes;
  }
  return m_base;
}

void FileMap::release() {
  if (m_base) ::munmap(m_base, size_t(m_bytes));
  m_base = nullptr;
  m_bytes = 0;
}
