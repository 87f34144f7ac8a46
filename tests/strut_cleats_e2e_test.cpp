// Side-rail strut cleats end to end: hostsim runs the harness macro 91
// (tests/harness/ties_harness_entries.h) on testdata/models/bay_wall_side_rails.json,
// and the cleats, the ties moved onto their backs, the cleats' four bolts and the
// ties' holes are compared with values worked out by hand.
//
// The wall: rails QELM-RON-W20516 (type 23, depth 205 along global x, width 65,
// t 1.6) along -y at z 1000 (x 200), 2200 (x 300), 3400 (x 300), 4600 (x 200):
// the second and fourth stand out 100 from the rail below; the second and third
// lie in one plane (no cleat). A rail's y is global +x, its z global +z.
// Cleat "QELM-RON-JLJ205" (depth c 160) on the chosen rail across its depth:
// from x_rail - 100.5 to x_rail + 100.5 (d/2 - 2) at z_rail - 32.5 (-w/2), in
// plane middle, rotation 1, depth 2; its back 160 lower. The tie's end on that
// rail moves to the foot of the perpendicular from its other end onto the back.
// Bolts: 18 in from each end of the cleat (x_rail + 82.5 and x_rail - 82.5) and
// 50 each side of the tie's position along the wall, at the cleat line's height;
// length t + 100.
// As the bay ties macro does, the entry then asks for one tie-end sub-joint per
// rail, from the first listed: the first with the tie above it, the middle two
// with the ties below and above, the last with the tie below, each with the
// cleat on that rail; the sub-joint of a cleat's rail makes the tie's hole in
// the cleat (where the tie meets its back), and the macro's own objects are the
// ties, the cleats and their eight bolts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace strut_cleats_e2e_test {

constexpr double kTol = 1e-6;

struct CleatCase {
  const char* label;
  double along;  // the ties' place along the wall (global y)
  // Per tie, lower rail first: its ends after the run, and its cleat's rail (0: none) with x and z of that rail.
  struct Tie {
    hostsim::Vec a, b;
    int rail;
    double railX, railZ;
  } ties[3];
  int rails[4];  // as listed: the rails of the tie-end sub-joints in order
};

