// The union rule on a small model: a strut bar along x with an end plate, or a cleat across it, that a union joins
// to it; each slip (the strut through its plate, the cleat set in from the strut's end or past it) beside the
// joint as it should be.
#include "hostsim/model_check_union.h"

#include <gtest/gtest.h>

#include "hostsim/check_model_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_json.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace model_check_union_test {

class ModelCheckUnion : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};

  int bar(const std::string& profile, Vec a, Vec b, int rotation = 1) {
    Part p;
    p.profile = profile;
    p.name = "PART";
    p.points = {a, b};
    p.pos.rotation = rotation;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // The findings of the union rule for one union of `joined` to `part` ("rule: text", the allowed ones marked
  // "allowed").
  std::vector<std::string> findings(int joined, int part) {
    const int u = model.add_part_cut(joined, part, kObjUnion);
    EXPECT_GT(u, 0);
    RunRecord r;
    r.made = {joined, u};
    r.connects = {part};
    std::vector<std::string> out;
    for (const CheckFinding& f : union_rule(model, r, 7)) {
      EXPECT_EQ(f.request, 7);
      out.push_back((f.allowed.empty() ? f.rule : "allowed: " + f.allowed) + ": " + f.text);
    }
    return out;
  }
};

// The strut: a 40 x 10 bar along x from 0 (z -20 to 20, y -5 to 5). Its end plate: 100 x 100 x 10, x 500 to 510.
// Ending at the plate's face, or laid flush over the plate's thickness (the plate on its last 10 mm), it meets the
// plate at the seam; running on 50 past the plate, or the plate set 10 in from its end, it runs through it.
TEST_F(ModelCheckUnion, AStrutThroughItsEndPlateIsFoundAndOneEndingInItIsNot) {
  struct Case {
    const char* what;
    double strut_end, plate_x;
    std::string expected;
  } cases[] = {
      {"ending at the plate's face", 500, 505, ""},
      {"laid flush over the plate", 510, 505, ""},
      {"running on 50 past the plate", 560, 505,
       "union: part 1001 (PL40*10 PART) runs 10.0 mm into part 1002 "
       "(PL100*10 PART), which a union joins to it, at (505.0, 0.0, 0.0)"},
      {"the plate set 10 in from its end", 510, 495,
       "union: part 1001 (PL40*10 PART) runs 10.0 mm into part 1002 "
       "(PL100*10 PART), which a union joins to it, at (495.0, 0.0, 0.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const int strut = bar("PL40*10", {0, 0, 0}, {c.strut_end, 0, 0});
    const int plate = bar("PL100*10", {c.plate_x, -50, 0}, {c.plate_x, 50, 0});
    expect_only_finding(findings(plate, strut), c.expected);
    model = saved;
  }
}

// A cleat 60 wide and 6 thick laid flat (turned a quarter) along the strut's last 60 mm crosses the strut's wall: the
// strut end joint's angle welded over a strut's end, whose leg along the strut crosses its other leg. Flush with the
// strut's end, or reaching 10 past it (straddling the end out to what the strut is fitted against), it is allowed,
// by its rule and depth; set 10 in from the end it is not, nor is one 60 in.
TEST_F(ModelCheckUnion, ACleatJoinedOverAStrutsEndMayCrossItsWall) {
  struct Case {
    const char* what;
    double from, to;
    bool allowed;
  } cases[] = {{"flush with the end", 440, 500, true},
               {"reaching 10 past the end", 450, 510, true},
               {"set 10 in from the end", 430, 490, false},
               {"set 60 in from the end", 380, 440, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const int strut = bar("PL40*10", {0, 0, 0}, {500, 0, 0});
    const int cleat = bar("PL60*6", {c.from, 0, 0}, {c.to, 0, 0}, 2);  // y -30 to 30, z -3 to 3
    const std::vector<std::string> found = findings(cleat, strut);
    ASSERT_EQ(found.size(), 1u);
    const std::string what =
        "part 1001 (PL40*10 PART) runs 6.0 mm into part 1002 (PL60*6 PART), which a union joins to it";
    EXPECT_EQ(
        found[0].rfind(
            c.allowed ? "allowed: a cleat joined over a strut's end crosses its walls: " + what : "union: " + what, 0),
        0u)
        << found[0];
    model = saved;
  }
}

// The restraint joint's strut (an MDX-XKW angle along y, its standing leg at x 31019 to 31025, its other leg from
// there to its toe at x 30965) and its eaves cleat (MDX-WS, standing along the strut at x 30970 to 30975): the cleat's
// leg crosses the strut's other leg 5 to 10 in from its toe, where the joint sets them off each other, allowed. The
// cleat set 10 or 30 off its back mark (along x), crossing further in: findings.
TEST_F(ModelCheckUnion, ARestraintCleatCrossesItsStrutsOtherLegOnlyNearItsToe) {
  const char* json = R"({"parts": [
    {"id": 3006, "profile": "MDX-WS", "name": "CLEAT", "points": [[31000, -28.2, 3055], [31000, -28.2, 2945]],
     "plane_x": [-1, 0, 0], "plane_z": [0, 1, 0], "position": {"depth": 1, "dx1": -18, "dx2": 18}},
    {"id": 3007, "profile": "MDX-XKW", "name": "STRUT", "points": [[31000, -28.2, 3010], [31000, 1530.9, 3010]],
     "plane_z": [0, -1, 0], "position": {"in_plane": 2, "rotation": 2, "dlz": -5, "dx1": 10, "dx2": -15}}],
    "joints": [{"id": 3004, "number": 230000178, "primary": 1025, "secondaries": [1015], "created": [3006, 3007]}]})";
  struct Case {
    const char* what;
    double moved;
    bool allowed;
  } cases[] = {{"as the joint sets it", 0, true}, {"10 off its back mark", 10, false}, {"30 off", 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m{&test_catalogue()};
    std::string err;
    ASSERT_TRUE(load_model_json(json, "restraint", &m, &err)) << err;
    if (c.moved != 0) {
      ASSERT_TRUE(m.move_object(3006, {c.moved, 0, 0}));
    }
    model = m;
    const std::vector<std::string> found = findings(3006, 3007);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind(c.allowed ? "allowed: a cleat joined over a strut's end crosses its walls: part 3007"
                                       : "union: part 3007",
                             0),
              0u)
        << found[0];
  }
}

}  // namespace model_check_union_test
}  // namespace hostsim
