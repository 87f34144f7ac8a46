// The packed cleat joints 101, 106, 110, 114, 115, 108, detail 6 and the host joint wrapper 105 end to end: hostsim
// runs the requests of testdata/models/packed_cleat.json (or variants of them written here) in the real process,
// and the model after the run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. Rafter 1001 IPE300 (h 300, b 150, web 7.1, flange 10.7) along
// global y at z = 3000, web vertical: its web faces at x = -+3.55. Purlins QELM-RON-B20016 (lipped C, h 200,
// b 65, t 1.6) along x with their axis at z = 3000; a member running +x has its z along global -y, so its web
// (on its -z face, from z -32.5 to -30.9) lies at global y = axis + 30.9 .. 32.5: web middle axis + 31.7
// (the web offset), thickness 1.6. Sleeve line of B20016 (testdata/packed_cleat/sleeve301): type 3, column 5
// bolt diameter 12, column 10 row spacing 70, column 12 first row 65: A = 35 + 65 - 100 = 0 (the cleat centred
// on the purlin's axis). Back marks of RSA150*75*10: 55, 0, 90, 0: one bolt column each side, the primary-side
// bolts 55 from the heel, the secondary-side bolts 90 from it. Cleat RSA150*75*10: leg thickness 10.
// Defaults: bolt rows 2, spacing 70, start offset 22: the cleat is 2 x (35 + 22) = 114 long; 12 mm bolts in 14 mm
// holes. Secondary-side bolt length 2 x 10 + web + 100, primary web bolts 2 x 10 + 7.1 + 100 = 127.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostsim/host_records.h"
#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "tests/e2e_connection.h"
#include "tests/e2e_joint_runs.h"
#include "tests/support/expect_bolt_group.h"

namespace packed_cleat_e2e_test {

constexpr int kRafter = 1001, kPurlin0 = 1011, kPurlin1 = 1012, kPair = 1021, kPairTwin = 1022, kPost = 1031;
constexpr int kDetailMember = 1051, kMordaxRafter = 2001, kHalv = 2011, kFlm = 2013, kMdxZed = 2014;
constexpr double kTol = 1e-6;

using hostsim::Vec;
using Group = qz_test::ExpectedBoltGroup;

template <typename T>
T get(const std::vector<uint8_t>& record, size_t at) {
  T v{};
  if (at + sizeof v <= record.size()) std::memcpy(&v, record.data() + at, sizeof v);
  return v;
}

using e2e::expect_at;
using e2e::JointRun;
using e2e::Point;
using e2e::put;
using e2e::put_text;

class PackedCleat : public e2e::JointRunTest {
 protected:
  PackedCleat() : JointRunTest(0) {}

  std::unique_ptr<hostsim::Model> sample_model() { return load(sample("packed_cleat.json")); }

  // The sample model holding only its requests numbered (from 1) in `keep`, each changed by edit, with the
  // sleeve table of the folder testdata/packed_cleat/<sleeve>.
  template <typename Edit>
  std::string variant(std::vector<int> keep, const std::string& sleeve, Edit edit) {
    auto m = sample_model();
    std::vector<hostsim::Request> requests;
    for (int k : keep) requests.push_back(m->requests().at(k - 1));
    for (hostsim::Request& q : requests) {
      if (q.records.params.empty()) q.records.params = hostsim::unset_joint_parameters();
      if (q.records.bolts.empty())
        for (int i = 0; i < 10; ++i) {
          std::vector<uint8_t> one = hostsim::unset_screw_parameters();
          q.records.bolts.insert(q.records.bolts.end(), one.begin(), one.end());
        }
      edit(&q);
    }
    m->requests() = requests;
    m->set_variable("QZ_PROFDB", "..\\packed_cleat\\" + sleeve + "\\");
    return write(*m, "variant.json");
  }
  std::string variant(std::vector<int> keep, const std::string& sleeve = "sleeve301") {
    return variant(keep, sleeve, [](hostsim::Request*) {});
  }

  JointRun run_request(int k, const std::string& extra = "") {
    return run(sample("packed_cleat.json"), "--request " + std::to_string(k) + " " + extra);
  }

  static void expect_clean(const JointRun& r, int result) {
    JointRunTest::expect_clean(r);
    expect_result(r, result);
  }
  // Side 0: "RE", "HI", "HI"; side 1: "LI", "VO", "VO".
  static void expect_cleat(const hostsim::Part& p, const char* profile, Point a, Point b, int side) {
    e2e::expect_member(p, profile, "CLEAT", a, b, side == 0 ? 2 : 1, side == 0 ? 2 : 0, side == 0 ? 2 : 1);
  }
  // The only fitting of the part: the plane x = const (a level member) or z = const (the post).
  static void expect_fitting_at(const hostsim::Model& m, int part, double at, bool alongZ = false) {
    const hostsim::Part* p = m.part(part);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->plane_cuts.size(), 1u) << part;
    for (const Vec& q : p->plane_cuts[0].p) EXPECT_NEAR(alongZ ? q.z : q.x, at, kTol) << part;
  }
  static void expect_groups(const JointRun& r, const std::vector<Group>& expected) {
    ASSERT_EQ(r.groups.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      qz_test::expect_bolt_group(*r.groups[g], expected[g]);
    }
  }
  // Joint 101's two purlins through the rafter's web (request 1), their axes at z, fitted at -+fit: the cleats
  // on the web faces about the axes (z -+ 57), the purlin bolts 90 from the cleats' heels at the web middle, the
  // web bolts 0.8 + 55 off it, rows at z -+ 35.
  static void expect_two_purlins_through_the_web(const JointRun& r, double fit, double z) {
    expect_fitting_at(*r.after, kPurlin0, -fit);
    expect_fitting_at(*r.after, kPurlin1, fit);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_cleat(*r.parts[0], "RSA150*75*10", {-3.55, 2032.5, z + 57}, {-3.55, 2032.5, z - 57}, 0);
    expect_cleat(*r.parts[1], "RSA150*75*10", {3.55, 2032.5, z - 57}, {3.55, 2032.5, z + 57}, 1);
    const int c0 = r.parts[0]->id, c1 = r.parts[1]->id;
    expect_groups(r, {{110, 12, 14, 121.6, {c0, kPurlin0}, {{-93.55, 2031.7, z - 35}, {-93.55, 2031.7, z + 35}}},
                      {110, 12, 14, 121.6, {kPurlin1, c1}, {{93.55, 2031.7, z + 35}, {93.55, 2031.7, z - 35}}},
                      {110, 12, 14, 127.1, {c0, kRafter, c1}, {{-7.1, 2087.5, z + 35}, {-7.1, 2087.5, z - 35}}}});
  }
};

