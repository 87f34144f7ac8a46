// The rafter cleat joint's per-part bolt groups in the linked test host: the
// row offset each part takes by connection class and orientation, and the
// kinds of the first and second rows.
#include "applications/qelm-ron/purlin/rafter_cleat_bolts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "libJointSub/qz_bolt_record.h"
#include "tests/support/qz_test_link.h"

namespace {

// Two QELM-RON-Z20016 purlins (D 200) overlapping over a rafter, their
// underside at z 3150. Rows 50 and 50 + 60 above the first flange lie at
// D - 60 - 50 = 90 and 150 from the other one: off the middle, so a turned
// part sharing the line with an unturned one takes its holes where the
// unturned part's bolts pass. Rows 70 and 130 stand symmetric about the
// middle: the same place measured from either flange.
TEST(RafterCleatPartBoltGroups, RowOffsetsByClassAndOrientation) {
  const struct {
    const char* name;
    int connectType, upside;
    double firstRow;
    const char* expected;  // "z of part 0's rows / z of part 1's rows"
  } cases[] = {
      {"class 1 upright: both from the first flange", 1, 1, 50.0, "3200 3260 / 3200 3260"},
      {"class 11 upside down: every part from the other flange", 11, -1, 50.0, "3240 3300 / 3240 3300"},
      {"class 13 upside down, rows off the middle: part 0 drilled at part 1's bolts", 13, -1, 50.0,
       "3200 3260 / 3200 3260"},
      {"class 14 upright, rows off the middle: the last part drilled at part 0's bolts", 14, 1, 50.0,
       "3200 3260 / 3200 3260"},
      {"class 14 upside down, rows off the middle: part 0 drilled at the last part's bolts", 14, -1, 50.0,
       "3200 3260 / 3200 3260"},
      {"class 11 upside down, symmetric rows", 11, -1, 70.0, "3220 3280 / 3220 3280"},
      {"class 14 upright, symmetric rows: the turned part's own rows meet", 14, 1, 70.0, "3220 3280 / 3220 3280"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    const int a = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {1000, 2000, 3250});
    const int b = host.add_part("QELM-RON-Z20016", {-1000, 2000, 3250}, {4000, 2000, 3250});
    qz_test::LinkRun run = host.run([&] {
      UprightPlaneAlongX(2000, 3250);
      qz_joint_s joint{};
      joint.primary = rafter;
      joint.secondary[0] = a;
      joint.secondary[1] = b;
      joint.secondary_count = 2;
      std::snprintf(joint.text80, sizeof joint.text80, "8.8XOX");
      qz_screw_parameters_s bolt;
      std::memset(&bolt, 0, sizeof bolt);
      ClearBoltRecord(&bolt);
      qz_screw_diameter(&bolt) = 12.0;
      BoltTolerance(&bolt) = 2.0;
      BoltKind(&bolt) = 110;
      qz_screw_nw(&bolt) = qz_screw_nb(&bolt) = 1;
      qz_screw_lwtyp(&bolt) = qz_screw_lbtyp(&bolt) = 1;
      qz_screw_b_offset(&bolt) = c.firstRow;
      bolt.lb[1] = 60.0;
      qz_profile_data_s purlin{};
      qz_profile_data(a, &purlin);
      RafterBoltStage s;
      s.joint = &joint;
      s.length = 43.2;
      s.count = 2;
      s.parts[0] = a;
      s.parts[1] = b;
      s.slotted[0] = s.slotted[1] = 1;
      s.kindIndex = 0;
      s.kindFlag = 1;
      s.secondRowKind = 0;
      s.connectType = c.connectType;
      s.upside = c.upside;
      int ids[2] = {};
      CreatePartBoltGroups(s, bolt, purlin, SpecialPurlin{}, ids);
      std::printf("ids=%d %d\n", ids[0], ids[1]);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    std::string rows[2];
    std::string kinds;
    for (const auto& kv : host.model.bolt_groups()) {
      const hostsim::BoltGroup& g = kv.second;
      ASSERT_EQ(g.parts.size(), 1u);
      const int k = g.parts[0] == a ? 0 : 1;
      rows[k] += (rows[k].empty() ? "" : " ") + std::to_string(static_cast<int>(g.positions.at(0).z + 0.5));
      kinds += std::to_string(g.kind) + " ";
    }
    EXPECT_EQ(rows[0] + " / " + rows[1], c.expected);
    // Part 0 takes the record's kind on both rows (the kind flag is set);
    // part 1 the marker kind.
    EXPECT_EQ(kinds, "110 110 100000 100000 ");
    EXPECT_NE(qz_test::value_of(run.output, "ids"), "0 0");
  }
}

}  // namespace
