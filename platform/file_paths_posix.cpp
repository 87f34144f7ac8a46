// Windows path texts to OS names and back; see file_paths.h.
#include "platform/file_paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool is_sep(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// The name in folder dir that equals name without regard to case; the
// smallest such name when several do (the order of a listing is not fixed).
bool find_case_insensitive(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool hit = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0 && (!hit || strcmp(e->d_name, found->c_str()) < 0)) {
      *found = e->d_name;
      hit = true;
    }
  }
  closedir(d);
  return hit;
}

}  // namespace

std::string plat_system_path(const char* path) {
  if (!path) return std::string();
  std::string out;
  out.reserve(strlen(path));
  for (const char* p = path; *p; ++p) {
    if (is_sep(*p)) {
      if (out.empty() || out.back() != '/') out += '/';
    } else {
      out += *p;
    }
  }
  if (out.empty() || exists(out)) return out;

  // Walk the elements; from the first that is missing on, try a match that
  // differs only in case.
  std::string built = out[0] == '/' ? "/" : "";
  size_t pos = built.size();
  bool trailing = out.size() > 1 && out.back() == '/';
  while (pos < out.size()) {
    size_t end = out.find('/', pos);
    if (end == std::string::npos) end = out.size();
    std::string elem = out.substr(pos, end - pos);
    pos = end + 1;
    if (elem.empty()) continue;
    std::string candidate = built + elem;
    if (elem != "." && elem != ".." && !exists(candidate)) {
      std::string found;
      std::string dir = built.empty() ? "." : built;
      if (find_case_insensitive(dir, elem, &found)) {
        candidate = built + found;
      } else {
        // No such element at all: keep the rest as written.
        built = candidate;
        if (pos < out.size()) built += out.substr(pos - 1);
        return built;
      }
    }
    built = candidate;
    if (pos < out.size()) built += '/';
  }
  if (trailing && (built.empty() || built.back() != '/')) built += '/';
  return built;
}

char* plat_fullpath(char* buf, const char* path, size_t size) {
  if (!buf || !path || size == 0) return nullptr;
  std::string p(path);
  for (char& c : p) if (c == '/') c = '\\';
  bool network = p.size() >= 2 && p[0] == '\\' && p[1] == '\\';
  std::string whole;
  if (!p.empty() && p[0] == '\\') {
    whole = p;
  } else {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return nullptr;
    whole = cwd;
    for (char& c : whole) if (c == '/') c = '\\';
    whole += '\\';
    whole += p;
  }
  bool trailing = !whole.empty() && whole.back() == '\\';
  std::vector<std::string> elems;
  size_t pos = 0;
  while (pos <= whole.size()) {
    size_t end = whole.find('\\', pos);
    if (end == std::string::npos) end = whole.size();
    std::string e = whole.substr(pos, end - pos);
    pos = end + 1;
    if (e.empty() || e == ".") continue;
    if (e == "..") {
      // A network path keeps its server name.
      if (!elems.empty() && !(network && elems.size() == 1)) elems.pop_back();
      continue;
    }
    elems.push_back(e);
  }
  std::string out = network ? "\\" : "";
  for (const std::string& e : elems) out += "\\" + e;
  if (out.empty() || (trailing && out.back() != '\\')) out += '\\';
  if (out.size() + 1 > size) return nullptr;
  memcpy(buf, out.c_str(), out.size() + 1);
  return buf;
}

unsigned plat_get_temp_path(unsigned size, char* buf) {
  if (!buf) return 0;
  const char* env = getenv("TMPDIR");
  std::string t = (env && *env) ? env : "/tmp";
  for (char& c : t) if (c == '/') c = '\\';
  if (t.empty() || t.back() != '\\') t += '\\';
  if (t.size() + 1 > size) return 0;
  memcpy(buf, t.c_str(), t.size() + 1);
  return static_cast<unsigned>(t.size());
}

bool plat_volume_case_sensitive(const char* root, bool* case_sensitive) {
  if (!root || !case_sensitive) return false;
  // The file systems of this system tell case apart; the file layer's own
  // fallback (plat_system_path) is what finds names regardless of case.
  *case_sensitive = true;
  return true;
}

bool plat_path_within(const char* path, const char* folder) {
  if (!path || !folder) return false;
  char* real_path = realpath(plat_system_path(path).c_str(), nullptr);
  char* real_folder = realpath(plat_system_path(folder).c_str(), nullptr);
  bool within = false;
  if (real_path && real_folder) {
    const std::string p = real_path, f = real_folder;
    within = p == f || (p.compare(0, f.size(), f) == 0 && (f == "/" || p[f.size()] == '/'));
  }
  std::free(real_path);
  std::free(real_folder);
  return within;
}