// Two purlins on the rafter's web, int 36 = 0. Each is fitted at ceil(7.1 / 2) + 5 = 9 from the web's middle.
// Setting-out points on the web faces at the purlins' web middle (y 2031.7). Purlin 0's cleat on side 0 at
// E = 0.8 toward +y (its cleat plane's z is global -y), purlin 1's on side 1, also at y 2032.5; both stand at the
// web faces and run z 3000 -+ 57. Purlin groups: the line at the web middle, start 22 from its end, 90 into the
// purlin: x -93.55 and 93.55. Web group: line 3.55 behind the face along purlin 0's own x (x -7.1), 0.8 off the
// web middle, bolts 55 across: y 2087.5, rows at z 3035 and 2965.
TEST_F(PackedCleat, Joint101TwoPurlinsThroughTheWeb) {
  const JointRun r = run_request(1, "--picture '" + dir + "/joint101.svg'");
  expect_clean(r, 1);
  EXPECT_EQ(r.joint->created.size(), 7u);
  expect_two_purlins_through_the_web(r, 9.0, 3000.0);
  EXPECT_TRUE(r.joint_messages().empty());
  EXPECT_TRUE(r.saw("\n not on toe\n"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/joint101.svg"));
}

// Two purlins (or back-to-back pairs) through the rafter's web, listed either way: each run makes the same
// cleats, fittings and bolts as its twin listed the other way round (request 11 is request 1's purlins 1000
// along y listed 1062, 1061; request 13 is request 12's pairs 1300 along y listed the other way). With equally
// thick webs the cleat sides count from the purlin whose side-0 cleat stands on the back of its web (request 1's
// 1011, as listed); for back-to-back pairs, which have no web off the axis, from the pair whose side-0 face
// looks the way the rafter runs. Listed the other way before, the cleats stood on the other faces of the webs,
// 1.6 further in y, and the web bolts moved from y 2087.5 to 1975.9.
TEST_F(PackedCleat, Joint101MakesTheSameCleatsListedEitherWay) {
  const JointRun r = run(variant({1, 11, 12, 13}));
  JointRunTest::expect_clean(r);
  std::map<std::set<int>, const hostsim::Joint*> joints;
  for (const auto& kv : r.after->joints())
    joints[std::set<int>(kv.second.secondaries.begin(), kv.second.secondaries.end())] = &kv.second;
  ASSERT_EQ(joints.size(), 4u);
  const auto member = [](int id) { return id == 1061 || id == 1062 ? id - 50 : id >= 1081 ? id - 10 : id; };
  const struct {
    std::set<int> listed, other_way;
    double along_y;
  } pairs[] = {{{1011, 1012}, {1061, 1062}, 1000.0}, {{1071, 1073}, {1081, 1083}, 1300.0}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(*pair.listed.begin());
    ASSERT_EQ(joints.count(pair.listed), 1u);
    ASSERT_EQ(joints.count(pair.other_way), 1u);
    const hostsim::Joint& other = *joints.at(pair.other_way);
    EXPECT_EQ(member(other.secondaries[0]), joints.at(pair.listed)->secondaries[1]);
    const auto listed = e2e::Connection(*r.after, *joints.at(pair.listed), {0, 0, 0}, member);
    EXPECT_EQ(listed, e2e::Connection(*r.after, other, {0, -pair.along_y, 0}, member));
    EXPECT_GE(listed.size(), 8u);  // 2 cleats, 2 fittings, 3 bolt groups, the status
  }
  // Request 1's cleats stay on the backs of the webs (y 2032.5), its web bolts 55 beyond them.
  const hostsim::Joint& first = *joints.at({1011, 1012});
  for (int id : first.created) {
    if (const hostsim::Part* p = r.after->part(id)) {
      EXPECT_NEAR(p->points[0].y, 2032.5, kTol);
    }
  }
}

// Countersunk primary-side bolts with sleeve type 2 (int 24 = 0): cleats TRN-DJ-200, packers between each cleat
// and the web: back mark 2 of TRN-DJ-200 is 0, so one bolt column and the record's packer "TRN-GG-70"; the
// primary-side packer 6.0 thick sets the cleats 6 back from the web faces. Each packer gets its own group
// (4.6XOX, 36 mm hole, kind 100000) after the web group. With sleeve type 3 no packers are made.
TEST_F(PackedCleat, Joint101CountersunkPackers) {
  auto csk = [](hostsim::Request* q) {
    put<int32_t>(&q->records.params, 24, 0);
    put_text(&q->records.params, 1604, "8.8CSK");
  };
  const JointRun r = run(variant({1}, "sleeve201", csk));
  expect_clean(r, 1);
  ASSERT_EQ(r.parts.size(), 4u);
  expect_cleat(*r.parts[0], "TRN-DJ-200", {-9.55, 2032.5, 3057}, {-9.55, 2032.5, 2943}, 0);
  EXPECT_EQ(r.parts[1]->name, "PACKING PLATE");
  EXPECT_EQ(r.parts[1]->profile, "TRN-GG-70");
  expect_cleat(*r.parts[2], "TRN-DJ-200", {9.55, 2032.5, 2943}, {9.55, 2032.5, 3057}, 1);
  EXPECT_EQ(r.parts[3]->profile, "TRN-GG-70");
  // Purlin groups, the web group, then one group per packer.
  ASSERT_EQ(r.groups.size(), 5u);
  EXPECT_EQ(r.groups[2]->parts, (std::vector<int>{r.parts[0]->id, r.parts[1]->id, kRafter, r.parts[3]->id,
                                                  r.parts[2]->id}));
  EXPECT_EQ(r.groups[2]->standard, "8.8CSK");
  for (int g : {3, 4}) {
    EXPECT_EQ(r.groups[g]->kind, 100000);
    EXPECT_EQ(r.groups[g]->hole, 36.0);
    EXPECT_EQ(r.groups[g]->parts.size(), 1u);
  }

  const JointRun plain = run(variant({1}, "sleeve301", csk));
  expect_clean(plain, 1);
  ASSERT_EQ(plain.parts.size(), 2u);
  EXPECT_EQ(plain.parts[0]->profile, "RSA150*75*10");
  EXPECT_EQ(plain.groups.size(), 3u);
}

// The post 1031 under the bottom flange (its y along global x, its z along global y: web middle y 3968.3).
// Fitted ceil(150) + 5 below the rafter's axis: z 2845. Setting-out point on the flange face z 2850. Cleats on
// both sides across the post: side 0 at y 3967.5, side 1 at 3969.1, x -+57. One post group 90 below the face.
// Per side and row (A -+ 35: x 35 and -35) one flange group of one bolt, 0.8 + 55 from the web middle, its line
// half the post's wall (0.8) behind the face along the post's own x: z 2849.2; length 10 + 0 + 100.
TEST_F(PackedCleat, Joint101PostUnderTheFlange) {
  const JointRun r = run_request(2);
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kPost, 2845.0, true);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {57, 3967.5, 2850}, {-57, 3967.5, 2850}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {-57, 3969.1, 2850}, {57, 3969.1, 2850}, 1);
  const int c0 = r.parts[0]->id, c1 = r.parts[1]->id;
  expect_groups(r, {{110, 12, 14, 121.6, {c0, kPost, c1}, {{35, 3968.3, 2760}, {-35, 3968.3, 2760}}},
                    {110, 12, 14, 110, {c0, kRafter}, {{35, 3912.5, 2849.2}}},
                    {110, 12, 14, 110, {c0, kRafter}, {{-35, 3912.5, 2849.2}}},
                    {110, 12, 14, 110, {kRafter, c1}, {{35, 4024.1, 2849.2}}},
                    {110, 12, 14, 110, {kRafter, c1}, {{-35, 4024.1, 2849.2}}}});
}

