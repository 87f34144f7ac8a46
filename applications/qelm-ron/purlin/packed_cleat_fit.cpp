// The packed cleat joints' end fit and setting-out point; see
// packed_cleat_fit.h.
#include "applications/qelm-ron/purlin/packed_cleat_fit.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_line_cuts.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kFitClearance = 5.0;
constexpr double kCutReach = 50.0;
constexpr double kAxisReach = 5000.0;
constexpr double kWidthSlack = 1.0;
// Coordinates come back through plane changes with rounding noise: a face at
// 150.0 may read 150.0000000001 and must not round up to 151.
constexpr double kCeilNoise = 1e-6;

double SignOf(double v) { return v > 0 ? 1.0 : -1.0; }

// The member's pair system, with its twin looked up.
qz_plane_s PairSystem(int part) {
  int twin = 0;
  FindTwinPart(part, &twin);
  qz_plane_s system{};
  double separation = 0;
  TwinPairCoordSystem(part, twin, &separation, &system);
  return system;
}

void SetPlane(const qz_plane_s& p) { SetPlaneFromPoints(p.origin, p.x_point, p.y_point); }

// Where the welded cleat meets the planes of the member's outer faces across its own axis (its box's zmin and zmax
// in its own system): for each face, the point of it nearest the secondary's far end `far` over the cleat's reach
// across the secondary, both in s, the current plane. The cleat stands square to the secondary with its leg across
// from `across[0]` to `across[1]` (z in s, the web's offset and the cleat's side taken in); its face lies on the
// member's face where that face stands out furthest under it, so that it bears on the face and is welded to it
// whichever way the secondary stands off square (the 0.5 degree the joint accepts puts the face 0.26 off the
// square at a leg's edge 30 from the axis, 0.65 over a 75 leg). Reading the member's box in the secondary's plane
// would take the member's length into its width as soon as the secondary stands a little off square (5,000 mm of
// rafter beyond the purlin at 0.01 degree: 0.87 mm; at 0.5 degree 43.6 mm). Both points lie on the axis,
// (x, 0, 0); false when the secondary runs along those faces.
bool CleatAtFacesAcross(int member, const qz_plane_s& s, const geo_point_s* far, const double across[2],
                        geo_point_s at[2]) {
  geo_point_s* ends[2][2] = {};
  for (int k = 0; k < 2; ++k) {
    qz_point(&ends[k][0], s.origin->x, s.origin->y, s.origin->z + across[k]);
    qz_point(&ends[k][1], s.x_point->x, s.x_point->y, s.x_point->z + across[k]);
  }
  geo_point_s* crossing[2][2] = {};
  {
    CrWorkPlaneKeeper keeper;
    qz_plane_s own{};
    qz_part_coord_system(member, &own);
    SetPlane(own);
    geo_extrema_s box{};
    qz_part_extrema(member, &box);
    for (int k = 0; k < 2; ++k) {
      const geo_point_s& o = *ends[k][0];
      const geo_point_s& x = *ends[k][1];
      const double dz = x.z - o.z;
      if (!BeyondRounding(std::fabs(dz), 0.0)) return false;
      for (int i = 0; i < 2; ++i) {
        const double t = ((i == 0 ? box.zmin : box.zmax) - o.z) / dz;
        qz_point(&crossing[i][k], o.x + t * (x.x - o.x), o.y + t * (x.y - o.y), o.z + t * dz);
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    const double a = crossing[i][0]->x, b = crossing[i][1]->x;
    at[i] = geo_point_s(std::fabs(a - far->x) < std::fabs(b - far->x) ? a : b, 0.0, 0.0);
  }
  return true;
}

}  // namespace

geo_point_s PointToGlobal(const geo_point_s& local) {
  qz_point_list_s list{};
  list.count = 1;
  list.points[0] = local;
  qz_transform_points_to_global(&list);
  return list.points[0];
}

bool IsOnToe(double ymin, double ymax, double c1, double c2) {
  const double lo = std::fabs(ymin), hi = std::fabs(ymax);
  return NearlyEqual(lo, c1) || NearlyEqual(lo, c2) || NearlyEqual(hi, c1) || NearlyEqual(hi, c2) ||
         (c1 >= lo && lo > c2) || (c1 >= hi && hi > c2);
}

int FitSecondaryAtPrimary(int primary, int secondary, double gap) {
  CrWorkPlaneKeeper keeper;
  qz_plane_s s{};
  qz_part_coord_system(secondary, &s);
  const qz_plane_s p = PairSystem(primary);
  SetPlane(p);
  const qz_profile_data_s prim = ProfileOfPart(primary);
  geo_extrema_s box{};
  qz_part_extrema(primary, &box);
  const double x0 = s.origin->x;
  const bool unsetGap = IsUnset(gap);
  geo_point_s* f = nullptr;
  if (std::fabs(s.origin->y - s.x_point->y) > std::fabs(s.origin->z - s.x_point->z)) {
    const double g = SignOf(std::fabs(s.x_point->y) > std::fabs(s.origin->y) ? s.x_point->y : s.origin->y);
    const double d = unsetGap ? std::ceil(box.ymax - kCeilNoise) + kFitClearance : box.ymax + gap;
    qz_point(&f, x0, g * d, 0.0);
  } else {
    const double g = SignOf(std::fabs(s.x_point->z) > std::fabs(s.origin->z) ? s.x_point->z : s.origin->z);
    const double web = prim.dims[kProfileWeb];
    double d = unsetGap ? std::ceil(web / 2.0 - kCeilNoise) + kFitClearance : web / 2.0 + gap;
    geo_extrema_s own{};
    qz_part_extrema(secondary, &own);
    const double h = prim.dims[kProfileDepth], t = prim.dims[kProfileFlange];
    const bool toe = IsOnToe(own.ymin, own.ymax, std::fabs(h / 2.0), std::fabs(h / 2.0 - t));
    std::printf(toe ? "\n on toe\n" : "\n not on toe\n");
    if (toe) d = prim.dims[kProfileWidth] / 2.0 + (unsetGap ? kFitClearance : gap);
    qz_point(&f, x0, 0.0, g * d);
  }
  SetPlane(s);
  const double half = ProfileOfPart(secondary).dims[kProfileDepth] / 2.0;
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, f->x, f->y + half, f->z);
  qz_point(&b, f->x, f->y - half, f->z);
  qz_fitting(secondary, a, b);
  if (PackedCleat().Variant == kPackedWelded) {
    PackedCleat().SavedFitLine[0] = PointToGlobal(*a);
    PackedCleat().SavedFitLine[1] = PointToGlobal(*b);
  }
  return 1;
}

