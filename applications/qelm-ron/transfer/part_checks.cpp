// The checks that make a rail of method '+' or '-' a standard product: its
// profile in the standard data, exactly two end cleats of admissible types,
// orientations and names, cleats without extra bolts or cuts, facing,
// location and clearances. Each check fills the dimensions of the group
// record on the way and logs what it finds; every test is made in the rail's
// own coordinates.
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/transfer/cleat_geometry.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

enum : int {
  kCleatType = 38,     // a part joined to the rail
  kPartCutType = 11,   // a cut made by another part
  kFittingType = 9,    // plane cuts
  kLineCutType = 12,
  kProfileAngle = 2,
};
constexpr double kTolerance = 1.01;

struct Cleat {
  int id = 0;
  HostPartRecord record;
  geo_point_s points[3] = {};  // origin, x point, y point in the rail's coordinates
  int type = 0;
};

double mid_x(const geo_point_s p[3]) { return (p[0].x + p[1].x) / 2.0; }

bool at_start(const geo_point_s cleat[3], const geo_point_s part[3]) {
  const double mid = mid_x(cleat);
  return std::fabs(mid - part[1].x) > std::fabs(mid - part[0].x);
}

std::vector<int> subobjects_of_type(int id, int type) {
  std::vector<int> out;
  qz_id_list_s list{};
  qz_get_subobjects(id, 1, &list);
  for (int i = 0; i < qz_id_list_count(list); ++i) {
    int t = 0;
    qz_get_object_type(list.ids[i], &t);
    if (t == type) out.push_back(list.ids[i]);
  }
  return out;
}

}  // namespace

int cr_fileTransfer::CheckCleatClearance(double value, double c1, double c2, const char* name, bool report) {
  if (ClearanceOutside(value, c1, c2) == 0) return 0;
  if (report) {
    if (std::fabs(c1 - c2) < 0.001)
      LogFormatted(kTransferWarning, "Clearance %f in '%s' Non Standard.Standard is %g\n", value, name, c1);
    else
      LogFormatted(kTransferWarning, "Clearance %f in '%s' Non Standard, Standard is %g or %g\n", value, name, c1,
                   c2);
  }
  return 1;
}

