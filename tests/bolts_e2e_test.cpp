// Part queries and bolt groups end to end: hostsim (its model, the joint-run
// answers and its bolt groups) drives the joints harness, whose bolt entries
// run the joint API inside a served call and print what they get; hostsim's
// model shows the groups made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"
#include "libJointSub/qz_bolt_record.h"
#include "tests/harness/joints_harness_path.h"

namespace bolts_e2e_test {

using hostsim::Vec;

constexpr int kApp = 230000000;
constexpr double kRoot2 = 1.4142135623730951;

struct Bolt {
  double x, y;
};

class Bolts : public ::testing::Test {
 protected:
  hostsim::Model model{&hostsim::test_catalogue()};
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<hostsim::JointHost> host;

  void start() {
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    session->set_responder(hostsim::table_responder(host->responder(hostsim::model_responder(&model))));
    ASSERT_TRUE(session->start());
  }
  void TearDown() override {
    if (session) {
      EXPECT_EQ(session->stop(), 0);
    }
  }
  int beam(const std::string& profile, Vec a, Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }
  std::unique_ptr<hostsim::JointRequest> request(int n, int primary, int secondary) {
    auto r = std::make_unique<hostsim::JointRequest>();
    r->joint.ints[1] = primary;
    r->joint.ints[2] = secondary;
    r->joint.ints[12] = 1;
    r->number = kApp + n;
    r->mode = 1;
    hostsim::unset_parameters(&r->parameters);
    for (auto& s : r->screws) hostsim::unset_screw(&s);
    hostsim::unset_weld(&r->weld);
    return r;
  }
  // A request of the layout entry: ints 0..3 are the entry (0 placing, 1 positions), the type, the section form
  // (0 none, 1 ref and p1..p4, 2 only ref, 3 a stray ref) and 1 to make the group as well.
  std::unique_ptr<hostsim::JointRequest> layout_request(int primary, int secondary, int entry, int type,
                                                        int section, int make) {
    auto r = request(180, primary, secondary);
    const int ints[4] = {entry, type, section, make};
    for (int i = 0; i < 4; ++i) r->parameters.ints[i] = ints[i];
    return r;
  }
  std::string out() const { return session->process_stdout(); }
  // The last line of the process's output that begins with prefix (without it).
  std::string last(const std::string& prefix) const {
    const std::string o = out();
    size_t at = o.rfind("\n" + prefix);
    if (at == std::string::npos) return o.compare(0, prefix.size(), prefix) == 0 ? o.substr(prefix.size()) : "";
    at += 1 + prefix.size();
    return o.substr(at, o.find('\n', at) - at);
  }
  std::vector<Bolt> grid() const {
    std::istringstream in(last("grid n="));
    int n = 0;
    in >> n;
    std::vector<Bolt> v;
    for (int k = 0; k < n; ++k) {
      Bolt b{};
      char comma = 0;
      in >> b.x >> comma >> b.y;
      v.push_back(b);
    }
    return v;
  }
  double record_value(const std::string& key) const {
    const std::string line = last("record ");
    const size_t at = line.find(key + "=");
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + key.size() + 1);
  }
};

void expect_grid(const std::vector<Bolt>& got, const std::vector<Bolt>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 2e-3) << what << " bolt " << k;
    EXPECT_NEAR(got[k].y, want[k].y, 2e-3) << what << " bolt " << k;
  }
}

// Bolt k = i x nw + j from b positions X and w positions P: (X/cos t - P tan t, P) for a part B sloping at t in
// the xz plane; worked out by hand from the construction of placing type 1.
std::vector<Bolt> type1_expected(const std::vector<double>& X, const std::vector<double>& P, double slope) {
  std::vector<Bolt> v;
  for (double x : X)
    for (double p : P) v.push_back({x / std::cos(slope) - p * std::tan(slope), p});
  return v;
}

void set_grid(qz_screw_parameters_s* s, int nw, int nb, std::vector<double> lw, std::vector<double> lb, int lwtyp,
              int lbtyp, double woff, double boff) {
  qz_screw_nw(s) = nw;
  qz_screw_nb(s) = nb;
  qz_screw_diameter(s) = 20;
  for (size_t i = 0; i < lw.size(); ++i) s->lw[i + 1] = lw[i];
  for (size_t i = 0; i < lb.size(); ++i) s->lb[i + 1] = lb[i];
  qz_screw_lwtyp(s) = lwtyp;
  qz_screw_lbtyp(s) = lbtyp;
  qz_screw_w_offset(s) = woff;
  qz_screw_b_offset(s) = boff;
  s->rw[1] = s->rw[2] = 25;
  s->rb[1] = 30;
  s->rb[2] = 35;
  s->deletion_code = 0;
}

