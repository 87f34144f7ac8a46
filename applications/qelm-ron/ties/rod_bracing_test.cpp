// The cleat bands of the rod bracing: 5-degree bands from 30 to 60, both ends
// inclusive, with gaps between them.
#include "applications/qelm-ron/ties/rod_bracing.h"

#include <gtest/gtest.h>

namespace {

TEST(CleatBandAngle, BandsByMeasuredAngle) {
  const struct {
    double angle;
    int band;
  } cases[] = {{29.99, 0}, {30.0, 30}, {32.5, 30}, {32.55, 0}, {32.6, 35}, {37.5, 35}, {37.55, 0},
               {42.6, 45}, {45.0, 45}, {47.5, 45}, {47.6, 50}, {52.5, 50}, {55.0, 55}, {57.55, 0},
               {57.6, 60}, {60.0, 60}, {60.01, 0}, {90.0, 0},  {-45.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CleatBandAngle(c.angle), c.band) << c.angle;
}

}  // namespace
