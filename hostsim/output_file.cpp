// The status of a file named for a run's output; see output_file.h.
#include "hostsim/output_file.h"

#include "platform/file_status.h"

namespace hostsim {

std::string why_output_unwritable(const std::string& path) {
  plat_stat_s st;
  if (plat_stat(path.c_str(), &st) == 0) {
    if (st.mode & PLAT_S_IFDIR) return "it is a folder";
    if (!(st.mode & PLAT_S_IFREG)) return "it is not a plain file (a pipe, device or socket)";
    return "";
  }
  // Nothing there (or a link that leads nowhere, which the write makes the file it names): its folder must be.
  const size_t cut = path.find_last_of("/\\");
  std::string folder = cut == std::string::npos ? "." : path.substr(0, cut);
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder += path[cut];  // "/" or "C:\"
  if (plat_stat(folder.c_str(), &st) != 0 || !(st.mode & PLAT_S_IFDIR)) return "there is no folder " + folder;
  return "";
}

}  // namespace hostsim