TEST_F(Bolts, PlacingTypeOneOnLevelVerticalAndSkewedParts) {
  // A along y: h = 0 + 400 / 2 = 200. B: IPE300, dim7 = 150, dim5 = 15, dim3 = 7.1; A: dim2 = 180.
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int level = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  const int vertical = beam("IPE300", {500, 1000, 0}, {500, 1000, 4000});
  const int skewed = beam("IPE300", {0, 1000, 0}, {3000, 1000, 3000});
  start();
  const double q = std::atan(1.0);
  struct Case {
    const char* name;
    int b;
    double slope;
    int lbtyp;
    double boff;
    std::vector<double> X;  // b positions, by hand from the line builder
    double boff_after;
  } cases[] = {
      // Centred: b offset unset becomes 0, span 150 from -75.
      {"level centred", level, 0, 2, QZ_DEFAULT_DOUBLE, {-75, -5, 75}, 0},
      {"vertical centred", vertical, 0, 2, QZ_DEFAULT_DOUBLE, {-75, -5, 75}, 0},
      {"skewed centred", skewed, q, 2, QZ_DEFAULT_DOUBLE, {-75, -5, 75}, 0},
      // From the far side with the offset 100: 0.5 x 180 - 100 = -10 going down, shifted by -100.
      {"level offset", level, 0, 1, 100, {-110, -180, -260}, 100},
      {"skewed offset", skewed, q, 1, 100, {-110, -180, -260}, 100 * kRoot2},
      // Unset offset from the far side: 0.5 (180 - 150) = 15; written back as 15 - 15 / cos t.
      {"level unset offset", level, 0, 1, QZ_DEFAULT_DOUBLE, {75, 5, -75}, 0},
      {"skewed unset offset", skewed, q, 1, QZ_DEFAULT_DOUBLE, {75, 5, -75}, 15 - 15 * kRoot2},
  };
  for (const Case& c : cases) {
    auto r = layout_request(a, c.b, 0, 1, 0, 0);
    set_grid(&r->screws[0], 2, 3, {60}, {70, 80}, 2, c.lbtyp, 0, c.boff);
    EXPECT_EQ(host->run(*r).result, 1) << c.name << out();
    expect_grid(grid(), type1_expected(c.X, {-30, 30}, c.slope), c.name);
    EXPECT_NEAR(record_value("boff"), c.boff_after, 1e-3) << c.name;
  }
}

// The section of types 2 and 4: p1 (2000, 100, 0), p2 (2000, 400, 0), p3 and p4 150 apart in z.
void set_section(qz_joint_parameters_s* p) {
  const double pts[12] = {2000, 100, 0, 2000, 400, 0, 2000, 250, -75, 2000, 250, 75};
  for (int i = 0; i < 12; ++i) p->doubles[i] = pts[i];
}