// The back-to-back pair 1021 / 1022 (listed as twins; webs touching at y 5532.5): both fitted at x -9, web
// offset 0 at the pair's middle, thickness 2 x 1.6: the cleats at 5532.5 -+ 1.6; one purlin group through both
// members (the twin first: it lies on the +z side of the bolt plane), length 2 x 10 + 3.2 + 100.
TEST_F(PackedCleat, Joint101TwinPair) {
  const JointRun r = run_request(3);
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kPair, -9.0);
  expect_fitting_at(*r.after, kPairTwin, -9.0);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {-3.55, 5534.1, 3057}, {-3.55, 5534.1, 2943}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {-3.55, 5530.9, 2943}, {-3.55, 5530.9, 3057}, 1);
  const int c0 = r.parts[0]->id, c1 = r.parts[1]->id;
  ASSERT_EQ(r.groups.size(), 3u);
  qz_test::expect_bolt_group(*r.groups[0], {110, 12, 14, 123.2, {c0, kPairTwin, kPair, c1},
                                            {{-93.55, 5532.5, 3035}, {-93.55, 5532.5, 2965}}});
}

// The on-toe case: the two purlins drawn with their tops flush with the rafter's top (axes at z 3050: a 200 deep
// purlin's top at 3150, within the flange band 139.3 .. 150 above the rafter's axis) would run into its flanges, so
// each is fitted past the flange's toe, 150 / 2 + 5 from the web middle (x -+80). Cleats on the web faces about
// the purlins' axes, z 3050 -+ 57; the purlin bolts stay 90 from the cleats' heels (x -+93.55, 13.55 into each
// purlin), the web bolts 0.8 + 55 off the web middle; rows at 3050 -+ 35.
TEST_F(PackedCleat, Joint101PurlinsFlushWithTheRafterTopAreFittedPastTheFlangeToe) {
  auto m = sample_model();
  for (int id : {kPurlin0, kPurlin1}) {
    hostsim::Part* p = m->part(id);
    ASSERT_NE(p, nullptr);
    for (Vec& q : p->points) q.z = 3050.0;
  }
  m->requests() = {m->requests().at(0)};
  const JointRun r = run(write(*m, "flush.json"));
  expect_clean(r, 1);
  EXPECT_TRUE(r.saw("\n on toe\n"));
  EXPECT_FALSE(r.saw("\n not on toe\n"));
  expect_two_purlins_through_the_web(r, 80.0, 3050.0);
}

// Joint 106, cleat 300 long, secondary-side start offset 35: La = 35 + 35 = 70, Lb = 230. The cleat runs below
// the rafter (to z 2770): the bottom cut misses, so the setting-out point is the rafter's flange tip x -75. Gap
// unset: 5 from the web face (x -8.55). Cleat on side 0, no primary bolts; the secondary-side group has two
// columns 40 apart (90 and 130 into the purlin). One weld (type 10, size 8) of the cleat to the rafter.
TEST_F(PackedCleat, Joint106Welded) {
  const JointRun r = run(variant({4}, "sleeve301", [](hostsim::Request* q) {
    put<double>(&q->records.bolts, 96, 35.0);
  }));
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kPurlin0, -8.55);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {-75, 2032.5, 3070}, {-75, 2032.5, 2770}, 0);
  const int c0 = r.parts[0]->id;
  expect_groups(r, {{110, 12, 14, 121.6, {c0, kPurlin0},
                     {{-165, 2031.7, 2965}, {-205, 2031.7, 2965}, {-165, 2031.7, 3035}, {-205, 2031.7, 3035}}}});
  ASSERT_EQ(r.welds.size(), 1u);
  EXPECT_EQ(r.welds[0]->main_part, kRafter);
  EXPECT_EQ(r.welds[0]->secondary_part, c0);
  EXPECT_EQ(r.welds[0]->type, 10);
  EXPECT_EQ(r.welds[0]->size, 8.0);
}

