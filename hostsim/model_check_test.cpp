// The physical rules of hostsim's check, each catching a made-up fault on a small model: a fin plate (the part
// the run connects), a cleat against it, two bolts through both and a weld between them.
#include "hostsim/model_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "hostsim/check_model_for_tests.h"
#include "hostsim/host_conventions.h"

namespace hostsim {
namespace {

class ModelCheck : public CheckModelTest {
 protected:
  int fin = 0, cleat = 0, bolts = 0, weld = 0;

  // The fin runs along x: 120 deep in z (-60 to 60), 10 thick in y (-5 to 5). The cleat stands against its +y
  // face (y 5 to 15, z -50 to 50, x 0 to 200); the bolts run along y through both, 30 long.
  void SetUp() override {
    fin = plate("PL120*10", {0, 0, 0}, {1000, 0, 0});
    cleat = plate("PL100*10", {0, 10, 0}, {200, 10, 0});
    BoltGroup g;
    g.diameter = 12;
    g.length = 30;
    g.positions = {{100, 5, 0}, {150, 5, 0}};
    g.axis = {0, 1, 0};
    g.parts = {fin, cleat};
    bolts = model.add_bolt_group(g);
    Weld w;
    w.main_part = fin;
    w.secondary_part = cleat;
    weld = model.add_weld(w);
  }

  RunRecord made_all() const {
    RunRecord r;
    r.made = {cleat, bolts, weld};
    r.connects = {fin};
    return r;
  }

