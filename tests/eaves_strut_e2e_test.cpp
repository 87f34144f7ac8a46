// The eaves strut macro (230000016) end to end: hostsim runs the sample models testdata/models/eaves_strut*.json,
// and variants of them written here, in the real process, and the model after the run is compared with values
// worked out by hand.
//
// The geometry every expectation below comes from. Eaves member 1001 along global x from (0, 0, 5000) to
// (6000, 0, 5000), upright: its system has X = global x, Y = global z, Z = -global y, so a point (X, Y, Z) of it is
// global (X, -Z, 5000 + Y). Purlin 1002 (QELM-RON-Z20520, 205 deep, web 2.0) from (0, -1500, 5800) to
// (6000, -1500, 5800), upright: a point (x, y, z) of its system is global (x, -1500 - z, 5800 + y). So the purlin's
// origin lies at Z = 1500 of the eaves system, and the eaves member's at z = -1500 of the purlin's (not above 0).
// QELM-RON-E23018 (type 27: depth 230, wall 1.8, byte 48 20, byte 80 20): box Y -115..115, Z -50..50; its web
// stands in by byte 48 (Z -30..-28.2), the bottom flange spans the box.
// QELM-RON-B20520 (type 16: 205, wall 2.0, byte 48 0, byte 80 20): box Y -102.5..102.5, Z -35..35.
// Angles (type 2, h b t): HK3 150 80 6, HK1 120 80 6, HL 100 80 6, AK2 120 60 6, AK3 140 60 6, AK5 180 60 6,
// AL and JAL 80 60 6; hostsim's angle has its heel (where its legs meet) on the side of its box where its line lies,
// at (-h/2, -b/2) of the section where the box is centred on the line.
//
// The web hole at strut position x0 (gauges 0 and 0: the purlin's centre line) runs from (x0, 0, 0) of the purlin's
// system up its web; the bolt stands at global (x0, -1500, 5800), its axis across the web (global y). It leaves the
// web at global y -1499, the face toward the eaves member, where the purlin-side cleat's line runs from z 20 above
// the hole to 20 below it, moved 3 along x on an eaves beam of type 27.
// Purlin-side cleat HK3 (type 27: "MI", "HI", "HI") from (x0 + 3, -1499, 5820) down to (x0 + 3, -1499, 5780): its
// x runs down, the upright y is the purlin plane's z (global -y), turned "HI" its y is global -x and its z global
// +y; depth "HI" moves it 40 (half its width) toward global +y. So its leg across the web (the section's z-leg)
// spans global x0 + 72..x0 + 78 and y -1499..-1419, and its system's origin is (x0 + 3, -1459, 5820). The line
// lies on the box's face toward the web, so the heel does: the leg along the web (the y-leg, 6 thick) lies against
// the web's face, at y -1499..-1493.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostsim/model_motion.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"
#include "tests/support/expect_bolt_group.h"

namespace eaves_strut_e2e_test {

constexpr int kMacro = 230000016;
constexpr int kEaves = 1001, kPurlin = 1002, kPoint = 3001, kBolts = 4001;
constexpr double kTol = 1e-6;
constexpr double kDeg = 180.0 / 3.14159265358979323846;

using e2e::slurp;
using hostsim::Vec;

struct Group {
  const char* standard;
  int kind;
  double diameter, length;
  std::vector<int> parts;
  std::vector<Vec> bolts;
};

using MacroRun = e2e::JointRun;  // joint: the macro object of the run

hostsim::AttrValue Int(int v) { return hostsim::AttrValue::of_int(v); }
hostsim::AttrValue Dbl(double v) { return hostsim::AttrValue::of_double(v); }

void expect_at(const Vec& v, const Vec& p, const std::string& what) {
  EXPECT_LT(hostsim::norm(v - p), kTol) << what << ": " << v.x << " " << v.y << " " << v.z;
}

class EavesStrut : public e2e::JointRunTest {
 protected:
  EavesStrut() : JointRunTest(kMacro) {}

  // The sample with its request's attributes and inputs changed.
  std::string variant(const std::string& name, const std::function<void(hostsim::Model*, hostsim::Request*)>& edit,
                      const std::string& out = "variant.json") {
    auto m = load(sample(name));
    edit(m.get(), &m->requests()[0]);
    return write(*m, out);
  }

  using Edit = std::function<void(hostsim::Model*, hostsim::Request*)>;
  // An edit that picks the ids as the request's inputs under the selection type.
  static Edit items(int selection, std::vector<int> ids) {
    return [selection, ids](hostsim::Model*, hostsim::Request* q) {
      q->attributes["selectiontype"] = Int(selection);
      q->inputs[0].items = ids;
    };
  }

  static void expect_result(const MacroRun& r, int result) {
    EXPECT_TRUE(r.saw("answered, result " + std::to_string(result) + ",")) << r.out;
  }

  static void expect_part(const hostsim::Part& p, const char* profile, const char* name, Vec a, Vec b, int in_plane,
                          int rotation, int depth) {
    SCOPED_TRACE(std::string(profile) + " " + std::to_string(p.id));
    EXPECT_EQ(p.profile, profile);
    EXPECT_EQ(p.name, name);
    ASSERT_EQ(p.points.size(), 2u);
    expect_at(p.points[0], a, "start");
    expect_at(p.points[1], b, "end");
    EXPECT_EQ(p.pos.in_plane, in_plane);
    EXPECT_EQ(p.pos.rotation, rotation);
    EXPECT_EQ(p.pos.depth, depth);
  }

  // Groups compared in order; hole diameters 2 over the bolts.
  static void expect_groups(const std::vector<const hostsim::BoltGroup*>& got, const std::vector<Group>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      const Group& e = expected[g];
      EXPECT_EQ(got[g]->standard, e.standard);
      qz_test::expect_bolt_group(*got[g], {e.kind, e.diameter, e.diameter + 2.0, e.length, e.parts, e.bolts});
    }
  }

  // A refusal: its message (or none), the result, and nothing made.
  void expect_refused(const MacroRun& r, int result, const char* message) {
    expect_clean(r);
    expect_result(r, result);
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_EQ(r.after->parts().size(), 2u);
    EXPECT_EQ(r.after->bolt_groups().size(), 1u);
    const std::vector<std::string> messages = r.joint_messages();
    if (*message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(message), std::string::npos) << messages[0];
    } else {
      EXPECT_TRUE(messages.empty()) << messages[0];
    }
  }
};

// The web hole at x0 on the centre line of a purlin at global z, with the purlin-side cleat added: a bolt through
// both.
Group WebHole(double x0, int cleat, double z = 5800) {
  return {"8.8XOX", 110, 12.0, 100.0, {kPurlin, cleat}, {{x0, -1500, z}}};
}

// Every bolt of every group the run made reaches every part its group lists with its shaft.
void expect_bolts_through(const MacroRun& r) {
  for (const hostsim::BoltGroup* g : r.groups)
    for (int part : g->parts)
      EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), static_cast<int>(g->positions.size()))
          << "group " << g->id << " part " << part;
}

// The strut is made whole: its ends run past their bolts unsnipped, with nothing cut off them.
void expect_unsnipped(const hostsim::Part& strut) { EXPECT_TRUE(strut.plane_cuts.empty()) << strut.id; }

// The check prints the strut's ends running into what they meet as allowed by its rule, and fails nothing.
void expect_strut_ends_allowed(const MacroRun& r) {
  EXPECT_TRUE(r.saw("allowed: a strut's end runs past its end bolt unsnipped: ")) << r.out;
  EXPECT_FALSE(r.saw(": clash: ")) << r.out;
}

