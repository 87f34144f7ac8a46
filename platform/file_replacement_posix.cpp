// Replacing a file through a temporary file beside it, on POSIX systems; see file_replacement.h.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/exit_cleanup.h"
#include "platform/file_paths.h"

PlatFileReplacement::PlatFileReplacement(const std::string& path, Named named)
    : target_(named == Named::kByProcess ? plat_system_path(path.c_str()) : path) {
  if (path.empty()) {
    error_ = "no file named";
    return;
  }
  const bool by_user = named == Named::kByUser;
  struct stat st;
  // The process looks at the name itself: a link there is what gets replaced.
  const bool exists = (by_user ? stat(target_.c_str(), &st) : lstat(target_.c_str(), &st)) == 0;
  if (!exists && errno != ENOENT) {
    error_ = plat_write_error(errno);
    return;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    error_ = "it is a folder";
    return;
  }
  if (exists && S_ISREG(st.st_mode) && access(target_.c_str(), W_OK) != 0) {
    error_ = plat_write_error(errno);
    return;
  }
  if (by_user && exists && !S_ISREG(st.st_mode)) {
    error_ = kNotAPlainFile;  // a pipe, device or socket: never opened (a pipe would wait for a reader)
    return;
  }
  if (by_user && exists) {
    char* real = realpath(target_.c_str(), nullptr);
    if (real) target_ = real;
    std::free(real);
  }
  const size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
  static unsigned counter = 0;
  // Made and put on the cleanup list as one step for a termination signal.
  PlatCleanupSignalsBlocked blocked;
  while (fd_ < 0) {
    temp_ = folder + "/." + name + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    fd_ = open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      error_ = "cannot make a file in " + folder + ": " + plat_write_error(errno);
      temp_.clear();
      return;
    }
  }
  if (exists && S_ISREG(st.st_mode)) fchmod(fd_, st.st_mode & 07777);
  plat_cleanup_add(temp_.c_str());
}

int PlatFileReplacement::duplicate(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 0); }

bool PlatFileReplacement::write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void PlatFileReplacement::close_file(int fd) { close(fd); }

void PlatFileReplacement::remove_file(const std::string& path) { unlink(path.c_str()); }

std::string PlatFileReplacement::put_in_place() {
  return fsync(fd_) != 0 || rename(temp_.c_str(), target_.c_str()) != 0 ? plat_write_error(errno) : std::string();
}
