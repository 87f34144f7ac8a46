// hostsim's check against the slips a developer makes in the connection code: a sample's request is run as the
// product builds it, the model after the run is loaded with the record of what the request made, and one part is
// moved, turned or set as the slip would leave it (the product itself unchanged). On the run as built the check finds
// nothing; with the slip, it must report a finding that no rule of the model allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/model_check_union.h"
#include "hostsim/model_check_run.h"
#include "hostsim/host_conventions.h"
#include "hostsim/solid.h"
#include "tests/e2e_checked_run.h"

namespace model_check_slips_e2e_test {

using hostsim::dot;
using hostsim::Model;
using hostsim::Part;
using hostsim::PartFrame;
using hostsim::Vec;

using SampleRun = e2e::CheckedRun;
using e2e::frame_of;

// The part the request made (or changed) of the name and profile (a profile of "" matches any), the `nth` of them in
// the order made; 0 when there is none.
int made_part(const SampleRun& run, const std::string& name, const std::string& profile = "", int nth = 0) {
  for (const std::vector<int>* list : {&run.record.made, &run.record.changed})
    for (int id : *list) {
      const Part* p = run.model.part(id);
      if (p && p->name == name && (profile.empty() || p->profile == profile) && nth-- == 0) return id;
    }
  return 0;
}

// The part of the profile that the run's check allows by a rule (its text begins with `rule`) to run into another:
// the first such finding that names it first. 0 when there is none.
int allowed_part(const SampleRun& run, const std::string& rule, const std::string& profile) {
  for (const hostsim::CheckFinding& f : hostsim::clash_rule(run.model, run.record, run.record.request)) {
    const std::string named = "(" + profile + " ";
    if (f.allowed.rfind(rule, 0) != 0 || f.text.rfind("part ", 0) != 0) continue;
    const size_t open = f.text.find(" (");
    if (f.text.compare(open + 1, named.size(), named) == 0) return std::stoi(f.text.substr(5, open - 5));
  }
  return 0;
}

// A slip: what the developer did, where (a sample's request) and what it does to the model after the run.
struct Slip {
  const char* what;
  const char* sample;
  int request;
  std::function<void(const SampleRun& run, Model* m)> apply;
};

class ModelCheckSlips : public ::testing::Test {
 protected:
  // The run as built passes; with the slip, the check finds something no rule allows.
  void expect_found(const Slip& slip) {
    SCOPED_TRACE(std::string(slip.sample) + " request " + std::to_string(slip.request) + ": " + slip.what);
    const SampleRun& run = e2e::checked_run(slip.sample, slip.request);
    const std::vector<std::string> found = e2e::slipped_findings(run, [&](Model* m) { slip.apply(run, m); });
    EXPECT_FALSE(found.empty());
    if (std::getenv("QZ_SLIP_FINDINGS"))
      for (const std::string& f : found) std::printf("  %s\n", f.c_str());
  }
};

// Moves a part (with its fittings) by a global vector.
void move(Model* m, int id, const Vec& v) {
  ASSERT_GT(id, 0);
  ASSERT_TRUE(m->move_object(id, v));
}

// The axes of a frame by letter: 'x' along the part, 'y' up its depth, 'z' across its width.
Vec axis_of(const PartFrame& f, char axis) {
  return axis == 'x' ? f.x : axis == 'y' ? f.y : f.z;
}

// Moves the `nth` made part of the name (and profile) by `distance` along an axis of its own frame.
Slip moved(const char* what, const char* sample, int request, const char* name, const char* profile, int nth, char axis,
           double distance) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const int id = made_part(run, name, profile, nth);
            ASSERT_GT(id, 0) << name;
            move(m, id, axis_of(frame_of(*m, id), axis) * distance);
          }};
}

// Moves the part by a global vector.
Slip moved_by(const char* what, const char* sample, int request, const char* name, const char* profile, int nth,
              Vec by) {
  return {what, sample, request,
          [=](const SampleRun& run, Model* m) { move(m, made_part(run, name, profile, nth), by); }};
}

// Changes the part's position codes or offsets.
Slip placed(const char* what, const char* sample, int request, const char* name, const char* profile, int nth,
            std::function<void(hostsim::Placement*)> change) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const int id = made_part(run, name, profile, nth);
            ASSERT_GT(id, 0) << name;
            change(&m->part(id)->pos);
            m->part_changed(id);
          }};
}

// Moves the part's fittings by `distance` along its axis.
Slip fitted(const char* what, const char* sample, int request, const char* name, const char* profile, int nth,
            double distance) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const int id = made_part(run, name, profile, nth);
            ASSERT_GT(id, 0) << name;
            const Vec along = frame_of(*m, id).x * distance;
            bool any = false;
            for (hostsim::PlaneCut& c : m->part(id)->plane_cuts)
              if (!c.line_cut) {
                for (Vec& q : c.p) q = q + along;
                any = true;
              }
            ASSERT_TRUE(any) << "no fitting on part " << id;
            m->part_changed(id);
          }};
}

// A code swapped: the depth code to the other side of the line, the rotation not turned.
hostsim::Placement* swapped_depth(hostsim::Placement* p) {
  p->depth = 3 - p->depth;
  return p;
}

TEST_F(ModelCheckSlips, TheIssuesSlipsAreFindings) {
  const Slip slips[] = {
      placed("sleeve joint 120: the sleeve's depth offset 10 more, set 10 across its purlins", "sleeve_joint_120", 1,
             "SLEEVE", "", 0, [](hostsim::Placement* p) { p->dlz += 10; }),
      moved_by("sleeve joint 120: the welded cleat 10 down into the rafter's flange", "sleeve_joint_120", 1, "CLEAT",
               "", 0, {0, 0, -10}),
      // 6 down: no deeper than the rafter's web (7.1), which the column cleats' rule once took as its bound.
      moved_by("sleeve joint 120: the welded cleat 6 down into the rafter's flange", "sleeve_joint_120", 1, "CLEAT", "",
               0, {0, 0, -6}),
      // The cleat set out 10 from the sleeve's web the wrong way, into it (10 clear of it, its bolts still pass
      // through every part they list: the bearing of the plies along the bolts measures that).
      {"purlin cleat joint 4: the cleat 10 into the sleeve's web", "purlin_cleat_z", 1,
       [](const SampleRun& run, Model* m) {
         const int cleat = made_part(run, "CLEAT"), sleeve = made_part(run, "SLEEVE");
         const PartFrame s = frame_of(*m, sleeve);
         const Vec toward = s.origin - frame_of(*m, cleat).origin;
         move(m, cleat, s.z * (dot(toward, s.z) > 0 ? 10.0 : -10.0));
       }},
  };
  for (const Slip& s : slips) expect_found(s);
}