int cr_fileTransfer::CheckPart(int partId, int method, TransferGroupRecord* record) {
  HostPlaneScope plane;
  plane.SetToObject(partId);
  geo_point_s part[3];
  if (!HostObjectSystem(partId, part)) return 1;
  const HostPartRecord partRecord = ReadPartRecord(partId);
  StandardDataRow* row = const_cast<StandardDataRow*>(FindStandardRow(partRecord.profile.c_str()));
  if (!row) return 1;

  // Exactly two cleats; the walk stops at one more.
  std::vector<int> found = subobjects_of_type(partId, kCleatType);
  if (found.size() != 2) return 1;
  Cleat cleats[2];
  int result = 0;
  for (int k = 0; k < 2; ++k) {
    cleats[k].id = found[k];
    cleats[k].record = ReadPartRecord(found[k]);
    if (!HostObjectSystem(found[k], cleats[k].points)) return 1;
    result |= CleatTypeOf(cleats[k].points[0], cleats[k].points[1], cleats[k].points[2], &cleats[k].type);
  }

  // Orientations.
  record->sectionNumber = CleatPairCode(cleats[0].type, cleats[1].type);
  if (record->sectionNumber == 0) {
    LogFormatted(kTransferWarning, "Cleats orientations on '%s' Non Standard\n", record->mark);
    result |= 1;
  }

  // Names: the cleat at the rail's start and the one at its end.
  const Cleat& start = at_start(cleats[0].points, part) ? cleats[0] : cleats[1];
  const Cleat& end = &start == &cleats[0] ? cleats[1] : cleats[0];
  const int names = MatchCleatPair(row, &record->sectionNumber, start.record.profile.c_str(),
                                   end.record.profile.c_str());
  std::snprintf(record->startCleatName, sizeof record->startCleatName, "%s",
                ShortCleatName(start.record.profile.c_str()).c_str());
  std::snprintf(record->endCleatName, sizeof record->endCleatName, "%s",
                ShortCleatName(end.record.profile.c_str()).c_str());
  if (names != 0) LogFormatted(kTransferWarning, "Cleats on '%s' Non Standard\n", record->mark);
  result |= names;

  // Details: the second cleat only when the first passes.
  if (!CheckCleatDetails(cleats[0].id, partId, record->mark) || !CheckCleatDetails(cleats[1].id, partId, record->mark))
    result |= 1;

  const double allowance = GetData()->GetClearanceAllowance();
  for (Cleat& c : cleats) {
    const geo_point_s* B = c.points;
    if (CleatFacingFails(B[0], B[1], B[2], c.type, method)) result |= 1;
    // Seven points in the cleat's system: the cleat's origin, x point and
    // y point, the rail's origin and x point, and both again lowered by half
    // the rail's height.
    geo_point_s C[7] = {B[0], B[1], B[2], part[0], part[1], part[0], part[1]};
    const double h = partRecord.height / 2.0;
    if (partRecord.profile_type == kProfileAngle) {
      C[3].y -= h;
      C[4].y -= h;
    }
    C[5].y -= h;
    C[6].y -= h;
    for (geo_point_s& p : C) p = InSystem(p, B[0], B[1], B[2]);
    const double height = c.record.height;
    geo_point_s meet{0, 0, 0};
    if (c.type == 3) {
      C[2] = C[0];
      C[2].y += height;
      C[0].y -= height;
      MeetInPlane(C[5], C[6], C[0], C[2], &meet);
      meet.y -= height / 2.0;
    } else {
      C[0].y -= height / 2.0;
      C[1].y -= height / 2.0;
      MeetInPlane(C[3], C[4], C[0], C[1], &meet);
    }
    const bool starts = at_start(B, part);

    // Location against the distance from the back.
    const double f = starts ? (method == '+' ? row->startFromBack1 : row->startFromBack2)
                            : (method == '+' ? row->endFromBack1 : row->endFromBack2);
    record->dimF = c.type == 3 ? f + height : 0.0;
    if (f > -1) {
      bool bad;
      if (c.type == 3) {
        bad = std::fabs(meet.y - f) > kTolerance;
        if (!bad) (starts ? record->dimE : record->dimERight) = f + height;
      } else {
        bad = std::fabs((starts ? meet.x : C[1].x - meet.x) - f) > kTolerance;
      }
      if (bad) {
        LogFormatted(kTransferWarning, "Invalid Cleat Location. ( %s )\n", record->mark);
        result |= 1;
      }
    }
    (starts ? record->startCleatFlag : record->endCleatFlag) = c.type == 2 ? 1 : 0;
    if (c.type != 3) SetHoleDimensions(partId, c.id, starts, c.type, record);

    // Clearance between the cleat and the rail's end.
    double s;
    if (c.type == 3)
      s = starts ? part[0].x - std::fmin(B[0].x, B[1].x) : std::fmax(B[0].x, B[1].x) - part[1].x;
    else
      s = starts ? C[5].y - C[0].y : C[6].y - C[0].y;
    (starts ? record->dimC : record->dimD) = s;
    const double c1 = starts ? row->startClearance1 : row->endClearance1;
    const double c2 = starts ? row->startClearance2 : row->endClearance2;
    if (c1 > -1 && CheckCleatClearance(s + allowance, c1, c2, record->mark, false) != 0)
      result |= CheckCleatClearance(s, c1, c2, record->mark, true);
  }
  return result;
}

