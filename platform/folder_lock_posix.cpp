// The folder's lock on POSIX systems: flock on the folder itself; see folder_lock.h.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

PlatFolderLock::~PlatFolderLock() { release(); }

void PlatFolderLock::release() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor ends the lock
  fd_ = -1;
}

PlatFolderLock::Result PlatFolderLock::take(const std::string& folder, bool wait) {
  release();
  error_.clear();
  fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return Result::kFailed;
  }
  int r;
  while ((r = flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
  }
  if (r == 0) return Result::kTaken;
  const int error = errno;
  release();
  if (error == EWOULDBLOCK) return Result::kBusy;
  error_ = std::strerror(error);
  return Result::kFailed;
}
