// hostsim's check against the slips a developer makes in the connection code, each made on the model a sample's
// run left (the product itself unchanged): the run as the product made it passes the measurement, the same run
// with the slip's result in it is a finding. purlin_cleat_z request 1 (purlin cleat joint 4: Z purlins 1011 and
// 1012 on rafter 1001, sleeve 1020 nested on their webs, cleat 1021 against them, bolt groups 1024 to 1027 through
// purlin, sleeve and cleat); strut_ends request 2 (strut end joint 24: the LV strut 1202 ending at purlin 1012,
// fitted at the web's face, its plate PL60*2 joined to it by a union flush over its end).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/model_check.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_check_union.h"
#include "hostsim/host_conventions.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"

namespace model_check_measurements_e2e_test {

// One request of a sample run with the shipped process, the model it left and the record of what it made.
struct SampleRequest {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  e2e::SampleRun run;
  hostsim::RunRecord record;

  SampleRequest(const std::string& model, int request) {
    std::string err;
    EXPECT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
    const std::string records = tmp.file("records.json");
    run = e2e::run_sample(cat, tmp.path(), model, e2e::bin_dir() + "/joints",
                          "--request " + std::to_string(request) + " --check-record '" + records + "'");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<hostsim::RunRecord> runs;
    EXPECT_TRUE(hostsim::RunCheck::read_records(records, &runs, &err)) << err;
    if (runs.size() == 1) record = runs[0];
    record.request = request;
  }

  hostsim::Model& model() { return *run.after; }

  // The findings of one rule ("bolt", "unlisted", "plies", "union", ...), those a rule of the model allows left out.
  std::vector<std::string> findings(const std::string& rule) {
    std::vector<hostsim::CheckFinding> all = hostsim::check_run(model(), record, record.request);
    for (hostsim::CheckFinding& f : hostsim::union_rule(model(), record, record.request)) all.push_back(f);
    std::vector<std::string> out;
    for (const hostsim::CheckFinding& f : all)
      if (f.rule == rule && f.allowed.empty()) out.push_back(f.text);
    return out;
  }

