// The purlin bracket's planes, pierced purlin lines, purlin fit and wing
// plate position; see bracket_geometry.h.
#include "applications/qelm-ron/purlin/bracket_geometry.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"

#include <cmath>
#include <cstdio>

#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Sized for two purlins per joint run. Each needs at most six crossings for its outline and four
// for the wing corners, so 2 x 10 = 20, and one plane for the fit and one for the wing, so 2 x 2 =
// 4. Another crossing or plane per purlin needs a larger pool.
constexpr int kWingPool = 2, kFitPool = 2, kCrossingPool = 20, kPlanePool = 4;
constexpr double kReach = 2000.0;
constexpr double kDefaultGap = 20.0;
constexpr double kFlatLipBelow = 5.0;

// True when a call may take a point of the pool; counts the call.
bool TakeFromPool(int* counter, int size, const char* name) {
  // The counters only go up here, so they must be zeroed through BracketPools() before each joint
  // run; otherwise later runs find the pools used up.
  if (*counter >= size) {
    std::printf(" Need more points in %s", name);
    return false;
  }
  ++*counter;
  return true;
}

double Flange1(const qz_profile_data_s& p) {
  return p.dims[1];
}
double Thickness(const qz_profile_data_s& p) {
  return p.dims[2];
}
double Lip1(const qz_profile_data_s& p) {
  return p.dims[3];
}
double Inset1(const qz_profile_data_s& p) {
  return p.dims[4];
}
double Flange2(const qz_profile_data_s& p) {
  return p.dims[6];
}
double LipAngle(const qz_profile_data_s& p) {
  return p.dims[7];
}
double Lip2(const qz_profile_data_s& p) {
  return p.dims[8];
}
double Inset2(const qz_profile_data_s& p) {
  return p.dims[9];
}

bool WebOffsetCode(int code) {
  return code == 2 || code == 3 || code == 12;
}
bool BoxCentredCode(int code) {
  return code == 11 || code == 13 || code == 14;
}

}  // namespace

BracketPointPools& BracketPools() {
  static BracketPointPools pools;
  return pools;
}

void PlaneParallelRafterWeb(int s, const qz_plane_s& R, double d, geo_point_s* out[3]) {
  if (!TakeFromPool(&BracketPools().planes, kPlanePool, "PlaneParallelRafterWeb")) return;
  geo_point_s* n = nullptr;
  qz_vector_product(&n, R.origin, R.x_point, R.origin, R.y_point);
  double L = std::sqrt(n->x * n->x + n->y * n->y + n->z * n->z);
  // A negative length turns the normal round, so the shift goes to the side s. With n = (-2, 0,
  // 0), s = 1 and d = 30, L becomes -2 and the x shift is -2 x 30 / -2 = +30. The plane's three
  // points must not lie on one line, or L is 0.
  if (s * n->x < 0.0) L = -L;
  const geo_point_s* r[3] = {R.origin, R.x_point, R.y_point};
  for (int k = 0; k < 3; ++k) qz_point_add(&out[k], r[k], n->x * d / L, n->y * d / L, n->z * d / L);
}

int PurlinLineCrossPlane(const qz_plane_s& P, geo_point_s* const Q[3], double y, double z, geo_point_s** out) {
  if (!TakeFromPool(&BracketPools().crossings, kCrossingPool, "PurlinLineCrossPlane")) return 0;
  // The reach goes beyond both ends whichever way the axis runs in the
  // plane: an upside-down purlin's end plane runs against it, and a fixed
  // sense would shrink the line to a point for a purlin 2 x 2000 long.
  const double reach = P.x_point->x < P.origin->x ? -kReach : kReach;
  geo_point_s *start = nullptr, *end = nullptr;
  qz_point_add(&start, P.origin, -reach, y, z);
  qz_point_add(&end, P.x_point, reach, y, z);
  return qz_line_plane_intersection(out, start, end, Q[0], Q[1], Q[2], nullptr);
}

