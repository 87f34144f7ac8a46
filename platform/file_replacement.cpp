// Writing the new contents, the same on every system; see file_replacement.h.
#include "platform/file_replacement.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <streambuf>

#include "platform/exit_cleanup.h"
#include "platform/text_mode.h"

// Gathers a file's new contents behind the descriptor fd_ and puts them in place only when no
// error was recorded. There are two ways in: write runs a callback over a DescriptorBuffer, while
// stream hands out a FILE* that commit later flushes and closes. Both end in finish, where an
// empty error_ means success and anything else leads to discard. An object serves for one
// replacement, which used_ records.
std::string plat_write_error(int error) { return error ? std::strerror(error) : "the write failed"; }

namespace {

// An output stream buffer over the descriptor that was made for the contents: the file is never opened again by
// its name, so nothing put in the name's place meanwhile can receive them.
class DescriptorBuffer : public std::streambuf {
 public:
  using WriteAll = bool (*)(int fd, const char* p, size_t n);
  DescriptorBuffer(int fd, WriteAll write_all) : fd_(fd), write_all_(write_all) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  ~DescriptorBuffer() override { sync(); }
  int error() const { return error_; }

 protected:
  // Called when the buffer is full: the 65537th character makes sync write the first 65536, then
  // goes in at the start. An eof argument only flushes.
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
    if (n && !write_all_(fd_, pbase(), n)) {
      // The first failure is kept, as later ones may only follow from it; EIO stands in when errno
      // was left at 0.
      if (!error_) error_ = errno ? errno : EIO;
      return -1;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

 private:
  int fd_;
  WriteAll write_all_;
  int error_ = 0;
  char buffer_[65536];
};

}  // namespace

PlatFileReplacement::~PlatFileReplacement() { discard(); }

// Each member is reset once released, so a second call, such as the destructor's, does nothing.
// The name is forgotten only after the removal, so a process ending in between still has it
// listed.
void PlatFileReplacement::discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (fd_ >= 0) close_file(fd_);
  fd_ = -1;
  if (temp_.empty()) return;
  remove_file(temp_);
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
}

FILE* PlatFileReplacement::stream(bool binary) {
  if (!ready() || used_) return nullptr;
  if (stream_) return stream_;
  // The stream gets a duplicate because fclose closes its descriptor, while fd_ must stay open
  // until finish.
  const int copy = fd_ < 0 ? -1 : duplicate(fd_);
  if (copy < 0 || !(stream_ = plat_fdopen(copy, binary ? "wb" : "w"))) {
    error_ = plat_write_error(errno);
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
  if (fd_ < 0) {
    error_ = plat_write_error(EBADF);
    used_ = true;
    return false;
  }
  try {
    DescriptorBuffer buffer(fd_, &PlatFileReplacement::write_all);
    std::ostream out(&buffer);
    // Cleared so that an errno left from earlier work is not reported as the cause.
    errno = 0;
    write(out);
    out.flush();
    if (!out) error_ = plat_write_error(buffer.error() ? buffer.error() : errno);
  } catch (const std::exception& e) {
    // An empty what() needs a text, since finish would take an empty error_ for success.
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
  // Saved before fclose, which may change errno; fclose runs even after a failed flush.
  const int flush_error = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!flushed || !closed) error_ = plat_write_error(flush_error ? flush_error : errno);
  return finish();
}

// The contents are complete (or error_ says why not): put in place, or dropped.
bool PlatFileReplacement::finish() {
  used_ = true;
  if (error_.empty() && !temp_.empty()) error_ = put_in_place();
  if (!error_.empty()) {
    discard();
    return false;
  }
  if (fd_ >= 0) close_file(fd_);
  fd_ = -1;
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
  return true;
}