  // Moves a part as a slip in its placement would: every defining point by d.
  void move(int part, hostsim::Vec d) {
    hostsim::Part* p = model().part(part);
    ASSERT_NE(p, nullptr);
    for (hostsim::Vec& q : p->points) q = q + d;
    model().part_changed(part);
  }
};

bool any_names(const std::vector<std::string>& found, const std::string& what) {
  return std::any_of(found.begin(), found.end(),
                     [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

// Joint 4's purlin-to-cleat bolt groups with the sleeve left out of their list (the slip in `BoltPurlinsToCleat`):
// each bolt still passes through every part it lists, and through the sleeve's web nested on the purlin's, which
// no group drills: a finding for each group, naming the sleeve.
TEST(ModelCheckMeasurements, APurlinToCleatBoltGroupWithoutTheSleeveIsFound) {
  SampleRequest s("purlin_cleat_z.json", 1);
  EXPECT_TRUE(s.findings("unlisted").empty());
  EXPECT_TRUE(s.findings("bolt").empty());
  const std::vector<int> groups = {1024, 1025, 1026, 1027};
  for (int id : groups) {
    const hostsim::BoltGroup& g = s.model().bolt_groups().at(id);
    ASSERT_EQ(std::count(g.parts.begin(), g.parts.end(), 1020), 1) << id;
    std::vector<int> without;
    for (int p : g.parts)
      if (p != 1020) without.push_back(p);
    s.model().set_bolt_parts(id, without);
  }
  EXPECT_TRUE(s.findings("bolt").empty());
  const std::vector<std::string> found = s.findings("unlisted");
  ASSERT_EQ(found.size(), groups.size());
  for (size_t i = 0; i < groups.size(); ++i)
    EXPECT_EQ(
        found[i].rfind("bolt group " + std::to_string(groups[i]) + " (M12 L51.2, 1 bolt): the shaft of bolt 1", 0), 0u)
        << found[i];
  EXPECT_TRUE(any_names(found, "mm through part 1020 (QELM-RON-Z20520 SLEEVE), which the group does not list"));
}

// Joint 4's cleat standing 10 mm clear of the sleeve's web (the slip `CreatePurlinCleat` Z + 10), along the bolts'
// axis: its bolts still pass through every part they list, the cleat still touches the rafter; it bears on no other
// ply of them. The sleeve's web, 2.0 thick nested on the purlin's 1.6 on one line, stands 0.2 past the purlin's face
// into the cleat: moved 10 the cleat stands 9.8 from it; moved 0.5 (within kCheckNear) it still bears.
TEST(ModelCheckMeasurements, AJoint4CleatStanding10mmClearOfTheSleeveIsFound) {
  SampleRequest s("purlin_cleat_z.json", 1);
  EXPECT_TRUE(s.findings("plies").empty());
  const hostsim::Vec axis = hostsim::unit(s.model().bolt_groups().at(1024).axis);
  // Away from the webs: the cleat lies on the side of the bolts' axis away from the purlin's web.
  hostsim::PartFrame purlin, cleat;
  ASSERT_TRUE(s.model().part_frame(1011, &purlin) && s.model().part_frame(1021, &cleat));
  const double away = hostsim::dot(cleat.origin - purlin.origin, axis) > 0 ? 1.0 : -1.0;
  s.move(1021, axis * (0.5 * away));
  EXPECT_TRUE(s.findings("plies").empty());
  s.move(1021, axis * (9.5 * away));
  EXPECT_TRUE(s.findings("bolt").empty());
  const std::vector<std::string> found = s.findings("plies");
  ASSERT_EQ(found.size(), 4u);
  for (const std::string& f : found)
    EXPECT_NE(f.find("part 1021 (L150*90*8 CLEAT) bears on no other ply: it stands 9.8 mm from part 1020 "
                     "(QELM-RON-Z20520 SLEEVE)"),
              std::string::npos)
        << f;
}

// Strut end joint 24's LV strut and the plate the union joins over its end (PL60*2, 2 thick, flush with the end
// fitted at the purlin web's face): the plate laid 10 mm in from the strut's end (a slip in its line's x), the
// strut runs on through it: a finding, 2.0 deep (the plate's thickness). Flush, it is none.
TEST(ModelCheckMeasurements, AStrutEndRunningThroughItsOwnEndPlateIsFound) {
  SampleRequest s("strut_ends.json", 2);
  EXPECT_TRUE(s.findings("union").empty());
  int plate = 0;
  for (int id : s.record.made)
    if (const hostsim::PartSubObject* u = s.model().subobject(id);
        u && u->type == hostsim::kObjUnion && u->part == 1202)
      plate = u->other;
  ASSERT_GT(plate, 0);
  ASSERT_EQ(s.model().part(plate)->profile, "PL60*2");
  hostsim::PartFrame strut;
  ASSERT_TRUE(s.model().part_frame(1202, &strut));
  // Toward the strut's other end: back from the purlin along its axis.
  hostsim::PartFrame purlin;
  ASSERT_TRUE(s.model().part_frame(1012, &purlin));
  const hostsim::Vec back =
      hostsim::dot(strut.origin - purlin.origin, strut.x) > hostsim::dot(strut.x_point - purlin.origin, strut.x)
          ? strut.x
          : strut.x * -1.0;
  s.move(plate, back * 10.0);
  const std::vector<std::string> found = s.findings("union");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rfind("part 1202 (QELM-RON-LV STRUT) runs 2.0 mm into part " + std::to_string(plate) +
                               " (PL60*2 PLATE), which a union joins to it",
                           0),
            0u)
      << found[0];
}

}  // namespace model_check_measurements_e2e_test
