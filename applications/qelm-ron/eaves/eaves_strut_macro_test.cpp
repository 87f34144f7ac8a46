// Where the eaves strut macro spreads its struts along the bay: the eaves
// member from (0, 0, 5000) to (6000, 0, 5000), the purlin 1500 beside it and
// 800 higher. Positions lie at y -50 of the eaves member's system (global z
// 4950) and at the purlin's distance across it (global y -1500).
#include "applications/qelm-ron/eaves/eaves_strut_macro.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"

namespace {

TEST(EavesStrutPositions, SpreadFromTheStartOrFromTheFarEnd) {
  qz_test::ModelHost host;
  const int eaves = host.add_part("QELM-RON-E23018", {0, 0, 5000}, {6000, 0, 5000});
  const int purlin = host.add_part("QELM-RON-Z20520", {0, -1500, 5800}, {6000, -1500, 5800});
  const struct {
    double offset;
    int count;
    const char* x;  // the positions' global x; y and z are checked apart
  } cases[] = {
      {0.0, 2, "2000 4000"},     // 6000 / 3 apart
      {-600.0, 2, "3600 1800"},  // (6000 - 600) / 3 apart: 2400 and 4200 from the far end
      {150.0, 1, "3075"},        // 150 + 5850 / 2
      {-150.0, 3, "4387.5 2925 1462.5"},
  };
  qz_test::LinkRun run = host.run([&] {
    for (size_t k = 0; k < std::size(cases); ++k) {
      qz_polygon_s positions{};
      positions.count = cases[k].count;
      const int r = CalcStrutPositions(purlin, eaves, cases[k].offset, &positions);
      std::printf("case%zu=%d", k, r);
      for (int i = 0; i < positions.count; ++i) std::printf(" %g", positions.points[i]->x);
      bool across = true;
      for (int i = 0; i < positions.count; ++i)
        across = across && std::fabs(positions.points[i]->y + 1500) < 1e-9 &&
                 std::fabs(positions.points[i]->z - 4950) < 1e-9;
      std::printf(" %s\n", across ? "across" : "elsewhere");
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), std::string("1 ") + cases[k].x + " across")
        << cases[k].offset;
}

}  // namespace