  std::vector<std::string> findings(const RunRecord& r) {
    std::vector<std::string> out;
    for (const CheckFinding& f : check_run(model, r, 3)) {
      EXPECT_EQ(f.request, 3);
      out.push_back(f.rule + ": " + f.text);
    }
    return out;
  }
};

TEST_F(ModelCheck, ASoundCleatPassesEveryRule) {
  EXPECT_TRUE(findings(made_all()).empty());
}

// A bolt moved 200 off the middle of the parts: its shaft misses both, by the gap to each solid.
TEST_F(ModelCheck, ABoltMovedOffItsPartsIsFoundWithHowFarItMisses) {
  model.bolt_group(bolts)->positions[1] = {150, 5, 200};
  EXPECT_EQ(findings(made_all()),
            (std::vector<std::string>{
                "bolt: bolt group 1003 (M12 L30, 2 bolts): the shaft of bolt 2 (at (150.0, 5.0, 200.0)) misses part "
                "1001 (PL120*10 PLATE) by 140.0 mm",
                "bolt: bolt group 1003 (M12 L30, 2 bolts): the shaft of bolt 2 (at (150.0, 5.0, 200.0)) misses part "
                "1002 (PL100*10 PLATE) by 150.0 mm"}));
}

// Bolts moved to y -5: a shaft that reaches only 0.05 into the cleat (less than kCheckShaftInside), one that
// stops 3 mm short of it; a group that lists a part the model does not hold. A group the run changed is checked
// as one it made.
TEST_F(ModelCheck, ShaftsThatStopShortOrListNoPartAreFound) {
  const struct {
    double length;
    std::vector<int> parts;
    const char* expected;
  } cases[] = {
      {20.1,
       {1001, 1002},
       "the shafts of bolts 1, 2 (the first at (100.0, -5.0, 0.0)) miss part 1002 (PL100*10 "
       "PLATE) by 0.0 mm"},
      {14,
       {1001, 1002},
       "the shafts of bolts 1, 2 (the first at (100.0, -5.0, 0.0)) miss part 1002 (PL100*10 "
       "PLATE) by 3.0 mm"},
      {30, {1001, 7}, "lists part 7, which the model does not hold"},
  };
  model.bolt_group(bolts)->positions = {{100, -5, 0}, {150, -5, 0}};
  for (const auto& c : cases) {
    model.bolt_group(bolts)->length = c.length;
    model.set_bolt_parts(bolts, c.parts);
    RunRecord changed;
    changed.changed = {bolts};
    const std::vector<CheckFinding> found = check_run(model, changed, 1);
    ASSERT_EQ(found.size(), 1u) << c.expected;
    EXPECT_EQ(found[0].rule, "bolt");
    EXPECT_NE(found[0].text.find(c.expected), std::string::npos) << found[0].text;
  }
}

// The cleat floats 10 mm off the fin: too far from the part it connects, and its weld joins parts apart. The
// bolts still pass through both, which bear on each other nowhere along their shafts.
TEST_F(ModelCheck, APartFloating10mmAwayAndItsWeldAreFound) {
  model.part(cleat)->points = {{0, 20, 0}, {200, 20, 0}};
  EXPECT_EQ(findings(made_all()),
            (std::vector<std::string>{"apart: part 1002 (PL100*10 PLATE) lies 10.0 mm from the nearest part it "
                                      "connects, part 1001 (PL120*10 PLATE)",
                                      "plies: bolt group 1003 (M12 L30, 2 bolts): along the shafts of bolts 1, 2 (the "
                                      "first at (100.0, 5.0, 0.0)), part 1001 (PL120*10 PLATE) bears on no other ply: "
                                      "it stands 10.0 mm from part 1002 (PL100*10 PLATE)",
                                      "weld: weld 1004 joins part 1001 (PL120*10 PLATE) and part 1002 (PL100*10 "
                                      "PLATE), 10.0 mm apart"}));
}

// Within kCheckNear is near; a part touching only another made part that touches the fin is near too (a plate on
// the cleat, clear of the bolts).
TEST_F(ModelCheck, NearEnoughOrTouchingAnotherMadePartPasses) {
  model.part(cleat)->points = {{0, 10.9, 0}, {200, 10.9, 0}};
  const int packer = plate("PL100*10", {0, 20.9, 0}, {60, 20.9, 0});
  RunRecord r = made_all();
  r.made = {cleat, bolts, packer};
  EXPECT_TRUE(findings(r).empty());
}

// The cleat stands 10 off the fin, against a plate the run was not named but found (a twin's web) and bolted or
// welded the cleat to: near by that bolt group or weld. Neither made: 10 from the part it connects.
TEST_F(ModelCheck, APartBoltedOrWeldedToAPartTheRunFoundIsNearIt) {
  const int twin = plate("PL120*10", {0, 10, 0}, {1000, 10, 0});  // y 5 to 15
  model.part(cleat)->points = {{0, 20, 0}, {200, 20, 0}};          // y 15 to 25
  model.set_bolt_parts(bolts, {fin, twin, cleat});
  Weld w;
  w.main_part = twin;
  w.secondary_part = cleat;
  const int twin_weld = model.add_weld(w);
  const struct {
    std::vector<int> made;
    size_t findings;
  } cases[] = {{{cleat, bolts}, 0}, {{cleat, twin_weld}, 0}, {{cleat}, 1}};
  for (const auto& c : cases) {
    RunRecord r = made_all();
    r.made = c.made;
    const std::vector<std::string> found = findings(r);
    ASSERT_EQ(found.size(), c.findings) << c.made.size();
    if (c.findings) {
      EXPECT_EQ(found[0],
                "apart: part 1002 (PL100*10 PLATE) lies 10.0 mm from the nearest part it connects, part 1001 "
                "(PL120*10 PLATE)");
    }
  }
}

// The cleat stands 10 off the fin against a plate that a union joins to it, either way round: near by the union.
// Without the union it is 10 from the part it connects.
TEST_F(ModelCheck, APartUnitedWithAnotherIsNearIt) {
  model.part(cleat)->points = {{0, 20, 0}, {200, 20, 0}};  // y 15 to 25
  for (const int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    Model saved = model;
    const int joined = plate("PL120*10", {0, 10, 0}, {1000, 10, 0});  // y 5 to 15, not named, not made
    if (way == 1) {
      ASSERT_TRUE(model.add_part_cut(joined, cleat, kObjUnion));
    }
    if (way == 2) {
      ASSERT_TRUE(model.add_part_cut(cleat, joined, kObjUnion));
    }
    RunRecord r = made_all();
    r.made = {cleat};
    EXPECT_EQ(findings(r).size(), way == 0 ? 1u : 0u);
    model = saved;
  }
}

// A joint or detail connects the twins of its primary and secondaries: a return plate made on the twin is near.
TEST_F(ModelCheck, AJointConnectsTheTwinsOfItsParts) {
  const Model before = model;
  const int twin = plate("PL120*10", {0, -200, 0}, {1000, -200, 0});
  model.twin_pairs().push_back(TwinPair{fin, twin});
  Request q;
  q.primary = fin;
  const RunRecord r = record_run(before, model, q, 0, 0);
  EXPECT_EQ(r.connects, (std::vector<int>{fin, twin}));
}

// A rope that stops 80 mm short of a bolt through the fin, on the bolt's line, is held by its end fitting; one
// that stops 195 mm short is not.
TEST_F(ModelCheck, ARopeEndingShortOfItsBoltIsHeldByItsEndFitting) {
  BoltGroup hole;
  hole.diameter = 12;
  hole.length = 40;
  hole.positions = {{500, 0, 0}};
  hole.axis = {0, 1, 0};
  hole.parts = {fin};
  model.add_bolt_group(hole);
  for (const double start : {85.0, 200.0}) {
    Part rope;
    rope.profile = "QELM-RON-MK";
    rope.points = {{500, start, 0}, {500, 1500, 0}};
    const int id = model.add_part(rope);
    RunRecord r;
    r.made = {id};
    r.connects = {fin};
    const std::vector<std::string> found = findings(r);
    if (start < 100) {
      EXPECT_TRUE(found.empty()) << found[0];
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0], "apart: part " + std::to_string(id) +
                              " (QELM-RON-MK) lies 195.0 mm from the nearest part it connects, part 1001 (PL120*10 "
                              "PLATE)");
    }
    model.remove_object(id);
  }
}

// A plate made alone by a run that names no part to connect is not measured.
TEST_F(ModelCheck, ALonePartOfARunThatNamesNoneToConnectIsNotMeasured) {
  const int alone = plate("PL100*10", {0, 0, 5000}, {100, 0, 5000});
  RunRecord r;
  r.made = {alone};
  EXPECT_TRUE(findings(r).empty());
}

