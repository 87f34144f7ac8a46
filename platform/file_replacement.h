// Replacing a file whole without ever losing it. The new contents go to a file of their own beside the target
// (same folder, so the rename stays on one file system), are flushed to disk, and are renamed over the target
// only when complete; a write that fails or throws leaves the target as it was. Made before the work whose
// result it will hold, it finds an unwritable target first: a folder, a read-only file or a folder that takes no
// new file is refused then. The target keeps its permission bits (a new file gets the umask's); a symbolic link
// is followed and the file it names replaced; a target that is no regular file (a device such as /dev/null, a
// pipe) is written directly. Until the rename the temporary file is on the exit-cleanup list, so a termination
// signal leaves nothing behind. Paths are the system's own (not the Windows form). On Windows the temporary file
// is made with CREATE_NEW, flushed with FlushFileBuffers and moved over the target by MoveFileEx
// (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); a read-only target is refused; a link's final path is the
// file replaced; a device (NUL) is written directly.
#pragma once

#include <functional>
#include <ostream>
#include <string>

class PlatFileReplacement {
 public:
  explicit PlatFileReplacement(const std::string& path);
  ~PlatFileReplacement();  // removes the temporary file when nothing was put in place
  PlatFileReplacement(const PlatFileReplacement&) = delete;
  PlatFileReplacement& operator=(const PlatFileReplacement&) = delete;

  // False when the target cannot be replaced; error() says why.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Writes the new contents through write and puts them in place of the target. Once only. False, with error()
  // saying why, when the target was not ready, write threw, the stream failed or the rename did: the target is
  // then as it was and the temporary file gone.
  bool write(const std::function<void(std::ostream&)>& write);

 private:
  void discard();
  // Writes through write into the file at path (the same on every system); empty, or why it failed.
  static std::string write_file(const std::string& path, const std::function<void(std::ostream&)>& write);

  std::string target_;  // the file replaced (a link's target resolved)
  std::string temp_;    // empty when writing directly or when not ready
  int fd_ = -1;         // the temporary file, open until the rename
  bool used_ = false;
  std::string error_;
};
