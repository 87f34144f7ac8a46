// Grouping parts by mark and listing a part's bolt groups.
#include "applications/qelm-ron/transfer/part_groups.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_selection.h"

namespace {

// The code turns part marks and sub-objects into two results: how many neighbours in a part list
// belong together, and which sub-objects of a part are bolt groups. CountPartsWithMark reads the
// marks of the starting part through marks_of, then reads each following part the same way and
// stops at the first difference. It looks only at neighbours, so the list has to be sorted by mark
// beforehand.
enum : int { kGroupBoltGroupType = 10 };

struct PartMarks {
  std::string part, assembly, twin;
};

// The marks of one part; the assembly mark only when asked, the twin mark
// (empty without a twin) only for twin records.
PartMarks marks_of(int id, bool assembly, bool twins) {
  PartMarks m;
  char text[kTransferMarkSize];
  PartMark(id, text);
  m.part = text;
  if (assembly) {
    AssemblyMark(id, text);
    m.assembly = text;
  }
  if (twins) {
    int twin = 0;
    GetTwinPart(id, &twin);
    if (twin > 0) {
      PartMark(twin, text);
      m.twin = text;
    } else {
      m.twin.clear();
    }
  }
  return m;
}

bool twin_record(const char* code) { return code && (std::strcmp(code, "VB") == 0 || std::strcmp(code, "JW") == 0); }

}  // namespace

int CountPartsWithMark(const qz_dynamic_list_s* parts, int* index, int mode, char* mark, const char* record_code) {
  if (!parts || !index || *index < 0 || *index >= parts->count) return 0;
  const bool twins = twin_record(record_code);
  const PartMarks first = marks_of(parts->items[*index], mode != 0, twins);
  if (mark) std::snprintf(mark, kTransferMarkSize, "%s", (mode != 0 ? first.assembly : first.part).c_str());
  int quantity = 0;
  while (*index < parts->count) {
    const PartMarks current = marks_of(parts->items[*index], mode == 1, twins);
    if (current.part != first.part) break;
    // A part without a twin stays in the group even when the first part has one. If the first part
    // has none, the next part with a twin ends the group, because its mark differs from the empty
    // one.
    if (current.twin.empty()) {
      if (mode == 1 && current.assembly != first.assembly) break;
    } else if (current.twin != first.twin || (mode == 1 && current.assembly != first.assembly)) {
      break;
    }
    ++quantity;
    ++*index;
  }
  // The loop stops one past the group. From index 4 with three like parts it ends at 7 and steps
  // back to 6, so a caller's own increment reaches the next group.
  --*index;
  return quantity;
}

void CollectBoltGroups(int part_id, qz_id_list_s* groups) {
  if (!groups) return;
  // The list is emptied first, so ids from an earlier call do not survive.
  groups->count = 0;
  auto subobjects = std::make_unique<qz_id_list_s>();
  subobjects->count = 0;
  qz_get_subobjects(part_id, 1, subobjects.get());
  for (int i = 0; i < qz_id_list_count(*subobjects); ++i) {
    int type = 0;
    qz_get_object_type(subobjects->ids[i], &type);
    if (type == kGroupBoltGroupType) groups->ids[groups->count++] = subobjects->ids[i];
  }
}
