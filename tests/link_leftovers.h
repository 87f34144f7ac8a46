// The link objects that a prefix still has on this system, for the tests
// that check that a run leaves nothing behind.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

#include "platform/link_object_files.h"

namespace e2e {

// Files of the shared-memory folder (blocks, and semaphores after "sem.")
// whose object name starts with prefix.
inline std::vector<std::string> link_objects_with_prefix(const std::string& prefix) {
  std::vector<std::string> found;
  const std::string folder = plat_link_object_file("", PLAT_LINK_BLOCK);
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    std::string object = name.compare(0, 4, "sem.") == 0 ? name.substr(4) : name;
    if (object.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
  }
  closedir(d);
  return found;
}

}  // namespace e2e
