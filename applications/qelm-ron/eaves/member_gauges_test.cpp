// Member gauges from the fixture tables of testdata/profdb/cr: Z20520 has a
// row in Zsleeve.dat only (row spacing 75, first bolt row 60), W23518 in
// Backmarks only ("35,0,60,115"), Z14514 (type 15) in both (sleeve 50 and 45;
// back marks "25,0,40,60"), B23518 in Backmarks with no distance between its
// web lines ("30,0,60,0"), and B17516 in neither.
#include "applications/qelm-ron/eaves/member_gauges.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"

namespace {

TEST(MemberGauges, FromTheSleeveRowElseTheBackMarkRowElseNone) {
  qz_test::ModelHost host;
  host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
  const struct {
    const char* label;
    int part;
    const char* gauges;  // result top bottom topFlange botFlange depth
  } cases[] = {
      // h 205: bottom 60 - 102.5, top -42.5 + 75; type 15: flanges 65 / 2 and 72 / 2.
      {"a sleeve row only", host.add_part("QELM-RON-Z20520", {0, 0, 0}, {6000, 0, 0}), "0 32.5 -42.5 32.5 36 205"},
      // h 235: bottom 60 - 117.5, top -57.5 + 115; both flanges back mark 1.
      {"a back-mark row only", host.add_part("QELM-RON-W23518", {0, 500, 0}, {6000, 500, 0}),
       "0 57.5 -57.5 35 35 235"},
      // The sleeve row wins: bottom 45 - 72.5, top -27.5 + 50, flanges 62 / 2 and 68 / 2 (the back-mark row would
      // give -32.5, 27.5, 25, 25).
      {"both, type 15", host.add_part("QELM-RON-Z14514", {0, 1000, 0}, {6000, 1000, 0}), "0 22.5 -27.5 31 34 145"},
      // One web line: bottom 60 - 117.5 and top the same.
      {"a back-mark row with no line distance", host.add_part("QELM-RON-B23518", {0, 1500, 0}, {6000, 1500, 0}),
       "0 -57.5 -57.5 30 30 235"},
      // Only the depth is written.
      {"neither", host.add_part("QELM-RON-B17516", {0, 2000, 0}, {6000, 2000, 0}), "1 -1 -1 -1 -1 175"},
  };
  qz_test::LinkRun run = host.run([&cases] {
    for (size_t k = 0; k < std::size(cases); ++k) {
      double top = -1, bottom = -1, tf = -1, bf = -1, depth = -1;
      const int r = GetMemberGauges(cases[k].part, &top, &bottom, &tf, &bf, &depth);
      std::printf("case%zu=%d %g %g %g %g %g\n", k, r, top, bottom, tf, bf, depth);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].gauges) << cases[k].label;
}

}  // namespace
