// The record builders' shared checks.
#include "applications/qelm-ron/transfer/record_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// The first three values are host object types: the one asked for when a sub-object's father is
// looked up, and the two cut types that IsSquareEndCut measures. The last two are joint numbers,
// compared only with the number a joint reports.
enum : int {
  kRecordObjectJoint = 3,
  kRecordPlaneCutA = 9,
  kRecordPlaneCutB = 12,
  kNotchedEndJoint = 230000020,
  kNotchedEndJointPair = 230000022,
};

// An id of 0 or below answers false before the host is asked. The primary and secondaries are
// fetched only because the call delivers them together with the number.
bool is_notched_end_joint(int joint_id) {
  int number = 0, primary = 0, count = 0;
  int secondaries[100] = {};
  return joint_id > 0 && qz_get_joint_prim_and_secs(joint_id, &number, &primary, &count, secondaries) &&
         (number == kNotchedEndJoint || number == kNotchedEndJointPair);
}

// The work-plane x of every hole, asked of the host in one list per 1000.
std::vector<double> plane_x(const HoleEntry* holes, int count) {
  // A negative count becomes 0 here, since cast to size_t it would ask for an enormous vector.
  std::vector<double> x(static_cast<size_t>(count > 0 ? count : 0));
  auto list = std::make_unique<qz_point_list_s>();
  // The list holds a fixed number of points, so longer input goes in batches: with a capacity of
  // 1000, 2500 holes take calls of 1000, 1000 and 500.
  for (int first = 0; first < count; first += QZ_POINT_LIST_CAPACITY) {
    const int n = std::min(static_cast<int>(QZ_POINT_LIST_CAPACITY), count - first);
    list->count = n;
    for (int i = 0; i < n; ++i) list->points[i] = holes[first + i].global_centre;
    qz_transform_points_to_local(list.get());
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(first + i)] = list->points[i].x;
  }
  return x;
}

// At most two characters are compared, so a longer code matches on its start, while a one-letter
// start matches only that one-letter code.
bool begins_with_two(const char* text, const char* start) { return std::strncmp(text, start, 2) == 0; }

}  // namespace

// Works by elimination: first the notched end joints that fathered one of the part's sub-objects
// are collected, then the part's own joints are searched for a notched end joint not among them.
// One such joint is enough for true, even when another one did its work; a part without notched
// end joints answers false.
bool IsFromFailedJoint(int part_id) {
  auto subobjects = std::make_unique<qz_id_list_s>();
  subobjects->count = 0;
  qz_get_subobjects(part_id, 1, subobjects.get());
  std::vector<int> parents;
  for (int i = 0; i < qz_id_list_count(*subobjects); ++i) {
    const int joint = qz_get_object_father(subobjects->ids[i], kRecordObjectJoint);
    if (is_notched_end_joint(joint)) parents.push_back(joint);
  }
  auto joints = std::make_unique<qz_id_list_s>();
  joints->count = 0;
  int count = 0;
  qz_get_part_joints(part_id, &count, joints.get());
  for (int i = 0; i < qz_id_list_count(*joints); ++i) {
    const int joint = joints->ids[i];
    if (is_notched_end_joint(joint) && std::find(parents.begin(), parents.end(), joint) == parents.end()) return true;
  }
  return false;
}

bool IsSquareEndCut(int part_id, int cut_id, int cut_type) {
  // The plane must be set to the part before the cut's system is read below, because the
  // comparison takes x as the part's length.
  HostPlaneScope plane;
  plane.SetToObject(part_id);
  if (cut_type != kRecordPlaneCutA && cut_type != kRecordPlaneCutB) return false;
  geo_point_s cut[3];
  if (!HostObjectSystem(cut_id, cut)) return false;
  // Both points are needed: a plane turned about one axis can keep one of them level with the
  // origin. With origin x 100, x point 200 and y point 100, the second test passes and only the
  // first finds the skew.
  return std::fabs(cut[0].x - cut[1].x) < 0.1 && std::fabs(cut[0].x - cut[2].x) < 0.1;
}

// The code must match exactly, so "14 " with a trailing blank gets 25. The null test has to stay
// ahead of strcmp.
double KantrelEdgeDistance(const char* hole_code, int countersunk) {
  return !hole_code || std::strcmp(hole_code, "14") != 0 || countersunk == 1 ? 25.0 : 20.0;
}

// The one distance is held against both ends' returns. For a return of 60 and an edge distance of
// 20, 18.9 fails at the near edge (19.91 is below 20) and 41.1 at the far one (18.9 + 1.01).
bool KantrelBoltsClear(const PlenstripTail& tail, double edge_distance, double distance) {
  for (double r : {tail.end0_return, tail.end1_return}) {
    // A return below about 0.95 truncates to 0 and counts as absent, so with no return at either
    // end any distance is clear.
    if (static_cast<int>(r + 0.05) == 0) continue;
    if (edge_distance > distance + 1.01 || edge_distance > (r - distance) + 1.01) return false;
  }
  return true;
}

