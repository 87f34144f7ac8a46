// Bolt holes that already exist in the model, found by position: the holes
// the strut connections made in the rails and those of the cleats that the
// sleeve joint made on a column; hole points ordered, hole ids carried from
// one position to the next, and the plane of a level pair at a column cleat.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Finds bolt groups through the position of their holes, so that later steps can work on existing
// holes by group id. A search puts the work plane on a part, collects the holes near an x in that
// plane and hands back ids and points. User points give their coordinates in the plane that is
// current when they are read, so the order of plane changes and reads matters throughout. When
// SetColumnCleatPlane moves the plane, it first keeps copies of the points and ids, then sorts the
// points in the new plane and matches each one with its copy to recover its id.
constexpr double kSameHole = 1.01;
// Tighter than kSameHole: this one decides the sort order and the match of a point with its own
// earlier copy, while kSameHole compares places found independently, such as the two ends of one
// position.
constexpr double kSamePlace = 0.1;
constexpr double kColumnHoleReach = 60.0;
constexpr int kMadeByJoint = 3;  // children kind: the objects a joint made
constexpr const char* kColumnCleatName = "CLEAT";

// Bolt 0 of the group as a user point in the current plane.
geo_point_s* FirstBolt(int group) {
  BoltGroupRecord record;
  if (!ReadBoltGroup(group, &record) || record.count < 1) return nullptr;
  // The record's positions are numbers in the group's own system, so the point is made with that
  // plane set. The keeper then brings back the caller's plane, in which the returned point is
  // read.
  qz_plane_s system{};
  qz_part_coord_system(group, &system);
  if (!system.origin || !system.x_point || !system.y_point) return nullptr;
  CrWorkPlaneKeeper keep;
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  geo_point_s* point = nullptr;
  qz_point(&point, record.positions[0][0], record.positions[0][1], record.positions[0][2]);
  return point;
}

// The comparison is exact and minds case. A part that cannot be selected counts as not having the
// name.
bool PartNamed(int part, const char* name) {
  qz_part_info_s info{};
  if (!qz_select_part(part, &info)) return false;
  char text[24] = {};
  qz_part_info_text(&info, QZ_PART_INFO_NAME, 22, text, sizeof text);
  return std::strcmp(text, name) == 0;
}

}  // namespace

// The x belongs to the plane that the caller has set. The keeper puts that plane back whatever the
// search does to it.
int cr_HorizontalCladding::CollectMemberHoles(int member, double x, double tolerance, char face, HoleRecord* out) {
  CrWorkPlaneKeeper keep;
  return CollectHolesInPlane(member, x, tolerance, face, out, -1, 0);
}

int cr_HorizontalCladding::CollectMemberHolesInPartSystem(int member, int reference, const geo_point_s* point,
                                                          double tolerance, char face, HoleRecord* out) {
  CrWorkPlaneKeeper keep;
  // This must come before point->x is read: the same user point gives a different x in each plane.
  // A null point searches around x = 0 of the reference part.
  SetPlaneToPart(reference);
  const double x = point ? point->x : 0.0;  // now in the reference part's system
  return CollectHolesInPlane(member, x, tolerance, face, out, -1, 0);
}

// The collection narrows by x and the loop by y, while z is not compared. For a point at (100,
// 40), a listed hole with y 40.9 matches (0.9 < 1.01) and one with y 41.2 does not. The first
// match gives its group id, and 0 means no hole.
int cr_HorizontalCladding::FindHoleAtPoint(int member, const geo_point_s* point) {
  if (!point) return 0;
  HoleRecord holes[kHoleListSize];
  const int count = CollectMemberHoles(member, point->x, kSameHole, 'W', holes);
  for (int k = 0; k < count; ++k)
    if (std::fabs(holes[k].y - point->y) < kSameHole) return holes[k].group;
  return 0;
}

