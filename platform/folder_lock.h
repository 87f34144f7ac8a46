// One run at a time in a folder: two hostsim runs given the same folder would mix their outputs (a transfer's
// drawings list, report and error log), so a run holds the folder's lock for as long as it writes there. The lock
// ends with the process that holds it, however it ends (a killed run leaves no lock behind), and is never
// inherited by a child process.
//
// POSIX: flock on the folder itself (nothing is written into it). Windows: the folder takes no lock, so a hidden
// file of its own, kPlatFolderLockFile, opened with no sharing and FILE_FLAG_DELETE_ON_CLOSE: the second opener is
// refused while the first holds it, and the file goes with the last handle. A listing of the folder's outputs
// passes over that name.
#pragma once

#include <string>

constexpr const char* kPlatFolderLockFile = ".hostsim-run.lock";

class PlatFolderLock {
 public:
  enum class Result { kTaken, kBusy, kFailed };

  PlatFolderLock() = default;
  ~PlatFolderLock();  // releases the lock
  PlatFolderLock(const PlatFolderLock&) = delete;
  PlatFolderLock& operator=(const PlatFolderLock&) = delete;

  // Takes the lock of the existing folder (a system path). Without wait, kBusy when another process holds it; with
  // wait, returns once it is taken. kFailed, with error() saying why, when the folder cannot be locked.
  Result take(const std::string& folder, bool wait);
  const std::string& error() const { return error_; }

 private:
  void release();
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::string error_;
};