// A stay's landing standing off the stay bolted to it, as the stay stages once set three of them: the purlin cleat
// joint's stay plate across a gap (8.4 mm beside a sleeve), the sleeve joint's stay cleat and the rafter cleat
// joint's angle by half a 10 mm plate (5.0 mm). The stay then bears on nothing along its bolt.
TEST_F(ModelCheckSlips, AStaysLandingStandingOffTheStayIsAFinding) {
  const Slip slips[] = {
      moved_by("purlin cleat joint 4: the stay plate its thickness off the stay", "purlin_cleat_z_stays", 1,
               "Stay Plate", "", 0, {0, -6, 0}),
      moved_by("sleeve joint 120: the stay cleat 5 off the stay", "sleeve_joint_120", 11, "STAY CLEAT", "", 0,
               {0, -5, 0}),
      moved_by("rafter cleat joint 103: the lipped C's angle 5 off the stay", "rafter_cleat_stay_angles", 1, "PLATE",
               "QELM-RON-HK3", 0, {0, -5, 0}),
  };
  for (const Slip& s : slips) expect_found(s);
}

// Slips of the same kinds in the other joints and macros whose placements the check allows by rule: a position or
// depth code swapped, an offset's sign turned.
TEST_F(ModelCheckSlips, ACodeSwappedOrAnOffsetTurnedIsAFinding) {
  const Slip slips[] = {
      placed("sleeve joint 120, upside-down Z: the cleat's depth code swapped", "sleeve_joint_120_upside_down_z", 1,
             "CLEAT", "", 0, swapped_depth),
      placed("purlin cleat joint 4, Z26520: the sleeve's depth code swapped", "purlin_cleat_z26520", 1, "SLEEVE", "", 0,
             swapped_depth),
      placed("sleeve joint 120, Z17516 sleeve of its purlins' depth: not turned over", "sleeve_joint_120_bolted", 4,
             "SLEEVE", "", 0, [](hostsim::Placement* p) { p->rotation = 0; }),
      placed("purlin cleat joint 4, Z26520: the sleeve's depth offset's sign turned", "purlin_cleat_z26520", 1,
             "SLEEVE", "", 0, [](hostsim::Placement* p) { p->dlz = -p->dlz; }),
      placed("purlin cleat joint 4: the stay's in-plane offset's sign turned", "purlin_cleat_z_stays", 1, "STAY", "", 0,
             [](hostsim::Placement* p) { p->dly = -p->dly; }),
      placed("eaves strut: the strut's end offsets' signs turned", "eaves_strut", 1, "CLEAT", "QELM-RON-HL", 1,
             [](hostsim::Placement* p) {
               p->dx1 = -p->dx1;
               p->dx2 = -p->dx2;
             }),
  };
  for (const Slip& s : slips) expect_found(s);
}

// A fitting 10 mm off, and parts set 10 mm (or a plate's or wall's thickness) into a member or off the place their
// rule gives them.
TEST_F(ModelCheckSlips, AFittingOffOrAPartIntoAMemberIsAFinding) {
  auto rod_cleat = [](const SampleRun& run) { return allowed_part(run, "rod end cleats", "L60*80*2.7"); };
  const Slip slips[] = {
      fitted("tiled roof: a strut's fitting 10 deeper", "tiled_roof", 2, "STRUT", "QELM-RON-LR", 0, 10),
      fitted("tiled roof: a strut's fitting 10 short", "tiled_roof", 2, "STRUT", "QELM-RON-LR", 0, -10),
      moved("restraint: the stay strut 10 into the purlin's web", "restraint", 7, "STRUT", "TRN-REST-STAY", 0, 'y', 10),
      moved("restraint: the stay strut 10 out of the purlin's web", "restraint", 7, "STRUT", "TRN-REST-STAY", 0, 'y',
            -10),
      moved("restraint: the eaves stiffener 10 off the beam's web", "restraint", 8, "CLEAT", "TRN-AKL-230", 0, 'z', 10),
      moved("restraint: the eaves stiffener 10 into the beam's web", "restraint", 8, "CLEAT", "TRN-AKL-230", 0, 'z',
            -10),
      moved("restraint type 5: the strut 10 on into the purlin", "restraint_type5_sides", 2, "STRUT", "MDX-XKW", 0, 'x',
            10),
      moved_by("restraint type 7: the strut drawn off the C purlin's web 10 along the purlin",
               "restraint_lipped_sections_and_packers", 2, "STRUT", "MDX-XKW", 0, {10, 0, 0}),
      moved_by("restraint type 7: the strut drawn off the C purlin's web a plate's thickness further off",
               "restraint_lipped_sections_and_packers", 2, "STRUT", "MDX-XKW", 0, {0, -6, 0}),
      moved_by("restraint on countersunk eaves bolts: the stiffener a packer's thickness off its packer",
               "restraint_lipped_sections_and_packers", 9, "CLEAT", "TRN-AKL-230", 0, {0, -6, 0}),
      moved_by("restraint on countersunk eaves bolts: the stiffener a packer's thickness into its packer",
               "restraint_lipped_sections_and_packers", 9, "CLEAT", "TRN-AKL-230", 0, {0, 6, 0}),
      moved_by("restraint on countersunk eaves bolts: the stiffener 10 off its packer",
               "restraint_lipped_sections_and_packers", 9, "CLEAT", "TRN-AKL-230", 0, {0, -10, 0}),
      {"tiled roof: the rod's end cleat 10 down into the rafter", "tiled_roof_shallow_purlins", 1,
       [&](const SampleRun& run, Model* m) {
         move(m, rod_cleat(run), {0, 0, -10});
       }},
      {"tiled roof: the rod's end cleat its leg's thickness down into the rafter", "tiled_roof_shallow_purlins", 1,
       [&](const SampleRun& run, Model* m) {
         move(m, rod_cleat(run), {0, 0, -2.7});
       }},
      moved_by("level eaves strut: the cleat 10 up", "eaves_strut_level_b30025", 1, "CLEAT", "QELM-RON-AK1", 0,
               {0, 0, 10}),
      moved_by("level eaves strut: its plate 10 up", "eaves_strut_level_b30025", 1, "", "PL125*5", 0, {0, 0, 10}),
      moved_by("level eaves strut: the strut 10 up", "eaves_strut_level_b30025", 1, "CLEAT", "QELM-RON-AL", 0,
               {0, 0, 10}),
      moved_by("counter-formed eaves strut on a B20016: its cleat over the lip its thickness up",
               "eaves_strut_b20520_counter_formed", 2, "CLEAT", "QELM-RON-HK1", 0, {0, 0, 6}),
      moved("eaves strut: the strut 10 on along its axis", "eaves_strut", 1, "CLEAT", "QELM-RON-HL", 1, 'x', 10),
      moved("eaves strut: the strut 10 back along its axis", "eaves_strut", 1, "CLEAT", "QELM-RON-HL", 1, 'x', -10),
      moved("side rail cladding: the column cleat 10 on into the rail", "cladding_column", 1, "CLEAT", "L184*60*6", 1,
            'x', 10),
      moved_by("purlin cleat joint 28: the stub its wall into the cleat", "purlin_cleat_c_stub", 1, "STUB", "", 0,
               {0, 2, 0}),
      moved_by("sleeve joint 120: the stub its wall off the purlin's web", "sleeve_joint_120", 5, "STUB", "", 0,
               {0, 2, 0}),
      moved_by("packed cleat joint 106: the cleat 10 across under the purlin", "packed_cleat_drawn_either_way", 2,
               "CLEAT", "", 0, {0, 10, 0}),
      moved_by("purlin cleat joint 4: the stay plate its thickness along the purlin", "purlin_cleat_z_stays", 1,
               "Stay Plate", "", 0, {0, 6, 0}),
      moved_by("purlin cleat joint 4: the stay plate 10 along the purlin", "purlin_cleat_z_stays", 1, "Stay Plate", "",
               0, {0, 10, 0}),
      moved("sleeve joint 120: the nested sleeve its wall up", "sleeve_joint_120", 1, "SLEEVE", "", 0, 'y', 2),
      moved("sleeve joint 120: the nested sleeve 10 up", "sleeve_joint_120", 1, "SLEEVE", "", 0, 'y', 10),
      moved("sleeve joint 120: the nested sleeve its wall across", "sleeve_joint_120", 1, "SLEEVE", "", 0, 'z', 2),
      moved("purlin cleat joint 4: the nested sleeve its wall up", "purlin_cleat_z", 1, "SLEEVE", "", 0, 'y', 2),
      moved("sleeve joint 120: the turned Z17516 sleeve 10 across", "sleeve_joint_120_bolted", 4, "SLEEVE", "", 0, 'z',
            10),
      moved("sleeve joint 120: the turned Z17516 sleeve its wall up", "sleeve_joint_120_bolted", 4, "SLEEVE", "", 0,
            'y', 2),
      moved("purlin cleat joint 4: the Z26520 sleeve its wall across", "purlin_cleat_z26520", 1, "SLEEVE", "", 0, 'z',
            2),
      moved("purlin cleat joint 4: the Z26520 sleeve its wall the other way", "purlin_cleat_z26520", 1, "SLEEVE", "", 0,
            'z', -2),
      moved("purlin cleat joint 4: the Z26520 sleeve 10 up", "purlin_cleat_z26520", 1, "SLEEVE", "", 0, 'y', 10),
      moved("sleeve joint 120: the upside-down Z's cleat 10 off the web", "sleeve_joint_120_upside_down_z", 1, "CLEAT",
            "", 0, 'z', 10),
      moved("sleeve joint 120: the upside-down Z's cleat 10 into the web", "sleeve_joint_120_upside_down_z", 1, "CLEAT",
            "", 0, 'z', -10),
      moved("tie clamp: the clamp plate its thickness across", "bay_ties_roof", 1, "CLAMP PLATE", "", 0, 'z', 5),
      moved("tie clamp: the clamp plate 10 across", "bay_ties_roof", 1, "CLAMP PLATE", "", 0, 'z', 10),
      moved_by("rafter cleat joint 103: a lapped purlin 10 across", "rafter_cleat", 5, "PURLIN", "", 1, {0, 10, 0}),
  };
  for (const Slip& s : slips) expect_found(s);
}