bool MeasureWebOffset(int member, const Sleeve& sleeve, double* offset, double* thickness) {
  CrWorkPlaneKeeper keeper;
  int twin = 0;
  FindTwinPart(member, &twin);
  qz_plane_s m{};
  double separation = 0;
  TwinPairCoordSystem(member, twin, &separation, &m);
  SetPlane(m);
  geo_extrema_s box{};
  qz_part_extrema(member, &box);
  const double w = std::max(std::fabs(box.zmax), std::fabs(box.zmin));
  const double y = (sleeve.SubType == 11 || sleeve.SubType == 12) ? box.ymin + sleeve.StayHeight : 0.0;
  const double x = m.x_point->x / 2.0;
  const qz_polygon_s cut = CutPartWithLine(member, x, y, w + kCutReach, x, y, -(w + kCutReach));
  if (cut.count != 2) {
    ShowJointMessage(kPackedMsgWebCut);
    return false;
  }
  const double z0 = cut.points[0]->z, z1 = cut.points[1]->z;
  if (twin) {
    *offset = 0.0;
    *thickness = 2.0 * std::max(std::fabs(z0), std::fabs(z1));
  } else {
    *offset = (z0 + z1) / 2.0;
    *thickness = std::fabs(z0 - z1);
  }
  return true;
}

// The cleat stands where the secondary's axis meets the flange's face, for every variant: on a secondary leaning
// against the face (within the half degree the joint accepts) the cleat, square to the secondary, touches the face
// at that point and its end up the secondary's depth runs into the flange by the lean over its distance from the
// axis; the firm's drawings take the cleat from that point.
void SetOutCleatAtFlange(int primary, int secondary, const Sleeve& sleeve, geo_point_s** point, double* thickness) {
  CrWorkPlaneKeeper keeper;
  const qz_plane_s s = PairSystem(secondary);
  const qz_plane_s p = PairSystem(primary);
  SetPlane(p);
  geo_point_s* up = nullptr;
  qz_point(&up, p.origin->x, p.origin->y, p.origin->z + kPlanePoint);
  geo_point_s* crossing = nullptr;
  double t = 0;
  qz_line_plane_intersection(&crossing, s.origin, s.x_point, p.origin, p.x_point, up, &t);
  *point = crossing;
  const geo_point_s* far = std::fabs(s.origin->y) > std::fabs(s.x_point->y) ? s.origin : s.x_point;
  geo_point_s* face = nullptr;
  qz_point_extension(&face, far, crossing, -ProfileOfPart(primary).dims[kProfileDepth] / 2.0);
  double offset = 0;
  if (!MeasureWebOffset(secondary, sleeve, &offset, thickness)) return;
  SetPlane(s);
  geo_point_s* out = nullptr;
  qz_point(&out, face->x, face->y, face->z + offset);
  *point = out;
}

