// Lines of the drawings-required list.
#include "applications/qelm-ron/transfer/drawings_list.h"

#include <cstdio>
#include <string>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_selection.h"

namespace {

// The host answers the main part of an assembly by the assembly's id: the
// object's assembly comes from its object record.
bool is_assembly_main_part(int object_id) {
  const int assembly_id = ObjectAssembly(object_id);
  return assembly_id > 0 && qz_get_assembly_primary_part(assembly_id) == object_id;
}

}  // namespace

void AddRequiredDrawing(int object_id, char* mark) {
  const std::string path = ModelFolderPath(kDrawingsList);
  if (path.empty() || !mark) return;
  char found[kTransferMarkSize] = {};
  const bool assembly = is_assembly_main_part(object_id);
  if (assembly)
    AssemblyMark(object_id, found);
  else
    PartMark(object_id, found);
  char line[kTransferMarkSize + 64];
  std::snprintf(line, sizeof line,
                assembly ? "Assembly Drawing '%s' is required\n" : "Single Part Drawing '%s' is required\n", found);
  std::string why;
  if (!AppendToFile(path, line, &why)) {
    LogOutputFailure("drawings list", path, why);
    return;
  }
  std::snprintf(mark, kTransferMarkSize, "%s", found);
}
