// The rules of the notched member ends that need no host: the derived end
// position, the bolt standard by grade selector, the default bolt layout of
// an end and the notch-depth limits of the sections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/cleats/end_bolting.h"
#include "applications/qelm-ron/cleats/end_limit_check.h"
#include "applications/qelm-ron/cleats/member_end_setting.h"
#include "applications/qelm-ron/cleats/notched_end_joints.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"

namespace {

// A bolt record as the host hands it over: every number unset.
qz_screw_parameters_s UnsetBolt() {
  // Zeroing comes first, so the text fields and whatever the loops below leave out start as zero
  // and not as random bytes.
  qz_screw_parameters_s b{};
  for (int& i : b.ints) i = QZ_DEFAULT;
  for (double& d : b.doubles) d = QZ_DEFAULT_DOUBLE;
  // The entries these tests read begin at index 1, as in lb[1], and not at 0.
  for (double* a : {b.lw, b.lb}) std::fill(a, a + 101, QZ_DEFAULT_DOUBLE);
  for (double* a : {b.rw, b.rb}) std::fill(a, a + 3, QZ_DEFAULT_DOUBLE);
  return b;
}

// Each expected value lies a whole number of millimetres from lo or hi, so the fraction of that
// end survives. With lo = -20.4 and x = 0, floor(20.4 + 1.05) = 21 gives 0.6; mirrored about zero,
// hi = 20.4 gives -0.6. At the middle, floor(100 + 1.05) = 101 is taken from hi.
TEST(NotchedEndRules, TheDerivedEndPositionKeepsTheEndsFractionOfAMillimetre) {
  const struct {
    const char* what;
    double lo, hi, x, expected;
  } cases[] = {
      {"end 10.3 beyond the origin: 10.3 - ceil(9.25)", 10.3, 6000, 0, 0.3},
      {"end 0.7 beyond: pulled back onto 0.7 - ceil(-0.35)", 0.7, 6000, 0, 0.7},
      {"origin inside, nearer lo: lo + floor(x - lo + 1.05)", -20.4, 5979.6, 0, -20.4 + 21},
      {"origin inside, nearer hi: hi - floor(hi - x + 1.05)", -5979.6, 20.4, 0, 20.4 - 21},
      {"origin beyond hi: hi + ceil(x - hi - 1.05)", -6000, -10.3, 0, -10.3 + 10},
      {"origin exactly at the middle counts as nearer hi", -100, 100, 0, 100 - 101},
  };
  for (const auto& c : cases) EXPECT_NEAR(RoundDerivedEndPosition(c.lo, c.hi, c.x), c.expected, 1e-9) << c.what;
}

// Without the detail flag, grades 0 to 2 replace the whole text, while 3 to 5 append XOX or CSK to
// the given one, chosen by the counter form. With the flag, grades 0 to 4 select a fixed text and
// 5 leaves the given one as it was.
TEST(NotchedEndRules, TheBoltStandardByGradeSelector) {
  const struct {
    int grade, counterForm;
    bool detail;
    const char* expected;
  } cases[] = {
      {0, 1, false, "8.8XOX"}, {1, 1, false, "4.6XOX"}, {2, 0, false, "8.8CSK"},
      {3, 1, false, "GIVENXOX"}, {4, 0, false, "GIVENCSK"}, {5, 1, false, "GIVENXOX"},
      {0, 0, true, "8.8XOX"},  {1, 0, true, "4.6XOX"},  {2, 1, true, "8.8XOX"},
      {3, 1, true, "4.6CSK"},  {4, 1, true, "8.8CSK"},  {5, 0, true, "GIVEN"},
  };
  for (const auto& c : cases) {
    // Both fields are refilled for every case, because an appended suffix would otherwise build on
    // the previous result.
    char bolt[86] = "GIVEN", joint[80] = "GIVEN";
    WriteNotchedEndBoltStandard(c.grade, c.counterForm, c.detail, bolt, joint);
    const std::string what = std::to_string(c.grade) + (c.detail ? " detail" : " joint");
    EXPECT_STREQ(bolt, c.expected) << what;
    EXPECT_STREQ(joint, c.expected) << what;
  }
  // A full field keeps its terminating zero: the head is cut.
  char bolt[86], joint[80];
  // The bolt text is 79 characters long, and the joint text below is 78, which leaves room for
  // just one more.
  std::memset(bolt, 'A', sizeof bolt);
  bolt[79] = '\0';
  std::memset(joint, 'B', sizeof joint);
  joint[78] = '\0';
  WriteNotchedEndBoltStandard(7, 1, false, bolt, joint);
  // The array has 86 bytes, yet nothing is added: the text is held to 79 characters and its zero,
  // whatever the array's size. In the joint field only the X of XOX fits, at index 78.
  EXPECT_EQ(std::strlen(bolt), 79u);
  EXPECT_EQ(std::string(joint).substr(77), "BX");
}

TEST(NotchedEndRules, TheDefaultBoltLayoutOfAnEnd) {
  const struct {
    const char* what;
    int type;
    double depth, bottomNotch;
    int count;
    double first, spacing;
  } cases[] = {
      {"rows from the top: 50, 100, 150 above 175", 1, 200, 25, 3, 50, 50},
      {"rows from the top: 175 is not above 175", 1, 225, 50, 3, 50, 50},
      {"centred, shallow: one bolt at the middle, no spacing", 2, 90, 25, 1, 45, QZ_DEFAULT_DOUBLE},
      {"centred, 145.5 is not below 145.5", 2, 145.5, 25, 2, 145.5 / 2 - 40, 80},
      {"centred, 145.4", 2, 145.4, 25, 2, 145.4 / 2 - 25, 50},
      {"centred, deep", 2, 300, 25, 2, 150 - 75, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qz_screw_parameters_s b = UnsetBolt();
    qz_screw_lbtyp(&b) = c.type;
    EXPECT_EQ(DefaultEndBoltLayout(&b, 25, c.bottomNotch, c.depth), 1);
    EXPECT_EQ(qz_screw_nw(&b), 1);
    EXPECT_EQ(qz_screw_nb(&b), c.count);
    EXPECT_DOUBLE_EQ(BoltFirstOffset(&b), c.first);
    // For a single bolt the spacing must still hold the unset mark from UnsetBolt, not zero.
    EXPECT_DOUBLE_EQ(b.lb[1], c.spacing);
    EXPECT_DOUBLE_EQ(qz_screw_diameter(&b), 12.0);
    EXPECT_DOUBLE_EQ(BoltTolerance(&b), 2.0);
    EXPECT_DOUBLE_EQ(BoltEdgeDistance(&b), 20.0);
  }
  // The edge distance by head and size; another layout type only counts one bolt across.
  const struct {
    double diameter;
    const char* standard;
    double edge;
  } edges[] = {{12, "8.8XOX", 20}, {12, "8.8CSK", 25}, {16, "8.8XOX", 25}};
  for (const auto& e : edges) {
    qz_screw_parameters_s b = UnsetBolt();
    qz_screw_lbtyp(&b) = 1;
    // Diameter and standard are set before the call, since the edge distance is derived from both:
    // 20 for a 12 mm XOX, 25 once the head is CSK or the size is 16.
    qz_screw_diameter(&b) = e.diameter;
    std::strcpy(BoltStandardText(&b), e.standard);
    DefaultEndBoltLayout(&b, 25, 25, 200);
    EXPECT_DOUBLE_EQ(BoltEdgeDistance(&b), e.edge) << e.diameter << " " << e.standard;
  }
  qz_screw_parameters_s b = UnsetBolt();
  qz_screw_lbtyp(&b) = 3;
  EXPECT_EQ(DefaultEndBoltLayout(&b, 25, 25, 200), 0);
  EXPECT_EQ(qz_screw_nw(&b), 1);
  // The refused type still gets its count across, but the count along stays unset, so a result of
  // 0 does not mean an untouched record.
  EXPECT_TRUE(IsUnset(qz_screw_nb(&b)));
}

TEST(NotchedEndRules, NotchDepthLimitsOfTheSections) {
  const struct {
    int depth, largest;
  } cases[] = {{145, 46}, {175, 61}, {205, 76}, {235, 91}, {265, 106}, {300, 124}, {350, 149}, {200, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(LargestNotchDepth(c.depth), c.largest) << c.depth;
}

}  // namespace
