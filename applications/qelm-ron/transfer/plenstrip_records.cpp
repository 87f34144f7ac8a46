// Plenstrip section records.
#include "applications/qelm-ron/transfer/plenstrip_records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/transfer/bolt_position.h"
#include "applications/qelm-ron/transfer/drawings_list.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/kantrel_notches.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/record_checks.h"
#include "applications/qelm-ron/transfer/record_head.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// The code builds one Plenstrip record for a group of like parts and writes it.
// TransferPlenstripRecord counts the group, sets the plane to its first part, reads the notches,
// and then gives each hole a slot in the tail; the hole helpers complete the codes and place fills
// in the measurements. A Record passes the shared state between these steps, and findings gather
// in the head's status. Notches, cuts and Y-section holes are checked after the holes, since those
// checks use what the hole pass left behind.
enum : int {
  kPlenstripObjectJoint = 3,
  kPlaneCutA = 9,
  kPartCut = 11,
  kPlaneCutB = 12,
};

constexpr const char* kNotAvailable = "Holes not available in section - refer to technical handbook.( %s). (%s).\n";

// What the hole passes of one record share.
struct Record {
  int part = 0;
  // In a twin record the holes of the part and its twin share one tail, and some single-part
  // checks are skipped.
  bool twin_record = false;  // "JW"
  const char* mark = nullptr;
  TransferHeader* head = nullptr;
  PlenstripTail* tail = nullptr;
  double height = 0, width = 0;  // of the profile
  double part_width = 0;         // of the part record
  // These are x values in the part's own plane, valid only while that plane is set.
  double xmin = 0, xmax = 0, end_x = 0;
  bool y_section = false;
  // Starts true, and one return hole too close to the edge turns it false for the whole record.
  bool bolts_clear = true;
  bool countersunk_told = false;
};

void fatal(const Record& r, const char* format) {
  // The format must take two strings, the mark first and the section text second.
  LogRecordFinding(&r.head->status, kTransferFatal, format, r.mark, r.head->report_text);
}

void require_drawing(int part) {
  char scratch[kTransferMarkSize] = {};
  AddRequiredDrawing(part, scratch);
}

// A countersunk hole whose countersink another part holds takes its plain code.
bool countersink_elsewhere(HoleEntry* hole, int owner) {
  if (hole->countersink_part == owner) return false;
  PutText(hole->code, hole->plain_code);
  return true;
}

void flange_hole(Record& r, HoleEntry* hole, const double c[3], int pass, int owner, char code[8]) {
  const double y = c[1], z = c[2];
  if (!r.twin_record) {
    // This is the distance of the hole from the flange edge. With a part width of 200 and z at 85
    // it is 15, below the minimum of 20, so it is reported; exactly 20 passes within the
    // tolerance.
    const double d = std::fabs(r.part_width / 2.0 - std::fabs(z));
    if (!NearlyEqual(d, 20.0) && d < 20.0) fatal(r, kNotAvailable);
    if (std::strcmp(hole->code, "14") != 0 && std::strcmp(hole->code, "OV") != 0 && std::strcmp(hole->code, "S2") != 0)
      fatal(r, kNotAvailable);
    code[1] = y > 0.0 ? 'T' : 'B';
  } else {
    // The digit tells both the part and the flange: 1 and 2 are the upper and lower flange of the
    // part itself, 3 and 4 those of its twin.
    code[1] = pass == 0 ? (y > 0.0 ? '1' : '2') : (y > 0.0 ? '3' : '4');
  }
  if (hole->code[0] != 'C' || countersink_elsewhere(hole, owner)) return;
  const bool upper = code[1] == 'T' || code[1] == '1' || code[1] == '3';
  hole->code[1] = upper ? (hole->direction >= 1 ? 'I' : 'O') : (hole->direction < 0 ? 'I' : 'O');
}

