// hostsim's check against slips that leave a part joined to its partner but off the place it bears on, and bolts
// laid twice: each made on the model a sample's run left (the product itself unchanged). The run as built passes
// every rule; the same run with the slip's result in it is a finding of the rule named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_check_union.h"
#include "hostsim/solid.h"
#include "tests/e2e_checked_run.h"

namespace model_check_bearing_e2e_test {

using hostsim::Model;
using hostsim::PartFrame;
using hostsim::Vec;

using SampleRun = e2e::CheckedRun;
using e2e::frame_of;

// The `nth` part the request made of the name and profile (a profile of "" matches any); 0 when there is none.
int made_part(const SampleRun& run, const std::string& name, const std::string& profile, int nth = 0) {
  for (int id : run.record.made) {
    const hostsim::Part* p = run.model.part(id);
    if (p && p->name == name && (profile.empty() || p->profile == profile) && nth-- == 0) return id;
  }
  return 0;
}

// The middle of a part's line.
Vec middle_of(const Model& m, int id) {
  const PartFrame f = frame_of(m, id);
  return (f.origin + f.x_point) * 0.5;
}

// A slip: what the developer did, where, what it does to the model after the run, and the finding it must give
// (the start of the "rule: text" line).
struct Slip {
  const char* what;
  const char* sample;
  int request;
  std::function<void(const SampleRun& run, Model* m)> apply;
  std::function<std::string(const SampleRun& run)> found;
};

void expect_found(const Slip& slip) {
  SCOPED_TRACE(std::string(slip.sample) + " request " + std::to_string(slip.request) + ": " + slip.what);
  const SampleRun& run = e2e::checked_run(slip.sample, slip.request);
  const std::vector<std::string> found = e2e::slipped_findings(run, [&](Model* m) { slip.apply(run, m); });
  const std::string want = slip.found(run);
  bool seen = false;
  for (const std::string& f : found) seen = seen || f.rfind(want, 0) == 0;
  EXPECT_TRUE(seen) << "wanted: " << want << "\nfound " << found.size() << (found.empty() ? "" : ": " + found[0]);
}

void move(Model* m, int id, const Vec& v) {
  ASSERT_GT(id, 0);
  ASSERT_TRUE(m->move_object(id, v));
}

// The purlin strut's backing plates (angles named BACKING PLATE that a union joins to the strut, which no bolt
// lists, each with one leg on a purlin's web): moved off the web along their own y (away from it), by 0.5 they still
// bear on it, by 10 they bear on nothing but the strut.
TEST(ModelCheckBearing, ABackingPlateOffThePurlinsWebIsFound) {
  const SampleRun& run = e2e::checked_run("purlin_struts", 14);
  const int strut = made_part(run, "STRUT", "QELM-RON-XQS");
  ASSERT_GT(strut, 0);
  const std::pair<int, int> plates[] = {{0, 1021}, {1, 1022}};  // each on its purlin's web
  for (const auto& [nth, purlin] : plates) {
    const int plate = made_part(run, "BACKING PLATE", "", nth);
    ASSERT_GT(plate, 0);
    Model near = run.model;
    move(&near, plate, frame_of(near, plate).y * 0.5);
    const std::vector<std::string> found = e2e::unallowed_findings(near, run.record);
    EXPECT_TRUE(found.empty()) << found.front();
    expect_found({"the purlin strut's backing plate 10 off the web", "purlin_struts", 14,
                  [plate = plate](const SampleRun&, Model* m) { move(m, plate, frame_of(*m, plate).y * 10.0); },
                  [plate = plate, purlin = purlin, strut](const SampleRun& r) {
                    return "apart: " + hostsim::object_name(r.model, plate) + ", which a union alone holds to " +
                           hostsim::object_name(r.model, strut) + ", lies 10.0 mm from the nearest part the request " +
                           "bolts that to, " + hostsim::object_name(r.model, purlin);
                  }});
  }
}

// The purlin strut's backing plates laid without their thickness: each angle's long leg, set out from the strut's
// side by the leg's thickness (6), moved that much (or 10) toward the strut's axis lies over the XQS strut's 1.5
// flange; moved 10 along the strut, its leg across the strut's end lies 10 to 16 into the strut. The union holds
// it there, and no bolt lists it: the part runs into its partner's walls away from its ends.
TEST(ModelCheckBearing, ABackingPlateLaidIntoItsStrutsWallsIsFound) {
  const SampleRun& run = e2e::checked_run("purlin_struts", 14);
  const int strut = made_part(run, "STRUT", "QELM-RON-XQS");
  ASSERT_GT(strut, 0);
  for (const int nth : {0, 1}) {
    const int plate = made_part(run, "BACKING PLATE", "", nth);
    ASSERT_GT(plate, 0);
    const Vec axis = frame_of(run.model, strut).x;
    const Vec off = middle_of(run.model, strut) - middle_of(run.model, plate);
    const Vec across = hostsim::unit(off - axis * hostsim::dot(off, axis));
    const Vec along = hostsim::dot(off, axis) > 0 ? axis : axis * -1.0;
    const struct {
      const char* what;
      Vec by;
    } moves[] = {
        {"the backing plate set out without its thickness", across * 6.0},
        {"the backing plate 10 toward the strut's axis", across * 10.0},
        {"the backing plate 10 along the strut, into it", along * 10.0},
    };
    for (const auto& mv : moves)
      expect_found({mv.what, "purlin_struts", 14,
                    [plate = plate, by = mv.by](const SampleRun&, Model* m) { move(m, plate, by); },
                    [plate = plate, strut](const SampleRun& r) {
                      return "into: " + hostsim::object_name(r.model, plate) + ", which a union alone holds to " +
                             hostsim::object_name(r.model, strut) + ", runs ";
                    }});
  }
}

// The purlin strut's backing plates set out further from the strut's side: each angle slid along its purlin's web
// (along the purlin, away from the strut) by its thickness (6) or by 10 still lies on the web, so it bears on what the
// strut is bolted to, and its short leg still lies across the strut's end, but its long leg stands off the strut's
// side it is joined to: a finding, on the square bay and on the bay whose struts are skewed against the purlins.
// Slid the other way, 10 toward the strut, it lies over the strut's walls.
TEST(ModelCheckBearing, ABackingPlateSlidAlongTheWebOffItsStrutIsFound) {
  for (const char* sample : {"purlin_struts", "purlin_struts_skewed_far"}) {
    SCOPED_TRACE(sample);
    const SampleRun& run = e2e::checked_run(sample, 14);
    const int strut = made_part(run, "STRUT", "QELM-RON-XQS");
    ASSERT_GT(strut, 0);
    for (const int nth : {0, 1}) {
      const int plate = made_part(run, "BACKING PLATE", "", nth);
      ASSERT_GT(plate, 0);
      // The purlin the plate lies on: the member the request connects nearest to it.
      int purlin = 0;
      double least = 1e9;
      for (int id : run.record.connects) {
        const double d = hostsim::solid_distance(run.model.part_solid(id), run.model.part_own_solid(plate));
        if (d < least) least = d, purlin = id;
      }
      ASSERT_GT(purlin, 0);
      const Vec x = frame_of(run.model, purlin).x;
      const Vec away = hostsim::dot(middle_of(run.model, plate) - middle_of(run.model, strut), x) > 0 ? x : x * -1.0;
      const struct {
        const char* what;
        double by;
        const char* rule;
      } moves[] = {
          {"the backing plate its thickness further from the strut's side", 6.0, "union: "},
          {"the backing plate 10 further from the strut's side", 10.0, "union: "},
          {"the backing plate 10 toward the strut", -10.0, "into: "},
      };
      for (const auto& mv : moves)
        expect_found({mv.what, sample, 14,
                      [plate = plate, by = away * mv.by](const SampleRun&, Model* m) { move(m, plate, by); },
                      [plate = plate, strut, rule = mv.rule](const SampleRun& r) {
                        const std::string how = std::string(rule) == "into: " ? ", which a union alone holds to "
                                                                              : ", which a union joins to ";
                        return rule + hostsim::object_name(r.model, plate) + how + hostsim::object_name(r.model, strut);
                      }});
    }
  }
}

// The made part of the name and profile that the check, as built, allows by the rule (its text begins with `rule`)
// to stand apart from the part a union joins to it; 0 when there is none.
int allowed_apart(const SampleRun& run, const std::string& name, const std::string& profile, const std::string& rule) {
  for (int nth = 0;; ++nth) {
    const int id = made_part(run, name, profile, nth);
    if (!id) return 0;
    for (const hostsim::CheckFinding& f : hostsim::check_run(run.model, run.record, run.record.request))
      if (f.rule == "union" && f.allowed.rfind(rule, 0) == 0 &&
          f.text.find(hostsim::object_name(run.model, id)) != std::string::npos)
        return id;
  }
}

// Two parts a union joins that a connection sets apart on purpose, as built allowed by the rule that names where,
// and moved off that place a finding ("union", naming the part): the eaves stanchion's bolted plate (PL150*10),
// joined to its cleat 37 below the angle it is drawn from, moved its thickness (10) off the column's face or 10 along
// its line either way, off the angle's end; the cladding strut's cleat under an eaves beam, joined to the lipped C
// strut across its open side, moved its thickness (2.5) or 10 off the lips' plane, or 10 into the C's opening.
TEST(ModelCheckBearing, PartsAUnionJoinsApartOffWhereTheConnectionSetsThemAreFound) {
  const struct {
    const char* sample;
    int request;
    const char* profile;
    const char* rule;
    char axis;  // along the plate's own axis ('x' its line, 'z' its thickness), or 's' along the strut's z
    double by[3];
  } cases[] = {
      {"eaves_stanchion_single",
       1,
       "PL150*10",
       "a part joined to its partner through the part between them",
       'z',
       {10, -10, 0}},
      {"eaves_stanchion_single",
       1,
       "PL150*10",
       "a part joined to its partner through the part between them",
       'x',
       {10, -10, 0}},
      {"cladding_topbottom",
       2,
       "QELM-RON-LV",
       "a cleat joined across a lipped C strut's open side",
       's',
       {2.5, 10, -10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.axis);
    const SampleRun& run = e2e::checked_run(c.sample, c.request);
    const int part = allowed_apart(run, "CLEAT", c.profile, c.rule);
    ASSERT_GT(part, 0) << "no part allowed by \"" << c.rule << "\" as built";
    Vec dir = frame_of(run.model, part).z;
    if (c.axis == 'x') dir = frame_of(run.model, part).x;
    if (c.axis == 's') {
      const int strut = made_part(run, "STRUT", "");
      ASSERT_GT(strut, 0);
      dir = frame_of(run.model, strut).z;
    }
    for (const double d : c.by) {
      if (d == 0) continue;
      SCOPED_TRACE(d);
      const std::vector<std::string> found = e2e::slipped_findings(run, [&](Model* m) { move(m, part, dir * d); });
      bool seen = false;
      for (const std::string& f : found)
        seen =
            seen || (f.rfind("union: ", 0) == 0 && f.find(hostsim::object_name(run.model, part)) != std::string::npos);
      EXPECT_TRUE(seen) << "found " << found.size() << (found.empty() ? "" : ": " + found[0]);
    }
  }
}

// The direction along a strut away from its middle toward the part (its end the part lies at).
Vec toward_end(const Model& m, int strut, int part) {
  const PartFrame f = frame_of(m, strut);
  return hostsim::dot(middle_of(m, part) - middle_of(m, strut), f.x) > 0 ? f.x : f.x * -1.0;
}

// A part joined by a union at a strut's end, moved off it: the end plate of an LV and of an XQ strut ending at the
// purlin (PL60*2, flush over the fitted end) 5 off the end, and the strut of a cladding strut set 50 along its rails
// by its depth offset, off the channel cleats joined over its ends.
TEST(ModelCheckBearing, APartJoinedAtAStrutsEndStandingOffItIsFound) {
  auto end_plate_off = [](const char* what, int request, int strut) {
    return Slip{what, "strut_ends", request,
                [strut](const SampleRun& r, Model* m) {
                  const int plate = made_part(r, "PLATE", "PL60*2");
                  move(m, plate, toward_end(*m, strut, plate) * 5.0);
                },
                [strut](const SampleRun& r) {
                  return "union: " + hostsim::object_name(r.model, strut) + " and " +
                         hostsim::object_name(r.model, made_part(r, "PLATE", "PL60*2")) +
                         ", which a union joins at an end, lie 3.0 mm apart";
                }};
  };
  auto strut_off_its_cleats = [](const char* sample, int request) {
    return Slip{"the cladding strut's depth offset 50 more", sample, request,
                [](const SampleRun& r, Model* m) {
                  const int strut = made_part(r, "STRUT", "QELM-RON-FN205XP6");
                  ASSERT_GT(strut, 0);
                  m->part(strut)->pos.dlz += 50;
                  m->part_changed(strut);
                },
                [](const SampleRun& r) {
                  return "union: " + hostsim::object_name(r.model, made_part(r, "STRUT", "QELM-RON-FN205XP6")) +
                         " and " + hostsim::object_name(r.model, made_part(r, "CLEAT", "QELM-RON-FN205XP5A")) +
                         ", which a union joins at an end, lie 17.0 mm apart";
                }};
  };
  const Slip slips[] = {
      // The plate 2 thick over the last 2 of the strut: 5 on, it stands 3 clear of the end.
      end_plate_off("the LV strut's end plate 5 off its end", 2, 1202),
      end_plate_off("the XQ strut's end plate 5 off its end", 3, 1203),
      strut_off_its_cleats("cladding_topbottom", 1),
      strut_off_its_cleats("cladding_topbottom_rails_either_way", 2),
      strut_off_its_cleats("cladding_bay", 2),
  };
  for (const Slip& s : slips) expect_found(s);
}

// A bolt laid twice (a loop that makes its first bolt again, a group made twice): the second bolt of a two-bolt
// group set on the first, or moved 5 across onto it, stands on one spot with it; a bolt 6 off (half the diameter of
// the M12) does not.
TEST(ModelCheckBearing, TwoBoltsOnOneSpotAreFound) {
  const SampleRun& run = e2e::checked_run("strut_ends", 2);
  const int group = 1511;
  const hostsim::BoltGroup& g = run.model.bolt_groups().at(group);
  ASSERT_EQ(g.positions.size(), 2u);
  ASSERT_EQ(g.diameter, 12);
  const Vec across = hostsim::unit(hostsim::cross(g.axis, g.positions[1] - g.positions[0]));
  for (const auto& [off, found] : {std::make_pair(0.0, true), std::make_pair(5.0, true), std::make_pair(6.0, false)}) {
    SCOPED_TRACE("the second bolt " + std::to_string(off) + " off the first");
    Model slipped = run.model;
    hostsim::BoltGroup* b = slipped.bolt_group(group);
    b->positions[1] = b->positions[0] + across * off;
    const std::vector<std::string> all = e2e::unallowed_findings(slipped, run.record);
    bool seen = false;
    for (const std::string& f : all)
      seen = seen || f.rfind("bolt: bolt 1 of bolt group 1511 (M12 L100, 2 bolts) and bolt 2 of bolt group 1511 (M12 "
                             "L100, 2 bolts) stand on one spot at (",
                             0) == 0;
    EXPECT_EQ(seen, found) << (all.empty() ? "" : all.front());
  }
}

}  // namespace model_check_bearing_e2e_test
