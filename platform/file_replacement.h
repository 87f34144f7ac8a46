// Replacing a file whole without ever losing it: the one way a file is written in full. The new contents go to a
// temporary file of their own beside the target (same folder, so the rename stays on one file system), created
// exclusively under a unique name (".<name>.new-<process id>-<n>": nothing that stands in the folder, a planted
// symbolic link included, is ever opened or truncated), written through the handle that made it, flushed to disk,
// checked, and renamed over the target only when complete. A failure at any step (the write, a throw, the stream,
// the flush, the rename) removes the temporary file and leaves the target as it was; error() says why. Made before
// the work whose result it will hold, it finds an unwritable target first: a folder, a read-only file or a folder
// that takes no new file is refused then. A file that existed keeps its permission bits (a new file gets the
// umask's). Until the rename the temporary file is on the exit-cleanup list, so a termination signal leaves
// nothing behind.
//
// Who names the target decides what a symbolic link there means:
//  - kByUser (hostsim's files named on its command line; a system path): the link is followed and the file it
//    names replaced, as the user meant that file. A target that is no plain file (a pipe, a device such as
//    /dev/null or NUL, a socket) is refused, never opened: a pipe that nothing reads would hold the writer for
//    ever, and a file put in place of a device would replace it.
//  - kByProcess (the outputs the process writes into a folder it was given; a path in Windows form, turned into
//    the system's by plat_system_path): a link (a reparse point on Windows) is replaced itself, so what it names is
//    never touched; whatever else stands there but a folder is replaced the same way.
//  - kInFolder (a file hostsim itself names inside a folder it makes or is given: --all's summary and page, a
//    numbered picture; a system path, used as given): as kByProcess, a link there is replaced itself.
//
// Windows: CreateFileW(CREATE_NEW) for the temporary file, FlushFileBuffers, then MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH (which replaces a reparse point itself); the permission bits
// stand for the read-only attribute (file_status.h).
#pragma once

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

class PlatFileReplacement {
 public:
  enum class Named { kByUser, kByProcess, kInFolder };

  explicit PlatFileReplacement(const std::string& path, Named named = Named::kByUser);
  ~PlatFileReplacement();  // removes the temporary file when nothing was put in place
  PlatFileReplacement(const PlatFileReplacement&) = delete;
  PlatFileReplacement& operator=(const PlatFileReplacement&) = delete;

  // False when the target cannot be replaced; error() says why.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The temporary file (system path); empty when not ready.
  const std::string& temporary() const { return temp_; }

  // Writes the new contents through write (bytes as given) and puts them in place of the target. Once only. False,
  // with error() saying why, when the target was not ready, write threw, the stream failed or the rename did: the
  // target is then as it was and the temporary file gone.
  bool write(const std::function<void(std::ostream&)>& write);

  // For contents written in pieces: a stdio stream over the temporary file, in the Windows C runtime's text mode
  // (LF written as CR LF; text_mode.h) unless binary. Null when not ready. The stream stays the replacement's:
  // commit() or discard() closes it, the caller never does.
  FILE* stream(bool binary = false);
  // Puts what went through stream() in place of the target: the stream is flushed, checked and closed, the file
  // synced and renamed. Once only. False, with error() saying why, when any step failed: the target is then as it
  // was and the temporary file gone.
  bool commit();
  // Drops what was written: the temporary file is removed, the target stays as it was.
  void discard();

 private:
  // Why a target named by the user that stands at its name as no plain file is refused.
  static constexpr const char* kNotAPlainFile = "it is not a plain file (a pipe, device or socket)";
  // What each system does (file_replacement_posix.cpp, file_replacement_win32.cpp); the rest is shared.
  bool finish();                                 // the contents complete: put in place, or dropped
  std::string put_in_place();                    // the temporary file synced and renamed; empty, or why not
  static void close_file(int fd);
  static void remove_file(const std::string& path);
  static int duplicate(int fd);                  // a second descriptor for a stream of its own
  static bool write_all(int fd, const char* p, size_t n);

  std::string target_;  // the file replaced (kByUser: a link's target resolved)
  std::string temp_;    // empty when not ready
  int fd_ = -1;         // the temporary file, open until the rename
  FILE* stream_ = nullptr;
  bool used_ = false;
  std::string error_;
};

// Why a step of the replacement failed, for errno value error (0: the write failed without the system saying why);
// the code of every system shares it.
std::string plat_write_error(int error);
