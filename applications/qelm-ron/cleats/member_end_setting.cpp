// Setting-out and notch defaults of a notched member end.
#include "applications/qelm-ron/cleats/member_end_setting.h"

#include <cmath>

#include "applications/qelm-ron/cleats/member_end_log.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLevel = 1.0;       // mm, S's axis seen from P
constexpr double kOnFace = 0.5;      // mm, the joint origin on P's web face
constexpr double kSideAngle = 45.0;  // degrees: S's y axis against P's axis

// The end of S (its origin or its x point) farther from O along the axis
// (0 x, 1 y, 2 z) of the current plane; the x point when both lie as far.
const geo_point_s* FartherEnd(const qz_plane_s& s, const geo_point_s* O, int axis) {
  auto along = [axis](const geo_point_s* p) { return axis == 0 ? p->x : axis == 1 ? p->y : p->z; };
  return std::fabs(along(s.x_point) - along(O)) > std::fabs(along(s.origin) - along(O)) ? s.x_point : s.origin;
}

// P's top and underside where S meets it, in S's plane: the highest and the
// lowest point where P is pierced up S's depth at both sides of S's width, in
// the middle of P's own width. A primary that rises or falls along its length
// reaches higher and lower in its whole box than where S meets it; the box
// stands in when no line pierces P.
void PrimaryDepthAtTheMember(int P, const geo_extrema_s& ES, geo_extrema_s* EP) {
  const double x = (EP->xmin + EP->xmax) / 2;
  double top = -HUGE_VAL, bottom = HUGE_VAL;
  for (double z : {ES.zmin, ES.zmax}) {
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, x, EP->ymax + 100, z);
    qz_point(&b, x, EP->ymin - 100, z);
    qz_polygon_s cut{};
    double value = 0;
    qz_part_with_line_cut(P, a, b, &cut, &value);
    for (int i = 0; i < cut.count && i < QZ_POLYGON_MAX; ++i) {
      if (!cut.points[i]) continue;
      top = std::fmax(top, cut.points[i]->y);
      bottom = std::fmin(bottom, cut.points[i]->y);
    }
  }
  if (top < bottom) return;
  EP->ymax = top;
  EP->ymin = bottom;
}

}  // namespace

double RoundDerivedEndPosition(double lo, double hi, double x) {
  if (lo > x) return lo - std::ceil(lo - x - 1.05);
  if ((lo + hi) / 2 > x) return lo + std::floor(x - lo + 1.05);
  if (hi > x) return hi - std::floor(hi - x + 1.05);
  return hi + std::ceil(x - hi - 1.05);
}

int SetOutMemberEnd(int P, int S, qz_joint_parameters_s* par, double angle, int derived) {
  geo_point_s* O = nullptr;
  qz_point(&O, 0, 0, 0);
  CrWorkPlaneKeeper keeper;
  qz_plane_s ps{}, ss{};
  qz_part_coord_system(P, &ps);
  qz_part_coord_system(S, &ss);
  const double tol = std::cos((90 - angle) * kPi / 180);
  const int square = std::fabs(DotOfDifferences(ss.origin, ss.x_point, ps.origin, ps.x_point)) <
                     tol * qz_point_distance(ps.origin, ps.x_point) * qz_point_distance(ss.origin, ss.x_point);
  SetPlaneToPart(P);
  const double dz = std::fabs(ss.origin->z - ss.x_point->z), dy = std::fabs(ss.origin->y - ss.x_point->y);
  double setting = SettingDistance(*par);
  if (dy < dz) {
    // S runs into P's web, along P's width.
    qz_profile_data_s profile{};
    qz_profile_data(P, &profile);
    const double w = profile.dims[1], t = profile.dims[2];
    if (dy > kLevel) return 0;
    int twin = 0;
    FindTwinPart(P, &twin);
    if (twin > 0) {
      if (std::fabs(w / 2 + O->z) < kOnFace)
        setting += t;
      else if (ClearlyBelow(FartherEnd(ss, O, 2)->z, 0.0))
        setting += 2 * t;
    }
    qz_point_add(&O, O, 0, 0, ClearlyBelow(FartherEnd(ss, O, 2)->z, 0.0) ? -setting : setting);
  } else {
    // S runs along P's depth.
    if (dz > kLevel) return 0;
    qz_point_add(&O, O, 0, ClearlyBelow(FartherEnd(ss, O, 1)->y, 0.0) ? -setting : setting, 0);
  }
  keeper.restore();
  if (!derived) {
    SettingDistance(*par) = O->x;
  } else {
    const double lo = std::fmin(ss.origin->x, ss.x_point->x), hi = std::fmax(ss.origin->x, ss.x_point->x);
    SettingDistance(*par) = RoundDerivedEndPosition(lo, hi, O->x);
  }
  return square;
}

