// The checks that make a rail of method '+' or '-' a standard product: its
// profile in the standard data, exactly two end cleats of admissible types,
// orientations and names, cleats without extra bolts or cuts, facing,
// location and clearances. Each check fills the dimensions of the group
// record on the way and logs what it finds; every test is made in the rail's
// own coordinates.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/transfer/cleat_geometry.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// Decides whether a rail with its two end cleats is a standard product, and fills the group record
// while doing so. CheckPart reads the rail, its standard row and the cleats, and returns 1 at once
// when one of these is lacking. After that it joins the results of the checks with |=, so one
// failure does not keep the later checks from logging and from filling their dimensions. The
// record is shared by them all. Coordinates depend on the current work plane, so the helpers that
// move it do so within a HostPlaneScope.
enum : int {
  kPartCleatType = 38,     // a part joined to the rail
  kPartCutType = 11,   // a cut made by another part
  kFittingType = 9,    // plane cuts
  kLineCutType = 12,
  kProfileAngle = 2,
};
// The tolerance for cleat locations and for the squareness of plane cuts.
constexpr double kPartSlack = 1.01;

double mid_x(const geo_point_s p[3]) { return (p[0].x + p[1].x) / 2.0; }

// True when the cleat's middle is nearer in x to the rail's first point. On a rail from 0 to 6000,
// a middle at 50 is 5950 from the far end and 50 from the near one, so it is at the start. Equal
// distances count as the end.
bool at_start(const geo_point_s cleat[3], const geo_point_s part[3]) {
  const double mid = mid_x(cleat);
  return std::fabs(mid - part[1].x) > std::fabs(mid - part[0].x);
}

}  // namespace

