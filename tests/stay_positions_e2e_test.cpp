// Where the rafter stays of the purlin cleat joint (4), the sleeve joint (120) and the rafter cleat joint (103) can
// stand, end to end: hostsim runs the shipped process on the stay-position samples and the model after the run is
// compared with values worked out by hand.
//
// The rule the three stay stages share: a side is stayed only where its two bolts pass through what they list and
// nothing else the joint made. Each bolt line takes its end by distance from the rafter centre (the landing's bolt
// at the nearer end, the purlin's at the farther), so a purlin end no farther out than the stay's rafter end gives
// each bolt the other's end; and the purlin end's bolt, across the purlin's web at the stay's face, must not pass
// through the connection's cleat, which stands on the same face of the web; nor may the stay's leg, flat on that face
// up to its purlin end, lie over a bolt the joint put across the web there (a sleeve-end bolt whose place the stay's
// own bolt does not take), which would run through the stay undrilled. A side that cannot stand is not stayed:
// the stage's message for a stay it cannot use (554) and a line on standard error naming the side and the cause.
//
// Where a refused stay's bolts went before (the same drawings with the stages building what the stay steps give):
//   joint 4, B30025, 50: the landing's bolt 342.5 mm off its plate, the purlin's 262.5 mm off the purlin (side 1);
//     66: each stay's purlin-end bolt through the lying L150*90*8's leg, 24 mm inside its end (the cleat reaches
//     90 either side), which it does not list;
//   joint 120, IPE300, 0: the host refused both welded plates, the stays were drawn without them, one purlin-end
//     bolt found no purlin ("Error In Stay Bolts to purlin.") and the other stood 2.5 mm off its purlin; 10: the
//     landing's bolts 351.8 mm off their plates, the purlin's 271.8 mm off the purlins and 269.3 mm off the
//     sleeve; 30: each purlin-end bolt through the upright WL10 (75 either side);
//   joint 103, B30025, 30: the plate hole 287.8 mm off its angle, the purlin hole 257.5 mm off the purlin; 80 side
//     1: 282.5 and 252.5 mm; IPE300, 0 and 10: 269.3 / 249.3 and 264.3 / 244.3 mm off the stay cleats and the purlin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/purlin_cleat_runs.h"

namespace stay_positions_e2e_test {
using namespace purlin_test;

constexpr double kTol = 1e-3;

bool At(const hostsim::Vec& v, e2e::Point p) {
  return std::fabs(v.x - p.x) < kTol && std::fabs(v.y - p.y) < kTol && std::fabs(v.z - p.z) < kTol;
}

const hostsim::BoltGroup* BoltAt(const CaseRun& r, e2e::Point p) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 1 && At(g->positions[0], p)) return g;
  return nullptr;
}

// A stay from its rafter end `low` to its purlin end `high` (drawn from either end), "StayLen" their distance; the
// bolt at `low` lists the stay and its landing (a part named `landing`), a group at `high` lists `highParts` (the
// stay in the place of 0); each passes through every part it lists.
void ExpectStay(const CaseRun& r, e2e::Point low, e2e::Point high, const std::string& landing,
                std::vector<int> highParts) {
  SCOPED_TRACE("stay from " + std::to_string(low.x) + ", " + std::to_string(low.z));
  const hostsim::BoltGroup* bottom = BoltAt(r, low);
  ASSERT_NE(bottom, nullptr);
  ASSERT_EQ(bottom->parts.size(), 2u);
  const hostsim::Part* stay = r.after().part(bottom->parts[0]);
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->name, "STAY");
  EXPECT_EQ(r.after().part(bottom->parts[1])->name, landing);
  ExpectStayEnds(r, *stay, low, high);
  for (int& part : highParts)
    if (part == 0) part = stay->id;
  const hostsim::BoltGroup* top = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 1 && At(g->positions[0], high) && g->parts == highParts) top = g;
  ASSERT_NE(top, nullptr) << "no group of those parts at the purlin end";
  for (const hostsim::BoltGroup* g : {bottom, top})
    for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(r.after(), *g, part), 1) << g->id << " " << part;
}

void ExpectEveryBoltThroughItsParts(const CaseRun& r) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    for (int part : g->parts)
      EXPECT_EQ(e2e::ShaftHits(r.after(), *g, part), static_cast<int>(g->positions.size())) << g->id << " " << part;
}

// How often the process's own lines say `what`: hostsim's report under each request is indented, and its message
// lines tell the same causes again as the messages' texts.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == ' ') continue;
    for (size_t at = line.find(what); at != std::string::npos; at = line.find(what, at + 1)) ++n;
  }
  return n;
}

