// Oriented boxes: equality, validity, text form, corners and the overlap test
// against a brute-force projection of corners on every candidate axis.
#include "geometry/geo_obb.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace geometry;

// Checks oriented boxes against hand-worked values and, for overlap, against a slow reference that
// projects all corners onto every candidate axis. Random boxes are built by turning the three unit
// axes with one rotation, which keeps them perpendicular. The reference makes its own corners
// instead of calling the code under test, so an error there cannot hide in both. The remaining
// tests fix tolerances, corner order, construction in a system and the exact text.
OBB_s UnitBox(const geo_point_s& c) {
  const geo_point_s axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double ext[3] = {1, 1, 1};
  return OBB_s(c, axes, ext);
}

TEST(GeoObb, DefaultValidityAndEquality) {
  OBB_s def;
  EXPECT_FALSE(def.IsValid());
  EXPECT_EQ(def.e[0], -100.0);
  const geo_point_s axes[3] = {};
  const double zero[3] = {0, 0, 0};
  // Zero extents are valid, and only the extents tell this box from the default one, whose centre
  // and axes are also zero.
  OBB_s flat(geo_point_s(), axes, zero);
  EXPECT_TRUE(flat.IsValid());
  EXPECT_FALSE(def == flat);
  // The two offsets lie on either side of the point tolerance: 0.01 is still equal, 0.011 is not.
  OBB_s a = UnitBox({0, 0, 0}), b = UnitBox({0.01, 0, 0}), c = UnitBox({0.011, 0, 0});
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  OBB_s d = a;
  // In doubles 1.0001 - 1 comes out just under 1e-4, so one step is still equal; the second brings
  // the difference to about 0.0002.
  d.e[2] += 0.0001;
  EXPECT_TRUE(a == d);
  d.e[2] += 0.0001;
  EXPECT_FALSE(a == d);
  d = a;
  d.u[1] = geo_point_s(0, 0.98, 0);
  EXPECT_FALSE(a == d);
  d = a;
  d.e[1] = -0.001;
  EXPECT_FALSE(d.IsValid());
}

TEST(GeoObb, OverlapEdgeCases) {
  const OBB_s a = UnitBox({0, 0, 0});
  EXPECT_TRUE(OBBOverlap(a, a, 0));
  EXPECT_TRUE(OBBOverlap(a, UnitBox({2.0, 0, 0}), 0));  // touching is not separated
  // Along x the two half extents reach 1 + 1 = 2, just short of 2.001.
  EXPECT_FALSE(OBBOverlap(a, UnitBox({2.001, 0, 0}), 0));
  EXPECT_TRUE(OBBOverlap(a, UnitBox({2.001, 0, 0}), 0.01));  // tolerance widens
  // The invalid box shares its centre with a, so only the validity check can give false; both
  // argument positions are tried.
  OBB_s invalid = UnitBox({0, 0, 0});
  invalid.e[0] = -1;
  EXPECT_FALSE(OBBOverlap(a, invalid, 0));
  EXPECT_FALSE(OBBOverlap(invalid, a, 0));
}

// Rodrigues' formula; k must have unit length. Turning (1, 0, 0) about z by a quarter leaves only
// the cross product, (0, 1, 0).
geo_point_s Rotate(const geo_point_s& v, const geo_point_s& k, double t) {
  const double c = std::cos(t), s = std::sin(t), d = k.x * v.x + k.y * v.y + k.z * v.z;
  return v * c + k.CrossProduct(v) * s + k * (d * (1 - c));
}

OBB_s RandomBox(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  // The order in which these arguments are evaluated is unspecified, so another compiler may get
  // other boxes from the same seed.
  geo_point_s k(u(rng), u(rng), u(rng));
  k = k.Unit();
  const double t = 3.14159 * u(rng);
  const geo_point_s axes[3] = {Rotate({1, 0, 0}, k, t), Rotate({0, 1, 0}, k, t), Rotate({0, 0, 1}, k, t)};
  // Half extents run from 0.2 to 3.2, so no random box is flat, and with centres within 6 of the
  // origin per coordinate both outcomes are frequent.
  const double ext[3] = {0.2 + std::fabs(u(rng)) * 3, 0.2 + std::fabs(u(rng)) * 3, 0.2 + std::fabs(u(rng)) * 3};
  return OBB_s(geo_point_s(6 * u(rng), 6 * u(rng), 6 * u(rng)), axes, ext);
}

