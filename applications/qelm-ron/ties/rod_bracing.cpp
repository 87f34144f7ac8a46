// Rod bracing with angled cleats.
#include "applications/qelm-ron/ties/rod_bracing.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/ties/bracing_rope.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Fits a round rod between two bolt groups. CreateAngledCleat measures the rod's angle in a plane
// set up by SetRodEndPlane, picks a 5-degree band and makes the cleat; the band it hands back must
// go with that cleat into CreateBracingRod, which rebuilds the cleat's section from it to find
// where the rod passes. CreateRodBolts then works in the same end plane, so its bolt stands at the
// rod end. RodEndBoltGroup supplies a bolt group to work on when the picked one has been replaced
// meanwhile.
constexpr int kRodTurnHalf = 3;
constexpr double kCleatInset = 13.0, kCleatHalfLength = 15.0, kRodOverrun = 50.0;
constexpr int kMsgNoBand = 100756;

// Bands of the cleat angle: measured from .. to (both inclusive) -> band.
const struct {
  double from, to;
  int band;
} kBands[] = {{30.0, 32.5, 30}, {32.6, 37.5, 35}, {37.6, 42.5, 40}, {42.6, 47.5, 45},
              {47.6, 52.5, 50}, {52.6, 57.5, 55}, {57.6, 60.0, 60}};

// The section points of a cleat of band angle a, as (u, v).
struct CleatSection {
  // Index 0 stays zero. In the cleat's system v is the y and u the z coordinate, which is the
  // order the PointAt calls below use.
  double u[4], v[4];
  double plate;  // end plate thickness
};
CleatSection SectionOf(int cleat, int bandAngle) {
  const qz_profile_data_s p = PartProfile(cleat);
  const double d16 = p.dims[0], d24 = p.dims[1], d40 = p.dims[3], d56 = p.dims[5];
  const double a = bandAngle * M_PI / 180;
  CleatSection s{};
  s.u[1] = d24;
  // Point 2 lies d16 from point 1 at the band angle, and point 3 lies d56 from point 2 at a right
  // angle to that. With a = 30, d24 = 20, d16 = 100 and d56 = 40, point 2 is u 106.6, v 50 and
  // point 3 is u 86.6, v 84.6.
  s.u[2] = s.u[1] + d16 * std::cos(a);
  s.v[2] = d16 * std::sin(a);
  s.u[3] = s.u[2] - d56 * std::sin(a);
  s.v[3] = s.v[2] + d56 * std::cos(a);
  s.plate = d40;
  return s;
}
// The middle of the end plate, halfway along the cleat, in the cleat's system.
geo_point_s* Attachment(const CleatSection& s) {
  return PointAt(kCleatHalfLength, (s.v[2] + s.v[3]) / 2, (s.u[2] + s.u[3]) / 2);
}

// The purlin's system moved to p1, turned half about x when p2 lies below.
// False when the bolt group has no purlin for the rod.
bool SetRodEndPlane(int boltGroup, const geo_point_s* p1, const geo_point_s* p2) {
  const int purlin = FindRodPurlin(boltGroup);
  if (!purlin) return false;
  // Both ends become user points before the plane moves, so that their coordinates follow it. Made
  // after SetPlaneToPart, the same numbers would mean other places.
  geo_point_s* end = PointAt(p1->x, p1->y, p1->z);
  geo_point_s* other = PointAt(p2->x, p2->y, p2->z);
  SetPlaneToPart(purlin);
  qz_set_turned_plane(end->x, end->y, end->z, 0, 0, 0);
  if (ClearlyBelow(other->z, 0.0)) qz_set_turned_plane(0, 0, 0, 0, 0, kRodTurnHalf);
  return true;
}

}  // namespace

int FindRodPurlin(int boltGroup) {
  int found = 0;
  for (int part : MasterConnections(boltGroup)) {
    const std::string name = PartProfileName(part);
    const int type = PartProfile(part).type;
    if ((name.find("QELM-RON-W") != std::string::npos && type == 23) ||
        (name.find("QELM-RON-B") != std::string::npos && (type == 2 || type == 16))) {
      found = part;
      break;
    }
  }
  std::printf("PurlinID=%d\n", found);
  return found;
}

