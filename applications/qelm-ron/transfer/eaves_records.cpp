// Eaves beam and Vardelt angle records.
#include "applications/qelm-ron/transfer/eaves_records.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/transfer/bolt_position.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/record_head.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_part_query.h"

namespace {

enum : int { kEavesBeamType = 27 };

// The bound itself is excluded: a difference of 1.0 passes, 1.1 does not.
bool within_eaves(double difference) { return std::fabs(difference) < 1.1; }

// The group, its hole list and its box in its own system; the work plane is
// the part's from here until the record is written.
struct EavesMember {
  int id = 0;
  char mark[kTransferMarkSize] = {};
  TransferHeader head{};
  HostPartRecord record;
  std::vector<HoleEntry> holes;
  geo_extrema_s box{};
  double length = 0.0;

  // A finding that names the group and the section.
  void log(int level, const char* format) { LogRecordFinding(&head.status, level, format, mark, head.report_text); }
};

// Common start of both records. The id is taken before the count moves *index to the group's end,
// and the head is filled before the hole list, which reads the head and may report into its
// status.
void start(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
           const char* type, RecordPlane* plane, EavesMember* m) {
  m->id = parts->items[*index];
  const int quantity = CountPartsWithMark(parts, index, 1, m->mark, "");
  StartRecordHead(&m->head, type, macro_object, quantity, m->mark, row.Word(4), row.Word(3));
  m->record = ReadPartRecord(m->id);
  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(m->id, groups.get());
  BuildHoleList(*groups, &m->holes, m->mark, m->id, m->head, &m->head.status, m->head.report_text);
  // From here points are in the part's system. The box needs this, and so do the builders when
  // they convert the holes' global centres with ToPlanePoint.
  plane->ToObject(m->id);
  qz_part_extrema(m->id, &m->box);
  m->length = std::fabs(m->box.xmax - m->box.xmin);
  m->head.length = m->length;
}

// The holes a tail has room for (a FATAL line for the rest).
int kept_holes(EavesMember* m) {
  const int count = static_cast<int>(m->holes.size());
  return HolesFitTail(count, kBeamEntries, m->mark, m->head.report_text, &m->head.status) ? count : kBeamEntries;
}

// An eaves beam's hole: its position code on the flange or the web.
void eaves_hole(EavesMember* m, HoleEntry* hole, const double c[3], double web_offset, double flange_width,
                char code[8]) {
  // The first letter of code, taken from the hole's face, picks the rule; the second is set only
  // when the position is valid. Any other first letter passes through unchanged.
  const double y = c[1], z = c[2];
  if (code[0] == 'F') {
    if (y > 0.0) {
      code[1] = 'T';
    } else if (y < 0.0) {
      // The hole belongs 60 from the edge at z = -flange_width / 2: a flange 100 wide expects z =
      // 10, so a hole at z = 12 is off by 2 and gets a warning.
      const double off = z - (60.0 - flange_width / 2.0);
      if (within_eaves(off)) {
        code[1] = 'B';
      } else {
        LogRecordFinding(&m->head.status, kTransferWarning,
                         "Invalid Flange Bolt Position (off by %f). ( %s). ( %s).\n", off, m->mark,
                         m->head.report_text);
      }
    } else {
      m->log(kTransferWarning, "Invalid Flange Bolt Position. ( %s),( %s).\n");
    }
  } else if (code[0] == 'W') {
    // The expected height is web_offset below the top: a beam 240 high with an offset of 92.5
    // expects y = 27.5.
    const double off = m->record.height / 2.0 - web_offset - y;
    if (!within_eaves(off)) {
      LogRecordFinding(&m->head.status, kTransferWarning, "Invalid Web Bolt Position (off by %f). ( %s).( %s)\n",
                       off, m->mark, m->head.report_text);
      return;
    }
    std::memcpy(code, "WE", 3);
    if (hole->code[0] != 'C') return;
    if (hole->countersink_part != m->id)
      PutText(hole->code, hole->plain_code);
    else
      hole->code[1] = hole->direction >= 1 ? 'I' : 'O';
  }
}

}  // namespace

void TransferEavesBeamRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                             int macro_object) {
  if (!parts || !index || *index < 0 || *index >= parts->count) return;
  RecordPlane plane;
  EavesMember m;
  start(parts, index, row, macro_object, "AK", &plane, &m);
  // Selects the whole set of limits below: angle check, greatest length, web offset and which
  // width is the flange's.
  const bool eaves_type = m.record.profile_type == kEavesBeamType;
  double angle = m.record.angle;
  // Brings angles just under a full turn to small negative ones, 355 to -5, so that the range
  // check below can work on them.
  if (angle > 300.0) angle -= 360.0;
  m.head.angle = angle;
  // The firm bends eaves beams in steps of 3 degrees: a whole angle one past a step is not made.
  if (eaves_type && (angle < -10.0 || angle > 30.0 || static_cast<int>(angle) % 3 == 1))
    m.log(kTransferWarning, "Invalid Angle for a Eaves Beam. ( %s).( %s). \n");
  const int limit = eaves_type ? 18000 : 8000;
  // One millimetre of grace: 18001 passes, 18001.5 is reported.
  if (m.length - limit > 1.0) {
    LogRecordFinding(&m.head.status, kTransferWarning, "Eaves Beam is Longer than %dm. ( %s ). ( %s)\n",
                     limit / 1000, m.mark, m.head.report_text);
  }
  const double web_offset = eaves_type ? 92.5 : 55.0;
  const double flange_width = eaves_type ? m.record.width : m.record.second_width;

  auto tail = std::make_unique<BeamData>();
  // Entries beyond the last hole keep these blanks and zeros in the record.
  for (BeamEntry& e : tail->entries) {
    PutText(e.code, "  ");
    e.position = 0.0;
    PutText(e.hole_code, "  ");
  }
  const int kept = kept_holes(&m);
  for (int i = 0; i < kept; ++i) {
    HoleEntry& hole = m.holes[static_cast<size_t>(i)];
    double c[3];
    ToPlanePoint(hole.global_centre, c);
    CheckBoltPosition(m.id, &hole, m.mark, &m.head.status, m.head.report_text);
    // Must come before eaves_hole, which may turn "C " into "CI" or "CO"; those would fail this
    // comparison.
    if (std::strcmp(hole.code, "18") != 0 && std::strcmp(hole.code, "C ") != 0)
      m.log(kTransferFatal, "Eaves Beam Holes can only be 18mm diameter ( %s ). ( %s).\n");
    BeamEntry& entry = tail->entries[i];
    // The entry starts as the hole's face, because eaves_hole reads its first letter and completes
    // it in place.
    PutText(entry.code, hole.face);
    eaves_hole(&m, &hole, c, web_offset, flange_width, entry.code);
    PutText(hole.face, entry.code);
    // Measured from the beam's low x end, so a box that does not start at 0 still gives distances
    // along the beam.
    entry.position = c[0] - m.box.xmin;
    // Copied after eaves_hole so that the entry gets the final code, with the countersink
    // resolved.
    PutText(entry.hole_code, hole.code);
  }
  plane.Restore();
  WriteTransferRecord(&m.head, *tail, false);
}

void TransferVardeltRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object) {
  if (!parts || !index || *index < 0 || *index >= parts->count) return;
  RecordPlane plane;
  EavesMember m;
  start(parts, index, row, macro_object, "CR", &plane, &m);
  const bool uj = std::strcmp(row.Word(3), "UJ") == 0, ux = std::strcmp(row.Word(3), "UX") == 0;
  if (!m.holes.empty() && uj) m.log(kTransferFatal, "UJ vardelt angle do not support holes. ( %s). (%s).\n");
  auto tail = std::make_unique<VardeltTail>();
  for (VardeltEntry& e : tail->entries) {
    e.position = 0.0;
    PutText(e.hole_code, "  ");
  }
  if (uj && !NearlyEqual(m.length, 4000.0)) {
    if (m.length < 4000.0) {
      // Logged as fatal, yet the record only warns: production cuts a short angle from stock.
      LogTransferFormatted(kTransferFatal, kTransferErrorLog,
                           "UJ vardelt angle has been detailed to an incorrect length ( %s), ( %s).\n", m.mark,
                           m.head.report_text);
      // The log call above is not given the record's status, so the warning is set here by hand.
      WarnRecord(&m.head.status);
    } else {
      m.log(kTransferFatal, "UJ vardelt angle has been detailed to an incorrect length. ( %s). (%s).\n");
    }
  }
  // Lengths from 100 to 8000 pass; NearlyEqual also lets through one a hair over 8000.
  if (ux && !NearlyEqual(m.length, 8000.0) && (m.length < 100.0 || m.length > 8000.0))
    m.log(kTransferFatal, "UX vardelt angle has been detailed over maxumum length (8m). ( %s). (%s).\n");

  const double width = m.record.width;
  // Kept across the whole loop, not per hole: they remember which legs have been drilled so far.
  bool first_leg = false, second_leg = false;
  const int kept = kept_holes(&m);
  for (int i = 0; i < kept; ++i) {
    const HoleEntry& hole = m.holes[static_cast<size_t>(i)];
    double c[3];
    ToPlanePoint(hole.global_centre, c);
    VardeltEntry& entry = tail->entries[i];
    PutText(entry.hole_code, hole.code);
    // Holes sit 30 from the edge of a leg: with a width of 100, y = -20 gives 50 - 20 - 30 = 0 and
    // is on the first leg. The same sum in z decides the second leg, tried only if y fails.
    if (within_eaves(width / 2.0 + c[1] - 30.0)) {
      entry.position = c[0] - m.box.xmin;
      first_leg = true;
    } else if (within_eaves(width / 2.0 + c[2] - 30.0)) {
      // The second leg is measured from the opposite end: with a box from 0 to 6000, a hole at x =
      // 1000 is entered as 5000, where the first leg would give 1000.
      entry.position = m.box.xmax - c[0];
      second_leg = true;
    } else {
      m.log(kTransferFatal, "Invalid Bolt Position. ( %s). (%s).\n");
    }
    // Holes in both legs are not allowed. Once both flags are set, each further hole logs the
    // finding again.
    if (first_leg && second_leg) m.log(kTransferFatal, "Invalid Bolt Position. ( %s). (%s).\n");
    if (std::strcmp(hole.code, "18") != 0)
      m.log(kTransferFatal, "All Holes in to Vardelts should be 18mm ( %s ). ( %s).");
  }
  plane.Restore();
  WriteTransferRecord(&m.head, *tail, false);
}
