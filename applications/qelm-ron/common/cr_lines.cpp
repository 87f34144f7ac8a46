// Line tests: dot products, angles, square and parallel tests.
#include "applications/qelm-ron/common/cr_lines.h"

#include <algorithm>
#include <cmath>

#include "libJointSub/qz_point_ops.h"

namespace {

// Compares two lines by the difference vectors Q - P and S - R, so their directions and lengths
// count but not where they lie. The angle and square tests weigh the dot product against the
// product of the lengths. The parallel test goes through the joint API instead and makes user
// points on the way. The rectangle test stands apart and measures how far a centre lies outside
// the sides.
constexpr double kPi = 3.141592653589793;
constexpr double kParallel = 0.002;

double length_of(const geo_point_s* a, const geo_point_s* b) {
  const double dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

double DotOfDifferences(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S) {
  return (Q->x - P->x) * (S->x - R->x) + (Q->y - P->y) * (S->y - R->y) + (Q->z - P->z) * (S->z - R->z);
}
double DotOfDifferencesCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S) {
  return DotOfDifferences(P, Q, R, S);
}

double PointDistance(const geo_point_s* p, const geo_point_s* q) { return length_of(p, q); }

double AngleBetweenLines(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S) {
  const double lengths = length_of(P, Q) * length_of(R, S);
  if (!(lengths > 0.0)) return 0.0;
  // fabs folds obtuse angles, so 135 degrees reads as 45. The cap at 1 stops rounding from taking
  // acos out of its domain, which would give a NaN.
  const double c = std::min(1.0, std::fabs(DotOfDifferences(P, Q, R, S)) / lengths);
  return std::acos(c) * 180.0 / kPi;
}

bool LinesWithinAngleOfSquare(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S,
                              double angle) {
  // With a line of no length both sides are 0, so the answer is false.
  return std::cos((90.0 - angle) * kPi / 180.0) * length_of(P, Q) * length_of(R, S) >
         std::fabs(DotOfDifferences(P, Q, R, S));
}

bool LinesAreParallel(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S) {
  const double la = qz_point_distance(P, Q);
  const double lb = qz_point_distance(R, S);
  geo_point_s* origin = nullptr;
  geo_point_s* cross = nullptr;
  qz_point(&origin, 0.0, 0.0, 0.0);
  qz_vector_product(&cross, P, Q, R, S);
  if (!origin || !cross || !(la * lb > 0.0)) return false;
  // The ratio is the sine of the angle: 0.1 degree gives 0.00175 and passes, 0.2 gives 0.00349 and
  // fails.
  return qz_point_distance(origin, cross) / (la * lb) < kParallel;
}
bool LinesAreParallelCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S) {
  return LinesAreParallel(P, Q, R, S);
}

bool CircleReachesRectangle(double x, double y, double diameter, double xmin, double ymin, double xmax, double ymax) {
  // For (103, 104) against 0 to 100 the overshoots are 3 and 4, so the distance is 5 and the
  // radius must exceed 5.05.
  const double over_x = std::max(0.0, xmin - x) + std::max(0.0, x - xmax);
  const double over_y = std::max(0.0, ymin - y) + std::max(0.0, y - ymax);
  return diameter / 2.0 > std::sqrt(over_x * over_x + over_y * over_y) + 0.05;
}
