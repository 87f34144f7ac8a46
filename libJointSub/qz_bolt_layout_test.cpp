// The common grid (placing type 3) and the thinning by deletion code; the
// layouts that need parts run end to end against hostsim.
#include "libJointSub/qz_bolt_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the grid that placing type 3 builds from a bolt-group record and the thinning that a
// deletion code applies afterwards. Each test fills a zeroed record, whose gap lists start at
// index 1, runs a layout call and compares the count and positions in order. Bolts run along y
// first, then step along x, so a block is one run of equal x. Return codes, printed messages and
// what happens to the old count on refusal are checked too. No part or section is needed, so those
// arguments stay 0 and null.
qz_screw_parameters_s grid_record(int nw, int nb) {
  qz_screw_parameters_s s;
  std::memset(&s, 0, sizeof s);
  qz_screw_nw(&s) = nw;
  qz_screw_nb(&s) = nb;
  qz_screw_diameter(&s) = 20;
  return s;
}

struct Bolt {
  double x, y;
  bool operator==(const Bolt& o) const { return x == o.x && y == o.y; }
};

// Reads only the first g.number entries, so the arrays' unused tail can't affect a comparison.
std::vector<Bolt> bolts(const qz_screw_positions_s& g) {
  std::vector<Bolt> v;
  for (int k = 0; k < g.number; ++k) v.push_back({g.x[k], g.y[k]});
  return v;
}

// lwtyp decides where the rows start. Type 2 centres them: one gap of 60 gives -30 and 30. Type 3
// mirrors: offset 20 and gap 50 give -20 and -70. Type 1 counts up from the offset: 10, then 10 +
// 40 = 50, then 50 + 45 = 95. A single row has no gap to centre, so it sits at its offset even
// under type 2.
TEST(BoltLayout, CommonGridTable) {
  struct Case {
    const char* name;
    int nw, nb, lwtyp;
    double w_offset;
    std::vector<double> lw, lb;
    std::vector<Bolt> expected;
  } cases[] = {
      {"centred", 2, 3, 2, 0, {60}, {70, 80}, {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}}},
      {"mirrored", 2, 1, 3, 20, {50}, {}, {{0, -20}, {0, -70}}},
      {"from one side", 3, 1, 1, 10, {40, 45}, {}, {{0, 10}, {0, 50}, {0, 95}}},
      {"one bolt", 1, 1, 2, 0, {}, {}, {{0, 0}}},
      {"one row at its offset, centring nothing", 1, 2, 2, -82.5, {0}, {100, 0}, {{0, -82.5}, {100, -82.5}}},
  };
  for (const Case& c : cases) {
    qz_screw_parameters_s s = grid_record(c.nw, c.nb);
    qz_screw_lwtyp(&s) = c.lwtyp;
    qz_screw_w_offset(&s) = c.w_offset;
    // The lists are used from index 1, so gap i of the case goes to element i + 1 and element 0
    // stays zero.
    for (size_t i = 0; i < c.lw.size(); ++i) s.lw[i + 1] = c.lw[i];
    for (size_t i = 0; i < c.lb.size(); ++i) s.lb[i + 1] = c.lb[i];
    qz_screw_positions_s g{};
    EXPECT_EQ(qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0), 1) << c.name;
    EXPECT_EQ(bolts(g), c.expected) << c.name;
  }
}

