// Runs that the host refuses part of, and tables that give what no table can mean, end to end on variants of the
// sample models whose data folder is a copy with one table taken away or spoilt. A creation the host refuses and
// the connection does not answer with a joint message fails the run: its status ends as failed (2), one line on standard
// error names the command, and the result the connection gives is kept. A number no table can mean is reported with its
// file and line and never reaches the host; a short record taken is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/model_bolts.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/request_report.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"
#include "tests/harness/joints_harness_path.h"

namespace {

namespace fs = std::filesystem;

const char kRefusedBeam[] = "  *** ucmd_create_beam: refused by the host (it answered 0); the run fails\n";

class HostRefusals : public e2e::JointRunTest {
 protected:
  HostRefusals() : JointRunTest(0) {}

  // Request k of the sample with its data folder (testdata/<folder>) copied and changed by spoil, as QZ_PROFDB
  // (or the variable named); extra: more of hostsim's options.
  e2e::JointRun run_spoilt(const std::string& sample_name, size_t k, const std::string& folder,
                           const std::function<void(const std::string& copy)>& spoil,
                           const char* variable = "QZ_PROFDB", const std::string& extra = "") {
    const std::string copy = dir + "/" + folder;
    fs::remove_all(copy);
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy(src + "/testdata/" + folder, copy, fs::copy_options::recursive);
    spoil(copy);
    return run_sample_request(
        sample_name, k, [&copy, variable](hostsim::Model* m) { m->set_variable(variable, copy + "\\"); }, extra);
  }
  // A file's damages that leave nothing to read: emptied, junk, a folder in its place.
  struct Damage {
    const char* what;
    std::function<void(const std::string& file)> spoil;
  };
  static std::vector<Damage> unusable_file() {
    return {
        {"emptied", [](const std::string& f) { std::ofstream(f, std::ios::trunc); }},
        {"a folder",
         [](const std::string& f) {
           fs::remove(f);
           fs::create_directory(f);
         }},
        {"junk", [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "\x01\x02 ### %%%% \n\xff\xfe\n"; }},
    };
  }
  // Nothing the run made is impossible: every bolt has a diameter and a hole it passes through, and the host
  // refused nothing (the bad value never reached it).
  static void expect_nothing_impossible(const e2e::JointRun& r) {
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    for (const auto& kv : r.after->bolt_groups()) {
      EXPECT_GT(kv.second.diameter, 0) << kv.first;
      EXPECT_TRUE(kv.second.hole == 0 || kv.second.hole >= kv.second.diameter) << kv.first;
    }
  }
  // The text with the words of its lines changed by change(line index, word index, word).
  static std::string each_word(const std::string& text,
                               const std::function<std::string(size_t, size_t, const std::string&)>& change) {
    std::string out;
    std::istringstream lines(text);
    size_t n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
      std::istringstream words(line);
      size_t k = 0;
      for (std::string word; words >> word; ++k) out += (k ? " " : "") + change(n, k, word);
      out += "\n";
    }
    return out;
  }
  // A number's text with its sign turned ("-50" to "50", "0" to "-0").
  static std::string negated(const std::string& word) { return word[0] == '-' ? word.substr(1) : "-" + word; }
  static bool is_number(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789.-") == std::string::npos;
  }
  // The object the run's request made (a joint or a macro object) of that number.
  static const hostsim::Joint* object(const e2e::JointRun& r, int number) {
    const hostsim::Joint* found = nullptr;
    for (const auto& kv : r.after->joints())
      if (kv.second.number == number) found = &kv.second;
    return found;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static void rewrite(const std::string& path, const std::function<std::string(const std::string&)>& change) {
    std::string text = e2e::slurp(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << change(text);
  }
  // The spoiling that puts `value` for word k of line n (both from 0) of the copy's table cr/<table>.
  static std::function<void(const std::string&)> one_word(const std::string& table, size_t n, size_t k,
                                                          const std::string& value) {
    return [=](const std::string& copy) {
      rewrite(copy + "/cr/" + table, [&](const std::string& text) {
        return each_word(
            text, [&](size_t line, size_t word, const std::string& w) { return line == n && word == k ? value : w; });
      });
    };
  }
  // Request k of the restraint sample (the harness's restraint entry) with the C purlin's Backmarks row
  // "TRN-C20016,30,0,55,0", a single bolt line: the run ends well, nothing impossible, every bolt through its parts.
  e2e::JointRun run_single_line_restraint(size_t k);
};

// Every bolt of every group the run made reaches every part its group lists with its shaft.
void ExpectEveryBoltThroughItsParts(const e2e::JointRun& r) {
  for (const hostsim::BoltGroup* g : r.groups)
    for (int part : g->parts)
      EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), static_cast<int>(g->positions.size()))
          << "group " << g->id << " part " << part;
}

// Whether any group the run made bolts that part.
// The bolt groups the run made that list the part.
std::vector<const hostsim::BoltGroup*> GroupsThrough(const e2e::JointRun& r, int part) {
  std::vector<const hostsim::BoltGroup*> out;
  for (const hostsim::BoltGroup* g : r.groups)
    if (std::find(g->parts.begin(), g->parts.end(), part) != g->parts.end()) out.push_back(g);
  return out;
}

bool BoltsThrough(const e2e::JointRun& r, int part) {
  return !GroupsThrough(r, part).empty();
}

// The last part the run made of that name (and profile, when given); null when none.
const hostsim::Part* LastPartNamed(const std::vector<const hostsim::Part*>& parts, const std::string& name,
                                   const std::string& profile = "") {
  const hostsim::Part* found = nullptr;
  for (const hostsim::Part* p : parts)
    if (p->name == name && (profile.empty() || p->profile == profile)) found = p;
  return found;
}

