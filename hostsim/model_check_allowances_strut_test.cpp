// The strut and tie joints' clash allowances, each on a small model: the contact the rule allows where the
// connection places the part, beside the same parts moved by a plate's or wall's thickness, by 10 mm and to the other
// side, each a clash.
// The parts run along global x unless said otherwise; a section's y is then up (global z) and its z toward global -y.
#include "hostsim/model_check_allowances_strut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostsim/allowance_scene_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_check_clash.h"

namespace hostsim {
namespace model_check_allowances_strut_test {

using allowance_scene::expected_verdict;
using allowance_scene::kClash;
using allowance_scene::Scene;

// A QELM-RON-B17516 purlin along x at y 1000 (its web on the +y side, 1030.9..1032.5) and a QELM-RON-LR strut along
// y at x 500 reaching it from the open side, fitted at y 1032.5, the web's back (where its axis meets the fitting,
// on the purlin's face), as the strut end joint fits a strut starting at the purlin: it runs the web's thickness
// through the web, and so does the 60 x 2 plate a union joins to it. Fitted the backing plate's thickness (6) or 10
// beyond the web's back (off every face), not fitted, or a member of another name, it is a clash. With a backing
// plate 6 thick on the web's back bolted to the purlin (y 1032.5 to 1038.5), fitted at the plate's back face it is
// allowed; fitted 3 into the plate (its end point within the plate's material, on no face of it) or 10 beyond its
// back face, a clash.
TEST(ModelCheckAllowances, AStrutEndReachesThroughTheWallsItIsFittedAt) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  const struct {
    const char* what;
    const char* name;
    double end, fit;  // where the strut is drawn to and fitted (0: not fitted)
    bool piece;       // a plate joined to it by a union lies in the web
    bool backing;     // a backing plate bolted to the purlin lies on the web's back
    const char* verdict;
  } cases[] = {
      {"fitted at the web's back from the open side", "STRUT", 1040, 1032.5, false, false, "rule"},
      {"and its end plate joined to it", "STRUT", 1040, 1032.5, true, false, "rule"},
      {"fitted the backing plate's thickness beyond the web's back", "STRUT", 1040, 1038.5, false, false, kClash},
      {"fitted 10 beyond the web's back", "STRUT", 1050, 1042.5, false, false, kClash},
      {"not fitted: it runs on through the web", "STRUT", 1040, 0, false, false, kClash},
      {"a member of another name fitted so", "BEAM", 1040, 1032.5, false, false, kClash},
      {"fitted at the back face of a backing plate on the web's back", "STRUT", 1045, 1038.5, false, true, "rule"},
      {"fitted 3 into that backing plate", "STRUT", 1045, 1035.5, false, true, kClash},
      {"fitted 10 beyond that backing plate's back face", "STRUT", 1055, 1048.5, false, true, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    const int strut = s.part("QELM-RON-LR", c.name, {500, 700, 0}, {500, c.end, 0}, un);
    if (c.fit > 0) {
      const Vec plane[3] = {{500, c.fit, 0}, {600, c.fit, 0}, {500, c.fit, 100}};
      ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    }
    if (c.piece) {
      const int piece = s.part("PL60*2", "PLATE", {500, 1031, -30}, {500, 1031, 30});
      ASSERT_GT(s.model.add_part_cut(piece, strut, kObjUnion), 0);
    }
    if (c.backing) {
      const int plate = s.part("PL100*6", "BACKING PLATE", {400, 1035.5, 0}, {600, 1035.5, 0});
      s.bolt({purlin, plate}, {580, 1035.5, 0});
    }
    EXPECT_EQ(s.verdict(strut, purlin), expected_verdict(c.verdict, rule));
  }
}

// The same strut fitted at the web's back (y 1032.5), its end plate (60 x 4) a union joins to it drawn across its end:
// with its line on the strut's end the plate reaches through the web as the strut does, allowed; its line 1.5 or 2.5
// back from the end (the plate laid off the strut's end, still through the web), a clash.
TEST(ModelCheckAllowances, AStrutsEndPlateReachesThroughTheWallOnlyOnTheStrutsEnd) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  const struct {
    const char* what;
    double line;
    const char* verdict;
  } cases[] = {{"its line on the strut's end", 1032.5, "rule"},
               {"its line 1.5 back from the end", 1031, kClash},
               {"its line 2.5 back from the end", 1030, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    const int strut = s.part("QELM-RON-LR", "STRUT", {500, 700, 0}, {500, 1040, 0}, un);
    const Vec plane[3] = {{500, 1032.5, 0}, {600, 1032.5, 0}, {500, 1032.5, 100}};
    ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    const int piece = s.part("PL60*4", "PLATE", {500, c.line, -30}, {500, c.line, 30});
    ASSERT_GT(s.model.add_part_cut(piece, strut, kObjUnion), 0);
    EXPECT_EQ(s.verdict(piece, purlin), expected_verdict(c.verdict, rule));
  }
}

// A clamp plate (QELM-RON-JE, 50 x 5, named CLAMP PLATE) of the tie clamp joint of a lipped C purlin along x at y
// 1000, drawn on the web's inner face (y 1030.9) across x with the depth code its purlin's depth gives (1 on the
// B17516, 175 deep) in a plane whose z is the web's normal: it stands 5 from that face through the web (1.6) and into
// a tie (D12) 2.1 beyond: both allowed. On a B20016 (200 deep: code 2) the same plate drawn with code 1, its line
// moved its thickness or 10 off the web (further into the tie), or a plate of another name, is a clash.
TEST(ModelCheckAllowances, AClampPlateLiesOnTheSideItsPurlinsDepthCodeGives) {
  const std::string rule = "clamp plates lie on the side their depth code gives";
  const struct {
    const char* what;
    const char* purlin;
    const char* name;
    double line_y;
    const char* with_purlin;  // the verdict of its contact with the purlin
    const char* with_tie;     // and with the tie
  } cases[] = {
      {"on the web's face, code 1 on a 175 purlin", "QELM-RON-B17516", "CLAMP PLATE", 1030.9, "rule", "rule"},
      {"code 1 on a 200 purlin, whose depth gives 2", "QELM-RON-B20016", "CLAMP PLATE", 1030.9, kClash, kClash},
      {"its line its thickness off the web, into the tie", "QELM-RON-B17516", "CLAMP PLATE", 1035.9, "", kClash},
      {"its line 10 off the web, into the tie", "QELM-RON-B17516", "CLAMP PLATE", 1040.9, "", kClash},
      {"a plate of another name", "QELM-RON-B17516", "PLATE", 1030.9, kClash, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part(c.purlin, "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    const int tie = s.part("D12", "TIE", {300, 1033, 0}, {300, 1600, 0});
    int clamp = 0;
    s.joint(230000063, purlin, {tie}, [&] {
      Part p;
      p.profile = "QELM-RON-JE";
      p.name = c.name;
      p.points = {{325, c.line_y, 0}, {275, c.line_y, 0}};
      p.pos.rotation = 0;
      p.pos.depth = 1;
      p.plane_z = {0, 1, 0};
      p.plane_x = {1, 0, 0};
      clamp = s.model.add_part(p);
    });
    ASSERT_GT(clamp, 0);
    EXPECT_EQ(s.verdict(clamp, purlin), expected_verdict(c.with_purlin, rule));
    EXPECT_EQ(s.verdict(clamp, tie), expected_verdict(c.with_tie, rule));
  }
}

// A 60 x 80 x 2.7 angle joined to a 12 mm bar (a rod's end cleat), drawn up z at y 43.5 so that the end of its 80
// leg lies 1.5 into the fin's +y face, as a rod end cleat laid in its strut's plane dips into the rafter's flange,
// the bar's end bolted to the fin: allowed, for the angle and the bar the union joins it to. Set down into the fin
// by its leg's thickness or 10 (the leg lying in it, its whole thickness), or with no bolt through the bar and the
// fin, it is a clash; so is the bar itself running into the fin.
TEST(ModelCheckAllowances, ARodEndCleatDipsIntoTheRafterInItsStrutsPlane) {
  const std::string rule = "rod end cleats lie in their strut's plane";
  const struct {
    const char* what;
    double y;  // where the angle is drawn along y
    bool bolted;
    double bar_y;         // where the bar starts along y
    const char* verdict;  // of the angle's contact with the fin, and of the bar's
    const char* bar_verdict;
  } cases[] = {{"its leg's edge 1.5 into the fin", 43.5, true, 100, "rule", "rule"},
               {"its leg's thickness further in", 40.8, true, 100, kClash, kClash},
               {"10 further in", 33.5, true, 100, kClash, kClash},
               {"no bolt through the bar and the fin", 43.5, false, 100, kClash, kClash},
               {"the bar itself in the fin", 43.5, true, -20, "rule", kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int fin = s.part("PL120*10", "FIN", {0, 0, 0}, {1000, 0, 0});
    const int angle = s.part("L60*80*2.7", "PLATE", {100, c.y, -30}, {100, c.y, 30});
    const int bar = s.part("D12", "PLATE", {100, c.bar_y, 50}, {100, 300, 50});
    ASSERT_GT(s.model.add_part_cut(angle, bar, kObjUnion), 0);
    if (c.bolted) s.bolt({bar, fin}, {100, 200, 50}, {0, 0, 1});
    EXPECT_EQ(s.verdict(angle, fin), expected_verdict(c.verdict, rule));
    EXPECT_EQ(s.verdict(bar, fin), expected_verdict(c.bar_verdict, rule));
  }
}

// A QELM-RON-LR strut the model holds (no joint made it), fitted by a run near its end at y 1400 and drawn at its
// other end to the axis of a QELM-RON-B17516 purlin at y 1000 (through the web at 1030.9..1032.5 from the web's side,
// its end inside the purlin's outline): allowed, its end as the model drew it. Fitted at that end instead (the
// fitting near the contact, off every face), made by a joint, or a member of another name, it is a clash.
TEST(ModelCheckAllowances, AMembersEndTheRunDidNotFitStaysAsDrawn) {
  const std::string rule = "a member the run fitted at one end runs into the member it was drawn to at the other";
  const struct {
    const char* what;
    const char* name;
    double fit;  // the fitting's y
    bool made;
    const char* verdict;
  } cases[] = {{"fitted at its far end", "STRUT", 1300, false, "rule"},
               {"fitted where it meets the purlin", "STRUT", 1025, false, kClash},
               {"made by a joint", "STRUT", 1300, true, kClash},
               {"a member of another name", "BEAM", 1300, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    int strut = 0;
    auto make = [&] { strut = s.part("QELM-RON-LR", c.name, {500, 1400, 0}, {500, 1000, 0}, un); };
    if (c.made)
      s.joint(230000024, purlin, {}, make);
    else
      make();
    const Vec plane[3] = {{500, c.fit, 0}, {600, c.fit, 0}, {500, c.fit, 100}};
    ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    RunRecord r;
    r.changed = {strut};
    std::string verdict;
    for (const CheckFinding& f : clash_rule(s.model, r, 1))
      if (f.text.find("part " + std::to_string(purlin) + " (") != std::string::npos)
        verdict = f.allowed.empty() ? kClash : f.allowed;
    EXPECT_EQ(verdict, expected_verdict(c.verdict, rule));
  }
}

}  // namespace model_check_allowances_strut_test
}  // namespace hostsim