// Finds the cleat first and then exactly four hole groups, either all in one part or two in each
// rail. It returns the cleat's id. The ids may be partly written when the search fails, so they
// count only after a nonzero result.
int cr_HorizontalCladding::FindColumnCleatHoles(int column, int rail1, int rail2, int ids[4],
                                                geo_point_s* points[4]) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(column);
  const int number = qz_full_joint_number(GetData()->GetJointNumberPrefix(), GetData()->GetSleeveJointNumber());
  // 40 kB each: kept off the stack.
  const auto joints = std::make_unique<qz_id_list_s>();
  const auto children = std::make_unique<qz_id_list_s>();
  int unused = 0;
  qz_get_part_joints(column, &unused, joints.get());
  int cleat = 0;
  // Both limits are needed: count comes from the host, and the second test keeps the index inside
  // the list's array. The loop over the children does the same.
  for (int j = 0; j < joints->count && j < QZ_ID_LIST_CAPACITY; ++j) {
    int jointNumber = 0, primary = 0, count = 0, secondaries[100] = {};
    if (!qz_get_joint_prim_and_secs(joints->ids[j], &jointNumber, &primary, &count, secondaries)) continue;
    if (jointNumber != number) continue;
    // A column can carry several sleeve joints, so the one wanted is the one with rail1 among its
    // secondaries. The minimum with 100 keeps the search inside the array when count is larger.
    if (std::find(secondaries, secondaries + std::min(count, 100), rail1) == secondaries + std::min(count, 100))
      continue;
    *children = qz_id_list_s{};
    // The list is emptied for each joint so that no children of the previous one remain. If
    // several children bear the name, the last one found is kept.
    qz_get_object_children(joints->ids[j], kMadeByJoint, children.get());
    for (int c = 0; c < children->count && c < QZ_ID_LIST_CAPACITY; ++c)
      if (PartNamed(children->ids[c], kColumnCleatName)) cleat = children->ids[c];
  }

  geo_point_s* origin = nullptr;
  // Made while the column's plane is set. The searches below read its x in the rail's system,
  // which gives the place along the rail where the column stands.
  qz_point(&origin, 0.0, 0.0, 0.0);  // the column's origin
  HoleRecord holes[kHoleListSize];
  bool found = false;
  // One member on both sides holds all four holes itself, so it is tried first, and the cleat is
  // asked only if the count differs from 4.
  if (rail1 == rail2) {
    found = CollectMemberHolesInPartSystem(rail1, rail1, origin, kColumnHoleReach, 'W', holes) == 4 ||
            CollectMemberHolesInPartSystem(cleat, rail1, origin, kColumnHoleReach, 'W', holes) == 4;
    if (found)
      for (int k = 0; k < 4; ++k) ids[k] = holes[k].group;
  } else if (CollectMemberHolesInPartSystem(cleat, rail1, origin, kColumnHoleReach, 'W', holes) == 4) {
    for (int k = 0; k < 4; ++k) ids[k] = holes[k].group;
    found = true;
  } else if (CollectMemberHolesInPartSystem(rail1, rail1, origin, kColumnHoleReach, 'W', holes) == 2) {
    // Two holes in each rail make up the four: rail1 gives ids 0 and 1, rail2 gives 2 and 3. The
    // list is reused for rail2, so the first pair has to be saved before that search.
    ids[0] = holes[0].group;
    ids[1] = holes[1].group;
    if (CollectMemberHolesInPartSystem(rail2, rail2, origin, kColumnHoleReach, 'W', holes) == 2) {
      ids[2] = holes[0].group;
      ids[3] = holes[1].group;
      found = true;
    }
  }
  if (!found) {
    SetJointFailed(kMsgColumnCleatPlane);
    return 0;
  }
  // A point stays null when its group cannot be read. SortHolePoints and SetColumnCleatPlane test
  // for that.
  for (int k = 0; k < 4; ++k) points[k] = FirstBolt(ids[k]);
  return cleat;
}

// Orders by x, then by y, and ignores z. Between (0, 50) and (0.2, 0) the x values differ by more
// than 0.1, so the first point comes first despite its larger y. Between (0, 0) and (0.05, 3) the
// x values count as equal and y decides.
int CompareHolePoints(const geo_point_s* a, const geo_point_s* b) {
  const bool sameX = std::fabs(a->x - b->x) < kSamePlace;
  if (sameX && std::fabs(a->y - b->y) < kSamePlace) return 0;
  if (sameX) return a->y > b->y ? 1 : -1;
  return a->x > b->x ? 1 : -1;
}

// The sorted coordinates are written back into the same four point objects, so every holder of
// these pointers sees the new order. Ids do not move along, which is why MatchPreviousHoleIds
// follows the sort with a match by place. One null point leaves all four unsorted.
void cr_HorizontalCladding::SortHolePoints(geo_point_s* points[4]) {
  for (int k = 0; k < 4; ++k)
    if (!points[k]) return;
  geo_point_s values[4] = {*points[0], *points[1], *points[2], *points[3]};
  std::stable_sort(values, values + 4,
                   [](const geo_point_s& a, const geo_point_s& b) { return CompareHolePoints(&a, &b) < 0; });
  for (int k = 0; k < 4; ++k) *points[k] = values[k];
}

// Ids 0 to 3 belong to the first end and 4 to 7 to the second. If (40, 20) came first with id 11
// and sorts to the last slot, its copy in previous[0][0] matches there and ids[3] becomes 11. A
// point without a matching copy leaves its slot's id as it was.
void cr_HorizontalCladding::MatchPreviousHoleIds(geo_point_s* points[2][4], geo_point_s* previous[2][4], int ids[8],
                                                 const int previousIds[8]) {
  SortHolePoints(points[0]);
  SortHolePoints(points[1]);
  for (int i = 0; i < 4; ++i) {
    const geo_point_s *low = points[0][i], *high = points[1][i];
    if (!low || !high || std::fabs(low->x - high->x) > kSameHole || std::fabs(low->y - high->y) > kSameHole) return;
    for (int j = 0; j < 4; ++j) {
      const geo_point_s *was = previous[0][j], *wasHigh = previous[1][j];
      if (was && std::fabs(was->x - low->x) < kSamePlace && std::fabs(was->y - low->y) < kSamePlace)
        ids[i] = previousIds[j];
      if (wasHigh && std::fabs(wasHigh->x - high->x) < kSamePlace && std::fabs(wasHigh->y - high->y) < kSamePlace)
        ids[i + 4] = previousIds[j + 4];
    }
  }
}

