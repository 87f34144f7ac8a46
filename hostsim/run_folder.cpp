// The run folder: made, filled from the model's folder, listed and removed through std::filesystem.
#include "hostsim/run_folder.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/child_process.h"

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

}  // namespace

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
  const fs::path absolute = fs::absolute(path_, ec);
  if (!ec) path_ = absolute.lexically_normal().string();
  while (path_.size() > 1 && (path_.back() == '/' || path_.back() == '\\')) path_.pop_back();
  return true;
}

bool RunFolder::copy_missing_from(const std::string& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *error = "the model's folder " + folder + " is not there";
    return false;
  }
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path to = fs::path(path_) / fs::relative(it->path(), folder);
    if (it->is_directory(ec)) {
      fs::create_directories(to, ec);
    } else if (!fs::exists(to)) {
      fs::copy_file(it->path(), to, ec);
    }
    if (ec) break;
  }
  if (ec) *error = "cannot copy the model's folder " + folder + " into " + path_ + ": " + ec.message();
  return !ec;
}

RunFolder::Listing RunFolder::list() const {
  Listing out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto size = it->file_size(ec);
    const auto time = it->last_write_time(ec).time_since_epoch();
    out[fs::relative(it->path(), path_).generic_string()] = {
        size, static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count())};
  }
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

bool RunFolder::remove_if_empty() {
  std::error_code ec;
  if (!new_ || path_.empty() || !fs::is_empty(path_, ec) || ec) return false;
  return fs::remove(path_, ec);
}

}  // namespace hostsim
