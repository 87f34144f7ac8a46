// The purlin cleat's extra hole rows; see cleat_hole_groups.h.
#include "applications/qelm-ron/purlin/cleat_hole_groups.h"

#include <cmath>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Adds single holes to a purlin cleat at the table's distances below its top.
// CreateCleatHoleGroups moves the work plane to the cleat's top, compares each purlin bolt group's
// height with the row, makes the holes and puts the caller's plane back.
constexpr double kBelowTop = 17.0;

}  // namespace

void CreateCleatHoleGroups(const qz_joint_s* joint, int cleat, int count, const int* groups,
                           const CleatHolesPos& holes) {
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  geo_extrema_s box{};
  // The top is read in the caller's plane, so this has to come before the plane is moved there.
  qz_part_extrema(cleat, &box);
  // y is measured down from the cleat's top from here on.
  qz_set_turned_plane(0.0, box.ymax, 0.0, kNoTurn, kNoTurn, kNoTurn);
  geo_extrema_s first{};
  qz_part_extrema(count > 0 ? groups[0] : 0, &first);
  // Taken from the first group only, and used for the holes of every group.
  const double midX = (first.xmin + first.xmax) / 2.0;
  qz_profile_data_s profile{};
  qz_profile_data(cleat, &profile);
  qz_screw_attributes("Purlin Cleat Hole", 12.0, profile.dims[2] + 100.0, "4.6XOX", 1.0, 0, 0.0, 0.0, 0,
                      kMarkedBoltKind, 0.0, 1);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, 0.0, 0.0, 0.0);
  qz_point(&to, 0.0, -50.0, 0.0);
  qz_screw_positions_s position{};
  position.number = 1;
  double sign = 1.0;
  for (int d : holes.HoleDistances) {
    if (d <= 0) continue;
    for (int j = 0; j < count; ++j) {
      geo_extrema_s group{};
      qz_part_extrema(groups[j], &group);
      // Groups below the top have a negative y, so the absolute value is their depth.
      const double midY = std::fabs((group.ymin + group.ymax) / 2.0);
      // With d = 40, groups at depth 17 or 57 are passed over, while one at 80 brings a hole at
      // 57.
      if (NearlyEqual(midY, kBelowTop) || NearlyEqual(midY, d + kBelowTop)) continue;
      // A group whose box ends at x = 0 has no side to give: 1.0 (its 0 / 0 would be no number).
      if (joint->secondary_count == 1) sign = group.xmax != 0.0 ? group.xmax / std::fabs(group.xmax) : 1.0;
      // The line from `from` to `to` points down, so x is the depth and y the place across it.
      position.x[0] = d + kBelowTop;
      position.y[0] = midX * sign;
      qz_screws(from, to, 1, &cleat, position);
    }
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
}
