// The bay ties macro (macro 10) with a "Wire" list, end to end: hostsim runs
// the requests of testdata/models/bay_ties_wire.json in the real process.
//
// The bay is the roof bay of bay_ties_roof.json (see bay_ties_macro_e2e_test:
// rafters at global x 0 and 6000, four QELM-RON-Z17516 purlins 1600 apart up
// the rafter, u = (0, 0.986394, 0.164399) up the slope). Each purlin is also
// bolted to both rafters by a one-bolt 8.8XOX group through its web (axis u,
// on the purlin's axis) 50 into the bay: global x 50 and 5950.
//
// Purlin x runs along global -x from 6400: rafter 1001 lies at purlin x 6400,
// rafter 1002 at 400. The ropes start at the smaller: start 400, end 6400.
// With 3 tie positions step = 6000 / 4 = 1500. Pass 0 (j 0, remaining 3000):
// the lower hole near start + step - gap, the upper near start + 50 (the
// first gap); the end side near end - step + gap and end - 50. Pass 1 (j 1,
// remaining 0): with a gap of 0 the two sides join into one rope over three
// holes. A third pass would need remaining - 1 > step: none.
//
// Request 2 (run on the bay as request 1 left it: its holes lie 150 from
// the positions, beyond every search below), "ignore" 1 (spacing 0, gap 0),
// "Wire" "1 3" (pairs 1011/1012
// and 1013/1014): the ties and their holes lie on the positions 1500, 3000,
// 4500 (global x). Per pair:
//  - pass 0 start: lower hole near purlin x 1900 = global 4500, upper near
//    450 = global 5950 (the rafter bolt): a rope from (5950, upper) to
//    (4500, lower), "QELM-RON-MK";
//  - pass 0 end: lower near 4900 = global 1500, upper near 6350 = global 50;
//  - pass 1: lower near 3400 = global 3000 (both sides), upper near 1900 and
//    4900 = global 4500 and 1500: rope (4500, upper) -> (3000, lower) and a
//    second rope (1500, upper) -> (3000, lower) joined to it, "QELM-RON-ME".
// The rope ends lie on the purlin web faces that look at each other: the
// web is 1.6 thick, so the upper end 0.8 below its purlin's axis along u and
// the lower end 0.8 above. Plan length (the purlin's depth direction
// dropped) L: the ends are 1598.4 apart along u; modelled M = floor(L / 10)
// x 10 - 130; each end trimmed by (L - M) / 2 (the ends differ in x and u
// only, so the 3-D distance is L):
//  - 1450 along x: L = sqrt(1450^2 + 1598.4^2) = 2158.0970, M = 2020,
//    trim 69.0485;
//  - 1500 along x: L = sqrt(1500^2 + 1598.4^2) = 2192.0042, M = 2060,
//    trim 66.0021.
//
// Request 1, "Wire" "1 3" with the tables' spacing 300 (gap 50): the holes lie 150 either side
// of each position, but the lower hole is sought within 51 of 50 from the
// position: none is found, the rope list starts with 0, and the rope flow
// then reads the macro's first input, the rafter: one object that is no
// bolt group, "Wrong Number of bolts (1)." and message 100751 for each of
// the 2 pairs x 2 passes x 2 sides, and no rope.
//
// testdata/models/bay_ties_over_ties.json runs the macro three times over
// this bay, each run on the bay as the one before left it. A rope end never
// takes a hole of a tie end that another run made (its tie-end sub-joint's
// "typ" names another macro object): taking it would rebuild that run's
// sub-joint, a second clamp plate where the other run has one.
//  - Request 1: "ignore" 1, no "Wire": 9 ties on the positions 1500, 3000,
//    4500, 12 sub-joints.
//  - Request 2: "ignore" 1, "Wire" "1": its ties and holes on the same
//    positions as request 1's. Its searches find request 1's holes beside
//    its own and keep only its own (and the rafter bolts): pair 1's ropes of
//    request 2 above, and request 1's 12 sub-joints stay, their gaps 0.
//  - Request 3: the tables' spacing 300, "Wire" "1": its ties lie 150 before
//    the positions, its holes 150 either side; the searches 50 from the
//    positions find only the holes of requests 1 and 2 (50 away, within
//    51), take none: 100751 for each of the 1 pair x 2 passes x 2 sides,
//    no rope.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_macro_sample.h"
#include "tests/e2e_programs.h"