// The sample: type 27, "VerHori" 1, "inout" 0, two struts along the bay, offset 0: the bay is 6000, the spacing
// 6000 / 3, the positions at X 2000 and 4000, Y -50 and the purlin's Z 1500 (global (x0, -1500, 4950)); moved into
// the purlin's system they lie at y -850, so the hole lines run from the centre line 850 up the web.
//
// Counter-formed on type 27, worked in the eaves system at x0 = 2000. The purlin-side cleat's box: X 1928..2078,
// Y 780..820, Z 1419..1499; the detection line at Y 800, Z 1459 from X 2178 to 1828 crosses only the leg across
// the web: first at 2078 (its xmax, so the reference face is xmin 1928), then at 2072. "inout" 0: X = 2072, not
// on the reference face: s = +1, negated: s = -1. X := X + 50 s = 2022. Table row 230 'N': QELM-RON-HL. The
// cleat line from (2022, -115 + 2, -50 + 23) to X + 100 ("LI", "VO", "VO"): global (2022, 27, 4887) to (2122, ...).
// Fin plate in the plane X - 50 s = 2072 from the base (Y0, Z0) = (-115 + 2 + 6, -50 + 6 + 23) = (-107, -21).
// Strut: xt = X - 91 s = 2113, "RE" "UN" "MI" in the turned plane (its upright frame's z runs along -X there, so
// "RE" boxes it toward -X, the heel on the line: its bolted leg at X 2107..2113), from (2113, -65 (Y of X - 50 s,
// P.y + 48), -50 + 57) to the fixing point of the purlin-side cleat: its origin + 20 along its x (down) + 75 along
// -y (global +x) = global (2078, -1459, 5800), Y 800, Z 1459. Angle atan(865 / 1452). Bolted at X - 72.5 s =
// 2094.5: the M12 shafts (L56 and L50) span X 2066.5..2122.5 and 2069.5..2119.5, through the fin plate or the
// cleat's leg and the strut's leg. Its ends run 20 past their bolts, unsnipped.
// Eaves cleat bolts (M16, length 50; the line along +X, "OB" turns the row offset to global -y, "HI" to global
// -z): through both at 25 with 37 across, a hole in the cleat at 75, a hole in the eaves member along the line
// moved 50 at 75; then the same with -(100 - 27.5) across.
TEST_F(EavesStrut, TwoCounterFormedStrutsOnATypeTwentySevenBeam) {
  const MacroRun r = run(sample("eaves_strut.json"), "--check --picture '" + dir + "/strut.svg'");
  expect_clean(r);
  expect_bolts_through(r);
  expect_strut_ends_allowed(r);
  expect_result(r, 1);
  const double angle = std::atan(865.0 / 1452.0) * kDeg;
  char line[64];
  std::snprintf(line, sizeof line, "\nStrut Angle Value:%f", angle);
  EXPECT_TRUE(r.saw(line)) << r.out;
  EXPECT_TRUE(r.saw(std::string(line) + "\nStrut Angle should be between: 17 and 45 deg.\nValid Strut Position"))
      << r.out;
  std::snprintf(line, sizeof line, "\nStrut original angle:%f\n", angle);
  EXPECT_NE(r.out.find(line), r.out.rfind(line)) << "one line per strut";
  EXPECT_TRUE(r.joint_messages().empty());

  // Nothing of the trial is left: 8 parts and 20 groups were made, which is all the model holds beside its own.
  ASSERT_EQ(r.parts.size(), 8u);
  ASSERT_EQ(r.groups.size(), 20u);
  EXPECT_EQ(r.after->parts().size(), 10u);
  EXPECT_EQ(r.after->bolt_groups().size(), 21u);

  const double L = std::sqrt(865.0 * 865.0 + 1452.0 * 1452.0), uy = 50 * 865.0 / L, uz = 50 * 1452.0 / L;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("strut " + std::to_string(k + 1));
    const double d = 2000.0 * k;
    const hostsim::Part& purlinCleat = *r.parts[4 * k];
    const hostsim::Part& cleat = *r.parts[4 * k + 1];
    const hostsim::Part& fin = *r.parts[4 * k + 2];
    const hostsim::Part& strut = *r.parts[4 * k + 3];
    expect_part(purlinCleat, "QELM-RON-HK3", "CLEAT", {2003 + d, -1499, 5820}, {2003 + d, -1499, 5780}, 0, 2, 2);
    e2e::expect_pierced(*r.after, purlinCleat.id, {2003 + d, -1400, 5800}, {2003 + d, -1600, 5800},
                        {{2003 + d, -1493, 5800}, {2003 + d, -1499, 5800}});
    expect_part(cleat, "QELM-RON-HL", "CLEAT", {2022 + d, 27, 4887}, {2122 + d, 27, 4887}, 1, 0, 1);
    expect_part(strut, "QELM-RON-HL", "CLEAT", {2113 + d, -7, 4935}, {2113 + d, -1459, 5800}, 2, 3, 0);
    EXPECT_EQ(strut.pos.dx1, -20);
    EXPECT_EQ(strut.pos.dx2, 20);
    expect_unsnipped(strut);
    // The numbering and material of the macro object.
    EXPECT_EQ(cleat.material, "S350");
    EXPECT_EQ(cleat.klass, "5");
    EXPECT_EQ(cleat.assembly_prefix, "CR");
    EXPECT_EQ(cleat.part_prefix, "WK");
    for (const hostsim::Part* p : {&purlinCleat, &cleat, &strut})
      EXPECT_EQ(r.text_attribute(p->id, "PurlinProf"), "QELM-RON-E23018") << p->id;
    // The six-corner fin plate, 5 thick, joined to the eaves-side cleat.
    EXPECT_EQ(fin.name, "FINPLATE");
    const double x = 2072 + d;
    const std::vector<Vec> corners = {{x, 15.28, 4893},
                                      {x, 3.62, 4893},
                                      {x, -(-21 + 87.47855917667238 + 17.38), 5000 - 107 + 52.487135506003426},
                                      {x, -52.96, 5000 - 107 + 104.18},
                                      {x, 21, 5000 - 107 + 59.46},
                                      {x, 21, 5000 - 107 + 9.46}};
    ASSERT_EQ(fin.points.size(), corners.size());
    for (size_t c = 0; c < corners.size(); ++c) expect_at(fin.points[c], corners[c], "corner " + std::to_string(c));
    // Made with every position code and offset 0 (the cleat's bolting, just before, leaves its own position
    // current: the depth code and offset it leaves are 0 as well, so the host sees the same plate either way).
    EXPECT_EQ(fin.pos.in_plane, 0);
    EXPECT_EQ(fin.pos.rotation, 0);
    EXPECT_EQ(fin.pos.depth, 0);
    for (double offset : {fin.pos.dly, fin.pos.drot, fin.pos.dlz, fin.pos.dx1, fin.pos.dx2}) EXPECT_EQ(offset, 0.0);
    ASSERT_EQ(cleat.unions.size(), 1u);
    EXPECT_EQ(cleat.unions[0].first, fin.id);

    const std::vector<const hostsim::BoltGroup*> groups(r.groups.begin() + 10 * k, r.groups.begin() + 10 * k + 10);
    expect_groups(groups,
                  {WebHole(2000 + d, purlinCleat.id),
                   {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{2047 + d, -10, 4887}}},
                   {"8.8XOX", 100000, 16.0, 50.0, {cleat.id}, {{2097 + d, -10, 4887}}},
                   {"8.8XOX", 100000, 16.0, 50.0, {kEaves}, {{2147 + d, -10, 4887}}},
                   {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{2047 + d, 27, 4959.5}}},
                   {"8.8XOX", 100000, 16.0, 50.0, {cleat.id}, {{2097 + d, 27, 4959.5}}},
                   {"8.8XOX", 100000, 16.0, 50.0, {kEaves}, {{2147 + d, 27, 4959.5}}},
                   // Strut ends, M12: two bolts 50 apart from the strut's start (length 6 + 50), one at its end
                   // through the purlin-side cleat, a hole in the strut 50 before its end.
                   {"8.8XOX", 110, 12.0, 56.0, {cleat.id, strut.id},
                    {{2094.5 + d, -7, 4935}, {2094.5 + d, -7 - uz, 4935 + uy}}},
                   {"8.8XOX", 110, 12.0, 50.0, {purlinCleat.id, strut.id}, {{2094.5 + d, -1459, 5800}}},
                   {"8.8XOX", 100000, 12.0, 50.0, {strut.id}, {{2094.5 + d, -1459 + uz, 5800 - uy}}}});
    // The strut's bolted leg (X 2107..2113, "RE" from its line at X - 91 s) stands 2113 - 6 - 2074.5 = 32.5 off the
    // fin plate (X 2069.5..2074.5): its end bolts, centred at X - 72.5 s, bridge that gap.
    const std::vector<double> gap = e2e::ShaftGaps(*r.after, *groups[7], fin.id, strut.id);
    ASSERT_EQ(gap.size(), 2u);
    for (double g : gap) EXPECT_NEAR(g, 32.5, kTol);
    // The eaves-side cleat bears on what its bolts join it to: its lying leg 2 - 1.8 = 0.2 above the bottom
    // flange, its standing leg (Z -27..-21) 23 - 20 - 1.8 = 1.2 off the web, which stands in by 20 (Z -30..-28.2).
    const std::vector<double> under = e2e::ShaftGaps(*r.after, *groups[1], kEaves, cleat.id);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_NEAR(under[0], 0.2, kTol);
    const std::vector<double> across = e2e::ShaftGaps(*r.after, *groups[4], kEaves, cleat.id);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_NEAR(across[0], 1.2, kTol);
  }

  // The picture shows the struts, the cleats and red bolts.
  const std::string svg = slurp(dir + "/strut.svg");
  for (const char* text : {"QELM-RON-HL", "QELM-RON-HK3", "stroke=\"#c00\""})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// Where the struts go: the hole groups (one per strut, first in each strut's run) and their cleats. Selection type
