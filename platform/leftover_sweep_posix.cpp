// Finds leftovers by name, owner and the liveness of the process named in
// them (see the header).
#include "platform/leftover_sweep.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/link_object_files.h"

namespace {

bool is_leftover(const std::string& name, const char* stem) {
  unsigned long pid = plat_tagged_process_id(name, stem);
  return pid != 0 && !plat_process_exists(pid);
}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) names.push_back(e->d_name);
  closedir(d);
  return names;
}

}  // namespace

bool plat_process_exists(unsigned long pid) {
  if (pid == 0 || pid > static_cast<unsigned long>(0x7FFFFFFF)) return false;
  if (!(kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) return false;
  // A process that has ended but that its parent has not waited for yet (a zombie, its parent perhaps killed
  // too and the init process slow to reap it) still answers kill; it writes nothing more, so it counts as gone.
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%lu/stat", pid);
  FILE* f = std::fopen(path, "r");
  if (!f) return true;
  char line[512] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  // "pid (name) S ...": the state follows the last ')' (a name may hold one).
  const char* close = std::strrchr(line, ')');
  if (n == 0 || !close || close[1] != ' ') return true;
  return close[2] != 'Z' && close[2] != 'X';
}

int plat_remove_leftover_link_objects(const char* stem) {
  if (!stem) return 0;
  const std::string folder = plat_link_object_file("", PLAT_LINK_BLOCK);
  int removed = 0;
  for (const std::string& entry : folder_names(folder)) {
    std::string name = entry.compare(0, 4, "sem.") == 0 ? entry.substr(4) : entry;
    if (!is_leftover(name, stem)) continue;
    std::string file = folder + entry;
    if (plat_file_owner(file) == PLAT_OWNER_THIS_USER && unlink(file.c_str()) == 0) ++removed;
  }
  return removed;
}

int plat_remove_leftover_temp_folders(const char* stem, const std::vector<std::string>& files) {
  if (!stem) return 0;
  const char* base = std::getenv("TMPDIR");
  const std::string tmp = std::string(base && *base ? base : "/tmp") + "/";
  int removed = 0;
  for (const std::string& entry : folder_names(tmp)) {
    if (!is_leftover(entry, stem)) continue;
    std::string folder = tmp + entry;
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
    for (const std::string& f : files) {
      std::string file = folder + "/" + f;
      if (plat_file_owner(file) == PLAT_OWNER_THIS_USER) unlink(file.c_str());
    }
    if (rmdir(folder.c_str()) == 0) ++removed;
  }
  return removed;
}

std::vector<std::string> plat_remove_leftover_replacements(const std::string& folder) {
  std::vector<std::string> removed;
  for (const std::string& entry : folder_names(folder)) {
    const unsigned long pid = plat_replacement_process_id(entry);
    if (!pid || plat_process_exists(pid)) continue;
    const std::string file = folder + "/" + entry;
    if (plat_file_owner(file) == PLAT_OWNER_THIS_USER && unlink(file.c_str()) == 0) removed.push_back(entry);
  }
  return removed;
}