int CleatBandAngle(double angle) {
  // An angle such as 32.55 falls between two bands and gets 0, just like 25 or 70. A NaN fails
  // each comparison and ends there too.
  for (const auto& b : kBands)
    if (angle >= b.from && angle <= b.to) return b.band;
  return 0;
}

int CreateAngledCleat(int boltGroup, const geo_point_s* p1, const geo_point_s* p2, int* bandAngle,
                      double* measuredAngle) {
  CrWorkPlaneKeeper keep;
  // Made while the caller's plane still holds; SetRodEndPlane changes it, and the coordinates read
  // below are then relative to the rod end.
  geo_point_s* other = PointAt(p2->x, p2->y, p2->z);
  // Without a purlin the angle has no plane to be measured in: no cleat, as
  // for an angle without a band.
  if (!SetRodEndPlane(boltGroup, p1, p2)) {
    qz_joint_message(kMsgNoBand, 1);
    return 0;
  }
  // The slope of the rod against the plane's x-y face: an other end at (300, 400, 500) gives
  // atan(500 / 500) = 45. One straight above the origin gives 90, which has no band.
  const double angle =
      std::atan(std::fabs(other->z) / std::sqrt(other->x * other->x + other->y * other->y)) * 180 / M_PI;
  // Written before the band test, so the caller learns the angle even when the cleat is refused;
  // bandAngle is left as it was in that case.
  if (measuredAngle) *measuredAngle = angle;
  std::printf("Angle=%f for Bolt=%d\n", angle, boltGroup);
  const int band = CleatBandAngle(angle);
  if (!band) {
    std::printf("Angles between line bolts and rails should be between 30-60 deg.\n");
    qz_joint_message(kMsgNoBand, 1);
    return 0;
  }
  if (bandAngle) *bandAngle = band;
  // The cleat stands on the side away from the other end.
  const double x = ClearlyBelow(other->x, 0.0) ? kCleatInset : -kCleatInset;
  // The start's y changes sign together with x, so the cleat's direction turns round with its
  // side: x = 13 runs from y 15 to -15, x = -13 from -15 to 15.
  const double y = ClearlyBelow(other->x, 0.0) ? kCleatHalfLength : -kCleatHalfLength;
  char profile[32];
  std::snprintf(profile, sizeof profile, "QELM-RON-JDFME-%d", band);
  qz_part_attributes("CL\\1", "JDFME\\1", "Cleat", "S450", 99, 1);
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  return qz_beam(profile, PointAt(x, y, 0), PointAt(x, -y, 0));
}