// Joint 106 on purlins off square to the rafter (the rafter runs from y 0 to 8000 along x 0), each turned about the
// point where its axis crosses the rafter's flange tips (x -75, y the purlin's): packed_cleat_off_square.json at
// 0.01 degree (1011 drawn toward the rafter at y 5000, 1012 drawn from it and turned over at y 2000) and
// packed_cleat_skewed_either_way.json at 0.45 degree one way and the other (1011 at y 2000, 1012 at y 4000, both
// drawn toward the rafter). With s and c the sine and cosine of the purlin's turn, n = (s, -c, 0) is the purlin's
// z as drawn toward the rafter (1012 of the first sample, drawn from it, has that z too) and its web lies at -31.7
// along it. The cleat (La = 35 + 22 = 57, Lb = 243) reaches below the rafter and stands square to the purlin, its
// heel 0.8 off the web (E) and its 75 leg on across: on side 0 of a purlin drawn toward the rafter from -32.5 to
// -107.5 along n; on 1012 drawn from the rafter (its cleat plane's z -n) from -30.9 to 44.1, its foot under the
// purlin's flange. Its face lies on the plane of the flange tips (x -75) where the tips stand out furthest under the
// leg: the line parallel to the axis at across a meets x -75 at t = -a s / c along the axis (c, s, 0) from (-75, y),
// and the point with the least t (nearest the purlin's far end) sets the cleat out; its heel then stands there or
// 75 s short of the tips, its edge on them (at 0.45 degree 0.59 mm: set out where the axis crosses the tips, the
// heel stood 32.5 s = 0.26 mm off them one way, the weld joining nothing, and 0.84 mm into them the other). The
// setting-out point P is that point of the axis moved -31.7 along n; the purlin bolts 90 and 130 from P along the
// purlin toward its far end, rows at z 3000 -+ 35: the bolt line swapped (side 0), so the first row is the one below
// the axis of a purlin drawn toward the rafter and above 1012's of the first sample. The cleat is welded to the
// rafter.
TEST_F(PackedCleat, Joint106PurlinsOffSquareHaveTheirCleatsOnTheFlangeTips) {
  const struct {
    const char* model;
    int request, purlin;
    double degrees, y, heel, toe, top, bottom, first, second;
  } cases[] = {{"packed_cleat_off_square.json", 1, kPurlin0, 0.01, 5000, -32.5, -107.5, 3057, 2757, 2965, 3035},
               {"packed_cleat_off_square.json", 2, kPurlin1, 0.01, 2000, -30.9, 44.1, 2943, 3243, 3035, 2965},
               {"packed_cleat_skewed_either_way.json", 1, kPurlin0, 0.45, 2000, -32.5, -107.5, 3057, 2757, 2965, 3035},
               {"packed_cleat_skewed_either_way.json", 3, kPurlin1, -0.45, 4000, -32.5, -107.5, 3057, 2757, 2965,
                3035}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.model) + " request " + std::to_string(k.request));
    const double a = k.degrees * M_PI / 180.0, s = std::sin(a), c = std::cos(a);
    const double t = std::min(-k.heel * s / c, -k.toe * s / c);
    const Vec axis(-75 + t * c, k.y + t * s, 0), n(s, -c, 0);
    const JointRun r = run(sample(k.model), "--request " + std::to_string(k.request));
    expect_clean(r, 1);
    ASSERT_EQ(r.parts.size(), 1u);
    const Vec line = axis + n * k.heel;
    expect_cleat(*r.parts[0], "RSA150*75*10", {line.x, line.y, k.top}, {line.x, line.y, k.bottom}, 0);
    // Its face on the tips' plane at the heel or the leg's edge, beyond it at the other.
    EXPECT_NEAR(std::max(line.x, line.x + (k.toe - k.heel) * s), -75.0, 1e-6);
    const Vec p = axis + n * -31.7;
    const auto bolt = [&](double along, double z) { return Vec(p.x - along * c, p.y - along * s, z); };
    expect_groups(r, {{110, 12, 14, 121.6, {r.parts[0]->id, k.purlin},
                       {bolt(90, k.first), bolt(130, k.first), bolt(90, k.second), bolt(130, k.second)}}});
    ASSERT_EQ(r.welds.size(), 1u);
    EXPECT_EQ(r.welds[0]->main_part, kRafter);
    EXPECT_EQ(r.welds[0]->secondary_part, r.parts[0]->id);
  }
}

