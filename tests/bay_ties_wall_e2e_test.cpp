// The bay ties macro (macro 10) on a wall end to end: hostsim runs it by
// number on testdata/models/bay_ties_wall.json (its own tables in
// testdata/bay_wall_profdb), and the model after the run is compared with
// values worked out by hand; variants of it with shallower rails are written
// by the test itself.
//
// Columns 3001 (x 0, y 0) and 3002 (y 6000) rise from z 0 to 6000: a wall
// (the column is vertical), bay length 6000. Side rails QELM-RON-W20516
// (type 23) along -y with their y axis global +x: 3011 at x 200 z 1000, 3012
// at x 300 z 2200, 3013 at x 300 z 3400, 3014 at x 200 z 4600.
// The bay plane: x up the column, y global +x, z global +y.
// "Wall.dat" for QELM-RON-W20516: ties QELM-RON-DXFM, inset 30, spacing 220;
// the sample's "AntiSag.dat": the row (95, 350) at the fourth width (6000):
// 3 positions of kind T, at y 1500, 3000, 4500; the ties 110 before each.
//  - Each tie runs between the two rails' axes at its y (x from the lower
//    rail, z from each rail).
//  - Where the upper rail stands out across the lower (3011 to 3012 and 3013
//    to 3014), a strut cleat QELM-RON-JLJ205 goes on one rail and the tie's
//    end moves onto its back, 192.5 below the upper rail's axis; here both
//    cleats sit on the upper rail, so the tie-end sub-joint of the upper rail
//    carries the cleat ("atab1"). Each cleat gets four bolts through it and
//    its rail, and the tie clamp joint makes its hole with "Dim_X".
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"

namespace bay_ties_wall_e2e_test {

constexpr int kMacro = 230000010, kSubJoint = 230000023;

class BayTiesWall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("bay_ties_wall.json", e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static const hostsim::Model& M() { return S().model(); }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> BayTiesWall::s_;

TEST_F(BayTiesWall, TiesCleatsAndTheirBolts) {
  const e2e::SampleRun& run = S().run();
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), 1u);
  EXPECT_TRUE(S().messages_of(0).empty());

  // Ties: lower rail x, lower rail z, end z (on the cleat's back, or the
  // upper rail's axis).
  const struct {
    double x, z1, z2;
  } pairs[] = {{200, 1000, 2200 - 192.5}, {300, 2200, 3400}, {300, 3400, 4600 - 192.5}};
  const auto ties = S().parts_named(0, "TIE");
  ASSERT_EQ(ties.size(), 9u);
  for (size_t i = 0; i < ties.size(); ++i) {
    SCOPED_TRACE("tie " + std::to_string(i));
    const hostsim::Part& t = *ties[i];
    const double y = 1390 + 1500 * static_cast<int>(i / 3);
    const auto& pair = pairs[i % 3];
    EXPECT_EQ(t.profile, "QELM-RON-DXFM");
    EXPECT_NEAR(t.points[0].x, pair.x, 1e-6);
    EXPECT_NEAR(t.points[1].x, pair.x, 1e-6);
    EXPECT_NEAR(t.points[0].y, y, 1e-6);
    EXPECT_NEAR(t.points[0].z, pair.z1, 1e-6);
    EXPECT_NEAR(t.points[1].z, pair.z2, 1e-6);
    EXPECT_EQ(t.part_prefix, "W");
    EXPECT_EQ(t.assembly_prefix, "TW");
    ASSERT_NE(M().attribute(t.id, "PurlinProf"), nullptr);
    EXPECT_EQ(M().attribute(t.id, "PurlinProf")->s, "QELM-RON-W20516");
  }

