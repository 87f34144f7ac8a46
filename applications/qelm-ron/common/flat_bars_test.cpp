// The flat-bar table through both paths: testdata/profdb/FLTPROPS.inp (the
// older path; separated by blanks, tabs and commas) and testdata/profdb/
// Fltprops (the newer; its row of thickness 6 lacks the width 45):
//   5 6 8 10 12
//   5:  20 25 30 40 50
//   6:  30 40 45 50 60 80 100   (Fltprops: 30 40 50 60 80 100)
//   8:  40 45 50
//   10: 50 60 80 100 120 150
//   12: 60 80 100 150 200
// Names, standard widths, sizes and thicknesses below and above, missing and
// broken tables, through the host (units, joint status and messages).
#include "applications/qelm-ron/common/flat_bars.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "platform/temp_dir_for_tests.h"

namespace flat_bars_test {


// The older path appends its file name straight to this value and so needs the trailing separator;
// the newer one puts a backslash of its own before "Fltprops".
std::string Profdb(bool separator) { return hostsim::source_dir() + "\\testdata\\profdb" + (separator ? "\\" : ""); }

// A linked host whose QZ_PROFDB is the value given.
struct FlatBarHost : qz_test::ModelHost {
  // Has to be set before run(), since both paths take the folder from QZ_PROFDB each time they
  // open the table.
  explicit FlatBarHost(const std::string& profdb) { model.set_variable("QZ_PROFDB", profdb); }
};

// The width is what goes in and widthAfter what the call gives back through its pointer; newer
// picks the Load function, round is handed on as roundWidth.
struct NameCase {
  const char* label;
  bool newer;
  double thickness, width;
  int round;
  bool imperial;
  const char* name;
  double widthAfter;
};

TEST(FlatBars, NamesAndRoundedWidths) {
  // Rounding comes before the lookup: 42 / 5 = 8.4 goes up to 9 steps, 45, and 45 is then sought
  // in the row. At 80 the step turns to 10, so 83 gives 90, while 79.2 still steps by 5 to 80. The
  // name carries the number passed, not the table's: 10.04 matches 10 but stays 10.04.
  const NameCase cases[] = {
      {"42 rounded to 45, a standard width of 6", false, 6, 42, 1, false, "FLT6*45", 45},
      {"the newer table's row of 6 lacks 45", true, 6, 42, 1, false, "PLT6*45", 45},
      {"83 rounded to 90", false, 6, 83, 1, false, "PLT6*90", 90},
      {"80 stays", false, 6, 80, 1, false, "FLT6*80", 80},
      {"79.2 to 80", false, 6, 79.2, 1, false, "FLT6*80", 80},
      {"no rounding asked", false, 6, 42, 0, false, "PLT6*42", 42},
      {"an imperial model is not rounded", false, 6, 42, 1, true, "PLT6*42", 42},
      {"a thickness not listed names a plate (older)", false, 7, 40, 0, false, "PLT7*40", 40},
      {"a thickness not listed names a plate (newer)", true, 7, 40, 0, false, "PLT7*40", 40},
      {"decimals", false, 2.5, 12.125, 0, false, "PLT2.5*12.125", 12.125},
      {"within 0.05 of a table value", true, 10.04, 119.96, 0, false, "FLT10.04*119.96", 119.96},
  };
  // Each case gets its own host, so the units of one cannot leak into the next.
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    FlatBarHost host(Profdb(true));
    // Set ahead of run(), because the naming asks the host for its units and, in an imperial
    // model, leaves the width alone even with round at 1.
    host.creation.imperial = c.imperial;
    qz_test::LinkRun run = host.run([&c] {
      char name[kFlatBarNameSize] = {};
      // A copy, because the call overwrites the width and the case must keep its input.
      double width = c.width;
      (c.newer ? LoadFlatBarProfileName : MakeFlatBarProfileName)(c.thickness, &width, c.round, name);
      // The result travels back as text in the run's output; %g must stay the same here and in the
      // expected string, as the two are compared as strings.
      std::printf("name=%s %g\n", name, width);
      return 1;
    });
    // A failed ASSERT leaves the whole test, so the cases after it are not run.
    ASSERT_TRUE(run.replied) << run.output;
    char expected[80];
    std::snprintf(expected, sizeof expected, "%s %g", c.name, c.widthAfter);
    EXPECT_EQ(qz_test::value_of(run.output, "name"), expected);
    // The path is printed before the table is opened. With the separator already in QZ_PROFDB the
    // newer path shows two backslashes in a row, and the table is still found.
    EXPECT_NE(run.output.find(c.newer ? "\bFile Name = " + Profdb(true) + "\\Fltprops\n"
                                      : "File Name = " + Profdb(true) + "FLTPROPS.inp\n"),
              std::string::npos)
        << run.output;
  }
}