// The rafter cleat joint (103) with its cleat table emptied: no cleat has a row, so the rafter bolts are built from
// the overlap row: spacing 2 x (40 + 30) = 140, first bolt 35, M12 (hole 14), message 550. The pair's L150*90*8 lies
// on the rafter (position code 1): its foot takes the two bolts at x -70 and 70 through the IPE300's flange. The
// single purlin's L150*90*10 stands upright (code 2): its rafter bolts go through the plate its row outlines, and
// with no row there is no plate, so none is made: message 551, result 0 (before: two bolts beside the upright leg,
// 14.3 mm off the rafter and 25 mm off the cleat). Requests 2, 3 and 7 have the single purlin.
TEST_F(HostRefusals, ARafterCleatWithoutItsCleatRowMakesNoBoltsBesideAnUprightCleat) {
  const int kRafter = 1001;
  const auto empty = [](const std::string& copy) { std::ofstream(copy + "/cr/Cleat.dat", std::ios::trunc); };
  {
    SCOPED_TRACE("the pair, the cleat lying");
    const e2e::JointRun r = run_spoilt("rafter_cleat.json", 1, "rafter_cleat_profdb", empty);
    expect_clean(r);
    EXPECT_TRUE(r.saw("Cleat.dat:1: the table is empty")) << r.out;
    EXPECT_TRUE(r.showed(550));
    EXPECT_FALSE(r.showed(551));
    expect_result(r, 0);
    const std::vector<const hostsim::BoltGroup*> onRafter = GroupsThrough(r, kRafter);
    ASSERT_FALSE(onRafter.empty());
    const hostsim::BoltGroup* rafter = onRafter.back();
    EXPECT_EQ(rafter->diameter, 12.0);
    EXPECT_EQ(rafter->hole, 14.0);
    ASSERT_EQ(rafter->positions.size(), 2u);
    EXPECT_NEAR(std::min(rafter->positions[0].x, rafter->positions[1].x), -70, 0.05);
    EXPECT_NEAR(std::max(rafter->positions[0].x, rafter->positions[1].x), 70, 0.05);
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
  for (size_t k : {2u, 3u, 7u}) {
    SCOPED_TRACE("request " + std::to_string(k) + ", the single purlin, the cleat upright");
    const e2e::JointRun r = run_spoilt("rafter_cleat.json", k, "rafter_cleat_profdb", empty);
    expect_clean(r);
    EXPECT_TRUE(r.showed(550));
    EXPECT_TRUE(r.showed(551));
    // Request 7 asks for rafter stays, and the joint answers as its stays do.
    if (k != 7) expect_result(r, 0);
    EXPECT_FALSE(BoltsThrough(r, kRafter)) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// Joint 103's cleat on a back-to-back rafter pair (request 6: IPE300s 1002 and 1003 standing 10 apart) takes its
// rafter bolts in two columns, spacing / 2 either side of the pair's centre, each through the member under it. The
// cleat row's spacing 60 puts them 30 out, through each member's flange; a spacing of 0 would put both columns in
// the gap between the members, bolting the cleat to neither: no rafter bolts, message 551, result 0 (before: two
// bolts there, each 5 mm off both members, status done).
TEST_F(HostRefusals, ARafterCleatOnABackToBackPairBoltsEachColumnThroughAMemberOrMakesNone) {
  const int kRafter = 1002, kTwin = 1003;
  for (const char* spacing : {"60", "0"}) {
    SCOPED_TRACE(std::string("spacing ") + spacing);
    const bool undamaged = std::string(spacing) == "60";
    const e2e::JointRun r =
        run_spoilt("rafter_cleat.json", 6, "rafter_cleat_profdb", one_word("Cleat.dat", 0, 2, spacing));
    expect_clean(r);
    EXPECT_EQ(r.showed(551), !undamaged) << r.out;
    EXPECT_EQ(r.saw("Cleat.dat: the rafter bolt spacing 0 of L150*90*8 stands a column between the members of the "
                    "back-to-back rafter pair: no rafter bolts\n"),
              !undamaged)
        << r.out;
    expect_result(r, undamaged ? 1 : 0);
    EXPECT_EQ(BoltsThrough(r, kRafter), undamaged) << r.out;
    EXPECT_EQ(BoltsThrough(r, kTwin), undamaged) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// The bolted sleeve joint (4) whose upright QELM-RON-WL cleat has a row that outlines no plate: a plate thickness of
// 0, or no outline points. The rafter bolts go through that plate, so none is made, as for a cleat without its row:
// warning 551, joint status 1 (before: two M12 bolts 15 to 35 mm off the cleat, and with no points also 14.3 mm off
// the rafter).
TEST_F(HostRefusals, AnUprightSleeveCleatWhoseRowOutlinesNoPlateGetsNoRafterBolts) {
  for (size_t word : {6u, 7u}) {
    SCOPED_TRACE(word == 6 ? "plate thickness 0" : "no outline points");
    const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", [&](const std::string& copy) {
      rewrite(copy + "/cr/Cleat.dat", [&](const std::string& text) {
        return each_word(text, [&](size_t n, size_t k, const std::string& w) {
          return n == 0 && k == word ? std::string("0") : w;
        });
      });
    });
    expect_clean(r);
    EXPECT_TRUE(
        r.saw("Cleat.dat:1: the row of QELM-RON-WL10 outlines no plate for the upright cleat's rafter "
              "bolts: none made\n"))
        << r.out;
    EXPECT_TRUE(r.showed(551));
    EXPECT_EQ(r.joint->status, 1);
    EXPECT_FALSE(BoltsThrough(r, 1001)) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// The same joint whose cleat row outlines a tab that does not hold the rafter bolts (two holes 14 across at x -50
// and 50, y 10 - 35 = -25 in the outline's frame): the outline's y values negated, or a stray field at the end of
// every line (the pairs read shifted). The row is reported with its line and the outline and not used, so the
// joint goes on as without it: no tab, no rafter bolts, warning 551, status 1 (before: the tab made mirrored, 1.6
// mm into both purlins, the two M12 bolts 15 mm off the cleat, status done).
TEST_F(HostRefusals, AnUprightSleeveCleatWhoseTabMissesItsRafterBoltsIsNotUsed) {
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
    const char* outline;
  } cases[] = {
      {"the y values negated",
       [](const std::string& text) {
         return each_word(text,
                          [](size_t n, size_t k, const std::string& w) { return n > 0 && k == 1 ? negated(w) : w; });
       },
       "(-80, -10) (80, -10) (80, 50) (-80, 50)"},
      // The head takes its eight fields and the stray 7 starts the pairs.
      {"a stray field on every line",
       [](const std::string& text) { return std::regex_replace(text, std::regex("\n"), " 7\n"); },
       "(7, -80) (10, 7) (80, 10) (7, 80)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb",
                                       [&](const std::string& copy) { rewrite(copy + "/cr/Cleat.dat", c.spoil); });
    expect_clean(r);
    EXPECT_TRUE(r.saw(std::string("Cleat.dat:1: the outline of QELM-RON-WL10, ") + c.outline +
                      ", leaves out the bolt hole 14 across at (-50, -25); the record is not used\n"))
        << r.out;
    EXPECT_TRUE(r.showed(551));
    EXPECT_EQ(r.joint->status, 1);
    for (const hostsim::Part* p : r.parts) EXPECT_NE(p->profile, "PL8") << "a tab " << p->id;
    EXPECT_FALSE(BoltsThrough(r, 1001)) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// The bolted sleeve joint's stiffened request (7) with the stiffener row's x values negated: the plate would stand
// outside the WL10 angle (10 thick), 50 past its upright leg's inner face, 2 mm into the sleeve. The row is reported
// with its line and not used: message 552 as for a cleat without its row, the joint fails, and no stiffener is made.
TEST_F(HostRefusals, AStiffenerRowOutsideItsAngleIsNotUsed) {
  const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 7, "sleeve_profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/Stiffener.dat", [](const std::string& text) {
      return each_word(
          text, [](size_t n, size_t k, const std::string& w) { return n < 5 && k == 0 && n > 0 ? negated(w) : w; });
    });
  });
  expect_clean(r);
  EXPECT_TRUE(
      r.saw("Stiffener.dat:1: the stiffener of QELM-RON-WL10 reaches x 50 at most: it passes the outer face "
            "of the cleat's upright leg into the member beside it (10 thick); the row is not used\n"))
      << r.out;
  EXPECT_TRUE(r.showed(552));
  EXPECT_TRUE(r.saw("  status: failed (2)\n")) << r.out;
  for (const hostsim::Part* p : r.parts) EXPECT_NE(p->profile, "PL6") << "a stiffener " << p->id;
  ExpectEveryBoltThroughItsParts(r);
  expect_nothing_impossible(r);
}

// The bolted sleeve joint (4) with the sleeve samples' cleat table emptied: the Z20016 row's QELM-RON-WL stands
// upright (column 18 = 2) and its rafter bolts go through the plate its cleat row outlines; with no row the
// defaults hold no plate, so no rafter bolts are made: warnings 550 and 551, joint status 1 (before: two M12
// bolts 14.3 mm off the rafter and 29 mm off the cleat).
TEST_F(HostRefusals, ASleeveCleatStandingUprightWithoutItsCleatRowGetsNoRafterBolts) {
  const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", [](const std::string& copy) {
    std::ofstream(copy + "/cr/Cleat.dat", std::ios::trunc);
  });
  expect_clean(r);
  EXPECT_TRUE(r.saw("Cleat.dat:1: the table is empty")) << r.out;
  EXPECT_TRUE(r.showed(550));
  EXPECT_TRUE(r.showed(551));
  EXPECT_EQ(r.joint->status, 1);
  EXPECT_FALSE(BoltsThrough(r, 1001)) << r.out;
  ExpectEveryBoltThroughItsParts(r);
  expect_nothing_impossible(r);
}

// Sleeve joint 120's stiffened bolted cleat (request 16) whose QELM-RON-WL10 row is cut short at its second name:
// the reader takes the next numbers for the head (a point count of -50), reports the line and does not use it. The
// cleat then has no row, as with the table emptied: the PL6 stiffener stands on the cleat's foot at the rafter's
// top (z 3150, its corners 50 and 150 from the foot), warnings 550 and 551 and no rafter bolts (before: the refused
// head's "plate thickness" 80 stayed in the cleat record, and the stiffener stood 80 mm up the cleat, it and the
// cleat 2.0 mm into the sleeve).
TEST_F(HostRefusals, ASleeveCleatRowCutShortLeavesNothingOfItInTheCleat) {
  const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 16, "sleeve_profdb", [&](const std::string& copy) {
    rewrite(copy + "/cr/Cleat.dat", [](const std::string& text) {
      const size_t end = text.find('\n');
      return text.substr(0, end / 2) + text.substr(end);
    });
  });
  expect_clean(r);
  EXPECT_TRUE(r.saw("Cleat.dat:4: the point count -50 cannot be (it must be at least 0); the record is not used"))
      << r.out;
  EXPECT_TRUE(r.showed(550));
  EXPECT_TRUE(r.showed(551));
  const hostsim::Part* stiffener = nullptr;
  for (const hostsim::Part* p : r.parts)
    if (p->profile == "PL6") stiffener = p;
  ASSERT_NE(stiffener, nullptr) << r.out;
  double low = 1e9, high = -1e9;
  for (const auto& at : stiffener->points) {
    low = std::min(low, at.z);
    high = std::max(high, at.z);
  }
  EXPECT_NEAR(low, 3150.0, 0.05);
  EXPECT_NEAR(high, 3300.0, 0.05);
  EXPECT_FALSE(BoltsThrough(r, 1001)) << r.out;
  ExpectEveryBoltThroughItsParts(r);
  expect_nothing_impossible(r);
}

// Joint 4 on Z26520 purlins with the cleat choice table emptied: the sleeve row's own cleat (L150*90*8 lying,
// 220 long) cannot reach the purlins' bolt rows, so the joint stops with message 25315 before any purlin end is
// fitted. The sleeve made for it goes as well: left, it lay 2.0 mm into each unfitted purlin. Nothing made.
TEST_F(HostRefusals, ASleeveJointWhoseCleatCannotReachMakesNothing) {
  const e2e::JointRun r = run_spoilt("purlin_cleat_z26520.json", 1, "purlin_profdb", [](const std::string& copy) {
    std::ofstream(copy + "/cr/ZCleat.dat", std::ios::trunc);
  });
  expect_clean(r);
  EXPECT_TRUE(r.saw("ZCleat.dat:1: the table is empty")) << r.out;
  EXPECT_TRUE(r.showed(25315));
  expect_result(r, 0);
  EXPECT_TRUE(r.parts.empty()) << r.out;
  EXPECT_TRUE(r.groups.empty()) << r.out;
  expect_nothing_impossible(r);
}

