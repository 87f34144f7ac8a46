// A part's assembly record; see part_assembly.h.
#include "applications/qelm-ron/common/part_assembly.h"

#include <cstdint>
#include <cstring>

#include "libJointSub/qz_selection.h"
#include "libJointSub/vq_forwarders.h"

namespace {

// Goes from a part to its assembly in two lookups: the object record gives the assembly id, which
// selects the assembly record. The result is cleared before the first lookup and again when the
// second fails, so false leaves no partial data.
constexpr int kObjectRecordSize = 64;
constexpr int kObjectAssemblyOffset = 32;

}  // namespace

bool ReadPartAssembly(int part_id, vq_assembly_s* out) {
  if (!out) return false;
  std::memset(out, 0, sizeof *out);
  unsigned char object[kObjectRecordSize] = {};
  if (!qz_select_object(part_id, object)) return false;
  int32_t assembly_id = 0;
  std::memcpy(&assembly_id, object + kObjectAssemblyOffset, sizeof assembly_id);
  if (vq_select_assembly(assembly_id, out)) return true;
  std::memset(out, 0, sizeof *out);
  return false;
}
