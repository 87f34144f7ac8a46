// The span a back mark's bolt line may lie in on each kind of section: worked
// by hand from the sections' dimensions and the bolt's hole.
#include "applications/qelm-ron/common/back_mark_fit.h"

#include <gtest/gtest.h>

#include "libJointSub/qz_part_query.h"

namespace {

qz_profile_data_s Section(int type, double d16, double d24, double d32, double d40) {
  qz_profile_data_s s{};
  s.type = type;
  s.dims[0] = d16;
  s.dims[1] = d24;
  s.dims[2] = d32;
  s.dims[3] = d40;
  return s;
}

TEST(BackMarkFit, EachLinesHoleLiesOnTheFlatOfItsLeg) {
  const struct {
    const char* what;
    qz_profile_data_s section;
    int mark;
    double hole;
    bool known;
    double from, to;
  } cases[] = {
      // An angle: mark 3 on the first leg, its hole clear of the second leg's thickness and inside the toe; mark 1
      // on the second leg, clear of the first leg's thickness.
      {"angle 140 x 60 x 6, first leg", Section(2, 140, 60, 6, 6), 3, 14, true, 6 + 7, 140 - 7},
      {"angle 140 x 60 x 6, second leg", Section(2, 140, 60, 6, 6), 1, 14, true, 6 + 7, 60 - 7},
      {"angle 150 x 75 x 10", Section(2, 150, 75, 10, 10), 1, 14, true, 10 + 7, 75 - 7},
      {"angle with legs of two thicknesses", Section(2, 100, 60, 5, 8), 3, 14, true, 8 + 7, 100 - 7},
      // A flat: both edges free; it has no flange for mark 1.
      {"plate 150 wide", Section(5, 150, 3, 3, 3), 3, 14, true, 7, 150 - 7},
      {"plate, mark 1", Section(5, 150, 3, 3, 3), 1, 14, false, 0, 0},
      // A channel: the web between flanges of byte 40's thickness; the flange from the web (byte 32) to a free tip.
      {"channel 242 x 40, web", Section(4, 242, 40, 6, 8), 3, 18, true, 8 + 9, 242 - 8 - 9},
      {"channel 242 x 40, flange", Section(4, 242, 40, 6, 8), 1, 18, true, 6 + 9, 40 - 9},
      // A firm lipped C: one wall thickness.
      {"lipped C 200 x 65 x 1.6, web", Section(16, 200, 65, 1.6, 18), 3, 14, true, 1.6 + 7, 200 - 1.6 - 7},
      {"lipped C 200 x 65 x 1.6, flange", Section(16, 200, 65, 1.6, 18), 1, 18, true, 1.6 + 9, 65 - 9},
      {"Z 200 x 62 x 1.6, web", Section(15, 200, 62, 1.6, 18), 3, 14, true, 8.6, 191.4},
      // A section the rule does not know (an I section) is not judged.
      {"I section", Section(1, 300, 150, 7.1, 10.7), 3, 14, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoltLineSpan span{};
    ASSERT_EQ(BoltLineSpanOf(c.section, c.mark, c.hole, &span), c.known);
    if (!c.known) continue;
    EXPECT_DOUBLE_EQ(span.from, c.from);
    EXPECT_DOUBLE_EQ(span.to, c.to);
  }
}

TEST(BackMarkFit, MarksThatAreTheSectionsOwnAreNotJudged) {
  MemberBackMark own{{5, 0, 5, 0}, {}, 0};  // no table: the section's own marks
  EXPECT_TRUE(BackMarkLinesFit("FLM-Q1", own, 3, 12, 14));
}

}  // namespace