// Fire-rated joint 28 whose purlin has no usable "Firewall.dat" row (the table emptied, its end gap -35 or its slot
// mode -1, which are reported with their line and not taken): the run works with the settings an earlier run left,
// all 0 in a new process, so the purlin ends stand on the rafter's centre. Each purlin then reaches its own stay side
// only, on the model as drawn and on the copy turned and moved by the check alike: two stays (before: the turned
// copy's box edge of 1e-12 past the centre took the far side too, four stays against two, 36 objects against 30).
TEST_F(HostRefusals, AFireRatedJointWithoutItsFirewallRowIsTheSameConnectionTurned) {
  const struct {
    const char* what;
    const char* text;
    const char* line;
  } cases[] = {
      {"emptied", "", "Firewall.dat:1: the table is empty"},
      {"an end gap past the centre", "QELM-RON-Z20016F -35 21 1\n",
       "Firewall.dat:1: the fire end gap -35 cannot be (it must be at least 0); the record is not used"},
      {"a slot mode of no parts", "QELM-RON-Z20016F 35 21 -1\n",
       "Firewall.dat:1: the slot mode -1 cannot be (it must be 1 or 3); the record is not used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt(
        "purlin_cleat_z_stays_fire.json", 1, "purlin_fire",
        [&](const std::string& copy) { std::ofstream(copy + "/cold_rolled/Firewall.dat", std::ios::trunc) << c.text; },
        "QZ_APPLICATIONS", "--check-without-clashes");
    expect_clean(r);  // the check, the turned copy's included, found nothing
    EXPECT_TRUE(r.saw(c.line)) << r.out;
    EXPECT_FALSE(r.saw("turned:")) << r.out;
    int stays = 0;
    for (const hostsim::Part* p : r.parts) stays += p->name == "STAY";
    EXPECT_EQ(stays, 2) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// The bolted sleeve joint (120) on Z20016 purlins whose row of the firm's sleeve table cannot be used: nan for the
// cleat length or inf for the stay position is reported with its line and the row not used, so the purlin is not in
// the table. Message 30053 and nothing made (before: the short row was taken with the fields after the bad one at
// 0, and the joint built stays at no position, status done).
TEST_F(HostRefusals, ASleeveRowWhoseCleatLengthOrStayPositionCannotBeIsNotUsed) {
  const struct {
    const char* what;
    size_t word;
    const char* value;
    const char* line;
  } cases[] = {
      {"nan for the cleat length", 16, "nan", "QelmronHCSleeve.dat:3: the number nan is out of range and is not read"},
      {"inf for the stay position", 23, "inf", "QelmronHCSleeve.dat:3: the number inf is out of range and is not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", [&](const std::string& copy) {
      rewrite(copy + "/cr/QelmronHCSleeve.dat", [&](const std::string& text) {
        return each_word(text, [&](size_t n, size_t k, const std::string& w) {
          return n == 2 && k == c.word ? std::string(c.value) : w;
        });
      });
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw(c.line)) << r.out;
    EXPECT_FALSE(r.saw("is taken as found")) << r.out;
    EXPECT_TRUE(r.showed(30053)) << r.out;
    EXPECT_TRUE(r.parts.empty()) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
    expect_nothing_impossible(r);
  }
}

// The sleeve joint (120) on Z20016 purlins with its row's cleat kind 0, 1 or 3 in place of 2 (upright): any kind
// but 2 lays the WL10 cleat along the purlins, 180 long from +90 to -90 on the rafter top (3150). Its Cleat.dat row
// outlines a plate: the plate and the rafter bolts go through the cleat's foot on the rafter top, half the
// section's height (150 / 2) below its box centre (before: at the centre, 3225, the bolts 25 mm above the rafter;
// kind 0 was refused with 30053).
TEST_F(HostRefusals, ASleeveRowOfAnyCleatKindButUprightLaysTheCleatAlongThePurlins) {
  for (const char* kind : {"0", "1", "3"}) {
    SCOPED_TRACE(kind);
    const e2e::JointRun r =
        run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", one_word("QelmronHCSleeve.dat", 2, 17, kind));
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_TRUE(r.joint_messages().empty()) << r.out;
    const hostsim::Part* cleat = LastPartNamed(r.parts, "CLEAT", "QELM-RON-WL10");
    ASSERT_NE(cleat, nullptr) << r.out;
    ASSERT_EQ(cleat->points.size(), 2u);
    EXPECT_NEAR(std::fabs(cleat->points[0].x - cleat->points[1].x), 180, 1e-6);
    EXPECT_NEAR(cleat->points[0].z, 3150, 1e-6);
    EXPECT_NEAR(cleat->points[1].z, 3150, 1e-6);
    EXPECT_EQ(GroupsThrough(r, 1001).size(), 1u) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// Joint 4 on purlin_cleat_z with the Z20016 row's cleat kind 2: the L150*90*8 stands upright on the rafter top,
// 180 + the gap below the purlin (2.5) = 182.5 high, and its Cleat.dat row outlines no plate. Its rafter bolts would
// stand half the section's height (75) below its foot and miss the rafter by 14.3 mm and the cleat by 36.8 mm; they
// are not made: message 551 and the joint's result 0, as for rafter bolts that could not be made, what was made
// before kept and every bolt made through its parts. The row is named with its line.
TEST_F(HostRefusals, AnUprightCleatWhoseRowOutlinesNoPlateGetsNoRafterBolts) {
  const e2e::JointRun r = run_spoilt("purlin_cleat_z.json", 1, "purlin_profdb", one_word("ZSleeve.dat", 0, 17, "2"));
  expect_clean(r);
  expect_result(r, 0);
  EXPECT_TRUE(r.showed(551)) << r.out;
  EXPECT_TRUE(r.saw("Cleat.dat:1: the row of L150*90*8 outlines no plate for the upright cleat's rafter bolts"))
      << r.out;
  const hostsim::Part* cleat = LastPartNamed(r.parts, "CLEAT");
  ASSERT_NE(cleat, nullptr) << r.out;
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].z, 3150, 1e-6);
  EXPECT_NEAR(cleat->points[1].z, 3150 + 182.5, 1e-6);
  EXPECT_FALSE(BoltsThrough(r, 1001)) << r.out;
  EXPECT_TRUE(BoltsThrough(r, cleat->id)) << "the purlin bolts";
  ExpectEveryBoltThroughItsParts(r);
  expect_nothing_impossible(r);
}

// Joint 4 with stays on both sides on the lipped-C rafter B30025 (88 wide) of purlin_cleat_z_stays, the Z20016
// row's stay position (column 24) 50, 64 or 66 in place of 450: side 1's stay plate lies from the rafter's web (44
// out) by its width (20), so its stay's rafter end stands 64 out, and the row's lying L150*90*8 cleat reaches 90
// either side along the purlins' web face, where the stays' purlin ends lie. At 50 the bolts took the wrong ends
// (the landing's missed its plate by 342.5 mm, the purlin's the purlin by 262.5 mm); at 64 and 66 each stay's
// purlin-end bolt went through the cleat, which it does not list, 26 and 24 mm inside its end. No stays then:
// message 554 for each purlin's stay stage, each side named on standard error, before any stay plate is made; the
// joint's result and what it made are kept. At 150 both stays are made, their bolts through their parts.
TEST_F(HostRefusals, AStayPositionWithinItsLandingMakesNoStays) {
  for (const char* position : {"50", "64", "66", "150"}) {
    SCOPED_TRACE(position);
    const e2e::JointRun r =
        run_spoilt("purlin_cleat_z_stays.json", 1, "purlin_profdb", one_word("ZSleeve.dat", 0, 23, position));
    expect_clean(r);
    const bool made = std::string(position) == "150";
    EXPECT_EQ(r.showed(554), !made) << r.out;
    EXPECT_EQ(r.saw("no stay on side 1: the bolt at its purlin end " + std::string(position) +
                    ".0 out from the rafter centre would pass through part "),
              !made)
        << r.out;
    EXPECT_FALSE(r.saw("answered, result 0")) << r.out;
    int stays = 0, plates = 0;
    for (const hostsim::Part* p : r.parts) {
      stays += p->name == "STAY";
      plates += p->name == "Stay Plate";
    }
    EXPECT_EQ(stays, made ? 2 : 0) << r.out;
    EXPECT_EQ(plates, made ? 2 : 0) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// The sleeve joint's Z20016 row with a word ("inf", "nan") where its cleat kind belongs: the record is cut short
// there, and a short record whose key matches is a hit, its missing fields (kind, second cleat length, deduction,
// bolt line shift, stay name, letter and position) at 0, none a value it cannot hold: it is taken as found and
// named on standard error. The joint builds with it as a kind 0 row asks, the cleat lying along the purlins, its
// bolts through what they list (before: refused whole for its stay position of 0, which only the stays read:
// 30053, nothing made).
TEST_F(HostRefusals, ASleeveRowCutShortAtItsCleatKindIsTakenAsFound) {
  for (const char* word : {"inf", "nan"}) {
    SCOPED_TRACE(word);
    const e2e::JointRun r =
        run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", one_word("QelmronHCSleeve.dat", 2, 17, word));
    expect_clean(r);
    EXPECT_TRUE(r.saw("QelmronHCSleeve.dat:3: a record of 17 fields, 24 expected, is taken as found")) << r.out;
    EXPECT_FALSE(r.showed(30053)) << r.out;
    EXPECT_TRUE(r.saw("status: done (0)")) << r.out;
    int cleats = 0;
    for (const hostsim::Part* p : r.parts) cleats += p->name == "CLEAT";
    EXPECT_GE(cleats, 1) << r.out;
    ExpectEveryBoltThroughItsParts(r);
    expect_nothing_impossible(r);
  }
}

// Joint 4 on purlin_cleat_z with "1e300" for the first cleat row's corner count: a whole number is its whole
// word, so the row is reported with its file and line and not used (before: read as 1 corner with "e300" a row of
// its own; the union of a one-corner plate failed, message 551, and the rafter bolts missed the rafter by 25 mm and
// the cleat by 17 mm, status done). The cleat has no row then: message 550 and the rafter bolts the sleeve row
// builds, which the lying L150*90*8's foot takes; no 551.
TEST_F(HostRefusals, ACornerCountThatIsNotWhollyANumberIsReportedAndTheRowNotUsed) {
  const e2e::JointRun r = run_spoilt("purlin_cleat_z.json", 1, "purlin_profdb", one_word("Cleat.dat", 0, 7, "1e300"));
  expect_clean(r);
  EXPECT_TRUE(r.saw("Cleat.dat:1: the whole number \"1e300\" is not one (only \"1\" of it reads); the record is not "
                    "used\n"))
      << r.out;
  EXPECT_TRUE(r.showed(550));
  EXPECT_FALSE(r.showed(551));
  EXPECT_TRUE(BoltsThrough(r, 1001)) << r.out;
  ExpectEveryBoltThroughItsParts(r);
  expect_nothing_impossible(r);
}

// The tie macros without a tie table they read for the first (lowest) purlin: the single tie macro 6 (roof
// "NormRoof.dat", the wall "Wall.dat" of request 7, the anti-sag table read for a bay of 8500) and the bay ties
// macro 10 (the pitched roof's "NormRoof.dat" and "AntiSag.dat", the paired purlins' "FlatRoof.dat" and
// "Flat_AntiSag.dat", the wall's "Wall.dat"; every bay 6000 across). Without its row there is no tie section or no
// tie count, and no attribute of the user's stands in: the macro asks the host for nothing, prints its own line
// ("Ties File Problems." or "Default File problems."), shows 101152 alone and answers 0. A line on standard error
// names the table by the path last tried (the data folder's second candidate, where it is missing) after the
// reader's own line that it cannot be opened; and, having made none of the ties it was asked for, the macro ends
// failed (2). (Before, it ended done, status 0, naming only the table that could not be opened.)
TEST_F(HostRefusals, ATieMacroWithoutItsTieTableNamesItAndFailsHavingMadeNothing) {
  const struct {
    const char* sample;
    size_t request;
    const char* folder;
    const char* table;
    int macro;
    const char* printed;
    const char* named;  // what the line on standard error says after the table's path
  } cases[] = {
      {"single_tie.json", 1, "single_tie_profdb", "NormRoof.dat", 230000006, "Ties File Problems.\n",
       "no usable row for the purlin profile 'QELM-RON-Z17516': no tie is made"},
      {"single_tie.json", 7, "single_tie_profdb", "Wall.dat", 230000006, "Ties File Problems.\n",
       "no usable row for the purlin profile 'QELM-RON-W20516': no tie is made"},
      {"single_tie.json", 1, "single_tie_profdb", "AntiSag.dat", 230000006, "Default File problems.\n",
       "no tie count for the purlin profile 'QELM-RON-Z17516' on a bay of 8500 mm: no tie is made"},
      {"bay_ties_roof.json", 1, "profdb", "NormRoof.dat", 230000010, "Ties File Problems.\n",
       "no usable row for the purlin profile 'QELM-RON-Z17516': no tie is made"},
      {"bay_ties_roof.json", 1, "profdb", "AntiSag.dat", 230000010, "Default File Problems.\n",
       "no tie count for the purlin profile 'QELM-RON-Z17516' on a bay of 6000 mm: no tie is made"},
      {"bay_ties_pairs.json", 1, "profdb", "FlatRoof.dat", 230000010, "Ties File Problems.\n",
       "no usable row for the purlin profile 'QELM-RON-B20016': no tie is made"},
      {"bay_ties_pairs.json", 1, "profdb", "Flat_AntiSag.dat", 230000010, "Default File Problems.\n",
       "no tie count for the purlin profile 'QELM-RON-B20016' on a bay of 6000 mm: no tie is made"},
      {"bay_ties_wall.json", 1, "bay_wall_profdb", "Wall.dat", 230000010, "Ties File Problems.\n",
       "no usable row for the purlin profile 'QELM-RON-W20516': no tie is made"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " request " + std::to_string(c.request) + " without " + c.table);
    const e2e::JointRun r = run_spoilt(c.sample, c.request, c.folder,
                                       [&](const std::string& copy) { fs::remove(copy + "/cr/" + c.table); });
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.saw(c.printed)) << r.out;
    const std::string path = std::string("\\cold_rolled\\") + c.table;
    EXPECT_TRUE(r.saw(path + ": the table cannot be opened (No such file or directory)\n")) << r.out;
    EXPECT_TRUE(r.saw(path + ": " + c.named + "\n")) << r.out;
    EXPECT_EQ(count(r.out, kRefusedBeam), 0) << r.out;
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    EXPECT_TRUE(r.showed(101152));
    EXPECT_EQ(r.joint_messages().size(), 1u);
    const hostsim::Joint* macro = object(r, c.macro);
    ASSERT_NE(macro, nullptr);
    EXPECT_TRUE(macro->created.empty());
    EXPECT_EQ(macro->status, 2);
  }
}

// The bay ties macro over the pitched roof of bay_ties_roof.json (a 6000 bay at about 9.5 degrees) where the
// anti-sag row that serves its 175 purlins gives 101 positions for the bay, one more than a bay's ties can be kept
// for. From the table (request 1) that is the table's fault: "Too many tie positions (101).", 101152, a line
// naming the table and the count, nothing made, and the macro fails. A "number" of the user's (request 3: 2)
// replaces the table's count before it is weighed, so that bay gets its 2 positions and ends done.
TEST_F(HostRefusals, ABayTieCountBeyondWhatABayHoldsFailsWhenTheTableGivesIt) {
  const auto spoil = [](const std::string& copy) {
    rewrite(copy + "/cr/AntiSag.dat", [](const std::string& text) {
      std::string t = text;
      const std::string row = "30 175  1 T  2 T  2 T  3 T  3 T  4 T";
      const size_t at = t.find(row);
      if (at != std::string::npos) t.replace(at, row.size(), "30 175  1 T  2 T  2 T  101 T  3 T  4 T");
      return t;
    });
  };
  const std::string named =
      "\\cr\\AntiSag.dat: a tie count of 101 for the purlin profile 'QELM-RON-Z17516' is more "
      "tie positions than a bay can hold (100): no tie is made\n";
  const e2e::JointRun table = run_spoilt("bay_ties_roof.json", 1, "profdb", spoil);
  expect_clean(table);
  expect_result(table, 0);
  EXPECT_TRUE(table.saw("Too many tie positions (101).\n")) << table.out;
  EXPECT_TRUE(table.saw(named)) << table.out;
  EXPECT_TRUE(table.showed(101152));
  EXPECT_EQ(table.joint_messages().size(), 1u);
  const hostsim::Joint* macro = object(table, 230000010);
  ASSERT_NE(macro, nullptr);
  EXPECT_TRUE(macro->created.empty());
  EXPECT_EQ(macro->status, 2);

  const e2e::JointRun user = run_spoilt("bay_ties_roof.json", 3, "profdb", spoil);
  expect_clean(user);
  expect_result(user, 1);
  EXPECT_FALSE(user.saw("Too many tie positions")) << user.out;
  EXPECT_FALSE(user.saw(named)) << user.out;
  EXPECT_TRUE(user.joint_messages().empty()) << user.out;
  macro = object(user, 230000010);
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->status, 0);
  int ties = 0;
  for (int id : macro->created)
    if (const hostsim::Part* p = user.after->part(id)) ties += p->name == "TIE";
  EXPECT_EQ(ties, 2 * 3);  // 2 positions, 3 pairs of neighbouring purlins
}

// Joint 24 where the 175 purlin 1012 has no usable row of "Strut.dat" (the table gone, the row gone, its width 0):
// an "LR" or "XQ" strut starting at the purlin would get an angle across it of no width, so the joint is refused
// before it fits or makes anything, with a line naming the table and the profile, and fails (before: a cleat of
// length 0 the host refused, the ending strut's end made beside it). The ends that need no width are still made,
// with no hole: request 5, "LV" starting and "LV" ending, gets per end its fitting, piece and union, the starting
// end's three bolts (purlin, strut) and the ending end's one bolt (purlin, strut, partner): 8 objects.
TEST_F(HostRefusals, AStrutEndWithoutItsStrutTableRowMakesNothingItCannotSize) {
  const std::string remove_row = "QELM-RON-B17516 120 70 N";
  const auto replace_row = [&](const std::string& by) {
    return [&remove_row, by](const std::string& copy) {
      rewrite(copy + "/cr/Strut.dat", [&](const std::string& text) {
        std::string t = text;
        const size_t at = t.find(remove_row);
        if (at != std::string::npos) t.replace(at, remove_row.size(), by);
        return t;
      });
    };
  };
  const struct {
    const char* what;
    size_t request;
    std::function<void(const std::string&)> spoil;
    bool refused;
    const char* said;  // what the table's reader says
  } cases[] = {
      {"no table, LR starting and LR ending", 1, [](const std::string& copy) { fs::remove(copy + "/cr/Strut.dat"); },
       true, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"},
      {"no row, XQ ending first and LR starting second", 10, replace_row("# no row"), true, "File Name = "},
      {"width 0, XQ starting and XQ ending", 9, replace_row("QELM-RON-B17516 0 70 N"), true, "Strut.dat:3: the cleat width 0 cannot be (it must be above 0); the record is not used\n"},
      {"no row, LV starting and LV ending", 5, replace_row("# no row"), false, "File Name = "},
  };
  const std::string line = "Strut.dat: no usable row for the purlin profile 'QELM-RON-B17516': the cleat across strut ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("strut_ends.json", c.request, "profdb", c.spoil);
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_TRUE(r.saw(c.said)) << r.out;
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    const hostsim::Joint* joint = object(r, 230000024);
    ASSERT_NE(joint, nullptr);
    if (c.refused) {
      EXPECT_TRUE(r.saw(line)) << r.out;
      EXPECT_EQ(joint->status, 2);
      EXPECT_TRUE(joint->created.empty()) << r.out;
      EXPECT_TRUE(r.parts.empty()) << r.out;
      EXPECT_TRUE(r.groups.empty()) << r.out;
    } else {
      EXPECT_EQ(count(r.out, line), 0) << r.out;
      EXPECT_NE(joint->status, 2);
      EXPECT_EQ(joint->created.size(), 8u) << r.out;
      ASSERT_EQ(r.parts.size(), 2u) << r.out;
      EXPECT_EQ(r.parts[0]->profile, "L60*80*2.7");
      EXPECT_EQ(r.parts[1]->profile, "PL60*2");
      ASSERT_EQ(r.groups.size(), 2u) << r.out;
      EXPECT_EQ(r.groups[0]->parts, (std::vector<int>{1012, 1105}));
      EXPECT_EQ(r.groups[1]->parts, (std::vector<int>{1012, 1205, 1105}));
    }
  }
}

// Macro 34 with every number of "HorizontalCladding.xml" made a word: each is reported with its line and read as 0
// (as the settings reader takes an element without a number); the cleats of 0 size that follow are refused by the host and
// the run fails.
TEST_F(HostRefusals, CladdingSettingsWithoutNumbersAreReportedAndTheRunFails) {
  const e2e::JointRun r = run_spoilt("cladding_topbottom.json", 2, "profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/HorizontalCladding.xml",
            [](const std::string& text) { return std::regex_replace(text, std::regex(">-?[0-9.]+<"), ">x<"); });
  });
  expect_clean(r);
  EXPECT_NE(r.out.find("HorizontalCladding.xml:"), std::string::npos) << r.out;
  EXPECT_GT(count(r.out, " holds no number (\"x\"): read as 0\n"), 0) << r.out;
  EXPECT_GT(count(r.out, "refused by the host"), 0) << r.out;
  const hostsim::Joint* macro = object(r, 230000034);
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->status, 2);
}

