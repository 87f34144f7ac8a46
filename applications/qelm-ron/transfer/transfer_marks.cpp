// Project texts, marks and the ordering of parts by mark.
#include "applications/qelm-ron/transfer/transfer_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/part_record.h"
#include "hostlink/vq_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/vq_forwarders.h"

namespace {

// The size in bytes of the raw object record and the offset in it at which ObjectAssembly reads
// the assembly id.
enum : int { kObjectRecordSize = 64, kObjectAssembly = 32 };

// N is deduced from the array, so the cut follows the size of the field: 21 bytes hold 20
// characters and the zero. A pointer would not compile here.
template <size_t N>
void project_text(char (&field)[N], const char* attribute, int macro_object) {
  char value[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  // An attribute that is present but empty is treated as absent and gives blanks.
  if (qz_get_attribute_string(attribute, macro_object, value, sizeof value) && value[0]) {
    std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), value);  // cut to the field
  } else {
    std::memset(field, ' ', N - 1);
    field[N - 1] = '\0';
  }
}

// Start number 1 and position 10 with prefix "P" give "P10", as 1 + 10 - 1 = 10. The mark must
// have room for kTransferMarkSize characters; a longer text is cut.
void put_mark(char* mark, const std::string& prefix, int start, int position) {
  std::snprintf(mark, kTransferMarkSize, "%s%i", prefix.c_str(), start + position - 1);
}

struct Marks {
  bool read = false;
  char part[kTransferMarkSize] = {};
  char assembly[kTransferMarkSize] = {};
};

Marks marks_of(int id) {
  Marks m;
  m.read = PartMark(id, m.part);
  // A failure here is not kept: the assembly mark stays empty, so among equal part marks such a
  // part comes before those with a readable assembly.
  if (m.read) AssemblyMark(id, m.assembly);
  return m;
}

// When only one part is unread, its empty text compares below a real mark, which holds at least a
// number, so unread parts come first.
int compare(const Marks& a, const Marks& b) {
  if (!a.read && !b.read) return 0;
  const int by_part = std::strcmp(a.part, b.part);
  return by_part != 0 ? by_part : std::strcmp(a.assembly, b.assembly);
}

// The ids in mark order, each part's record read once.
void sort_ids(int* ids, int count) {
  if (!ids || count < 2) return;
  std::vector<std::pair<Marks, int>> keyed;
  keyed.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) keyed.push_back({marks_of(ids[i]), ids[i]});
  // Comparing stored marks spares the host a read at each comparison, and the stable sort is what
  // keeps equal parts in their order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const std::pair<Marks, int>& a, const std::pair<Marks, int>& b) {
    return compare(a.first, b.first) < 0;
  });
  for (int i = 0; i < count; ++i) ids[i] = keyed[static_cast<size_t>(i)].second;
}

}  // namespace

void ReadProjectTexts(TransferHeader* head, int macro_object) {
  if (!head) return;
  project_text(head->customer, "name", macro_object);
  project_text(head->project, "project", macro_object);
  project_text(head->order, "order", macro_object);
  project_text(head->contract, "contract", macro_object);
}

bool PartMark(int part_id, char* mark) {
  if (!mark) return false;
  mark[0] = '\0';
  const HostPartRecord r = ReadPartRecord(part_id);
  if (!r.read) return false;
  put_mark(mark, r.prefix, r.start, r.position);
  return true;
}

int ObjectAssembly(int object_id) {
  unsigned char object[kObjectRecordSize] = {};
  if (!qz_select_object(object_id, object)) return 0;
  int assembly_id = 0;
  // Copied byte by byte because the buffer is not guaranteed to be aligned for an int.
  std::memcpy(&assembly_id, object + kObjectAssembly, sizeof assembly_id);
  return assembly_id;
}

bool AssemblyMark(int part_id, char* mark) {
  if (!mark) return false;
  mark[0] = '\0';
  const int assembly_id = ObjectAssembly(part_id);
  if (assembly_id <= 0) return false;
  vq_assembly_s assembly;
  std::memset(&assembly, 0, sizeof assembly);
  if (!vq_select_assembly(assembly_id, &assembly)) return false;
  // The prefix may fill its array without a zero, so the scan stops at the last byte but one.
  put_mark(mark, std::string(assembly.prefix, strnlen(assembly.prefix, sizeof assembly.prefix - 1)), assembly.start_no,
           assembly.pos_no);
  return true;
}

int ComparePartMarks(const int* a, const int* b) {
  if (!a || !b) return 0;
  return compare(marks_of(*a), marks_of(*b));
}

void SortPartsByMark(qz_dynamic_list_s* list) {
  if (list) sort_ids(list->items, list->count);
}

void SortIdListByMark(int* list) {
  // Element 0 is the count and stays in place; only the ids after it move.
  if (list) sort_ids(list + 1, list[0]);
}

void ToPlanePoint(const geo_point_s& global, double out[3]) {
  // The host call converts a list in place, so the single point travels as a list of one.
  qz_point_list_s list;
  list.count = 1;
  list.reserved = 0;
  list.points[0] = global;
  qz_transform_points_to_local(&list);
  out[0] = list.points[0].x;
  out[1] = list.points[0].y;
  out[2] = list.points[0].z;
}