TEST_F(Bolts, PlacingTypesTwoAndFourOnLevelSlopedAndVerticalParts) {
  const int level = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int sloped = beam("IPE400", {0, 0, 0}, {0, 3000, 3000});
  const int column = beam("IPE400", {0, 0, 0}, {0, 0, 3000});
  const int b = beam("IPE300", {1000, 100, 0}, {3000, 100, 0});  // dim4 10.7, dim5 15
  start();
  struct Case {
    const char* name;
    int type, a, lbtyp, lwtyp;
    double boff, woff;
    std::vector<Bolt> expected;
    double boff_after, woff_after;
  } cases[] = {
      // Type 2: b lines from p2 down by the spacings, w lines centred: the offset only moves the frame.
      {"2 level set offset", 2, level, 1, 2, 50, QZ_DEFAULT_DOUBLE,
       {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}}, 50, 0},
      // Unset b offset by orientation: (a) rb1 + 10; (b) 400 - 200 + 13.5 + 21 + 30; (c) 400 - 90 + 30.
      {"2 level", 2, level, 1, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}}, 40, 0},
      {"2 sloped", 2, sloped, 1, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}}, 264.5, 0},
      {"2 vertical", 2, column, 1, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}}, 340, 0},
      // From one side in w: start 10 - 75, and the offset written back as 75 - 10 - 30.
      {"2 w from the side", 2, level, 1, 3, 50, 10,
       {{0, -65}, {0, -5}, {70, -65}, {70, -5}, {150, -65}, {150, -5}}, 50, 35},
      // Type 4: x along -y from p2, y = cumulative lw + rw1 (unset w offset).
      {"4 from p2", 4, level, 1, 2, 50, QZ_DEFAULT_DOUBLE,
       {{0, 25}, {0, 85}, {70, 25}, {70, 85}, {150, 25}, {150, 85}}, 50, 25},
      {"4 centred", 4, level, 2, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{75, 25}, {75, 85}, {145, 25}, {145, 85}, {225, 25}, {225, 85}}, 0, 25},
      // From p1 back by twice the offset: (a) 15 + 10.7 + 30; (b) 264.5; (c) 340.
      {"4 level from p1", 4, level, 3, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{188.6, 25}, {188.6, 85}, {118.6, 25}, {118.6, 85}, {38.6, 25}, {38.6, 85}}, 55.7, 25},
      {"4 sloped from p1", 4, sloped, 3, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{-229, 25}, {-229, 85}, {-299, 25}, {-299, 85}, {-379, 25}, {-379, 85}}, 264.5, 25},
      {"4 vertical from p1", 4, column, 3, 2, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE,
       {{-380, 25}, {-380, 85}, {-450, 25}, {-450, 85}, {-530, 25}, {-530, 85}}, 340, 25},
  };
  for (const Case& c : cases) {
    auto r = layout_request(c.a, b, 0, c.type, 1, 0);
    set_section(&r->parameters);
    set_grid(&r->screws[0], 2, 3, {60}, {70, 80}, c.lwtyp, c.lbtyp, c.woff, c.boff);
    EXPECT_EQ(host->run(*r).result, 1) << c.name << out();
    expect_grid(grid(), c.expected, c.name);
    EXPECT_NEAR(record_value("boff"), c.boff_after, 1e-3) << c.name;
    EXPECT_NEAR(record_value("woff"), c.woff_after, 1e-3) << c.name;
  }
}

// A given section is refused only for a ref that is not a user point; types 2
// and 4 read p1..p4 as well and refuse a section without them (or none), the
// others place as without a section. A refusal writes neither grid nor record.
TEST_F(Bolts, SectionCheckOverThePlacingTypes) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {1000, 100, 0}, {3000, 100, 0});
  start();
  enum Section { kNone = 0, kFull = 1, kOnlyRef = 2, kStrayRef = 3 };
  // nw 2, nb 3, lw 60, lb 70 and 80, lwtyp 2, lbtyp 1, w offset 0, b offset unset; by hand as in the tests above:
  // type 1 from the far side of A (b lines 75, 5, -75), types 2 and 3 from p2 down (0, 70, 150) with centred w
  // lines, type 4 from p2 along -y of the section with y = cumulative lw + w offset.
  const std::vector<Bolt> grids[5] = {
      {},
      {{75, -30}, {75, 30}, {5, -30}, {5, 30}, {-75, -30}, {-75, 30}},
      {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}},
      {{0, -30}, {0, 30}, {70, -30}, {70, 30}, {150, -30}, {150, 30}},
      {{0, 0}, {0, 60}, {70, 0}, {70, 60}, {150, 0}, {150, 60}},
  };
  const std::string refused = "  *** qz_screw_placing: section not defined\n";
  for (int type = 1; type <= 4; ++type)
    for (Section section : {kNone, kOnlyRef, kFull, kStrayRef}) {
      const bool reads_points = type == 2 || type == 4;
      const bool placed = section == kFull || (section != kStrayRef && !reads_points);
      auto r = layout_request(a, b, 0, type, section, 0);
      set_section(&r->parameters);
      set_grid(&r->screws[0], 2, 3, {60}, {70, 80}, 2, 1, 0, QZ_DEFAULT_DOUBLE);
      const std::string what = "type " + std::to_string(type) + " section " + std::to_string(section);
      const size_t before = out().size();
      EXPECT_EQ(host->run(*r).result, placed ? 1 : 0) << what << out();
      const std::string printed = out().substr(before);
      EXPECT_EQ(printed.find(refused) != std::string::npos, !placed) << what << printed;
      expect_grid(grid(), placed ? grids[type] : std::vector<Bolt>{}, what);
      if (!placed) {
        EXPECT_LT(record_value("boff"), -2e9) << what;  // still unset
      }
    }
}