// Joint 106 on posts under the rafter's bottom flange (z 2850), leaning 0.45 degree one way and the other along the
// rafter (packed_cleat_skewed_either_way.json, requests 6 and 7: 1031 reaching y 7000 on side 0, 1032 reaching y
// 7500 on side 1 reversed). The cleat is set out where the post's axis meets the face: from where the axis crosses
// the rafter's axis (z 3000), half the rafter's depth (150) back along it, which lies 150 (1 - cos 0.45) = 0.005 in
// the flange. It stands square to the post on the web's face (x 32.5), 57 to one side of that point and 243 to the
// other along the post's depth, so it leans against the face by the post's lean and its end 243 from the axis runs
// 243 sin 0.45 = 1.9 into the flange; the check allows that by where the joint put it. It is welded to the rafter.
TEST_F(PackedCleat, Joint106PostsLeaningAlongTheRafterHaveTheirCleatsWhereTheirAxesMeetTheFlange) {
  const struct {
    int request;
    Vec from, to;  // the post's axis, up to the flange
  } cases[] = {{6, {0, 6977.616382, 0.087901}, {0, 7000, 2850}}, {7, {0, 7522.383618, 0.087901}, {0, 7500, 2850}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const JointRun r =
        run(sample("packed_cleat_skewed_either_way.json"), "--request " + std::to_string(c.request) + " --check");
    expect_clean(r, 1);
    EXPECT_TRUE(r.saw("allowed: a welded packed cleat on a flange face leans into it by its secondary's lean"))
        << r.out;
    ASSERT_EQ(r.parts.size(), 1u);
    const hostsim::Part& cleat = *r.parts[0];
    ASSERT_EQ(cleat.points.size(), 2u);
    const Vec up = hostsim::unit(c.to - c.from);
    const Vec crossing = c.from + up * ((3000 - c.from.z) / up.z);
    const Vec at = crossing - up * 150.0;
    EXPECT_NEAR(at.z, 2850 + 150 * (1 - std::cos(0.45 * M_PI / 180.0)), 1e-4);
    std::vector<double> reach;
    for (const Vec& q : cleat.points) {
      EXPECT_NEAR(q.x, 32.5, 1e-6);
      EXPECT_NEAR(hostsim::dot(q - at, up), 0, 1e-6);
      reach.push_back(hostsim::norm(Vec(0, q.y, q.z) - Vec(0, at.y, at.z)));
    }
    std::sort(reach.begin(), reach.end());
    EXPECT_NEAR(reach[0], 57, 1e-6);
    EXPECT_NEAR(reach[1], 243, 1e-6);
    EXPECT_NEAR(std::max(cleat.points[0].z, cleat.points[1].z), at.z + 243 * std::sin(0.45 * M_PI / 180.0), 1e-6);
    ASSERT_EQ(r.welds.size(), 1u);
    EXPECT_EQ(r.welds[0]->main_part, kRafter);
    EXPECT_EQ(r.welds[0]->secondary_part, cleat.id);
  }
}

// Joint 106 with cleats on both sides of a square purlin drawn from the rafter (packed_cleat_skewed_either_way.json,
// request 8: 1014 at y 1000, its web at y 967.5..969.1, flanges toward +y): both cleats stand on the flange tips (x
// -75), from z 3057 down to 2757 on side 0 (the web's inner face, 969.1) and up on side 1 (its outer face, 967.5),
// one bolt group through both and the purlin (90 and 130 from the tips, rows at 3000 -+ 35). Only the side-1 cleat is
// welded to the rafter; the other lies on the tips beside it, its foot across the purlin's bottom flange. On a
// square post under the rafter's bottom flange (request 11: 1033 at y 400, its web at y 367.5..369.1, its depth
// along x, fitted 5 under the flange's face), the side-1 cleat lies on the face (z 2850) on the web's inner face,
// from x -243 to 57 across the post's flange at x -100, bolted 90 and 130 below the face and welded. The check
// finds nothing in either.
TEST_F(PackedCleat, Joint106CleatsOnBothSidesAndOnASquarePostStandOnTheRafter) {
  const int purlin = 1014, post = 1033;
  const JointRun both = run(sample("packed_cleat_skewed_either_way.json"), "--request 8 --check");
  expect_clean(both, 1);
  EXPECT_TRUE(both.saw("check: every rule passed")) << both.out;
  ASSERT_EQ(both.parts.size(), 2u);
  expect_cleat(*both.parts[0], "RSA150*75*10", {-75, 969.1, 3057}, {-75, 969.1, 2757}, 0);
  expect_cleat(*both.parts[1], "RSA150*75*10", {-75, 967.5, 2757}, {-75, 967.5, 3057}, 1);
  expect_groups(both, {{110, 12, 14, 121.6, {both.parts[0]->id, purlin, both.parts[1]->id},
                        {{-165, 968.3, 3035}, {-205, 968.3, 3035}, {-165, 968.3, 2965}, {-205, 968.3, 2965}}}});
  ASSERT_EQ(both.welds.size(), 1u);
  EXPECT_EQ(both.welds[0]->main_part, kRafter);
  EXPECT_EQ(both.welds[0]->secondary_part, both.parts[1]->id);

  const JointRun under = run(sample("packed_cleat_skewed_either_way.json"), "--request 11 --check");
  expect_clean(under, 1);
  EXPECT_TRUE(under.saw("check: every rule passed")) << under.out;
  ASSERT_EQ(under.parts.size(), 1u);
  expect_cleat(*under.parts[0], "RSA150*75*10", {-243, 369.1, 2850}, {57, 369.1, 2850}, 1);
  expect_groups(under, {{110, 12, 14, 121.6, {post, under.parts[0]->id},
                         {{35, 368.3, 2760}, {35, 368.3, 2720}, {-35, 368.3, 2760}, {-35, 368.3, 2720}}}});
  ASSERT_EQ(under.welds.size(), 1u);
  EXPECT_EQ(under.welds[0]->secondary_part, under.parts[0]->id);
}

// Joint 106 with sleeve code 904: column 12 grows by half of column 10 (65 + 35) and column 10 becomes 0: one
// bolt row, A = 0, start offset 22: La = 22, Lb = 278; the bolts of the one row at z 3000.
// A "TEE" cleat: no sleeve line is read, no packers, A = 0 and the cleat 2 x 150 about the axis, placed "RE",
// "VO", "MI" with half the tee's stem (5) across; the secondary bolts 30 beyond the purlin's fitted end
// (|-75 - -8.55| + 30 from the setting-out point).
TEST_F(PackedCleat, Joint106SleeveCode904AndTeeCleat) {
  const JointRun r = run(variant({4}, "sleeve904"));
  expect_clean(r, 1);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {-75, 2032.5, 3022}, {-75, 2032.5, 2722}, 0);
  expect_groups(r, {{110, 12, 14, 121.6, {r.parts[0]->id, kPurlin0}, {{-165, 2031.7, 3000}, {-205, 2031.7, 3000}}}});

  const JointRun tee = run(variant({4}, "sleeve301", [](hostsim::Request* q) {
    put_text(&q->records.params, 1524, "TEE100*100*10");
  }));
  expect_clean(tee, 1);
  ASSERT_EQ(tee.parts.size(), 1u);
  const hostsim::Part& cleat = *tee.parts[0];
  EXPECT_EQ(cleat.profile, "TEE100*100*10");
  expect_at(cleat.points[0], {-75, 2032.5, 3150}, "tee start");
  expect_at(cleat.points[1], {-75, 2032.5, 2850}, "tee end");
  EXPECT_EQ(cleat.pos.in_plane, 2);
  EXPECT_EQ(cleat.pos.rotation, 0);
  EXPECT_EQ(cleat.pos.depth, 0);
  EXPECT_NEAR(cleat.pos.dlz, -5.0, kTol);
  expect_groups(tee, {{110, 12, 14, 121.6, {cleat.id, kPurlin0},
                       {{-171.45, 2031.7, 3000}, {-211.45, 2031.7, 3000}}}});
  ASSERT_EQ(tee.welds.size(), 1u);
}