void SetOutCleatAtWeb(int primary, int secondary, const Sleeve& sleeve, geo_point_s** point, double* thickness) {
  CrWorkPlaneKeeper keeper;
  PackedCleatState& state = PackedCleat();
  double offset = 0;
  if (!MeasureWebOffset(secondary, sleeve, &offset, thickness)) return;
  const qz_plane_s s = PairSystem(secondary);
  SetPlane(s);
  qz_plane_s p{};
  qz_part_coord_system(primary, &p);
  const geo_point_s* far = std::fabs(p.origin->x - s.origin->x) > std::fabs(p.origin->x - s.x_point->x) ? s.origin
                                                                                                          : s.x_point;
  int member = primary;
  int twin = 0;
  FindTwinPart(primary, &twin);
  if (twin) {
    qz_plane_s tp{};
    qz_part_coord_system(twin, &tp);
    if (std::fabs(p.origin->x - far->x) > std::fabs(tp.origin->x - far->x)) member = twin;
  }
  geo_extrema_s box{};
  qz_part_extrema(member, &box);
  const double xa = s.origin->x - kAxisReach, xb = s.x_point->x + kAxisReach;
  const double ya = s.origin->y, yb = s.x_point->y, za = s.origin->z, zb = s.x_point->z;
  qz_polygon_s axis = CutPartWithLine(member, xa, ya, za, xb, yb, zb);
  int axisCount = axis.count;
  geo_point_s axisAt[2] = {};
  if (axisCount == 2) axisAt[0] = *axis.points[0], axisAt[1] = *axis.points[1];

  if (state.Variant == kPackedWelded) {
    const qz_polygon_s top = CutPartWithLine(member, xa, ya + state.CleatAbove, za, xb, yb + state.CleatAbove, zb);
    const qz_polygon_s bottom = CutPartWithLine(member, xa, ya - state.CleatBelow, za, xb, yb - state.CleatBelow, zb);
    const qz_profile_data_s prim = ProfileOfPart(member);
    const double t = prim.dims[kProfileFlange], web = prim.dims[kProfileWeb];
    geo_extrema_s turned = box;
    if (state.TurnSign == -1) {
      qz_set_turned_plane(0, 0, 0, 0, 0, 3);
      qz_part_extrema(member, &turned);
    }
    state.BothFlangesFlag = (state.CleatAbove + s.origin->y >= turned.ymax - t &&
                             turned.ymin + t >= s.origin->y - state.CleatBelow)
                                ? 1
                                : 0;
    if (state.TurnSign == -1) qz_set_turned_plane(0, 0, 0, 0, 0, 3);
    state.FlangeCutFlag = 1;
    if (top.count == 2 && bottom.count == 2) {
      const double a0 = std::fabs(top.points[0]->x - top.points[1]->x);
      const double a1 = std::fabs(bottom.points[0]->x - bottom.points[1]->x);
      if (NearlyEqual(a0, a1)) {
        if (a0 - kWidthSlack > web) {
          state.BothFlangesFlag = 1;
        } else {
          state.BothFlangesFlag = 0;
          state.FlangeCutFlag = 0;
        }
      } else {
        const qz_polygon_s& wider = a0 > a1 ? top : bottom;
        for (int i = 0; i < 2; ++i) {
          axisAt[i].x = wider.points[i]->x;
          axisAt[i].z = wider.points[i]->z;
        }
      }
    } else {
      // The cleat reaches past the primary above or below: it stands at the primary's outer faces where they
      // stand out furthest under its leg. The cleat plane runs from the far end toward the primary, so its z is
      // the secondary's where the far end lies at the lesser x; side 1 stands at +z in it, side 0 at -z.
      const double toward = axis.count > 0 && axis.points[0] ? axis.points[0]->x : p.origin->x;
      const double sideSign = (state.WeldedCleatSide == 1 ? 1.0 : -1.0) * (far->x < toward ? 1.0 : -1.0);
      const double across[2] = {offset + sideSign * (*thickness / 2.0 + state.WeldedCleatAcross[0]),
                                offset + sideSign * (*thickness / 2.0 + state.WeldedCleatAcross[1])};
      axisCount = CleatAtFacesAcross(member, s, far, across, axisAt) ? 2 : 0;
      const int type = prim.type;
      if ((type == 9 || type == 16 || type == 18) && BeyondRounding(p.origin->y, p.y_point->y))
        state.BothFlangesFlag = state.FlangeCutFlag = 0;
    }
  }
  if (axisCount != 2) {
    ShowJointMessage(kPackedMsgWebCut);
    return;
  }
  const int nearer = std::fabs(axisAt[0].x - far->x) < std::fabs(axisAt[1].x - far->x) ? 0 : 1;
  geo_point_s* out = nullptr;
  qz_point(&out, axisAt[nearer].x, axisAt[nearer].y, axisAt[nearer].z + offset);
  *point = out;
}
