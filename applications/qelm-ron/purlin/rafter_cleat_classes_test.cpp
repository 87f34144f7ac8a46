// The rafter cleat joint's connection classes in the linked test host: a
// level IPE300 rafter along global y, Z200 purlins across it along global x.
#include "applications/qelm-ron/purlin/rafter_cleat_classes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"
#include "applications/qelm-ron/purlin/rafter_cleat_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace rafter_cleat_classes_test {

// Runs a table of cases through GetRafterConnectionType in the linked test host and compares its
// return value, its three output fields and the joint messages shown. Each case builds a fresh
// model and takes the coordinate systems from it, but fills the cantilever, profile depths and
// overlap rows by hand, so these vary independently of the modelled parts. The results leave the
// linked run as printed text, which the checks outside it read back.
struct ClassCase {
  const char* name;
  int purlins;          // 1 or 2
  bool secondUpside;    // the second purlin upside down
  double rafterZ;       // the rafter's axis height (the purlins' axis is at 3250)
  int subType, rowType;
  double depth2;        // the second purlin's depth
  int subType2;         // the second row's sub-type
  double cantilever;    // double at byte 976; the unset value for none
  // The cleat type follows the final class as well as the row type: the lap pair the same way up
  // has row type 3, but becomes class 11 and so still expects 1.
  int result, connectType, cleatType, upside;
  const char* message;  // "" for none
};

constexpr double kNone = QZ_DEFAULT_DOUBLE;

TEST(RafterCleatClass, ByRowPurlinsOrientationAndCantilever) {
  // Edges covered: depths 200 and 201.0 pass because only a difference above 1.0 is refused; a
  // rafter level with the purlin gives a product of 0, which leaves upside at 1; a cantilever of
  // 0.0 counts as none.
  const ClassCase cases[] = {
      {"butt pair", 2, false, 3000, 1, 4, 200, 1, kNone, 1, 1, 1, 1, ""},
      {"butt pair, depths 1.0 apart", 2, false, 3000, 1, 4, 201.0, 1, kNone, 1, 1, 1, 1, ""},
      {"depths 1.5 apart", 2, false, 3000, 1, 4, 201.5, 1, kNone, 0, 0, 0, 0, "joint_msg_25901 1"},
      {"sub-types differ", 2, false, 3000, 1, 4, 200, 14, kNone, 0, 0, 0, 0, "joint_msg_25902 1"},
      {"butt pair, one upside down", 2, true, 3000, 1, 4, 200, 1, kNone, 0, 0, 0, 0, "joint_msg_25906 1"},
      {"lap pair, opposite", 2, true, 3000, 14, 2, 200, 14, kNone, 1, 14, 1, 1, ""},
      {"lap pair, same way up", 2, false, 3000, 14, 3, 200, 14, kNone, 1, 11, 1, 1, ""},
      {"lap row, one purlin", 1, false, 3000, 14, 3, 200, 14, kNone, 1, 12, 0, 1, ""},
      {"lap row, cantilever", 1, false, 3000, 14, 3, 200, 14, 50.0, 1, 13, 0, 1, ""},
      {"butt row, one purlin", 1, false, 3000, 1, 3, 200, 1, 0.0, 1, 2, 0, 1, ""},
      {"butt row, cantilever", 1, false, 3000, 1, 3, 200, 1, 50.0, 1, 3, 0, 1, ""},
      {"other sub-type, type 5", 1, false, 3000, 5, 5, 200, 5, kNone, 1, 5, 1, 1, ""},
      {"other sub-type, type 3", 1, false, 3000, 5, 3, 200, 5, kNone, 1, 5, 0, 1, ""},
      {"rafter level with the purlin", 1, false, 3250, 1, 3, 200, 1, kNone, 1, 2, 0, 1, ""},
      {"rafter above the purlin", 1, false, 3500, 1, 3, 200, 1, kNone, 1, 2, 0, -1, ""},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    const int rafter = host.add_part("IPE300", {0, 0, c.rafterZ}, {0, 6000, c.rafterZ});
    const int p0 = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {0, 2000, 3250});
    hostsim::Part second;
    second.profile = "QELM-RON-Z20016";
    second.points = {{0, 2000, 3250}, {4000, 2000, 3250}};
    if (c.secondUpside) second.pos.rotation = 3;
    const int p1 = host.model.add_part(second);
    qz_test::LinkRun run = host.run([&] {
      // Both purlins are modelled in each case; the count alone decides whether the second one is
      // looked at.
      const qz_joint_s joint = RafterJointOf(rafter, {p0, p1}, c.purlins);
      qz_joint_parameters_s P{};
      ParamDouble<976>(P) = c.cantilever;
      qz_plane_s rafterSystem{}, systems[2]{};
      qz_part_coord_system(rafter, &rafterSystem);
      qz_part_coord_system(p0, &systems[0]);
      qz_part_coord_system(p1, &systems[1]);
      qz_profile_data_s data[2]{};
      data[0].dims[0] = 200.0;
      data[1].dims[0] = c.depth2;
      Overlap rows[2]{};
      rows[0].SubType = c.subType;
      rows[0].Type = c.rowType;
      rows[1].SubType = c.subType2;
      rows[1].Type = c.rowType;
      // Zeros replace the default upside of 1, so a refused case shows that the output was left
      // untouched.
      RafterCleatClass out{0, 0, 0};
      const int result = GetRafterConnectionType(&joint, P, rafterSystem, systems, data, rows, &out);
      std::printf("result=%d\nclass=%d %d %d\n", result, out.connectType, out.cleatType, out.upside);
      return 1;
    });
    // Without a reply there is no output to compare, so the whole test stops here and later cases
    // do not run.
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "result"), std::to_string(c.result));
    EXPECT_EQ(qz_test::value_of(run.output, "class"),
              std::to_string(c.connectType) + " " + std::to_string(c.cleatType) + " " + std::to_string(c.upside));
    // The messages are joined into one string, so an additional one fails the case too.
    EXPECT_EQ(JointMessagesShown(host.model), c.message);
  }
}

}  // namespace
