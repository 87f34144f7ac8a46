// The run marker on POSIX systems: flock on the marker file; see run_marker.h.
#include "platform/run_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// Whether the descriptor and the name lead to one file (the name was not removed or replaced since it was opened).
bool same_file(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

PlatRunMarker::~PlatRunMarker() {
  remove();
}

bool PlatRunMarker::make(const std::string& path) {
  remove();
  // Locked under a name of this process's own, then renamed into place: it appears held. link() in place of
  // rename() so a marker already at the name is never replaced.
  const std::string own = path + "." + std::to_string(getpid());
  const int fd = open(own.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || link(own.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(own.c_str());
    close(fd);
    errno = error;
    return false;
  }
  unlink(own.c_str());
  fd_ = fd;
  path_ = path;
  return true;
}

void PlatRunMarker::remove() {
  if (fd_ < 0) return;
  // Removed while still held: no other process can take it as abandoned in between.
  if (same_file(fd_, path_)) unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

PlatRunMarker::State PlatRunMarker::take_abandoned(const std::string& path, void** held) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return State::kNone;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return State::kNone;  // not a marker this system makes
  }
  int r;
  while ((r = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    close(fd);
    return State::kHeld;
  }
  // Taken: unless another process removed it (an abandoned marker it took first) and the name now leads elsewhere.
  if (!same_file(fd, path)) {
    close(fd);
    return State::kHeld;
  }
  *held = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
  return State::kAbandoned;
}

void PlatRunMarker::remove_taken(const std::string& path, void* held) {
  const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(held));
  unlink(path.c_str());
  close(fd);
}
