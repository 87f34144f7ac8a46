// Checks shared by the geometry unit tests.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/geo_point.h"

constexpr double kPi = 3.141592653589793;

// Each coordinate within tol of its expected value.
inline void ExpectPoint(const geo_point_s& p, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// No coordinate is NaN or infinite.
inline bool Finite(const geo_point_s& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
