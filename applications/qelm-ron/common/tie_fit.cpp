// A tie's end moved to a bolt hole, with its bolts and its neighbour.
#include "applications/qelm-ron/common/tie_fit.h"

#include <cstdio>

#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_holes.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"

namespace {

// Moves the end of a tie that lies nearer a given bolt hole, shifts the bolts at that end and then
// moves one neighbouring part across. The hole becomes a point in the bolt group's plane, while
// each part is changed in its own plane, so the order of the plane settings matters. PartPosition
// carries a part's position values from its record to the renewed positioning, and only the
// offsets overwritten in between change.
constexpr double kTieEndExtension = 12.0;
constexpr double kTieBoltFromEnd = 17.0;

// A part's record with its position values as the joint API takes them back.
struct PartPosition {
  qz_part_info_s info{};
  double offsets[6] = {};  // dx1, dy1, dz1, dx2, dy2, dz2

  explicit PartPosition(int part_id) {
    qz_select_part(part_id, &info);
    // The six offsets lie one after another as doubles of 8 bytes, so dx2 (k = 3) is read 24 bytes
    // after dx1.
    for (int k = 0; k < 6; ++k) offsets[k] = qz_part_info_double(&info, QZ_PART_INFO_OFFSETS + 8 * k);
  }
  // The part made again with its own profile and the position values.
  void Apply(int part_id) const {
    qz_position_with_offsets(offsets[0], offsets[1], offsets[2], offsets[3], offsets[4], offsets[5],
                             qz_part_info_int(&info, QZ_PART_INFO_IN_PLANE),
                             qz_part_info_double(&info, QZ_PART_INFO_DLY),
                             qz_part_info_int(&info, QZ_PART_INFO_ROTATION),
                             qz_part_info_double(&info, QZ_PART_INFO_DROT),
                             qz_part_info_int(&info, QZ_PART_INFO_DEPTH),
                             qz_part_info_double(&info, QZ_PART_INFO_DLZ));
    // One byte longer than the 62 copied, so the text stays terminated even when the name fills
    // its whole field.
    char profile[63] = {};
    for (int i = 0; i < 62; ++i) profile[i] = static_cast<char>(info.bytes[QZ_PART_INFO_PROFILE + i]);
    qz_modify_part(part_id, profile, 0, 1);
  }
};

double DistanceToOrigin(int part_id, const geo_point_s* p) {
  qz_plane_s system{};
  qz_part_coord_system(part_id, &system);
  return PointDistance(p, system.origin);
}

}  // namespace

int FitTieAtBoltHole(int group_id, int holeIndex, const void*, int tie, const int neighbours[2], double offset) {
  BoltGroupRecord group;
  // The group is read first because its count bounds the index: a group of 4 bolts takes 0 to 3.
  // The result is 0 on success too, so only the message tells a refusal.
  if (!ReadBoltGroup(group_id, &group) || holeIndex < 0 || holeIndex >= group.count) {
    std::fprintf(stderr, "FitTieAtBoltHole: bolt group %d has no bolt %d; the tie is left as it is\n", group_id,
                 holeIndex);
    return 0;
  }
  CrWorkPlaneKeeper keep;
  qz_plane_s system{};
  qz_part_coord_system(group_id, &system);
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  geo_point_s* hole = nullptr;
  // The bolt positions are coordinates in the group's plane, so the point has to be made before
  // the plane is set to the tie.
  const double* at = group.positions[holeIndex];
  qz_point(&hole, at[0], at[1], at[2]);

  SetPlaneToPart(tie);
  PartPosition tiePosition(tie);
  qz_plane_s tieSystem{};
  qz_part_coord_system(tie, &tieSystem);
  const double fromStart = PointDistance(hole, tieSystem.origin), fromEnd = PointDistance(hole, tieSystem.x_point);
  HoleRecord holes[kHoleListSize];
  // A hole equally far from both ends takes the else branch, which moves the x_point end.
  if (fromEnd > fromStart) {
    // Assigned and not added, so a repeated fit leaves dx1 at -12 instead of going on to -24.
    // Outward is negative x at this end and positive x at the other, hence the opposite signs
    // there.
    tiePosition.offsets[0] = -kTieEndExtension;
    CollectPartHoles(tie, kTieBoltFromEnd, 0.5, 'W', holes);
    RepositionBolt(holes[0].group, tie, offset, 0.0);
  } else {
    tiePosition.offsets[3] = kTieEndExtension;
    // The far end's x less 17: on a tie 3000 long the bolts are looked for at 2983.
    CollectPartHoles(tie, tieSystem.x_point->x - kTieBoltFromEnd, 0.5, 'W', holes);
    RepositionBolt(holes[0].group, tie, -offset, 0.0);
  }
  tiePosition.Apply(tie);

  if (neighbours) {
    // Only the origins are compared, not the far ends; at equal distances the first neighbour is
    // moved.
    const int nearer =
        DistanceToOrigin(neighbours[0], hole) <= DistanceToOrigin(neighbours[1], hole) ? neighbours[0] : neighbours[1];
    SetPlaneToPart(nearer);
    PartPosition moved(nearer);
    // Both ends get the same y offset, so the part is not turned. Its earlier dy1 and dy2 are
    // replaced, and the other four offsets stay as read.
    moved.offsets[1] = offset;
    moved.offsets[4] = offset;
    moved.Apply(nearer);
  }
  return 0;
}

int FitTieToBoltPosition(int group_id, int holeIndex, const void* unused, int tie, const int neighbours[2]) {
  return FitTieAtBoltHole(group_id, holeIndex, unused, tie, neighbours, 5.0);
}