// The corner order differs from OBBCorners, which is harmless because only the extremes of the
// projections are used.
std::vector<geo_point_s> CornersOf(const OBB_s& b) {
  std::vector<geo_point_s> out;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1})
        out.push_back(b.c + b.u[0] * (sx * b.e[0]) + b.u[1] * (sy * b.e[1]) + b.u[2] * (sz * b.e[2]));
  return out;
}

// Smallest gap of the projections over all 15 axes (negative when they overlap on every one).
double LargestSeparation(const OBB_s& a, const OBB_s& b) {
  std::vector<geo_point_s> axes;
  for (int i = 0; i < 3; ++i) {
    axes.push_back(a.u[i]);
    axes.push_back(b.u[i]);
    for (int j = 0; j < 3; ++j) axes.push_back(a.u[i].CrossProduct(b.u[j]));
  }
  const std::vector<geo_point_s> ca = CornersOf(a), cb = CornersOf(b);
  double best = -1e300;
  for (geo_point_s ax : axes) {
    // Parallel edges give a cross product near zero, which has no usable direction.
    if (ax.Length() < 1e-6) continue;
    // With unit axes the gaps are true distances and can be compared from axis to axis.
    ax = ax.Unit();
    double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
    for (const geo_point_s& p : ca) {
      double d = p.x * ax.x + p.y * ax.y + p.z * ax.z;
      amin = std::fmin(amin, d);
      amax = std::fmax(amax, d);
    }
    for (const geo_point_s& p : cb) {
      double d = p.x * ax.x + p.y * ax.y + p.z * ax.z;
      bmin = std::fmin(bmin, d);
      bmax = std::fmax(bmax, d);
    }
    // At most one of the two differences is positive. Intervals [0, 1] and [3, 4] give 2 and -4,
    // so the gap is 2; [0, 2] and [1, 3] give -1 and -3, an overlap of 1. Keeping the largest gap
    // means a single separating axis makes the result positive.
    best = std::fmax(best, std::fmax(bmin - amax, amin - bmax));
  }
  return best;
}

TEST(GeoObb, OverlapAgreesWithBruteForceSeparatingAxes) {
  std::mt19937_64 rng(4242);
  int overlapping = 0, apart = 0;
  for (int k = 0; k < 5000; ++k) {
    const OBB_s a = RandomBox(rng), b = RandomBox(rng);
    const double sep = LargestSeparation(a, b);
    if (std::fabs(sep) < 1e-6) continue;  // grazing: left to rounding
    const bool want = sep < 0;
    EXPECT_EQ(OBBOverlap(a, b, 0), want) << k << " separation " << sep;
    // Swapping the boxes exchanges the roles of their axes in the test but must not change the
    // answer.
    EXPECT_EQ(OBBOverlap(b, a, 0), want) << k;
    (want ? overlapping : apart)++;
  }
  // Guards against a run in which nearly all pairs fall on one side and the agreement proves
  // little.
  EXPECT_GT(overlapping, 500);
  EXPECT_GT(apart, 500);
}