TEST(SideRailStrutCleats, CleatsWhereTheUpperRailStandsOutAndTheTiesOnTheirBacks) {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  const e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), "bay_wall_side_rails.json", harness_program(),
                                           "--picture '" + tmp.path() + "/wall.svg'");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;

  const CleatCase cases[] = {
      // Listed from the bottom: facing 4, the cleats on the upper rails 3012 and 3014; the tie's upper end moves
      // onto the back (z 2200 - 32.5 - 160 = 2007.5) straight above its lower end.
      {"rails from the bottom, ties at 1500",
       1500,
       {{{200, 1500, 1000}, {200, 1500, 2007.5}, 3012, 300, 2200},
        {{300, 1500, 2200}, {300, 1500, 3400}, 0, 0, 0},
        {{300, 1500, 3400}, {300, 1500, 4407.5}, 3014, 200, 4600}},
       {3011, 3012, 3013, 3014}},
      // Listed from the top: facing 1, the cleat on the first rail of each pair (3014, then 3012); the tie's
      // first end moves onto the back.
      {"rails from the top, ties at 4500",
       4500,
       {{{300, 4500, 4407.5}, {300, 4500, 3400}, 3014, 200, 4600},
        {{300, 4500, 3400}, {300, 4500, 2200}, 0, 0, 0},
        {{200, 4500, 2007.5}, {200, 4500, 1000}, 3012, 300, 2200}},
       {3014, 3013, 3012, 3011}},
  };
  std::vector<const hostsim::Joint*> macros;
  for (const auto& kv : r.after->joints())
    if (kv.second.number == 230000091) macros.push_back(&kv.second);
  // The cases, then a rail listed twice: refused before anything is made, as the shipped bay macros refuse it.
  ASSERT_EQ(macros.size(), std::size(cases) + 1);
  EXPECT_TRUE(macros.back()->created.empty());
  EXPECT_NE(r.out.find("macro 230000091: 3012 is picked twice, as rail 2 and as rail 3: nothing is made\n"),
            std::string::npos)
      << r.out;
  const size_t refused = r.out.rfind("\nmacro 230000091 (object ");
  ASSERT_NE(refused, std::string::npos);
  EXPECT_EQ(r.out.find("\n  status: failed (2)\n", refused), r.out.find('\n', refused + 1)) << r.out.substr(refused);
  EXPECT_NE(r.out.find("message 101153:", refused), std::string::npos) << r.out.substr(refused);
  const hostsim::Model& m = *r.after;
  for (size_t k = 0; k < std::size(cases); ++k) {
    const CleatCase& c = cases[k];
    SCOPED_TRACE(c.label);
    std::vector<const hostsim::Part*> cleats, ties;
    std::vector<const hostsim::BoltGroup*> groups;
    for (int id : macros[k]->created) {
      if (const hostsim::Part* p = m.part(id)) (p->name == "TIE" ? ties : cleats).push_back(p);
      if (m.bolt_groups().count(id)) groups.push_back(&m.bolt_groups().at(id));
    }
    ASSERT_EQ(ties.size(), 3u);
    ASSERT_EQ(cleats.size(), 2u);
    ASSERT_EQ(groups.size(), 8u);
    std::vector<const hostsim::Joint*> tieEnds;
    for (int id : macros[k]->created)
      if (auto j = m.joints().find(id); j != m.joints().end() && j->second.number == 230000023)
        tieEnds.push_back(&j->second);
    ASSERT_EQ(tieEnds.size(), 4u);
    for (size_t b = 0; b < 4; ++b) {
      SCOPED_TRACE("sub-joint " + std::to_string(b + 1));
      EXPECT_EQ(tieEnds[b]->primary, c.rails[b]);
      std::vector<int> secondaries;
      if (b > 0) secondaries.push_back(ties[b - 1]->id);
      if (b < 3) secondaries.push_back(ties[b]->id);
      EXPECT_EQ(tieEnds[b]->secondaries, secondaries);
    }
    size_t cleat = 0;
    for (size_t t = 0; t < 3; ++t) {
      SCOPED_TRACE("tie " + std::to_string(t + 1));
      const CleatCase::Tie& e = c.ties[t];
      EXPECT_LT(hostsim::norm(ties[t]->points[0] - e.a), kTol);
      EXPECT_LT(hostsim::norm(ties[t]->points[1] - e.b), kTol);
      if (!e.rail) continue;
      const hostsim::Part& cl = *cleats[cleat];
      EXPECT_EQ(cl.profile, "QELM-RON-JLJ205");
      EXPECT_EQ(cl.name, "JLJ Cleat");
      EXPECT_EQ(cl.material, "FE50");
      EXPECT_EQ(cl.assembly_prefix, "CL");
      EXPECT_EQ(cl.part_prefix, "JLJ");
      EXPECT_EQ(cl.pos.in_plane, 0);
      EXPECT_EQ(cl.pos.rotation, 1);
      EXPECT_EQ(cl.pos.depth, 2);
      const double z = e.railZ - 32.5;
      EXPECT_LT(hostsim::norm(cl.points[0] - hostsim::Vec(e.railX - 100.5, c.along, z)), kTol);
      EXPECT_LT(hostsim::norm(cl.points[1] - hostsim::Vec(e.railX + 100.5, c.along, z)), kTol);
      // Four bolts through cleat and rail, from the cleat's far end.
      const double x1 = e.railX + 82.5, x2 = e.railX - 82.5;
      const hostsim::Vec at[] = {
          {x1, c.along + 50, z}, {x1, c.along - 50, z}, {x2, c.along + 50, z}, {x2, c.along - 50, z}};
      for (size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(groups[4 * cleat + b]->standard, "8.8XOX");
        qz_test::expect_bolt_group(*groups[4 * cleat + b], {110, 12.0, 14.0, 101.6, {cl.id, e.rail}, {at[b]}});
      }
      // The tie's hole in the cleat alone, where the tie meets its back, made by the sub-joint of the cleat's rail.
      const hostsim::BoltGroup* found = nullptr;
      for (const hostsim::Joint* j : tieEnds)
        if (j->primary == e.rail)
          for (int id : j->created)
            if (auto g = m.bolt_groups().find(id); g != m.bolt_groups().end() && g->second.parts == std::vector<int>{cl.id})
              found = &g->second;
      ASSERT_NE(found, nullptr);
      const hostsim::BoltGroup& hole = *found;
      EXPECT_EQ(hole.standard, "4.6XOX");
      const hostsim::Vec end = e.a.z > e.b.z ? e.a : e.b;
      qz_test::expect_bolt_group(hole, {100000, 12.0, 14.0, 101.6, {cl.id}, {end}});
      ASSERT_NE(m.attribute(cl.id, "Dim_X"), nullptr);
      ++cleat;
    }
  }
  std::string pictures;  // the picture of each of the sample's four requests
  for (size_t k = 1; k <= 4; ++k) pictures += e2e::slurp(e2e::picture_of(tmp.path() + "/wall.svg", k, 4));
  EXPECT_NE(pictures.find("QELM-RON-JLJ205"), std::string::npos);
}

}  // namespace