TEST(FlatBars, StandardWidthsSizesAndThicknesses) {
  FlatBarHost host(Profdb(true));
  qz_test::LinkRun run = host.run([] {
    // The readers run while this array is filled, so their own "File Name" lines all come before
    // the first label.
    const struct {
      const char* label;
      double value;
    } values[] = {
        {"width_8_44.996", GetStandardFlatWidth(8, 44.996)},  // 45 > 44.991
        {"width_8_51", GetStandardFlatWidth(8, 51)},          // none: 51 up to 55
        {"width_8_95", GetStandardFlatWidth(8, 95)},          // none: 95 up to 100
        {"width_6_45_newer", LoadStandardFlatWidth(6, 45)},   // 50 in Fltprops
        {"width_7", GetStandardFlatWidth(7, 31)},             // no row: 35
        {"below_27", GetStandardFlatSizeBelow(27)},           // 20 25 | 30
        {"below_33", GetStandardFlatSizeBelow(33)},           // 20 25 30 | 40
        {"below_10", GetStandardFlatSizeBelow(10)},           // the first is above: 10
        {"below_1003", GetStandardFlatSizeBelow(1003)},       // none above: 1000
        {"thick_below_7", GetStandardThicknessBelow(7)},
        {"thick_below_6.003", GetStandardThicknessBelow(6.003)},
        {"thick_below_4", GetStandardThicknessBelow(4)},
        {"thick_below_20", GetStandardThicknessBelow(20)},
        {"thick_above_7", GetStandardThicknessAbove(7)},
        {"thick_above_5.996", GetStandardThicknessAbove(5.996)},
        {"thick_above_13", GetStandardThicknessAbove(13)},
    };
    for (const auto& v : values) std::printf("%s=%g\n", v.label, v.value);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // With the slack of 0.005, 6.003 still gives 6 below (8 is the first above 6.008) and 5.996
  // gives 6 above (the limit is 5.991). Past the last thickness, 12 is the answer both ways.
  const std::pair<const char*, const char*> expected[] = {
      {"width_8_44.996", "45"}, {"width_8_51", "55"},       {"width_8_95", "100"},     {"width_6_45_newer", "50"},
      {"width_7", "35"},        {"below_27", "25"},         {"below_33", "30"},        {"below_10", "10"},
      {"below_1003", "1000"},   {"thick_below_7", "6"},     {"thick_below_6.003", "6"}, {"thick_below_4", "0"},
      {"thick_below_20", "12"}, {"thick_above_7", "8"},     {"thick_above_5.996", "6"}, {"thick_above_13", "12"},
  };
  for (const auto& e : expected) EXPECT_EQ(qz_test::value_of(run.output, e.first), e.second) << e.first;
  // Only a thickness reader left without values sets the status; a thickness with no row or a
  // width above its row falls back silently.
  EXPECT_EQ(qz_test::calls_of(run, "ucmd_set_joint_status"), 0);
}

TEST(FlatBars, AMissingTableWarnsAndRoundsAndEachPathFollowsQzProfdbAsItIs) {
  // Without the trailing separator the older path ends in "profdbFLTPROPS.inp", which is not there; the
  // newer path adds its own separator.
  FlatBarHost host(Profdb(false));
  qz_test::LinkRun run = host.run([] {
    char older[kFlatBarNameSize], newer[kFlatBarNameSize];
    // One width per call, since each is rounded in place: both become 45, and only the newer path
    // finds 45 in the row of 8.
    double w1 = 42, w2 = 42;
    MakeFlatBarProfileName(8, &w1, 1, older);
    LoadFlatBarProfileName(8, &w2, 1, newer);
    std::printf("names=%s %s\n", older, newer);
    // The two 45s arise differently: the older rounds 44 up to a multiple of 5, the newer takes
    // the first width of the row above 43.995.
    std::printf("width=%g %g\n", GetStandardFlatWidth(8, 44), LoadStandardFlatWidth(8, 44));
    std::printf("size=%g\n", GetStandardFlatSizeBelow(33));
    // Plain rounding down; with the table read the answer would be 6, so the 7 shows the fallback.
    std::printf("below=%g\n", GetStandardThicknessBelow(7.4));
    std::printf("above=%g\n", GetStandardThicknessAbove(7.4));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("names"), "PLT8*45 FLT8*45");
  EXPECT_EQ(v("width"), "45 45");
  EXPECT_EQ(v("size"), "30");
  EXPECT_EQ(v("below"), "7");
  EXPECT_EQ(v("above"), "8");
  // Searched as one string, so the warning must directly follow the path that did not open.
  EXPECT_NE(run.output.find("File Name = " + Profdb(false) + "FLTPROPS.inp\nCan Not find QZ_PROFDB or QZ_APPLICATIONS\n"),
            std::string::npos)
      << run.output;
  // Status 1, then message 531, for each thickness reader.
  std::vector<std::string> order;
  // Keeps only what the joint sent, not the host's replies. The name, width and size readers also
  // miss the table here but add nothing to this list.
  for (const hostsim::TranscriptEntry& e : run.transcript)
    if (!e.from_host && (e.name == "ucmd_set_joint_status" || e.name == "ucmd_display_message_by_text"))
      order.push_back(e.name);
  EXPECT_EQ(order, (std::vector<std::string>{"ucmd_set_joint_status", "ucmd_display_message_by_text",
                                             "ucmd_set_joint_status", "ucmd_display_message_by_text"}));
  bool shown = false;
  for (const std::string& m : host.model.messages()) shown = shown || m.find("joint_msg_531") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST(FlatBars, BrokenTablesNeverReadPastALine) {
  const std::string longLine(300, '7');
  // All three cases expect the same results, those of the fallbacks: 42 up to 45, 33 down to 30,
  // 6.5 down to 6 and up to 7.
  const struct {
    const char* label;
    std::string text;
    const char* results;
    int warnings;
  } cases[] = {
      // No thickness: the thickness readers act as without a table; no row, no width above 33.
      {"an empty first line", "\n20 25 30\n", "PLT6*45 45 30 6 7", 2},
      // Cut to 255 characters (its rest dropped): one thickness of 255 sevens, which no flat bar can be: the line
      // is not used, as an empty one (before: read as a thickness of 7.8e254).
      {"a line of 300 characters", longLine + "\n20 25 30\n", "PLT6*45 45 30 6 7", 2},
      {"no table at all", "", "PLT6*45 45 30 6 7", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirForTests tables;
    // An empty text writes no file at all. The temporary stream closes at the end of the
    // statement, so the table is complete before the host reads it.
    if (!c.text.empty()) std::ofstream(tables.file("FLTPROPS.inp")) << c.text;
    FlatBarHost host(tables.path() + "/");
    qz_test::LinkRun run = host.run([] {
      char name[kFlatBarNameSize];
      double width = 42;
      MakeFlatBarProfileName(6, &width, 1, name);
      // C++ leaves the order of these four calls open, so the test counts the warnings and does
      // not look at their sequence.
      std::printf("results=%s %g %g %g %g\n", name, GetStandardFlatWidth(6, 42), GetStandardFlatSizeBelow(33),
                  GetStandardThicknessBelow(6.5), GetStandardThicknessAbove(6.5));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "results"), c.results) << run.output;
    // One warning for each of the two thickness readers.
    EXPECT_EQ(qz_test::calls_of(run, "ucmd_set_joint_status"), c.warnings);
  }
}

}  // namespace