// The firm's sleeve table emptied under the top-and-bottom macro (request 1, sigma rails toes down): the table is
// reported with its line and each rail's web line comes from its "Backmarks" row, which gives the sleeve table's one
// line (W20516,35,0,50,0: 50 from the sheeting face). The across-rail cleats stand 18 either side of it, on the web's
// outer flat and between the lips, as with the table whole. Before, the row's two lines (55 and 140) set the cleat
// over the sigma's set-in web, 1.6 into it, and the run ended done.
TEST_F(HostRefusals, SideRailCleatsFromTheBackMarksStayOnTheWebWhenTheSleeveTableIsUnusable) {
  const e2e::JointRun r = run_spoilt(
      "cladding_topbottom.json", 1, "profdb",
      [](const std::string& copy) { std::ofstream(copy + "/cr/QelmronHCSleeve.dat", std::ios::trunc); }, "QZ_PROFDB",
      "--check");
  expect_clean(r);  // the check, the turned copy's included, found nothing
  EXPECT_TRUE(r.saw("QelmronHCSleeve.dat:1: the table is empty")) << r.out;
  int cleats = 0;
  for (const hostsim::Part* p : r.parts) cleats += p->profile == "QELM-RON-FN205XP5A";
  EXPECT_EQ(cleats, 2) << r.out;
}

// Macro 34 under the eaves beam with the first row of "QelmronHCSleeve.dat" cut to 10 of its 24 fields: the search
// stops there (file and line reported), so rail 1013's web lines come from its "Backmarks" row, in the copy a user's
// row of two lines (W20516,35,0,55,85):
// 55 and 55 + 85 = 140 from the sheeting face 306.6, y 251.6 and 166.6. The face level is pierced through point 1
// (y 251.6, 47.5 from the rail's axis), on the web's outer flat: the top of 1013's web, 4500 + 32.5 = 4532.5, where
// the along-rail cleat's flat leg lies (y 305 back to 245), with the strut's hole groups and the rail's site bolts
// at x 3475 and 3525 on that line. Before, the sigma's links were drawn out to 51.25 from the axis, the pierce met
// one 1.1 below the face and the cleat and the strut joined to it ran 1.1 into the web; the check now finds nothing.
// The copy's settings name the along-rail cleat for a rail's lower end between columns (the firm's file names the
// across-rail cleat), whose flat leg lies where the level was taken.
TEST_F(HostRefusals, ASideRailsWebLinesFromTheBackMarksPutItsCleatOnTheWeb) {
  const e2e::JointRun r = run_spoilt(
      "cladding_topbottom.json", 2, "profdb",
      [](const std::string& copy) {
        rewrite(copy + "/cr/QelmronHCSleeve.dat", [](const std::string& text) {
          return std::regex_replace(text, std::regex("(\nQELM-RON-Z20016 101 QELM-RON-Z20520 10 12 2 1 40 40 70)[^\n]*"),
                                    "$1", std::regex_constants::format_first_only);
        });
        // A user's back-mark row with two web lines on the flats (the fixture's gives the firm's one line).
        rewrite(copy + "/cr/Backmarks", [](const std::string& text) {
          return std::regex_replace(text, std::regex("QELM-RON-W20516,35,0,50,0"), "QELM-RON-W20516,35,0,55,85");
        });
        rewrite(copy + "/cr/HorizontalCladding.xml", [](const std::string& text) {
          // The type-23 entry of the bottom ends between columns is the one the type-16 entry follows.
          return std::regex_replace(text,
                                    std::regex("<LongCleatDir>0</LongCleatDir>(</DefaultCleatDirection>\\s*"
                                               "<DefaultCleatDirection RailProfileType=\"16\">)"),
                                    "<LongCleatDir>1</LongCleatDir>$1");
        });
      },
      "QZ_PROFDB", "--check");
  expect_clean(r);  // the check, the turned copy's included, found nothing
  EXPECT_TRUE(r.saw("QelmronHCSleeve.dat:3: a line of 10 fields, 24 expected; the search stops here")) << r.out;
  expect_result(r, 1);
  const hostsim::Part* cleat = nullptr;
  for (const hostsim::Part* p : r.parts)
    if (p->profile == "QELM-RON-WL120") cleat = p;
  ASSERT_NE(cleat, nullptr);
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_LT(hostsim::norm(cleat->points[0] - hostsim::Vec(3475, 305, 4532.5)), 1e-6);
  EXPECT_LT(hostsim::norm(cleat->points[1] - hostsim::Vec(3525, 305, 4532.5)), 1e-6);
  for (const double x : {3475.0, 3525.0}) {
    int rail = 0, strut = 0;
    for (const hostsim::BoltGroup* g : r.groups)
      if (g->positions.size() == 1 && hostsim::norm(g->positions[0] - hostsim::Vec(x, 251.6, 4532.5)) < 1e-6)
        (g->parts == std::vector<int>{1013} ? rail : strut) += 1;
    EXPECT_EQ(rail, 1) << x;
    EXPECT_EQ(strut, 1) << x;
  }
  ExpectEveryBoltThroughItsParts(r);
}