double CalcPurlinFit(const BracketPurlin& purlin, double* gap) {
  if (!TakeFromPool(&BracketPools().purlinFits, kFitPool, "CalcPurlinFit")) return 0.0;
  // Written back to the caller, but only after the pool check, so a full pool leaves the gap
  // unset.
  if (qz_unset(*gap)) *gap = kDefaultGap;
  geo_point_s* plane[3] = {nullptr, nullptr, nullptr};
  // Half the bracket thickness reaches its face and the gap is added to that: thickness 10 and gap
  // 20 put the plane 25 from R.
  PlaneParallelRafterWeb(purlin.side, purlin.R, purlin.bracketThickness / 2.0 + *gap, plane);

  const qz_profile_data_s& p = purlin.data;
  // Degrees to radians: atan(1) is 45 degrees.
  double angle = LipAngle(p) * std::atan(1.0) / 45.0;
  double c1 = Lip1(p), c2 = Lip2(p);
  double top = Height(p) / 2.0, bottom = -Height(p) / 2.0;
  const double t = Thickness(p);
  double zA, zB, zC, zD;
  const int code = purlin.sectionCode;
  if (code == 1 || code == 2 || code == 4) {
    if (LipAngle(p) < kFlatLipBelow) angle = 0.0;
    // zA and zB are how far flanges 1 and 2 reach from the web's centre line, zC and zD the short
    // reach on its other side. Flange 65 and thickness 2 give 64 and 1, together the full flange;
    // the insets of code 3 move length from one side to the other and keep that sum.
    zA = Flange1(p) - t / 2.0;
    zB = Flange2(p) - t / 2.0;
    zC = zD = t / 2.0;
  } else if (code == 3) {
    zA = Flange1(p) - t / 2.0 - Inset1(p);
    zB = Flange2(p) - t / 2.0 - Inset2(p);
    zC = t / 2.0 + Inset1(p);
    zD = t / 2.0 + Inset2(p);
  } else {
    // Other codes are taken as a plain rectangle centred on the web offset, Flange1 wide at top
    // and bottom. zA and zC are negative because the outline subtracts the one and adds the other.
    zA = zC = -Flange1(p) / 2.0;
    zB = zD = Flange1(p) / 2.0;
    angle = 0.0;
    c1 = c2 = 0.0;
  }
  // Upside down, the flanges change places, so heights, reaches and lips must all be swapped
  // together. The lips also change sign to keep pointing toward mid-height: with height 200, lip 1
  // of 20 and angle 0, bottom is 100, c2 is -20 and the tip lies at 80.
  if (purlin.upside == -1) {
    std::swap(top, bottom);
    std::swap(zA, zB);
    std::swap(zC, zD);
    const double old1 = c1;
    c1 = -c2;
    c2 = -old1;
  }
  const double a = purlin.webOffset;
  // Both ends of each flange and the tip of its lip, as y and z offsets from the purlin axis.
  const double outline[6][2] = {
      {bottom, a - zD}, {bottom, a + zB}, {bottom + std::cos(angle) * c2, a + zB + std::sin(angle) * c2},
      {top, a + zC},    {top, a - zA},    {top - std::cos(angle) * c1, a - zA - std::sin(angle) * c1},
  };
  // Multiplying by the side makes "farthest from the rafter" a maximum on both sides: for side -1,
  // crossings at -25 and -32 become 25 and 32, and the result is -32. The whole outline then
  // clears the plane even when the purlin meets it at a slant.
  double most = -1e300;
  for (const auto& yz : outline) {
    geo_point_s* hit = nullptr;
    PurlinLineCrossPlane(purlin.P, plane, yz[0], yz[1], &hit);
    if (hit) most = std::fmax(most, purlin.side * hit->x);
  }
  return purlin.side * most;
}

