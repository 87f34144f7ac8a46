// Purlin and rail hole records.
#include "applications/qelm-ron/transfer/beam_records.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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

// A position matches a standard one when it lies less than 1.1 from it.
bool within(double difference) { return std::fabs(difference) < 1.1; }

// The exact match and the two-character match differ on longer codes: anything that starts with
// "14" or "18" passes code_begins, while code_is wants the whole code.
bool code_is(const HoleEntry& h, const char* code) { return std::strcmp(h.code, code) == 0; }
bool code_begins(const HoleEntry& h, const char* start) { return std::strncmp(h.code, start, 2) == 0; }

struct Finding {
  const char* mark;
  const char* section;
  char* status;
  void fatal(const char* format) const { LogRecordFinding(status, kTransferFatal, format, mark, section); }
  void not_available() const { fatal("Holes not available in section - refer to technical handbook. ( %s). (%s).\n"); }
  void invalid_position() const { fatal("Invalid Bolt Position. ( %s). (%s).\n"); }
};

// The position code of one hole (face letter and place on it), checked.
void classify(const HoleEntry& hole, const double c[3], double height, double width, const Finding& finding,
              char code[8]) {
  // Only the face letter stands in code on entry. c is in the part's own system, so y is the
  // height from mid-depth and z runs across the flange.
  const double y = c[1], z = c[2];
  if (code[0] == 'F') {
    // A flange hole has to lie 30 from the -z edge. With a width of 65, z = -2.5 gives 32.5 - 2.5
    // = 30 and passes.
    if (!within(width / 2.0 + z - 30.0)) {
      finding.invalid_position();
      return;
    }
    // The second letter is set before the hole code is checked, so a refused size still shows its
    // place: an 18 gives "FB" and status 'N'. A height of exactly 0 counts as bottom.
    code[1] = y > 0.0 ? 'T' : 'B';
    if (!code_is(hole, "14")) finding.not_available();
    return;
  }
  if (code[0] != 'W') return;
  const char* allowed = nullptr;
  // The centre line is tried first, then 30 either side of it, and what is left is measured
  // against the standard lines.
  if (within(y)) {
    if ((code_is(hole, "S1") && height >= 175.0) || code_begins(hole, "14") || code_begins(hole, "18")) allowed = "WC";
  } else if (within(std::fabs(y) - 30.0)) {
    if (height >= 235.0 && code_is(hole, "14")) allowed = "WP";
  } else {
    // The standard lines lie 20 inside the top and bottom: 80 off the centre for a depth of 200.
    const double line = height / 2.0 - 20.0;
    if (!within(y > 1.0 ? y - line : line + y)) {
      finding.invalid_position();
      return;
    }
    if (code_is(hole, "14") || code_is(hole, "S2") || code_is(hole, "S3")) allowed = y > 1.0 ? "HT" : "HB";
  }
  // Three bytes take the two letters and the terminator. Without an allowed code the bare 'W'
  // stays in the entry.
  if (allowed)
    std::memcpy(code, allowed, 3);
  else
    finding.not_available();
}

}  // namespace

void TransferBeamRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                        const char* record_code) {
  if (!parts || !index || *index < 0 || *index >= parts->count || !record_code) return;
  // The part is taken before CountPartsWithMark, which moves *index on to the last part of the
  // group.
  const int part = parts->items[*index];
  RecordPlane plane;
  char mark[kTransferMarkSize] = {};
  const int quantity = CountPartsWithMark(parts, index, 1, mark, record_code);
  const bool twin = std::strcmp(record_code, "VB") == 0;
  TransferHeader head;
  StartRecordHead(&head, record_code, macro_object, quantity, mark, row.Word(4), row.Word(twin ? 5 : 3));
  const HostPartRecord record = ReadPartRecord(part);

  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(part, groups.get());
  std::vector<HoleEntry> holes;
  BuildHoleList(*groups, &holes, mark, part, head, &head.status, head.report_text);

  plane.ToObject(part);
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  head.length = std::fabs(box.xmax - box.xmin);

  auto tail = std::make_unique<BeamData>();
  for (BeamEntry& e : tail->entries) {
    PutText(e.code, "  ");
    e.position = 0.0;
    PutText(e.hole_code, "  ");
  }
  const int count = static_cast<int>(holes.size());
  // When the holes do not fit, the record still goes out with the first kBeamEntries of them.
  const int kept = HolesFitTail(count, kBeamEntries, mark, head.report_text, &head.status) ? count : kBeamEntries;
  const Finding finding{mark, head.report_text, &head.status};
  for (int i = 0; i < kept; ++i) {
    HoleEntry& hole = holes[static_cast<size_t>(i)];
    double c[3];
    ToPlanePoint(hole.global_centre, c);
    CheckBoltPosition(part, &hole, mark, &head.status, head.report_text);
    BeamEntry& entry = tail->entries[i];
    // classify reads the face letter from entry.code and completes it there, so the face has to be
    // copied in first.
    PutText(entry.code, hole.face);
    classify(hole, c, record.height, record.width, finding, entry.code);
    PutText(hole.face, entry.code);
    // Positions run from the low x end of the part's box, so a member of 6000 drawn the other way
    // round turns 500 into 5500.
    entry.position = c[0] - box.xmin;
    PutText(entry.hole_code, hole.code);
  }
  plane.Restore();
  WriteTransferRecord(&head, *tail, false);
}
