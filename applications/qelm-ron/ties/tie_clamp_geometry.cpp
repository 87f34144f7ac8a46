// Hit points, holes, bolts and fittings of the tie ends.
#include "applications/qelm-ron/ties/tie_clamp_geometry.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"

namespace {

// The kind argument of qz_screw_attributes: this value goes with a tie end bolt, kHolesOnly with
// holes. Both otherwise share OneScrew.
constexpr int kUnsetKind = QZ_DEFAULT;
constexpr int kHolesOnly = 100000;

void Copy(const geo_point_s* from, geo_point_s* to) {
  to->x = from->x;
  to->y = from->y;
  to->z = from->z;
}

// The first point where the line pierces the part, or null.
geo_point_s* FirstPierce(int part, geo_point_s* a, geo_point_s* b) {
  qz_polygon_s cut{};
  double along = 0.0;
  if (qz_part_with_line_cut(part, a, b, &cut, &along) <= 0 || cut.count < 1) return nullptr;
  return cut.points[0];
}

struct HoleSize {
  double diameter, tolerance, slot1, slot2;
};
// Round holes ignore the depth. Slotted ones swap their slot lengths with it: a depth of 145 gives
// 14 by 28, 175 gives 28 by 14, and above 265 all sizes are zero. Any other kind gets 14 by 28 at
// every depth.
HoleSize SizeOf(int kind, double depth) {
  if (kind == kRoundTieHoles) return {12.0, 2.0, 0.0, 0.0};
  if (kind == kSlottedTieHoles) {
    if (depth <= 145) return {0.0, 0.0, 14.0, 28.0};
    if (depth <= 265) return {0.0, 0.0, 28.0, 14.0};
    return {0.0, 0.0, 0.0, 0.0};
  }
  return {0.0, 0.0, 14.0, 28.0};
}

// One position of one hole or bolt through the purlin along the line from
// the hit point 20 mm up the current y.
int OneScrew(int purlin, const geo_point_s& hit, HoleSize size, const char* standard, int kind, int rotation) {
  // Zeroed first, so that fields not set below reach the library as zero. No plane is set here:
  // the hit point must be given in the caller's current plane, whose y also directs the screw
  // line.
  qz_screw_parameters_s record;
  std::memset(&record, 0, sizeof record);
  record.ints[5] = QZ_DEFAULT;
  record.ints[7] = QZ_DEFAULT;
  record.doubles[4] = 0.0;
  record.doubles[0] = size.diameter;
  record.doubles[3] = size.tolerance;
  record.doubles[1] = size.slot1;
  record.doubles[2] = size.slot2;
  geo_point_s* from = PointAt(hit.x, hit.y, hit.z);
  geo_point_s* to = PointAt(hit.x, hit.y + 20, hit.z);
  record.ints[4] = 1;
  record.ints[3] = 2;
  record.ints[0] = 1;
  record.ints[1] = 1;
  record.doubles[6] = 0.0;
  record.doubles[5] = 0.0;
  record.lw[1] = 0.0;
  record.lb[1] = 0.0;
  record.rw[1] = 0.0;
  record.rb[1] = 0.0;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, purlin, 0, &record, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(record.text10, record.doubles[0], 100.0, standard, record.doubles[3], record.ints[5],
                      record.doubles[1], record.doubles[2], QZ_DEFAULT, kind, record.doubles[4], record.ints[7]);
  qz_position(0, 0, 0, 0, rotation, 0, 0, 0);
  return qz_screws(from, to, 1, &purlin, positions);
}

}  // namespace