// What a request made (with its sub-joint's), what it changed, and what it connects.
TEST_F(ModelCheck, TheRecordOfARunHoldsWhatItMadeChangedAndConnects) {
  const Model before = model;
  Joint request_object;
  request_object.number = 230000004;
  const int joint = model.add_joint(request_object);
  model.push_running_joint(joint);
  const int made_plate = plate("PL100*10", {0, -10, 0}, {200, -10, 0});
  Joint sub;
  sub.number = 230000023;
  sub.primary = fin;
  sub.secondaries = {cleat};
  const int sub_joint = model.add_joint(sub);
  model.push_running_joint(sub_joint);
  const int sub_plate = plate("PL100*10", {300, -10, 0}, {400, -10, 0});
  model.pop_running_joint();
  model.pop_running_joint();
  const Vec plane[3] = {{900, 0, 0}, {900, 1, 0}, {900, 0, 1}};
  ASSERT_TRUE(model.add_fitting(fin, plane, false));  // made while no joint ran: a change the run found
  model.bolt_group(bolts)->positions[0].x += 1;
  model.log("message joint joint_msg_1 1");

  Request q;
  q.primary = 1002;
  q.secondaries = {1001, 4444};
  const RunRecord r = record_run(before, model, q, joint, 0);
  EXPECT_EQ(r.object, joint);
  EXPECT_EQ(r.made, (std::vector<int>{made_plate, sub_joint, sub_plate}));
  EXPECT_EQ(r.changed, (std::vector<int>{fin, bolts}));
  EXPECT_EQ(r.connects, (std::vector<int>{cleat, fin}));  // the model holds no 4444
  EXPECT_EQ(r.first_message, 0u);
  EXPECT_EQ(r.end_message, 1u);

  // A macro connects its picked parts and the parts its picked bolt groups go through.
  Request m;
  m.kind = Request::Macro;
  m.inputs = {{4, {bolts}, {}}, {1, {77}, {}}};
  model.set_bolt_parts(bolts, {fin});
  EXPECT_EQ(record_run(before, model, m, 0, 0).connects, (std::vector<int>{fin}));
}

// A run changed what it found only where the change is more than kCheckSameShape (0.1 mm): a joint run again over
// what it made computes the same places afresh, a few nanometres off on a turned model. A fitting's plane is
// measured at its points and, for its turn, over the part's reach (the fin: 1000 mm): a plane turned by 2e-4
// rad moves its points no more than 2e-4 mm, yet parts from the old plane by 0.2 mm at the fin's far end.
TEST_F(ModelCheck, WhatARunComputedAfreshInTheSamePlaceIsNoChange) {
  const Vec plane[3] = {{900, 0, 0}, {900, 1, 0}, {900, 0, 1}};
  ASSERT_TRUE(model.add_fitting(fin, plane, false));
  const Model before = model;
  const double turn = 2e-4;
  struct Case {
    const char* what;
    std::function<void(Model&)> change;
    bool changed;
  } cases[] = {
      {"a plane 5e-9 mm off", [&](Model& m) { for (Vec& p : m.part(fin)->plane_cuts[0].p) p.x += 5e-9; }, false},
      {"a plane 0.05 mm off", [&](Model& m) { for (Vec& p : m.part(fin)->plane_cuts[0].p) p.x += 0.05; }, false},
      {"a plane 0.5 mm off", [&](Model& m) { for (Vec& p : m.part(fin)->plane_cuts[0].p) p.x += 0.5; }, true},
      {"a plane turned 2e-4 about its first point",
       [&](Model& m) {
         Vec* p = m.part(fin)->plane_cuts[0].p;
         p[1] = {900 + turn, 1, 0};  // y point leant toward +x: the normal turns by 2e-4 in the x-y plane
       },
       true},
      {"bolts 5e-9 mm off", [&](Model& m) { m.bolt_group(bolts)->positions[1].z += 5e-9; }, false},
      {"bolts 0.2 mm off", [&](Model& m) { m.bolt_group(bolts)->positions[1].z += 0.2; }, true},
      {"a bolt axis turned 1e-6", [&](Model& m) { m.bolt_group(bolts)->axis = unit(Vec(1e-6, 1, 0)); }, false},
      {"a bolt axis turned 0.01 (0.3 mm over its 30)",
       [&](Model& m) { m.bolt_group(bolts)->axis = unit(Vec(0.01, 1, 0)); }, true},
      {"a part's end 5e-9 mm off", [&](Model& m) { m.part(cleat)->points[1].x += 5e-9; }, false},
      {"a part's end 1 mm off", [&](Model& m) { m.part(cleat)->points[1].x += 1; }, true},
  };
  Request q;
  q.primary = fin;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model after = before;
    c.change(after);
    const RunRecord r = record_run(before, after, q, 0, 0);
    EXPECT_EQ(!r.changed.empty(), c.changed);
  }
}

}  // namespace
}  // namespace hostsim