// The allowed contact as the run built it: the check on the run allows a contact by the rule (its text begins with
// `rule`); with the slip, a finding. Each slip below moves a part where an allowance once took it, however far.
class ModelCheckBoundedRules : public ModelCheckSlips {
 protected:
  void expect_allowed_then_found(const std::string& rule, const Slip& slip) {
    SCOPED_TRACE(std::string(slip.sample) + " request " + std::to_string(slip.request) + ": " + slip.what);
    const SampleRun& run = e2e::checked_run(slip.sample, slip.request);
    std::vector<hostsim::CheckFinding> all = hostsim::check_run(run.model, run.record, run.record.request);
    for (hostsim::CheckFinding& f : hostsim::union_rule(run.model, run.record, run.record.request)) all.push_back(f);
    for (hostsim::CheckFinding& f : hostsim::clash_rule(run.model, run.record, run.record.request)) all.push_back(f);
    const bool allowed = std::any_of(all.begin(), all.end(),
                                     [&](const hostsim::CheckFinding& f) { return f.allowed.rfind(rule, 0) == 0; });
    EXPECT_TRUE(allowed) << "no contact allowed by \"" << rule << "\" as built";
    expect_found(slip);
  }
};

// Moves a part the run was given (not made) by a global vector.
Slip given_moved(const char* what, const char* sample, int request, int part, Vec by) {
  return {what, sample, request, [=](const SampleRun&, Model* m) { move(m, part, by); }};
}

// The end angle or plate a union joins to a strut, moved `distance` along the strut past the strut's end it lies
// at (the end nearer to it): the first of the profile whose contact the strut end rule allows as built, else the
// first made.
Slip end_part_past_the_strut(const char* what, const char* sample, int request, const char* profile, double distance) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const int allowed = allowed_part(run, "strut ends reach through the walls", profile);
            const int end = allowed ? allowed : made_part(run, "PLATE", profile);
            ASSERT_GT(end, 0) << profile;
            int strut = 0;
            for (const auto& u : m->part(end)->unions) strut = u.first;
            for (const auto& kv : m->parts())
              for (const auto& u : kv.second.unions)
                if (u.first == end) strut = kv.first;
            ASSERT_GT(strut, 0) << "no strut joined to part " << end;
            const PartFrame s = frame_of(*m, strut), e = frame_of(*m, end);
            const double along = dot(e.origin - s.origin, s.x);
            move(m, end, s.x * (along > s.length / 2 ? distance : -distance));
          }};
}

TEST_F(ModelCheckBoundedRules, AStrutRunOnFurtherPastItsEndBoltIsAFinding) {
  const std::string rule = "a strut's end runs past its end bolt unsnipped";
  expect_allowed_then_found(rule, placed("eaves strut: the strut laid 50 further out at its start", "eaves_strut", 1,
                                         "CLEAT", "QELM-RON-HL", 1, [](hostsim::Placement* p) { p->dx1 -= 50; }));
  expect_allowed_then_found(
      rule, placed("inclined eaves strut: the strut laid 50 further out at its start", "eaves_strut_far_end_inclined",
                   1, "CLEAT", "QELM-RON-AL", 0, [](hostsim::Placement* p) { p->dx1 -= 50; }));
}

