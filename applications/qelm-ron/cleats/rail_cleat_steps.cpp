// The work-plane steps and bolt groups of the rail cleat joint.
#include "applications/qelm-ron/cleats/rail_cleat_steps.h"

#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"

// Wraps the joint API's work-plane and bolt calls in short steps that change the current plane or
// create a bolt group in it. Moves and turns add up, since each starts from the plane then
// current, until restore() goes back to the kept one.
RailPlane::RailPlane() {
  qz_get_current_plane_points(&plane_);
}

void RailPlane::restore() const {
  // With a point missing, the current plane stays as it is.
  if (plane_.origin && plane_.x_point && plane_.y_point) qz_set_plane(plane_.origin, plane_.x_point, plane_.y_point);
}

void MoveTo(double x, double y, double z) {
  qz_set_turned_plane(x, y, z, 0, 0, 0);
}
void TurnAboutZ(int code) {
  qz_set_turned_plane(0.0, 0.0, 0.0, code, 0, 0);
}
void TurnAboutY(int code) {
  qz_set_turned_plane(0.0, 0.0, 0.0, 0, code, 0);
}
void TurnAboutX(int code) {
  qz_set_turned_plane(0.0, 0.0, 0.0, 0, 0, code);
}

geo_point_s* RailPoint(double x, double y, double z) {
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  return p;
}

int CreateRailBoltGroup(const RailBoltGroup& group, geo_point_s* p1, geo_point_s* p2, int rotation, int part_count,
                        const int* parts, std::initializer_list<RailBolt> bolts) {
  // qz_screws takes neither sizes nor placing as arguments, so both are set before it.
  qz_screw_attributes(group.size_text, group.diameter, group.length, "8.8XOX", 2.0, 0, 0.0, 0.0, 0, group.structure,
                      0.0, 1);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, rotation, 0.0, kDepthMI, 0.0);
  // Zeroed, so number serves as the running count and as the next free index.
  qz_screw_positions_s positions{};
  for (const RailBolt& b : bolts) {
    positions.x[positions.number] = b.x;
    positions.y[positions.number] = b.y;
    ++positions.number;
  }
  return qz_screws(p1, p2, part_count, parts, positions);
}