// Joint 106 refusals: a cleat above 450 long (25315) and two secondaries (30051: secondary 1 is cleared while the
// count stays 2) make nothing.
TEST_F(PackedCleat, Joint106Refusals) {
  const JointRun longCleat = run(variant({4}, "sleeve301", [](hostsim::Request* q) {
    put<double>(&q->records.params, 584, 450.5);
  }));
  expect_clean(longCleat, 0);
  EXPECT_TRUE(longCleat.showed(25315));
  EXPECT_TRUE(longCleat.joint->created.empty());

  const JointRun two = run(variant({4}, "sleeve301", [](hostsim::Request* q) { q->secondaries = {1011, 1012}; }));
  expect_clean(two, 0);
  EXPECT_TRUE(two.showed(30051));
  EXPECT_TRUE(two.joint->created.empty());
}

// The purlins at the Mordax rafter 2001 (MDX-SKW, a Z 200 deep, web middle x 10000, faces x 10000 -+ 0.8, top
// z 3100) come to it from -x, the side its 62 top flange points to; that flange's 18 lip hangs to z 3082 at about
// x 9939.6, so the purlins hang below it: the 200 deep ones with their axes at z 2975 (tops at 3075, 7 clear below
// the lip), the 140 deep FLM-Z14016 at 2990 (its cleats' tops at 3049, 33 clear). The joints read a Z's toe band
// as its lip's depth, 100 - 18 = 82 .. 100 from the rafter's axis (z 3082 .. 3100 and 2900 .. 2918): no purlin
// reaches into it (tops 75 and 60, bottoms 125 and 80), so none is on the toe and each is fitted from the web
// middle, at ceil(1.6 / 2) + 5 = 6 with the gap unset (x 9994).
//
// Joint 110 on a HALV-X purlin: variant 2, cleat 160 long (the record's 584) about the purlin's axis, z 2975 -+
// 80; the purlin runs toward -x in the joint's system, so its direction flag is 1 and side 0 gets 25 more: y
// 1000.8 + 25.
TEST_F(PackedCleat, Joint110HalvaneSideOffset) {
  const JointRun r = run_request(5);
  expect_clean(r, 1);
  EXPECT_TRUE(r.saw("\n not on toe\n"));
  expect_fitting_at(*r.after, kHalv, 9994.0);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {9999.2, 1025.8, 3055}, {9999.2, 1025.8, 2895}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {9999.2, 999.2, 2895}, {9999.2, 999.2, 3055}, 1);
}

// Joint 114: packers by the record's name PLT100*4 (4 thick: both countersunk packers take it; only the primary
// side is countersunk here, so 208 = 4 and 232 = 0), the cleats 4 back from the web faces (x -7.55), the
// cleat gauge 25: cleats 2 x (35 + 25) long. The primary packers run across at the bolts, centred 0.8 + 55 off
// the web middle, 2 x 35 long: y 2052.5 .. 2122.5 and 1940.9 .. 2010.9. The web groups (4.6CSK, 2 x (10 + 4) +
// 7.1 + 100) each take the packer; each packer gets its own group.
TEST_F(PackedCleat, Joint114Packers) {
  const JointRun r = run_request(6);
  expect_clean(r, 1);
  ASSERT_EQ(r.parts.size(), 4u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {-7.55, 2032.5, 3060}, {-7.55, 2032.5, 2940}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {-7.55, 2030.9, 2940}, {-7.55, 2030.9, 3060}, 1);
  EXPECT_EQ(r.parts[2]->name, "PACKING PLATE");
  EXPECT_EQ(r.parts[2]->profile, "PLT100*4");
  expect_at(r.parts[2]->points[0], {-7.55, 2052.5, 3000}, "packer 0 start");
  expect_at(r.parts[2]->points[1], {-7.55, 2122.5, 3000}, "packer 0 end");
  expect_at(r.parts[3]->points[0], {-7.55, 1940.9, 3000}, "packer 1 start");
  expect_at(r.parts[3]->points[1], {-7.55, 2010.9, 3000}, "packer 1 end");
  const int c0 = r.parts[0]->id, c1 = r.parts[1]->id, p0 = r.parts[2]->id, p1 = r.parts[3]->id;
  ASSERT_EQ(r.groups.size(), 5u);
  qz_test::expect_bolt_group(*r.groups[1], {110, 12, 14, 135.1, {c0, p0, kRafter},
                                            {{-7.1, 2087.5, 3035}, {-7.1, 2087.5, 2965}}});
  EXPECT_EQ(r.groups[1]->standard, "4.6CSK");
  EXPECT_EQ(r.groups[2]->parts, std::vector<int>{p0});
  EXPECT_EQ(r.groups[2]->kind, 100000);
  EXPECT_EQ(r.groups[3]->parts, (std::vector<int>{c1, p1, kRafter}));
  EXPECT_EQ(r.groups[4]->parts, std::vector<int>{p1});
}