// Puts the member with the smaller xmax first in each pair, 0 with 1 and 2 with 3. Equal extents
// leave the pair as it is.
void cr_HorizontalCladding::OrderRailPairsByExtent(int pairs[4]) {
  for (int p = 0; p < 2; ++p) {
    geo_extrema_s first{}, second{};
    qz_part_extrema(pairs[2 * p], &first);
    qz_part_extrema(pairs[2 * p + 1], &second);
    if (first.xmax > second.xmax) std::swap(pairs[2 * p], pairs[2 * p + 1]);
  }
}

// New points are made instead of copied pointers, because the later sort overwrites the originals
// in place. As user points they follow a plane change like the originals do, so both can be
// compared in the new plane.
void cr_HorizontalCladding::KeepPreviousHoles(geo_point_s* points[2][4], geo_point_s* previous[2][4],
                                              const int ids[8], int previousIds[8]) {
  for (int e = 0; e < 2; ++e)
    for (int k = 0; k < 4; ++k) {
      previous[e][k] = nullptr;
      if (points[e][k]) qz_point(&previous[e][k], points[e][k]->x, points[e][k]->y, points[e][k]->z);
    }
  for (int k = 0; k < 8; ++k) previousIds[k] = ids[k];
}

// On success the new plane stays set for the caller. After a 0 the plane may already be that of
// pairs[0], since only the first test comes before the change.
int cr_HorizontalCladding::SetColumnCleatPlane(const int cleats[2], int pairs[4], int ids[8],
                                               geo_point_s* points[2][4]) {
  if (!points[0][0] || !points[1][0]) return 0;
  geo_point_s* previous[2][4] = {};
  int previousIds[8] = {};
  KeepPreviousHoles(points, previous, ids, previousIds);
  SetPlaneToPart(pairs[0]);
  qz_plane_s cleat{};
  qz_part_coord_system(cleats[0], &cleat);
  if (!cleat.origin || !cleat.x_point || !cleat.y_point) return 0;
  const geo_point_s O = *cleat.origin, X = *cleat.x_point;
  // The new origin S lies on the rail's x axis, at the cleat's x. D gives the y direction of the
  // plane, here along the cleat's own x axis.
  geo_point_s S{O.x, 0.0, 0.0}, D = X;
  // A cleat whose x axis runs along the rail cannot give a direction across it, so its y axis is
  // taken, and S moves to the middle. With O = (100, 20, 5) and X = (180, 20, 5), S.x becomes 140.
  if (std::fabs(X.y - O.y) < kSamePlace && std::fabs(X.z - O.z) < kSamePlace) {
    S.x = (O.x + X.x) / 2;
    D = *cleat.y_point;
  }
  geo_point_s *s = nullptr, *p = nullptr, *z = nullptr, *q = nullptr;
  qz_point(&s, S.x, S.y, S.z);
  qz_point(&p, S.x + D.x - O.x, S.y + D.y - O.y, S.z + D.z - O.z);
  // The difference in z between the two ends gives this vector its length and sign, and so decides
  // which way the new x axis points.
  qz_point(&z, S.x, S.y, S.z + points[1][0]->z - points[0][0]->z);
  qz_vector_product(&q, s, p, s, z);
  if (!q) return 0;
  // Q is the direction of the new x axis: as a point it lies on that axis
  // only when S is the plane's origin, so the x point is S + Q.
  geo_point_s* xPoint = nullptr;
  qz_point(&xPoint, S.x + q->x, S.y + q->y, S.z + q->z);
  qz_set_plane(s, xPoint, p);
  // Runs after the plane is set, because the sort and the comparison with the kept copies both
  // read coordinates in the new plane.
  MatchPreviousHoleIds(points, previous, ids, previousIds);
  OrderRailPairsByExtent(pairs);
  return 1;
}

// Each second-end point takes y and z from its first-end partner and x from the member's origin,
// all read in the column's system. A null first-end point leaves its partner as it was.
void cr_HorizontalCladding::CopyHolePointsToRail(int column, int member, geo_point_s* points[2][4]) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(column);
  qz_plane_s system{};
  qz_part_coord_system(member, &system);
  if (!system.origin) return;
  for (int k = 0; k < 4; ++k)
    if (points[0][k]) qz_point(&points[1][k], system.origin->x, points[0][k]->y, points[0][k]->z);
}
