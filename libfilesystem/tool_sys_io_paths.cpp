// Path tests, path parts and file-system changes on dynamic C strings.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "libfilesystem/tool_sys_io.h"
#include "platform/file_paths.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"
#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_memory.h"

namespace {

// folder, '\' unless the folder ends in one, name.
std::string joined(const char* folder, const char* name) {
  std::string s(folder);
  // Only a backslash counts as a closing separator, and an empty folder counts as the root: "" and
  // "a.txt" give "\a.txt", where tool_join_path_into gives plain "a.txt".
  if (s.empty() || s.back() != '\\') s += '\\';
  return s + name;
}

// *mode is written only on success, so callers must test the result before they read it; they do
// so with && and leave their variable uninitialised.
bool stat_mode(const char* path, unsigned* mode) {
  plat_stat_s st;
  if (!path || plat_stat(path, &st) != 0) return false;
  *mode = st.mode;
  return true;
}

// Exactly a letter and a colon: "C:" matches, "C:\" does not. Callers use it to put back the
// backslash that makes the name mean the drive's root.
bool is_drive_name(const std::string& s) {
  return s.size() == 2 && s[1] == ':' && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

bool has_bad_char(const char* path) { return strpbrk(path, "*?\"<>|") != nullptr; }

// The last element of the path; "." counts as empty.
std::string last_element(const char* path) {
  // Both separators are searched because a path may mix them, and the later one wins: "a\b/c"
  // gives "c". A path that ends in a separator gives an empty name.
  const char* cut = strrchr(path, '\\');
  const char* slash = strrchr(path, '/');
  if (!cut || (slash && slash > cut)) cut = slash;
  std::string name = cut ? cut + 1 : path;
  return name == "." ? std::string() : name;
}

}  // namespace

bool tool_file_exists(const char* path) { return path && plat_access(path, 0) == 0; }

bool tool_file_exists_in(const char* folder, const char* name) {
  if (!folder || !name) return false;
  return tool_file_exists(joined(folder, name).c_str());
}

// A null name is left to tool_file_exists_in, which checks it before joining.
bool tool_file_exists_in_sub(const char* folder, const char* sub, const char* name) {
  if (!folder || !sub) return false;
  return tool_file_exists_in(joined(folder, sub).c_str(), name);
}

bool tool_is_directory_status(const char* path) {
  unsigned mode;
  return stat_mode(path, &mode) && (mode & PLAT_S_IFDIR);
}

bool tool_is_directory_path(const char* path) {
  if (!path) return false;
  std::string p(path);
  // A trailing backslash is dropped before the status call, but a lone "\" stays. "C:\" is cut to
  // "C:" here and gets its backslash back on the next step.
  if (p.size() > 1 && p.back() == '\\') p.pop_back();
  if (is_drive_name(p)) p += '\\';
  return tool_is_directory_status(p.c_str());
}

bool tool_is_directory_in(const char* folder, const char* name) {
  if (!folder || !name) return false;
  return tool_is_directory_status(joined(folder, name).c_str());
}

bool tool_is_regular_file_in(const char* folder, const char* name) {
  unsigned mode;
  return folder && name && stat_mode(joined(folder, name).c_str(), &mode) && (mode & PLAT_S_IFREG);
}

bool tool_is_writable_directory(const char* path) {
  unsigned mode;
  return stat_mode(path, &mode) && (mode & PLAT_S_IFDIR) && (mode & PLAT_S_IWRITE);
}

// Existing files are judged by their permission bits and are not opened. Only a write or append to
// a path without a status needs a real trial, which creates the file for a moment or, in append
// mode, for good.
bool tool_can_open(const char* path, const char* mode) {
  if (!path) return false;
  if (!mode) mode = "a";
  unsigned st;
  if (mode[0] == 'r') return stat_mode(path, &st) && (st & PLAT_S_IREAD);
  if (stat_mode(path, &st)) return (st & PLAT_S_IWRITE) != 0;
  std::string trial;
  // The trial uses the plain stream, so the gzip letter and level digits of the layer's modes are
  // dropped: "wz9" becomes "w".
  for (const char* p = mode; *p; ++p)
    if (*p != 'z' && !(*p >= '0' && *p <= '9')) trial += *p;
  FILE* f = plat_fopen(path, trial.c_str());
  if (!f) return false;
  fclose(f);
  if (mode[0] == 'w') plat_remove(path);
  return true;
}

// A path that is itself a directory is its own folder part, less one closing separator; anything
// else is cut at its last separator. "\x.txt" gives an empty string, while a name without a
// separator gives null, so callers must tell the two apart. The caller frees the result with
// tool_free.
char* tool_folder_part(const char* path) {
  if (!path) return nullptr;
  std::string p(path);
  if (tool_is_directory_status(path)) {
    if (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.pop_back();
    return tool_strdup(p.c_str());
  }
  size_t cut = p.find_last_of("\\/");
  if (cut == std::string::npos) return nullptr;
  return tool_strdup(p.substr(0, cut).c_str());
}

bool tool_is_valid_path(const char* path) {
  if (!path || has_bad_char(path)) return false;
  const char* colon = strchr(path, ':');
  // A colon may stand only once and only as the second character, as in "C:\x".
  if (colon && (colon != path + 1 || strchr(colon + 1, ':'))) return false;
  char* folder = tool_folder_part(path);
  if (!folder) return false;
  std::string f(folder);
  tool_free(folder, "tool_sys_io", __LINE__);
  // For "C:\x.txt" the folder part is "C:", which needs its backslash to name the root folder.
  if (is_drive_name(f)) f += '\\';
  if (f.empty()) f = "\\";  // a path right under the root
  return tool_is_directory_status(f.c_str());
}

bool tool_is_valid_relative_path(const char* path) {
  if (!path || strchr(path, ':') || has_bad_char(path)) return false;
  std::string name = last_element(path);
  // Empty covers a closing separator as well as a last element of ".", since last_element gives ""
  // for both.
  if (name.empty() || name.size() > 255) return false;
  if (!strpbrk(path, "\\/")) return true;
  char* folder = tool_folder_part(path);
  // An empty folder part comes from a path such as "\x" and stands for the root.
  bool ok = folder && tool_is_directory_status(*folder ? folder : "\\");
  tool_free(folder, "tool_sys_io", __LINE__);
  return ok;
}

int tool_strip_extension(char* text) {
  if (!text) return 0;
  char* dot = strrchr(text, '.');
  if (!dot) return 0;
  *dot = 0;
  return 1;
}

char* tool_join_path(const char* folder, const char* name) {
  if (!folder || !name) return nullptr;
  return tool_strdup(joined(folder, name).c_str());
}

int tool_join_path_into(char* buffer, int size, const char* folder, const char* name) {
  if (!buffer || size <= 0 || !folder || !name) return 0;
  std::string s(folder);
  if (!s.empty() && s.back() != '\\') s += '\\';
  s += name;
  // Text that does not fit is cut to leave room for the terminator. With size 8, "C:\ab" and
  // "file" join to ten characters, of which "C:\ab\f" is kept. The result is the folder's length,
  // here 5, and says nothing about the cut.
  size_t n = s.size() < static_cast<size_t>(size) ? s.size() : static_cast<size_t>(size) - 1;
  memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return static_cast<int>(strlen(folder));
}

std::string tool_make_string(const char* text) { return text ? std::string(text) : std::string(); }

unsigned tool_file_mode(const char* path) {
  plat_stat_s st;
  return path && plat_stat(path, &st) == 0 ? st.mode : 0;
}

// The size comes from the file's status, so 0 can mean empty, missing or null. For a gzip file
// tool_file_size_by_reading counts the unpacked bytes instead.
int tool_file_size(const char* path) {
  plat_stat_s st;
  return path && plat_stat(path, &st) == 0 ? static_cast<int>(st.size) : 0;
}

int64_t tool_file_mtime(const char* path) {
  plat_stat_s st;
  return path && plat_stat(path, &st) == 0 ? st.mtime : 0;
}

bool tool_mkdir(const char* path, int with_parents) {
  if (!path) return false;
  if (!with_parents) return plat_mkdir(path) == 0;
  std::string p(path);
  for (char& c : p)
    if (c == '/') c = '\\';
  // The closing backslash makes the whole path one of the prefixes tried below: "a/b" becomes
  // "a\b\", which creates "a" and then "a\b".
  if (p.empty() || p.back() != '\\') p += '\\';
  bool result = false;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '\\') continue;
    // Shorter prefixes that exist already (or a bare root) fail harmlessly.
    result = plat_mkdir(p.substr(0, i).c_str()) == 0;
  }
  // Only the last attempt counts, so a folder that was already there gives false.
  return result;
}