TEST_F(ModelCheckBoundedRules, ARestraintCleatOrStrutOffItsSeamIsAFinding) {
  const std::string drawn = "a part drawn to a thin-walled member's face crosses its walls there";
  const std::string joined = "a cleat joined over a strut's end crosses its walls";
  expect_allowed_then_found(
      joined, placed("restraint type 5: the purlin cleat 10 off its back mark", "restraint_type5_sides", 11, "CLEAT",
                     "MDX-JC", 0, [](hostsim::Placement* p) { p->dly += 10; }));
  expect_allowed_then_found(
      joined, placed("restraint type 5: the eaves cleat 10 off its back mark", "restraint_type5_sides", 11, "CLEAT",
                     "MDX-WS", 0, [](hostsim::Placement* p) { p->dly += 10; }));
  expect_allowed_then_found(
      drawn, placed("restraint type 5: the strut's depth offset with its sign turned", "restraint_type5_sides", 1,
                    "STRUT", "MDX-XKW", 0, [](hostsim::Placement* p) { p->dlz = -p->dlz; }));
  expect_allowed_then_found(drawn, placed("restraint type 5 from the far end: the strut's depth offset with its sign "
                                          "turned",
                                          "restraint_type5_sides", 11, "STRUT", "MDX-XKW", 0,
                                          [](hostsim::Placement* p) { p->dlz = -p->dlz; }));
}

// The Ternik type 4 restraint draws its strut and the KIJ cleat on the purlin to the purlin's face; the strut stands off
// the cleat's line by its depth offset and the cleat by its back mark. Either set elsewhere (the offset's sign turned,
// on a purlin drawn either way; the cleat 10 either way off its back mark) crosses the purlin's walls where the joint
// puts neither.
TEST_F(ModelCheckBoundedRules, ATernikRestraintStrutOrCleatOffTheJointsLineIsAFinding) {
  const std::string drawn = "a part drawn to a thin-walled member's face crosses its walls there";
  expect_allowed_then_found(drawn, placed("restraint type 4: the strut's depth offset with its sign turned", "restraint",
                                          7, "STRUT", "TRN-REST-STAY", 0,
                                          [](hostsim::Placement* p) { p->dlz = -p->dlz; }));
  expect_allowed_then_found(drawn, placed("restraint type 4 from a purlin drawn the other way: the strut's depth "
                                          "offset with its sign turned",
                                          "restraint_strut_to_bottom_flange", 4, "STRUT", "TRN-REST-STAY", 0,
                                          [](hostsim::Placement* p) { p->dlz = -p->dlz; }));
  for (const double d : {10.0, -10.0}) {
    SCOPED_TRACE(d);
    expect_allowed_then_found(drawn, placed("restraint type 4: the KIJ cleat off its back mark", "restraint", 7,
                                            "CLEAT", "TRN-KIJ", 0, [d](hostsim::Placement* p) { p->dly += d; }));
  }
}

// The rafter restraint sets its strut out from the third cleat it lays on the rafter by twice the purlin's back mark
// less the strut's width and the two cleats' thicknesses (11.0 apart, joined by a union); the third cleat moved by
// its thickness or by 10, toward the strut or away, is a finding.
TEST_F(ModelCheckBoundedRules, ARafterRestraintsThirdCleatOffItsGapIsAFinding) {
  const std::string rule = "the eaves restraint joins its strut to the cleats it sets it out from";
  for (const double d : {3.0, -3.0, 10.0, -10.0}) {
    SCOPED_TRACE(d);
    expect_allowed_then_found(rule, moved("rafter restraint type 9: the third cleat moved across", "restraint_type9_sides",
                                          1, "CLEAT", "L165*66*3", 0, 'z', d));
  }
}

// The restraint joint draws its strut's line from the cleat's line and sets the strut off it by its depth offset;
// shortened by its end offset there, the strut stands apart from the cleat (4.0 beside a Ternik eaves cleat, 3.7
// on a type 5 brace, 0.8 beside a Mordax cleat skewed in plan whose strut's line the type 7 shifts off the cleat's,
// 10.0 above the cleat a type 4 or 8 lays on the eaves member's flange, 10.0 off the leg on the eaves member of a
// cleat whose standing leg lies on the other side of the inverted type 6 strut's line). The strut moved across (its
// z) by a plate's thickness or by 10 either way, or set to the other side of its line (the depth offset's sign
// turned), is a finding.
TEST_F(ModelCheckBoundedRules, ARestraintStrutOffTheLineItsCleatSetsItOutFromIsAFinding) {
  const std::string rule = "the eaves restraint joins its strut to the cleats it sets it out from";
  struct Case {
    const char* what;
    const char* sample;
    int request;
    const char* strut;
  };
  const Case cases[] = {
      {"Ternik type 0 beside its eaves cleat", "restraint_lipped_sections_and_packers", 7, "TRN-REST-STAY"},
      {"Ternik type 5 beside its eaves cleat", "restraint_type5_sides", 13, "TRN-REST-STAY"},
      {"Mordax type 7 beside its eaves cleat, skewed", "restraint_lipped_sections_and_packers", 1, "MDX-XKW"},
      {"Ternik type 4 above its flange cleat", "restraint_strut_to_bottom_flange", 4, "TRN-REST-STAY"},
      {"Mordax type 8 above its flange cleat", "restraint_strut_to_bottom_flange", 5, "MDX-XKW"},
      {"Mordax type 6 inverted, off the leg of an eaves cleat run from its hole",
       "restraint_lipped_sections_and_packers", 12, "MDX-XKW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const double d : {5.0, -5.0, 6.0, -6.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(
          rule, moved("restraint: the strut moved across its line", c.sample, c.request, "STRUT", c.strut, 0, 'z', d));
    }
    expect_allowed_then_found(
        rule, placed("restraint: the strut's depth offset with its sign turned", c.sample, c.request, "STRUT", c.strut,
                     0, [](hostsim::Placement* p) { p->dlz = -p->dlz; }));
  }
}

// The strut set 10 toward its cleats (its depth offset 10 less, as the joint counts it) where it lies against them
// as built: it then stands beside the cleats, apart from them, where the joint sets out no strut.
TEST_F(ModelCheckBoundedRules, ARestraintStrutSet10TowardItsCleatsIsAFinding) {
  struct Case {
    const char* sample;
    int request;
    const char* strut;
  };
  const Case cases[] = {{"restraint", 1, "TRN-REST-STAY"},
                        {"restraint_type5_sides", 1, "MDX-XKW"},
                        {"restraint_lipped_sections_and_packers", 5, "TRN-REST-STAY"}};
  for (const Case& c : cases)
    expect_found(placed("restraint: the strut's depth offset 10 less", c.sample, c.request, "STRUT", c.strut, 0,
                        [](hostsim::Placement* p) { p->dlz += 10; }));
}

// A cleat the restraint's strut is joined to, moved `distance` along the member it lies on (the part the request
// connects that its solid touches). Where `away`, the way that leaves the strut: where the cleat so moved still
// touches the strut (slid along it), it is moved `distance` the other way instead.
Slip restraint_cleat_along_its_member(const char* sample, int request, const char* profile, double distance,
                                      bool away) {
  return {
      "restraint: a cleat 10 along its member", sample, request, [=](const SampleRun& run, Model* m) {
        const int cleat = made_part(run, "CLEAT", profile), strut = made_part(run, "STRUT");
        ASSERT_GT(cleat, 0) << profile;
        ASSERT_GT(strut, 0);
        int member = 0;
        for (int id : run.record.connects)
          if (m->part(id) &&
              hostsim::solid_distance(m->part_own_solid(cleat), m->part_solid(id)) <= hostsim::kCheckTouch)
            member = id;
        ASSERT_GT(member, 0) << "no member under cleat " << cleat;
        const Vec x = frame_of(*m, member).x;
        move(m, cleat, x * distance);
        if (away && hostsim::solid_distance(m->part_own_solid(cleat), m->part_own_solid(strut)) <= hostsim::kCheckTouch)
          move(m, cleat, x * (-2 * distance));
      }};
}