void web_hole(Record& r, HoleEntry* hole, char code[8]) {
  code[1] = 'B';
  int diameter = 0;
  // Twin records skip the size check, so the diameter passed on below stays 0 for them.
  if (!r.twin_record) CheckWebHoleSize(*hole, &diameter, r.mark, r.head);
  if (hole->code[0] != 'C') return;
  SetCountersunkSide(hole, r.part, r.head->type, diameter);
  // The warning and the drawing request come once per record, however many countersunk holes
  // follow, while the side is still set for each hole.
  if (r.countersunk_told) return;
  r.countersunk_told = true;
  LogRecordFinding(&r.head->status, kTransferWarning,
                   "Part mark has countersunk holes. Please supply a drawing. %s. (%s).", r.mark, r.head->report_text);
  require_drawing(r.part);
}

void return_hole(Record& r, HoleEntry* hole, const double c[3], char code[8]) {
  // The hole belongs to the end it is nearer to: with end_x at 6000, a hole at x 5900 is 100 away
  // from it and gets 2.
  const bool end1 = std::fabs(c[0]) > std::fabs(c[0] - r.end_x);
  code[1] = end1 ? '2' : '1';
  if (hole->code[0] != 'C' || countersink_elsewhere(hole, r.part)) return;
  const int d = hole->direction;
  // The two ends face opposite ways, so the direction test is mirrored between them. A blank flag
  // matches neither case and gives O.
  const bool in = end1 ? (d > 0 && r.tail->end1_flag == 'I') || (d <= 0 && r.tail->end1_flag == 'O')
                       : (d < 0 && r.tail->end0_flag == 'I') || (d >= 0 && r.tail->end0_flag == 'O');
  hole->code[1] = in ? 'I' : 'O';
}

// The entry's place: along the part, and its offset on its face.
void place(Record& r, const HoleEntry& hole, const double c[3], PlenstripEntry* entry) {
  const double y = c[1], z = c[2];
  // A Y-section is measured from its far end: with extents from 0 to 6000, a hole at x 100 gets
  // position 5900 in place of 100.
  entry->position = r.y_section ? r.xmax - c[0] : c[0] - r.xmin;
  switch (entry->code[0]) {
    case 'W':
      entry->offset = r.height / 2.0 - y;
      break;
    case 'F':
      entry->offset = std::fabs(-r.width / 2.0 - z);
      break;
    case 'A':
      // For a return hole the distance across the width replaces the position along the part set
      // above.
      entry->position = std::fabs(-r.width / 2.0 - z);
      entry->offset = r.height / 2.0 - y;
      // Once a hole has failed, the test is not repeated, so a later good hole cannot reset the
      // result.
      if (r.bolts_clear)
        r.bolts_clear = KantrelBoltsClear(*r.tail, KantrelEdgeDistance(hole.code, hole.countersunk), entry->position);
      break;
    default:
      entry->offset = 0.0;
      break;
  }
}

// The small addition lifts values just below a whole number: 49.96 becomes 50, while 49.9 still
// truncates to 49.
int whole(double value) { return static_cast<int>(value + 0.05); }

void check_notches(Record& r, const char* standard_length) {
  const PlenstripTail& t = *r.tail;
  const char* section = r.head->report_text;
  auto unequal = [&](const PlenstripNotch& a, const PlenstripNotch& b, const char* format) {
    const int da = whole(a.depth), db = whole(b.depth);
    // A depth of 0 means no notch at that end, so depths are compared only when both ends have
    // one.
    if (da != 0 && db != 0 && da != db) LogRecordFinding(&r.head->status, kTransferFatal, format, section, r.mark);
  };
  unequal(t.end0_top, t.end1_top, "Notch 1 & Notch 2 have unequal Depths ( %s, %s )");
  if (!r.bolts_clear)
    LogRecordFinding(&r.head->status, kTransferFatal, "Bolts too close to the edge of KanTrel ( %s, %s )", section,
                     r.mark);
  unequal(t.end0_bottom, t.end1_bottom, "Notch 3 & Notch 4 have unequal Depths ( %s, %s )");
  if (!standard_length[0] || std::strcmp(standard_length, "NONE") == 0) return;
  const int standard = std::atoi(standard_length);
  const PlenstripNotch* notches[4] = {&t.end0_top, &t.end1_top, &t.end0_bottom, &t.end1_bottom};
  for (int k = 0; k < 4; ++k) {
    const int length = whole(notches[k]->length);
    // Only notches shorter than the standard length are reported; absent ones and longer ones
    // pass.
    if (length == 0 || length >= standard) continue;
    LogRecordFinding(&r.head->status, kTransferWarning, "Notch %d is a Non Standard Notch. ( %s, %s )( %i, %i )", k + 1,
                     section, r.mark, whole(notches[k]->depth), length);
  }
}