// A stay's end allowance of 1e308, nan or inf in "Stay.dat": the number is reported and not read, so the record
// is short and the stay rows are not found; both stays of joint 4 show message 554 as for a missing row, nothing is
// refused, and every point of what the joint made is a number.
TEST_F(HostRefusals, AStayNumberNoTableCanMeanNeverReachesTheHost) {
  for (const char* bad : {"1e308", "nan", "inf"}) {
    SCOPED_TRACE(bad);
    const e2e::JointRun r = run_spoilt("purlin_cleat_z_stays.json", 1, "purlin_profdb", [bad](const std::string& copy) {
      rewrite(copy + "/cr/Stay.dat", [bad](const std::string& text) {
        return std::regex_replace(text, std::regex(" 0 10 10 "), std::string(" 0 ") + bad + " 10 ");
      });
    });
    expect_clean(r);
    EXPECT_GT(count(r.out, std::string("Stay.dat:1: the number ") + bad + " is out of range and is not read\n"), 0)
        << r.out;
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    EXPECT_EQ(r.joint_messages().size(), 2u);
    EXPECT_TRUE(r.showed(554));
    for (const hostsim::Part* p : r.parts)
      for (const hostsim::Vec& v : p->points)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << p->id;
  }
}

// "Cleat.dat" of the Y-section sample with every line cut to its first half of words: the cleat's head would take
// the rest of its fields from the lines after it (the table read as a stream of words), which makes its bolt
// diameter -60. That size cannot be: it is reported with the file, line and field and the record is not taken, so
// the macro takes its course for a cleat the table does not hold (no tab, no column bolt). Before: the short record
// was taken and an M-60 bolt made, status done.
TEST_F(HostRefusals, AShortCleatRecordWithASizeThatCannotBeIsNotTaken) {
  const e2e::JointRun r = run_spoilt("ysection.json", 1, "ysection_profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/Cleat.dat", [](const std::string& text) {
      std::string out;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        for (size_t i = 0; i < std::max<size_t>(1, w.size() / 2) && i < w.size(); ++i) out += (i ? " " : "") + w[i];
        out += "\n";
      }
      return out;
    });
  });
  expect_clean(r);
  EXPECT_GT(count(r.out, "Cleat.dat:2: the bolt diameter -60 cannot be (it must be above 0); the record is not used\n"),
            0)
      << r.out;
  EXPECT_TRUE(r.saw("Y-section cleat: no \"Cleat.dat\" record for QELM-RON-WL120K: no tab and no column bolt\n"))
      << r.out;
  expect_nothing_impossible(r);
}

