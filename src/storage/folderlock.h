#pragma once

// Keeps a second copy of the program out of the same data folder. The lock is
// an advisory lock on the folder itself: it leaves no file behind, and the
// system drops it when the holder ends, even after a crash.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock &) = delete;
  FolderLock &operator=(const FolderLock &) = delete;

  // Locks the current folder; false when another holder has it.
  bool acquire();

 private:
  int m_fd = -1;
};
