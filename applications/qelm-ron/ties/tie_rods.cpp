// Tie rods between purlin webs.
#include "applications/qelm-ron/ties/tie_rods.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

const char kRodProfile[] = "QELM-RON-ED";
const char kJoinedPiece[] = "-2147483647";  // numbering of a piece joined to the rod
// kBeyondWeb is the overrun past the web point at each rod end and kLeg the length of an end leg;
// kFirmBend is in degrees and serves the one-bend rod when no angle is given.
constexpr double kBeyondWeb = 25.0, kLeg = 140.0, kFirmBend = 15.0;
constexpr int kBoltGroupLinks = 10;

double Radians(double degrees) {
  return degrees * M_PI / 180.0;
}

// The purlin the group passes through: the first part the host lists for it.
int GroupPart(int group) {
  qz_id_list_s parts{};
  qz_get_master_connections(group, kBoltGroupLinks, &parts);
  return parts.count > 0 ? parts.ids[0] : 0;
}

// The bolt's position in the group's own system, from the host's record.
geo_point_s BoltPosition(const TieRodEnd& end) {
  double xyz[3] = {};
  // Positions lie in the record as packed triples of 8-byte doubles, so bolt 3 starts 48 bytes
  // after bolt 1. A number below 1 or past the record's end leaves the position at 0, 0, 0.
  const int at = qz_screw_info::kPositions + 24 * (end.boltNumber - 1);
  if (at >= qz_screw_info::kPositions && at + 24 <= QZ_SCREW_INFO_SIZE) std::memcpy(xyz, end.record.bytes + at, 24);
  return geo_point_s(xyz[0], xyz[1], xyz[2]);
}

// The group's system, with the bolt axis N (x cross y) as a new point at O + N.
struct GroupFrame {
  qz_plane_s s;
  geo_point_s* axisPoint;
};
GroupFrame Frame(int group) {
  GroupFrame f{PartSystem(group), nullptr};
  const geo_point_s a = *f.s.x_point - *f.s.origin, b = *f.s.y_point - *f.s.origin;
  const geo_point_s n = a.CrossProduct(b);
  f.axisPoint = PointAt(f.s.origin->x + n.x, f.s.origin->y + n.y, f.s.origin->z + n.z);
  return f;
}

void Print(const char* label, const geo_point_s* p) {
  std::printf("%s = %lf,%lf,%lf\n", label, p->x, p->y, p->z);
}

// The rod's end point at this end (shapes 1 and 3): the cut point on the side
// of the other end's group. The macro sets both holes out at one x, so the
// other group's origin lies at x 0 of this group's system up to rounding:
// "positive" and "negative" x go through the boundary helper, and the same
// roof turned or moved gives the same rod.
geo_point_s* RodEndPoint(TieRodEnd* end, TieRodEnd* other, bool first) {
  geo_point_s *c1 = nullptr, *c2 = nullptr;
  // Loads the record first, because TieRodEndCutPoints takes the bolt's position from its bytes.
  qz_select_screw(end->bolt, &end->record);
  if (!TieRodEndCutPoints(end, &c1, &c2)) return nullptr;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(end->bolt);
  const double otherX = PartOrigin(other->bolt)->x;
  // The sign test is reversed for the second end: if both groups' x axes point the same way and
  // the other group lies at x 500 for the first end, it lies at -500 for the second, and both ends
  // take c1.
  return (first ? BeyondRounding(otherX, 0.0) : ClearlyBelow(otherX, 0.0)) ? c1 : c2;
}

void SetRodValues(int rod, double length, double b, double c, int end1Group) {
  qz_insert_attribute_double("Dim_L", rod, &length);
  qz_insert_attribute_double("Dim_B", rod, &b);
  qz_insert_attribute_double("Dim_C", rod, &c);
  qz_insert_attribute_string("PurlinProf", rod, PartProfileName(GroupPart(end1Group)).c_str());
}

}  // namespace

