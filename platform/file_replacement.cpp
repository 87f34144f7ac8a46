// Replacing a file through a temporary file beside it; see file_replacement.h.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <streambuf>

#include "platform/exit_cleanup.h"
#include "platform/file_paths.h"
#include "platform/text_mode.h"

namespace {

std::string reason(int error) { return error ? std::strerror(error) : "the write failed"; }

bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// An output stream buffer over the descriptor that was made for the contents: the file is never opened again by
// its name, so nothing put in the name's place meanwhile can receive them.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override { sync(); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    const size_t n = static_cast<size_t>(pptr() - pbase());
    if (n && !write_all(fd_, pbase(), n)) {
      if (!error_) error_ = errno ? errno : EIO;
      return -1;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

 private:
  int fd_;
  int error_ = 0;
  char buffer_[65536];
};

}  // namespace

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
    error_ = reason(errno);
    return;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    error_ = "it is a folder";
    return;
  }
  if (exists && S_ISREG(st.st_mode) && access(target_.c_str(), W_OK) != 0) {
    error_ = reason(errno);
    return;
  }
  if (by_user && exists && !S_ISREG(st.st_mode)) {
    if (access(target_.c_str(), W_OK) != 0) error_ = reason(errno);
    return;  // a device or a pipe: written directly, nothing to lose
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
      error_ = "cannot make a file in " + folder + ": " + reason(errno);
      temp_.clear();
      return;
    }
  }
  if (exists && S_ISREG(st.st_mode)) fchmod(fd_, st.st_mode & 07777);
  plat_cleanup_add(temp_.c_str());
}

PlatFileReplacement::~PlatFileReplacement() { discard(); }

void PlatFileReplacement::discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (temp_.empty()) return;
  unlink(temp_.c_str());
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
}

FILE* PlatFileReplacement::stream(bool binary) {
  if (!ready() || used_) return nullptr;
  if (stream_) return stream_;
  if (fd_ < 0) fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  const int copy = fd_ < 0 ? -1 : fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0 || !(stream_ = plat_fdopen(copy, binary ? "wb" : "w"))) {
    error_ = reason(errno);
    discard();
  }
  return stream_;
}

bool PlatFileReplacement::write(const std::function<void(std::ostream&)>& write) {
  if (!ready()) return false;
  if (used_ || stream_) {
    error_ = "written once already";
    discard();
    return false;
  }
  if (fd_ < 0) fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = reason(errno);
    used_ = true;
    return false;
  }
  try {
    DescriptorBuffer buffer(fd_);
    std::ostream out(&buffer);
    errno = 0;
    write(out);
    out.flush();
    if (!out) error_ = reason(buffer.error() ? buffer.error() : errno);
  } catch (const std::exception& e) {
    error_ = *e.what() ? e.what() : "an exception";
  } catch (...) {
    error_ = "an unknown exception";
  }
  return finish();
}

bool PlatFileReplacement::commit() {
  if (!ready()) return false;
  if (used_ || !stream_) {
    error_ = used_ ? "written once already" : "nothing was written";
    discard();
    return false;
  }
  errno = 0;
  const bool flushed = std::fflush(stream_) == 0 && !std::ferror(stream_);
  const int flush_error = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!flushed || !closed) error_ = reason(flush_error ? flush_error : errno);
  return finish();
}

// The contents are complete (or error_ says why not): sync and rename, or drop them.
bool PlatFileReplacement::finish() {
  used_ = true;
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
