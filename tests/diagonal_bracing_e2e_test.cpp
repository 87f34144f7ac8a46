// Macro 15 (diagonal roof bracing) end to end: hostsim runs the shipped process
// on testdata/models/diagonal_bracing.json, and the model after the run is
// compared with values worked out by hand.
//
// The model: two QELM-RON-Z17516 purlins along +x at global y 0 (1011) and
// 1500 (1012), axis at z 0, web 1.6 thick centred on the axis (faces at
// y +-0.8). One-bolt groups of kind 110 with their axis along +y, each in one
// purlin's web at z 30: 2001 at x 0 in 1011; 2002 (x 1500), 2003 (x 2398) and
// 2004 (x 2606) in 1012.
//
// The rope starts on the web face that looks toward the other group: (0, 0.8,
// 30) at 2001 and (x, 1499.2, 30) at the other. In 1011's system (x along the
// purlin, z across its web) the plan length is sqrt(dx^2 + 1498.4^2), the
// modelled length floor(L / 10) * 10 - 130, trimmed equally at both ends.
// Finished lengths (no owning joint, kind 110, Z of type 15: the wire-rope row
// of other types): A = dx + 50, B = 1498.4 + 5, Y = sqrt((A - 173)^2 + (B -
// 125)^2) + 25.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"

namespace {

constexpr int kMacro = 230000015;

class DiagonalBracing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = e2e::run_and_keep_sample("diagonal_bracing.json", e2e::bin_dir() + "/joints");
    for (const auto& kv : sample_->run.after->joints())
      if (kv.second.number == kMacro) macros_.push_back(&kv.second);
  }
  static void TearDownTestSuite() {
    macros_.clear();
    sample_.reset();
  }
  // The messages that request k (from 0) showed.
  static std::vector<std::string> MessagesOf(size_t k) {
    std::vector<std::string> out, now;
    size_t run = 0;
    for (const std::string& line : sample_->run.after->messages()) {
      if (line.rfind("mcmd_run_macro ", 0) == 0) {
        if (run++ == k) out = now;
        now.clear();
      } else {
        now.push_back(line);
      }
    }
    return out;
  }
  static std::unique_ptr<e2e::KeptSample> sample_;
  static std::vector<const hostsim::Joint*> macros_;
};
std::unique_ptr<e2e::KeptSample> DiagonalBracing::sample_;
std::vector<const hostsim::Joint*> DiagonalBracing::macros_;

struct RopeCase {
  size_t request;
  double x2;        // the far bolt's x
  double modelled;  // floor(L / 10) * 10 - 130
  std::vector<std::string> messages;
};

TEST_F(DiagonalBracing, TheSampleRunsClean) {
  const e2e::SampleRun& run = sample_->run;
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(macros_.size(), 5u);
}

TEST_F(DiagonalBracing, WireRopesBetweenTheFacingWebFaces) {
  ASSERT_EQ(macros_.size(), 5u);
  const hostsim::Model& m = *sample_->run.after;
  // 45 degrees: L = sqrt(1500^2 + 1498.4^2) = 2120.19, M = 1990; 32.0 degrees: L = 2827.65, M = 2690, warning.
  const RopeCase cases[] = {{0, 1500, 1990, {}}, {1, 2398, 2690, {"message joint joint_msg_101368 1"}}};
  for (const RopeCase& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request + 1));
    EXPECT_EQ(MessagesOf(c.request), c.messages);
    const hostsim::Joint& run = *macros_[c.request];
    ASSERT_EQ(run.created.size(), 1u);
    const hostsim::Part* rope = m.part(run.created[0]);
    ASSERT_NE(rope, nullptr);
    e2e::expect_member(*rope, "QELM-RON-MK", "WIREROPE", {0, 0.8, 30}, {c.x2, 1499.2, 30}, 0, 1, 0);
    EXPECT_EQ(rope->material, "43A");
    EXPECT_EQ(rope->assembly_prefix, "CR");
    EXPECT_EQ(rope->part_prefix, "WK");
    // Centred between the ends: both trimmed by (D - M) / 2, D the ends' distance (all at z 30).
    const double d = std::hypot(c.x2, 1498.4), trim = (d - c.modelled) / 2;
    EXPECT_NEAR(rope->pos.dx1, trim, 1e-6);
    EXPECT_NEAR(rope->pos.dx2, -trim, 1e-6);
    const double a = c.x2 + 50, b = 1498.4 + 5;
    const struct {
      const char* name;
      double value;
    } dims[] = {{"Dim_A", a}, {"Dim_B", b}, {"Dim_Y", std::hypot(a - 173, b - 125) + 25}};
    for (const auto& dim : dims) {
      const hostsim::AttrValue* v = m.attribute(rope->id, dim.name);
      ASSERT_NE(v, nullptr) << dim.name;
      EXPECT_NEAR(v->d, dim.value, 1e-6) << dim.name;
    }
  }
}

TEST_F(DiagonalBracing, RefusalsMakeNothing) {
  ASSERT_EQ(macros_.size(), 5u);
  // 29.9 degrees (atan(1498.4 / 2606)): no rope; one pick: counted and refused; a purlin picked: not a bolt.
  const std::vector<std::vector<std::string>> want = {
      {"message joint joint_msg_101367 1"}, {"message joint joint_msg_100751 1"}, {"message joint joint_msg_100752 1"}};
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("request " + std::to_string(k + 3));
    EXPECT_EQ(MessagesOf(k + 2), want[k]);
    EXPECT_TRUE(macros_[k + 2]->created.empty());
  }
  EXPECT_NE(sample_->run.out.find("Wrong Number of bolts.( 1 )\n"), std::string::npos);
  // Only the two ropes were added to the model's parts.
  EXPECT_EQ(sample_->run.after->parts().size(), 5u);
}

}  // namespace