int TieRodEndCutPoints(TieRodEnd* end, geo_point_s** cut1, geo_point_s** cut2) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(end->bolt);
  const GroupFrame f = Frame(end->bolt);
  const geo_point_s at = BoltPosition(*end);
  // Made while the group's plane is set, since the position is in group coordinates. Later reads
  // of a point's x, y and z rely on their being given in the work plane of that moment.
  geo_point_s* line = PointAt(at.x, at.y, at.z);
  Print("Line Point1", line);
  // Turns x along the bolt axis, so the points 100 to either side on x give a line down the bolt.
  SetPlaneFromPoints(f.s.origin, f.axisPoint, f.s.x_point);
  qz_polygon_s hits{};
  double flag = 0.0;
  const int pierced = qz_part_with_line_cut(GroupPart(end->bolt), PointAt(line->x + 100, line->y, line->z),
                                            PointAt(line->x - 100, line->y, line->z), &hits, &flag);
  if (pierced <= 0 || hits.count < 2) {
    std::printf("Bolt %d: its axis does not cross its part twice; no rod.\n", end->bolt);
    return 0;
  }
  *cut1 = PointAt(hits.points[0]->x, hits.points[0]->y, hits.points[0]->z);
  *cut2 = PointAt(hits.points[1]->x, hits.points[1]->y, hits.points[1]->z);
  // Restored before printing, so the console shows the cut points in the caller's system.
  keep.restore();
  Print("Cut Point1", *cut1);
  Print("Cut Point2", *cut2);
  return 1;
}