namespace bay_ties_wire_e2e_test {

constexpr int kMacro = 230000010;
constexpr double kUy = 0.986394, kUz = 0.164399, kHalfWeb = 0.8;
struct Axis {
  double y, z;
};
const Axis k1011{248.653, 3332.908}, k1012{1826.884, 3595.946}, k1013{3405.114, 3858.985}, k1014{4983.344, 4122.023};

// The macro's requests of one sample model, run once for the fixture's tests.
template <const char* kModel>
class MacroRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample(kModel, e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static std::unique_ptr<e2e::MacroSample> s_;
};
template <const char* kModel>
std::unique_ptr<e2e::MacroSample> MacroRuns<kModel>::s_;

inline constexpr char kWireModel[] = "bay_ties_wire.json", kOverTiesModel[] = "bay_ties_over_ties.json";
using BayTiesWire = MacroRuns<kWireModel>;
using BayTiesOverTies = MacroRuns<kOverTiesModel>;

struct Rope {
  double x1;
  Axis upper;
  double x2;
  Axis lower;
  const char* profile;
  double trim;
};

void ExpectRope(const hostsim::Part& r, const Rope& want) {
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_NEAR(r.points[0].x, want.x1, 1e-6);
  EXPECT_NEAR(r.points[0].y, want.upper.y - kHalfWeb * kUy, 2e-3);
  EXPECT_NEAR(r.points[0].z, want.upper.z - kHalfWeb * kUz, 2e-3);
  EXPECT_NEAR(r.points[1].x, want.x2, 1e-6);
  EXPECT_NEAR(r.points[1].y, want.lower.y + kHalfWeb * kUy, 2e-3);
  EXPECT_NEAR(r.points[1].z, want.lower.z + kHalfWeb * kUz, 2e-3);
  EXPECT_EQ(r.profile, want.profile);
  EXPECT_EQ(r.name, "WIREROPE");
  EXPECT_EQ(r.material, "43A");
  EXPECT_EQ(r.klass, "99");
  EXPECT_NEAR(r.pos.dx1, want.trim, 2e-3);
  EXPECT_NEAR(r.pos.dx2, -want.trim, 2e-3);
  EXPECT_EQ(r.pos.rotation, 1);
}

TEST_F(BayTiesWire, RunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Joint FAILED."), std::string::npos);
  ASSERT_EQ(S().runs.size(), 2u);
}

// Request 2: per listed pair two ropes from the rafter bolts to the first
// tie holes and a V rope over the middle position; pair 2 gets none.
TEST_F(BayTiesWire, RopesFromTheRafterBoltsAndOverTheMiddlePosition) {
  ASSERT_EQ(S().runs.size(), 2u);
  EXPECT_TRUE(S().messages_of(1).empty());
  EXPECT_EQ(S().output_of(1).find("Wrong Number of bolts"), std::string::npos);
  const auto ropes = S().parts_named(1, "WIREROPE");
  ASSERT_EQ(ropes.size(), 8u);
  const std::vector<Rope> want = {
      {5950, k1012, 4500, k1011, "QELM-RON-MK", 69.0485}, {50, k1012, 1500, k1011, "QELM-RON-MK", 69.0485},
      {5950, k1014, 4500, k1013, "QELM-RON-MK", 69.0485}, {50, k1014, 1500, k1013, "QELM-RON-MK", 69.0485},
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("rope " + std::to_string(i));
    ExpectRope(*ropes[i], want[i]);
    EXPECT_EQ(ropes[i]->assembly_prefix, "CR");
    EXPECT_EQ(ropes[i]->part_prefix, "WK");
    EXPECT_TRUE(ropes[i]->unions.empty());
  }
  // The V ropes: the pass-0 ropes of both pairs come first (the pairs are
  // handled per pass), then the first rope of each V and its joined second.
  const hostsim::Part* v[2][2] = {{ropes[4], ropes[5]}, {ropes[6], ropes[7]}};
  const Axis uppers[2] = {k1012, k1014}, lowers[2] = {k1011, k1013};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("V rope " + std::to_string(p));
    ExpectRope(*v[p][0], {4500, uppers[p], 3000, lowers[p], "QELM-RON-ME", 66.0021});
    ExpectRope(*v[p][1], {1500, uppers[p], 3000, lowers[p], "QELM-RON-ME", 66.0021});
    ASSERT_EQ(v[p][0]->unions.size(), 1u);
    EXPECT_TRUE(v[p][1]->unions.empty());
  }
}