// Each cleat the restraint's strut is joined to, moved 10 along the member it lies on away from the strut: the
// strut's line is no longer drawn from the cleat's and the gap it leaves is no allowed one. The rafter restraint's
// third cleat, moved 10 along the rafter either way, keeps its gap to the strut but not its back mark.
TEST_F(ModelCheckBoundedRules, ARestraintCleatMoved10AlongItsMemberIsAFinding) {
  struct Case {
    const char* sample;
    int request;
    const char* eaves_cleat;
    const char* purlin_cleat;
  };
  const Case cases[] = {
      {"restraint", 1, "TRN-STAY-CLT", "TRN-KIJ"},          {"restraint", 24, "TRN-STAY-CLT", "TRN-KIJ"},
      {"restraint_type5_sides", 20, "MDX-WS", "MDX-JC"},    {"restraint_type9_sides", 1, "L165*66*3", "TRN-KIJ"},
      {"restraint_type9_sides", 3, "L165*66*3", "TRN-KIJ"}, {"restraint_type9_sides", 4, "L165*66*3", "TRN-KIJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eaves_cleat);
    expect_found(restraint_cleat_along_its_member(c.sample, c.request, c.eaves_cleat, 10, true));
    expect_found(restraint_cleat_along_its_member(c.sample, c.request, c.purlin_cleat, 10, true));
  }
  const std::string rule = "the eaves restraint joins its strut to the cleats it sets it out from";
  for (const int request : {1, 3, 4})
    for (const double d : {3.0, -3.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(
          rule, restraint_cleat_along_its_member("restraint_type9_sides", request, "L165*66*3", d, false));
    }
}

// The eaves stanchion joint's counter-formed cleat (the HK1 angle the eaves strut macro lays over a lipped C's lip)
// on the two C205 eaves beams, standing off them where the joint sets it out. Set out 10 further off the beams' webs
// (with its bolts through the beams' flanges, which the joint sets out from the cleat's line), or a plate's thickness
// further, or 10 nearer: its bolts' gaps are findings, the flange bolts' too, where the bolt's axis comes to lie in
// the lip's wall: the counter-formed strut's rule over the lip takes no cleat of another joint.
TEST_F(ModelCheckBoundedRules, AnEavesStanchionCleatOffItsSetOutIsAFinding) {
  const std::string rule = "an eaves cleat stands off its eaves member where the eaves joints set it out";
  for (const double d : {6.0, 10.0, -10.0}) {
    SCOPED_TRACE(d);
    expect_allowed_then_found(
        rule, {"eaves stanchion: the counter-formed cleat set out across the webs", "eaves_stanchion_c205", 1,
               [d](const SampleRun& run, Model* m) {
                 const int cleat = made_part(run, "CLEAT", "QELM-RON-HK1");
                 ASSERT_GT(cleat, 0);
                 const PartFrame beam = frame_of(*m, 1011);
                 move(m, cleat, beam.z * d);
                 for (int id : run.record.made) {
                   const auto g = m->bolt_groups().find(id);
                   if (g != m->bolt_groups().end() && std::fabs(dot(hostsim::unit(g->second.axis), beam.y)) > 0.999)
                     move(m, id, beam.z * d);
                 }
               }});
  }
}

// The strut end joint's angle or plate laid past its strut's end, through the purlin's web: on the strut ends drawn
// square to their purlins (no contact as built), and where a strut between purlins of different depths leans and
// its angle's edge crosses the web as the joint lays it (allowed as built).
TEST_F(ModelCheckBoundedRules, AStrutEndsAngleOrPlatePastItsStrutsEndIsAFinding) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  for (const double d : {5.0, 10.0}) {
    SCOPED_TRACE(d);
    expect_found(end_part_past_the_strut("strut end joint: the LR's angle past the strut's end", "strut_ends", 1,
                                         "L60*80*2.7", d));
    expect_found(
        end_part_past_the_strut("strut end joint: the LV's plate past the strut's end", "strut_ends", 2, "PL60*2", d));
    expect_found(end_part_past_the_strut("strut end joint: the XQ's angle past the strut's end", "strut_ends", 7,
                                         "L60*80*2.7", d));
    expect_allowed_then_found(rule, end_part_past_the_strut("tiled roof: a leaning strut's angle past its end",
                                                            "tiled_roof_shallow_purlins", 1, "L60*80*2.7", d));
    expect_allowed_then_found(rule,
                              end_part_past_the_strut("tiled roof: a leaning strut's plate past its end",
                                                      "strut_ends_leaning_backing_plates_turned", 2, "PL60*2", d));
  }
}

// A strut end fitted elsewhere along its strut, as a slip in the strut end joint's face fitting leaves it: the
// strut's fitting the request made moved `distance` along the strut toward the face (deeper; negative: short of it),
// with the end angle or plate a union joins to the strut there and the bolt groups through the strut, which the joint
// lays on the fitted end.
Slip end_fitted_along(const char* what, const char* sample, int request, int strut, double distance) {
  return {
      what, sample, request, [=](const SampleRun& run, Model* m) {
        hostsim::Part* s = m->part(strut);
        ASSERT_NE(s, nullptr);
        const PartFrame f = frame_of(*m, strut);
        const Vec middle = (f.origin + f.x_point) * 0.5;
        Vec by(0, 0, 0);
        for (hostsim::PlaneCut& c : s->plane_cuts)
          if (!c.line_cut && std::find(run.record.made.begin(), run.record.made.end(), c.id) != run.record.made.end()) {
            by = f.x * (dot(c.p[0] - middle, f.x) > 0 ? distance : -distance);
            for (Vec& q : c.p) q = q + by;
          }
        ASSERT_GT(hostsim::norm(by), 0.0) << "no fitting the request made on strut " << strut;
        m->part_changed(strut);
        for (int id : run.record.made) {
          const hostsim::Part* p = m->part(id);
          bool joined = false;
          if (p)
            for (const auto& u : p->unions) joined = joined || u.first == strut;
          for (const auto& u : s->unions) joined = joined || u.first == id;
          const hostsim::BoltGroup* g = m->bolt_group(id);
          if (joined || (g && std::find(g->parts.begin(), g->parts.end(), strut) != g->parts.end())) move(m, id, by);
        }
      }};
}

// The strut end joint fits a strut starting at the purlin to the backing plate's face (the plate on the web toward
// the strut, strut_ends_all_drawn_back 18; on a strut leaning between purlins of different depths, the turned bay).
// Fitted 10 deeper, its end lies within the plate, the web or the other strut's end, no face the joint fits at; 3
// deeper, within the plate; the plate's thickness (6) deeper, on the web's face behind the plate, which the joint
// given the plate does not fit it to; 10 short, it stands off the face: each a finding.
TEST_F(ModelCheckBoundedRules, AStrutEndFittedDeeperOrShortOfItsFaceIsAFinding) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  const auto slip = [](const char* sample, int request, int strut, double d) {
    return end_fitted_along("strut end joint: the starting strut's face fitting moved along it", sample, request, strut,
                            d);
  };
  for (const double d : {3.0, 6.0, 10.0, -10.0}) {
    SCOPED_TRACE(d);
    expect_found(slip("strut_ends_all_drawn_back", 18, 1214, d));  // no contact as built
    expect_allowed_then_found(rule, slip("strut_ends_leaning_backing_plates_turned", 1, 1100, d));
  }
}