// The positions entry checks the section the same way, before it resolves
// any default.
TEST_F(Bolts, PositionsRefuseASectionWithoutThePointsTheirTypeReads) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {1000, 100, 0}, {3000, 100, 0});
  start();
  for (int type : {1, 2, 4}) {
    auto r = layout_request(a, b, 1, type, 2, 0);  // only ref
    r->parameters.doubles[12] = QZ_DEFAULT_DOUBLE;
    set_grid(&r->screws[0], 2, 3, {60}, {70, 80}, 2, 1, 0, QZ_DEFAULT_DOUBLE);
    const size_t before = out().size();
    const int result = host->run(*r).result;
    const std::string printed = out().substr(before);
    if (type == 1) {
      EXPECT_EQ(result, 1) << printed;
      expect_grid(grid(), {{75, -30}, {75, 30}, {5, -30}, {5, 30}, {-75, -30}, {-75, 30}}, "positions type 1");
    } else {
      EXPECT_EQ(result, 0) << printed;
      EXPECT_NE(printed.find("  *** qz_screw_positions: section not defined\n"), std::string::npos) << printed;
      EXPECT_EQ(printed.find("qz_screw_positions failed"), std::string::npos) << printed;
      EXPECT_EQ(grid().size(), 0u);
      EXPECT_LT(record_value("wx"), -2e9);  // the w extra distance not resolved
    }
  }
}

// Counts that the grid cannot hold are refused before anything is read: more
// than 100 lines in one direction even when the other count is 0, and a
// negative pair of counts makes no bolts rather than their product.
TEST_F(Bolts, CountsOutsideTheGrid) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {1000, 100, 0}, {3000, 100, 0});
  start();
  struct Case {
    int nw, nb, result, number;
  } cases[] = {{150, 0, 0, 0}, {0, 150, 0, 0}, {-5, -5, 1, 0}, {0, 3, 1, 0}};
  for (const Case& c : cases) {
    auto r = layout_request(a, b, 0, 1, 0, 0);
    set_grid(&r->screws[0], c.nw, c.nb, {60}, {70, 80}, 2, 1, 0, QZ_DEFAULT_DOUBLE);
    EXPECT_EQ(host->run(*r).result, c.result) << c.nw << " " << c.nb << out();
    EXPECT_EQ(grid().size(), static_cast<size_t>(c.number)) << c.nw << " " << c.nb;
  }
}

TEST_F(Bolts, CommonGridWithDeletionCodesMakesTheGroupHostsimShows) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  start();
  struct Case {
    int code;
    std::vector<Bolt> expected;
    const char* deleted;
  } cases[] = {
      {0, {{0, 0}, {0, 50}, {0, 100}, {100, 0}, {100, 50}, {100, 100}, {200, 0}, {200, 50}, {200, 100}}, ""},
      {1, {{50, 0}, {0, 50}, {50, 100}, {150, 0}, {100, 50}, {150, 100}, {200, 50}},
       "Bolt delete #7.\nBolt delete #9.\n"},
      {2, {{0, 0}, {50, 50}, {0, 100}, {100, 0}, {150, 50}, {100, 100}, {200, 0}, {200, 100}}, "Bolt delete #8.\n"},
      {3, {{0, 25}, {0, 75}, {100, 0}, {100, 50}, {100, 100}, {200, 25}, {200, 75}},
       "Bolt delete #3.\nBolt delete #9.\n"},
  };
  for (const Case& c : cases) {
    auto r = layout_request(a, b, 0, 3, 0, 1);
    // Bolt line from (1000, 2000, 500) along global x.
    const double line[6] = {1000, 2000, 500, 2000, 2000, 500};
    for (int i = 0; i < 6; ++i) r->parameters.doubles[13 + i] = line[i];
    set_grid(&r->screws[0], 3, 3, {50, 50}, {100, 100}, 1, 1, 0, 0);
    r->screws[0].deletion_code = c.code;
    const size_t before = out().size();
    EXPECT_EQ(host->run(*r).result, 1) << c.code;
    expect_grid(grid(), c.expected, "code " + std::to_string(c.code));
    const std::string printed = out().substr(before);
    if (*c.deleted) {
      EXPECT_NE(printed.find(c.deleted), std::string::npos) << printed;
    }
    const int id = std::atoi(last("created=").c_str());
    ASSERT_GT(id, 0) << out();
    const hostsim::BoltGroup& g = model.bolt_groups().at(id);
    EXPECT_EQ(g.standard, "8.8XOX");  // the joint's bolt standard, asked of the host
    EXPECT_EQ(g.parts, (std::vector<int>{a, b}));
    ASSERT_EQ(g.positions.size(), c.expected.size());
    for (size_t k = 0; k < g.positions.size(); ++k) {
      // Group x along global x, y left of it (global +y).
      EXPECT_NEAR(g.positions[k].x, 1000 + c.expected[k].x, 1e-6);
      EXPECT_NEAR(g.positions[k].y, 2000 + c.expected[k].y, 1e-6);
      EXPECT_NEAR(g.positions[k].z, 500, 1e-6);
    }
  }
}

