/*
 * Pins the shape chosen just below and exactly on each slope limit, and just below the half-degree
 * gap between the ends.
 */
#include "applications/qelm-ron/ties/tie_rod_macro.h"

#include <gtest/gtest.h>

TEST(TieRodShape, BySlopesOfTheTwoEnds) {
  const struct {
    double s1, s2;
    int shape;
  } cases[] = {{11.4, 11.6, 1}, {11.6, 11.4, 2}, {11.5, 11.5, 2}, {20.4, 20.4, 2},
               {20.5, 20.5, 3}, {5, 6, 3},       {0, 0, 1},       {15, 15.49, 2}};
  for (const auto& c : cases) EXPECT_EQ(TieRodShapeBySlopes(c.s1, c.s2), c.shape) << c.s1 << " " << c.s2;
}