bool tool_rename_replace(const char* from, const char* to) {
  // The source is checked first, so that a missing one does not cost the caller the target, which
  // is removed before the rename.
  if (!from || !to || !tool_file_exists(from)) return false;
  if (tool_file_exists(to)) plat_remove(to);
  return plat_rename(from, to) == 0;
}

int tool_remove_path(int recursive, const char* path) {
  if (!path) return -1;
  // A link is removed itself; what it points to is never entered.
  bool link = plat_is_link(path);
  if (recursive && !link && tool_is_directory_status(path)) {
    tool_dir_s* dir = tool_opendir(path);
    if (dir) {
      // Names first: removing while the search runs would disturb it.
      std::string names;
      int count = 0;
      while (tool_dirent_s* e = tool_readdir(dir)) {
        // Following these two entries would lead the recursion back into this folder or up into
        // its parent.
        if (strcmp(e->name, ".") == 0 || strcmp(e->name, "..") == 0) continue;
        // Each name is stored with its terminating zero, so "a" and "bc" lie as five bytes and the
        // loop below steps from one to the next by strlen plus one.
        names.append(e->name, strlen(e->name) + 1);
        ++count;
      }
      tool_closedir(dir);
      const char* name = names.c_str();
      for (int i = 0; i < count; ++i, name += strlen(name) + 1)
        tool_remove_path(1, joined(path, name).c_str());
    }
  }
  std::string p(path);
  if (p.size() > 1 && p.back() == '\\') p.pop_back();
  // This runs after the contents are gone, as a folder must be empty to be removed. A link to a
  // folder skips it and goes to plat_remove.
  if (!link && tool_is_directory_status(p.c_str())) return plat_rmdir(p.c_str()) == 0 ? 1 : 0;
  return plat_remove(p.c_str());
}

