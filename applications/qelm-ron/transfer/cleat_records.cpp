// Cleat records.
#include "applications/qelm-ron/transfer/cleat_records.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "applications/qelm-ron/transfer/bolt_group_record.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/record_head.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// What the three builders share: the group's head, the cleat's box in its
// own system and the purlin it serves.
struct Cleat {
  int id = 0;
  char mark[kTransferMarkSize] = {};
  TransferHeader head{};
  CleatTail tail{};
  geo_extrema_s box{};
  std::string purlin;
};

// Fills everything the three builders have in common, in a fixed order. The id is read first
// because counting the group moves *index on to its last cleat.
void start(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
           const std::vector<TransferDataRow>& rows, RecordPlane* plane, Cleat* c) {
  c->id = parts->items[*index];
  const int quantity = CountPartsWithMark(parts, index, row.method == 10 ? 0 : 1, c->mark, "");
  // The work plane must be the cleat's own before the box is read below, as the builders take
  // length, height and Dim A from that box along the cleat's axes.
  plane->ToObject(c->id);
  StartRecordHead(&c->head, "CT", macro_object, quantity, c->mark, row.Word(4), row.Word(3));
  // Zeroed so that a cleat without the attribute leaves an empty name, which the builders treat as
  // no purlin.
  char purlin[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  qz_get_attribute_string("PurlinProf", c->id, purlin, sizeof purlin);
  c->purlin = purlin;
  PutText(c->head.report_text, PurlinReportText(rows, purlin).c_str());
  qz_part_extrema(c->id, &c->box);
}

// The cleat's bolts: centres of a pair and Dim A of its first bolt, from the
// first group whose bolts run the way the method wants (along the cleat's x
// for methods 7 and 10, along its y for 15).
struct CleatBolts {
  bool found = false;
  int count = 0;
  double centres = 0.0;  // of exactly two bolts, else 0
  // Distance from the first bolt to the cleat's low z face.
  double dim_a = 0.0;
};

// Takes the product of each group's x and y axes as its bolt direction n and stops at the first
// group whose n fits. When none fits, found stays false and the callers skip their bolt checks.
CleatBolts find_bolts(const Cleat& c, bool along_y) {
  CleatBolts found;
  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(c.id, groups.get());
  for (int g = 0; g < qz_id_list_count(*groups) && !found.found; ++g) {
    qz_plane_s system{};
    geo_point_s* n = nullptr;
    if (qz_part_coord_system(groups->ids[g], &system) &&
        qz_vector_product(&n, system.origin, system.x_point, system.origin, system.y_point)) {
      // The measure of "nearly zero" is the distance of the point n from the origin, as the firm's check has it.
      const double t = qz_point_distance(n, system.origin) / 1000.0;
      // The main component must exceed a thousandth of that distance and the other stay below it:
      // with n 4000 away, t is 4, so 4000 along and 0 across passes, while a slant with 2800 in
      // both fails.
      const double along = std::fabs(along_y ? n->y : n->x), across = std::fabs(along_y ? n->x : n->y);
      if (along > t && across < t) {
        const BoltGroupRecord group = ReadBoltGroupRecord(groups->ids[g]);
        found.found = true;
        found.count = group.count;
        // Positions are in the group's own system, so the spacing is a difference in x. Three
        // bolts leave centres at 0.
        if (group.count == 2) found.centres = std::fabs(group.positions[0].x - group.positions[1].x);
        // The origin's z is in the cleat's system and the position's y is an offset within the
        // group: origin z 25, offset 0 and zmin -25 give a Dim A of 50.
        if (group.count > 0) found.dim_a = std::fabs(system.origin->z + group.positions[0].y - c.box.zmin);
      }
    }
    // Freed on each pass, matched or not. That is why the loop ends through its condition and not
    // by a break, which would skip this.
    geo_point_s* points[4] = {system.origin, system.x_point, system.y_point, n};
    qz_free_points(4, points);
  }
  return found;
}

// A finding that names the group and a second text.
void log(int level, Cleat* c, const char* format, const char* second) {
  // The format must hold exactly two %s, filled with the mark and then the second text. The
  // finding is also entered in the head's status.
  LogRecordFinding(&c->head.status, level, format, c->mark, second);
}

void check_centres_in_bounds(Cleat* c, const CleatBolts& bolts) {
  // Both bounds are allowed: 50 and 100 pass, 49 is fatal. Groups of one or of three bolts are not
  // judged, since their centres are 0 by default and not by measure.
  if (bolts.count == 2 && (bolts.centres < 50.0 || bolts.centres > 100.0))
    log(kTransferFatal, c, "Cleat C/CRS is out of bounds. ( %s ).(%s).\n", c->head.report_text);
}

void check_length(Cleat* c, double length) {
  if (length > 450.0) log(kTransferWarning, c, "Cleat is longer than 450mm. ( %s ).(%s)\n", c->head.report_text);
}

// One record: the common start, the method's own measures and checks, then the record written with the
// caller's plane back.
template <typename Measure>
void build(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
           const std::vector<TransferDataRow>& rows, Measure measure) {
  // Leaves before the plane is touched, so a bad index writes no record and *index stays as it
  // was.
  if (!parts || !index || *index < 0 || *index >= parts->count) return;
  RecordPlane plane;
  Cleat c;
  start(parts, index, row, macro_object, rows, &plane, &c);
  measure(&c);
  // The measures need the cleat's plane, so it is given back only after them and before the record
  // is written.
  plane.Restore();
  WriteTransferRecord(&c.head, c.tail, false);
}

}  // namespace

void TransferCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                         const std::vector<TransferDataRow>& rows) {
  build(parts, index, row, macro_object, rows, [](Cleat* c) {
    // A cleat that names no purlin measures against a purlin of height 0.
    qz_profile_data_s purlin;
    std::memset(&purlin, 0, sizeof purlin);
    // Cleared again on failure, so that nothing the failed call may have filled in reaches the
    // height.
    if (!qz_section_data(c->purlin.c_str(), &purlin)) std::memset(&purlin, 0, sizeof purlin);
    const double height = purlin.dims[0];
    const double length = std::fabs(c->box.xmax - c->box.xmin);
    // Zero stands for the standard length. For a purlin 200 high the standard is 206: 206.4 is off
    // by 0.4 and gives 0, 207 is off by 1 and gives 207.
    c->tail.first = std::fabs(length - (height + 6.0)) < 0.5 ? 0.0 : length;
    const std::string profile = ReadPartRecord(c->id).profile;
    if (!profile.empty() && profile.back() == 'B') {
      const CleatBolts bolts = find_bolts(*c, false);
      if (bolts.found) {
        c->tail.second = bolts.centres;
        check_centres_in_bounds(c, bolts);
        const bool pair = bolts.count == 2;
        // A pair at 69.9 expects 55, a pair at 70 expects 50, and any other count expects 50.
        const double expected = pair && bolts.centres < 70.0 ? 55.0 : 50.0;
        if (std::fabs(bolts.dim_a - expected) > 0.5)
          log(kTransferWarning, c,
              pair ? "Bolt Centres and Dim A not correct. ( %s ). ( %s)\n" : "Dim A not correct. ( %s ).( %s).\n",
              c->purlin.c_str());
      }
    }
    // Checks the measured length and not tail.first, which is 0 for a standard cleat.
    check_length(c, length);
  });
}

void TransferFinishCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                               int macro_object, const std::vector<TransferDataRow>& rows) {
  build(parts, index, row, macro_object, rows, [](Cleat* c) {
    c->head.length = std::fabs(c->box.xmax - c->box.xmin);
    c->tail.first = std::fabs(c->box.ymax - c->box.ymin);
    const CleatBolts bolts = find_bolts(*c, true);
    if (bolts.found) {
      c->tail.second = bolts.centres;
      check_centres_in_bounds(c, bolts);
      const bool dim_a_off = std::fabs(bolts.dim_a - 35.0) > 1.01;
      // At most one of these warnings is logged for a cleat: a pair with wrong centres takes Dim A
      // into the same line, and Dim A alone is reported otherwise. At 36.02 it is off by 1.02 and
      // just fails.
      if (bolts.count == 2 && std::fabs(bolts.centres - 80.0) > 1.01)
        log(kTransferWarning, c,
            dim_a_off ? "Base Hole Centres and Dim A NON-STANDARD. ( %s ). ( %s )\n"
                      : "Base Hole Centres NON-STANDARD. ( %s ). ( %s )\n",
            c->purlin.c_str());
      else if (dim_a_off)
        log(kTransferWarning, c, "Dim A NON-STANDARD. ( %s ). ( %s )\n", c->purlin.c_str());
    }
    // Only the start of the text counts, in capitals, so "GALVANISED" matches. A shorter or empty
    // finish simply compares unequal and falls to the last code.
    const std::string finish_text = ReadPartRecord(c->id).finish;
    const char* code = finish_text.compare(0, 4, "GALV") == 0     ? "YESygnnn"
                       : finish_text.compare(0, 6, "POWDER") == 0 ? "YESycnnn"
                                                                  : "YESybnnn";
    // Pads the code with spaces to the field's 21 characters.
    std::snprintf(c->tail.text, sizeof c->tail.text, "%-21.21s", code);
    check_length(c, c->tail.first);
  });
}

void TransferPlainCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                              int macro_object, const std::vector<TransferDataRow>& rows) {
  // No measures, so the tail goes out zeroed, but the group is still counted and the head filled
  // by the common start.
  build(parts, index, row, macro_object, rows, [](Cleat*) {});
}