TEST(GeoObb, CornersInTheirOrder) {
  // A quarter turn about z with three different extents, so swapped axes or extents would show.
  const geo_point_s axes[3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  const double ext[3] = {1, 2, 3};
  const OBB_s b(geo_point_s(10, 20, 30), axes, ext);
  const std::array<geo_point_s, 8> c = OBBCorners(b);
  const int signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                           {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
  // Corner 0, with all signs negative, is (10 + 2, 20 - 1, 30 - 3) = (12, 19, 27).
  for (int k = 0; k < 8; ++k) {
    // s0 = (0, 1, 0), s1 = (-2, 0, 0), s2 = (0, 0, 3)
    EXPECT_DOUBLE_EQ(c[k].x, 10 - 2.0 * signs[k][1]) << k;
    EXPECT_DOUBLE_EQ(c[k].y, 20 + 1.0 * signs[k][0]) << k;
    EXPECT_DOUBLE_EQ(c[k].z, 30 + 3.0 * signs[k][2]) << k;
  }
}

TEST(GeoObb, FromAxisAlignedBoxInASystem) {
  // System at (100, 0, 0) turned a quarter about z.
  const CoordSys_s sys(geo_point_s(100, 0, 0), geo_point_s(100, 50, 0), geo_point_s(50, 0, 0), 0);
  // The midpoint (5, 2, 1) goes 5 along global +y and 2 along global -x from (100, 0, 0), giving
  // (98, 5, 1). The extents are half of 10, 4 and 2.
  const OBB_s b = OBBFromBox(geo_point_s(0, 0, 0), geo_point_s(10, 4, 2), sys);
  EXPECT_NEAR(b.c.x, 98, 1e-9);
  EXPECT_NEAR(b.c.y, 5, 1e-9);
  EXPECT_NEAR(b.c.z, 1, 1e-9);
  EXPECT_EQ(b.e[0], 5.0);
  EXPECT_EQ(b.e[1], 2.0);
  EXPECT_EQ(b.e[2], 1.0);
  EXPECT_NEAR(b.u[0].y, 1, 1e-12);
  EXPECT_NEAR(b.u[1].x, -1, 1e-12);
  // (0, 1, 0) cross (-1, 0, 0) is (0, 0, 1), so the turned axes stay right-handed.
  EXPECT_NEAR(b.u[2].z, 1, 1e-12);
  // A system without axes: the midpoint itself.
  const CoordSys_s none;
  const OBB_s m = OBBFromBox(geo_point_s(0, 0, 0), geo_point_s(10, 4, 2), none);
  EXPECT_EQ(m.c.x, 5.0);
  // The cross product of two zero axes is zero too and must be left undivided.
  EXPECT_TRUE(std::isfinite(m.u[2].x));
}

TEST(GeoObb, TextForm) {
  const OBB_s b = UnitBox({1.5, -2, 3});
  const std::string s = b.ToString(3, "  ");
  const std::string want =
      "  geometry::OBB_s OBB3;\n"
      "  OBB3.c = {   1.50,  -2.00,   3.00 };\n"
      "  OBB3.u[0] = {   1.00,   0.00,   0.00 };\n"
      "  OBB3.u[1] = {   0.00,   1.00,   0.00 };\n"
      "  OBB3.u[2] = {   0.00,   0.00,   1.00 };\n"
      "  OBB3.e[0] =   1.00;\n"
      "  OBB3.e[1] =   1.00;\n"
      "  OBB3.e[2] =   1.00;\n"
      "\n";
  // Compares the whole text, including the padding to six characters and the closing blank line,
  // which has no prefix.
  EXPECT_EQ(s, want);
}

// Beyond 999 characters: a long prefix and huge numbers give the whole text
// (the sanitizer build shows that nothing runs past a store).
TEST(GeoObb, LongTextIsNotCut) {
  // With two decimals 1e300 takes 304 characters, far beyond the field width of six.
  OBB_s b = UnitBox({1e300, -1e300, 0});
  const std::string prefix(400, ' ');
  const std::string s = b.ToString(7, prefix);
  // The prefix alone makes up 8 x 400 = 3200 characters.
  EXPECT_GT(s.size(), 3000u);
  EXPECT_EQ(s.compare(0, 400, prefix), 0);
  EXPECT_EQ(s.substr(s.size() - 3), ";\n\n");
  size_t lines = 0;
  for (char ch : s) lines += ch == '\n';
  // One line for the declaration, one for the centre, three axes, three extents and the blank
  // line.
  EXPECT_EQ(lines, 9u);
}

}  // namespace