// Shoots a line along the tie's x axis through the purlin and returns the number of cut points,
// with the first in hit; on a miss it returns 0 and hit stays at zero.
int FindTieHitPoint(int purlin, int tie, geo_point_s* hit) {
  hit->x = hit->y = hit->z = 0.0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(tie);
  const geo_extrema_s box = PartBox(purlin);
  geo_point_s* from = nullptr;
  geo_point_s* to = nullptr;
  // A purlin on both sides of the tie's origin is crossed whole, from the +x side: xmin -50 and
  // xmax 30 give a line from 40 to -60. Otherwise the line starts at the origin and runs toward
  // the purlin, ending 10 past its far side.
  if (box.xmin < 0 && box.xmax > 0) {
    from = PointAt(box.xmax + 10, 0, 0);
    to = PointAt(box.xmin - 10, 0, 0);
  } else if (box.xmin < 0) {
    from = PointAt(0, 0, 0);
    to = PointAt(box.xmin - 10, 0, 0);
  } else {
    from = PointAt(0, 0, 0);
    to = PointAt(box.xmax + 10, 0, 0);
  }
  qz_polygon_s cut{};
  double along = 0.0;
  const int found = qz_part_with_line_cut(purlin, from, to, &cut, &along);
  geo_point_s* first = found > 0 && cut.count > 0 ? cut.points[0] : nullptr;
  // The caller's plane is put back before the coordinates are copied; keep this order, as hit is
  // meant for use in that plane.
  keep.restore();
  if (first) Copy(first, hit);
  return found > 0 ? cut.count : 0;
}

int FindRailTieHitPoint(int rail, int tie, geo_point_s* hit) {
  hit->x = hit->y = hit->z = 0.0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(rail);
  // Read while the rail's plane is current, so it is the tie's place along the rail; the plane is
  // then moved there, and the line drops from the rail's axis to its zmin side only.
  const double x = PartOrigin(tie)->x;
  SetPlaneFromPoints(PointAt(x, 0, 0), PointAt(x + 1, 0, 0), PointAt(x, 1, 0));
  const geo_extrema_s box = PartBox(rail);
  geo_point_s* first = FirstPierce(rail, PointAt(0, 0, 0), PointAt(0, 0, box.zmin));
  keep.restore();
  if (!first) return 0;
  Copy(first, hit);
  return 1;
}

int CreateTieHoles(int purlin, const geo_point_s& hit, int kind, const char* standard) {
  return OneScrew(purlin, hit, SizeOf(kind, SectionHeight(PartProfile(purlin))), standard, kHolesOnly, 0);
}

int CreateTieEndBolt(int purlin, int tie, const geo_point_s& hit, const char* standard) {
  const qz_plane_s s = PartSystem(tie);
  // The turn depends on the tie's y direction in the current plane: 2 when it points toward -x, 0
  // when it points toward +x or has no x part.
  const int rotation = s.origin->x > s.y_point->x ? 2 : 0;
  return OneScrew(purlin, hit, SizeOf(kRoundTieHoles, 0), standard, kUnsetKind, rotation);
}

int FitTieAtPurlinCentre(int purlin, int tie, const geo_point_s& hit, double gap) {
  CrWorkPlaneKeeper keep;
  // The new x runs along the caller's z and y is kept, with the hit point as origin, so the cut
  // line reaches 20 to either side of it.
  SetPlaneFromPoints(PointAt(hit.x, hit.y, hit.z), PointAt(hit.x, hit.y, hit.z + 1),
                     PointAt(hit.x, hit.y + 1, hit.z));
  qz_polygon_s cut{};
  double along = 0.0;
  if (qz_part_with_line_cut(purlin, PointAt(-20, 0, 0), PointAt(20, 0, 0), &cut, &along) <= 0 || cut.count < 2)
    return 0;
  const double middle = (cut.points[0]->x + cut.points[1]->x) / 2;
  const qz_plane_s s = PartSystem(tie);
  // The tie end farther from the hit point tells on which side the tie lies, and so which way the
  // gap is measured.
  const geo_point_s* far = std::fabs(s.x_point->x) > std::fabs(s.origin->x) ? s.x_point : s.origin;
  const double side = far->x < 0 ? -1.0 : 1.0;
  // For example, cuts at -2 and 0 give middle -1; with gap 5 the fitting stands at 5 for a tie
  // toward +x and at -7 for one toward -x.
  const double X = middle + (1 + gap) * side;
  const geo_extrema_s box = PartBox(tie);
  const int fitted = qz_fitting(tie, PointAt(X, box.ymax + 10, 0), PointAt(X, box.ymin - 10, 0));
  // Measured again because the fitting changes the tie's length; the box taken before it only
  // sizes the fitting line.
  const geo_extrema_s after = PartBox(tie);
  PutDoubleAttribute("PurlinCentre", tie, after.xmax - after.xmin + 2);
  return fitted;
}