bool cr_fileTransfer::CheckCleatDetails(int cleatId, int partId, const char* name) {
  const HostPartRecord cleat = ReadPartRecord(cleatId);
  HostPlaneScope plane;
  const int owner = partId != 0 ? partId : cleatId;
  std::vector<HoleRecord> holes;
  CollectHoleRecords(owner, &holes);
  plane.SetToObject(cleatId);
  geo_point_s own[3];
  HostObjectSystem(cleatId, own);
  const bool odd_length = GetLengthLimitResult(cleatId, std::fabs(own[0].x - own[1].x)) != 0;
  int slots = 0, markAndDrill = 0;
  std::vector<HolePosition> positions;
  const int standard = CheckPartHoles(cleatId, kKindDrawing, &holes, &slots, &markAndDrill, &positions, "");
  int notches = 0, mitres = 0;
  CheckPartCuts(owner, &notches, &mitres, &slots);
  plane.Restore();
  if (standard >= 0 && notches == 0 && mitres == 0 && slots == 0 && markAndDrill == 0 && !odd_length) return true;
  const char* prof = cleat.profile.c_str();
  if (standard < 0) LogFormatted(kTransferWarning, "'%s' of '%s' has Non Standard Bolts\n", prof, name);
  if (notches) LogFormatted(kTransferWarning, "'%s' of '%s' has Notches\n", prof, name);
  if (mitres) LogFormatted(kTransferWarning, "'%s' of '%s' has Mitres\n", prof, name);
  if (slots) LogFormatted(kTransferWarning, "'%s' of '%s' has Slots\n", prof, name);
  if (markAndDrill) LogFormatted(kTransferWarning, "'%s' of '%s' has MarkAndDrill\n", prof, name);
  if (odd_length) LogFormatted(kTransferWarning, "'%s' of '%s' has Non Standard Length\n", prof, name);
  LogFormatted(kTransferWarning, "'%s' of '%s' is Non Standard\n", prof, name);
  return false;
}

void cr_fileTransfer::CheckPartCuts(int partId, int* notches, int* mitres, int* slots) {
  *notches = 0;
  *mitres = 0;
  HostPlaneScope plane;
  plane.SetToObject(partId);
  geo_extrema_s box{};
  qz_part_extrema(partId, &box);
  qz_id_list_s list{};
  qz_get_subobjects(partId, 1, &list);
  for (int i = 0; i < qz_id_list_count(list); ++i) {
    const int sub = list.ids[i];
    int type = 0;
    qz_get_object_type(sub, &type);
    if (type == kPartCutType) {
      geo_extrema_s cut{};
      qz_part_extrema(sub, &cut);
      const bool inside = cut.xmin > box.xmin && box.xmax > cut.xmax && cut.ymin > box.ymin && box.ymax > cut.ymax;
      ++*(inside ? slots : notches);
    } else if (type == kFittingType || type == kLineCutType) {
      geo_point_s p[3];
      if (!HostObjectSystem(sub, p)) continue;
      const bool square = std::fabs(p[0].x - p[1].x) <= kTolerance && std::fabs(p[0].x - p[2].x) <= kTolerance &&
                          std::fabs(p[1].x - p[2].x) <= kTolerance;
      if (!square) ++*mitres;
    }
  }
}

void cr_fileTransfer::SetHoleDimensions(int partId, int cleatId, bool atStart, int type, TransferGroupRecord* record) {
  HostPlaneScope plane;
  std::vector<HoleRecord> holes;
  CollectHoleRecords(partId, &holes);
  plane.SetToObject(cleatId);
  geo_extrema_s box{};
  qz_part_extrema(partId, &box);
  double largest_x = -9999.99, smallest_x = 9999.99, smallest_z = 9999.99;
  for (HoleRecord& h : holes) {
    ClassifyHole(cleatId, &h, "");
    if (h.face[0] == ' ' || h.point.y >= 0) continue;
    largest_x = std::fmax(largest_x, h.point.x);
    smallest_x = std::fmin(smallest_x, h.point.x);
    smallest_z = std::fmin(smallest_z, h.point.z);
  }
  if (atStart)
    record->dimE = type == 1 ? box.xmax - largest_x : smallest_z - box.zmin;
  else
    record->dimERight = type == 1 ? smallest_x - box.xmin : box.zmin - smallest_z;
}
