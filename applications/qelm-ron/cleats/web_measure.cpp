// Measuring a member's web across; see web_measure.h.
#include "applications/qelm-ron/cleats/web_measure.h"

#include <algorithm>
#include <cmath>

#include "applications/qelm-ron/cleats/stay_cleat_detail.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Runs a line through a member across its web and takes the web's middle and thickness from the
// two z values where it pierces. The line lies in a system set midway between the part and its
// twin, if it has one, so that a pair is measured symmetrically about z = 0. The part's geometry
// is read through the queries passed in.
constexpr double kCutReach = 50.0;

}  // namespace

const MemberQueries kPartQueries{qz_part_coord_system, qz_part_extrema, qz_part_with_line_cut};

void TwinMidSystemBy(const MemberQueries& queries, int part, int twin, double* distance, qz_plane_s* coords) {
  if (distance) *distance = 0.0;
  if (!coords) return;
  const CrWorkPlaneKeeper saved;
  qz_plane_s own{};
  queries.coordSystem(part, &own);
  if (own.origin && own.x_point && own.y_point) SetPlaneFromPoints(own.origin, own.x_point, own.y_point);
  // Read again because the plane now stands on the part, so the points come out in its own system.
  queries.coordSystem(part, coords);
  if (twin && coords->origin && coords->x_point && coords->y_point) {
    qz_plane_s other{};
    queries.coordSystem(twin, &other);
    if (other.x_point) {
      // An origin at z 0 and a twin's x point at z 12 give the middle 6 and the distance 12.
      const double z = (coords->origin->z + other.x_point->z) / 2.0;
      if (distance) *distance = std::fabs(coords->origin->z - other.x_point->z);
      coords->origin->z = z;
      coords->x_point->z = z;
      coords->y_point->z = z;
    }
  }
}

int MeasureWebBy(const MemberQueries& queries, int part, double* webOffset, double* webThick) {
  const CrWorkPlaneKeeper saved;
  int twin = 0;
  FindTwinPart(part, &twin);
  double distance = 0.0;
  qz_plane_s middle{};
  TwinMidSystemBy(queries, part, twin, &distance, &middle);
  if (!middle.origin || !middle.x_point || !middle.y_point) {
    qz_joint_message(STAY_MSG_WEB_NOT_FOUND, 1);
    return 0;
  }
  SetPlaneFromPoints(middle.origin, middle.x_point, middle.y_point);
  geo_extrema_s box{};
  queries.extrema(part, &box);
  // With zmin -80 and zmax 120 the line runs from 170 to -170, so both ends lie outside the
  // member.
  const double d = std::max(std::fabs(box.zmin), std::fabs(box.zmax)) + kCutReach;
  const double x = middle.x_point->x / 2.0;
  qz_polygon_s pierced{};
  double along = 0.0;
  queries.lineCut(part, NewPoint(x, 0.0, d), NewPoint(x, 0.0, -d), &pierced, &along);
  if (pierced.count != 2 || !pierced.points[0] || !pierced.points[1]) {
    qz_joint_message(STAY_MSG_WEB_NOT_FOUND, 1);
    return 0;
  }
  const double z0 = pierced.points[0]->z, z1 = pierced.points[1]->z;
  if (twin) {
    if (webOffset) *webOffset = 0.0;
    // Twice the farther face spans both webs and the gap between them: faces at z 3 and 11 give
    // 22.
    if (webThick) *webThick = 2.0 * std::max(std::fabs(z0), std::fabs(z1));
  } else {
    if (webOffset) *webOffset = (z0 + z1) / 2.0;
    if (webThick) *webThick = std::fabs(z0 - z1);
  }
  return 1;
}
