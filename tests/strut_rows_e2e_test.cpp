// The strut rows of a bay end to end: hostsim runs the harness macro 94
// (PlaceStrutRows, tests/harness/ties_harness_entries.h) on
// testdata/models/strut_rows.json, and the model after the run is compared with
// values worked out by hand.
//
// The roof of tiled_roof.json (rafters at x 0, 3000 and 8000, purlins 1011-1015
// up the slope, all facing one way), and a second bay far off: rafters 1004 (x
// 20000) and 1005 (x 23000) with purlins 1021 (as 1011) and 1022 (as 1012 but
// running the other way, so the two face alternately).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostsim/solid.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/harness/joints_harness_path.h"

namespace strut_rows_e2e_test {

constexpr int kMacro = 230000094;

class StrutRows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("strut_rows.json", harness_program(), kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  // The x of each strut that request k made.
  static std::multiset<double> StrutXs(size_t k) {
    std::multiset<double> xs;
    for (const hostsim::Part* p : S().parts_named(k, "STRUT")) xs.insert(p->points[0].x);
    return xs;
  }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> StrutRows::s_;

TEST_F(StrutRows, TheSampleRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), 5u);
}

// "number" 4 over the 5000 bay between x 3000 and 8000: five spaces of 1000,
// rows at x 4000 to 7000, a strut between each of the four pairs of purlins.
// Absent over the 3000 bay: two spaces, one row at 1500.
TEST_F(StrutRows, RowsByNumberOrBySpacing) {
  ASSERT_EQ(S().runs.size(), 5u);
  EXPECT_TRUE(S().messages_of(0).empty());
  std::multiset<double> four;
  for (double x : {4000, 5000, 6000, 7000})
    for (int pair = 0; pair < 4; ++pair) four.insert(x);
  EXPECT_EQ(StrutXs(0), four);
  EXPECT_TRUE(S().messages_of(2).empty());
  EXPECT_EQ(StrutXs(2), (std::multiset<double>{1500, 1500, 1500, 1500}));
  const std::string& out = S().run().out;
  EXPECT_NE(out.find("Rafter 1 = 1002\nRafter 2 = 1003\nPurlin[ 0 ] = 1011\nPurlin[ 1 ] = 1012\nPurlin[ 2 ] = 1013\n"
                     "Purlin[ 3 ] = 1014\nPurlin[ 4 ] = 1015\nValid To Continue.\nBay Length = 5000.00\n"),
            std::string::npos);
  EXPECT_NE(out.find("Bay Length = 3000.00\n"), std::string::npos);
}

// The struts run axis to axis from the B20520 purlin 1014 (axis u = 0.8 y + 0.6 z = 3500, n = -0.6 y + 0.8 z =
// 252.5, its web on the downslope side, the web's back at 3500 - 70 / 2 = 3465) down to the B17516 1013 (u 2500,
// n 237.5): each leans 15 in 1000 against 1014's web. Starting at 1014, each is fitted at the web's back where its
// axis meets it, square to itself (the joint's x), and its strut-end angle L60*80*2.7 (140 along the strut's z, in
// the plane of u and n) is made in the strut's system at the fitted end: the angle's back lies in that end plane,
// so its corner 70 from the axis stands 70 x 15 / |(1000, 15)| = 1.04988 into the web, as the check allows by rule.
// In each of request 1's four rows and request 3's row.
TEST_F(StrutRows, TheStrutEndAnglesStandSquareToTheirStrutsAtTheFittedEnd) {
  ASSERT_EQ(S().runs.size(), 5u);
  const hostsim::Vec u{0, 0.8, 0.6};
  std::map<int, const hostsim::Part*> strutOf;  // each angle's strut, by the union that joins them
  for (const auto& kv : S().model().parts())
    for (const auto& joined : kv.second.unions)
      if (kv.second.name == "STRUT") strutOf[joined.first] = &kv.second;
  int onWeb = 0;
  for (const auto& kv : S().model().parts()) {
    const hostsim::Part& p = kv.second;
    if (p.profile != "L60*80*2.7") continue;
    double lo = 1e300, hi = -1e300;
    for (const auto& piece : S().model().part_solid(p.id).pieces)
      for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) {
        lo = std::min(lo, hostsim::dot(v, u));
        hi = std::max(hi, hostsim::dot(v, u));
      }
    if (lo < 3300 || hi > 3500) continue;  // an angle elsewhere: of another purlin, or of a rod
    ++onWeb;
    SCOPED_TRACE(p.id);
    EXPECT_NEAR(hi, 3465 + 70 * 15 / std::hypot(1000.0, 15.0), 1e-6);
    ASSERT_EQ(strutOf.count(p.id), 1u);
    const hostsim::Part& strut = *strutOf[p.id];
    const hostsim::Vec a = strut.points[0], b = strut.points[1];
    const hostsim::Vec d = hostsim::unit(hostsim::dot(b - a, u) < 0 ? b - a : a - b);  // from 1014 down the strut
    const hostsim::Vec end = a + (b - a) * ((3465 - hostsim::dot(a, u)) / hostsim::dot(b - a, u));
    double back = 1e300;
    for (const auto& piece : S().model().part_solid(p.id).pieces)
      for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) back = std::min(back, hostsim::dot(v - end, d));
    EXPECT_NEAR(back, 0.0, 1e-6);
  }
  EXPECT_EQ(onWeb, 5);
}

TEST_F(StrutRows, RefusalsMakeNothing) {
  ASSERT_EQ(S().runs.size(), 5u);
  const struct {
    size_t request;
    const char* message;
  } refusals[] = {{1, "message joint joint_msg_104056 1"},
                  {3, "message joint joint_msg_101401 1"},
                  {4, "message joint joint_msg_101154 1"}};
  for (const auto& r : refusals) {
    SCOPED_TRACE("request " + std::to_string(r.request + 1));
    EXPECT_EQ(S().messages_of(r.request), std::vector<std::string>{r.message});
    EXPECT_TRUE(S().runs[r.request]->created.empty());
    // A refusal fails, as the shipped macro's does: the entry answers 0.
    EXPECT_EQ(S().status_of(r.request), "failed (2)");
  }
  for (size_t laid : {0, 2}) EXPECT_EQ(S().status_of(laid), "done (0)") << "request " << laid + 1;
  // One purlin is refused before anything is printed.
  EXPECT_EQ(S().run().out.find("Purlin[ 0 ] = 1011\nValid"), std::string::npos);
}

}  // namespace
