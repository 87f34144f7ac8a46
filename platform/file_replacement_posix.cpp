// Replacing a file through a temporary file beside it; see file_replacement.h.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/exit_cleanup.h"

namespace {

std::string reason(int error) { return error ? std::strerror(error) : "the write failed"; }

}  // namespace

PlatFileReplacement::PlatFileReplacement(const std::string& path) : target_(path) {
  if (path.empty()) {
    error_ = "no file named";
    return;
  }
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    error_ = reason(errno);
    return;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    error_ = "it is a folder";
    return;
  }
  if (exists && access(path.c_str(), W_OK) != 0) {
    error_ = reason(errno);
    return;
  }
  if (exists && !S_ISREG(st.st_mode)) return;  // a device or a pipe: written directly, nothing to lose
  if (exists) {
    char* real = realpath(path.c_str(), nullptr);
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
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      error_ = "cannot make a file in " + folder + ": " + reason(errno);
      temp_.clear();
      return;
    }
  }
  if (exists) fchmod(fd_, st.st_mode & 07777);
  plat_cleanup_add(temp_.c_str());
}

PlatFileReplacement::~PlatFileReplacement() { discard(); }

void PlatFileReplacement::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (temp_.empty()) return;
  unlink(temp_.c_str());
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
}

bool PlatFileReplacement::write(const std::function<void(std::ostream&)>& write) {
  if (!ready()) return false;
  if (used_) {
    error_ = "written once already";
    return false;
  }
  used_ = true;
  error_ = write_file(temp_.empty() ? target_ : temp_, write);
  if (error_.empty() && !temp_.empty()) {
    if (fsync(fd_) != 0 || rename(temp_.c_str(), target_.c_str()) != 0) error_ = reason(errno);
  }
  if (!error_.empty()) {
    discard();
    return false;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
  return true;
}