// Joint 115 on FLM-Z14016 (a Z 140 deep, web centred): sleeve type 9 gives FLM-Q1 with gauge 24; the line's rows
// 70 apart from 35 above the underside lie about the purlin's middle, A = 35 + 35 - 70 = 0: cleats from z 2990 + 59
// to 2990 - 59 at the web faces y 4000 -+ 0.8 (the purlin's axis at 2990), within its web between the flanges'
// inner faces (2990 -+ (70 - 1.6)), on both sides: the one under the top flange clears it. Bolt rows at
// 2990 -+ 35. The primary-side bolts are the FLM-Q1 bolts, 12 in 13 mm holes; the secondary side keeps the 2.0
// tolerance.
TEST_F(PackedCleat, Joint115Flm) {
  const JointRun r = run_request(7);
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kFlm, 9994.0);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "FLM-Q1", {9999.2, 4000.8, 3049}, {9999.2, 4000.8, 2931}, 0);
  expect_cleat(*r.parts[1], "FLM-Q1", {9999.2, 3999.2, 2931}, {9999.2, 3999.2, 3049}, 1);
  const int c0 = r.parts[0]->id, c1 = r.parts[1]->id;
  expect_groups(r, {{110, 12, 14, 113.6, {c0, kFlm, c1}, {{9949.2, 4000, 3025}, {9949.2, 4000, 2955}}},
                    {110, 12, 13, 113.6, {c0, kMordaxRafter}, {{9998.4, 4030.8, 3025}, {9998.4, 4030.8, 2955}}},
                    {110, 12, 13, 113.6, {c1, kMordaxRafter}, {{9998.4, 3969.2, 2955}, {9998.4, 3969.2, 3025}}}});
}

// Joint 108 on MDX-ZED (kind 1) at the MDX-SKW rafter, countersunk secondary side, side 0: MDX-TRIML200CSK
// (the Z rafter counts as double-flanged) with start offset 39 on both sides: cleat 2 x (35 + 39) long about the
// purlin's axis (z 2975); the joint's gap 3, not on the toe: fitted at 1.6 / 2 + 3 from the web middle. Two bolt
// columns 40 apart on the secondary side (4.6CSK), rows at 2975 -+ 35.
TEST_F(PackedCleat, Joint108TrimCleat) {
  const JointRun r = run_request(8);
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kMdxZed, 9996.2);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "MDX-TRIML200CSK", {9999.2, 5500.8, 3049}, {9999.2, 5500.8, 2901}, 0);
  const int c0 = r.parts[0]->id;
  expect_groups(r, {{110, 12, 14, 113.6, {c0, kMdxZed},
                     {{9949.2, 5500, 2940}, {9909.2, 5500, 2940}, {9949.2, 5500, 3010}, {9909.2, 5500, 3010}}},
                    {110, 12, 14, 113.6, {c0, kMordaxRafter}, {{9998.4, 5530.8, 3010}, {9998.4, 5530.8, 2940}}}});
  EXPECT_EQ(r.groups[0]->standard, "4.6CSK");
}

// Three secondaries: the engine holds two, so the section-check refusal 30051, and nothing is made.
TEST_F(PackedCleat, ThreeSecondariesRefused) {
  const JointRun r = run(variant({1}, "sleeve301", [](hostsim::Request* q) { q->secondaries = {1011, 1012, 1021}; }));
  expect_clean(r, 0);
  EXPECT_TRUE(r.showed(30051));
  EXPECT_TRUE(r.joint->created.empty());
}

// Joint 110 on a PLY- purlin: variant 1, the cleat 160 long from the record about the axis (z 2975), no side
// offset.
TEST_F(PackedCleat, Joint110Ply) {
  const JointRun r = run(variant({5}, "sleeve301", [](hostsim::Request* q) { q->secondaries = {2012}; }));
  expect_clean(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {9999.2, 2500.8, 3055}, {9999.2, 2500.8, 2895}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {9999.2, 2499.2, 2895}, {9999.2, 2499.2, 3055}, 1);
}

// Detail 6 on purlin 1051, drawn to the IPE300 web's face (x -3.55) and the detail asked at that face: the detail's
// point is the foot of the request's point on the member's axis, x -3.55; the member is fitted 40 from it toward
// its far end (x -43.55). Cleats at the point, their outstanding legs behind it (x -13.55 to -3.55, flush on the
// web's face), one member group through both 90 back from the point (x -93.55), and one group through each cleat
// alone at the point (kind 100000: the record's int 4 is 0), 2 x 10 + 100 long.
TEST_F(PackedCleat, Detail6) {
  const JointRun r = run_request(9);
  expect_clean(r, 1);
  expect_fitting_at(*r.after, kDetailMember, -43.55);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], "RSA150*75*10", {-3.55, 7032.5, 3057}, {-3.55, 7032.5, 2943}, 0);
  expect_cleat(*r.parts[1], "RSA150*75*10", {-3.55, 7030.9, 2943}, {-3.55, 7030.9, 3057}, 1);
  const int c0 = r.parts[0]->id, c1 = r.parts[1]->id;
  expect_groups(r, {{110, 12, 14, 121.6, {c0, kDetailMember, c1}, {{-93.55, 7031.7, 3035}, {-93.55, 7031.7, 2965}}},
                    {100000, 12, 14, 120, {c0}, {{-3.55, 7087.5, 3035}, {-3.55, 7087.5, 2965}}},
                    {100000, 12, 14, 120, {c1}, {{-3.55, 6975.9, 2965}, {-3.55, 6975.9, 3035}}}});
}