// testdata/models/purlin_cleat_z_stay_positions.json: joint 4 on the lipped-C rafter QELM-RON-B30025 (web x -44 to
// -41.5, flanges to +44), Z20016 purlins 2.5 above it (axis z 3252.5) with their Z20520 sleeve and the row's lying
// L150*90*8, 180 long (column 17), centred on the rafter: its upright 150 leg against the purlins' web face (the
// stays' face, y 2000.8) from x -90 to 90, z 3150 to 3300. Stays on both sides at the position 368 gives.
//   50 and 66: each stay's purlin end (x -/+50 or 66, mid-height z 3252.5) lies on that leg, so its bolt would pass
//   through the cleat: no stay plate, no stay, 554 for each purlin's stay stage; the joint's result (its cleat)
//   kept, status done. Drawn from the far ends alike.
//   150: clear of the cleat. As at the row's 450 (purlin_stays_e2e_test.cpp), worked again for 150: run 148.75,
//   rise 402.5, theta atan(402.5 / 104.75) and atan(402.5 / 192.75): width max(10 sin + 10 cos + 5) = 18.3 -> 20,
//   height 20 on a lipped C; the plates as at 450, so side 1's stay lands at (-44 - 20, 2890) = (-64, 2890) and
//   side 2's at (-41.5 + 20, 2890) = (-21.5, 2890); their purlin ends at (-/+150, 3252.5), within the 1200 sleeve:
//   purlin, stay, sleeve.
TEST(StayPositions, JointFourStaysASideOnlyWhereItsBoltsPassThroughWhatTheyList) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_stay_positions.json");
  EXPECT_EQ(r.Messages(), std::vector<int>(6, 554));
  EXPECT_EQ(r.Results().size(), 5u);
  for (int result : r.Results()) EXPECT_GT(result, 0);
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(r.Status(k), 0) << k;
  for (const char* position : {"50.0", "66.0"})
    for (const char* side : {"1", "2"})
      EXPECT_NE(r.out().find(std::string("no stay on side ") + side + ": the bolt at its purlin end " + position +
                             " out from the rafter centre would pass through part "),
                std::string::npos)
          << position << " " << side << r.out();
  EXPECT_EQ(Count(r.out(), "(L150*90*8), which it does not list"), 6) << r.out();
  // Only the two requests at 150 made stays, each two plates and two stays.
  EXPECT_EQ(MadeNamed(r, "Stay Plate").size(), 4u);
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 4u);
  const hostsim::Part* sleeve = MadeNamed(r, "SLEEVE")[3];
  ExpectStay(r, {-64, 2000.8, 2890}, {-150, 2000.8, 3252.5}, "Stay Plate", {1011, 0, sleeve->id});
  ExpectStay(r, {-21.5, 2000.8, 2890}, {150, 2000.8, 3252.5}, "Stay Plate", {1012, 0, sleeve->id});
  ExpectEveryBoltThroughItsParts(r);
}

// testdata/models/sleeve_joint_120_stay_positions.json: joint 120 on IPE300 (web +-3.55, flanges 150 wide, 10.7
// thick, top z 3150), Z20016 purlins 2.5 above it with their sleeve and the row's upright WL10 (150 x 60 x 10) at
// the rafter centre, its 150 leg against the purlins' web face from x -75 to 75. Stays on both sides at 368.
//   0: the purlin ends on the centre, nearer it than any rafter end: no stays, 554 with status 2 (the stay's own
//   form of 554), before any welded plate is made. 30: each purlin end's bolt would pass through the WL10: the
//   same. Drawn from the far ends alike.
//   150: sb1 30, sb2 10, edge 5, no half width on an I-section: rise 300 + 2.5 + 100 = 402.5, run 150 - 3.55 =
//   146.45, angle atan(402.5 / 146.45) = 70.0 degrees: half width 10 sin + 10 cos + 5 = 17.8 -> 20, half depth 30
//   cos + 10 sin + 5 = 24.7 -> 25: welded plates 40 x 50 on the bottom flange (z 2860.7) against the web, the
//   stays' rafter ends at (-/+(3.55 + 20), 2860.7 + 25) = (-/+23.55, 2885.7), their purlin ends at (-/+150,
//   3252.5): purlin, stay, sleeve.
TEST(StayPositions, TheSleeveJointStaysASideOnlyWhereItsBoltsPassThroughWhatTheyList) {
  CaseRun r;
  r.GoAsIs("sleeve_joint_120_stay_positions.json");
  EXPECT_EQ(r.Messages(), std::vector<int>(3, 554));
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(r.Status(k), 2) << k;
  for (size_t k = 3; k < 5; ++k) EXPECT_EQ(r.Status(k), 0) << k;
  for (const char* side : {"1", "2"}) {
    EXPECT_NE(r.out().find(std::string("no stay on side ") + side +
                           ": its purlin end 0.0 from the rafter centre does not stand out on its side"),
              std::string::npos)
        << r.out();
    EXPECT_NE(r.out().find(std::string("no stay on side ") + side + ": the bolt at its purlin end 30.0"),
              std::string::npos)
        << r.out();
  }
  EXPECT_EQ(Count(r.out(), "(QELM-RON-WL10), which it does not list"), 4) << r.out();
  EXPECT_EQ(MadeNamed(r, "PLATE").size(), 4u);
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 4u);
  const hostsim::Part* sleeve = MadeNamed(r, "SLEEVE")[3];
  ExpectStay(r, {-23.55, 2000.8, 2885.7}, {-150, 2000.8, 3252.5}, "PLATE", {1011, 0, sleeve->id});
  ExpectStay(r, {23.55, 2000.8, 2885.7}, {150, 2000.8, 3252.5}, "PLATE", {1012, 0, sleeve->id});
  ExpectEveryBoltThroughItsParts(r);
}

