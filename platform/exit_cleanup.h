// Files and folders that this process removes when it ends, as Windows drops
// a named object with its last handle: at a normal exit, and on SIGINT,
// SIGTERM and SIGHUP once plat_cleanup_on_termination_signals was called (the
// signal then ends the process as it would have without the handler); on
// Windows on the console's Ctrl+C, Ctrl+Break and close events.
//
// Entries are removed newest first; a folder only when it is empty by then.
// A path that existed when it was added is removed only while it still names
// that same file (device and inode; volume and file index on Windows), so a
// file that someone made anew under the name is left alone. A forked copy of
// the process removes nothing of what its parent added.
#pragma once


// Adds path (a file or a folder, existing or not yet). Adding it again renews it.
void plat_cleanup_add(const char* path);
// Drops path from the list without removing it (it was removed or handed on).
void plat_cleanup_forget(const char* path);
// Installs the handlers for SIGINT, SIGTERM and SIGHUP (a signal that was
// ignored stays ignored).
void plat_cleanup_on_termination_signals();

// Holds SIGINT, SIGTERM and SIGHUP (the console events on Windows) back while
// it lives, so that making a file and adding it to the list happen as one step
// for the handler.
class PlatCleanupSignalsBlocked {
 public:
  PlatCleanupSignalsBlocked();
  ~PlatCleanupSignalsBlocked();
  PlatCleanupSignalsBlocked(const PlatCleanupSignalsBlocked&) = delete;
  PlatCleanupSignalsBlocked& operator=(const PlatCleanupSignalsBlocked&) = delete;

 private:
  // The signal mask it restores (a sigset_t); unused on Windows.
  alignas(8) unsigned char saved_[128];
};