// Request 1: no hole near the search points; each rope end reports and
// nothing is made.
TEST_F(BayTiesWire, TablesSpacingFindsNoHoles) {
  ASSERT_EQ(S().runs.size(), 2u);
  EXPECT_EQ(S().messages_of(0), std::vector<std::string>(8, "message joint joint_msg_100751 1"));
  const std::string out = S().output_of(0);
  size_t lines = 0;
  for (size_t at = out.find("Wrong Number of bolts (1).\n"); at != std::string::npos;
       at = out.find("Wrong Number of bolts (1).\n", at + 1))
    ++lines;
  EXPECT_EQ(lines, 8u);
  EXPECT_TRUE(S().parts_named(0, "WIREROPE").empty());
  EXPECT_EQ(S().parts_named(0, "TIE").size(), 9u);
}

constexpr int kSubJoint = 230000023;

// Each run's ropes go through its own tie ends only; an earlier run's
// sub-joints keep their gaps and ids.
TEST_F(BayTiesOverTies, ARopeTakesNoHoleOfAnotherRunsTieEnds) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Joint FAILED."), std::string::npos);
  ASSERT_EQ(S().runs.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(S().parts_named(k, "TIE").size(), 9u) << "request " << k + 1;

  // Request 1's sub-joints are all still there, untouched by the later ropes.
  const auto first = S().joints_made(0, kSubJoint);
  EXPECT_EQ(first.size(), 12u);
  for (const hostsim::Joint* j : first) {
    EXPECT_EQ(S().number_of(j->id, "tj1"), 0.0) << j->id;
    EXPECT_EQ(S().number_of(j->id, "tj2"), 0.0) << j->id;
  }

  // Request 2: the ropes of pair 1 as with no earlier run at those holes.
  EXPECT_TRUE(S().messages_of(1).empty());
  const auto ropes = S().parts_named(1, "WIREROPE");
  ASSERT_EQ(ropes.size(), 4u);
  ExpectRope(*ropes[0], {5950, k1012, 4500, k1011, "QELM-RON-MK", 69.0485});
  ExpectRope(*ropes[1], {50, k1012, 1500, k1011, "QELM-RON-MK", 69.0485});
  ExpectRope(*ropes[2], {4500, k1012, 3000, k1011, "QELM-RON-ME", 66.0021});
  ExpectRope(*ropes[3], {1500, k1012, 3000, k1011, "QELM-RON-ME", 66.0021});
  EXPECT_EQ(ropes[2]->unions.size(), 1u);
  // The tie ends the ropes set back (gap 3) are request 2's own.
  int rebuilt = 0;
  for (const auto& kv : S().model().joints()) {
    const hostsim::Joint& j = kv.second;
    if (j.number != kSubJoint || (S().number_of(j.id, "tj1") != 3.0 && S().number_of(j.id, "tj2") != 3.0)) continue;
    ++rebuilt;
    EXPECT_EQ(S().number_of(j.id, "typ"), S().runs[1]->id) << j.id;
  }
  EXPECT_GT(rebuilt, 0);

  // Request 3: only the earlier runs' holes lie near its search points.
  EXPECT_EQ(S().messages_of(2), std::vector<std::string>(4, "message joint joint_msg_100751 1"));
  EXPECT_TRUE(S().parts_named(2, "WIREROPE").empty());
}

}  // namespace
