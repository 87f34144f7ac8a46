// The run folder: made, filled from the model's folder, listed and removed through std::filesystem, every call with
// an error code, as the folder may change under it.
#include "hostsim/run_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/child_process.h"
#include "platform/file_paths.h"
#include "platform/leftover_sweep.h"

namespace hostsim {

namespace fs = std::filesystem;

namespace {

// A stem for a folder name: letters, digits, '-', '_' and '.' kept, anything else '_'.
std::string safe_stem(const std::string& stem) {
  std::string out;
  for (char c : stem) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    out += ok ? c : '_';
  }
  return out.substr(0, 40);
}

// What stands at a name that is no plain file, for a message: "a pipe", "a device", ...
std::string not_a_file_kind(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::not_found: return "a link that leads nowhere";
    default: return "neither a file nor a folder";
  }
}

// Adds the regular files under folder (recursively, links not followed into) to out, named relative to root. A
// folder that cannot be read, or an entry that goes meanwhile, is passed over.
void list_into(const fs::path& root, const fs::path& folder, RunFolder::Listing* out) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    const fs::file_status st = it->symlink_status(entry_ec);
    if (entry_ec) continue;
    if (fs::is_directory(st)) {
      list_into(root, it->path(), out);
      continue;
    }
    if (!fs::is_regular_file(st) || it->path().filename() == kPlatFolderLockFile) continue;
    const std::uintmax_t size = fs::file_size(it->path(), entry_ec);
    if (entry_ec) continue;
    const auto time = fs::last_write_time(it->path(), entry_ec).time_since_epoch();
    if (entry_ec) continue;
    (*out)[it->path().lexically_relative(root).generic_string()] = {
        size, static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count())};
  }
}

}  // namespace

std::string RunFolder::full_path(const std::string& given) {
  std::error_code ec;
  std::string path = given;
  const fs::path absolute = fs::absolute(path, ec);
  if (!ec) path = absolute.lexically_normal().string();
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

bool RunFolder::open(const std::string& given, const std::string& stem, std::string* error) {
  std::error_code ec;
  if (given.empty()) {
    path_ = plat_make_temp_folder(("hostsim-" + safe_stem(stem.empty() ? "run" : stem)).c_str());
    if (path_.empty()) {
      *error = "cannot make a folder for the run under the temporary folder";
      return false;
    }
    made_ = new_ = true;
  } else {
    path_ = given;
    if (!fs::exists(path_, ec)) {
      if (!fs::create_directories(path_, ec)) {
        *error = "cannot make folder " + given + ": " + ec.message();
        return false;
      }
      made_ = true;
    } else if (!fs::is_directory(path_, ec)) {
      *error = given + " is not a folder";
      return false;
    }
  }
  path_ = full_path(path_);
  if (new_) return true;  // no other run knows its name
  PlatFolderLock::Result taken = lock_.take(path_, false);
  if (taken == PlatFolderLock::Result::kBusy) {
    std::fprintf(stderr, "hostsim: folder %s is in use by another hostsim run; this run waits until it ends\n",
                 path_.c_str());
    std::fflush(stderr);
    taken = lock_.take(path_, true);
  }
  if (taken != PlatFolderLock::Result::kTaken) {
    *error = "cannot lock folder " + path_ + " for the run: " + lock_.error();
    return false;
  }
  return true;
}

bool RunFolder::copy_missing_from(const std::string& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *error = "the model's folder " + folder + " is not there";
    return false;
  }
  std::string why;  // the failure, naming the file where it is one
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path to = fs::path(path_) / it->path().lexically_relative(folder);
    std::error_code link_ec;
    const bool link = fs::is_symlink(it->symlink_status(link_ec));
    if (link && fs::exists(it->status(link_ec)) &&
        !plat_path_within(it->path().string().c_str(), folder.c_str())) {
      // A link that leads out of the model's folder is not copied: the run would read, show or write back a file
      // that the model does not hold. What it names is then missing in the run folder, as for a model without it.
      std::fprintf(stderr, "hostsim: %s leads out of the model's folder (a link) and is not copied into the run folder\n",
                   it->path().string().c_str());
      if (fs::is_directory(it->status(link_ec))) it.disable_recursion_pending();
    } else if (it->is_directory(ec)) {
      fs::create_directories(to, ec);
    } else {
      std::error_code probe;  // not found is no failure here: the file is then copied
      if (fs::exists(fs::symlink_status(to, probe))) continue;
      // Only a plain file is copied: a pipe would wait for a writer, a device never end.
      const fs::file_type type = it->status(probe).type();
      if (type != fs::file_type::regular) {
        why = it->path().string() + " is " + not_a_file_kind(type) + ", not a plain file";
        break;
      }
      fs::copy_file(it->path(), to, ec);
      if (ec) {
        why = it->path().string() + ": " + ec.message();
        break;
      }
    }
    if (ec) break;
  }
  if (ec && why.empty()) why = ec.message();
  if (!why.empty()) *error = "cannot copy the model's folder " + folder + " into " + path_ + ": " + why;
  // What was copied, all of it or the part before a failure: nothing the run wrote.
  if (new_) copied_ = list();
  return why.empty();
}

RunFolder::Listing RunFolder::list() const {
  Listing out;
  if (!path_.empty()) list_into(path_, path_, &out);
  return out;
}

std::vector<std::string> RunFolder::changed_since(const Listing& before) const {
  std::vector<std::string> changed;
  for (const auto& kv : list()) {
    auto it = before.find(kv.first);
    if (it == before.end() || it->second != kv.second) changed.push_back(kv.first);
  }
  return changed;
}

namespace {

// The safe writer's leftovers in folder and its subfolders (links not followed into), named relative to root.
void remove_replacements(const fs::path& root, const fs::path& folder, std::vector<std::string>* removed) {
  for (const std::string& name : plat_remove_leftover_replacements(folder.string()))
    removed->push_back((folder / name).lexically_relative(root).generic_string());
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    if (fs::is_directory(it->symlink_status(entry_ec)) && !entry_ec) remove_replacements(root, it->path(), removed);
  }
}

}  // namespace

std::vector<std::string> RunFolder::remove_leftovers() {
  std::vector<std::string> removed;
  if (new_ || path_.empty()) return removed;
  remove_replacements(path_, path_, &removed);
  std::sort(removed.begin(), removed.end());
  return removed;
}

bool RunFolder::remove_if_nothing_written() {
  if (!new_ || path_.empty()) return false;
  // A copy the run wrote again counts as written, with the same bytes too (a design file whose marks were current):
  // the run's report lists it, so the folder it names stays.
  for (const auto& kv : list()) {
    auto copy = copied_.find(kv.first);
    if (copy == copied_.end() || copy->second != kv.second) return false;
  }
  std::error_code ec;
  return fs::remove_all(path_, ec) > 0 && !ec;
}

}  // namespace hostsim
