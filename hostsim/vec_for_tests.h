// Points compared within a tolerance, for hostsim's unit tests.
#pragma once

#include <gtest/gtest.h>

#include "hostsim/sim_vec.h"

namespace hostsim {

inline void expect_near(const Vec& a, const Vec& b, double tol = 1e-6) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace hostsim