double DefaultNotchLength(int P, int S, int which) {
  int mainDiagon = 0;
  FindTwinPart(P, &mainDiagon);
  geo_point_s* O = nullptr;
  qz_point(&O, 0, 0, 0);
  CrWorkPlaneKeeper keeper;
  qz_plane_s ps{}, ss{};
  qz_part_coord_system(P, &ps);
  qz_part_coord_system(S, &ss);
  const double Lx = qz_point_distance(ps.origin, ps.x_point), Ly = qz_point_distance(ss.origin, ss.y_point);
  const double d = DotOfDifferences(ss.origin, ss.y_point, ps.origin, ps.x_point);
  const double tol = std::cos(kSideAngle * kPi / 180);
  SetPlaneToPart(P);
  qz_profile_data_s profile{};
  qz_profile_data(P, &profile);
  const double w = profile.dims[1];

  // Whether S's flange meets a flange of P: n.
  int n;
  if (std::fabs(w / 2 + O->z) < kOnFace) {
    // S meets P's web from behind: only P's twin has flanges there.
    n = 0;
    if (mainDiagon > 0) {
      P = mainDiagon;
      n = 1;
      SetPlaneToPart(mainDiagon);
    } else if (BeyondRounding(FartherEnd(ss, O, 2)->z, 0.0)) {
      n = 1;
    }
  } else {
    n = 1;
    if (ClearlyBelow(FartherEnd(ss, O, 2)->z, 0.0)) {
      if (mainDiagon > 0)
        P = mainDiagon;
      else
        n = 0;
    }
  }
  if (profile.type == 1) n = 1;

  double result = kTrimmedNotchLength;
  const bool intoWeb = std::fabs(ss.origin->z - ss.x_point->z) > std::fabs(ss.origin->y - ss.x_point->y);
  const bool beamToBeam = std::fabs(d) < tol * Ly * Lx;
  if (intoWeb) {
    LogTrace(beamToBeam ? "Member is Beam to Beam ( Web )\n" : "Member is Beam to Column ( Web )\n");
    qz_profile_data_s pp{}, sp{};
    qz_profile_data(P, &pp);
    qz_profile_data(S, &sp);
    const double f = pp.dims[3];
    SetPlaneToPart(S);
    geo_extrema_s EP{}, ES{};
    qz_part_extrema(P, &EP);
    qz_part_extrema(S, &ES);
    // Whether S's flange meets P's is a matter of where S meets P, not of how far P runs on from there.
    if (beamToBeam) PrimaryDepthAtTheMember(P, ES, &EP);
    if (n == 1) {
      const bool top = which == kTopNotch || which == kBothNotches;
      const bool bottom = which == kBottomNotch || which == kBothNotches;
      if (beamToBeam) {
        if (top && ES.ymax > EP.ymax - f) result = kFullNotchLength;
        if (bottom && EP.ymin + f > ES.ymin) result = kFullNotchLength;
      } else {
        const double halfWidth = sp.dims[1] / 2;
        if (top && halfWidth > EP.zmax - f) result = kFullNotchLength;
        if (bottom && EP.zmin + f > halfWidth) result = kFullNotchLength;
      }
    }
  }
  return result;
}
