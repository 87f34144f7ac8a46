// The folder a run writes into: the model folder the host names, and the process's current folder, so that
// what a run writes (the transfer files, design files, logs) lands there and never in the tree or wherever
// hostsim was started. Given on the command line (made when missing), or new under the temporary folder and
// removed again when the run wrote nothing into it. The files the model's own "folder" holds are copied in first, so a
// run never changes them. A given folder is one run's at a time: a second run given it waits, with a line on
// standard error, until the first has ended, so no two runs' outputs mix (platform/folder_lock.h). A folder that
// changes while it is listed (a file made or removed meanwhile) is listed as far as it stands, never an abort.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/folder_lock.h"

namespace hostsim {

class RunFolder {
 public:
  // given: the folder to use (made with its parents when missing); empty: a new one under the temporary folder
  // whose name begins with "hostsim-" and stem. False, with the reason, when neither can be had. A given folder is
  // locked for the run: when another run holds it, says so on standard error and waits for it.
  bool open(const std::string& given, const std::string& stem, std::string* error);
  // Copies every file under folder (a system path) that the run folder does not hold yet, keeping the layout. A
  // link that leads out of folder is not copied (said on standard error), so a run never reads a file through it.
  // Only plain files are copied: a pipe, device or socket is refused unopened. False, with the reason (naming the
  // file and what stands there), when folder cannot be read or a file not copied.
  bool copy_missing_from(const std::string& folder, std::string* error);

  // The folder's path as open makes it of a given one: absolute, normal, without a trailing separator.
  static std::string full_path(const std::string& given);

  const std::string& path() const { return path_; }
  bool made_here() const { return made_; }
  bool made_by_hostsim() const { return new_; }

  // The files under the folder with their size and time, to tell later what changed (not the lock's file). A file
  // or folder that goes while it is listed is left out.
  using Listing = std::map<std::string, std::pair<std::uintmax_t, long long>>;
  Listing list() const;
  // The files (relative paths, '/' separated, sorted) that are new or changed since before.
  std::vector<std::string> changed_since(const Listing& before) const;
  // What a killed run left in a given folder, removed once the folder is this run's: the safe writer's temporary
  // files whose process is gone (platform/leftover_sweep.h; in the folder and its subfolders). The names removed
  // (relative paths, '/' separated, sorted); nothing for a new folder.
  std::vector<std::string> remove_leftovers();
  // A new folder under the temporary folder that holds nothing the run wrote (nothing, or only the model folder's
  // files as they were copied in, untouched since) is removed with what it holds; true when it was. A copy the run
  // wrote again, even with the bytes it had, keeps the folder: changed_since lists it as written.
  bool remove_if_nothing_written();

 private:
  std::string path_;
  bool made_ = false;  // made by open (new, or given and missing)
  bool new_ = false;   // a new folder under the temporary folder
  Listing copied_;           // those files as they were once copied
  PlatFolderLock lock_;  // held while the run writes into a given folder
};

}  // namespace hostsim