// The variant carries over: detail 6 after joint 110 on the HALV-X purlin runs variant 2 (the member is not the
// context's secondary 0, direction flag 1 unset: side 0 gets 25 more); after a fresh start it runs variant 0.
TEST_F(PackedCleat, Detail6AfterJoint110) {
  const JointRun r = run(variant({5, 9}, "sleeve301"), "");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_NEAR(r.parts[0]->points[0].y, 7032.5 + 25.0, kTol);
  EXPECT_NEAR(r.parts[1]->points[0].y, 7030.9, kTol);
}

// The cleat gauge of joint 114 (25) carries over to detail 6, which runs variant 3 after it: cleats 2 x (35 +
// 25) long. The size code of joint 106 (3: 20 mm) carries over too: every bolt of detail 6 is 20 in 22 holes.
TEST_F(PackedCleat, Detail6AfterJoints114And106) {
  const JointRun gauge = run(variant({6, 9}, "sleeve301"));
  ASSERT_EQ(gauge.status, 0) << gauge.out;
  ASSERT_EQ(gauge.parts.size(), 2u);
  expect_cleat(*gauge.parts[0], "RSA150*75*10", {-3.55, 7032.5, 3060}, {-3.55, 7032.5, 2940}, 0);

  const JointRun size = run(variant({4, 9}, "sleeve301", [](hostsim::Request* q) {
    if (q->number == 230000106) put<double>(&q->records.params, 168, 3.0);
  }));
  ASSERT_EQ(size.status, 0) << size.out;
  ASSERT_EQ(size.groups.size(), 3u);
  for (const hostsim::BoltGroup* g : size.groups) {
    EXPECT_EQ(g->diameter, 20.0);
    EXPECT_EQ(g->hole, 22.0);
  }
}

// Joint 105: the host receives joint 103 under prefix 0 with the levelled system (x along the rafter, y up), the
// presets and the bolt data from the sleeve line (diameter 12, spacing 70, two rows); hostsim answering 0 gives
// 30251. Without a sleeve line: 16 and 70. A "diameter" attribute of the joint takes the place of the sleeve's.
TEST_F(PackedCleat, Joint105ForwardsToTheHostsJoint103) {
  const JointRun r = run_request(10);
  expect_clean(r, 1);
  EXPECT_TRUE(r.joint->created.empty());
  ASSERT_EQ(r.after->forwarded_joints().size(), 1u);
  const hostsim::ForwardedJoint& f = r.after->forwarded_joints()[0];
  EXPECT_EQ(f.prefix, 0);
  EXPECT_EQ(f.number, 103);
  expect_at(f.up, {0, 1000, 0}, "up");
  expect_at(f.xdir, {1000, 0, 0}, "xdir");
  EXPECT_EQ(get<int32_t>(f.joint_record, 1020), 2);  // position type
  EXPECT_EQ(get<int32_t>(f.params, 0), 1);
  EXPECT_EQ(get<int32_t>(f.params, 8), 0);
  EXPECT_EQ(get<int32_t>(f.params, 36), 0);
  EXPECT_EQ(get<double>(f.params, 208), 25.0);
  EXPECT_EQ(f.bolt_records, 1);
  EXPECT_EQ(get<int32_t>(f.bolts, 4), 2);
  EXPECT_EQ(get<int32_t>(f.bolts, 16), 2);
  EXPECT_EQ(get<double>(f.bolts, 48), 12.0);
  EXPECT_EQ(get<double>(f.bolts, 944), 70.0);
  EXPECT_EQ(f.result, 1);

  const JointRun refused = run(variant({10}, "sleeve301", [](hostsim::Request* q) { q->host_joint_result = 0; }));
  expect_clean(refused, 0);
  EXPECT_TRUE(refused.showed(30251));

  const JointRun bare = run(variant({10}, "nosleeve"));
  expect_clean(bare, 1);
  ASSERT_EQ(bare.after->forwarded_joints().size(), 1u);
  EXPECT_EQ(get<double>(bare.after->forwarded_joints()[0].bolts, 48), 16.0);
  EXPECT_EQ(get<double>(bare.after->forwarded_joints()[0].bolts, 944), 70.0);

  const JointRun given = run(variant({10}, "sleeve301", [](hostsim::Request* q) {
    hostsim::AttrValue d;
    d.kind = hostsim::AttrValue::Double;
    d.d = 20.0;
    q->attributes["diameter"] = d;
  }));
  expect_clean(given, 1);
  ASSERT_EQ(given.after->forwarded_joints().size(), 1u);
  EXPECT_EQ(get<double>(given.after->forwarded_joints()[0].bolts, 48), 20.0);
}

// Refusals make nothing: no sleeve line (30053); a purlin 0.6 degrees off square (30052).
TEST_F(PackedCleat, Refusals) {
  const JointRun noSleeve = run(variant({1}, "nosleeve"));
  expect_clean(noSleeve, 0);
  EXPECT_TRUE(noSleeve.showed(30053));
  EXPECT_TRUE(noSleeve.joint->created.empty());

  auto m = sample_model();
  hostsim::Part* p = m->part(kPurlin0);
  ASSERT_NE(p, nullptr);
  // 89.4 degrees: the start moves 3000 tan(0.6 degrees) along y.
  p->points[0].y = 2000.0 - 3000.0 * std::tan(0.6 * M_PI / 180.0);
  m->requests() = {m->requests().at(0)};
  m->requests()[0].secondaries = {kPurlin0};
  const JointRun skew = run(write(*m, "skew.json"));
  expect_clean(skew, 0);
  EXPECT_TRUE(skew.showed(30052));
  EXPECT_TRUE(skew.joint->created.empty());
}

// A cleat without a back-mark line (sleeve type 7 chooses WEP-WSK2 for a C 200 deep): message 500, status 1,
// the joint is built.
TEST_F(PackedCleat, MissingBackMarksWarn) {
  const JointRun r = run(variant({1}, "sleeve701"));
  expect_clean(r, 1);
  EXPECT_TRUE(r.showed(500));
  EXPECT_EQ(r.joint->status, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_EQ(r.parts[0]->profile, "WEP-WSK2");
}

}  // namespace