// testdata/models/rafter_cleat_stay_positions.json: joint 103 on the lipped-C rafter QELM-RON-B30025, one B20016
// purlin running through, resting on it (axis z 3250), its L150*90*10 cleat at the rafter centre. The stay row of
// these tables: number 12, end allowance 20, legs 20 and 20; the stays' tops at the purlin's -100 + 70 (z 3220:
// the row's first bolt row), 32.5 off its axis (y 2032.5).
//   30, both sides: each top's holes lie on the cleat: no stays, 554, result 0, before any landing is made.
//   80, side 1 alone (and the same stay on the purlin drawn from its far end, where it is side 2): rise 300 + 0 +
//   70 = 370, half -/+ 42.75, atan(370 / 37.25) and atan(370 / 122.75): 20 (sin + cos) + 15 = 36.9 and 40.3 ->
//   45, so the stay's rafter end lies 44 + 45 = 89 out on the HK3 angle detail 1 stands against the web's outer
//   face (x -44): the top, 80 out, is no farther out and the holes would take each other's ends. The angle just
//   made is kept (the landing end is known once it is made); no stay, 554, result 0.
//   150, both sides: atan(370 / 107.25) and atan(370 / 192.75): 39.8 and 42.0 -> 45 again: the rafter ends at
//   (-41.5 + 45, 2897.5) = (3.5, 2897.5) and (-44 - 45, 2897.5) = (-89, 2897.5), tops at (+/-150, 3220).
TEST(StayPositions, TheRafterCleatJointStaysASideOnlyWhereItsBoltsPassThroughWhatTheyList) {
  CaseRun r;
  r.GoAsIs("rafter_cleat_stay_positions.json");
  EXPECT_EQ(r.Results(), (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(r.Messages(), std::vector<int>(3, 554));
  EXPECT_EQ(Count(r.out(), "(L150*90*10), which it does not list"), 2) << r.out();
  EXPECT_NE(r.out().find("no stay on side 1: its purlin end 80.0 out from the rafter centre is no farther out than "
                         "its rafter end (89.0)"),
            std::string::npos)
      << r.out();
  EXPECT_NE(r.out().find("no stay on side 2: its purlin end 80.0 out from the rafter centre is no farther out than "
                         "its rafter end (89.0)"),
            std::string::npos)
      << r.out();
  // The kept angles (one each at 80) and the two of each request at 150.
  const auto plates = MadeNamed(r, "PLATE");
  ASSERT_EQ(plates.size(), 6u);
  for (size_t k = 0; k < 2; ++k) EXPECT_NEAR(plates[k]->points[0].x, -44.0, kTol) << k;
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 4u);
  ExpectStay(r, {3.5, 2032.5, 2897.5}, {150, 2032.5, 3220}, "PLATE", {0});
  ExpectStay(r, {-89, 2032.5, 2897.5}, {-150, 2032.5, 3220}, "PLATE", {0});
  ExpectEveryBoltThroughItsParts(r);
}

// A row whose stay position (sleeve column 24) or stay reach (overlap column 38) is 0 is read: a joint that makes
// no stays builds with it as with the row's 450 (before, the row was refused whole: joint 4 ended failed with 506,
// joint 103 with 25904, nothing made), and where stays are asked the stay stage refuses them, before any landing is
// made: 554, each side named on standard error.
TEST(StayPositions, ARowWithItsStayOnTheRafterCentreIsReadAndOnlyItsStaysAreRefused) {
  const struct {
    const char *sample, *usual;
    int joint;
    std::vector<int> purlins;
    std::vector<int> results;  // of the stay requests
    int stayMessages;
  } cases[] = {
      {"purlin_cleat_z_stay_at_centre.json", "purlin_cleat_z.json", 4, {1011, 1012}, {}, 4},
      {"rafter_cleat_stay_at_centre.json", "rafter_cleat.json", 103, {1011, 1012}, {0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    CaseRun r, usual;
    r.GoAsIs(c.sample);
    usual.Go(c.usual, {{c.joint, c.purlins, {}}});
    // The first request builds what the sample's own row builds: the same parts, placed alike, and bolt groups.
    ASSERT_GE(r.Results().size(), 1u);
    EXPECT_GT(r.Results()[0], 0);
    EXPECT_EQ(r.Status(0), 0);
    const std::vector<int> made = r.MadeParts(), expected = usual.MadeParts();
    ASSERT_GE(made.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const hostsim::Part* a = r.after().part(made[k]);
      const hostsim::Part* b = usual.after().part(expected[k]);
      EXPECT_EQ(a->name, b->name) << k;
      EXPECT_EQ(a->profile, b->profile) << k;
      ASSERT_EQ(a->points.size(), b->points.size()) << k;
      for (size_t i = 0; i < a->points.size(); ++i)
        e2e::expect_at(a->points[i], {b->points[i].x, b->points[i].y, b->points[i].z}, a->name);
    }
    const auto groups = r.MadeGroups(), expectedGroups = usual.MadeGroups();
    ASSERT_GE(groups.size(), expectedGroups.size());
    for (size_t k = 0; k < expectedGroups.size(); ++k) {
      ASSERT_EQ(groups[k]->positions.size(), expectedGroups[k]->positions.size()) << k;
      for (size_t i = 0; i < groups[k]->positions.size(); ++i) {
        const hostsim::Vec& v = expectedGroups[k]->positions[i];
        e2e::expect_at(groups[k]->positions[i], {v.x, v.y, v.z}, "bolt");
      }
    }
    EXPECT_EQ(Count(r.out(), "from the rafter centre does not stand out on its side"), 4) << r.out();
    EXPECT_EQ(r.Messages(), std::vector<int>(c.stayMessages, 554));
    EXPECT_TRUE(MadeNamed(r, "STAY").empty());
    EXPECT_TRUE(MadeNamed(r, "PLATE").empty());
    EXPECT_TRUE(MadeNamed(r, "Stay Plate").empty());
    if (!c.results.empty()) {
      const std::vector<int> results = r.Results();
      EXPECT_EQ(std::vector<int>(results.begin() + 1, results.end()), c.results);
    }
    ExpectEveryBoltThroughItsParts(r);
  }
}

// Where each stay's purlin-end bolt stands, from the runs of a sample: (x, z) of every made group of one bolt that
// lists a STAY and one of `purlins`, in x order.
std::vector<std::pair<double, double>> StayTops(const CaseRun& r, const std::vector<int>& purlins) {
  std::vector<std::pair<double, double>> tops;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->positions.size() != 1) continue;
    bool stay = false, purlin = false;
    for (int part : g->parts) {
      const hostsim::Part* p = r.after().part(part);
      if (p && p->name == "STAY") stay = true;
      if (std::find(purlins.begin(), purlins.end(), part) != purlins.end()) purlin = true;
    }
    if (stay && purlin)
      tops.push_back({std::round(g->positions[0].x * 100) / 100, std::round(g->positions[0].z * 100) / 100});
  }
  std::sort(tops.begin(), tops.end());
  return tops;
}

// The stays that stand past the sleeve's end bolts. The Z20016 row's 1200 sleeve bolts the purlins at its ends
// 1200 / 2 - 40 = 560 out, M12 in two rows 35 either side of the axis (z 3217.5 and 3287.5). A stay's XHK leg (40
// wide, its bolt line 10 from the upper edge: 30 below the line, toward its landing, 10 above) lies flat on the
// purlins' web face up to 10 past its purlin end; a sleeve bolt within that outline would run through the stay,
// which has no hole for it: the side is not stayed (554, the stage's message for a stay it cannot use), standard
// error names the bolt and how far inside the leg's nearest edge it lies. Purlin plane: x along the purlin, y up
// from the axis; the stay runs from its rafter end to (reach, 0) (letter A) or (560, -35) (letter B, whose bolt
// takes the place of the lower end bolt at the sleeve's own position).
//
// testdata/models/purlin_cleat_z_stays_over_sleeve_bolts.json, joint 4 on the lipped C B30025: the rafter ends at
// (-64, -362.5) (side 1) and (-21.5, -362.5) (side 2), as at 150 above. The lower end bolt (+-560, -35) against the
// line to (reach, 0), d = (reach -/+ rafter end, 362.5), across = (bolt - end) . (d.y, -d.x) / |d| on side 2,
// mirrored on side 1 (below the line positive):
//   540: side 1 (-476, 362.5): 39.96 below, side 2 (561.5, 362.5): 40.25 below: past the 30 leg, both stand.
//   560: the sleeve's own position, so the row's 450 stands (letter A): both stays at 450, clear.
//   570: side 1 (-506, 362.5): 22.63 below, 7.37 inside the lower edge; side 2 (591.5, 362.5): 24.62, 5.38 inside.
//   600: side 1 (-536, 362.5): 6.58 below, 16.58 inside the upper edge; side 2 (621.5, 362.5): 10.08 below,
//     19.92 inside the lower. Drawn from the far ends alike (each purlin's stage then makes the other side).
//   640: side 1 (-576, 362.5): 12.99 above, 2.99 past the upper edge: stands; side 2 (661.5, 362.5): 7.75 above,
//     2.25 inside: not stayed.
//   660: side 1 15.8 and side 2 16.06 above: clear.
//   B at 560: the stay's bolt at (+-560, -35) through purlin, stay and sleeve in the place of the lower end bolt.
//   B at 600: the stay's bolt at (+-600, -35); the end bolt at (560, -35) lies 40 back along the level and
//     (-40, 0) . (362.5, -621.5) / 719.49 = -20.15, 20 above the line, past the 10 mm upper leg: both stand.
//   Joint 118 at 540, 600 and 660 and joint 28 at 600 (the same stay stage): as joint 4.
// Before, each such stay was made and the lower end bolt's shaft ran 2.0 mm through its leg, undrilled, status done.
// Every side a sleeve bolt lies under is refused before its stay is made; its stay plate, made first (the leg's
// line starts at it), stays, bolted to the rafter as at the stage's other refusals.
TEST(StaysOverSleeveBolts, JointFourAndItsFamilyStayNoSideWhoseLegLiesOverAnEndBolt) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_stays_over_sleeve_bolts.json");
  EXPECT_EQ(r.Messages(), std::vector<int>(11, 554));
  ASSERT_EQ(r.Results().size(), 13u);
  for (size_t k = 0; k < 13; ++k) EXPECT_EQ(r.Status(k), 0) << k;
  const struct {
    const char* reach;
    int side;
    const char* along;
    const char* inside;
    int times;
  } refused[] = {
      {"570.0", 1, "-560.0", "7.4", 1}, {"570.0", 2, "560.0", "5.4", 1},   {"600.0", 1, "-560.0", "16.6", 3},
      {"600.0", 2, "560.0", "19.9", 3}, {"600.0", 1, "-560.0", "19.9", 1}, {"600.0", 2, "560.0", "16.6", 1},
      {"640.0", 2, "560.0", "2.2", 1},
  };
  for (const auto& c : refused) {
    const std::string line = std::string("no stay on side ") + std::to_string(c.side) +
                             ": its leg, up to its purlin end " + c.reach +
                             " out from the rafter centre, would lie over the bolt of group ";
    const std::string tail =
        std::string(" (") + c.along + " along the purlin, -35.0 off its axis), " + c.inside +
        " mm inside the leg's edge: that bolt would run through the stay, which has no hole for it";
    // The process's own lines, each the cause of its message 554 (hostsim's report tells them again, indented).
    int found = 0;
    const std::string reported = "\njoint 23";
    for (size_t at = r.out().find(line); at != std::string::npos; at = r.out().find(line, at + 1)) {
      const size_t start = r.out().rfind('\n', at);
      const size_t end = r.out().find('\n', at);
      if (r.out().compare(start, reported.size(), reported) == 0 &&
          r.out().substr(at, end - at).find(tail) != std::string::npos)
        ++found;
    }
    // At 600 joints 4, 118 and 28 alike; drawn from the far ends, each purlin's stage makes the other side, whose
    // landing is the other's: side 1 takes side 2's figure and the reverse.
    EXPECT_EQ(found, c.times) << line << tail << r.out();
  }
  EXPECT_EQ(Count(r.out(), "would lie over the bolt of group"), 11) << r.out();
  using Top = std::pair<double, double>;
  EXPECT_EQ(StayTops(r, {1011, 1012, 1111, 1112}), (std::vector<Top>{{-660, 3252.5},
                                                                     {-660, 3252.5},
                                                                     {-640, 3252.5},
                                                                     {-540, 3252.5},
                                                                     {-540, 3252.5},
                                                                     {-450, 3252.5},
                                                                     {450, 3252.5},
                                                                     {540, 3252.5},
                                                                     {540, 3252.5},
                                                                     {660, 3252.5},
                                                                     {660, 3252.5}}));
  EXPECT_EQ(StayTops(r, {1021, 1022}),
            (std::vector<Top>{{-600, 3217.5}, {-560, 3217.5}, {560, 3217.5}, {600, 3217.5}}));
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 15u);
  // Letter B at 560: the lower end bolt groups gave their place to the stays' bolts; at 600 all four end bolts of
  // each purlin stay.
  int lowerEndBolts = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 1 && std::fabs(std::fabs(g->positions[0].x) - 560) < kTol &&
        std::fabs(g->positions[0].z - 3217.5) < kTol && std::fabs(g->positions[0].y - 5000) < kTol &&
        g->parts.size() == 2)
      ++lowerEndBolts;
  EXPECT_EQ(lowerEndBolts, 2);
  ExpectEveryBoltThroughItsParts(r);
}