  // Cleats: on 3012 (pair 1) and 3014 (pair 3) at each position, each with
  // its hole's "Dim_X" and four bolts through it and its rail.
  std::map<int, int> railOfCleat;
  for (const hostsim::Part* c : S().parts_named(0, "JLJ Cleat")) {
    EXPECT_EQ(c->profile, "QELM-RON-JLJ205");
    EXPECT_NE(M().attribute(c->id, "Dim_X"), nullptr) << c->id;
    railOfCleat[c->id] = 0;
  }
  ASSERT_EQ(railOfCleat.size(), 6u);
  std::map<int, int> boltsOfCleat;
  for (const auto& kv : M().bolt_groups()) {
    const hostsim::BoltGroup& g = kv.second;
    if (g.parts.size() == 2 && railOfCleat.count(g.parts[0])) {
      ++boltsOfCleat[g.parts[0]];
      railOfCleat[g.parts[0]] = g.parts[1];
    }
  }
  std::multiset<int> rails;
  for (const auto& kv : railOfCleat) {
    EXPECT_EQ(boltsOfCleat[kv.first], 4) << kv.first;
    rails.insert(kv.second);
  }
  EXPECT_EQ(rails, (std::multiset<int>{3012, 3012, 3012, 3014, 3014, 3014}));

  // Sub-joints: one per rail and position; the upper rails of the offset
  // pairs carry their cleat.
  int withCleat = 0, count = 0;
  for (int id : S().runs[0]->created) {
    auto j = M().joints().find(id);
    if (j == M().joints().end() || j->second.number != kSubJoint) continue;
    ++count;
    const hostsim::AttrValue* cleat = M().attribute(id, "atab1");
    ASSERT_NE(cleat, nullptr);
    const int primary = j->second.primary;
    if (primary == 3012 || primary == 3014) {
      ++withCleat;
      ASSERT_TRUE(railOfCleat.count(cleat->i)) << primary;
      EXPECT_EQ(railOfCleat[cleat->i], primary);
    } else {
      EXPECT_EQ(cleat->i, 0) << primary;
    }
  }
  EXPECT_EQ(count, 12);
  EXPECT_EQ(withCleat, 6);
}