// A strut end's bolt row listing the strut alone, not the purlin (nor the backing plate): each group the request made
// that lists the strut and no other strut. On a roof pitched 9 degrees whose purlins are drawn with their webs
// upright, a strut starting at the purlin leans against the web and its angle stands off it by the lean (5.5 at its
// bolts); the row's shafts still run through the web, undrilled: a finding, as where the angle bears on the web.
Slip row_listing_the_strut_alone(const char* what, const char* sample, int request, int strut) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            int rows = 0;
            for (int id : run.record.made) {
              hostsim::BoltGroup* g = m->bolt_group(id);
              if (!g || std::find(g->parts.begin(), g->parts.end(), strut) == g->parts.end()) continue;
              const bool another = std::any_of(g->parts.begin(), g->parts.end(), [&](int p) {
                return p != strut && m->part(p) && m->part(p)->name == "STRUT";
              });
              if (another) continue;
              g->parts = {strut};
              ++rows;
            }
            ASSERT_GT(rows, 0) << "no row of strut " << strut;
          }};
}

TEST_F(ModelCheckSlips, AStrutEndsRowListingTheStrutAloneIsAFinding) {
  const struct {
    const char* sample;
    int request, strut;
  } cases[] = {
      {"strut_ends_upright_webs_on_a_pitched_roof", 1, 1100},   // an LR starting, its angle off the web by the lean
      {"strut_ends_upright_webs_on_a_pitched_roof", 10, 1400},  // the same struts listed the other way
      {"strut_ends_upright_webs_on_a_pitched_roof", 1, 1200},   // the LR ending there
      {"strut_ends", 1, 1101},                                  // on purlins square to the struts
  };
  for (const auto& c : cases)
    expect_found(
        row_listing_the_strut_alone("strut end joint: the row lists the strut alone", c.sample, c.request, c.strut));
}

// A Z20520 sleeve on its Z20016 purlins' line, resting on a back-to-back pair of rafters, reaches 2.5 past their
// undersides into both rafters' top flanges: allowed into the rafter the joint was run for and into its twin. Set its
// wall lower, or 10 lower, it runs into them deeper: a finding.
TEST_F(ModelCheckBoundedRules, ASleeveSetLowerIntoTheRaftersItsPurlinsRestOnIsAFinding) {
  const std::string rule = "a sleeve deeper than its purlins reaches past their flanges";
  for (const int request : {1, 2})
    for (const double d : {2.0, 10.0})
      expect_allowed_then_found(rule, moved_by("sleeve joint 120 on twin rafters: the sleeve set lower",
                                               "sleeve_joint_120_twin_rafters", request, "SLEEVE", "", 0, {0, 0, -d}));
}

// Two parts the run was given, drawn apart where the joint's parts lie together: the twin of a flat rafter pair
// drawn below its partner, a lap's packer off the other. Only the strut end joint's extra part may stand off its
// purlin as drawn (strut_ends_plates_off_the_web), within the bolts' reach.
TEST_F(ModelCheckBoundedRules, GivenPartsApartWhereTheJointLaysThemTogetherAreFindings) {
  const std::string rule = "the strut end joint's extra part stands off its purlin as the model draws it";
  expect_allowed_then_found(rule, {"strut end joint: the backing plate 40 off the web, as drawn",
                                   "strut_ends_plates_off_the_web", 3, [](const SampleRun&, Model* m) {
                                     move(m, 2009, {0, -20, 0});  // 20 further off than drawn: past the bolts' reach
                                   }});
  for (const double d : {3.0, 10.0})
    expect_found(given_moved("sleeve joint 120: the flat rafter's twin drawn below its partner",
                             "sleeve_joint_120_bolted", 3, 1062, {0, 0, -d}));
  for (const double d : {6.0, 10.0})
    expect_found(
        given_moved("lap joint 163: the outer packer drawn off the other", "purlin_lap_bolts", 1, 1023, {0, -d, 0}));
}

// The strut end joint fits a strut starting at a purlin to the face of the backing plate the model draws on the
// web (the extra part): a strut leaning between purlins of different depths stands off that face by its lean at its
// angle's bolt (strut_ends_leaning_on_backing_plates, the plate 6 thick on the web, listed start-first and end-first),
// and the strut on a plate drawn 40 off the web bears on it (strut_ends_plates_off_the_web, the plate standing off
// the web as drawn). The plate moved across the web off the face the strut was fitted to, by its thickness or by 10,
// either way: a finding.
TEST_F(ModelCheckBoundedRules, AStrutFittedToABackingPlateWhereThePlateIsNotIsAFinding) {
  const std::string lean = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const std::string as_drawn = "the strut end joint's extra part stands off its purlin as the model draws it";
  const struct {
    const std::string& rule;
    const char* sample;
    int request, plate;
  } cases[] = {
      {lean, "strut_ends_leaning_on_backing_plates", 1, 1500},
      {lean, "strut_ends_leaning_on_backing_plates", 10, 1600},
      {as_drawn, "strut_ends_plates_off_the_web", 3, 2009},
  };
  for (const auto& c : cases)
    for (const double d : {6.0, -6.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(c.rule, {"strut end joint: the backing plate moved across the purlin's web", c.sample,
                                         c.request, [&c, d](const SampleRun&, Model* m) {
                                           move(m, c.plate, frame_of(*m, 1012).z * d);
                                         }});
    }
}

// The parts the request made of a name, in the order made.
std::vector<int> made_parts(const SampleRun& run, const std::string& name) {
  std::vector<int> out;
  for (int id : run.record.made)
    if (const Part* p = run.model.part(id); p && p->name == name) out.push_back(id);
  return out;
}

// The bolt groups the request made that hold a bolt within 1 mm of `at`.
std::vector<int> made_groups_at(const SampleRun& run, const Vec& at) {
  std::vector<int> out;
  for (int id : run.record.made)
    if (const auto g = run.model.bolt_groups().find(id); g != run.model.bolt_groups().end())
      for (const Vec& q : g->second.positions)
        if (hostsim::norm(q - at) <= 1.0) {
          out.push_back(id);
          break;
        }
  return out;
}

// Sets one of a part's points anew.
void repoint(Model* m, int id, size_t point, const Vec& at) {
  ASSERT_LT(point, m->part(id)->points.size());
  m->part(id)->points[point] = at;
  m->part_changed(id);
}

// Every rafter stay the request made ending `nearer` mm nearer the rafter's centre than the joint's reach puts it,
// its bolt through the purlin with it: the stay's upper point (its purlin end) moved toward its landing, level.
Slip stays_ending_nearer(const char* what, const char* sample, int request, double nearer) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const std::vector<int> stays = made_parts(run, "STAY");
            ASSERT_FALSE(stays.empty());
            for (int stay : stays) {
              const std::vector<Vec> points = run.model.part(stay)->points;
              ASSERT_EQ(points.size(), 2u);
              const size_t upper = points[1].z > points[0].z ? 1 : 0;
              Vec toward = points[1 - upper] - points[upper];
              toward.z = 0;
              const Vec by = hostsim::unit(toward) * nearer;
              for (int g : made_groups_at(run, points[upper])) move(m, g, by);
              repoint(m, stay, upper, points[upper] + by);
            }
          }};
}