// 1: one strut at the picked point (3000) or at the first bolt of the picked group (1500), picked in one input or in
// three; the picked place moved to y -50, z 0 of the purlin's system keeps its x. Offsets of 200 and -200 are
// accepted: (6000 - 200) / 3 apart from 200, and from the far end (the plane turned to run back from X 6000).
TEST_F(EavesStrut, StrutPositions) {
  const struct {
    const char* what;
    int selection;
    double offset;
    std::vector<hostsim::MacroInput> inputs;
    std::vector<double> x;
  } cases[] = {
      // The eaves beam (type 27) picked first: the two change places.
      {"the eaves beam picked first", 0, 0.0, {{4, {kEaves, kPurlin}, {}}}, {2000, 4000}},
      {"offset 200", 0, 200.0, {{4, {kPurlin, kEaves}, {}}}, {200 + 5800.0 / 3, 200 + 2 * 5800.0 / 3}},
      {"offset -200", 0, -200.0, {{4, {kPurlin, kEaves}, {}}}, {5800 - 5800.0 / 3, 5800 - 2 * 5800.0 / 3}},
      {"a picked point", 1, 0.0, {{4, {kPoint, kPurlin, kEaves}, {}}}, {3000}},
      {"a picked point in three picks", 1, 0.0, {{4, {kPoint}, {}}, {4, {kPurlin}, {}}, {4, {kEaves}, {}}}, {3000}},
      {"the first bolt of a picked group", 1, 0.0, {{4, {kBolts, kPurlin, kEaves}, {}}}, {1500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MacroRun r = run(variant("eaves_strut.json", [&c](hostsim::Model*, hostsim::Request* q) {
      q->attributes["selectiontype"] = Int(c.selection);
      q->attributes["offset"] = Dbl(c.offset);
      q->inputs = c.inputs;
    }));
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 4 * c.x.size());
    ASSERT_EQ(r.groups.size(), 10 * c.x.size());
    for (size_t k = 0; k < c.x.size(); ++k) {
      const double x0 = c.x[k];
      expect_groups({r.groups[10 * k]}, {WebHole(x0, r.parts[4 * k]->id)});
      expect_part(*r.parts[4 * k], "QELM-RON-HK3", "CLEAT", {x0 + 3, -1499, 5820}, {x0 + 3, -1499, 5780}, 0, 2, 2);
      expect_part(*r.parts[4 * k + 3], "QELM-RON-HL", "CLEAT", {x0 + 113, -7, 4935}, {x0 + 113, -1459, 5800}, 2, 3,
                  0);
    }
  }
}

// Refusals create nothing; each leaves its joint message in hostsim's log.
TEST_F(EavesStrut, RefusalsCreateNothing) {
  auto attribute = [](const char* name, hostsim::AttrValue v) {
    return Edit([name, v](hostsim::Model*, hostsim::Request* q) { q->attributes[name] = v; });
  };
  const struct {
    const char* what;
    Edit edit;
    int result;
    const char* message;
  } cases[] = {
      {"a point picked as the purlin", items(0, {kPoint, kPoint, kEaves}), 0, "joint_msg_23359"},
      {"a bolt group picked as the purlin", items(0, {kPoint, kBolts, kEaves}), 0, "joint_msg_23359"},
      {"one strut, no picked object", items(1, {kPurlin, kEaves}), 0, "joint_msg_23359"},
      {"one strut, a part picked as the object", items(1, {kPurlin, kPurlin, kEaves}), 0, "joint_msg_23359"},
      {"a selection type of neither kind", items(2, {kPoint, kPurlin, kEaves}), 0, "joint_msg_23359"},
      {"no struts along the bay", attribute("tiesalongbay", Int(0)), 0, "joint_msg_23359"},
      {"more struts than the list holds", attribute("tiesalongbay", Int(101)), 0, "joint_msg_23359"},
      {"a purlin of another maker",
       [](hostsim::Model* m, hostsim::Request*) { m->part(kPurlin)->profile = "PFC200*90"; }, 0, "joint_msg_30051"},
      {"the eaves member longer than the purlin",
       [](hostsim::Model* m, hostsim::Request*) { m->part(kPurlin)->points[1].x = 5000; }, 0, "joint_msg_23360"},
      {"an offset beyond 200", attribute("offset", Dbl(200.01)), 0, "joint_msg_100749"},
      {"an offset beyond -200", attribute("offset", Dbl(-200.01)), 0, "joint_msg_100749"},
      {"the eaves member beyond the purlin",
       [](hostsim::Model* m, hostsim::Request*) {
         for (Vec& p : m->part(kPurlin)->points) p.y = 1500;
       },
       0, "joint_msg_23354"},
      // Level with the eaves beam the trial strut climbs atan(65 / 1452) = 2.6 degrees: below 17.
      {"an inclined strut too flat",
       [](hostsim::Model* m, hostsim::Request*) {
         for (Vec& p : m->part(kPurlin)->points) p.z = 5000;
       },
       0, "joint_msg_23358"},
      // "EavesStanchion1.dat" has no 235 'C' row: the counter-formed strut would get its purlin cleat only.
      {"a counter-formed strut on an eaves member without its cleat",
       [](hostsim::Model* m, hostsim::Request* q) {
         m->part(kEaves)->profile = "QELM-RON-B23518";
         q->attributes["CounterForm"] = Int(1);
       },
       0, "joint_msg_30051"},
      // QELM-RON-B17516 (175 deep) is in neither gauge table; "position" 1 asks for them.
      {"no gauges for the purlin",
       [](hostsim::Model* m, hostsim::Request* q) {
         m->part(kPurlin)->profile = "QELM-RON-B17516";
         q->attributes["position"] = Int(1);
       },
       101161, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MacroRun r = run(variant("eaves_strut.json", c.edit));
    expect_refused(r, c.result, c.message);
    const std::string what = c.what;
    if (what.find("along the bay") != std::string::npos || what.find("list holds") != std::string::npos) {
      const char* value = what.find("list") != std::string::npos ? "101" : "0";
      EXPECT_TRUE(r.saw("The attribute \"tiesalongbay\" is " + std::string(value)))
          << r.out;
    }
    if (std::string(c.message) == "joint_msg_23358") {
      EXPECT_TRUE(r.saw("Strut Angle should be between: 17 and 45 deg.\nInvalid Strut Position")) << r.out;
    }
  }
}

// Where message 23359 (or 23355) shows a wider case than the run met, the process names the cause on standard error,
// "macro 230000016: <cause>: no strut is made", before the message; and one part picked as both the purlin and the
// eaves member is refused before anything is made (before, selection type 0 strutted it to itself and refused only
// on the far-side check, 23354), with the message of a member that is not a part (23355, selection type 0) or of
// inputs missing (23359, type 1).
TEST_F(EavesStrut, RefusalsNameTheirCause) {
  const struct {
    const char* what;
    Edit edit;
    const char* message;
    const char* cause;
  } cases[] = {
      {"no \"selectiontype\": one strut at a picked point, and no point picked",
       [](hostsim::Model*, hostsim::Request* q) { q->attributes.erase("selectiontype"); }, "joint_msg_23359",
       "the \"selectiontype\" attribute is not set, which places one strut at a picked point, and the picks give no "
       "object for the point beside the purlin 1002 and the eaves member 1001"},
      {"one strut, no picked object", items(1, {kPurlin, kEaves}), "joint_msg_23359",
       "selection type 1 places one strut at a picked point, and the picks give no object for the point beside the "
       "purlin 1002 and the eaves member 1001"},
      {"a selection type of neither kind", items(2, {kPoint, kPurlin, kEaves}), "joint_msg_23359",
       "the \"selectiontype\" attribute is 2: 0 spreads struts along the bay, 1 places one at a picked point"},
      {"a point picked as the purlin", items(0, {kPoint, kPoint, kEaves}), "joint_msg_23359",
       "the purlin picked, 3001, is a point"},
      {"one strut, a part picked as the object", items(1, {kPurlin, kPurlin, kEaves}), "joint_msg_23359",
       "the object picked for the strut's point, 1002, is a part"},
      {"the purlin picked as the eaves member too", items(0, {kPurlin, kPurlin}), "joint_msg_23355",
       "1002 is picked twice, as the purlin and as the eaves member"},
      {"one strut, the purlin picked as the eaves member too", items(1, {kPoint, kPurlin, kPurlin}), "joint_msg_23359",
       "1002 is picked twice, as the purlin and as the eaves member"},
      {"no struts along the bay", [](hostsim::Model*, hostsim::Request* q) { q->attributes["tiesalongbay"] = Int(0); },
       "joint_msg_23359", "the \"tiesalongbay\" attribute is 0: it must lie within 1 to 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MacroRun r = run(variant("eaves_strut.json", c.edit));
    expect_refused(r, 0, c.message);
    const std::string line = "macro 230000016: " + std::string(c.cause) + ": no strut is made\n";
    const size_t cause = r.out.find("--- process errors ---\n" + line);
    EXPECT_NE(cause, std::string::npos) << line << r.out;
    EXPECT_LT(cause, r.out.find("answered, result 0")) << r.out;
  }
}

// One strut (tiesalongbay 1: at X 3000) of each other form. Worked as for the sample, with x0 = 3000.
//
// Level on type 27, "ak1rot" 1, the purlin level with the eaves beam (global z 5000): the purlin-side cleat's box is
// X 2928..3078, Y -20..20, Z 1419..1499; X = 3072 and s = -1 as before. D = -1; "ak1rot" 1: s = +1; w = 47 + 2.5 =
// 49.5; X = 3072 + 49.5 = 3121.5. The cleat HK1 from (3121.5, -115 + 230 - 92.5, -50 + 1.8 + 20) = (3121.5, 22.5,
// -28.2) back 145 ("MI", "VO", "VO"); its one bolt group (type 27: nothing across, the line kept) at 22.5 and 122.5
// along it, through the beam and the cleat, length 100. X += 2.5 D: 3119. The plate 102 x 5 from Q = (3119 - 49.5,
// 62.5, -23.2) down 80 ("MI", "OB", "VO"). xt = 3119 - (49.5 + 2.5) = 3067; the strut HL from (3067, 22.5, 5.8) to
// the fixing point (3078 along x) at xt: (3067, 0, 1459); angle atan(-22.5 / 1453.2).
TEST_F(EavesStrut, LevelStrutOnATypeTwentySevenBeam) {
  const MacroRun r = run(variant("eaves_strut.json", [](hostsim::Model* m, hostsim::Request* q) {
    for (Vec& p : m->part(kPurlin)->points) p.z = 5000;
    q->attributes["tiesalongbay"] = Int(1);
    q->attributes["VerHori"] = Int(0);
    q->attributes["ak1rot"] = Int(1);
  }));
  expect_clean(r);
  expect_result(r, 1);
  const double angle = std::atan(-22.5 / 1453.2) * kDeg;
  char line[64];
  std::snprintf(line, sizeof line, "\nStrut Angle Value:%f", angle);
  EXPECT_TRUE(r.saw(std::string(line) + "\nStrut Angle should be between -18 and 18 deg.\nValid Strut Position"))
      << r.out;
  ASSERT_EQ(r.parts.size(), 4u);
  const hostsim::Part &purlinCleat = *r.parts[0], &cleat = *r.parts[1], &plate = *r.parts[2], &strut = *r.parts[3];
  expect_part(purlinCleat, "QELM-RON-HK3", "CLEAT", {3003, -1499, 5020}, {3003, -1499, 4980}, 0, 2, 2);
  expect_part(cleat, "QELM-RON-HK1", "CLEAT", {3121.5, 28.2, 5022.5}, {2976.5, 28.2, 5022.5}, 0, 0, 1);
  expect_part(plate, plate.profile.c_str(), "", {3069.5, 23.2, 5062.5}, {3069.5, 23.2, 4982.5}, 0, 1, 1);
  EXPECT_NE(plate.profile.find("102"), std::string::npos) << plate.profile;
  ASSERT_EQ(cleat.unions.size(), 1u);
  EXPECT_EQ(cleat.unions[0].first, plate.id);
  expect_part(strut, "QELM-RON-HL", "CLEAT", {3067, -5.8, 5022.5}, {3067, -1459, 5000}, 2, 1, 0);
  const double L = std::hypot(22.5, 1453.2), uy = -50 * 22.5 / L, uz = 50 * 1453.2 / L;
  expect_groups(r.groups, {WebHole(3000, purlinCleat.id, 5000),
                           {"8.8XOX", 110, 16.0, 100.0, {kEaves, cleat.id},
                            {{3099, 28.2, 5022.5}, {2999, 28.2, 5022.5}}},
                           {"8.8XOX", 110, 12.0, 56.0, {cleat.id, strut.id},
                            {{3067, -5.8, 5022.5}, {3067, -5.8 - uz, 5022.5 + uy}}},
                           {"8.8XOX", 110, 12.0, 50.0, {purlinCleat.id, strut.id}, {{3067, -1459, 5000}}},
                           {"8.8XOX", 100000, 12.0, 50.0, {strut.id}, {{3067, -1459 + uz, 5000 - uy}}}});
}

// The HK1's outstanding leg lies on the side "ak1rot" chooses, and a level strut climbing or falling toward it runs
// into it. The sample's type 27 beam, one strut at x0 = 3000, the purlin's centre at global z 5300: the strut climbs
// from (xt, 22.5, 5.8) to (xt, 300, 1459), 277.5 over 1453.2 (10.8 degrees). "ak1rot" 0: s = -1, w = 44.5, X =
// 3072 - 44.5 = 3027.5; the HK1 from (3027.5, 22.5, -28.2) along +X ("MI", "VO", "VO"): its frame's y is +Y and its
// z +Z, the box Y -37.5..82.5 and Z -28.2..51.8, the heel at the section's -y, -z corner: the 120 leg on the web's
// face (Z -28.2..-22.2), the 80 leg below, Y -37.5..-31.5 (global z 4962.5..4968.5). "ak1rot" 1: s = +1, w = 49.5,
// X = 3121.5, the line along -X: the 80 leg above, Y 76.5..82.5 (5076.5..5082.5). The HL, 100 high on the cleat's
// line (Y -27.5..72.5), passes 4 from either; climbing, its top edge meets the leg above 21 in from its end bolt
// (4 / tan 10.8) and runs into it, by more than the check's 1 and at most the leg's 6: the check shows that clash,
// and the leg set below clears it.
// Pierced up at X 3100, Z 30 (global y -30), clear of the plate at X 3067..3072.
TEST_F(EavesStrut, TheHk1sOutstandingLegLiesWhereAk1rotSetsIt) {
  for (const int ak1rot : {0, 1}) {
    SCOPED_TRACE("ak1rot " + std::to_string(ak1rot));
    const MacroRun r = run(variant("eaves_strut.json", [ak1rot](hostsim::Model* m, hostsim::Request* q) {
      for (Vec& p : m->part(kPurlin)->points) p.z = 5300;
      q->attributes["tiesalongbay"] = Int(1);
      q->attributes["VerHori"] = Int(0);
      q->attributes["ak1rot"] = Int(ak1rot);
    }), "--check");
    ASSERT_EQ(r.parts.size(), 4u);
    const hostsim::Part &cleat = *r.parts[1], &strut = *r.parts[3];
    EXPECT_EQ(cleat.profile, "QELM-RON-HK1");
    const double low = ak1rot == 0 ? 4962.5 : 5076.5;
    e2e::expect_pierced(*r.after, cleat.id, {3100, -30, 4800}, {3100, -30, 5200},
                        {{3100, -30, low}, {3100, -30, low + 6}});
    expect_bolts_through(r);
    expect_result(r, 1);
    const std::string clash = ": clash: part " + std::to_string(cleat.id) + " (QELM-RON-HK1 CLEAT) runs ";
    const std::string into = " mm into part " + std::to_string(strut.id) + " (QELM-RON-HL CLEAT)";
    if (ak1rot == 0) {
      expect_clean(r);
    } else {
      EXPECT_EQ(r.status, 4) << r.out;
      const size_t at = r.out.find(clash);
      ASSERT_NE(at, std::string::npos) << r.out;
      const double depth = std::atof(r.out.c_str() + at + clash.size());
      EXPECT_GT(depth, 1.0);
      EXPECT_LE(depth, 6.0);
      EXPECT_EQ(r.out.find(into, at), r.out.find(" mm into", at)) << r.out;
    }
  }
}

// On the lipped C eaves member QELM-RON-B20520 (type 16). The purlin-side cleat is AK3 ("MI" 3, "HI", "HI"; no 3
// along x): from (3000, -1499, 5820) down, moved 3 along its z0 (global -x) and 30 toward the eaves member, so its
// leg across the web spans x 3061..3067 and its origin is (2997, -1469, 5820). X = 3061, s = -1.
// Inclined: X := X + 50 s = 3011; the cleat AK2 from (3011, -102.5 + 2 + 20, -35 + 85) = (3011, -80.5, 50) on 150
// ("LI", "OB", "MI"): its box above the line, the heel on the line, so the leg the M16 screws take lies at z
// 4919.5..4925.5 across y 10..-110 (on the lips, 22 above the beam's underside); two M16 screws through beam and cleat
// at 25 and 125 along it, 25 across (turned "OB": global +y). Plates 105 x 5 ("MI", "VO", "MI") at X - 52.5 s and X -
// 97.5 s, Y -80.5 + 52.5 = -28, Z -5 to 105. The strut AL from (X - 50 s, -28 - 7.5, -35 + 60) = (3061, -35.5, 25) to
// the fixing point of AK3 (3067 - 6 ...: origin + 20 down + 70 along +x + 10 along +y = (3067, -1459, 5800), at X
// 3061). The trial measures the counter-formed line: from (3011 - 75 + 125.5, -80.5, 30) to (.., 800, 1459). Strut
// ends: sign -1 adds a hole row in the eaves-side cleat 40 along +x. The strut's ends run 25 past their bolts,
// unsnipped.
TEST_F(EavesStrut, InclinedStrutOnALippedCBeam) {
  const MacroRun r = run(variant("eaves_strut_b20520.json", [](hostsim::Model*, hostsim::Request* q) {
    q->attributes["tiesalongbay"] = Int(1);
  }), "--check");
  expect_clean(r);
  expect_bolts_through(r);
  expect_strut_ends_allowed(r);
  expect_result(r, 1);
  char line[64];
  std::snprintf(line, sizeof line, "\nStrut Angle Value:%f", std::atan(880.5 / 1429) * kDeg);
  EXPECT_TRUE(r.saw(line)) << r.out;
  std::snprintf(line, sizeof line, "\nStrut original angle:%f\n", std::atan(835.5 / 1434) * kDeg);
  EXPECT_TRUE(r.saw(line)) << r.out;
  ASSERT_EQ(r.parts.size(), 5u);
  const hostsim::Part &purlinCleat = *r.parts[0], &cleat = *r.parts[1], &strut = *r.parts[4];
  expect_part(purlinCleat, "QELM-RON-AK3", "CLEAT", {3000, -1499, 5820}, {3000, -1499, 5780}, 0, 2, 2);
  EXPECT_EQ(purlinCleat.pos.dly, 3.0);
  expect_part(cleat, "QELM-RON-AK2", "CLEAT", {3011, -50, 4919.5}, {3161, -50, 4919.5}, 1, 1, 0);
  e2e::expect_pierced(*r.after, cleat.id, {3036, -25, 5100}, {3036, -25, 4800},
                      {{3036, -25, 4925.5}, {3036, -25, 4919.5}});
  for (int k : {2, 3}) {
    const double x = k == 2 ? 3063.5 : 3108.5;
    expect_part(*r.parts[k], r.parts[k]->profile.c_str(), "", {x, 5, 4972}, {x, -105, 4972}, 0, 0, 0);
    EXPECT_NE(r.parts[k]->profile.find("105"), std::string::npos) << r.parts[k]->profile;
  }
  ASSERT_EQ(cleat.unions.size(), 2u);
  EXPECT_EQ(cleat.unions[0].first, r.parts[2]->id);
  EXPECT_EQ(cleat.unions[1].first, r.parts[3]->id);
  expect_part(strut, "QELM-RON-AL", "CLEAT", {3061, -25, 4964.5}, {3061, -1459, 5800}, 1, 0, 0);
  EXPECT_EQ(strut.pos.dx1, -25);
  EXPECT_EQ(strut.pos.dx2, 25);
  expect_unsnipped(strut);
  EXPECT_EQ(r.text_attribute(strut.id, "PurlinProf"), "QELM-RON-B20520");
  const double L = std::hypot(835.5, 1434.0), uy = 50 * 835.5 / L, uz = 50 * 1434.0 / L;
  expect_groups(r.groups,
                {WebHole(3000, purlinCleat.id),
                 {"8.8XOX", 110, 16.0, 100.0, {kEaves, cleat.id}, {{3036, -25, 4919.5}, {3136, -25, 4919.5}}},
                 {"8.8XOX", 110, 12.0, 56.0, {cleat.id, strut.id},
                  {{3061, -25, 4964.5}, {3061, -25 - uz, 4964.5 + uy}}},
                 {"8.8XOX", 100000, 12.0, 50.0, {cleat.id}, {{3101, -25, 4964.5}, {3101, -25 - uz, 4964.5 + uy}}},
                 {"8.8XOX", 110, 12.0, 50.0, {purlinCleat.id, strut.id}, {{3061, -1459, 5800}}},
                 {"8.8XOX", 100000, 12.0, 50.0, {strut.id}, {{3061, -1459 + uz, 5800 - uy}}}});
}

// The inclined forms climb to the purlin: the trial's angle keeps its sign, atan((end Y - start Y) / (end Z - start Z))
// over the counter-formed line, so a strut falling to a purlin below the eaves member lies below 0, outside 17..45,
// and the macro is refused (23358) before anything is made. Made all the same, each builder's strut ran through its
// plates and cleats and, on type 27, its second eaves-end bolt missed the eaves-side HL by 11.8 mm with status done.
// One strut at x0 = 3000, the purlin's centre 800 above or below the eaves member's (global z 5800 or 4200): the
// fixing point on the purlin-side cleat at Y +800 or -800, Z 1459. The trial's line starts, lipped C, at the cleat
// line's Y, -h/2 + t + lip, and Z -b/2 + 65 (B20520: -80.5, 30; B20016: -100 + 1.6 + 18 = -80.4, -32.5 + 65 =
// 32.5); type 27 at the fin plate line's Y, -h/2 + 2 + 48, and Z -b/2 + 57 (E23018: -65, 7; E17016: -35, 12).
// Climbing, every form is built, each bolt through what it lists. On the B20016 the counter-formed cleat's first
// flange bolt, 58 across the cleat's line (the offset the C 205's 70 flange takes), stands 0.4 inside the 65 flange's
// toe: its shaft runs in the lip, whose end stands the wall (1.6) below the cleat laid on the lips' ends and the
// wall; the check allows that gap where the macro lays the cleat and nothing else is found there.
TEST_F(EavesStrut, AnInclinedStrutFallingToAPurlinBelowIsRefused) {
  using Edit = std::function<void(hostsim::Model*, hostsim::Request*)>;
  const struct {
    const char* what;
    const char* sample;
    const char* section;
    int counterForm;
    double startY, startZ;
  } cases[] = {
      {"inclined on B20520", "eaves_strut_b20520.json", "QELM-RON-B20520", 0, -80.5, 30},
      {"counter-formed on B20520", "eaves_strut_b20520.json", "QELM-RON-B20520", 1, -80.5, 30},
      {"counter-formed on B20016", "eaves_strut_b20520.json", "QELM-RON-B20016", 1, -80.4, 32.5},
      {"counter-formed on type 27 E23018", "eaves_strut.json", "QELM-RON-E23018", 0, -65, 7},
      {"counter-formed on type 27 E17016", "eaves_strut.json", "QELM-RON-E17016", 0, -35, 12},
  };
  for (const auto& c : cases) {
    for (const double rise : {800.0, -800.0}) {
      SCOPED_TRACE(std::string(c.what) + (rise > 0 ? ", climbing" : ", falling"));
      const Edit edit = [&c, rise](hostsim::Model* m, hostsim::Request* q) {
        m->part(kEaves)->profile = c.section;
        for (Vec& p : m->part(kPurlin)->points) p.z = 5000 + rise;
        q->attributes["tiesalongbay"] = Int(1);
        q->attributes["CounterForm"] = Int(c.counterForm);
      };
      const MacroRun r = run(variant(c.sample, edit), "--check");
      char line[64];
      std::snprintf(line, sizeof line, "\nStrut Angle Value:%f",
                    std::atan((rise - c.startY) / (1459 - c.startZ)) * kDeg);
      EXPECT_TRUE(r.saw(std::string(line) + "\nStrut Angle should be between: 17 and 45 deg.")) << r.out;
      if (rise > 0 && std::string(c.section) == "QELM-RON-B20016" && c.counterForm == 1) {
        expect_clean(r);
        const std::string check = r.out.substr(std::min(r.out.find("--- check ---"), r.out.size()));
        EXPECT_NE(check.find("allowed: the counter-formed eaves strut's cleat lies over a lipped C's lip at its "
                             "flange bolt: "),
                  std::string::npos)
            << check;
        EXPECT_NE(check.find("(QELM-RON-B20016 EAVES BEAM) bears on no other ply: it stands 1.6 mm from part "),
                  std::string::npos)
            << check;
        expect_bolts_through(r);
        expect_result(r, 1);
        EXPECT_GE(r.parts.size(), 4u);
      } else if (rise > 0) {
        expect_clean(r);
        expect_bolts_through(r);
        expect_result(r, 1);
        EXPECT_GE(r.parts.size(), 4u);
      } else {
        expect_refused(r, 0, "joint_msg_23358");
        EXPECT_TRUE(r.saw("Invalid Strut Position")) << r.out;
      }
    }
  }
}

// Counter-formed on type 16 ("CounterForm" 1): the purlin-side cleat AK5 ("MI" 17): origin (2983, -1469, 5820),
// its leg across the web at x 3067..3073: X = 3067, s = -1. X := X + 75 s = 2992; row 205 'C' of the strut table:
// HK1 (120 high, 6 thick) from (2992, -80.5, -35 + 2 + 5) = (2992, -80.5, -28) on 150 ("LI", "VO", "VO"). Bolts A
// (58 across, turned "OB") and B (-(120 - 30) across, turned "HI") at 25. FINPLATE 80 x 5 from (X - 75 s, -80.5 +
// 120 - 58, -28 + 6) = (3067, -18.5, -22) up 125. Strut JAL (-25, 25, "LI", "OB", "MI") from (X - 125.5 s, -18.5,
// -35 + 65), made where it is bolted, at X - 72.5 s = 3064.5, the fin plate's face toward s (the plate spans X
// 3064.5..3069.5): "LI" boxes it toward -X, the heel on the line, so its bolted 80 leg lies flat on the fin plate
// at X 3058.5..3064.5, 2.5 off the AK5's leg across the web (X 3067..3073), and its 60 leg turns away from both.
// From (3064.5, -18.5, 30) to the fixing point (3073, -1459, 5800) at that x. The M12 shafts (L56 at the eaves end,
// L50 at the purlin end) span X 3036.5..3092.5 and 3039.5..3089.5: through the strut's leg, the fin plate and the
// AK5's leg. Set out at X - 125.5 s = 3117.5 as the builder had it, the bolted leg lay at X 3111.5..3117.5, 19 to
// 22 beyond every shaft. The ends run 25 past their bolts, unsnipped.
TEST_F(EavesStrut, CounterFormedStrutOnALippedCBeam) {
  const MacroRun r = run(variant("eaves_strut_b20520.json", [](hostsim::Model*, hostsim::Request* q) {
    q->attributes["tiesalongbay"] = Int(1);
    q->attributes["CounterForm"] = Int(1);
  }), "--check");
  expect_clean(r);
  expect_bolts_through(r);
  expect_strut_ends_allowed(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 4u);
  const hostsim::Part &purlinCleat = *r.parts[0], &cleat = *r.parts[1], &fin = *r.parts[2], &strut = *r.parts[3];
  expect_part(purlinCleat, "QELM-RON-AK5", "CLEAT", {3000, -1499, 5820}, {3000, -1499, 5780}, 0, 2, 2);
  EXPECT_EQ(purlinCleat.pos.dly, 17.0);
  expect_part(cleat, "QELM-RON-HK1", "CLEAT", {2992, 28, 4919.5}, {3142, 28, 4919.5}, 1, 0, 1);
  expect_part(fin, fin.profile.c_str(), "FINPLATE", {3067, 22, 4981.5}, {3067, -103, 4981.5}, 0, 0, 0);
  EXPECT_NE(fin.profile.find("80"), std::string::npos) << fin.profile;
  ASSERT_EQ(cleat.unions.size(), 1u);
  EXPECT_EQ(cleat.unions[0].first, fin.id);
  expect_part(strut, "QELM-RON-JAL", "CLEAT", {3064.5, -30, 4981.5}, {3064.5, -1459, 5800}, 1, 1, 0);
  expect_unsnipped(strut);
  const double L = std::hypot(818.5, 1429.0), uy = 50 * 818.5 / L, uz = 50 * 1429.0 / L;
  expect_groups(r.groups,
                {WebHole(3000, purlinCleat.id),
                 {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{3017, -30, 4919.5}}},
                 {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{3017, 28, 5009.5}}},
                 {"8.8XOX", 110, 12.0, 56.0, {cleat.id, strut.id},
                  {{3064.5, -30, 4981.5}, {3064.5, -30 - uz, 4981.5 + uy}}},
                 {"8.8XOX", 110, 12.0, 50.0, {purlinCleat.id, strut.id}, {{3064.5, -1459, 5800}}},
                 {"8.8XOX", 100000, 12.0, 50.0, {strut.id}, {{3064.5, -1459 + uz, 5800 - uy}}}});
}

// Level on a lipped C, one strut at x0 = 3000, worked on QELM-RON-B20520 (h 205, b 70, t 2, lip 20). "inout" 0: X =
// 3061, s = D = -1 (as for the other forms); w = 47 - 2.5 = 44.5; X = 3061 - 44.5 = 3016.5; the cleat AK1 from
// (3016.5, -102.5 + 205 + 20 - 83, -35 + 2) = (3016.5, 39.5, -33) on 145 along +X; X += 2.5 D: 3014; the plate 125 x
// 5 from Q = (3014 + 44.5, 79.5, -28) down 80 ("MI", "OB", "VO"): X 3056..3061, Y -0.5..79.5, Z -28..97. xt = 3014 +
// (44.5 - 2.5) = 3056, the plate's -X face; the strut AL from (3056, 39.5, 24) to the AK3's fixing point at xt,
// (3056, Y of the purlin's centre, 1459). "inout" 1: X is the first cut point, 3067, away from the reference face: s =
// D = +1; w = 49.5; X = 3067 + 49.5 - 5 = 3111.5, the cleat from there back 145; X += 2.5: 3114; the plate at X 3114
// - 49.5 = 3064.5 (3062..3067); X += 5: 3119; xt = 3119 - 52 = 3067, the plate's +X face, the strut made from its
// purlin end. On another lipped C the strut starts at Y h/2 + lip - 83 and Z -b/2 + t + 57, the plate and the x's
// as on the B20520.
// The AL is made as the type-27 HL is, in the eaves system turned so that its x runs along the eaves member's Z, its
// y along X and its z along Y: "RE" "OB" there. Its upright is the eaves member's Y made square to it whether it
// climbs, falls or lies exactly level; its z (x cross y) runs along -X drawn from the eaves end, +X from the purlin
// end, and "RE" boxes it that way, the heel on the line: its 80 leg stands on the plate's face, where its end bolts
// pass through both. (Made in the eaves system itself with "LI" "UN", it stood so only off level: exactly along the
// system's z the host's upright takes its tie-break and the 80 leg lay across the plate, 5 into it and the cleat.)
TEST_F(EavesStrut, ALevelStrutOnALippedCStandsOnItsPlateClimbingFallingOrLevel) {
  const struct {
    const char* section;
    double h, b, t, lip;
    double rise;  // the purlin's centre above the strut's eaves end
    int inout;
  } cases[] = {
      {"QELM-RON-B20520", 205, 70, 2.0, 20, 60.5, 0},   {"QELM-RON-B20520", 205, 70, 2.0, 20, -139.5, 0},
      {"QELM-RON-B20520", 205, 70, 2.0, 20, 0.0, 0},    {"QELM-RON-B20520", 205, 70, 2.0, 20, 60.5, 1},
      {"QELM-RON-B20520", 205, 70, 2.0, 20, -139.5, 1}, {"QELM-RON-B20520", 205, 70, 2.0, 20, 0.0, 1},
      {"QELM-RON-B14514", 145, 62, 1.4, 17, 0.0, 0},    {"QELM-RON-B14514", 145, 62, 1.4, 17, 0.0, 1},
      {"QELM-RON-B30025", 300, 88, 2.5, 24, 0.0, 0},    {"QELM-RON-B30025", 300, 88, 2.5, 24, 0.0, 1},
  };
  for (const auto& c : cases) {
    const double startY = c.h / 2 + c.lip - 83, startZ = -c.b / 2 + c.t + 57, purlinZ = 5000 + startY + c.rise;
    SCOPED_TRACE(std::string(c.section) + ", rising " + std::to_string(c.rise) + ", inout " + std::to_string(c.inout));
    const MacroRun r = run(variant("eaves_strut_b20520.json",
                                   [&c, purlinZ](hostsim::Model* m, hostsim::Request* q) {
                                     m->part(kEaves)->profile = c.section;
                                     for (Vec& p : m->part(kPurlin)->points) p.z = purlinZ;
                                     q->attributes["tiesalongbay"] = Int(1);
                                     q->attributes["VerHori"] = Int(0);
                                     q->attributes["inout"] = Int(c.inout);
                                   }),
                           "--check");
    expect_clean(r);
    expect_bolts_through(r);
    expect_result(r, 1);
    char line[64];
    std::snprintf(line, sizeof line, "\nStrut Angle Value:%f", std::atan(c.rise / (1459 - startZ)) * kDeg);
    EXPECT_TRUE(r.saw(line)) << r.out;
    ASSERT_EQ(r.parts.size(), 4u);
    const hostsim::Part &plate = *r.parts[2], &strut = *r.parts[3];
    EXPECT_EQ(strut.profile, "QELM-RON-AL");
    EXPECT_EQ(strut.pos.in_plane, 2);
    EXPECT_EQ(strut.pos.rotation, 1);
    EXPECT_EQ(strut.pos.depth, 0);
    const double x = c.inout == 0 ? 3056 : 3067, plateX = c.inout == 0 ? 3056 : 3062, legX = c.inout == 0 ? 3050 : 3067;
    const Vec start{x, -startZ, 5000 + startY};
    ASSERT_EQ(strut.points.size(), 2u);
    expect_at(strut.points[c.inout], start, "the strut's eaves end");
    expect_at(strut.points[1 - c.inout], {x, -1459, purlinZ}, "the strut's purlin end");
    const e2e::Point before{2900, start.y, start.z}, after{3200, start.y, start.z};
    e2e::expect_pierced(*r.after, plate.id, before, after,
                        {{plateX, start.y, start.z}, {plateX + 5, start.y, start.z}});
    e2e::expect_pierced(*r.after, strut.id, before, after, {{legX, start.y, start.z}, {legX + 6, start.y, start.z}});
  }
}

// A 145 purlin (QELM-RON-Z14514, web 1.4) takes its gauges from its sleeve row, "position" 0 notwithstanding:
// 45 - 72.5 = -27.5 and -27.5 + 50 = 22.5; the macro writes "position" 1 back. Two hole groups per strut, the top
// one first; the cleat goes on the bottom one, its line through the web's face at global y -1499.3.
TEST_F(EavesStrut, AShallowPurlinTakesItsGaugesFromTheTables) {
  const MacroRun r = run(sample("eaves_strut_z14514.json"));
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::AttrValue* position = r.after->attribute(r.joint->id, "position");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->i, 1);
  ASSERT_EQ(r.parts.size(), 8u);
  ASSERT_EQ(r.groups.size(), 22u);
  for (int k = 0; k < 2; ++k) {
    const double x0 = 2000 + 2000 * k;
    const hostsim::Part& purlinCleat = *r.parts[4 * k];
    expect_part(purlinCleat, "QELM-RON-HK3", "CLEAT", {x0 + 3, -1499.3, 5792.5}, {x0 + 3, -1499.3, 5752.5}, 0, 2, 2);
    expect_groups({r.groups[11 * k], r.groups[11 * k + 1]},
                  {{"8.8XOX", 100000, 12.0, 100.0, {kPurlin}, {{x0, -1500, 5822.5}}},
                   {"8.8XOX", 110, 12.0, 100.0, {kPurlin, purlinCleat.id}, {{x0, -1500, 5772.5}}}});
  }
}

