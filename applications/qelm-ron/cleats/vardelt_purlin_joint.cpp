// Joint 13, the Vardelt purlin joint; see vardelt_purlin_joint.h.
#include "applications/qelm-ron/cleats/vardelt_purlin_joint.h"

#include <cstring>

#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Puts a bolt through the purlin and a separate hole through the member that meets it, walking the
// work plane from the purlin's system to each drilled face in turn. Both parts' systems are read
// while the plane stands on the purlin, and the moves build on one another, so their order
// matters. Success and refusal both put the saved plane back.
constexpr double kHoleSide = 30.0;  // from the member's web side, and the type-23 purlin's face offset
constexpr int kTurnHalf = 3;

// One single-bolt group along (0, 0, 0)-(30, 0, 0) of the current plane through one part.
void SingleBolt(const char* size_text, double diameter, double length, const char* standard, int structure, int part) {
  // Size, standard and position are set first because the call that makes the group does not take
  // them; its one position needs no spacing.
  qz_screw_attributes(size_text, diameter, length, standard, 2.0, 0, 0.0, 0.0, 0, structure, 0.0, 1);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthMI, 0.0);
  qz_screw_positions_s positions{};
  positions.number = 1;
  qz_screws(RailPoint(0.0, 0.0, 0.0), RailPoint(30.0, 0.0, 0.0), 1, &part, positions);
}

int Refuse(const RailPlane& saved, int message) {
  saved.restore();
  qz_joint_message(message, 1);
  return 0;
}

}  // namespace

int VardeltPurlinJoint13(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 0;
  const RailPlane saved;
  const int purlin = joint->primary, member = joint->secondary[0];
  qz_profile_data_s pp{}, vp{};
  qz_profile_data(purlin, &pp);
  qz_profile_data(member, &vp);
  char name[QZ_PROFILE_NAME_SIZE + 4] = {};
  qz_part_profile(purlin, name);
  if (!CheckPartProfileAllowed(purlin)) return Refuse(saved, CR_MSG_PART_NOT_USABLE);
  if (joint->secondary_count > 1) return Refuse(saved, VARDELT_MSG_INVALID_MEMBERS);
  const double hP = pp.dims[0], wP = pp.dims[1], tP = pp.dims[3], wV = vp.dims[1], tV = vp.dims[3];
  double f = 0.0;
  // Type and name must both match. Half the width makes the depth move below come to 0, while a
  // type 23 rail 100 wide gets -50 + 30 = -20.
  if (pp.type == 16 && std::strstr(name, "QELM-RON-B"))
    f = wP / 2.0;
  else if (pp.type == 23 && std::strstr(name, "QELM-RON-W"))
    f = kHoleSide;
  else
    return Refuse(saved, VARDELT_MSG_INVALID_MEMBERS);
  const char* standard = par.doubles[1] > 1.0 ? "4.6XOX" : "8.8XOX";  // byte 176

  if (member <= 0) return Refuse(saved, VARDELT_MSG_NOT_CROSSING);
  SetPlaneToPart(purlin);
  qz_plane_s purlinSys{}, memberSys{};
  qz_part_coord_system(purlin, &purlinSys);
  qz_part_coord_system(member, &memberSys);
  if (!memberSys.origin || !purlinSys.origin) return Refuse(saved, VARDELT_MSG_NOT_CROSSING);
  MoveTo(memberSys.origin->x, 0.0, -wP / 2.0 + f);
  MoveTo(0.0, memberSys.origin->y, 0.0);
  const double y0 = memberSys.origin->y;
  const qz_polygon_s across = CutPartWithLine(member, -150.0, y0, 0.0, 150.0, y0, 0.0);
  if (across.count < 2 || !across.points[1]) return Refuse(saved, VARDELT_MSG_NOT_CROSSING);
  // The side of the origin on which the second piercing point lies picks the direction; a member
  // 200 wide then moves the plane 100 - 30 = 70 that way.
  const double e = BeyondRounding(across.points[1]->x, 0.0) ? 1.0 : -1.0;
  MoveTo(e * (wV / 2.0 - kHoleSide), 0.0, 0.0);
  MoveTo(0.0, purlinSys.origin->y, 0.0);
  geo_extrema_s box{};
  qz_part_extrema(member, &box);
  // A member wholly at negative y has the plane turned over first, so that the half-height move
  // goes to the purlin's face toward it and not the opposite one.
  if (box.ymax < 0.0) TurnAboutX(kTurnHalf);
  MoveTo(0.0, hP / 2.0, 0.0);
  // The member's face toward the purlin, found before anything is made so that a miss makes nothing.
  const qz_polygon_s up = CutPartWithLine(member, 0.0, 0.0, 0.0, 0.0, 1000.0, 0.0);
  if (up.count < 1 || !up.points[0]) return Refuse(saved, VARDELT_MSG_NOT_CROSSING);
  SingleBolt("Bolt", 12.0, tP + 100.0, standard, 110, purlin);
  // The cut was measured with the plane on the purlin's face, where it still stands, so its y is
  // the whole remaining move.
  MoveTo(0.0, up.points[0]->y, 0.0);
  SingleBolt("Hole", 16.0, tV + 100.0, standard, 100000, member);
  saved.restore();
  return 1;
}