TEST_F(Bolts, ScrewsBoltsAndStudsAndTheRefusals) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  start();
  auto r = request(181, a, b);
  EXPECT_EQ(host->run(*r).result, 1) << out();
  const std::string o = out();
  for (const char* line : {"  *** Too many screws 101\n", "too many bolts=0\n", "  *** Too many parts screwed: 11\n",
                           "too many parts=0\n", "  *** qz_screws: illegal part id 0\n", "part zero=0\n",
                           "  *** qz_screws: Warning: dly = QZ_DEFAULT\n",
                           "making screws:unknown rotation definition=> put front \n",
                           "making bolts:unknown zlage definition=> put middle \n"})
    EXPECT_NE(o.find(line), std::string::npos) << line << o;
  EXPECT_EQ(o.find("Warning: dlz"), std::string::npos);

  const auto& groups = model.bolt_groups();
  auto group = [&](const char* key) -> const hostsim::BoltGroup& {
    return groups.at(std::atoi(last(key).c_str()));
  };
  const hostsim::BoltGroup& screws = group("screws=");
  EXPECT_EQ(screws.standard, "4.6");
  EXPECT_EQ(screws.diameter, 16);
  EXPECT_EQ(screws.hole, 18);
  EXPECT_EQ(screws.length, 50);
  EXPECT_EQ(screws.parts, (std::vector<int>{a, b}));
  ASSERT_EQ(screws.positions.size(), 2u);
  EXPECT_NEAR(screws.positions[1].x, 80, 1e-9);
  EXPECT_NEAR(screws.positions[1].y, 25, 1e-9);
  auto info_int = [](const hostsim::BoltGroup& g, int at) {
    int v;
    std::memcpy(&v, g.info.data() + at, 4);
    return v;
  };
  auto info_double = [](const hostsim::BoltGroup& g, int at) {
    double v;
    std::memcpy(&v, g.info.data() + at, 8);
    return v;
  };
  EXPECT_EQ(info_int(screws, 136), 31);  // second slot 4: every ply slotted
  EXPECT_EQ(info_double(screws, 160), 4);
  EXPECT_EQ(info_int(screws, 232), 3);   // assembly type
  EXPECT_EQ(info_double(screws, 208), 5);  // other length
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(screws.info.data() + 2580)), "12");

  const hostsim::BoltGroup& bolts = group("bolts=");
  EXPECT_EQ(bolts.standard, "7990");
  EXPECT_EQ(bolts.kind, 100000);
  EXPECT_EQ(bolts.parts.size(), 10u);
  EXPECT_EQ(bolts.hole, 21);

  const hostsim::BoltGroup& studs = group("studs=");
  EXPECT_EQ(studs.standard, "NELSON");  // the joint's stud standard
  EXPECT_EQ(studs.diameter, 19);        // the host's stud size
  EXPECT_EQ(studs.length, 100);         // the host's stud length for 19
  EXPECT_EQ(studs.hole, 0);
  EXPECT_EQ(studs.parts, (std::vector<int>{a}));
  const hostsim::BoltGroup& stud_screws = group("screws with stud standard=");
  EXPECT_EQ(stud_screws.diameter, 19);
  EXPECT_EQ(info_int(stud_screws, 136), 0);  // no slots

  const hostsim::BoltGroup& unset = group("unset dly=");
  EXPECT_EQ(info_double(unset, 96), 0);
  EXPECT_EQ(info_double(unset, 128), -2147383648.0);
  EXPECT_EQ(groups.size(), 5u);  // nothing else was made
}

