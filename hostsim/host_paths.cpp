// Host-form paths: lexical joins and normalisation, no file-system access but the full path of a file's folder.
#include "hostsim/host_paths.h"

#include <vector>

#include "platform/file_paths.h"

namespace hostsim {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool host_path_is_absolute(const std::string& path) {
  if (!path.empty() && is_separator(path[0])) return true;
  return path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string host_path_normal(const std::string& path) {
  if (path.empty()) return path;
  // The root: "\\" of a network path, "\" of an absolute path, "C:\" or "C:" of a drive.
  std::string root;
  size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    root = path.substr(0, 2);
    at = 2;
  }
  if (at < path.size() && is_separator(path[at])) {
    root += '\\';
    ++at;
    if (root == "\\" && at < path.size() && is_separator(path[at])) {
      root += '\\';
      ++at;
    }
  }
  std::vector<std::string> elements;
  std::string element;
  const bool trailing = is_separator(path.back()) && at < path.size();
  auto take = [&]() {
    if (element.empty() || element == ".") {
    } else if (element == ".." && !elements.empty() && elements.back() != "..") {
      elements.pop_back();
    } else if (element != ".." || root.empty()) {
      elements.push_back(element);  // ".." above the root of an absolute path is the root itself
    }
    element.clear();
  };
  for (; at < path.size(); ++at) {
    if (is_separator(path[at]))
      take();
    else
      element += path[at];
  }
  take();
  std::string out = root;
  for (size_t i = 0; i < elements.size(); ++i) out += (i ? "\\" : "") + elements[i];
  if (trailing && !elements.empty()) out += '\\';
  if (out.empty()) out = ".";
  return out;
}

std::string host_path_from(const std::string& folder, const std::string& path) {
  if (path.empty() || folder.empty() || host_path_is_absolute(path)) return path;
  return host_path_normal(folder + "\\" + path);
}

std::string host_folder_of_file(const std::string& file) {
  char full[4096];
  if (!plat_fullpath(full, file.c_str(), sizeof full)) return std::string();
  std::string f = full;
  const size_t cut = f.find_last_of("\\/");
  if (cut == std::string::npos) return std::string();
  return cut == 0 || (cut == 2 && f[1] == ':') ? f.substr(0, cut + 1) : f.substr(0, cut);
}

}  // namespace hostsim
