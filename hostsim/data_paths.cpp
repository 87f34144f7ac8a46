// The data's places, from the program's own folder, the variable that names a tree and the tree built from.
#include "hostsim/data_paths.h"

#include <cstdlib>
#include <vector>

#include "platform/child_process.h"
#include "platform/file_status.h"

#ifndef QZ_BUILT_FROM
#define QZ_BUILT_FROM ""
#endif

namespace hostsim {

// The order of roots is the order of preference. The loop goes on after a hit, so tried names
// every place even on success, while found keeps the first hit from being replaced.
DataPath find_data(const std::string& relative) {
  std::vector<std::string> roots;
  if (const char* d = std::getenv("QZ_SOURCE_DIR"))
    if (*d) roots.push_back(d);
  const std::string program = plat_program_folder();
  if (!program.empty()) {
    roots.push_back(program + "/../share/qelm-ron");
    roots.push_back(program + "/../..");
  }
  if (*QZ_BUILT_FROM) roots.push_back(QZ_BUILT_FROM);
  DataPath out;
  for (const std::string& root : roots) {
    const std::string place = root + "/" + relative;
    out.tried += (out.tried.empty() ? "" : ", ") + place;
    if (!out.found && plat_access(place.c_str(), 0) == 0) {
      out.path = place;
      out.found = true;
    }
  }
  // With nothing found, path still names a place, so a caller that opens it fails on a meaningful
  // name.
  if (!out.found) out.path = roots.empty() ? relative : roots.front() + "/" + relative;
  return out;
}

// Writes error only on failure: it must not be null then, and on success it keeps its old content.
// Callers tell failure by the empty result.
std::string data_path_or_error(const std::string& relative, const std::string& what, const std::string& option,
                               std::string* error) {
  const DataPath p = find_data(relative);
  if (p.found) return p.path;
  *error = "cannot find " + what + " (" + relative + ") beside this hostsim: looked in " + p.tried + "; give " +
           option + ", or set QZ_SOURCE_DIR to the source tree";
  return "";
}

}  // namespace hostsim