// "inout" 1 on the sample, one strut at x0 = 3000: X is the first cut point, 3078, away from the reference face 2928:
// s = +1, kept. X := 3078 + 50 = 3128; the cleat line from (3128, -113, -27) back 100 is reversed, so the cleat
// runs from X 3028 to 3128 and its bolts count from 3028: through both at 75, a hole in the cleat at 25, a hole in
// the eaves member at -25. The fin plate at X - 50 = 3078; the strut at xt = 3128 - 91 = 3037, made from its end at
// the purlin back to its start; bolted at 3128 - 72.5 = 3055.5.
TEST_F(EavesStrut, CounterFormedStrutFacingIn) {
  const MacroRun r = run(variant("eaves_strut.json", [](hostsim::Model*, hostsim::Request* q) {
    q->attributes["tiesalongbay"] = Int(1);
    q->attributes["inout"] = Int(1);
  }), "--check");
  expect_clean(r);
  expect_bolts_through(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 4u);
  const hostsim::Part &purlinCleat = *r.parts[0], &cleat = *r.parts[1], &fin = *r.parts[2], &strut = *r.parts[3];
  expect_part(cleat, "QELM-RON-HL", "CLEAT", {3028, 27, 4887}, {3128, 27, 4887}, 1, 0, 1);
  ASSERT_EQ(fin.points.size(), 6u);
  for (const Vec& p : fin.points) EXPECT_NEAR(p.x, 3078, kTol);
  expect_part(strut, "QELM-RON-HL", "CLEAT", {3037, -1459, 5800}, {3037, -7, 4935}, 2, 3, 0);
  expect_unsnipped(strut);
  const double L = std::hypot(865.0, 1452.0), uy = 50 * 865.0 / L, uz = 50 * 1452.0 / L;
  expect_groups(r.groups,
                {WebHole(3000, purlinCleat.id),
                 {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{3103, -10, 4887}}},
                 {"8.8XOX", 100000, 16.0, 50.0, {cleat.id}, {{3053, -10, 4887}}},
                 {"8.8XOX", 100000, 16.0, 50.0, {kEaves}, {{3003, -10, 4887}}},
                 {"8.8XOX", 110, 16.0, 50.0, {kEaves, cleat.id}, {{3103, 27, 4959.5}}},
                 {"8.8XOX", 100000, 16.0, 50.0, {cleat.id}, {{3053, 27, 4959.5}}},
                 {"8.8XOX", 100000, 16.0, 50.0, {kEaves}, {{3003, 27, 4959.5}}},
                 {"8.8XOX", 110, 12.0, 56.0, {cleat.id, strut.id},
                  {{3055.5, -7, 4935}, {3055.5, -7 - uz, 4935 + uy}}},
                 {"8.8XOX", 110, 12.0, 50.0, {purlinCleat.id, strut.id}, {{3055.5, -1459, 5800}}},
                 {"8.8XOX", 100000, 12.0, 50.0, {strut.id}, {{3055.5, -1459 + uz, 5800 - uy}}}});
}

