// The clash rule of hostsim's check on a small model: a fin plate (the part the run connects) and a cleat the
// run made, laid against it or into it, with and without the bolts or weld that join them there.
#include "hostsim/model_check_clash.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hostsim/host_conventions.h"
#include "hostsim/request_report.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace model_check_clash_test {

class ModelCheckClash : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};
  int fin = 0;

  int plate(const std::string& profile, Vec a, Vec b) {
    Part p;
    p.profile = profile;
    p.name = "PLATE";
    p.points = {a, b};
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // A part of the profile and name on the line from a to b, with its rotation and depth codes and the work plane's z
  // it is drawn in.
  int member(const std::string& profile, const std::string& name, Vec a, Vec b, int rotation = 1, int depth = 0,
             Vec plane_z = {0, 0, 1}) {
    Part p;
    p.profile = profile;
    p.name = name;
    p.points = {a, b};
    p.pos.rotation = rotation;
    p.pos.depth = depth;
    p.plane_z = plane_z;
    p.plane_x = std::fabs(plane_z.x) > 0.9 ? Vec(0, 1, 0) : Vec(1, 0, 0);
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // The fin runs along x: 120 deep in z (-60 to 60), 10 thick in y (-5 to 5).
  void SetUp() override { fin = plate("PL120*10", {0, 0, 0}, {1000, 0, 0}); }

  // A cleat 10 thick whose centre lies at y: 10 stands against the fin's +y face, 8 runs 2 mm into it.
  int cleat_at(double y) { return plate("PL100*10", {0, y, 0}, {200, y, 0}); }

  int bolts_through(int a, int b, double x) {
    BoltGroup g;
    g.diameter = 12;
    g.length = 30;
    g.positions = {{x, 5, 0}};
    g.axis = {0, 1, 0};
    g.parts = {a, b};
    return model.add_bolt_group(g);
  }

  // The clashes no rule allows; `allowed`, when given, receives those a rule allows, as "rule: text".
  std::vector<std::string> findings(const RunRecord& r, const std::set<int>& earlier = {},
                                    std::vector<std::string>* allowed = nullptr) {
    std::vector<std::string> out;
    for (const CheckFinding& f : clash_rule(model, r, 2, earlier)) {
      EXPECT_EQ(f.request, 2);
      if (!f.allowed.empty()) {
        if (allowed) allowed->push_back(f.allowed + ": " + f.text);
        continue;
      }
      out.push_back(f.rule + ": " + f.text);
    }
    return out;
  }
  // Expects the run to leave `expected_findings` clashes no rule allows; returns those a rule allows.
  std::vector<std::string> allowed_after(const RunRecord& r, size_t expected_findings) {
    std::vector<std::string> allowed;
    const std::vector<std::string> found = findings(r, {}, &allowed);
    EXPECT_EQ(found.size(), expected_findings) << (found.empty() ? "" : found[0]);
    return allowed;
  }
};

TEST_F(ModelCheckClash, DepthIsTheThinnestWidthOfTheSharedMaterial) {
  const int against = cleat_at(10), into = cleat_at(8), inside = cleat_at(0), deep = cleat_at(5.5);
  struct Case {
    const char* what;
    int cleat;
    double depth;
  } cases[] = {{"touching faces share no material", against, 0.0},
               {"2 mm into the fin", into, 2.0},
               {"on the fin's own plane: the whole thickness", inside, 10.0},
               {"half a cleat into the fin", deep, 4.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec where;
    EXPECT_NEAR(clash_depth(model.part_solid(c.cleat), model.part_solid(fin), &where), c.depth, 1e-9);
    if (c.depth > 0) {
      EXPECT_NEAR(where.x, 100, 1e-9);
      EXPECT_NEAR(where.z, 0, 1e-9);
    }
  }
}

TEST_F(ModelCheckClash, AMadePartRunningIntoAnotherIsReportedWithWhereAndHowDeep) {
  RunRecord r;
  const int into = cleat_at(8);
  r.made = {into};
  r.connects = {fin};
  EXPECT_EQ(findings(r), std::vector<std::string>{"clash: part " + std::to_string(into) +
                                                  " (PL100*10 PLATE) runs 2.0 mm into part " + std::to_string(fin) +
                                                  " (PL120*10 PLATE) at (100.0, 4.0, 0.0)"});
  // Within the allowance: 0.9 mm into it (the first cleat is another request's).
  RunRecord near;
  near.made = {cleat_at(9.1)};
  near.connects = {fin};
  EXPECT_TRUE(findings(near, {into}).empty());
}

// A request that ended failed leaves the parts it made itself as its refusal left them: they are not measured.
// What its sub-joint made is, and so is the same part of a request that ended done.
TEST_F(ModelCheckClash, AFailedRequestsOwnPartsAreLeftAsTheRefusalLeftThem) {
  Joint run;
  run.number = 230000010;
  const int macro = model.add_joint(run);
  model.push_running_joint(macro);
  const int left = cleat_at(8);
  Joint sub;
  sub.number = 230000023;
  sub.primary = fin;
  const int subJoint = model.add_joint(sub);
  model.push_running_joint(subJoint);
  const int plateOfSub = plate("PL100*10", {400, 8, 0}, {600, 8, 0});
  model.pop_running_joint();
  model.pop_running_joint();
  RunRecord r;
  r.object = macro;
  r.made = {left, subJoint, plateOfSub};
  r.connects = {fin};
  const std::string subFinding = "clash: part " + std::to_string(plateOfSub) + " (PL100*10 PLATE) runs 2.0 mm into part " +
                                 std::to_string(fin) + " (PL120*10 PLATE) at (500.0, 4.0, 0.0)";
  model.set_joint_status(macro, kCheckFailedStatus);
  EXPECT_EQ(findings(r), std::vector<std::string>{subFinding});
  model.set_joint_status(macro, 0);
  EXPECT_EQ(findings(r).size(), 2u);
}

TEST_F(ModelCheckClash, ABoltAllowsOnlyTheMaterialAroundItsShaftAndAWeldAtItAllowsIt) {
  // A washer-sized pad (16 x 16) 2 mm into the fin with the bolt through its middle: every corner of the shared
  // material lies within one diameter (12) of the shaft.
  const int pad = plate("PL16*10", {692, 8, 0}, {708, 8, 0});
  RunRecord padded;
  padded.made = {pad, bolts_through(fin, pad, 700)};
  EXPECT_TRUE(findings(padded).empty());
  // The 200 x 100 cleat 2 mm into the fin: one bolt through it bears only around its shaft, the rest of the shared
  // material is a clash (as a sleeve nested into its purlin's wall along its length is, however bolted).
  const int cleat = cleat_at(8);
  RunRecord bolted;
  bolted.made = {cleat, bolts_through(fin, cleat, 100)};
  EXPECT_EQ(findings(bolted).size(), 1u);
  // A bolt group of the two parts whose shaft misses the shared material (beyond the cleat's end) allows nothing.
  RunRecord elsewhere;
  elsewhere.made = {cleat, bolts_through(fin, cleat, 400)};
  EXPECT_EQ(findings(elsewhere).size(), 1u);
  Weld w;
  w.main_part = fin;
  w.secondary_part = cleat;
  w.size = 4;
  w.points = {{0, 3, 50}, {200, 3, 50}};
  RunRecord welded;
  welded.made = {cleat, model.add_weld(w)};
  EXPECT_TRUE(findings(welded).empty());
  // A weld whose seam lies far from the contact does not.
  w.points = {{600, 3, 50}, {800, 3, 50}};
  RunRecord far;
  far.made = {cleat, model.add_weld(w)};
  EXPECT_EQ(findings(far).size(), 1u);
}

// A Z sleeve on its Z purlin: a QELM-RON-Z20520 (205 deep, web 2.0) laid on a QELM-RON-Z20016 (200 deep, web 1.6)
// with both webs on one line shares only the purlin's web (1.6 across, its whole depth up the web): the two nest.
// Set back to back (webs' middles 1.8 apart) the sleeve's web runs 1.6 through the purlin's flange that reaches
// across it, a wall thin up the web: a clash. A sleeve of the purlin's own section on its own line fills its
// flanges too: a clash. A plate in the purlin's web is no Z section: a clash.
TEST_F(ModelCheckClash, AZSleeveNestsOnItsZPurlinWebOnWebAndNowhereElse) {
  const int purlin = plate("QELM-RON-Z20016", {0, 1000, 0}, {1000, 1000, 0});  // clear of the fin
  PartFrame f;
  ASSERT_TRUE(model.part_frame(purlin, &f));
  auto across = [&](double d) { return std::vector<Vec>{f.origin + f.z * d, f.x_point + f.z * d}; };
  struct Case {
    const char* what;
    std::string profile;
    double offset;
    size_t findings, allowed;
  } cases[] = {{"webs on one line: nested", "QELM-RON-Z20520", 0.0, 0, 1},
               {"back to back on the one side: through a flange", "QELM-RON-Z20520", 1.8, 1, 0},
               {"back to back on the other side: through the other flange", "QELM-RON-Z20520", -1.8, 1, 0},
               {"the purlin's own section on its line: flanges in flanges", "QELM-RON-Z20016", 0.0, 1, 0},
               {"a plate in the web", "PL200*2", 0.0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vec> line = across(c.offset);
    RunRecord r;
    r.made = {plate(c.profile, {line[0].x + 200, line[0].y, line[0].z}, {line[1].x - 200, line[1].y, line[1].z})};
    r.connects = {purlin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    // An allowed contact still shows its rule and depth: the sleeve's web runs the purlin's web thickness in.
    if (c.allowed) {
      EXPECT_NE(allowed[0].find("Z sections nest web on web"), std::string::npos) << allowed[0];
      EXPECT_NE(allowed[0].find("runs 1.6 mm into"), std::string::npos) << allowed[0];
    }
    model.remove_object(r.made[0]);
  }
}

// A part that comes across a thin-walled member and ends inside its outline runs across the member's walls there
// (its end is not snipped in the model). The C purlin TRN-C20016 along x at y 1000: its depth along z (-100 to 100),
// its web at y 1030.9..1032.5, its flanges 1.6 thick from there to y 967.5. A 40 x 40 x 2 angle standing up at
// (500, 1010), inside the flanges: from z -300 it crosses the bottom flange (z -100..-98.4) by 1.6. Ending inside
// the outline (z 50) it is allowed; running on through the top flange to z 300 (both ends outside) it is not, nor
// is an angle laid along the purlin across its top flange.
TEST_F(ModelCheckClash, APartAcrossAThinWalledMemberMayEndInsideItAcrossItsWalls) {
  const int purlin = plate("TRN-C20016", {0, 1000, 0}, {1000, 1000, 0});
  struct Case {
    const char* what;
    std::string profile;
    Vec a, b;
    size_t findings, allowed;
  } cases[] = {{"up from below, ending inside", "RSA40*40*2", {500, 1010, -300}, {500, 1010, 50}, 0, 1},
               {"through both flanges", "RSA40*40*2", {500, 1010, -300}, {500, 1010, 300}, 1, 0},
               {"along the purlin across its top flange", "RSA40*40*2", {200, 1010, 99}, {800, 1010, 99}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRecord r;
    r.made = {plate(c.profile, c.a, c.b)};
    r.connects = {purlin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    if (c.allowed) {
      EXPECT_NE(allowed[0].find("ends are not snipped"), std::string::npos) << allowed[0];
      EXPECT_NE(allowed[0].find("runs 1.6 mm into"), std::string::npos) << allowed[0];
    }
    model.remove_object(r.made[0]);
  }
}

// The firm's eaves beam QELM-RON-E23018 along x at y 2000: its web set in by 20 from the box's -z face (global y
// 2028.2..2030), the bottom flange (z -115..-113.2) spanning the box from y 1950 to 2050, so it reaches 20 behind the
// web; the top flange (z 113.2..115) runs from the web toward -y to 1950. A plate 250 wide, 6 thick, laid along the
// beam on the web's outer face (y 2030..2036) and reaching past its depth (z -125..125), crosses the bottom flange's
// reach by 1.8: allowed. Laid on the web's inner face (y 2022.2..2028.2) it crosses the top flange: allowed too. A
// plate through the web, or standing across the beam (through its bottom flange's reach), is not.
TEST_F(ModelCheckClash, APartAlongTheEavesBeamsWebCrossesItsFlangesByTheirThickness) {
  const int beam = plate("QELM-RON-E23018", {0, 2000, 0}, {1000, 2000, 0});
  struct Case {
    const char* what;
    Vec a, b;
    size_t findings, allowed;
  } cases[] = {{"on the web's outer face, across the bottom flange's reach", {200, 2033, 0}, {800, 2033, 0}, 0, 1},
               {"on the web's inner face, across the top flange", {200, 2025.2, 0}, {800, 2025.2, 0}, 0, 1},
               {"in the web", {200, 2029.1, 0}, {800, 2029.1, 0}, 1, 0},
               {"across the beam", {500, 2033, -300}, {500, 2033, 300}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRecord r;
    r.made = {plate("PL250*6", c.a, c.b)};
    r.connects = {beam};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed) << (allowed.empty() ? "" : allowed[0]);
    if (c.allowed) {
      EXPECT_NE(allowed[0].find("eaves beam's web"), std::string::npos) << allowed[0];
      EXPECT_NE(allowed[0].find("runs 1.8 mm into"), std::string::npos) << allowed[0];
    }
    model.remove_object(r.made[0]);
  }
}

// Two Z purlins of one depth lapped over a rafter, drawn on one line, the second turned over ("UN"): a
// QELM-RON-Z20018 (200 deep, 1.8 thick) on the first's line shares its web and flanges, 1.8 deep: allowed, printed
// with its rule and depth. So is a Z20016 (200 deep) or a Z20116 (201 deep) turned over on it. The same section the
// same way up on the line, one turned over but 0.5 off the line, or a Z20520 (205 deep) turned over on it, are
// clashes.
TEST_F(ModelCheckClash, ZSectionsOfOneDepthLapOnOneLineOneTurnedOverOnTheOther) {
  auto z = [&](const std::string& profile, int rotation, double y, double from, double to) {
    Part p;
    p.profile = profile;
    p.name = "PURLIN";
    p.points = {{from, y, 3000}, {to, y, 3000}};
    p.pos.rotation = rotation;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  };
  constexpr int kOB = 1, kUN = 3;
  const int first = z("QELM-RON-Z20018", kOB, 2000, -7000, 1000);
  struct Case {
    const char* what;
    std::string profile;
    int rotation;
    double y;
    size_t findings, allowed;
  } cases[] = {{"turned over on the line", "QELM-RON-Z20018", kUN, 2000, 0, 1},
               {"a thinner one of one depth turned over on the line", "QELM-RON-Z20016", kUN, 2000, 0, 1},
               {"one a millimetre deeper turned over on the line", "QELM-RON-Z20116", kUN, 2000, 0, 1},
               {"the same way up on the line", "QELM-RON-Z20018", kOB, 2000, 1, 0},
               {"turned over, 0.5 off the line", "QELM-RON-Z20018", kUN, 2000.5, 1, 0},
               {"a deeper one turned over on the line", "QELM-RON-Z20520", kUN, 2000, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRecord r;
    r.made = {z(c.profile, c.rotation, c.y, -1000, 7000)};
    r.connects = {first};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    if (c.allowed) {
      EXPECT_EQ(allowed[0].rfind("Z sections of one depth lap on one line, one turned over on the other: ", 0), 0u)
          << allowed[0];
      EXPECT_NE(allowed[0].find(" mm into part " + std::to_string(first)), std::string::npos) << allowed[0];
    }
    model.remove_object(r.made[0]);
  }
}

// An angle strut (QELM-RON-AL, 80 x 60 x 6) along y, made by the request, crossing the fin (y -5..5) where it
// starts, with a hole at each of its ends (at y `first` and `last`): its end, running 25 past its first bolt, meets
// the fin as an unsnipped strut end does and is allowed by rule, its depth printed. The strut running through the
// fin with its middle or meeting it 30 in from its end bolt (beyond two diameters), an end running 100 (beyond
// three diameters) past its bolt, an angle too short to be a strut (a cleat) and a strut with a hole at one end
// only are clashes.
TEST_F(ModelCheckClash, AStrutsEndRunningPastItsEndBoltIsAllowedAndNothingElseOfIt) {
  struct Case {
    const char* what;
    double from, to, first, last;
    size_t findings, allowed;
  } cases[] = {{"its end 25 past its bolt", -5, 1000, 20, 975, 0, 1},
               {"its middle through the fin", -500, 500, -475, 475, 1, 0},
               {"the fin met up to 30 in from its end bolt", -30, 1000, -25, 975, 1, 0},
               {"its end 100 past its bolt", -5, 1000, 95, 975, 1, 0},
               {"an angle shorter than 10 of its legs (a cleat)", -5, 700, 20, 675, 1, 0},
               {"a hole at one end only", -5, 1000, 20, 20, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRecord r;
    r.made = {plate("QELM-RON-AL", {500, c.from, 0}, {500, c.to, 0})};
    r.connects = {fin};
    std::vector<int> holes;
    for (double y : {c.first, c.last}) {
      BoltGroup g;
      g.diameter = 12;
      g.length = 50;
      g.positions = {{500, y, 0}};
      g.axis = {1, 0, 0};
      g.parts = {r.made[0]};
      holes.push_back(model.add_bolt_group(g));
    }
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    if (c.allowed) {
      EXPECT_NE(allowed[0].find("a strut's end runs past its end bolt unsnipped: "), std::string::npos);
      EXPECT_NE(allowed[0].find("runs 6.0 mm into"), std::string::npos) << allowed[0];
    }
    for (int id : holes) model.remove_object(id);
    model.remove_object(r.made[0]);
  }
}

// The sleeve of the test above, webs on one line, drawn off the purlin's line by a turn in plan about its middle:
// over the 600 mm they share, a hundredth of a degree parts the axes by 600 x tan 0.01 = 0.10 mm, within the 1 mm
// the slab gives every corner, and the two still nest (the rule once asked for the axes parallel within 1e-9 on the
// cosine, 0.0026 degree); a tenth of a degree parts them by 1.05 mm over it: they no longer run the same way.
TEST_F(ModelCheckClash, AZSleeveAHundredthOfADegreeOffItsPurlinsLineStillNests) {
  const int purlin = plate("QELM-RON-Z20016", {0, 1000, 0}, {1000, 1000, 0});
  PartFrame f;
  ASSERT_TRUE(model.part_frame(purlin, &f));
  const Vec middle = f.origin + f.x * 500;
  struct Case {
    double degrees;
    size_t findings, allowed;
  } cases[] = {{0.0, 0, 1}, {0.01, 0, 1}, {-0.01, 0, 1}, {0.1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double t = std::tan(c.degrees * kPi / 180);
    RunRecord r;
    r.made = {plate("QELM-RON-Z20520", middle - f.x * 300 - f.z * (300 * t), middle + f.x * 300 + f.z * (300 * t))};
    r.connects = {purlin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    EXPECT_EQ(allowed.size(), c.allowed);
    model.remove_object(r.made[0]);
  }
}

// The purlin joints' own placements that the model allows by rule, each beside the same contact the rule does
// not take. Parts are laid along global x (section y up, z toward global -y); a group of one bolt across y joins
// two parts where `bolt` says, away from the contact, so that only the rule can allow it.
class ModelCheckAllowedPlacements : public ModelCheckClash {
 protected:
  int part(const std::string& profile, const std::string& name, Vec a, Vec b) {
    const int id = plate(profile, a, b);
    model.part(id)->name = name;
    return id;
  }
  void bolt(int a, int b, Vec at) {
    BoltGroup g;
    g.diameter = 12;
    g.hole = 14;
    g.length = 40;
    g.positions = {at};
    g.axis = {0, 1, 0};
    g.parts = {a, b};
    model.add_bolt_group(g);
  }
  // What the check says of the made part's contact with `other`: the rule that allows it, "clash", or "" for none.
  std::string verdict(int made, int other) {
    RunRecord r;
    r.made = {made};
    r.connects = {other};
    std::vector<std::string> allowed;
    const std::string with = "part " + std::to_string(other) + " (";
    for (const std::string& f : findings(r, {}, &allowed))
      if (f.find(with) != std::string::npos) return "clash";
    for (const std::string& a : allowed)
      if (a.find(with) != std::string::npos) return a.substr(0, a.find(':'));
    return "";
  }
};

// A Z sleeve of its purlin's own section on the purlin's line: flanges in flanges (1.6). Bolted to the purlin, or
// made by the joint of that purlin, it is a lap the rule allows; loose, or set 0.3 degree off the purlin's line, it
// stays a clash, and so does a plate bolted in the purlin's web (no cold-rolled section).
TEST_F(ModelCheckAllowedPlacements, ColdRolledSectionsLappedAlongOneLineShareAWall) {
  const std::string rule = "cold-rolled sections lapped along one line share a wall";
  const int purlin = part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
  const int loose = part("QELM-RON-Z20016", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  EXPECT_EQ(verdict(loose, purlin), "clash");
  model.remove_object(loose);
  const int lapped = part("QELM-RON-Z20016", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  bolt(purlin, lapped, {500, 1000, 0});
  EXPECT_EQ(verdict(lapped, purlin), rule);
  model.remove_object(lapped);
  // Made by the joint of the purlin, not yet bolted (a joint stopped before its bolts): laid together all the same.
  Joint joint;
  joint.number = 230000120;
  joint.secondaries = {purlin};
  model.push_running_joint(model.add_joint(joint));
  const int unbolted = part("QELM-RON-Z20016", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  model.pop_running_joint();
  EXPECT_EQ(verdict(unbolted, purlin), rule);
  model.remove_object(unbolted);
  const int askew = part("QELM-RON-Z20016", "SLEEVE", {200, 1000, 0}, {800, 1003, 0});
  bolt(purlin, askew, {500, 1001.5, 0});
  EXPECT_EQ(verdict(askew, purlin), "clash");
  model.remove_object(askew);
  const int web = part("PL100*2", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  bolt(purlin, web, {500, 1000, 0});
  EXPECT_EQ(verdict(web, purlin), "clash");
}

// A Z20520 sleeve (205 deep) on the axis of its Z20016 purlin (200) resting on an IPE300 rafter (top at the purlin's
// underside, z -100) reaches 2.5 below the purlin into the rafter's flange: 2.0 deep, the sleeve's wall. Bolted to
// the purlin it is allowed; loose, or with the rafter 5 higher (the contact reaching up beside the purlin's depth),
// a clash.
TEST_F(ModelCheckAllowedPlacements, ASleeveDeeperThanItsPurlinsReachesPastTheirFlanges) {
  const std::string rule = "a sleeve deeper than its purlins reaches past their flanges";
  const int purlin = part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
  const int rafter = part("IPE300", "RAFTER", {500, 0, -250}, {500, 2000, -250});
  const int loose = part("QELM-RON-Z20520", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  EXPECT_EQ(verdict(loose, rafter), "clash");
  model.remove_object(loose);
  const int sleeve = part("QELM-RON-Z20520", "SLEEVE", {200, 1000, 0}, {800, 1000, 0});
  bolt(purlin, sleeve, {300, 1000, 0});
  EXPECT_EQ(verdict(sleeve, rafter), rule);
  EXPECT_EQ(verdict(sleeve, purlin), "Z sections nest web on web");
  model.remove_object(rafter);
  const int higher = part("IPE300", "RAFTER", {500, 0, -245}, {500, 2000, -245});
  EXPECT_EQ(verdict(sleeve, higher), "clash");
}

// A cleat (10 thick) set against a purlin's web where a stub's or sleeve's 2 mm wall lies: the wall lies wholly in
// the cleat (2.0). Bolted through both, allowed for a part named "STUB" or "SLEEVE"; for any other part, or loose,
// a clash.
TEST_F(ModelCheckAllowedPlacements, ACleatSetOutFromThePurlinsWebTakesTheSleevesOrStubsWallOnIt) {
  const std::string rule = "a cleat set out from the purlin's web takes the sleeve's or stub's wall on it";
  const struct {
    const char* wall;
    bool bolted;
    const char* verdict;
  } cases[] = {
      {"STUB", true, "allowed"}, {"SLEEVE", true, "allowed"}, {"PLATE", true, "clash"}, {"STUB", false, "clash"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wall) + (c.bolted ? ", bolted" : ", loose"));
    const int wall = part("PL120*2", c.wall, {0, 2000, 0}, {200, 2000, 0});
    const int cleat = part("PL100*10", "CLEAT", {0, 2004, 0}, {100, 2004, 0});
    if (c.bolted) bolt(wall, cleat, {180, 2004, 0});
    EXPECT_EQ(verdict(cleat, wall), std::string(c.verdict) == "allowed" ? rule : "clash");
    model.remove_object(cleat);
    model.remove_object(wall);
  }
}

// A cleat bolted to a Z purlin, upright across the purlin's bottom flange (toward global -y, z -100..-98.4): the
// flange's wall in it (1.6), allowed; the same cleat in the purlin's web is a clash.
TEST_F(ModelCheckAllowedPlacements, ACleatOnAnUpsideDownZCrossesItsLowerFlange) {
  const std::string rule = "a cleat on an upside-down Z crosses its lower flange";
  const int purlin = part("QELM-RON-Z20016", "PURLIN", {0, 3000, 0}, {1000, 3000, 0});
  const int across = part("PL100*10", "CLEAT", {400, 2980, -100}, {500, 2980, -100});
  bolt(purlin, across, {800, 3000, 0});
  EXPECT_EQ(verdict(across, purlin), rule);
  model.remove_object(across);
  const int inWeb = part("PL100*10", "CLEAT", {400, 3000, 0}, {500, 3000, 0});
  bolt(purlin, inWeb, {800, 3000, 0});
  EXPECT_EQ(verdict(inWeb, purlin), "clash");
}

// A stay plate whose leg (6 thick) holds the stay's 2 mm leg: allowed when bolted to the stay, a clash when loose.
TEST_F(ModelCheckAllowedPlacements, AStayPlateSetOutFromThePurlinCrossesItsStaysLeg) {
  const std::string rule = "a stay plate set out from the purlin crosses its stay's leg";
  const int stay = part("PL40*2", "STAY", {0, 4000, 0}, {300, 4000, 0});
  const int loose = part("PL80*6", "Stay Plate", {0, 4000, 0}, {40, 4000, 0});
  EXPECT_EQ(verdict(loose, stay), "clash");
  model.remove_object(loose);
  const int plate = part("PL80*6", "Stay Plate", {0, 4000, 0}, {40, 4000, 0});
  bolt(stay, plate, {250, 4000, 0});
  EXPECT_EQ(verdict(plate, stay), rule);
}

// A QELM-RON-B30025 along global x, upright: its top lip's wall (2.5) at global y -44..-41.5 (the toe at Z 44 of its
// system, Z = -global y), z 126..147.5. A plate 20 wide (z 120..140) and 5 thick (x 497.5..502.5) running out from
// the section across that lip, y -20 to -100, shares the lip's wall with it (2.5 deep). Joined to a cleat bolted to
// the section, this rule allows it; not loose, nor joined but stopping in the lip (y -20 to -43: 1.5 into it)
// without running out past the toe, nor joined and running out through the web side instead (y 20 to 100, across
// the web at y 44 and beyond).
TEST_F(ModelCheckAllowedPlacements, APartRunOutOfALippedCFromACleatOnItsWebCrossesItsLip) {
  const std::string rule = "a part run out of a lipped C from a cleat on its web crosses its lip";
  const int member = part("QELM-RON-B30025", "EAVES BEAM", {0, 0, 0}, {1000, 0, 0});
  const int cleat = part("PL100*10", "CLEAT", {400, 0, 60}, {600, 0, 60});
  bolt(member, cleat, {450, 0, 60});
  const struct {
    const char* what;
    double from, to;
    bool joined;
    const char* verdict;
  } cases[] = {{"joined, running out", -20, -100, true, "allowed"},
               {"loose", -20, -100, false, "clash"},
               {"joined, stopping in the lip", -20, -43, true, "clash"},
               {"joined, running out across the web", 20, 100, true, "clash"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int plate = part("PL20*5", "", {500, c.from, 130}, {500, c.to, 130});
    if (c.joined) model.part(cleat)->unions.push_back({plate, Solid{}});
    // This rule takes the first case alone; the others, whose end lies inside the section over its lip's wall, are
    // left to the general rule of ends not snipped, or are clashes.
    if (std::string(c.verdict) == "allowed")
      EXPECT_EQ(verdict(plate, member), rule);
    else
      EXPECT_NE(verdict(plate, member), rule);
    model.part(cleat)->unions.clear();
    model.remove_object(plate);
  }
}

// A fitting or cut the run made on one of two parts allows only the shared material it accounts for: every corner
// within the allowance of the fitting's plane, or inside the cutter. The cleat 2 mm into the fin along its whole
// 200 mm, fitted across its middle, still runs 2 mm into the fin along the 100 mm the fitting keeps; cut by a
// cutter that holds only part of the shared material, it runs into the fin beyond the cutter.
TEST_F(ModelCheckClash, AFittingOrCutAllowsOnlyTheSharedMaterialItAccountsFor) {
  struct Case {
    const char* what;
    int kind;  // 0 a fitting across x = 100, 1 a cutter along x from 0 to `reach`
    double reach;
    size_t findings;
  } cases[] = {{"fitted across its middle: the kept half still lies in the fin", 0, 0, 1},
               {"a cutter over the first 60 mm only", 1, 60, 1},
               {"a cutter that holds the whole shared material", 1, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int cleat = cleat_at(8);
    RunRecord r;
    r.made = {cleat};
    r.connects = {fin};
    int cutter = 0;
    if (c.kind == 0) {
      const Vec plane[3] = {{100, 0, 0}, {100, 0, 1000}, {100, 1000, 0}};
      ASSERT_TRUE(model.add_fitting(cleat, plane, false));
    } else {
      cutter = plate("PL120*10", {0, 4, 0}, {c.reach, 4, 0});
      ASSERT_TRUE(model.add_part_cut(cutter, cleat, 11));
    }
    for (const auto& kv : model.subobjects())
      if (kv.second.part == cleat) r.made.push_back(kv.first);
    const std::vector<std::string> found = findings(r);
    ASSERT_EQ(found.size(), c.findings) << (found.empty() ? "" : found[0]);
    if (c.findings) {
      EXPECT_NE(found[0].find("runs 2.0 mm into part " + std::to_string(fin)), std::string::npos) << found[0];
    }
    for (int id : r.made) model.remove_object(id);
    if (cutter) model.remove_object(cutter);
  }
}

TEST_F(ModelCheckClash, PartsOfEarlierRequestsCountOnlyWhereThisOneChangedThem) {
  const int first = cleat_at(14), second = cleat_at(14);  // an earlier request's cleat and this one's, one place
  RunRecord r;
  r.made = {second};
  EXPECT_EQ(findings(r, {first}).size(), 0u);
  EXPECT_EQ(findings(r).size(), 1u);
  r.changed = {first};
  EXPECT_EQ(findings(r, {first}).size(), 1u);
}

// A 12 mm rod the run made through the fin: allowed only where a hole in the fin holds it, whoever made the hole.
TEST_F(ModelCheckClash, ARodThroughAHoleInTheOtherPartIsAllowed) {
  struct Case {
    const char* what;
    double off;       // the hole's axis from the rod's, along the fin
    bool both;        // the group goes through the rod as well
    bool this_run;    // the run made the holes (else they were in the model before it)
    size_t findings;
  } cases[] = {
      {"no hole: the rod runs through the fin's material", 0, false, true, 1},
      {"a 14 mm hole in the fin on the rod's axis, made by the run", 0, false, true, 0},
      {"the same hole, in the model before the run", 0, false, false, 0},
      {"the hole 5 mm off: the rod's side lies in the fin's material", 5, false, true, 1},
      {"a hole group through both parts is no hole of one for the other", 0, true, true, 1},
  };
  double x = 100;
  for (const Case& c : cases) {
    const int rod = plate("D12", {x, -50, 0}, {x, 50, 0});
    RunRecord r;
    r.made = {rod};
    if (&c != &cases[0]) {
      BoltGroup g;
      g.kind = kHolesOnlyKind;
      g.hole = 14;
      g.positions = {{x + c.off, 0, 0}};
      g.axis = {0, 1, 0};
      g.parts = c.both ? std::vector<int>{fin, rod} : std::vector<int>{fin};
      const int holes = model.add_bolt_group(g);
      if (c.this_run) r.made.push_back(holes);
    }
    EXPECT_EQ(findings(r).size(), c.findings) << c.what;
    x += 200;
  }
}

// A QELM-RON-B17516 purlin along x at y 1000 (its web on its -z side, global +y: y 1030.9 to 1032.5, 175 deep in z)
// and a QELM-RON-LR strut along y at x 500 reaching it from the open side, fitted at y 1032.5, the web's back, as
// the strut end joint fits a strut starting at the purlin: it runs the web's thickness through the web, and so
// does the 60 x 2 plate a union joins to it (y 1030 to 1032). Allowed where every corner of the shared material
// lies within the reach of the strut's fitting plane and the purlin within it of where the strut's axis meets that
// plane; not for a strut without its fitting, one fitted 15 beyond the web, nor a member of another name (whose end
// inside the purlin's outline, over the web, the general rule of ends not snipped takes).
TEST_F(ModelCheckClash, AStrutEndReachesThroughTheWallsItIsFittedAt) {
  static const char kStrutRule[] = "strut ends reach through the walls they are fitted at: ";
  static const char kEndInsideRule[] = "a part across a thin-walled member ends inside it, over its walls";
  const int purlin = member("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
  struct Case {
    const char* what;
    const char* name;
    double end, fit;  // where the strut is drawn to and fitted (0: not fitted)
    bool piece;       // a plate joined to it by a union lies in the web
    size_t findings, allowed;
    const char* rule;  // the rule that allows it
  } cases[] = {{"fitted at the web's back from the open side", "STRUT", 1040, 1032.5, false, 0, 1, kStrutRule},
               {"and its end plate joined to it", "STRUT", 1040, 1032.5, true, 0, 2, kStrutRule},
               {"not fitted: it runs on through the web", "STRUT", 1040, 0, false, 1, 0, kStrutRule},
               {"fitted 15 beyond the web's back", "STRUT", 1060, 1047.5, false, 1, 0, kStrutRule},
               // Not this rule; its fitted end inside the purlin's outline, over the web, is the general rule's.
               {"a member of another name fitted so", "BEAM", 1040, 1032.5, false, 0, 1, kEndInsideRule}};
  double x = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int strut = member("QELM-RON-LR", c.name, {x, 700, 0}, {x, c.end, 0}, 3);
    RunRecord r;
    r.changed = {strut};
    if (c.fit > 0) {
      const Vec plane[3] = {{x, c.fit, 0}, {x + 100, c.fit, 0}, {x, c.fit, 100}};
      ASSERT_TRUE(model.add_fitting(strut, plane, false));
    }
    if (c.piece) {
      const int piece = plate("PL60*2", {x, 1031, -30}, {x, 1031, 30});
      r.made = {piece};
      ASSERT_GT(model.add_part_cut(piece, strut, kObjUnion), 0);
    }
    for (const auto& kv : model.subobjects())
      if (kv.second.part == strut) r.made.push_back(kv.first);
    r.connects = {purlin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed) << (allowed.empty() ? "" : allowed[0]);
    for (const std::string& a : allowed) {
      EXPECT_EQ(a.find(c.rule), 0u) << a;
      EXPECT_NE(a.find("mm into part " + std::to_string(purlin)), std::string::npos) << a;
    }
    if (c.allowed) {  // the strut itself through the web's whole thickness
      EXPECT_NE(allowed.back().find("part " + std::to_string(strut) + " (QELM-RON-LR " + c.name + ") runs 1.6 mm into"),
                std::string::npos)
          << allowed.back();
    }
    x += 200;
  }
}

// The same purlin and a QELM-RON-JE clamp plate (50 x 5) drawn on the web's inner face (y 1030.9) across x, with
// the tie clamp joint's codes (rotation "VO", depth "VO") in a plane whose z is the web's normal: it stands 5 from
// that face through the web (1.6) and into a tie (D12) fitted 2.1 from its line's middle. Allowed for a part named
// CLAMP PLATE, with what comes within its thickness of the middle of its line; a bar it reaches 20 along, or a
// plate of another name, is a clash.
TEST_F(ModelCheckClash, AClampPlateLiesOnTheSideItsDepthCodeGives) {
  const int purlin = member("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
  struct Case {
    const char* what;
    const char* name;
    double bar;  // the bar's x from the plate's middle
    size_t findings, allowed;
  } cases[] = {{"the clamp plate through the web and into the tie at its middle", "CLAMP PLATE", 0, 0, 2},
               {"a plate of another name", "PLATE", 0, 2, 0},
               {"a bar the clamp plate reaches 20 along", "CLAMP PLATE", 20, 1, 1}};
  double x = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int clamp = member("QELM-RON-JE", c.name, {x + 25, 1030.9, 0}, {x - 25, 1030.9, 0}, 0, 1, {0, 1, 0});
    member("D12", "TIE", {x + c.bar, 1033, 0}, {x + c.bar, 1600, 0});
    RunRecord r;
    r.made = {clamp};
    r.connects = {purlin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    for (const std::string& a : allowed)
      EXPECT_EQ(a.find("clamp plates lie on the side their depth code gives: "), 0u) << a;
    if (c.allowed == 2) {
      EXPECT_NE(allowed[0].find("runs 1.6 mm into part " + std::to_string(purlin)), std::string::npos) << allowed[0];
      EXPECT_NE(allowed[1].find("runs 2.9 mm into"), std::string::npos) << allowed[1];
    }
    x += 300;
  }
}

// A cleat (a 10 thick plate named CLEAT) along y whose end at y 2 stands 3 into the fin's +y face, as a column
// cleat's end at the rail reaches the difference of its edge distances past the face: allowed, also for the strut a
// union joins it to; not for a plate of another name, nor for a cleat running on 10 past the fin's far face.
TEST_F(ModelCheckClash, AColumnCleatReachesItsEdgeDistancePastTheRailFace) {
  struct Case {
    const char* what;
    const char* name;
    double end;  // where the cleat's line ends
    bool strut;  // the run joined the cleat to a strut it made
    size_t findings, allowed;
  } cases[] = {{"its end 3 into the fin", "CLEAT", 2, false, 0, 1},
               {"and the strut joined to it", "CLEAT", 2, true, 0, 2},
               {"a plate of another name", "PLATE", 2, false, 1, 0},
               {"through the fin and 10 past it", "CLEAT", -15, false, 1, 0}};
  double x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int cleat = member("PL100*10", c.name, {x, 200, 0}, {x, c.end, 0});
    RunRecord r;
    r.made = {cleat};
    if (c.strut) {
      const int strut = member("PL100*10", "STRUT", {x, 300, 200}, {x, 200, 200});
      const int joined = model.add_part_cut(cleat, strut, kObjUnion);
      ASSERT_GT(joined, 0);
      r.made.push_back(strut);
      r.made.push_back(joined);
    }
    r.connects = {fin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    for (const std::string& a : allowed) {
      EXPECT_EQ(a.find("column cleats reach their edge distance past the rail face: "), 0u) << a;
      EXPECT_NE(a.find("runs 3.0 mm into part " + std::to_string(fin)), std::string::npos) << a;
    }
    x += 200;
  }
}

// A 60 x 80 x 2.7 angle joined to a 12 mm bar (a rod's end cleat), drawn up z at y 43.5 so that the end of its 80
// leg lies 1.5 into the fin's +y face, as a rod end cleat laid in its strut's plane dips into the rafter's flange.
// Allowed where a bolt group lists the bar with the fin (the rod's end bolt), for the angle and for the bar the
// union joins it to; not without that bolt group, nor where the bar itself runs into the fin.
TEST_F(ModelCheckClash, ARodEndCleatLiesInItsStrutsPlane) {
  struct Case {
    const char* what;
    bool bolted;
    double bar_y;  // where the bar starts along y
    size_t findings, allowed;
  } cases[] = {{"the rod's end bolted to the fin", true, 100, 0, 2},
               {"no bolt through the rod and the fin", false, 100, 2, 0},
               {"the bar itself in the fin", true, -20, 1, 1}};
  double x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int angle = member("L60*80*2.7", "PLATE", {x, 43.5, -30}, {x, 43.5, 30});
    const int bar = member("D12", "PLATE", {x, c.bar_y, 50}, {x, 300, 50});
    const int joined = model.add_part_cut(angle, bar, kObjUnion);
    ASSERT_GT(joined, 0);
    RunRecord r;
    r.made = {angle, bar, joined};
    if (c.bolted) {
      BoltGroup g;
      g.diameter = 16;
      g.length = 100;
      g.positions = {{x, 200, 50}};
      g.axis = {0, 0, 1};
      g.parts = {bar, fin};
      r.made.push_back(model.add_bolt_group(g));
    }
    r.connects = {fin};
    const std::vector<std::string> allowed = allowed_after(r, c.findings);
    ASSERT_EQ(allowed.size(), c.allowed);
    for (const std::string& a : allowed) {
      EXPECT_EQ(a.find("rod end cleats lie in their strut's plane: "), 0u) << a;
      EXPECT_NE(a.find("runs 1.5 mm into part " + std::to_string(fin)), std::string::npos) << a;
    }
    x += 200;
  }
}

}  // namespace model_check_clash_test
}  // namespace hostsim