// The joints give a stay its reach from the rafter's centre (the joint's own, else its row's) and land it low on the
// rafter; a reach given short of the connection's cleat or of the rafter's flange takes the stay's leg through them.
// Each stay ending nearer the centre than its reach (by a plate's thickness or by 10, its purlin bolt with it), a
// finding.
TEST_F(ModelCheckBoundedRules, AStayEndingNearerTheRaftersCentreThanItsReachIsAFinding) {
  const std::string rule = "a rafter stay leaning from its landing";
  const struct {
    const char* sample;
    int request;
  } cases[] = {{"purlin_cleat_sleeve_and_stay_reach", 1},
               {"purlin_cleat_sleeve_and_stay_reach", 2},
               {"sloped_and_neighbouring_members", 1},
               {"rafter_cleat_rows_off_middle", 7}};
  for (const auto& c : cases)
    for (const double d : {6.0, 10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(rule, stays_ending_nearer("stays ending nearer the rafter's centre than their reach",
                                                          c.sample, c.request, d));
    }
}

// Every landing the request made of the name (with its bolts and welds) and the landing end of each stay it made,
// moved up by the landing's middle mirrored on the primary's axis: the drop from the axis turned up.
Slip landings_turned_up(const char* what, const char* sample, int request, const char* landing) {
  return {what, sample, request, [=](const SampleRun& run, Model* m) {
            const std::vector<int> landings = made_parts(run, landing);
            ASSERT_FALSE(landings.empty());
            int primary = 0;
            for (const auto& kv : run.model.joints())
              if (kv.first == run.record.object) primary = kv.second.primary;
            ASSERT_GT(primary, 0);
            const std::vector<Vec>& line = run.model.part(landings[0])->points;
            const double middle = (line.front().z + line.back().z) / 2;
            const Vec up{0, 0, 2 * (frame_of(run.model, primary).origin.z - middle)};
            for (int id : run.record.made) {
              bool held = std::count(landings.begin(), landings.end(), id) > 0;
              if (const auto g = run.model.bolt_groups().find(id); g != run.model.bolt_groups().end())
                for (int l : landings) held = held || std::count(g->second.parts.begin(), g->second.parts.end(), l);
              if (const auto w = run.model.welds().find(id); w != run.model.welds().end())
                held = std::count(landings.begin(), landings.end(), w->second.secondary_part) > 0;
              if (held) move(m, id, up);
            }
            for (int stay : made_parts(run, "STAY")) {
              const std::vector<Vec>& points = run.model.part(stay)->points;
              const size_t lower = points[0].z < points[1].z ? 0 : 1;
              repoint(m, stay, lower, points[lower] + up);
            }
          }};
}

// The joints land their stays low on the rafter: the sleeve joint on an I section on stay cleats or welded plates
// above its lower flange (dropped from the rafter's axis). The drop turned up puts the landings under the upper
// flange, and each stay, landed there, leans across that flange on its way to the purlin: a finding, where the
// joint gives the stays' reach too.
TEST_F(ModelCheckSlips, StayLandingsPutUnderTheUpperFlangeAreFindings) {
  const char* what = "sleeve joint 120: the stays' landings dropped up from the rafter's axis, under its upper flange";
  for (const int request : {11, 12}) expect_found(landings_turned_up(what, "sleeve_joint_120", request, "STAY CLEAT"));
  expect_found(landings_turned_up(what, "sloped_and_neighbouring_members", 1, "PLATE"));
}

// The stay cleat detail centres each cleat on the bolt it puts through both cleats and the member. The cleat on the
// member's back that crosses a same-facing neighbour's web, moved along its line (by a plate's thickness or 10,
// either way) off its bolt, or with its bolt (the other cleat then off it), is a finding.
TEST_F(ModelCheckBoundedRules, AStayCleatAlongItsLineOffItsBoltIsAFinding) {
  const std::string rule = "a stay cleat on its member's web crosses the web of a neighbour";
  for (const int request : {6, 7, 8, 9})
    for (const double d : {6.0, 10.0, -10.0})
      for (const bool with_its_bolt : {false, true}) {
        SCOPED_TRACE(std::to_string(d) + (with_its_bolt ? " with its bolt" : " alone"));
        expect_allowed_then_found(
            rule, {"stay cleat detail: the back cleat along its line", "sloped_and_neighbouring_members", request,
                   [d, with_its_bolt, rule](const SampleRun& run, Model* m) {
                     const int cleat = allowed_part(run, rule, "BLL100*50*10");
                     ASSERT_GT(cleat, 0);
                     const Vec by = frame_of(*m, cleat).x * d;
                     move(m, cleat, by);
                     if (with_its_bolt)
                       for (const auto& kv : run.model.bolt_groups())
                         if (std::count(kv.second.parts.begin(), kv.second.parts.end(), cleat)) move(m, kv.first, by);
                   }});
      }
}

// Web cleat joint 109 cuts a rail deeper than the primary's clear depth back from the web's face by its row's
// largest cutback (60 in the sample's table), short of the flange tips (79.5 out on a UB305): web_cleat 6 to 8, on
// both faces of a UB305 turned 0.3 degree and on one turned 0.45 degree the other way, the rail's flanges in the
// beam's from its end to their tips. The rail's end fitted by the cleat's thickness (4) or 10 nearer the web or
// further from it, still short of the tips: a finding.
TEST_F(ModelCheckBoundedRules, ARailCutBackOtherThanItsRowsLargestCutbackIsAFinding) {
  const std::string rule = "a rail the web cleat joint cut back no further than its table allows";
  for (const int request : {6, 7, 8})
    for (const double d : {4.0, -4.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(rule, fitted("web cleat joint 109: the rail's end fitted off its cutback", "web_cleat",
                                             request, "RAIL", "", 0, d));
    }
}

// The packed cleat that no weld joins: with cleats on both sides, joint 106 welds one to the rafter and sets the
// other out at the same place on the web's other face.
int unwelded_cleat(const SampleRun& run, const Model& m) {
  for (int nth = 0;; ++nth) {
    const int id = made_part(run, "CLEAT", "", nth);
    if (id == 0) return 0;
    bool welded = false;
    for (const auto& kv : m.welds()) welded = welded || kv.second.secondary_part == id || kv.second.main_part == id;
    if (!welded) return id;
  }
}

// Joint 106 with cleats on both sides of a purlin (packed_cleat_skewed_either_way 8 to 10: square, reversed, and
// 0.45 degree off square turned over): the cleat that is not welded stands on the rafter's flange tips beside the
// welded one, its foot across the purlin's flange. Moved up or down the purlin (along its own line) by a packer's
// thickness (6) or by 10, away from the welded one: a finding.
TEST_F(ModelCheckBoundedRules, APackedCleatSetOffTheWeldedOneBesideItIsAFinding) {
  const std::string rule = "a part drawn to a thin-walled member's face crosses its walls there";
  for (const int request : {8, 9, 10})
    for (const double d : {6.0, -6.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(rule, {"packed cleat joint 106: the cleat beside the welded one moved up the purlin",
                                       "packed_cleat_skewed_either_way", request, [d](const SampleRun& run, Model* m) {
                                         const int id = unwelded_cleat(run, *m);
                                         ASSERT_GT(id, 0);
                                         move(m, id, frame_of(*m, id).x * d);
                                       }});
    }
}

// Packed cleat joint 110 centres each cleat on its bolts to the purlin, at the height its sleeve row gives them (on
// the samples' 200-deep purlins, the purlin's axis): packed_cleat_long_cleats 1 and 3, cleats 250 long on a PLY-Z20016
// and a HALV-X, each across the flange on its side. Everything the joint made (cleats, packers and bolts) moved up or
// down together by a packer's thickness (6) or by 10: a finding.
TEST_F(ModelCheckBoundedRules, APackedCleatWithItsBoltsOffItsRowsHeightIsAFinding) {
  const std::string rule = "a packed cleat longer than its purlin is deep crosses the flange on its side";
  for (const int request : {1, 3})
    for (const double d : {6.0, -6.0, 10.0, -10.0}) {
      SCOPED_TRACE(d);
      expect_allowed_then_found(rule, {"packed cleat joint 110: the cleats, packers and bolts moved up",
                                       "packed_cleat_long_cleats", request, [d](const SampleRun& run, Model* m) {
                                         for (int id : run.record.made)
                                           if (m->part(id) || m->bolt_group(id)) move(m, id, {0, 0, d});
                                       }});
    }
}

// Joint 106's welded cleat at the rafter's bottom flange, on a post leaning 0.45 degree along the rafter
// (packed_cleat_skewed_either_way 6 and 7, one way and the other): set out where the post's axis meets the face,
// square to the post, its ends 57 and 243 from the axis up and down the post's depth (the second runs 1.9 into the
// flange). Moved up into the flange by a packer's thickness (6) or 10, slid along its own line (up the post's depth)
// by its leg's thickness (10) either way or by 1, 10 off the post's web (across it), or through the web to its other
// face (the web's thickness and the cleat's leg): a finding.
TEST_F(ModelCheckBoundedRules, AWeldedPackedCleatOnAFlangeFaceOffWhereThePostMeetsItIsAFinding) {
  const std::string rule = "a welded packed cleat on a flange face leans into it by its secondary's lean";
  const struct {
    const char* what;
    char axis;  // of the post's frame, or 'l' along the cleat's line
    double by;
  } moves[] = {{"6 up into the flange", 'x', 6.0},
               {"10 up into the flange", 'x', 10.0},
               {"slid its leg's thickness along its line", 'l', 10.0},
               {"slid its leg's thickness back along its line", 'l', -10.0},
               {"slid 1 along its line", 'l', 1.0},
               {"10 off the post's web", 'z', 10.0},
               {"10 into the post's web", 'z', -10.0}};
  for (const int request : {6, 7})
    for (const auto& mv : moves) {
      SCOPED_TRACE(mv.what);
      expect_allowed_then_found(
          rule, {"packed cleat joint 106: the welded cleat moved", "packed_cleat_skewed_either_way", request,
                 [&mv](const SampleRun& run, Model* m) {
                   const int cleat = made_part(run, "CLEAT");
                   ASSERT_GT(cleat, 0);
                   const int post = run.model.joints().begin()->second.secondaries.at(0);
                   const PartFrame f = frame_of(*m, post);
                   const Vec up = f.x * (dot(f.x, Vec(0, 0, 1)) > 0 ? 1.0 : -1.0);
                   const Vec across = f.z * (dot(frame_of(*m, cleat).origin - f.origin, f.z) > 0 ? 1.0 : -1.0);
                   const Vec line = frame_of(*m, cleat).x;
                   move(m, cleat, (mv.axis == 'x' ? up : mv.axis == 'l' ? line : across) * mv.by);
                 }});
    }
}

// The eaves stanchion's four bolts to the column (rows 70 apart across it, columns 100 apart down it), with their
// spacing slipped: the columns drawn on one line (a spacing of 0) put two bolts on each spot; the rows 14 apart
// (a spacing read as the hole's edge distance) drill 18 mm holes that overlap in the plate joined to the cleat.
// Each is a finding no rule allows, beside the run as built.
TEST_F(ModelCheckSlips, BoltsOnOneSpotOrWithOverlappingHolesAreFindings) {
  struct Case {
    const char* what;
    int toward;    // the bolt (0-based) whose offset from bolt 0 is rescaled
    double scale;  // the rescaled spacing over the built one
    const char* expected;
  } cases[] = {
      {"the columns drawn on one line", 2, 0.0, "the host would drill one hole twice"},
      {"the rows 14 apart, not 70", 1, 0.2, "the host would drill one ragged hole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun& run = e2e::checked_run("eaves_stanchion_c205", 1);
    const std::vector<std::string> found = e2e::slipped_findings(run, [&](Model* slipped) {
      hostsim::BoltGroup* g = nullptr;
      for (int id : run.record.made)
        if (hostsim::BoltGroup* b = slipped->bolt_group(id); b && b->positions.size() == 4) g = b;
      ASSERT_NE(g, nullptr);
      // Each bolt's offset from bolt 0 along the line to the bolt `toward`, rescaled.
      const Vec origin = g->positions[0], dir = hostsim::unit(g->positions[c.toward] - origin);
      for (Vec& p : g->positions) p = p - dir * (dot(p - origin, dir) * (1 - c.scale));
    });
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&](const std::string& f) { return f.find(c.expected) != std::string::npos; }))
        << (found.empty() ? "no finding" : found.front());
  }
}

}  // namespace model_check_slips_e2e_test