// Each builder with the eaves member drawn either way. Drawn from its far end with the same codes, the eaves member
// stands turned half round, its section opening away from the purlin, so the builders' cleat would stand on its far
// side and the strut run through its web: refused (23354) before anything is made. At the opposite eave of the
// building the eaves member and its purlin, both drawn from their far ends, face each other as the usual pair does:
// the same strut turned half round (every part and bolt of the usual run turned 180 degrees about the vertical
// through the origin: (x, y, z) to (-x, -y, z)). Every run is checked, with its turned copy.
TEST_F(EavesStrut, EachBuilderWithTheEavesMemberDrawnEitherWay) {
  using Edit = std::function<void(hostsim::Model*, hostsim::Request*)>;
  const Edit level = [](hostsim::Model* m, hostsim::Request* q) {
    for (Vec& p : m->part(kPurlin)->points) p.z = 5000;
    q->attributes["VerHori"] = Int(0);
  };
  const struct {
    const char* what;
    const char* sample;
    Edit edit;
    const char* check;
  } cases[] = {
      {"inclined on a lipped C", "eaves_strut_b20520.json", [](hostsim::Model*, hostsim::Request*) {}, "--check"},
      {"counter-formed on a lipped C", "eaves_strut_b20520.json",
       [](hostsim::Model*, hostsim::Request* q) { q->attributes["CounterForm"] = Int(1); }, "--check"},
      {"level on a lipped C", "eaves_strut_b20520.json", level, "--check"},
      {"counter-formed on type 27", "eaves_strut.json", [](hostsim::Model*, hostsim::Request*) {}, "--check"},
      {"level on type 27, turned the other way", "eaves_strut.json",
       [&level](hostsim::Model* m, hostsim::Request* q) {
         level(m, q);
         q->attributes["ak1rot"] = Int(1);
       },
       "--check"},
  };
  const auto turned = [](const Vec& v) { return Vec{-v.x, -v.y, v.z}; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Edit one = [&c](hostsim::Model* m, hostsim::Request* q) {
      q->attributes["tiesalongbay"] = Int(1);
      c.edit(m, q);
    };
    const MacroRun usual = run(variant(c.sample, one, "usual.json"), c.check);
    expect_clean(usual);
    expect_bolts_through(usual);
    expect_result(usual, 1);
    ASSERT_GE(usual.parts.size(), 4u);

    const MacroRun far = run(variant(c.sample,
                                     [&one](hostsim::Model* m, hostsim::Request* q) {
                                       one(m, q);
                                       std::vector<Vec>& points = m->part(kEaves)->points;
                                       std::swap(points[0], points[1]);
                                     },
                                     "far_end.json"),
                             "--check");
    expect_refused(far, 0, "joint_msg_23354");

    const MacroRun opposite = run(variant(c.sample,
                                          [&one](hostsim::Model* m, hostsim::Request* q) {
                                            one(m, q);
                                            hostsim::Motion half;
                                            half.degrees = 180;
                                            m->apply_motion(half);
                                          },
                                          "opposite.json"),
                                  c.check);
    expect_clean(opposite);
    expect_bolts_through(opposite);
    expect_result(opposite, 1);
    ASSERT_EQ(opposite.parts.size(), usual.parts.size());
    ASSERT_EQ(opposite.groups.size(), usual.groups.size());
    std::map<int, int> same = {{kEaves, kEaves}, {kPurlin, kPurlin}};  // the usual run's part id to the opposite's
    for (size_t k = 0; k < usual.parts.size(); ++k) {
      const hostsim::Part &u = *usual.parts[k], &o = *opposite.parts[k];
      SCOPED_TRACE(u.profile);
      same[u.id] = o.id;
      EXPECT_EQ(o.profile, u.profile);
      EXPECT_EQ(o.pos.in_plane, u.pos.in_plane);
      EXPECT_EQ(o.pos.rotation, u.pos.rotation);
      EXPECT_EQ(o.pos.depth, u.pos.depth);
      ASSERT_EQ(o.points.size(), u.points.size());
      for (size_t i = 0; i < u.points.size(); ++i) expect_at(o.points[i], turned(u.points[i]), "point");
    }
    for (size_t g = 0; g < usual.groups.size(); ++g) {
      const hostsim::BoltGroup &u = *usual.groups[g], &o = *opposite.groups[g];
      ASSERT_EQ(o.parts.size(), u.parts.size());
      for (size_t i = 0; i < u.parts.size(); ++i) EXPECT_EQ(o.parts[i], same[u.parts[i]]) << "group " << g;
      ASSERT_EQ(o.positions.size(), u.positions.size());
      for (size_t i = 0; i < u.positions.size(); ++i) expect_at(o.positions[i], turned(u.positions[i]), "bolt");
    }
  }
}

}  // namespace