TEST_F(Bolts, SelectAndModifyChangeOnlyTheMaskedData) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  hostsim::BoltGroup g;
  g.standard = "8.8XOX";
  g.diameter = 20;
  g.hole = 22;
  g.length = 60;
  g.kind = 110;
  g.positions = {{0, 0, 0}, {100, 0, 0}};
  g.parts = {a};
  const int id = model.add_bolt_group(g);
  start();
  struct Case {
    int structure;
    const char* standard;
    int settings, position;
    const char* standard_after;
    int kind_after;
    double diameter_after;
  } cases[] = {
      {-1, "", 0, 0, "8.8XOX", 110, 20},   // mask 0: the record goes back unchanged
      {0, "", 2, 0, "8.8XOX", 0, 20},      // structure 0 is taken; flag 2 is not 1
      {-1, "10.9HV", 0, 0, "10.9HV", 0, 20},  // a standard of the host's catalogue: a host refuses any other
      {-1, "", 1, 0, "10.9HV", 0, 24},        // the settings: diameter 24, hole 27, length 90
  };
  for (const Case& c : cases) {
    auto r = request(182, a, b);
    r->parameters.ints[0] = id;
    r->parameters.ints[1] = c.structure;
    r->parameters.ints[2] = c.settings;
    r->parameters.ints[3] = c.position;
    std::snprintf(r->parameters.text20a, sizeof r->parameters.text20a, "%s", c.standard);
    EXPECT_EQ(host->run(*r).result, 1) << out();
    const hostsim::BoltGroup& now = model.bolt_groups().at(id);
    EXPECT_EQ(now.standard, c.standard_after) << c.structure << c.standard;
    EXPECT_EQ(now.kind, c.kind_after);
    EXPECT_EQ(now.diameter, c.diameter_after);
    EXPECT_EQ(now.positions.size(), 2u);
  }
  EXPECT_EQ(model.bolt_groups().at(id).hole, 27);
  EXPECT_EQ(model.bolt_groups().at(id).length, 90);
  EXPECT_NE(out().find("select=1\n"), std::string::npos);
  EXPECT_NE(out().find("missing=0\n"), std::string::npos);
  EXPECT_NE(out().find("parts 150=1\n"), std::string::npos);  // sent as 100 ids
  EXPECT_NE(out().find("item=1 type=1\n"), std::string::npos);
  EXPECT_EQ(model.bolt_groups().at(id).parts, (std::vector<int>{b}));  // the last call: one id
}

TEST_F(Bolts, SpacingDefaultsOfAMacroBeforeAnyJointAndOfAJoint) {
  const int a = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  start();
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  const int number = kApp + 95;
  std::memcpy(args[0].bytes.data() + 16, &number, 4);
  EXPECT_EQ(session->call("mcmd_run_macro", args).result, 1);
  EXPECT_NE(out().find("macro factors=0,0,0,0,0,0\n"), std::string::npos) << out();
  // Diameter 16: the joint-run factors stand in for the unset ones.
  const std::string expected = "woff=0 boff=0 rw=35,35 rb=35,35 lw=25,";
  EXPECT_NE(last("record ").find(expected), std::string::npos) << last("record ");
  EXPECT_EQ(record_value("lb"), 25);
  EXPECT_EQ(record_value("wx"), 50);

  auto r = request(183, a, b);
  set_grid(&r->screws[0], 2, 2, {}, {}, 2, 1, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE);
  qz_screw_diameter(&r->screws[0]) = 16;
  r->screws[0].rb[1] = 2.5;  // a multiple of the diameter
  EXPECT_EQ(host->run(*r).result, 1);
  EXPECT_NE(out().find("factors=1.5,1.5,2,2,3,3\n"), std::string::npos);
  EXPECT_NE(out().find("defaults=1\n"), std::string::npos);
  EXPECT_EQ(record_value("woff"), 0);   // centred
  EXPECT_EQ(record_value("boff"), 35);  // 2 x 16 = 32 -> 35
  EXPECT_EQ(record_value("lw"), 25);
  EXPECT_NE(last("record ").find("rb=40,35"), std::string::npos) << last("record ");
}

