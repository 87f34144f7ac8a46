// Joint 105, the host joint wrapper; see host_joint_wrapper.h.
#include "applications/qelm-ron/purlin/host_joint_wrapper.h"

#include <cmath>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Turns the joint's input into a record the host's joint can use, then calls it. Bolt values are
// settled in order of rank: the joint's attributes are read first, then the sleeve row or a fixed
// default fills what is still unset. The parameters and bolts are copies, but the joint record
// itself is changed, and the work plane stays on the levelled system.
constexpr int kHostPrefix = 0;
constexpr int kHostJoint = 103;
constexpr double kNoSleeveSpacing = 70.0;
constexpr double kNoSleeveDiameter = 16.0;
constexpr double kDefaultPacker = 25.0;
constexpr double kOneRow = 0.1;
constexpr double kLevelTolerance = 0.0005;
constexpr double kAxisLength = 1000.0;
constexpr int kLevelledPosition = 2;
// The joint system's origin and the primary's axis points among the points
// the host answered.
constexpr int kOrigin = 0, kPrimaryStart = 4, kPrimaryEnd = 5;

}  // namespace

int HostJointWrapper105(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r, qz_weld_parameters_s w) {
  if (!joint) return 0;
  // These parameters are fixed whatever the caller gave; only what follows the unset tests below
  // can be chosen.
  ParamDouble<320>(p) = ParamDouble<328>(p) = QZ_DEFAULT_DOUBLE;
  ParamInt<0>(p) = 1;
  ParamInt<8>(p) = 0;
  ParamDouble<344>(p) = ParamDouble<352>(p) = 0.0;
  ParamInt<36>(p) = 0;

  const int secondary = joint->secondary[0];
  char profile[64] = {};
  qz_part_profile(secondary, profile);
  const int id = joint->field1;
  qz_get_attribute_double("diameter", id, &BoltDiameter(r));
  qz_get_attribute_string("screwdin", id, BoltStandardText(r), static_cast<int>(sizeof r.text86));
  qz_get_attribute_double("tolerance", id, &BoltHoleTolerance(r));
  qz_get_attribute_int("thread_in", id, &BoltThreadIn(&r));
  qz_get_attribute_int("assembly_type", id, &BoltAssemblyType(&r));

  Sleeve sleeve{};
  char sleeveProfile[80] = {};
  const bool found = ReadSleeveData(profile, &sleeve, sleeveProfile) == 0;
  if (IsUnset(BoltSpacingUp(r, 1))) BoltSpacingUp(r, 1) = found ? sleeve.RowSpacing : kNoSleeveSpacing;
  if (IsUnset(BoltDiameter(r))) BoltDiameter(r) = found ? sleeve.StayBoltDiameter : kNoSleeveDiameter;
  // The row count depends on the spacing, so the spacing must be settled first: the default of 70
  // gives two rows, a sleeve row with spacing 0 gives one.
  if (IsUnset(BoltUp(r))) BoltUp(r) = BoltSpacingUp(r, 1) > kOneRow ? 2 : 1;
  if (IsUnset(ParamDouble<208>(p))) ParamDouble<208>(p) = kDefaultPacker;
  BoltInt16(r) = 2;

  // The levelled system: x along the primary moved along the secondary's
  // depth direction until it is level, y that depth direction.
  geo_point_s* o = joint->coord_points[kOrigin];
  const geo_point_s* p4 = joint->coord_points[kPrimaryStart];
  const geo_point_s* p5 = joint->coord_points[kPrimaryEnd];
  // Leaves without a message, before the joint record or the plane has been touched.
  if (!o || !p4 || !p5) return 0;
  const geo_point_s v(p5->x - p4->x, p5->y - p4->y, p5->z - p4->z);
  qz_plane_s s{};
  qz_part_coord_system(secondary, &s);
  // The depth direction is turned if need be so that it does not point down in y.
  const geo_point_s u = s.y_point->y > s.origin->y
                            ? geo_point_s(s.y_point->x - s.origin->x, s.y_point->y - s.origin->y,
                                          s.y_point->z - s.origin->z)
                            : geo_point_s(s.origin->x - s.y_point->x, s.origin->y - s.y_point->y,
                                          s.origin->z - s.y_point->z);
  // b is chosen to cancel the y part of x. With v (1000, 100, 0) and u (-100, 1000, 0) it is -0.1,
  // giving x (1010, 0, 0) and y (0, 1010, 0). A u with almost no y would make the division blow
  // up, so then both directions are kept as they are.
  const double a = 1.0, b = std::fabs(u.y) > kLevelTolerance ? -v.y / u.y : 0.0;
  geo_point_s *x = nullptr, *y = nullptr, *z = nullptr;
  CombinePoints(&x, &v, a, &u, b);
  CombinePoints(&y, &v, -b, &u, a);
  qz_vector_product(&z, o, x, o, y);
  qz_normalize_coord_system(&o, &x, &y, &z, kAxisLength);
  SetPlaneFromPoints(o, x, y);

  // Made after the plane change, so that these coordinates are read in the levelled system.
  qz_point(&joint->up, 0.0, kAxisLength, 0.0);
  qz_point(&joint->xdir, kAxisLength, 0.0, 0.0);
  joint->position_type = kLevelledPosition;
  if (ParamInt<144>(p) == 1) BoltKind(&r) = kPackerBoltKind;

  if (!qz_joint(joint, kHostPrefix, kHostJoint, p, r, w)) {
    ShowJointMessage(kHostJointMsgFailed);
    return 0;
  }
  return 1;
}
