// A member's back marks from the fixture tables of testdata/profdb/cr: the
// sleeve row of Z20016 ("... 70 65 60 ...": row spacing 70, first bolt row
// offset 60), the back-mark rows of W23518 ("35,0,60,115") and of B20016
// ("32.5,0,70": the sleeve table's reader stops at the malformed line before
// its row), and B17516 in neither; and the paired web holes' distance.
#include "applications/qelm-ron/common/member_back_marks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"

namespace {

struct BackMarkHost : qz_test::ModelHost {
  BackMarkHost() { model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\"); }
};

TEST(MemberBackMarks, FromTheSleeveRowTheBackMarkRowOrNeither) {
  BackMarkHost host;
  const struct {
    const char* label;
    int part;
    const char* marks;  // result second first flange1 flange2 depth | line distance
  } cases[] = {
      // h 200: first 60 - 100, second -40 + 70; type 15: flanges 62 / 2 and 68 / 2.
      {"a Z with a sleeve row", host.add_part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}), "0 30 -40 31 34 200 | 70"},
      // A row of three values: back mark 4 stays 0, so both lines lie at 70 - 100.
      {"a short back-mark row", host.add_part("QELM-RON-B20016", {0, 500, 0}, {6000, 500, 0}),
       "0 -30 -30 32.5 32.5 200 | 0"},
      // h 235: first 60 - 117.5, second -57.5 + 115; both flanges back mark 1.
      {"a back-mark row", host.add_part("QELM-RON-W23518", {0, 1000, 0}, {6000, 1000, 0}),
       "0 57.5 -57.5 35 35 235 | 115"},
      // The section fallback of the back-mark table does not count; only the depth is written.
      {"neither", host.add_part("QELM-RON-B17516", {0, 1500, 0}, {6000, 1500, 0}), "1 -1 -1 -1 -1 175 | fails"},
  };
  qz_test::LinkRun run = host.run([&cases] {
    for (size_t k = 0; k < std::size(cases); ++k) {
      double second = -1, first = -1, f1 = -1, f2 = -1, depth = -1;
      const int r = CalcMemberBackMarks(kQelmronCode, cases[k].part, &second, &first, &f1, &f2, &depth);
      BackMarkLines lines{};
      const bool filled = FillBackMarkRecord(kQelmronCode, cases[k].part, &lines);
      std::printf("case%zu=%d %g %g %g %g %g | ", k, r, second, first, f1, f2, depth);
      if (filled)
        std::printf("%g\n", lines.lineDistance);
      else
        std::printf("fails\n");
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].marks) << cases[k].label;
}

TEST(MemberBackMarks, PairedWebHolesFromTheFirstPointToTheFarFace) {
  BackMarkHost host;
  const int z = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  qz_test::LinkRun run = host.run([z] {
    // The first point lies on the axis: 100 to either face, not the depth of 200.
    std::printf("distance=%g\n", PairedWebHoleDistance(z));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "distance"), "100");
}

}  // namespace