// testdata/models/bay_ties_wall_wired.json: the same wall with its rails
// running along +y, so their z axes point down and the columns' origins lie
// at z above 0 in every rail's system: each offset pair faces code 1 and its
// cleat goes on the lower rail (3011 for pair 1, 3013 for pair 3), moving
// the tie's start onto the cleat's back 192.5 above the lower rail's axis,
// at the upper rail's x. "Wire" 3 lists pair 3, whose cleat sits on purlin 3:
// its wire flag drops to 0. The sub-joints of the first position run for
// 3011 and 3012; the one of 3013 gets the cleat with wire flag 0 and shows
// 100507 itself and ends failed; then the tie run stops with 100507, which
// the macro shows, and the macro ends failed too: what it made stays as the
// refusal left it (the ties and cleats of every position were made before
// the sub-joints), reported as failed, never as done. No later sub-joint, no
// cleat bolts and no rope follow.
// Request 2 bounds the bay by 3001 and 3003 (y -3000, outside request 1's bay, so no
// cleat of request 1 meets it): bay length 3000, the
// sample's anti-sag row gives 0 positions at the first width (3000): the tie
// run reports 101408 and makes nothing; the macro shows it and goes on: the
// rope passes need remaining - 1 = 2999 above the step 3000 / (0 + 1) and
// make none, the cleat table is empty; result 1, nothing made.
TEST(BayTiesWallWired, WiredCleatStopsTheRunAndNoPositionsGoOn) {
  const auto s = e2e::run_clean_macro_sample("bay_ties_wall_wired.json", e2e::bin_dir() + "/joints", kMacro);
  ASSERT_EQ(s->runs.size(), 2u);
  EXPECT_EQ(s->messages_of(0), std::vector<std::string>(2, "message joint joint_msg_100507 1"));
  const hostsim::Model& m = s->model();
  const std::vector<std::string> results = [&] {
    std::vector<std::string> r;
    for (const std::string& line : m.messages())
      if (line.rfind("mcmd_run_macro ", 0) == 0) r.push_back(line);
    return r;
  }();
  EXPECT_EQ(results, (std::vector<std::string>{"mcmd_run_macro 230000010 result 0", "mcmd_run_macro 230000010 result 1"}));

  const struct {
    double x, z1, z2;
  } pairs[] = {{300, 1000 + 192.5, 2200}, {300, 2200, 3400}, {200, 3400 + 192.5, 4600}};
  const auto ties = s->parts_named(0, "TIE");
  ASSERT_EQ(ties.size(), 9u);
  for (size_t i = 0; i < ties.size(); ++i) {
    SCOPED_TRACE("tie " + std::to_string(i));
    const auto& pair = pairs[i % 3];
    EXPECT_NEAR(ties[i]->points[0].x, pair.x, 1e-6);
    EXPECT_NEAR(ties[i]->points[1].x, pair.x, 1e-6);
    EXPECT_NEAR(ties[i]->points[0].y, 1390 + 1500 * static_cast<int>(i / 3), 1e-6);
    EXPECT_NEAR(ties[i]->points[0].z, pair.z1, 1e-6);
    EXPECT_NEAR(ties[i]->points[1].z, pair.z2, 1e-6);
  }
  EXPECT_EQ(s->parts_named(0, "JLJ Cleat").size(), 6u);
  EXPECT_TRUE(s->parts_named(0, "WIREROPE").empty());

  std::vector<int> primaries, statuses;
  for (int id : s->runs[0]->created)
    if (auto j = m.joints().find(id); j != m.joints().end() && j->second.number == kSubJoint) {
      primaries.push_back(j->second.primary);
      statuses.push_back(j->second.status);
    }
  EXPECT_EQ(primaries, (std::vector<int>{3011, 3012, 3013}));
  EXPECT_EQ(statuses, (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(s->runs[0]->status, 2);
  EXPECT_EQ(s->runs[1]->status, 0);
  // Only the sub-joints' one-bolt groups: no four-bolt cleat group.
  for (const auto& kv : m.bolt_groups()) EXPECT_EQ(kv.second.positions.size(), 1u) << kv.first;

  // The first rail 3011 carries the cleat the first tie lands on, so the tie never reaches its web; its line (x
  // 300, the upper rail's) meets 3011 (axis x 200, 205 deep) 2.5 inside its edge, on the web's outer flat 32.5
  // above the axis (z axis down): the hit (300, 1390, 1032.5), where the tie-end bolt and, 220 along, the "dx"
  // holes go. The tie's far end lies below the rail's middle in its system, so the clamp plate's line lies a wall
  // (1.6) into the rail, at 1030.9, from y 1390 + 25 to 1390 - 25; the rail is 205 deep, so depth "HI": up from
  // that line, through the flat and 3.4 into the cleat hung from it (the check allows it by its rule).
  std::vector<const hostsim::Part*> plates;  // made by the sub-joints
  for (const auto& kv : m.parts())
    if (kv.second.name == "CLAMP PLATE") plates.push_back(&kv.second);
  ASSERT_EQ(plates.size(), 1u);
  e2e::expect_member(*plates[0], "QELM-RON-JE", "CLAMP PLATE", {300, 1415, 1030.9}, {300, 1365, 1030.9}, 0, 0, 2);
  std::vector<std::pair<int, hostsim::Vec>> onRail;
  for (const auto& kv : m.bolt_groups())
    if (kv.second.parts == std::vector<int>{3011}) onRail.emplace_back(kv.second.kind, kv.second.positions.at(0));
  ASSERT_EQ(onRail.size(), 2u);
  EXPECT_EQ(onRail[0].first, 110);
  e2e::expect_at(onRail[0].second, {300, 1390, 1032.5}, "tie-end bolt");
  EXPECT_EQ(onRail[1].first, 100000);
  e2e::expect_at(onRail[1].second, {300, 1610, 1032.5}, "dx holes");

  EXPECT_EQ(s->messages_of(1), std::vector<std::string>{"message joint joint_msg_101408 1"});
  EXPECT_NE(s->output_of(1).find("Default Bay Position Is Zero. ( No Anti Sag Positioned ).\n"), std::string::npos);
  EXPECT_TRUE(s->runs[1]->created.empty());
}

// The wall samples with every rail QELM-RON-W17516 (depth 175, width 62; "Wall.dat": ties QELM-RON-DXFM,
// inset 25, spacing 200) and the rails that stood out 100 (x 300) standing out `across` from x 200 instead. The
// strut cleat QELM-RON-JLJ175 (depth 130) runs 175/2 - 2 = 85.5 each side of its rail's axis, and the tie's end
// lands on its back straight across from the tie's other end, `across` from the cleat's rail's axis. Up to 85.5
// the tie lands on the cleat: built as on the deeper rails, the end 62/2 + 130 = 161 from the cleat's rail's
// axis, and every bolt passes through what it lists (--check). Beyond it the tie's hole would lie off the
// cleat (14.5 for the sample's 100): the macro refuses the bay with 100506, as it refuses rails offset across
// the wrong way, before any tie or cleat is made; the mirrored sample (cleats on the lower rails) alike.
TEST(BayTiesWallShallowRails, StrutCleatReachOfTheRailsDecides) {
  const struct {
    const char* model;
    double across;
    bool built;
  } cases[] = {
      {"bay_ties_wall.json", 80.0, true},       {"bay_ties_wall.json", 85.5, true},
      {"bay_ties_wall.json", 86.0, false},      {"bay_ties_wall.json", 100.0, false},
      {"bay_ties_wall_wired.json", 80.0, true}, {"bay_ties_wall_wired.json", 100.0, false},
  };
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " across " + std::to_string(c.across));
    TempDirForTests tmp;
    nlohmann::json m = nlohmann::json::parse(e2e::slurp(e2e::source_dir() + "/testdata/models/" + c.model));
    e2e::anchor_sample_folders(&m);
    for (auto& part : m["parts"]) {
      if (part["name"] != "RAIL") continue;
      part["profile"] = "QELM-RON-W17516";
      for (auto& point : part["points"])
        if (point[0].get<double>() > 250) point[0] = 200 + c.across;
    }
    m["requests"] = nlohmann::json::array({m["requests"][0]});
    const std::string path = tmp.path() + "/variant.json";
    std::ofstream(path) << m.dump(1);
    const e2e::SampleRun r = e2e::run_model(cat, tmp.path(), path, e2e::bin_dir() + "/joints", "--check");
    ASSERT_TRUE(r.after);
    EXPECT_EQ(r.status, 0) << r.out << r.err;  // --check: every rule passed
    std::vector<std::string> messages;
    size_t made = 0;
    int cleats = 0;
    for (const std::string& line : r.after->messages())
      if (line.find("joint_msg_") != std::string::npos) messages.push_back(line);
    for (const auto& kv : r.after->joints())
      if (kv.second.number == kMacro) made += kv.second.created.size();
    for (const auto& kv : r.after->parts()) {
      if (kv.second.name != "JLJ Cleat") continue;
      ++cleats;
      EXPECT_EQ(kv.second.profile, "QELM-RON-JLJ175");
    }
    if (!c.built) {
      EXPECT_EQ(messages, std::vector<std::string>{"message joint joint_msg_100506 1"});
      EXPECT_NE(r.out.find("answered, result 0, made 0 objects"), std::string::npos) << r.out;
      // The message names rails that cross: its own cause is its text (before: "the side rails cross").
      EXPECT_NE(r.out.find("  made nothing: message 100506: the side rails "), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(" stand farther apart across than the strut cleat between them reaches, at tie 1 of the "
                           "bay: no tie is made\n"),
                std::string::npos)
          << r.out;
      EXPECT_EQ(made, 0u);
      EXPECT_TRUE(r.after->bolt_groups().empty());
      continue;
    }
    EXPECT_GT(made, 0u);
    for (const std::string& line : messages) EXPECT_EQ(line.find("100506"), std::string::npos) << line;
    EXPECT_EQ(cleats, 6);
    // Each tie runs straight across the wall at one x, from rail axis to rail axis or to a cleat's back.
    for (const auto& kv : r.after->parts()) {
      const hostsim::Part& t = kv.second;
      if (t.name != "TIE") continue;
      SCOPED_TRACE("tie " + std::to_string(t.id));
      ASSERT_EQ(t.points.size(), 2u);
      EXPECT_NEAR(t.points[0].x, t.points[1].x, 1e-6);
      const double rise = std::fabs(t.points[1].z - t.points[0].z);
      const bool offsetPair = std::fabs(rise - 1200) > 1e-6;
      if (offsetPair) {
        EXPECT_NEAR(rise, 1200 - 161, 1e-6);
      }
    }
  }
}

}  // namespace