bool FindWingPosition(const BracketPurlin& purlin, double* gap, const qz_screw_parameters_s& bolt, double thickness,
                      double width, double* length, WingPosition* out) {
  if (!TakeFromPool(&BracketPools().wingPositions, kWingPool, "FindWingPosition")) return false;
  const int s = purlin.side;
  double fit = 0.0;
  // A given length needs no fit, so in that case an unset gap stays unset and the fit's crossings
  // are not used up.
  if (qz_unset(*length)) fit = CalcPurlinFit(purlin, gap);
  geo_point_s* plane[3] = {nullptr, nullptr, nullptr};
  PlaneParallelRafterWeb(s, purlin.R, purlin.bracketThickness / 2.0, plane);

  const qz_profile_data_s& p = purlin.data;
  // Lower edge of the plate, measured from the purlin's mid-height: height 200, doubles[6] = 60
  // and rb[1] = 30 give -70. The bolt set is read without checks for unset values, so its defaults
  // must be filled in first.
  const double y0 = -Height(p) / 2.0 + bolt.doubles[6] - bolt.rb[1];
  const double y1 = y0 + width;
  // The purlin face the plate lies against: the web's face, moved by the web offset for some
  // codes, or the side of a centred box.
  double z = -Thickness(p) / 2.0;
  if (WebOffsetCode(purlin.sectionCode)) z = purlin.webOffset - Thickness(p) / 2.0;
  if (BoxCentredCode(purlin.sectionCode)) z = -Flange1(p) / 2.0;

  // Inner corners lie on the purlin face, outer ones a plate thickness away from it.
  geo_point_s *bottomInner = nullptr, *bottomOuter = nullptr, *topInner = nullptr, *topOuter = nullptr;
  PurlinLineCrossPlane(purlin.P, plane, y0, z, &bottomInner);
  PurlinLineCrossPlane(purlin.P, plane, y0, z - thickness, &bottomOuter);
  PurlinLineCrossPlane(purlin.P, plane, y1, z, &topInner);
  PurlinLineCrossPlane(purlin.P, plane, y1, z - thickness, &topOuter);
  // A corner that was not found ends the call before the output or the length is touched, though
  // the gap may already have been filled in.
  if (!bottomInner || !bottomOuter || !topInner || !topOuter) return false;

  // The first direction's reach beyond the purlin end: start distance,
  // offset and spacings.
  const double reach = bolt.rw[1] + bolt.doubles[5] + qz_spacing_total(bolt.ints[0], bolt.lw);
  auto lengthFrom = [&](const geo_point_s* at) {
    // Distance from the bracket face to the purlin's end, plus the bolts' reach past it: s = 1,
    // fit 25, corner at 5 and reach 70 give 90. Uses the fit from above, which is 0 only when the
    // length was given or the fit's pool was full.
    if (qz_unset(*length)) *length = s * (fit - at->x) + reach;
  };
  // Beyond by more than rounding: a rafter web square to the purlin puts all four corners at one x, and the
  // model's position must not choose between the equal corners.
  auto beyond = [s](const geo_point_s* a, const geo_point_s* b) { return s * a->x > s * b->x + kSameX; };
  // The plate starts from whichever edge meets the face nearer the rafter, so it is long enough
  // there, and the cut line trims the other edge. Through the thickness the corner farther out is
  // taken, so a square end touches the face without running into it.
  if (beyond(bottomInner, topInner)) {
    const bool outer = beyond(topOuter, topInner);
    out->outPlaneFlag = outer ? 1 : 2;
    qz_point_copy(&out->defLine[0], outer ? topOuter : topInner);
    lengthFrom(out->defLine[0]);
    qz_point_add(&out->defLine[1], out->defLine[0], s * *length, 0.0, 0.0);
  } else {
    const bool outer = beyond(bottomOuter, bottomInner);
    out->outPlaneFlag = outer ? 1 : 2;
    // Here the line runs toward the rafter, its second point at the face; in the branch above it
    // runs away from it. Equal corners end up here, on the inner face.
    qz_point_copy(&out->defLine[1], outer ? bottomOuter : bottomInner);
    lengthFrom(out->defLine[1]);
    qz_point_add(&out->defLine[0], out->defLine[1], s * *length, 0.0, 0.0);
  }
  // Top to bottom on the same face as the flag. These are the crossing points themselves, while
  // the defining line got its own copy.
  out->cutLine[0] = out->outPlaneFlag == 1 ? topOuter : topInner;
  out->cutLine[1] = out->outPlaneFlag == 1 ? bottomOuter : bottomInner;
  return true;
}