// The Y-section cleat's record with a tab of no thickness, or of no outline points: the column bolt, which goes
// through the tab, has nothing to pass through and is not made, with a line saying so; every bolt made reaches its
// parts (before: a column bolt 30 mm off the cleat, status done).
TEST_F(HostRefusals, AYSectionCleatRecordWithoutATabMakesNoColumnBolt) {
  for (const char* field : {"thickness", "point count"}) {
    SCOPED_TRACE(field);
    const e2e::JointRun r = run_spoilt("ysection.json", 1, "ysection_profdb", [field](const std::string& copy) {
      rewrite(copy + "/cr/Cleat.dat", [field](const std::string& text) {
        // The head's seventh and eighth words: the tab's thickness and its point count.
        const size_t k = std::string(field) == "thickness" ? 6 : 7;
        return each_word(text, [k](size_t, size_t at, const std::string& w) { return at == k ? "0" : w; });
      });
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw("Cleat.dat:1: the record of QELM-RON-WL120K outlines no tab for the Y-section cleat's column "
                      "bolt: none made\n") ||
                r.saw("Y-section cleat: no \"Cleat.dat\" record for QELM-RON-WL120K: no tab and no column bolt\n"))
        << r.out;
    expect_nothing_impossible(r);
    ExpectEveryBoltThroughItsParts(r);
  }
}

// Sizes in the sleeve table of joint 4 that cannot be: the first row's bolt diameter -12, or every number of the
// table -7. Each is reported with the file, line and field and its row is not used; the joint takes its course for
// a purlin the table does not hold: message 506, nothing made. Nothing impossible reaches the host (before: 8 bolt groups "1 x M-12", or a
// 7 mm sleeve and cleat and M-7 bolts, status done).
TEST_F(HostRefusals, ASleeveSizeThatCannotBeIsReportedAndItsRowNotUsed) {
  const struct {
    const char* what;
    std::function<std::string(size_t, size_t, const std::string&)> change;
    const char* line;
  } cases[] = {
      {"bolt diameter -12",
       [](size_t n, size_t k, const std::string& w) { return n == 0 && k == 4 ? std::string("-12") : w; },
       "Zsleeve.dat:1: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
      {"every number -7",
       [](size_t, size_t k, const std::string& w) { return k > 0 && is_number(w) ? std::string("-7") : w; },
       "Zsleeve.dat:1: the connection code -7 cannot be (it must be at least 1); the record is not used\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("purlin_cleat_z.json", 1, "purlin_profdb", [&](const std::string& copy) {
      rewrite(copy + "/cr/ZSleeve.dat", [&](const std::string& text) { return each_word(text, c.change); });
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw(c.line)) << r.out;
    EXPECT_TRUE(r.showed(506)) << r.out;  // the purlin is not in the sleeve table
    EXPECT_TRUE(r.joint->created.empty());
    expect_nothing_impossible(r);
  }
}

// Joint 4 on the inclined rafter of two_rafters_purlins.json takes the first of the four cleats "ZCleat.dat" gives
// the 200 deep purlin (QELM-RON-WL170, 170 long). A length of 0 says the depth has no cleat of that kind: for the
// cleat the joint takes it is reported with the file, line and field and the record is not used, so the joint runs
// as with the table emptied (the sleeve table's cleat, which the host does not know: refused, status failed; before:
// a cleat of no length asked of the host, nothing naming the table). A 0 for a choice the joint does not take (the
// second, 120 long) is a cleat the depth lacks and changes nothing.
TEST_F(HostRefusals, AZCleatOfNoLengthIsNotTakenForTheCleatTheJointMakes) {
  const struct {
    const char* what;
    size_t column;  // the field set to 0, from 1 (the depth)
    bool taken;
  } cases[] = {{"the inclined rafter's cleat", 4, true}, {"a cleat the joint does not take", 7, false}};
  const auto run_with = [this](const std::function<void(const std::string&)>& spoil) {
    return run_spoilt("two_rafters_purlins.json", 1, "profdb", [&](const std::string& copy) {
      spoil(copy + "/cr/ZCleat.dat");
    });
  };
  const e2e::JointRun emptied = run_with([](const std::string& f) { std::ofstream(f, std::ios::trunc); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_with([&](const std::string& f) {
      rewrite(f, [&](const std::string& text) {
        return each_word(text, [&](size_t n, size_t k, const std::string& w) {
          return n == 0 && k + 1 == c.column ? std::string("0") : w;
        });
      });
    });
    expect_clean(r);
    const bool reported = r.saw("ZCleat.dat:1: the cleat length 0 of QELM-RON-WL170, the cleat this joint takes, "
                                "cannot be (it must be above 0); the record is not used\n");
    EXPECT_EQ(reported, c.taken) << r.out;
    if (c.taken) {
      EXPECT_EQ(r.joint->status, emptied.joint->status);
      EXPECT_EQ(r.joint->status, 2);
      EXPECT_TRUE(r.parts.empty()) << r.out;
      EXPECT_EQ(count(r.out, "unknown profile 'CLT170'"), count(emptied.out, "unknown profile 'CLT170'"));
    } else {
      EXPECT_EQ(r.joint->status, 0);
      ASSERT_FALSE(r.parts.empty()) << r.out;
      EXPECT_EQ(r.parts[0]->profile, "QELM-RON-WL170");
    }
  }
}

// The fire-rated sleeve joint (request 5 of sleeve_joint_120_bolted.json, firewall kind 1 for the Z20016) whose
// "ExtendedFirewall.dat" row gives a kind the joint has no fire bolts for (0, -1 or 5: the kinds are 1 to 4): the
// kind is reported with the file, line and field and the row is not used, so the joint takes its course for a
// purlin the table does not hold, as with the table emptied: message 30053, nothing made (before: a fire-rated
// joint with no fire bolt, status done, nothing naming the table).
TEST_F(HostRefusals, AFirewallKindWithoutFireBoltsIsReportedAndItsRowNotUsed) {
  const auto run_with = [this](const std::function<void(const std::string&)>& spoil) {
    return run_spoilt("sleeve_joint_120_bolted.json", 5, "sleeve_profdb", [&](const std::string& copy) {
      spoil(copy + "/cr/ExtendedFirewall.dat");
    });
  };
  const e2e::JointRun emptied = run_with([](const std::string& f) { std::ofstream(f, std::ios::trunc); });
  EXPECT_TRUE(emptied.showed(30053)) << emptied.out;
  for (const char* kind : {"0", "-1", "5"}) {
    SCOPED_TRACE(kind);
    const e2e::JointRun r = run_with([&](const std::string& f) {
      rewrite(f, [&](const std::string& text) {
        return each_word(text, [&](size_t n, size_t k, const std::string& w) {
          return n == 0 && k == 3 ? std::string(kind) : w;
        });
      });
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw(std::string("ExtendedFirewall.dat:1: the firewall bolt kind ") + kind +
                      " cannot be (it must be from 1 to 4); the record is not used\n"))
        << r.out;
    EXPECT_TRUE(r.showed(30053)) << r.out;
    EXPECT_EQ(r.joint->status, emptied.joint->status);
    EXPECT_EQ(r.parts.size(), emptied.parts.size());
    EXPECT_EQ(r.groups.size(), emptied.groups.size());
    expect_nothing_impossible(r);
  }
}

// Joint 4 (and 28) with a sleeve line that does not fit its pair. The code (column 2: sleeve type x 100 +
// connection type) 0 or -101 names no connection; it is reported with its line and the row is not used (before:
// joint 28's end bay, which takes a stub for sleeve type 1, built a sleeve of type 0 running 2.0 mm into the
// rafter). The depth offset (column 15; of purlin 1's line, which the joint takes as the row gives it for purlins
// of one width) sets the Z20520 sleeve ("HI": its box, 2 x 71 wide, behind its line) across its purlins; at 71 its
// web's middle lies on theirs (global y 2000). The sleeve bolts, 2 x 1.6 + 40 = 43.2 long on the purlins' web
// middle, reach 21.6 - 0.8 = 20.8 past its face (y 1978.4). At 0, -73 or 95 the sleeve's web stands at
// 2070..2072, 2143..2145 or 1975..1977: 69.2, 142.2 or 22.2 mm off the purlin's web (y 1999.2..2000.8), beyond
// that reach, every sleeve-end bolt short of it (by 44 to 121 mm, by 1.4 at 95): the joint measures where the webs
// lie, says so on standard error and refuses the line as it refuses a purlin the table does not hold (message
// 506), the sleeve made to be measured removed: nothing made. At 76 or 92 (webs 3.2 or 19.2 apart) every bolt
// passes through the sleeve: the row's offset is used as it stands.
TEST_F(HostRefusals, ASleeveLineThatDoesNotFitItsPurlinsIsNotUsed) {
  const auto spoilt = [this](size_t request, size_t column, const char* value) {
    return run_spoilt("purlin_cleat_z.json", request, "purlin_profdb", [&](const std::string& copy) {
      rewrite(copy + "/cr/ZSleeve.dat", [&](const std::string& text) {
        return each_word(text, [&](size_t n, size_t k, const std::string& w) {
          return n == 0 && k + 1 == column ? std::string(value) : w;
        });
      });
    });
  };
  const struct {
    const char* what;
    size_t request;
    size_t column;
    const char* value;
    const char* line;
  } cases[] = {
      {"code 0, joint 28", 3, 2, "0",
       "Zsleeve.dat:1: the connection code 0 cannot be (it must be at least 1); the record is not used\n"},
      {"code -101, joint 28", 3, 2, "-101",
       "Zsleeve.dat:1: the connection code -101 cannot be (it must be at least 1); the record is not used\n"},
      {"depth offset 0", 1, 15, "0",
       "Zsleeve.dat: the depth offset of the sleeve line of QELM-RON-Z20016 sets the QELM-RON-Z20520 sleeve's web "
       "69.2 mm off the purlin's web, beyond its bolts' reach (20.8): the line is not used\n"},
      {"depth offset -73", 1, 15, "-73",
       "Zsleeve.dat: the depth offset of the sleeve line of QELM-RON-Z20016 sets the QELM-RON-Z20520 sleeve's web "
       "142.2 mm off the purlin's web, beyond its bolts' reach (20.8): the line is not used\n"},
      {"depth offset 95", 1, 15, "95",
       "Zsleeve.dat: the depth offset of the sleeve line of QELM-RON-Z20016 sets the QELM-RON-Z20520 sleeve's web "
       "22.2 mm off the purlin's web, beyond its bolts' reach (20.8): the line is not used\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = spoilt(c.request, c.column, c.value);
    expect_clean(r);
    EXPECT_TRUE(r.saw(c.line)) << r.out;
    EXPECT_TRUE(r.showed(506)) << r.out;  // the purlin is not in the sleeve table
    expect_result(r, 0);
    EXPECT_TRUE(r.parts.empty()) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
    expect_nothing_impossible(r);
  }
  for (const char* used : {"76", "92"}) {
    SCOPED_TRACE(std::string("depth offset ") + used);
    const e2e::JointRun r = spoilt(1, 15, used);
    expect_clean(r);
    EXPECT_FALSE(r.saw("beyond its bolts' reach")) << r.out;
    EXPECT_FALSE(r.showed(506)) << r.out;
    EXPECT_FALSE(r.parts.empty()) << r.out;
    ExpectEveryBoltThroughItsParts(r);
  }
}

// Joint 108 (the Mordax packed cleat) whose sleeve table cannot be used: emptied, a folder, junk, or nan where its
// numbers stand. The sleeve row is not found: message 30053 as the other packed cleat joints show for it, nothing
// made for the secondary and no bolt of no size (before: a 78 mm cleat and "2 x M0 4.6CSK, hole 2", status done).
TEST_F(HostRefusals, APackedCleatWithoutAUsableSleeveTableIsRefused) {
  std::vector<Damage> cases = unusable_file();
  cases.push_back({"nan for its numbers", [](const std::string& t) {
                     rewrite(t, [](const std::string& text) {
                       return each_word(text, [](size_t, size_t k, const std::string& w) {
                         return k > 2 && is_number(w) ? "nan" : w;
                       });
                     });
                   }});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("packed_cleat.json", 8, "packed_cleat/sleeve301",
                                       [&](const std::string& copy) { c.spoil(copy + "/cr/Zsleeve.dat"); });
    expect_clean(r);
    EXPECT_TRUE(r.saw("Zsleeve.dat")) << r.out;
    EXPECT_TRUE(r.showed(30053)) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
    expect_nothing_impossible(r);
  }
}

// The back-mark table with nan, inf, 1e300 or a negative distance for the back marks of every section, or 0 for
// a bolt line's distance (mark 1 in the flange, mark 3 in the web: a line on the section's edge): each is reported
// with the file and line and the row is not used, so the back marks come from the section as for a section the
// table does not hold (before: read as they stood, 4 x M12 where 2 x M12 is right, no line; with a 0, bolts 5.4
// mm off the purlin and packing plates 4 mm into each other).
TEST_F(HostRefusals, ABackMarkThatCannotBeIsReportedAndItsRowNotUsed) {
  const struct {
    const char* bad;
    int mark;
    int request;
  } cases[] = {{"nan", 1, 1}, {"inf", 1, 1}, {"1e300", 1, 1}, {"-30", 1, 1}, {"0", 1, 6}, {"0", 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bad) + " in mark " + std::to_string(c.mark));
    const e2e::JointRun r = run_spoilt(
        "packed_cleat.json", c.request, "packed_cleat",
        [&c](const std::string& copy) {
          rewrite(copy + "/cold_rolled/Backmarks", [&c](const std::string& text) {
            // The key and the marks before the one spoilt stand ("$01": a two-digit group number, as the value may
            // begin with a digit).
            const std::string kept = "^((?:[^,\n]*,){" + std::to_string(c.mark) + "})[^,\n]*,";
            return std::regex_replace(text, std::regex(kept, std::regex::multiline), std::string("$01") + c.bad + ",");
          });
        },
        "QZ_APPLICATIONS");
    expect_clean(r);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("Backmarks:[0-9]+: .*; the record is not used\n"))) << r.out;
    expect_nothing_impossible(r);
    ExpectEveryBoltThroughItsParts(r);
  }
}

// A back mark that is a possible number yet puts its bolt line off the leg or web it bolts (a mark cut to its first
// digit, 5 for 50; a line past the leg's toe; a second line past the web): the joint checks each line its row places
// against the section before anything is made. The hole must lie on the flat of its leg: clear of the leg met at the
// heel (its thickness plus the hole's radius) and inside the free edge (between flanges: clear of the far flange as
// of the near one). The row's line is reported with the mark, the section and the span; the joint refuses and makes
// nothing (before: the packed cleat's bolts 0.2 mm off the FLM purlin and 31 mm off the firm's B purlin, the
// restraint's bolts on the purlin's edge, status done).
TEST_F(HostRefusals, ABackMarkThatPutsItsBoltLineOffTheMaterialItBoltsRefusesTheJoint) {
  const struct {
    const char* what;
    const char* sample;
    size_t request;
    const char* folder;
    const char* table;
    const char* variable;
    const char* row;
    const char* damaged;
    const char* line;
    const char* answer;  // the harness's line, or null for the packed cleat's message 30053
  } cases[] = {
      // FLM-Q1, 140 x 60 x 6, M12 hole 14: mark 3 on the 140 leg from 6 + 7 = 13 to 140 - 7 = 133.
      {"joint 115, mark 3 cut to 5", "packed_cleat.json", 7, "packed_cleat", "/cold_rolled/Backmarks",
       "QZ_APPLICATIONS", "FLM-Q1,30,0,50,0", "FLM-Q1,30,0,5,0",
       "Backmarks:4: back mark 3 of FLM-Q1 puts the M12 bolt line (hole 14) at 5, off the material it bolts (on its "
       "140 leg it must lie at 13 to 133); nothing is made\n",
       nullptr},
      // RSA150*75*10, M12 hole 14: mark 1 on the 75 leg from 10 + 7 = 17 to 75 - 7 = 68.
      {"joint 101, mark 1 with its hole past the toe", "packed_cleat.json", 1, "packed_cleat",
       "/cold_rolled/Backmarks", "QZ_APPLICATIONS", "RSA150\\*75\\*10,55,0,90,0", "RSA150*75*10,70,0,90,0",
       "Backmarks:1: back mark 1 of RSA150*75*10 puts the M12 bolt line (hole 14) at 70, off the material it bolts "
       "(on its 75 leg it must lie at 17 to 68); nothing is made\n",
       nullptr},
      // The same angle's 150 leg: from 17 to 150 - 7 = 143; 9 lies in the 10 mm leg at the heel.
      {"detail 6, mark 3 cut to 9", "packed_cleat.json", 9, "packed_cleat", "/cold_rolled/Backmarks",
       "QZ_APPLICATIONS", "RSA150\\*75\\*10,55,0,90,0", "RSA150*75*10,55,0,9,0",
       "Backmarks:1: back mark 3 of RSA150*75*10 puts the M12 bolt line (hole 14) at 9, off the material it bolts "
       "(on its 150 leg it must lie at 17 to 143); nothing is made\n",
       nullptr},
      // TRN-C20016, 200 deep, wall 1.6, the Ternik restraint's M16 (hole 18): the web lines from 1.6 + 9 = 10.6 to
      // 200 - 1.6 - 9 = 189.4; the second line at 55 + 140 = 195 lies in the top flange's corner.
      {"Ternik restraint, second line past the web", "restraint.json", 1, "restraint_profdb", "/cr/Backmarks",
       "QZ_PROFDB", "TRN-C20016,30,0,55,90", "TRN-C20016,30,0,55,140",
       "Backmarks:1: back mark 4 of TRN-C20016 puts the M16 bolt line (hole 18) at 195, off the material it bolts "
       "(on its 200 leg it must lie at 10.6 to 189.4); nothing is made\n",
       "restraint=101161\n"},
      // TRN-Z20016 with the Mordax range's M12 (hole 14): from 1.6 + 7 = 8.6 to 191.4.
      {"Mordax restraint, mark 3 cut to 5", "restraint.json", 9, "restraint_profdb", "/cr/Backmarks", "QZ_PROFDB",
       "TRN-Z20016,28,0,55,90", "TRN-Z20016,28,0,5,90",
       "Backmarks:2: back mark 3 of TRN-Z20016 puts the M12 bolt line (hole 14) at 5, off the material it bolts (on "
       "its 200 leg it must lie at 8.6 to 191.4); nothing is made\n",
       "restraint=101161\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.answer) program = harness_program();
    const e2e::JointRun r = run_spoilt(
        c.sample, c.request, c.folder,
        [&c](const std::string& copy) {
          rewrite(copy + c.table, [&c](const std::string& text) {
            const std::string changed =
                std::regex_replace(text, std::regex(std::string("^") + c.row, std::regex::multiline), c.damaged);
            EXPECT_NE(changed, text);
            return changed;
          });
        },
        c.variable);
    expect_clean(r);
    EXPECT_TRUE(r.saw(c.line)) << r.out;
    if (c.answer) {
      EXPECT_TRUE(r.saw(c.answer)) << r.out;
    } else {
      EXPECT_TRUE(r.showed(30053)) << r.out;
      EXPECT_TRUE(r.saw("  status: failed (2)\n")) << r.out;
    }
    EXPECT_TRUE(r.parts.empty()) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
    expect_nothing_impossible(r);
  }
}

// A restraint table whose first row is 1.1 MB long (its strut text a runaway): no row is that long, so the line is
// named once with its file and number and is no row; the rows after it keep their places. The Ternik restraint of
// type 0 (restraint.json request 1), whose row it was, finds none and makes nothing, the summary naming the table;
// the Mordax restraint of type 7 (request 9) takes its own row, 7 rows on, as before. (Before: the run made nothing,
// said done and named no table.)
TEST_F(HostRefusals, ARestraintRowTooLongToBeARowIsNamedAndTheRowsAfterItKeepTheirPlaces) {
  const std::string runaway(1100 * 1024, 'X');
  const struct {
    const char* what;
    size_t request;
    const char* table;
    bool built;
  } cases[] = {
      {"Ternik type 0, whose row it was", 1, "TERNIK_Restraint.dat", false},
      {"Mordax type 7, a row after it", 9, "MORDAX_Restraint.dat", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program = harness_program();
    const e2e::JointRun r = run_spoilt("restraint.json", c.request, "restraint_profdb", one_word(c.table, 1, 0, runaway));
    expect_clean(r);
    const std::string named = std::string(c.table) + ":2: a line of ";
    const std::string report = " characters is too long to be a row (a row holds at most 16384): it is not read\n";
    EXPECT_TRUE(r.saw(named)) << r.out.substr(0, 4000);
    EXPECT_TRUE(r.saw(report)) << r.out.substr(0, 4000);
    EXPECT_EQ(count(r.out, "too long to be a row"), c.built ? 1 : 2) << "once, and once in the summary";
    EXPECT_EQ(r.out.find(runaway.substr(0, 100)), std::string::npos) << "the runaway text is never echoed";
    if (c.built) {
      EXPECT_TRUE(r.saw("restraint=0\n")) << r.out;
      EXPECT_FALSE(r.parts.empty());
    } else {
      EXPECT_TRUE(r.saw("restraint=101162\n")) << r.out;
      EXPECT_TRUE(r.saw("  made nothing: the process reported: ")) << r.out;
      EXPECT_NE(r.out.find(named, r.out.find("  made nothing: ")), std::string::npos) << r.out;
      EXPECT_TRUE(r.parts.empty());
      EXPECT_TRUE(r.groups.empty());
    }
  }
}

// The Mordax restraint of type 7 (restraint.json request 9: from the Z purlin 1016, on its axis at global z 3000
// with its web's y up global z) with the purlin's Backmarks row giving one bolt line (mark 4 0, which is legal).
// The purlin cleat reaches from the hole to the strut (a cleat shortened to the strut offset: 47 + its end
// distance 18 = 65 long; face side +1: drawn from the hole when the side is -1 and the reference 2000 lies before
// x 3000, else from the strut's line), and the strut runs from the purlin (global y 1499.2) to the eaves member (y 30) on its
// line, the strut offset 47 from the hole's:
// - Mark 3 55: the line at 55 - 200 / 2 = -45, global z 2955, below the axis: the hole's side is +1, the strut's
//   line 47 above it at z 3002, its 100 leg reaching down from there across the Z's bottom flange and lip (z 2900
//   to 2918) by their 1.6, near its end: the check allows it (a part across the purlin ending inside it).
// - Mark 3 145: the line at +45, global z 3045, the hole on the upper line: side -1, the strut 47 below at z 2998
//   with its leg up to z 3098, under the top flange, which turns away from the strut.
TEST_F(HostRefusals, AMordaxRestraintFromTheSingleLineOfAZPurlinReachesTheStrutWithItsCleat) {
  const struct {
    const char* row;
    double from, to, strut;  // the cleat drawn from the hole to the strut's line, or from there to the hole
    bool intoPurlin;
  } cases[] = {{"TRN-Z20016,28,0,55,0", 3002, 2955, 3002, true}, {"TRN-Z20016,28,0,145,0", 3045, 2998, 2998, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    program = harness_program();
    const std::string row = c.row;
    const e2e::JointRun r = run_spoilt("restraint.json", 9, "restraint_profdb", [row](const std::string& copy) {
      rewrite(copy + "/cr/Backmarks", [row](const std::string& text) {
        return std::regex_replace(text, std::regex("^TRN-Z20016,28,0,55,90", std::regex::multiline), row);
      });
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw("restraint=0\n")) << r.out;
    expect_nothing_impossible(r);
    ExpectEveryBoltThroughItsParts(r);
    const hostsim::Part *strut = nullptr, *cleat = nullptr;
    for (const hostsim::Part* p : r.parts) {
      if (p->name == "STRUT") strut = p;
      if (p->profile == "MDX-JC") cleat = p;
    }
    ASSERT_NE(strut, nullptr) << r.out;
    ASSERT_NE(cleat, nullptr) << r.out;
    ASSERT_EQ(strut->points.size(), 2u);
    EXPECT_NEAR(strut->points[0].z, c.strut, 1e-6);
    EXPECT_NEAR(strut->points[1].z, c.strut, 1e-6);
    ASSERT_EQ(cleat->points.size(), 2u);
    EXPECT_LT(hostsim::norm(cleat->points[0] - hostsim::Vec{10000, 1499.2, c.from}), 1e-6);
    EXPECT_LT(hostsim::norm(cleat->points[1] - hostsim::Vec{10000, 1499.2, c.to}), 1e-6);
    EXPECT_TRUE(r.saw("part " + std::to_string(cleat->id) + " CLEAT MDX-JC, 65 mm")) << r.out;
    const double into = hostsim::clash_depth(r.after->part_solid(strut->id), r.after->part_solid(1016));
    EXPECT_NEAR(into, c.intoPurlin ? 1.6 : 0.0, 1e-6);
  }
}

e2e::JointRun HostRefusals::run_single_line_restraint(size_t k) {
  program = harness_program();
  e2e::JointRun r = run_spoilt("restraint.json", k, "restraint_profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/Backmarks", [](const std::string& text) {
      return std::regex_replace(text, std::regex("^TRN-C20016,30,0,55,90"), "TRN-C20016,30,0,55,0");
    });
  });
  expect_clean(r);
  EXPECT_TRUE(r.saw("restraint=0\n")) << r.out;
  expect_nothing_impossible(r);
  ExpectEveryBoltThroughItsParts(r);
  return r;
}

// The restraint (harness entry, Ternik type 0 from the C purlin 1011) with the purlin's Backmarks row
// "TRN-C20016,30,0,55,0": its fourth mark 0 is a section with a single bolt line, both gauges at 55 - 200 / 2 = -45.
// The pick finds no hole on it (the given hole group lies at +45): the hole (3000, -45), below the axis, side +1.
// There is no second line for the purlin cleat to span: it reaches the strut 40 up from the hole, as a cleat
// shortened to the strut offset does (20 + 40 = 60 long), and the line is bolted once, through the purlin and the
// strut, at (3000, -45) of the purlin's system: global (3000, 1530.9, 2955). Before: a cleat line of no length the
// host refused, and two groups on the one line, each missing the strut by 22 mm.
TEST_F(HostRefusals, ARestraintOnAPurlinWithASingleBoltLineBoltsItOnceThroughTheStrut) {
  const int kPurlin = 1011;
  const e2e::JointRun r = run_single_line_restraint(1);
  const std::vector<const hostsim::BoltGroup*> onPurlin = GroupsThrough(r, kPurlin);
  ASSERT_EQ(onPurlin.size(), 1u) << r.out;
  ASSERT_EQ(onPurlin[0]->positions.size(), 1u);
  EXPECT_NEAR(onPurlin[0]->positions[0].x, 3000.0, 0.05);
  EXPECT_NEAR(onPurlin[0]->positions[0].y, 1530.9, 0.05);
  EXPECT_NEAR(onPurlin[0]->positions[0].z, 2955.0, 0.05);
  ASSERT_EQ(onPurlin[0]->parts.size(), 2u);
  const hostsim::Part* cleat = nullptr;
  for (const hostsim::Part* p : r.parts)
    if (p->profile == "TRN-KIJ") cleat = p;
  ASSERT_NE(cleat, nullptr) << r.out;
  EXPECT_TRUE(r.saw("part " + std::to_string(cleat->id) + " CLEAT TRN-KIJ, 60 mm")) << r.out;
}

// The same single-line purlin with countersunk bolts (request 15): the purlin is packed under the cleat. A packer
// is named for the span it packs, the gauge spacing (TRN-GG-90 stands 30 beyond each of two lines 90 apart); on a
// single line the cleat spans the strut offset instead (40), and so does the packer: TRN-GG-40, through which the
// one purlin bolt passes with its 36 mm packer hole (before: "TRN-GG-0", a plate of no size that the host refused,
// and the run failed).
TEST_F(HostRefusals, ACountersunkRestraintOnAPurlinWithASingleBoltLineIsPackedForItsCleatsSpan) {
  const e2e::JointRun r = run_single_line_restraint(15);
  const hostsim::Part* packer = LastPartNamed(r.parts, "PLATE");
  ASSERT_NE(packer, nullptr) << r.out;
  EXPECT_EQ(packer->profile, "TRN-GG-40");
  EXPECT_TRUE(BoltsThrough(r, packer->id)) << r.out;
  EXPECT_TRUE(BoltsThrough(r, 1011)) << r.out;
}

// The strut of the flange types (Ternik type 4 here: restraint_strut_to_bottom_flange request 1, from the C purlin
// 1011 down to the plain channel eaves member 1021's bottom flange) takes its purlin hole on the lower line when the
// pick lies below the axis, and always on a section with a single line (the Backmarks row "TRN-C20016,30,0,55,0":
// both gauges at 55 - 200 / 2 = -45). The hole's side is then +1: the purlin cleat runs up from the hole, the line
// starts 44 above it (global z 3355 + 44 = 3399, where the upper line's starts at 3445 - 44 = 3401), and the strut
// takes side -1: "LI", "VO", depth offset -(30 - 40 / 2 - 6) = -4, reversed (side = face side -1, x 3000 past the
// reference 2000), 10 at its foot and 15 at the purlin. It stands on the eaves member's side of the web's outer face
// (global y -90 to -50) and runs into neither member; from the upper line it stands on the purlin's side ("RE",
// "HI", +4), its top across the purlin's web and flange (the allowed end of a part across the purlin). The foot and
// the flange bolts are the same either way.
TEST_F(HostRefusals, AFlangeStrutFromAPurlinsLowerLineOrItsSingleLineStandsOnTheOtherSideOfItsLine) {
  const int kPurlin = 1011, kEaves = 1021;
  const char* kSample = "restraint_strut_to_bottom_flange.json";
  program = harness_program();
  const e2e::JointRun upper = run_sample_request(kSample, 1);
  expect_clean(upper);
  ASSERT_TRUE(upper.saw("restraint=0\n")) << upper.out;
  const hostsim::Part* reference = LastPartNamed(upper.parts, "STRUT");
  ASSERT_NE(reference, nullptr) << upper.out;
  ASSERT_EQ(reference->points.size(), 2u);
  EXPECT_LT(hostsim::norm(reference->points[0] - hostsim::Vec{3000, -90, 3401}), 1e-6);
  EXPECT_EQ(reference->pos.in_plane, 2);
  EXPECT_NEAR(reference->pos.dlz, 4, 1e-9);
  struct Case {
    const char* what;
    bool singleLine;
  };
  for (const Case c : {Case{"a section with a single bolt line", true}, Case{"the pick below the axis", false}}) {
    SCOPED_TRACE(c.what);
    program = harness_program();
    const e2e::JointRun r =
        c.singleLine ? run_spoilt(kSample, 1, "restraint_flange_profdb",
                                  [](const std::string& copy) {
                                    rewrite(copy + "/cr/Backmarks", [](const std::string& text) {
                                      return std::regex_replace(text, std::regex("^TRN-C20016,30,0,55,90"),
                                                                "TRN-C20016,30,0,55,0");
                                    });
                                  })
                     : run_sample_request(kSample, 1, [](hostsim::Model* m) { set_request_param(m, 176, -10.0); });
    expect_clean(r);
    EXPECT_TRUE(r.saw("restraint=0\n")) << r.out;
    expect_nothing_impossible(r);
    ExpectEveryBoltThroughItsParts(r);
    const hostsim::Part* strut = LastPartNamed(r.parts, "STRUT");
    ASSERT_NE(strut, nullptr) << r.out;
    ASSERT_EQ(strut->points.size(), 2u);
    EXPECT_LT(hostsim::norm(strut->points[0] - hostsim::Vec{3000, -90, 2900}), 1e-6);
    EXPECT_LT(hostsim::norm(strut->points[1] - hostsim::Vec{3000, -90, 3399}), 1e-6);
    EXPECT_EQ(strut->pos.in_plane, 1);
    EXPECT_EQ(strut->pos.rotation, 0);
    EXPECT_NEAR(strut->pos.dlz, -4, 1e-9);
    EXPECT_NEAR(strut->pos.dx1, 10, 1e-9);
    EXPECT_NEAR(strut->pos.dx2, -15, 1e-9);
    for (const hostsim::Part* p : r.parts)
      for (int other : {kPurlin, kEaves})
        EXPECT_EQ(hostsim::clash_depth(r.after->part_solid(p->id), r.after->part_solid(other)), 0.0)
            << "part " << p->id << " and " << other;
  }
}

// The firm's sleeve joint (request 1 of sleeve_joint_120_bolted: joint 120 on the Z20016 pair) with its sleeve row's
// depth offset (column 15) -1 in place of 0: the row is read as given, with no report, and the joint builds the
// sleeve (QELM-RON-Z20520) as it does with 0, its depth offset 1 less.
TEST_F(HostRefusals, AFirmSleeveRowsDepthOffsetBelow0IsReadAsGiven) {
  double dlz[2] = {0, 0};
  for (const char* offset : {"0", "-1"}) {
    SCOPED_TRACE(std::string("depth offset ") + offset);
    const e2e::JointRun r = run_spoilt("sleeve_joint_120_bolted.json", 1, "sleeve_profdb", [&](const std::string& copy) {
      rewrite(copy + "/cr/QelmronHCSleeve.dat", [&](const std::string& text) {
        return std::regex_replace(text, std::regex("( 65 1200 0) 0 (QELM-RON-WL 180)"), std::string("$1 ") + offset +
                                                                                            " $2");
      });
    });
    expect_clean(r);
    EXPECT_FALSE(r.saw("QelmronHCSleeve.dat:")) << r.out;
    EXPECT_FALSE(r.showed(30053)) << r.out;
    EXPECT_FALSE(r.saw("  status: failed (2)\n")) << r.out;
    const hostsim::Part* sleeve = nullptr;
    for (const hostsim::Part* p : r.parts)
      if (p->profile == "QELM-RON-Z20520") sleeve = p;
    ASSERT_NE(sleeve, nullptr) << r.out;
    dlz[offset[0] == '-' ? 1 : 0] = sleeve->pos.dlz;
  }
  EXPECT_NEAR(dlz[1], dlz[0] - 1.0, 1e-9);
}

// Bay ties macro 10 over a bay whose struts are "LR" and "XQ" angles, with no usable "Strut.dat" row for the Z20016
// purlins (the table gone, unusable, the row gone, its width 0): the end joint at a purlin where such a strut
// starts would refuse it (the angle across it would have no width), so the strut runs choose every strut's
// profile first and refuse with 100701, the runs' own refusal of a faulty table, before anything is made (before
// that: the struts and the other sub-joints were made, 12 end joints refused and failed, the macro failed with 86
// objects left, 4 bolt groups beside the struts they list, 50 to 70.6 mm away). A line on standard error names the
// table by its path and the profile; a table that opens nowhere (gone, or a folder in its place) also gives its
// reader's own line on standard output; and the macro, which made none of the struts it was asked for, fails
// (it ended done, naming no table). A sub-joint's failure failing its macro is the run rule's (qz_run_outcome_test).
TEST_F(HostRefusals, ABayOfStrutsWithoutTheirEndRowsMakesNothing) {
  std::vector<Damage> cases = unusable_file();
  cases.push_back({"removed", [](const std::string& f) { fs::remove(f); }});
  const auto row = [](const char* by) {
    return [by](const std::string& f) {
      rewrite(f, [by](const std::string& text) {
        std::string t = text;
        const std::string was = "QELM-RON-Z20016 110 80 Y";
        const size_t at = t.find(was);
        if (at != std::string::npos) t.replace(at, was.size(), by);
        return t;
      });
    };
  };
  cases.push_back({"the row gone", row("# no row")});
  cases.push_back({"the row's cleat width 0", row("QELM-RON-Z20016 0 80 Y")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("purlins_facing_one_way.json", 1, "profdb",
                                       [&](const std::string& copy) { c.spoil(copy + "/cr/Strut.dat"); });
    expect_clean(r);
    EXPECT_TRUE(r.saw("\\Strut.dat: no usable row for the purlin profile 'QELM-RON-Z20016': a QELM-RON-LR strut "
                      "starting at purlin 1013 would get a cleat of no width; no strut is made\n"))
        << r.out;
    const bool opensNowhere = std::string(c.what) == "removed" || std::string(c.what) == "a folder";
    EXPECT_EQ(r.saw("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"), opensNowhere) << r.out;
    EXPECT_TRUE(r.showed(100701)) << r.out;
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    EXPECT_EQ(count(r.out, "jcmd_run_standard_joint started"), 0) << r.out;
    const hostsim::Joint* macro = object(r, 230000010);
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->status, 2) << r.out;
    EXPECT_TRUE(macro->created.empty()) << r.out;
    EXPECT_TRUE(r.parts.empty()) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
  }
}

// The cladding settings unusable (emptied, junk, a folder in their place): the file is named, and macro 31's strut
// connections are refused with 101153 before anything is made, where the defaults would build the cleats off their
// rails (before: a GG235 cleat 22.5 mm from its rail, status done).
TEST_F(HostRefusals, CladdingWithoutUsableSettingsBuildsNoCleat) {
  for (const auto& c : unusable_file()) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_spoilt("cladding_bay.json", 2, "profdb",
                                       [&](const std::string& copy) { c.spoil(copy + "/cr/HorizontalCladding.xml"); });
    expect_clean(r);
    EXPECT_TRUE(r.saw("HorizontalCladding.xml")) << r.out;
    EXPECT_TRUE(r.showed(101153)) << r.out;
    EXPECT_TRUE(r.parts.empty()) << r.out;
    EXPECT_TRUE(r.groups.empty()) << r.out;
    EXPECT_TRUE(r.saw("status: failed (2)")) << r.out;
  }
}

}  // namespace

namespace {

// "Stay.dat" with a Latin-1 byte after its bolt standard ("DEF\xb0", no longer the word that stands for the joint's
// default standard): a host holds no such standard, so it refuses the stay bolt groups, and the joint ends failed
// with one line per refused call naming it. Before: bolt groups of standard "DEF\xb0", done.
TEST_F(HostRefusals, AStayBoltStandardTheCatalogueDoesNotHoldIsRefusedAndTheRunFails) {
  const e2e::JointRun r = run_spoilt("purlin_cleat_z_stays.json", 1, "purlin_profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/Stay.dat", [](const std::string& text) {
      return std::regex_replace(text, std::regex(" DEF\n"), std::string(" DEF\xb0\n"));
    });
  });
  const hostsim::Joint* joint = object(r, 230000004);
  ASSERT_NE(joint, nullptr) << r.out;
  EXPECT_EQ(joint->status, 2) << r.out;
  EXPECT_GT(
      count(r.out, "the host refused ucmd_create_screw refused: bolt standard 'DEF\\xb0' is not in the catalogue"),
      0)
      << r.out;
  EXPECT_GT(count(r.out, "*** ucmd_create_screw: refused by the host (it answered 0); the run fails\n"), 0) << r.out;
  for (const auto& kv : r.after->bolt_groups())
    EXPECT_TRUE(hostsim::in_screw_catalogue(kv.second.standard) || kv.second.kind == hostsim::kHolesOnlyKind)
        << kv.first << " " << kv.second.standard;
}

}  // namespace