void SetCountersunkSide(HoleEntry* hole, int part_id, const char* record_code, int diameter) {
  if (!hole) return;
  if (hole->countersink_part != part_id) {
    // memcpy brings no terminator of its own, so the last byte is kept free and set by hand.
    std::memcpy(hole->code, hole->plain_code, sizeof hole->code - 1);
    hole->code[sizeof hole->code - 1] = '\0';
    return;
  }
  // Direction 0 goes with the negative ones in both branches: 'Z' here, 'O' below. The first
  // character stays as it was, so "CI" with direction 1 becomes "CX" here.
  if (record_code && std::strcmp(record_code, "WJ") == 0 && diameter == 18)
    hole->code[1] = hole->direction <= 0 ? 'Z' : 'X';
  else
    hole->code[1] = hole->direction > 0 ? 'I' : 'O';
}

void CheckWebHoleSize(const HoleEntry& hole, int* diameter, const char* mark, TransferHeader* head) {
  // One character longer than the plain code, so that a field filled to its end still gets a
  // terminator.
  char code[sizeof hole.plain_code + 1] = {};
  std::memcpy(code, hole.plain_code[0] ? hole.plain_code : hole.code,
              hole.plain_code[0] ? sizeof hole.plain_code : sizeof hole.code);
  code[sizeof code - 1] = '\0';
  const int d = ParseDigits(code);
  if (diameter) *diameter = d;
  // Codes that give -1 or 0 pass without a message. The status is written only on failure, so an
  // earlier failure is never cleared.
  if (d > 0 && d != 14 && d != 18) {
    LogTransferFormatted(kTransferFatal, kTransferErrorLog,
                         "Holes not available in section - refer to technical handbook.( %s).(%s).\n", mark ? mark : "",
                         head ? head->section : "");
    if (head) head->status = kStatusFailed;
  }
}

void CheckBoltPairs(HoleEntry* holes, int count, char* status, const char* mark, const char* code) {
  if (!holes || count <= 0 || !code) return;
  // All x values are fetched once, which keeps host calls out of the nested loops below.
  const std::vector<double> x = plane_x(holes, count);
  for (int i = 0; i < count; ++i) {
    if (!begins_with_two(holes[i].code, code)) continue;
    // A partner is judged by x alone and is not used up: three holes at one x all pass, and each
    // lone hole logs a line of its own.
    bool partner = false;
    for (int j = 0; j < count && !partner; ++j)
      partner = j != i && begins_with_two(holes[j].code, code) &&
                std::fabs(x[static_cast<size_t>(j)] - x[static_cast<size_t>(i)]) < 0.05;
    if (partner) continue;
    LogTransferFormatted(kTransferFatal, kTransferErrorLog, "%s Bolt Must Go in Pairs. ( %s)\n", code,
                         mark ? mark : "");
    if (status) *status = kStatusFailed;
  }
}

// Not a strict order: x values 0, 0.04 and 0.08 are equal in neighbouring pairs, yet the first
// comes before the third. It is therefore unfit as a comparison for std::sort.
int CompareHolesAlongPart(const HoleEntry& a, const HoleEntry& b) {
  double pa[3], pb[3];
  ToPlanePoint(a.global_centre, pa);
  ToPlanePoint(b.global_centre, pb);
  if (std::fabs(pa[0] - pb[0]) < 0.05) return 0;
  return pb[0] > pa[0] ? -1 : 1;
}

void SortHolesAlongPart(HoleEntry* holes, int count) {
  if (!holes || count < 2) return;
  const std::vector<double> x = plane_x(holes, count);
  // Indexes are sorted instead of the holes, so that x[i] goes on belonging to holes[i] during the
  // sort.
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  // By x itself, a strict order; holes at the same x keep their order (the
  // order among holes within 0.05 of each other is free).
  std::stable_sort(order.begin(), order.end(),
                   [&x](int a, int b) { return x[static_cast<size_t>(a)] < x[static_cast<size_t>(b)]; });
  // The result is gathered in a second vector, because writing straight into the array would
  // overwrite entries still to be read.
  std::vector<HoleEntry> sorted;
  sorted.reserve(static_cast<size_t>(count));
  for (int i : order) sorted.push_back(holes[i]);
  std::copy(sorted.begin(), sorted.end(), holes);
}

double DotProduct3(double ax, double ay, double az, double bx, double by, double bz) {
  return ax * bx + ay * by + az * bz;
}