int CreateBracingRod(int cleat1, int cleat2, int bandAngle1, int bandAngle2) {
  CrWorkPlaneKeeper keep;
  const CleatSection s[2] = {SectionOf(cleat1, bandAngle1), SectionOf(cleat2, bandAngle2)};
  const int cleats[2] = {cleat1, cleat2};
  SetPlaneToPart(cleat1);
  // The leg from point 1 to point 2 is square to the end plate, so the rod must run parallel to
  // it. It is kept as user points to be compared once the rod's plane is set.
  geo_point_s* legFrom = PointAt(0, s[0].v[1], s[0].u[1]);
  geo_point_s* legTo = PointAt(0, s[0].v[2], s[0].u[2]);
  geo_point_s* a1 = Attachment(s[0]);
  SetPlaneToPart(cleat2);
  geo_point_s* a2 = Attachment(s[1]);
  geo_point_s* side = nullptr;
  qz_point_orthogonal(&side, a1, a2, 100);
  SetPlaneFromPoints(a1, a2, side);
  // The plane's origin is a1 and its x axis points at a2, so -50 and +50 in x lengthen the rod at
  // both ends.
  geo_point_s* from = PointAt(-kRodOverrun, 0, 0);
  geo_point_s* to = nullptr;
  qz_point_add(&to, a2, kRodOverrun, 0, 0);
  qz_part_attributes("CR\\1", "DXFM\\1", "Rod", "S450", 99, 1);
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  const int rod = qz_beam("QELM-RON-DXFM", from, to);
  // A rod out of line is only reported; it stays and its id is still returned.
  if (!qz_lines_parallel(qz_line_s{from, to}, qz_line_s{legFrom, legTo}))
    std::printf("WARNING: Rope not perpendicular to cleat");

  for (int i = 0; i < 2; ++i) {
    SetPlaneToPart(cleats[i]);
    geo_point_s* origin = Attachment(s[i]);
    // All three points lie on the end plate's face, so z is square to the plate and a cutter as
    // long as the plate is thick goes through it.
    SetPlaneFromPoints(origin, PointAt(kCleatHalfLength, s[i].v[3], s[i].u[3]), PointAt(0, s[i].v[3], s[i].u[3]));
    // The cutter is needed just for the cut: it is made as a temporary object, deleted afterwards,
    // and the status is reset before the next part.
    qz_set_temporary_object_status(1);
    qz_part_attributes("Beam\\1", "DXFM\\1", "CutBeam", "S450", 99, 1);
    qz_position(0, 0, 0, 0, 1, 0, 0, 0);
    const int cutter = qz_beam("D12", PointAt(0, 0, 0), PointAt(0, 0, -s[i].plate));
    qz_cut(cutter, cleats[i]);
    qz_delete_object(cutter);
    qz_set_temporary_object_status(0);
  }
  return rod;
}

int RodEndBoltGroup(int picked, int rebuiltJoint, const geo_point_s* p1, double radius) {
  if (ObjectType(picked) == kObjectTypeBoltGroup || rebuiltJoint <= 0) return picked;
  CrWorkPlaneKeeper keep;
  geo_point_s* end = PointAt(p1->x, p1->y, p1->z);
  auto children = std::make_unique<qz_id_list_s>();
  qz_get_object_children(rebuiltJoint, 3, children.get());
  int found = 0;
  // The limit shrinks with each hit, so the closest bolt wins: with radius 10, bolts 8 and 3 away
  // give the group of the second. At equal distance the later one is taken.
  double nearest = radius;
  for (int i = 0; i < children->count && i < QZ_ID_LIST_CAPACITY; ++i) {
    const int group = children->ids[i];
    if (ObjectType(group) != kObjectTypeBoltGroup) continue;
    const BoltRecord bolt = ReadBolt(group);
    SetPlaneToPart(group);  // z along the bolts
    for (const geo_point_s& at : bolt.positions) {
      const double off = std::hypot(end->x - at.x, end->y - at.y);
      if (off <= nearest) {
        nearest = off;
        found = group;
      }
    }
  }
  return found;
}

int CreateRodBolts(int boltGroup, int rod, const geo_point_s* p1, const geo_point_s* p2) {
  if (!SetRodEndPlane(boltGroup, p1, p2)) return 0;
  std::vector<int> parts = MasterConnections(boltGroup);
  parts.push_back(rod);
  double total = 0;
  for (int part : parts) {
    // A line of 500 each way through the rod end measures each part by its first two hits.
    // Thicknesses of 2, 3 and 30 make a bolt length of 135. A part the line misses adds nothing
    // but still goes into the bolt group.
    qz_polygon_s hits{};
    double flag = 0;
    if (qz_part_with_line_cut(part, PointAt(0, 0, 500), PointAt(0, 0, -500), &hits, &flag) && hits.count >= 2)
      total += std::fabs(hits.points[0]->z - hits.points[1]->z);
  }
  qz_screw_attributes("M", 12.0, total + 100, "8.8XOX", 2.0, 0, 0.0, 0.0, 0, 110, 0.0, 1);
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  qz_screw_positions_s at{};
  at.number = 1;
  const int made = qz_screws(PointAt(0, 0, 0), PointAt(0, 15, 0), static_cast<int>(parts.size()), parts.data(), at);
  // The picked group goes only once its replacement exists.
  if (made > 0) qz_delete_object(boltGroup);
  return made > 0 ? made : 0;
}