// Cuts that no joint made cannot travel in the record: true when one was found.
bool interactive_cuts(Record& r) {
  auto subobjects = std::make_unique<qz_id_list_s>();
  subobjects->count = 0;
  qz_get_subobjects(r.part, 1, subobjects.get());
  bool found = false;
  for (int i = 0; i < qz_id_list_count(*subobjects); ++i) {
    const int id = subobjects->ids[i];
    int type = 0;
    qz_get_object_type(id, &type);
    if (type != kPartCut && type != kPlaneCutA && type != kPlaneCutB) continue;
    // A cut that belongs to a joint is left out, and so is a square end cut.
    if (qz_get_object_father(id, kPlenstripObjectJoint) != 0 || IsSquareEndCut(r.part, id, type)) continue;
    std::printf("WARNING: Interactive notch/cut found on %s %s.\n", r.head->second_text, r.head->report_text);
    require_drawing(r.part);
    LogRecordFinding(&r.head->status, kTransferWarning,
                     "%s - NOTCH/CUT INFORMATION NOT TRANSFERED. PLEASE SUPPLY DRAWING TO RQT.", r.mark);
    // The search goes on after a hit, so every such cut gets its own warning. The result reaches
    // WriteTransferRecord as copy_only.
    found = true;
  }
  return found;
}

// A Y-section's holes must all lie at its two ends.
void check_y_section(Record& r) {
  const PlenstripTail& t = *r.tail;
  int count = 0;
  while (count < kPlenstripEntries) {
    const PlenstripEntry& e = t.entries[count];
    const char* code = e.code;
    while (*code == ' ') ++code;
    // The used entries end at the first one with a blank code and zero measurements, which is how
    // the tail is prepared before the holes go in.
    if (!*code && e.position == 0.0 && e.offset == 0.0) break;
    ++count;
  }
  if (count == 0) return;
  // The first and last used entries stand for the two ends, so the order in which the holes were
  // entered matters here.
  const double first = t.entries[0].position, last = t.entries[count - 1].position;
  for (int i = 0; i < count; ++i) {
    const double p = t.entries[i].position;
    if (NearlyEqual(p, first) || NearlyEqual(p, last)) continue;
    LogRecordFinding(&r.head->status, kTransferWarning, "Part %s (Y140/150) requires drawings.", r.mark);
    require_drawing(r.part);
    // One hole away from both ends is enough, so the warning appears once per record.
    return;
  }
}

std::vector<HoleEntry> holes_of(int part, const char* mark, TransferHeader* head) {
  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(part, groups.get());
  std::vector<HoleEntry> holes;
  BuildHoleList(*groups, &holes, mark, part, *head, &head->status, head->report_text);
  return holes;
}

}  // namespace

void TransferPlenstripRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                             const char* record_code) {
  if (!parts || !index || *index < 0 || *index >= parts->count || !record_code) return;
  Record r;
  // The part is taken before CountPartsWithMark moves the index to the end of the group, so the
  // first part supplies the data for the whole record.
  r.part = parts->items[*index];
  r.twin_record = std::strcmp(record_code, "JW") == 0;
  RecordPlane plane;
  char mark[kTransferMarkSize] = {};
  const int quantity = CountPartsWithMark(parts, index, 1, mark, record_code);
  TransferHeader head;
  StartRecordHead(&head, record_code, macro_object, quantity, mark, row.Word(4), row.Word(r.twin_record ? 5 : 3));
  r.mark = mark;
  r.head = &head;

  const HostPartRecord record = ReadPartRecord(r.part);
  r.part_width = record.width;
  r.y_section = record.profile.find("Y140/150") != std::string::npos;
  std::vector<HoleEntry> holes = holes_of(r.part, mark, &head);
  // The extents, the object system and the hole centres are all taken in this plane, so it must
  // stay set until the hole passes are done.
  plane.ToObject(r.part);
  qz_profile_data_s profile;
  std::memset(&profile, 0, sizeof profile);
  qz_profile_data(r.part, &profile);
  r.height = profile.dims[0];
  r.width = profile.dims[1];
  geo_extrema_s box{};
  qz_part_extrema(r.part, &box);
  r.xmin = box.xmin;
  r.xmax = box.xmax;
  head.length = std::fabs(box.xmax - box.xmin);
  geo_point_s system[3] = {};
  HostObjectSystem(r.part, system);
  r.end_x = system[1].x;

  auto tail = std::make_unique<PlenstripTail>();
  std::memset(tail.get(), 0, sizeof *tail);
  r.tail = tail.get();
  const bool kantrel_valid = ReadKantrelNotches(r.part, system, tail.get()) != 0;
  if (!kantrel_valid) {
    std::printf("INFO: KanTrel data found in %s %s but no kantrel detail is found.\n", head.report_text, mark);
    LogTransferFormatted(kTransferFatal, kTransferErrorLog, "KanTrel data corrupt ( %s, %s )", head.report_text, mark);
    // Values from a failed read are cleared, so no partial notch data reaches the record or the
    // return holes. The notch check is skipped as well.
    tail->end0_return = tail->end1_return = 0.0;
    tail->end0_flag = tail->end1_flag = ' ';
    tail->end0_top = tail->end1_top = tail->end0_bottom = tail->end1_bottom = PlenstripNotch{0.0, 0.0};
  }
  for (PlenstripEntry& e : tail->entries) {
    // Unused entries hold blanks, not zero bytes, and check_y_section relies on this to find the
    // end of the list.
    PutText(e.code, "  ");
    e.offset = 0.0;
    e.position = 0.0;
    PutText(e.hole_code, "  ");
  }

  int twin = 0;
  std::vector<HoleEntry> twin_holes;
  const int passes = r.twin_record ? 2 : 1;
  int skipped = 0, needed = 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass == 1) {
      GetTwinPart(r.part, &twin);
      if (twin <= 0) break;
      twin_holes = holes_of(twin, mark, &head);
    }
    const int owner = pass == 0 ? r.part : twin;
    std::vector<HoleEntry>& list = pass == 0 ? holes : twin_holes;
    // The twin's holes follow those of the part. With 4 own holes and twin holes on faces F, W and
    // F, the web hole is skipped and the others take slots 4 and 5.
    const int start = pass == 0 ? 0 : static_cast<int>(holes.size());
    for (size_t i = 0; i < list.size(); ++i) {
      HoleEntry& hole = list[i];
      double c[3];
      ToPlanePoint(hole.global_centre, c);
      // The position is checked before the skip and overflow tests, so holes that get no entry are
      // checked too.
      CheckBoltPosition(owner, &hole, mark, &head.status, head.report_text);
      const char face = hole.face[0];
      // Web and return holes of the twin are not entered; only its remaining holes get slots.
      if (pass == 1 && (face == 'W' || face == 'A')) {
        ++skipped;
        continue;
      }
      const int slot = start + static_cast<int>(i) - skipped;
      // The count goes on past the last free slot, so HolesFitTail learns how many entries the
      // record would need.
      needed = slot + 1;
      if (slot >= kPlenstripEntries) continue;
      PlenstripEntry& entry = tail->entries[slot];
      // The face supplies the first character of the code, and the helpers below set the second.
      // The finished code then goes back into the hole.
      PutText(entry.code, hole.face);
      if (face == 'F') flange_hole(r, &hole, c, pass, owner, entry.code);
      if (face == 'W') web_hole(r, &hole, entry.code);
      if (face == 'A') return_hole(r, &hole, c, entry.code);
      PutText(hole.face, entry.code);
      // The hole code is copied after the helpers have run, because they may change it for
      // countersunk holes.
      PutText(entry.hole_code, hole.code);
      place(r, hole, c, &entry);
    }
  }
  HolesFitTail(needed, kPlenstripEntries, mark, head.report_text, &head.status);

  if (kantrel_valid) check_notches(r, row.Word(7));
  const bool copy_only = interactive_cuts(r);
  if (r.y_section) check_y_section(r);
  // The host's plane is put back before writing; the measurements in the head and tail are already
  // plain numbers by then.
  plane.Restore();
  WriteTransferRecord(&head, *tail, copy_only);
}
