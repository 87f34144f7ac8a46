// The clash rule of hostsim's check on a small model: a fin plate (the part the run connects) and a cleat the
// run made, laid against it or into it, with and without the bolts or weld that join them there.
#include "hostsim/model_check_clash.h"

#include <gtest/gtest.h>

#include "hostsim/check_model_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/request_report.h"

namespace hostsim {
namespace model_check_clash_test {

class ModelCheckClash : public CheckModelTest {
 protected:
  int fin = 0;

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

}  // namespace model_check_clash_test
}  // namespace hostsim