char* tool_unique_file_name(const char* base, const char* suffix, const char* mode, int flags,
                            int full_path) {
  if (!base) return nullptr;
  if (!suffix) suffix = "";
  if (flags == 0) {
    std::string name = std::string(base) + suffix;
    if (tool_file_exists(name.c_str()) || !tool_can_open(name.c_str(), mode)) return nullptr;
    return tool_strdup(name.c_str());
  }
  // With flags 0 only base plus suffix is tried; numbered names need bit 4. Bit 8 pads the number
  // to three digits: 7 gives "007", while 1000 stays "1000".
  if (!(flags & 4)) return nullptr;
  for (int n = 1; n <= 9999; ++n) {
    char number[16];
    snprintf(number, sizeof number, (flags & 8) ? "%3.3d" : "%d", n);
    std::string name = std::string(base) + number + suffix;
    // The existence test must come before tool_can_open, which also accepts a writable file that
    // is already there.
    if (tool_file_exists(name.c_str())) continue;
    if (!tool_can_open(name.c_str(), mode)) continue;
    if (full_path) {
      char full[4096];
      return plat_fullpath(full, name.c_str(), sizeof full) ? tool_strdup(full) : nullptr;
    }
    return tool_strdup(name.c_str());
  }
  return nullptr;
}