// testdata/models/sleeve_joint_120_stays_over_sleeve_bolts.json, joint 120 on IPE300: welded plates against the
// web, 40 wide (half width 20), their half depth by the stay's angle (above): at 570 to 660 atan(402.5 / (reach -
// 3.55)) gives 30 cos + 10 sin + 5 = 35.2 to 35.8 -> 40, at 540 34.99 -> 35; the rafter ends at (+-23.55,
// 2860.7 + 40 - 3252.5 = -351.8) (at 540 -356.8). The lower end bolt against the line:
//   540: (516.45, 356.8): 40.17 below, past the leg: both stand.  560: the row's 450 stands: both stand.
//   570: (546.45, 351.8): 24.02 below, 5.98 inside the lower edge.  600: (576.45, 351.8): 9.04 below, 19.04
//   inside the upper.  640: (616.45, 351.8): 9.25 above, 0.75 inside the upper.  660: 17.75 above, clear.
// Refused sides: 554 with status 2 (the stay's own form), the welded plates kept. Before, the stays were made and
// the end bolt ran through them undrilled, status done: 2.0 mm of leg at 570 and 600, 20.8 mm along the edge at 640.
TEST(StaysOverSleeveBolts, TheSleeveJointStaysNoSideWhoseLegLiesOverAnEndBolt) {
  CaseRun r;
  r.GoAsIs("sleeve_joint_120_stays_over_sleeve_bolts.json");
  EXPECT_EQ(r.Messages(), std::vector<int>(4, 554));
  const int status[] = {0, 0, 2, 2, 2, 2, 0};
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(r.Status(k), status[k]) << k;
  for (const char* figures : {"570.0 out from the rafter centre, would lie over the bolt of group",
                              "600.0 out from the rafter centre, would lie over the bolt of group",
                              "640.0 out from the rafter centre, would lie over the bolt of group"})
    EXPECT_EQ(Count(r.out(), figures), figures[1] == '0' ? 4 : 2) << r.out();
  for (const char* inside :
       {" 6.0 mm inside the leg's edge", " 19.0 mm inside the leg's edge", " 0.7 mm inside the leg's edge"})
    EXPECT_EQ(Count(r.out(), inside), inside[1] == '1' ? 4 : 2) << inside << r.out();
  using Top = std::pair<double, double>;
  EXPECT_EQ(
      StayTops(r, {1011, 1012}),
      (std::vector<Top>{{-660, 3252.5}, {-540, 3252.5}, {-450, 3252.5}, {450, 3252.5}, {540, 3252.5}, {660, 3252.5}}));
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 6u);
  EXPECT_EQ(MadeNamed(r, "PLATE").size(), 14u);
  ExpectEveryBoltThroughItsParts(r);
}

}  // namespace stay_positions_e2e_test
