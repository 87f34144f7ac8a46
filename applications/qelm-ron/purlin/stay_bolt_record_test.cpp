// The side of the rafter centre a stay's landing stands on.
#include "applications/qelm-ron/purlin/stay_bolt_record.h"

#include <gtest/gtest.h>

namespace {

TEST(StayLandingSide, AnOriginOnTheCentreLineStandsOnNeitherSideWhateverItsRounding) {
  const struct {
    double x, originX;
    bool onSide;
  } cases[] = {
      {450, 23.55, true},     {450, -23.55, false}, {-450, -23.55, true}, {-450, 23.55, false},
      {0, -23.55, true},      // a point on the centre line counts with the negative side
      {450, 0.0, false},      {-450, 0.0, false},   {450, 1e-9, false},   {-450, -1e-9, false},
      {450, 1.1e-6, true},    {-450, -1.1e-6, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnStaySide(c.x, c.originX), c.onSide) << c.x << " " << c.originX;
}

}  // namespace