TEST_F(Bolts, PartQueriesOverTheLink) {
  const int c = beam("IPE400", {0, 0, 0}, {6000, 0, 0});
  const int b = beam("IPE300", {0, 1000, 0}, {4000, 1000, 0});
  start();
  auto r = request(184, c, b);
  const double line[6] = {3000, -1000, 0, 3000, 1000, 0};
  for (int i = 0; i < 6; ++i) r->parameters.doubles[i] = line[i];
  EXPECT_EQ(host->run(*r).result, 1) << out();
  EXPECT_EQ(last("coordsys="), "1 0.000,0.000,0.000 6000.000,0.000,0.000 0.000,0.000,1000.000");
  EXPECT_NE(out().find("qz_part_coord_system: 0\n  *** qz_part_coord_system: illegal part id, coordsys defaults "
                       "to zero!!!\ncoordsys0=0\n"),
            std::string::npos);
  // The host's box in its own order, stored as xmin, ymin, zmin, xmax, ymax, zmax.
  EXPECT_EQ(last("extrema="), "1 0.000,-90.000,-200.000 6000.000,90.000,200.000");
  EXPECT_EQ(last("extrema-1="), "0 0 0");
  EXPECT_EQ(last("profile="), "1 type=1 ref=1000 h=400 b=180 d88=21");
  EXPECT_EQ(last("section="), "0");
  EXPECT_EQ(last("values status="), "0 type=1 1000 400 180");
  // Through the web, 8.6 thick across the line.
  EXPECT_EQ(last("linecut="), "1 n=2 3000.000,-4.300,0.000 3000.000,4.300,0.000");
  // Centre, the side points at the centre's height (nearer to p1 first), the height points lower first.
  EXPECT_EQ(last("boxplane="), "1 3000.000,0.000,0.000 3000.000,-90.000,0.000 3000.000,90.000,0.000 "
                               "3000.000,0.000,-200.000 3000.000,0.000,200.000");
  // The level pair (flange width) first, nearer to p1 first; then the height pair on the z axis, lower first.
  EXPECT_EQ(last("boxsection="), "-1 width=180 height=400 3000.000,0.000,0.000 3000.000,-90.000,0.000 "
                                 "3000.000,90.000,0.000 0.000,0.000,-200.000 0.000,0.000,200.000");
  EXPECT_NE(out().find("  *** qz_partbox_plane_intersection: point line.p1 does not exist\nboxplane stray=0\n"),
            std::string::npos);
}

TEST_F(Bolts, EdgeDistancesAboveAndBelow) {
  const int column = beam("IPE400", {0, 0, 0}, {0, 0, 3000});
  const int b = beam("IPE300", {1000, 100, 0}, {3000, 100, 0});
  start();
  struct Case {
    int type, lbtyp;
    double eo, eu, eo_after, eu_after;
  } cases[] = {
      // Orientation (c) of type 4: eo = 50 - 30, eu = 300 - 50 - 150 - 35.
      {4, 1, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 20, 65},
      {4, 1, 11, 22, 11, 22},
      {4, 3, 12.7, QZ_DEFAULT_DOUBLE, 12.7, 12},
  };
  for (const Case& c : cases) {
    auto r = request(185, column, b);
    r->parameters.ints[0] = c.type;
    set_section(&r->parameters);
    r->parameters.doubles[12] = 0;
    r->parameters.doubles[13] = QZ_DEFAULT_DOUBLE;
    r->parameters.doubles[19] = c.eo;
    r->parameters.doubles[20] = c.eu;
    set_grid(&r->screws[0], 2, 3, {60}, {70, 80}, 2, c.lbtyp, 0, 50);
    EXPECT_EQ(host->run(*r).result, 1) << out();
    char want[80];
    std::snprintf(want, sizeof want, "1 eo=%g eu=%g", c.eo_after, c.eu_after);
    EXPECT_EQ(last("eoeu="), want);
  }
}

}  // namespace
