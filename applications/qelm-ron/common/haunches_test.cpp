// The haunch list: the sample model haunched_rafter.json with its exact
// console lines, a part outside any assembly, and an assembly of 21 haunches.
#include "applications/qelm-ron/common/haunches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using cr_test::SampleHost;

void PrintTable(const char* label, const int* table) {
  std::printf("%s=", label);
  for (int i = 0; i <= kHaunchTableSize; ++i) std::printf("%d%s", table[i], i < kHaunchTableSize ? " " : "\n");
}

// Across the rafter: x toward its -z, y its y, z along it.
void SetPlaneAcross(int rafter) {
  SetPlaneToPart(rafter);
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0, 0, 0);
  qz_point(&x, 0, 0, -1000);
  qz_point(&y, 0, 1000, 0);
  qz_set_plane(o, x, y);
}

TEST(Haunches, NamedAndTaperedPartsInAssemblyOrderWithTheirLines) {
  SampleHost host("haunched_rafter.json");
  qz_test::LinkRun run = host.run([] {
    SetPlaneAcross(1001);
    PrintTable("from_rafter", ListHaunches(1001));
    // Asked for a haunch, the rafter is a part like the others: it is not deeper at its bottom.
    PrintTable("from_haunch", ListHaunchesCr(1002));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "from_rafter"), "1002 1003 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(qz_test::value_of(run.output, "from_haunch"), "1003 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_NE(run.output.find("\nTest qz_get_assembly_list \n\n\nHaunch Ids,\n  Haunch Id = 1002\n  Haunch Id = 1003\n\n"
                            "from_rafter="),
            std::string::npos)
      << run.output;
}

TEST(Haunches, TheTableKeepsTwentyAndEndsWithAZero) {
  qz_test::ModelHost host;
  hostsim::Assembly assembly;
  assembly.parts.push_back(host.add_part("IPE400", {0, 0, 5000}, {0, 8000, 5000}));
  for (int i = 0; i < 21; ++i) {
    hostsim::Part haunch;
    haunch.profile = "IPE300";
    haunch.name = "HAUNCH";
    haunch.points = {{0, 300.0 * i, 4650}, {0, 300.0 * i + 200, 4650}};
    assembly.parts.push_back(host.model.add_part(haunch));
  }
  host.model.add_assembly(assembly);
  const int rafter = assembly.parts[0], last = assembly.parts[21];
  qz_test::LinkRun run = host.run([rafter] {
    const int* table = ListHaunches(rafter);
    int listed = 0;
    while (listed <= kHaunchTableSize && table[listed]) ++listed;
    std::printf("listed=%d end=%d\n", listed, table[kHaunchTableSize]);
    // A part in no assembly has no haunches.
    std::printf("alone=%d\n", ListHaunches(table[0] + 1000)[0]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "listed"), "20 end=0");
  EXPECT_EQ(qz_test::value_of(run.output, "alone"), "0");
  EXPECT_NE(run.output.find("ListHaunches: the table holds 20 haunches; haunch " + std::to_string(last) +
                            " is not listed"),
            std::string::npos)
      << run.output;
}

}  // namespace
