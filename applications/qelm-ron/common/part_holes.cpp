// Collecting a member's bolt holes through the host.
#include "applications/qelm-ron/common/part_holes.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// The group's bolt axis (the normal of its system) runs along the face's
// axis of the member within 1/1000 of its length.
bool FacesTheMember(const geo_point_s& n, double t, char face) {
  // The sign is dropped because a bolt may point either way along the axis. With t = 1, a normal
  // of (0.2, -0.3, -1000) still counts as running through the web.
  const double x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
  if (face == 'F') return y > t && x < t && z < t;
  if (face == 'W') return z > t && x < t && y < t;
  return false;
}

// The ordinary filter excludes rather than selects: a group of kind 120 passes filter 110, while
// filter 120 takes kind 120 alone.
bool KindTaken(int kind, int filter) {
  if (filter < 0) return true;
  if (filter == kOrdinaryBoltKind) return kind != kMarkedBoltKind;
  return kind == filter;
}

}  // namespace

int CollectHolesInPlane(int member, double position, double tolerance, char face, HoleRecord* holes, int kindFilter,
                        char skipZeroDiameter) {
  if (!holes) return 0;
  const std::vector<int> groups = SubObjectsOfType(member, kObjectTypeBoltGroup);
  int count = 0;
  bool full = false;
  for (size_t k = 0; k < groups.size() && !full; ++k) {
    const int group = groups[k];
    qz_plane_s system{};
    qz_part_coord_system(group, &system);
    // Starts as null for each group, so a product that gives no point skips the group instead of
    // reusing the previous normal.
    geo_point_s* normal = nullptr;
    qz_vector_product(&normal, system.origin, system.x_point, system.origin, system.y_point);
    if (!normal) continue;
    const double t = qz_point_distance(system.origin, normal) / 1000.0;
    if (!FacesTheMember(*normal, t, face)) continue;
    BoltGroupRecord record;
    if (!ReadBoltGroup(group, &record)) continue;
    // Kind and diameter belong to the whole group, so it is dropped before any points are made for
    // it.
    if (!KindTaken(record.kind, kindFilter) || (skipZeroDiameter && record.diameter == 0.0)) continue;
    geo_point_s* bolts[QZ_MAX_SCREWS] = {};
    {
      // The bolts made in the group's system follow the plane back into the searched one.
      CrWorkPlaneKeeper searched;
      SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
      for (int i = 0; i < record.count; ++i)
        qz_point(&bolts[i], record.positions[i][0], record.positions[i][1], record.positions[i][2]);
    }
    for (int i = 0; i < record.count && bolts[i]; ++i) {
      const geo_point_s& at = *bolts[i];
      // The comparison is strict: a hole at 3150 is not taken for position 3150.5 and tolerance
      // 0.5. A negative tolerance works like its positive value.
      const bool taken = std::fabs(at.x - position) < std::fabs(tolerance);
      // Must come before the write below, which touches holes[count] even for a hole that is not
      // taken. With a full list that would be one record past the end.
      if (count == kHoleListSize) {
        if (!taken) continue;
        std::fprintf(stderr, "CollectPartHoles: member %d has more than %d holes at x = %g; the rest are left out\n",
                     member, kHoleListSize, position);
        // The break leaves only the bolt loop; this flag also ends the loop over the groups.
        full = true;
        break;
      }
      // A hole not taken leaves its place to the next one.
      HoleRecord& h = holes[count];
      // Coordinates are stored before the hole is known to be taken, so the record after the last
      // counted one may hold a rejected hole. Only the first count records are valid.
      h.x = at.x;
      h.y = at.y;
      h.z = at.z;
      if (!taken) continue;
      h.group = group;
      h.index = i;
      h.diameter = record.diameter;
      ++count;
    }
  }
  if (count == 0) holes[0].group = 0;
  return count;
}

int CollectPartHolesCr(int member, double position, double tolerance, char face, HoleRecord* holes, int kindFilter,
                       char skipZeroDiameter) {
  // Checked before the plane is moved, as the list is needed even for an empty result.
  if (!holes) return 0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  return CollectHolesInPlane(member, position, tolerance, face, holes, kindFilter, skipZeroDiameter);
}

int CollectPartHoles(int member, double position, double tolerance, char face, HoleRecord* holes) {
  return CollectPartHolesCr(member, position, tolerance, face, holes, -1, 0);
}

int CollectMarkedWebHoles(int member, double position, double tolerance, char face, HoleRecord* holes) {
  // The face is still the caller's choice: 'F' collects marked flange holes despite the name.
  return CollectPartHolesCr(member, position, tolerance, face, holes, kMarkedBoltKind, 0);
}

int CollectOrdinaryHoles(int member, double position, double tolerance, char face, HoleRecord* holes) {
  return CollectPartHolesCr(member, position, tolerance, face, holes, kOrdinaryBoltKind, 0);
}

void PointAtWebHole(int member, const geo_point_s* P, double tolerance, double heightAbove, double heightBelow,
                    geo_point_s** point, int* group) {
  if (!P || !point || !group) return;
  CrWorkPlaneKeeper keep;
  // Has to precede the reads of P, whose x and y are then in the member's system.
  SetPlaneToPart(member);
  HoleRecord holes[kHoleListSize];
  const int n = CollectPartHoles(member, P->x, tolerance, 'W', holes);
  // A point exactly on the axis, with y 0, takes the second height.
  const double height = P->y > 0 ? heightAbove : heightBelow;
  for (int i = 0; i < n; ++i) {
    // The first match in group and bolt order wins, not the nearest one.
    if (!IsWithinTolerance(height, holes[i].y, 0.5)) continue;
    qz_point(point, holes[i].x, holes[i].y, holes[i].z);
    *group = holes[i].group;
    return;
  }
  // For example, x 3150 and y -10 with heights 30 and -40 look for -40; the hole there lies at 30,
  // so the point becomes (3150, -40, 0).
  qz_point(point, P->x, height, 0.0);
  *group = 0;
}

void PointAtWebHoleAbove(int member, const geo_point_s* P, double tolerance, double height1, double height2,
                         geo_point_s** point, int* group) {
  PointAtWebHole(member, P, tolerance, height1, height2, point, group);
}

// With heights 30 and -40, a point above the axis aims at -40 here and at 30 in the form above.
void PointAtWebHoleBelow(int member, const geo_point_s* P, double tolerance, double height1, double height2,
                         geo_point_s** point, int* group) {
  PointAtWebHole(member, P, tolerance, height2, height1, point, group);
}
