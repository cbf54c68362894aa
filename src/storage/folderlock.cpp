#include "storage/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

bool FolderLock::acquire() {
  if (m_fd < 0) m_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened cannot be shared either; start-up then
  // reports the data files themselves.
  if (m_fd < 0) return true;
  return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}
