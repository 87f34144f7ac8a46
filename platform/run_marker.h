// A marker that says "a running process is writing the file this marker is named after", for files a process keeps
// in a shared folder only while it runs and may also keep on purpose when it ends. The writer makes the marker
// already held (no moment exists in which another process could find it unheld), holds it for as long as it writes
// and removes it when it ends, whether the file then goes or stays. A process that is killed cannot remove it: the
// marker stays, held by nobody, and so tells a leftover of a killed run from a file kept on purpose (no marker) and
// from the file of a run still going (a held marker).
//
// POSIX: flock on the marker, made under a name of the process's own, locked and then renamed into place; a check
// that takes the lock confirms the name still leads to the file it locked. Windows: the marker opened with no
// sharing, so a second opener is refused while the writer holds it; a killed writer's handle closes and the file
// stays.
#pragma once

#include <string>

class PlatRunMarker {
 public:
  enum class State { kNone, kHeld, kAbandoned };

  PlatRunMarker() = default;
  ~PlatRunMarker();  // removes the marker: a process that ends normally leaves none
  PlatRunMarker(const PlatRunMarker&) = delete;
  PlatRunMarker& operator=(const PlatRunMarker&) = delete;

  // Makes the marker at path (a system path), held; false with errno set when it cannot be made (one already
  // there, abandoned or held, is left as it is).
  bool make(const std::string& path);
  // Removes the marker and ends the hold (nothing when none was made).
  void remove();

  // What stands at path: no marker, one a running process holds, or one abandoned. For an abandoned one, leftover
  // (the file it marks) is called while the marker is held here, and the marker is then removed: two processes
  // that look at once never both find it abandoned.
  template <typename Leftover>
  static State check(const std::string& path, Leftover leftover) {
    void* held = nullptr;
    const State state = take_abandoned(path, &held);
    if (state == State::kAbandoned) {
      leftover();
      remove_taken(path, held);
    }
    return state;
  }

 private:
  static State take_abandoned(const std::string& path, void** held);
  static void remove_taken(const std::string& path, void* held);

  std::string path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};