// Returns 1 for a clearance outside the standard. With report false it is a silent trial, which
// CheckClearances uses before it commits to a warning.
int cr_fileTransfer::CheckClearance(double value, double c1, double c2, const char* name, bool report) {
  if (ClearanceOutside(value, c1, c2) == 0) return 0;
  if (report) {
    // Two standard values closer than 0.001 are one value, so the message names it once.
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
  // Set before any points are read, so that the rail's and the cleats' points are in the same
  // system and can be compared by x.
  plane.SetToObject(partId);
  geo_point_s part[3];
  if (!HostObjectSystem(partId, part)) return 1;
  const HostPartRecord partRecord = ReadPartRecord(partId);
  // The row is looked up as const, but CheckCleatNames takes a plain pointer.
  StandardDataRow* row = const_cast<StandardDataRow*>(FindStandardRow(partRecord.profile.c_str()));
  if (!row) return 1;
  std::vector<int> found;
  // The next line reads two elements, so any other number of cleats must leave here.
  if (FindCleats(partId, &found, 2) != 0) return 1;
  const int ids[2] = {found[0], found[1]};
  HostPartRecord cleats[2];
  geo_point_s points[2][3];
  int types[2] = {0, 0};
  int result = 0;
  for (int k = 0; k < 2; ++k) {
    cleats[k] = ReadPartRecord(ids[k]);
    if (!HostObjectSystem(ids[k], points[k])) return 1;
    result |= GetCleatType(ids[k], &types[k]);
  }
  // Must come before CheckCleatNames: it sets sectionNumber from the two types, and the name check
  // is then handed a pointer to that number.
  result |= CheckCleatOrientations(types, record);
  result |= CheckCleatNames(partId, part, row, &record->sectionNumber, ids, points, cleats, record);
  result |= CheckCleatsDetails(partId, ids, record);
  for (int k = 0; k < 2; ++k) {
    const geo_point_s* B = points[k];
    result |= CheckCleatFacing(B, types[k], method);
    geo_point_s seven[7];
    geo_point_s meet{0, 0, 0};
    ComputeCleatPoints(B, part, partRecord, types[k], cleats[k], seven, &meet);
    // The order in which the host lists the cleats says nothing here about their place; each is
    // assigned to an end by its position.
    const bool starts = at_start(B, part);
    // seven[1].x serves as the cleat's length: ComputeCleatPoints has moved the cleat's second
    // point into the cleat's own system and afterwards changes its y at most.
    result |= CheckCleatLocation(row, method, types[k], meet, starts, seven[1].x, cleats[k], record);
    (starts ? record->startCleatFlag : record->endCleatFlag) = types[k] == 2 ? 1 : 0;
    // A type 3 cleat gets dimE or dimERight from CheckCleatLocation instead, so the two sources do
    // not overwrite each other for the same cleat.
    if (types[k] != 3) SetHoleDimensions(partId, ids[k], starts, types[k], record);
    result |= CheckClearances(types[k], row, B, part, seven, record);
  }
  return result;
}

int cr_fileTransfer::FindCleats(int partId, std::vector<int>* ids, int wanted) {
  ids->clear();
  qz_id_list_s list{};
  qz_get_subobjects(partId, 1, &list);
  // The search goes on until one more than wanted is found, which is enough to know there are too
  // many. For 2 wanted, a third cleat ends the loop and the count of 3 gives 1.
  for (int i = 0; i < qz_id_list_count(list) && static_cast<int>(ids->size()) <= wanted; ++i) {
    int t = 0;
    qz_get_object_type(list.ids[i], &t);
    if (t == kPartCleatType) ids->push_back(list.ids[i]);
  }
  return static_cast<int>(ids->size()) == wanted ? 0 : 1;
}

// When the points cannot be read, 1 is returned and the type keeps the caller's value.
int cr_fileTransfer::GetCleatType(int cleatId, int* type) {
  geo_point_s p[3];
  if (!HostObjectSystem(cleatId, p)) return 1;
  return CleatTypeOf(p[0], p[1], p[2], type);
}

int cr_fileTransfer::CheckCleatOrientations(const int types[2], TransferGroupRecord* record) {
  // A pair code of 0 means that the two types do not form a standard pair. It stays in the record
  // as the section number.
  record->sectionNumber = CleatPairCode(types[0], types[1]);
  if (record->sectionNumber != 0) return 0;
  LogFormatted(kTransferWarning, "Cleats orientations on '%s' Non Standard\n", record->mark);
  return 1;
}

int cr_fileTransfer::CheckCleatNames(int, const geo_point_s partPoints[3], StandardDataRow* row, int* sectionNumber,
                                     const int[2], const geo_point_s cleatPoints[2][3], const HostPartRecord cleats[2],
                                     TransferGroupRecord* record) {
  // Only the first cleat is placed; the other is taken as the opposite end. The pair is matched in
  // the order start, end.
  const int first = at_start(cleatPoints[0], partPoints) ? 0 : 1;
  const HostPartRecord& start = cleats[first];
  const HostPartRecord& end = cleats[1 - first];
  const int result = MatchCleatPair(row, sectionNumber, start.profile.c_str(), end.profile.c_str());
  // The short names are stored whether or not the pair matched, cut to the size of their fields.
  std::snprintf(record->startCleatName, sizeof record->startCleatName, "%s",
                ShortCleatName(start.profile.c_str()).c_str());
  std::snprintf(record->endCleatName, sizeof record->endCleatName, "%s", ShortCleatName(end.profile.c_str()).c_str());
  if (result != 0) LogFormatted(kTransferWarning, "Cleats on '%s' Non Standard\n", record->mark);
  return result;
}

// CheckCleatDetails returns true for a pass, the reverse of the other checks, so the result is
// turned round here.
int cr_fileTransfer::CheckCleatsDetails(int partId, const int cleatIds[2], TransferGroupRecord* record) {
  // The second cleat only when the first passes.
  return CheckCleatDetails(cleatIds[0], partId, record->mark) && CheckCleatDetails(cleatIds[1], partId, record->mark)
             ? 0
             : 1;
}

int cr_fileTransfer::CheckCleatFacing(const geo_point_s B[3], int type, int method) {
  return CleatFacingFails(B[0], B[1], B[2], type, method) ? 1 : 0;
}

// The points are overwritten in place, so plane must not be part of the same array;
// ComputeCleatPoints passes the cleat's original points as plane and its copy as points.
void cr_fileTransfer::ReexpressPoints(const geo_point_s plane[3], geo_point_s* points, int count) {
  for (int i = 0; i < count; ++i) points[i] = InSystem(points[i], plane[0], plane[1], plane[2]);
}

void cr_fileTransfer::ComputeCleatPoints(const geo_point_s B[3], const geo_point_s part[3],
                                         const HostPartRecord& partRecord, int type, const HostPartRecord& cleat,
                                         geo_point_s C[7], geo_point_s* meet) {
  // Points 0 to 2 are the cleat's, 3 and 4 the rail's line, 5 and 6 the same line again, to be
  // lowered by half the rail's height.
  const geo_point_s seven[7] = {B[0], B[1], B[2], part[0], part[1], part[0], part[1]};
  std::copy(seven, seven + 7, C);
  const double h = partRecord.height / 2.0;
  // For an angle profile the first copy of the line is lowered as well. With a height of 200 both
  // copies lie 100 below the line. This must happen before the points are re-expressed, while y is
  // still the rail's own.
  if (partRecord.profile_type == kProfileAngle) {
    C[3].y -= h;
    C[4].y -= h;
  }
  C[5].y -= h;
  C[6].y -= h;
  ReexpressPoints(B, C, 7);
  const double height = cleat.height;
  *meet = geo_point_s{0, 0, 0};
  if (type == 3) {
    // C[2] has to be copied before C[0] is lowered. The two then span a line along y, one height
    // either way: for a height of 80 from -80 to 80 about the cleat's first point. Where the
    // lowered rail line crosses it, 40 is taken off y.
    C[2] = C[0];
    C[2].y += height;
    C[0].y -= height;
    MeetInPlane(C[5], C[6], C[0], C[2], meet);
    meet->y -= height / 2.0;
  } else {
    // For the other types the cleat's own line is lowered by half its height and met with the
    // first copy of the rail's line. CheckClearances later relies on this lowered C[0].
    C[0].y -= height / 2.0;
    C[1].y -= height / 2.0;
    MeetInPlane(C[3], C[4], C[0], C[1], meet);
  }
}

int cr_fileTransfer::CheckCleatLocation(const StandardDataRow* row, int method, int type, const geo_point_s& meet,
                                        bool starts, double cleatLength, const HostPartRecord& cleat,
                                        TransferGroupRecord* record) {
  const double f = starts ? (method == '+' ? row->startFromBack1 : row->startFromBack2)
                          : (method == '+' ? row->endFromBack1 : row->endFromBack2);
  record->dimF = type == 3 ? f + cleat.height : 0.0;
  // A value of -1 or less in the row means that no location is prescribed: the cleat passes, and
  // dimE and dimERight are left alone.
  if (f <= -1) return 0;
  bool bad;
  if (type == 3) {
    // With f at 50, a meeting point at y 50.9 is off by 0.9 and passes; a cleat height of 80 then
    // gives a dimension of 130.
    bad = std::fabs(meet.y - f) > kPartSlack;
    if (!bad) (starts ? record->dimE : record->dimERight) = f + cleat.height;
  } else {
    // At the end of the rail the distance is taken from the cleat's far end: for a length of 150
    // and a meeting point at x 100 it is 50.
    bad = std::fabs((starts ? meet.x : cleatLength - meet.x) - f) > kPartSlack;
  }
  if (!bad) return 0;
  LogFormatted(kTransferWarning, "Invalid Cleat Location. ( %s )\n", record->mark);
  return 1;
}

int cr_fileTransfer::CheckClearances(int type, const StandardDataRow* row, const geo_point_s B[3],
                                     const geo_point_s A[3], const geo_point_s C[7], TransferGroupRecord* record) {
  const bool starts = at_start(B, A);
  double s;
  if (type == 3)
    s = starts ? A[0].x - std::fmin(B[0].x, B[1].x) : std::fmax(B[0].x, B[1].x) - A[1].x;
  else
    s = starts ? C[5].y - C[0].y : C[6].y - C[0].y;
  (starts ? record->dimC : record->dimD) = s;
  const double c1 = starts ? row->startClearance1 : row->endClearance1;
  const double c2 = starts ? row->startClearance2 : row->endClearance2;
  // As for locations, -1 or less means no standard value. The measured clearance is already in the
  // record by then.
  if (c1 <= -1) return 0;
  const double allowance = GetData()->GetClearanceAllowance();
  // The clearance may pass with the allowance or without it. With an allowance of 2, a clearance
  // of 8 is tried as 10 and, if that fails, as 8; a warning comes from the second trial and so
  // shows the measured value.
  if (CheckClearance(s + allowance, c1, c2, record->mark, false) == 0) return 0;
  return CheckClearance(s, c1, c2, record->mark, true);
}

bool cr_fileTransfer::CheckCleatDetails(int cleatId, int partId, const char* name) {
  const HostPartRecord cleat = ReadPartRecord(cleatId);
  HostPlaneScope plane;
  // With partId 0 the cleat stands for itself: its own holes and cuts are looked at.
  const int owner = partId != 0 ? partId : cleatId;
  std::vector<HoleRecord> holes;
  CollectHoleRecords(owner, &holes);
  plane.SetToObject(cleatId);
  geo_point_s own[3];
  HostObjectSystem(cleatId, own);
  // The plane is the cleat's by now, so the difference in x between its first two points is its
  // length.
  const bool odd_length = GetLengthLimitResult(cleatId, std::fabs(own[0].x - own[1].x)) != 0;
  int slots = 0, markAndDrill = 0;
  std::vector<HolePosition> positions;
  const int standard = CheckPartHoles(cleatId, kKindDrawing, &holes, &slots, &markAndDrill, &positions, "");
  int notches = 0, mitres = 0;
  // Notches and mitres are set to 0 inside this call, but slots is added to, so the slots already
  // counted among the holes are kept.
  CheckPartCuts(owner, &notches, &mitres, &slots);
  plane.Restore();
  if (standard >= 0 && notches == 0 && mitres == 0 && slots == 0 && markAndDrill == 0 && !odd_length) return true;
  const char* prof = cleat.profile.c_str();
  // Each finding gets its own warning, and the closing line states the verdict once.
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
  // The extents are taken along the part's own axes; in another plane a turned part would have a
  // box larger than itself.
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
      // A cut strictly within the box in x and y is a slot; one that touches or crosses an edge is
      // a notch. In a box of y 0 to 200, a cut from 50 to 80 can be a slot, one from 0 to 80 is a
      // notch. z is not compared.
      const bool inside = cut.xmin > box.xmin && box.xmax > cut.xmax && cut.ymin > box.ymin && box.ymax > cut.ymax;
      ++*(inside ? slots : notches);
    } else if (type == kFittingType || type == kLineCutType) {
      geo_point_s p[3];
      // A cut whose points cannot be read is passed over and not counted as a mitre.
      if (!HostObjectSystem(sub, p)) continue;
      // Three points with the same x lie in a plane at right angles to the part's axis, which is a
      // square cut.
      const bool square = std::fabs(p[0].x - p[1].x) <= kPartSlack && std::fabs(p[0].x - p[2].x) <= kPartSlack &&
                          std::fabs(p[1].x - p[2].x) <= kPartSlack;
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
  // Start values beyond the expected range, so that the first hole counted replaces each of them.
  double largest_x = -9999.99, smallest_x = 9999.99, smallest_z = 9999.99;
  for (HoleRecord& h : holes) {
    ClassifyHole(cleatId, &h, "");
    // Holes that ClassifyHole gives no face, and those at or beyond y 0 of the cleat's plane, do
    // not count.
    if (h.face[0] == ' ' || OnOrBeyond(h.point.y, 0.0)) continue;
    largest_x = std::fmax(largest_x, h.point.x);
    smallest_x = std::fmin(smallest_x, h.point.x);
    smallest_z = std::fmin(smallest_z, h.point.z);
  }
  // Type 1 measures along x, from the rail's edge to the outermost hole: at the start, an edge at
  // 300 and a largest x of 250 give 50. The other types use the smallest z.
  if (atStart)
    record->dimE = type == 1 ? box.xmax - largest_x : smallest_z - box.zmin;
  else
    record->dimERight = type == 1 ? smallest_x - box.xmin : box.zmin - smallest_z;
}