int CreateStraightTieRod(TieRodEnd* end1, TieRodEnd* end2) {
  CrWorkPlaneKeeper keep;
  geo_point_s* p = RodEndPoint(end1, end2, true);
  geo_point_s* q = RodEndPoint(end2, end1, false);
  if (!p || !q) return 0;
  qz_position(-kBeyondWeb, kBeyondWeb, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
  const int rod = qz_beam(kRodProfile, p, q);
  // The beam offsets lengthen the rod at both ends, so cut points 1500 apart give a Dim_L of 1550.
  SetRodValues(rod, qz_point_distance(p, q) + 2 * kBeyondWeb, 0.0, 0.0, end1->bolt);
  return rod;
}

int CreateTieRodOneBend(TieRodEnd* end1, TieRodEnd* end2, double bendAngle) {
  CrWorkPlaneKeeper keep;
  geo_point_s *p = nullptr, *unused = nullptr, *q = nullptr;
  // This shape calls TieRodEndCutPoints directly and takes fixed cut points, the first of end1 and
  // the second of end2, so it must load both records itself.
  qz_select_screw(end1->bolt, &end1->record);
  qz_select_screw(end2->bolt, &end2->record);
  if (!TieRodEndCutPoints(end1, &p, &unused) || !TieRodEndCutPoints(end2, &unused, &q)) return 0;
  SetPlaneToPart(end2->bolt);
  const double theta = Radians(end2->slope);
  // Fixes only how the bend plane turns about the line from q to p: at a slope of 15 degrees w is
  // about (966, 0, 259) in the second group's system.
  geo_point_s* w = PointAt(1000 * std::cos(theta), 0, 1000 * std::sin(theta));
  SetPlaneFromPoints(q, p, w);
  std::printf("%s %lf %lf %lf\n", "Line Point 1 ", p->x, p->y, p->z);
  std::printf("%s %lf %lf %lf\n", "Line Point 2 ", q->x, q->y, q->z);
  const double beta = bendAngle == QZ_DEFAULT_DOUBLE ? kFirmBend : bendAngle;
  const double half = qz_point_distance(p, q) / 2;
  // The origin is q and x runs to p, so the knee stands over mid-span. With p and q 2000 apart and
  // 15 degrees it is at (1000, 267.9), each piece is 1035.3 long and Dim_L is about 2120.6.
  geo_point_s* knee = PointAt(half, half * std::tan(Radians(beta)), 0);
  // Only the start offset is set, so both pieces must be drawn from the web point to the knee;
  // drawn the other way, the overrun would land at the knee.
  qz_position(-kBeyondWeb, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
  const int first = qz_beam(kRodProfile, q, knee);
  const double d1 = qz_point_distance(q, knee);
  // Set after the first beam, which thereby keeps the caller's attributes; only the joined piece
  // gets this numbering.
  qz_part_attributes("", kJoinedPiece, "", "", 0, 0);
  const int second = qz_beam(kRodProfile, p, knee);
  const double d2 = qz_point_distance(p, knee);
  qz_part_union(second, first);
  SetRodValues(first, d2 + 2 * kBeyondWeb + d1, beta, 0.0, end1->bolt);
  return first;
}

int CreateTieRodTwoBends(TieRodEnd* end1, TieRodEnd* end2, double bendAngle) {
  CrWorkPlaneKeeper keep;
  geo_point_s *e[2] = {}, *t[2] = {};
  TieRodEnd* ends[2] = {end1, end2};
  for (int i = 0; i < 2; ++i) {
    TieRodEnd* end = ends[i];
    geo_point_s* point = RodEndPoint(end, ends[1 - i], i == 0);
    if (!point) return 0;
    SetPlaneToPart(end->bolt);
    Print("Line Point1", point);
    const GroupFrame f = Frame(end->bolt);
    SetPlaneFromPoints(f.s.origin, f.axisPoint, f.s.x_point);
    Print("Line Point1", point);
    // Without an angle the plane along the bolt axis stays and the leg follows the bolt; with one,
    // x is inclined before the leg's points are set out on it.
    if (bendAngle != QZ_DEFAULT_DOUBLE) SetTieRodBendPlane(end, ends[1 - i], bendAngle);
    // The overrun is built into the points here, hence the zero beam offsets below: a web point at
    // x 0 gives a leg from -25 to 115.
    e[i] = PointAt(point->x - kBeyondWeb, point->y, point->z);
    t[i] = PointAt(e[i]->x + kLeg, e[i]->y, e[i]->z);
    qz_position(0, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
  }
  // The middle piece comes first, while the caller's attributes still apply, and both legs are
  // then joined to it.
  const int middle = qz_beam(kRodProfile, t[0], t[1]);
  qz_part_attributes("", kJoinedPiece, "", "", 0, 0);
  const int leg1 = qz_beam(kRodProfile, e[0], t[0]);
  const int leg2 = qz_beam(kRodProfile, e[1], t[1]);
  qz_part_union(leg1, middle);
  qz_part_union(leg2, middle);
  // A middle piece of 1200 gives a Dim_L of 1480. Dim_B is the angle at the second end's leg,
  // Dim_C the one at the first's.
  SetRodValues(middle, qz_point_distance(t[0], t[1]) + 2 * kLeg, AngleBetweenLines(e[1], t[1], t[0], t[1]),
               AngleBetweenLines(e[0], t[0], t[0], t[1]), end1->bolt);
  return middle;
}

void SetTieRodBendPlane(TieRodEnd* end, TieRodEnd* other, double bendAngle) {
  geo_point_s *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  if (!TieRodEndCutPoints(end, &a1, &a2) || !TieRodEndCutPoints(other, &b1, &b2)) return;
  geo_point_s* c = PointAt(a1->x, a1->y, a1->z);
  CrWorkPlaneKeeper global;
  qz_set_global_plane();
  // g has the plan position of c at global height 0. Its z, read later in the plane through both
  // ends, tells which side of that plane it lies on.
  geo_point_s* g = PointAt(c->x, c->y, 0);
  global.restore();
  const int purlin = GroupPart(end->bolt);
  SetPlaneToPart(purlin);
  // Marks the direction of the purlin's z axis, for the test of "down" after the plane has
  // changed.
  geo_point_s* v = PointAt(0, 0, 200);
  qz_set_turned_plane(0, a1->y, a1->z, 0, 0, 0);
  geo_point_s* r = nullptr;
  // With the origin moved to a1's y and z, the foot of a1 on the y axis differs from a1 only in
  // the purlin's x, so c to r runs along the purlin.
  qz_point_projection(&r, PointAt(0, -100, 0), PointAt(0, 100, 0), a1);
  SetPlaneFromPoints(c, b1, r);
  qz_set_turned_plane(0, 0, 0, 0, 0, BeyondRounding(g->z, 0.0) ? 2 : 4);
  const geo_point_s* origin = PartOrigin(purlin);
  qz_set_turned_plane(origin->x, origin->y, 0, 0, 0, 0);
  // With the origin at the purlin's, v's y shows which way the purlin's z axis points here. Less
  // than 0.5 counts as no direction: -200 is down, -0.3 is not.
  const bool down = std::fabs(v->y) >= 0.5 && v->y < 0;
  qz_set_turned_plane(a2->x, a2->y, 0, 0, 0, 0);
  const double t = std::tan(Radians(bendAngle)), u = std::tan(Radians(90.0 - bendAngle));
  // For 30 degrees a is (173.2, 100) and b (57.7, -100), two directions at right angles, the first
  // inclined by the bend angle; "down" mirrors both about x.
  geo_point_s* a = down ? PointAt(std::fabs(-100 / t), -100, 0) : PointAt(std::fabs(100 / t), 100, 0);
  geo_point_s* b = down ? PointAt(std::fabs(100 / u), 100, 0) : PointAt(std::fabs(-100 / u), -100, 0);
  SetPlaneFromPoints(c, a, b);
}