TEST(BoltLayout, CommonGridRefusesEmptyAndOversizedGroups) {
  qz_screw_parameters_s s = grid_record(0, 3);
  qz_screw_positions_s g{};
  EXPECT_EQ(qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0), 0);
  EXPECT_EQ(g.number, 0);
  // 11 * 10 = 110 exceeds the 100 positions a grid holds. The count is preset to 7 to show that
  // this refusal leaves the grid as it was, whereas an unknown type sets the count to 0.
  s = grid_record(11, 10);
  g.number = 7;
  EXPECT_EQ(qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0), 0);
  EXPECT_EQ(g.number, 7);  // untouched
  // More lines in one direction than the spacing list holds, the other count
  // 0: refused before the list is summed.
  s = grid_record(1000, 0);
  // Centring needs the sum of the gaps, here 999 of them. The product 1000 * 0 is 0, so a limit on
  // the product alone would let this record through.
  qz_screw_lwtyp(&s) = 2;
  EXPECT_EQ(qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0), 0);
  EXPECT_EQ(g.number, 7);
  testing::internal::CaptureStdout();
  s = grid_record(2, 2);
  EXPECT_EQ(qz_screw_placing(9, 0, 0, &s, nullptr, &g, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown screw_placing type 9\n");
  EXPECT_EQ(g.number, 0);
}

// Type 3 is accepted by qz_screw_placing but not by qz_screw_positions, which prints two messages
// and clears the old count of 5.
TEST(BoltLayout, PositionTypeThreeIsUnknown) {
  qz_screw_parameters_s s = grid_record(2, 2);
  qz_screw_positions_s g{};
  g.number = 5;
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_screw_positions(3, 0, 0, &s, nullptr, &g, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unknown screw position type 3\n  *** qz_screw_positions failed\n");
  EXPECT_EQ(g.number, 0);
}

// Bolt k, counted from 0, lies at x = 100 * (k / 3) and y = 50 * (k % 3), so k = 5 is at (100,
// 100). The printed bolt numbers start at 1, so that bolt is #6.
qz_screw_positions_s three_by_three() {
  qz_screw_parameters_s s = grid_record(3, 3);
  s.lw[1] = s.lw[2] = 50;
  s.lb[1] = s.lb[2] = 100;
  qz_screw_positions_s g{};
  qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0);
  return g;
}

// Codes 1 and 2 shift bolts along x by half the 100 gap, codes 3 and 4 along y by half the 50 gap.
// A bolt with no neighbour to move towards is dropped and the rest close up in order. Code 0
// changes nothing and returns 0, as does an empty grid with a real code.
TEST(BoltLayout, DeletionCodes) {
  struct Case {
    int code;
    std::vector<Bolt> expected;
    const char* printed;
  } cases[] = {
      {0, {{0, 0}, {0, 50}, {0, 100}, {100, 0}, {100, 50}, {100, 100}, {200, 0}, {200, 50}, {200, 100}}, ""},
      // Offsets 0 and 2 move halfway to the next block; the last block loses them.
      {1, {{50, 0}, {0, 50}, {50, 100}, {150, 0}, {100, 50}, {150, 100}, {200, 50}},
       "Bolt delete #7.\nBolt delete #9.\n"},
      {2, {{0, 0}, {50, 50}, {0, 100}, {100, 0}, {150, 50}, {100, 100}, {200, 0}, {200, 100}},
       "Bolt delete #8.\n"},
      // Blocks 0 and 2: bolts move halfway along the block, its last one goes.
      {3, {{0, 25}, {0, 75}, {100, 0}, {100, 50}, {100, 100}, {200, 25}, {200, 75}},
       "Bolt delete #3.\nBolt delete #9.\n"},
      {4, {{0, 0}, {0, 50}, {0, 100}, {100, 25}, {100, 75}, {200, 0}, {200, 50}, {200, 100}},
       "Bolt delete #6.\n"},
  };
  for (const Case& c : cases) {
    // Thinning edits the grid in place, so each code needs a fresh one.
    qz_screw_positions_s g = three_by_three();
    testing::internal::CaptureStdout();
    EXPECT_EQ(qz_delete_screw_positions(c.code, &g), c.code > 0 ? 1 : 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.code;
    EXPECT_EQ(bolts(g), c.expected) << c.code;
  }
  qz_screw_positions_s empty{};
  EXPECT_EQ(qz_delete_screw_positions(1, &empty), 0);
}

// The same 3 by 3 grid with code 1 in its record ends at 9 - 2 = 7 bolts, and placing still
// returns 1.
TEST(BoltLayout, PlacingThinsByTheRecordsCode) {
  qz_screw_parameters_s s = grid_record(3, 3);
  s.lw[1] = s.lw[2] = 50;
  s.lb[1] = s.lb[2] = 100;
  s.deletion_code = 1;
  qz_screw_positions_s g{};
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_screw_placing(3, 0, 0, &s, nullptr, &g, 0), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.number, 7);
}

TEST(BoltLayout, DeletionStaysInsideARaggedGrid) {
  // A count that is not a whole number of blocks never reads past it.
  qz_screw_positions_s g{};
  g.number = 5;
  const double x[5] = {0, 0, 100, 100, 200}, y[5] = {0, 50, 0, 50, 0};
  for (int k = 0; k < 5; ++k) {
    g.x[k] = x[k];
    g.y[k] = y[k];
  }
  testing::internal::CaptureStdout();
  // With blocks of two, the partner of bolt index 3 in the next block would be index 5, which is
  // past the count. Four bolts remain.
  EXPECT_EQ(qz_delete_screw_positions(2, &g), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.number, 4);
}

}  // namespace
