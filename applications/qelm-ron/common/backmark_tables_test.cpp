// The back-mark readers: rows of testdata/tables/fixture_profdb/cr/Backmarks, and the
// fallback to the section's own dimensions asked of hostsim's catalogue over
// the real link.
#include "applications/qelm-ron/common/backmark_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

struct BackmarkCase {
  const char* what;
  bool newer;
  ManufacturerCode code;
  const char* profile;
  double marks[4];  // 9 where a field of the line does not give it (the record starts all 9)
};

const BackmarkCase kRowCases[] = {
    {"exact key", false, 1, "Z200", {45, 0, 65, 0}},
    {"older reader: a '?' key only matches itself", false, 1, "Z20?", {40, 0, 60, 0}},
    {"newer reader: '?' key, case ignored", true, 1, "z200", {40, 0, 60, 0}},
    {"newer reader: '?' key, another ending", true, 1, "Z205", {40, 0, 60, 0}},
    {"newer reader: long '?' key", true, 1, "QELM-RON-Z23518", {30, 0, 55, 75}},
    {"newer reader: the first matching line wins", true, 1, "qelm-ron-z20016", {31, 0, 60, 80}},
    {"four fields", false, 1, "QELM-RON-B20016", {32.5, 0, 70, 9}},
    {"a field that does not convert", false, 1, "QELM-RON-Z30025", {41, 0, 9, 90}},
    {"Halvane", true, 8, "HALV-X", {31, 0, 62, 76}},
};

TEST(BackmarkTables, RowsOfTheTable) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const BackmarkCase& c : kRowCases) {
    SCOPED_TRACE(c.what);
    MemberBackMark r{{9, 9, 9, 9}, {}, 0};
    const ReaderRun run =
        CaptureReader([&] { return c.newer ? LoadBackmarks(c.code, c.profile, &r) : ReadBackmarks(c.profile, &r); });
    EXPECT_EQ(run.result, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.BackMarks[i], c.marks[i]) << i;
    EXPECT_EQ(LineCount(run.out), 1);
  }
}

TEST(BackmarkTables, WithoutARowTheSectionGivesHalfItsSmallerAndLargerDimension) {
  qz_test::ModelHost host;
  host.model.set_variable("QZ_PROFDB", DataFoldersForTests::FixtureProfdb());
  host.model.set_variable("QZ_APPLICATIONS", DataFoldersForTests::FixtureApplications());
  const qz_test::LinkRun run = host.run([] {
    auto show = [](const char* key, int result, const MemberBackMark& r) {
      std::printf("%s=%d %g %g %g %g\n", key, result, r.BackMarks[0], r.BackMarks[1], r.BackMarks[2],
                  r.BackMarks[3]);
    };
    MemberBackMark r{{9, 9, 9, 9}, {}, 0};
    // Z23518 matches only the newer reader's "QELM-RON-Z2?" line.
    show("older", ReadBackmarks("QELM-RON-Z23518", &r), r);
    show("newer", LoadBackmarks(kQelmronCode, "QELM-RON-Z23518", &r), r);
    show("unknown", LoadBackmarks(kQelmronCode, "NO-SUCH-SECTION", &r), r);
    SetHostVariableSourceForTests([](const char*) -> const char* { return nullptr; });
    show("notable", ReadBackmarks("QELM-RON-B20016", &r), r);
    SetHostVariableSourceForTests(nullptr);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // QELM-RON-Z23518: height 235, flange 65; QELM-RON-B20016: 200 and 65.
  EXPECT_EQ(qz_test::value_of(run.output, "older"), "500 32.5 0 117.5 0") << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "newer"), "0 30 0 55 75");
  EXPECT_EQ(qz_test::value_of(run.output, "unknown"), "500 0 0 0 0");
  EXPECT_EQ(qz_test::value_of(run.output, "notable"), "500 32.5 0 100 0");
  EXPECT_EQ(qz_test::calls_of(run, "ucmdGetProfileData"), 3);
}

// Marks 1 and 3 place bolt lines (in the flange from the heel, in the web from the bottom); a 0 there puts a line
// on the section's edge, so it is reported with the line and the section's own marks are taken as for a section
// the table does not hold. A flat packer has no flange line: its mark 1 of 0 stands. A 0 in marks 2 or 4 is "no
// second line" and stands.
TEST(BackmarkTables, ABoltLineOnTheSectionsEdgeIsRefusedSaveAFlatPackersFlangeMark) {
  qz_test::ModelHost host;
  const qz_test::LinkRun run = host.run([] {
    ScratchTablesForTests tables;
    tables.Put("Backmarks",
               "QELM-RON-GG205,0,0,40,0\nQELM-RON-B20016,0,0,70,0\nQELM-RON-Z23518,30,0,0,75\n"
               "QELM-RON-Z20016,31,0,60,0\n");
    auto show = [](const char* key, const ReaderRun& read, const MemberBackMark& r) {
      std::printf("%s=%d %g %g %g %g\n%s-err=%s", key, read.result, r.BackMarks[0], r.BackMarks[1], r.BackMarks[2],
                  r.BackMarks[3], key, read.err.empty() ? "\n" : read.err.c_str());
    };
    MemberBackMark r{{9, 9, 9, 9}, {}, 0};
    show("packer", CaptureReader([&] { return LoadBackmarks(kQelmronCode, "QELM-RON-GG205", &r); }), r);
    show("flange", CaptureReader([&] { return LoadBackmarks(kQelmronCode, "QELM-RON-B20016", &r); }), r);
    show("web", CaptureReader([&] { return ReadBackmarks("QELM-RON-Z23518", &r); }), r);
    show("single", CaptureReader([&] { return ReadBackmarks("QELM-RON-Z20016", &r); }), r);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "packer"), "0 0 0 40 0") << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "packer-err"), "");
  // QELM-RON-B20016: height 200, flange 65; QELM-RON-Z23518: 235 and 65.
  EXPECT_EQ(qz_test::value_of(run.output, "flange"), "500 32.5 0 100 0");
  EXPECT_NE(qz_test::value_of(run.output, "flange-err").find(
                "Backmarks:2: the back mark 0 cannot be (it must be above 0); the record is not used"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "web"), "500 32.5 0 117.5 0");
  EXPECT_NE(qz_test::value_of(run.output, "web-err").find("Backmarks:3: the back mark 0 cannot be"), std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "single"), "0 31 0 60 0");
  EXPECT_EQ(qz_test::value_of(run.output, "single-err"), "");
}

// A line mark (1 or 3) that a row does not give, its field missing, cut off or holding no number, keeps what the
// record held, as sscanf leaves it; a record that starts at 0 then holds a line on the section's edge, so the row is
// reported with its line and not used, and the section's own marks are taken (before: the packed cleat's bolts
// stood on the purlin's edge and missed it, status done, no line). Spacings (marks 2 and 4) may be missing: 0 is
// "no second line".
TEST(BackmarkTables, ALineMarkTheRowDoesNotGiveIsRefusedWhenTheRecordHoldsNone) {
  qz_test::ModelHost host;
  const qz_test::LinkRun run = host.run([] {
    ScratchTablesForTests tables;
    tables.Put("Backmarks", "QELM-RON-B20016,32.5,0\nQELM-RON-Z23518,abc,0,55,75\nQELM-RON-Z20016,31,0,60\n");
    auto show = [](const char* key, const ReaderRun& read, const MemberBackMark& r) {
      std::printf("%s=%d %g %g %g %g\n%s-err=%s", key, read.result, r.BackMarks[0], r.BackMarks[1], r.BackMarks[2],
                  r.BackMarks[3], key, read.err.empty() ? "\n" : read.err.c_str());
    };
    MemberBackMark r{};
    show("cut", CaptureReader([&] { return ReadBackmarks("QELM-RON-B20016", &r); }), r);
    r = MemberBackMark{};
    show("word", CaptureReader([&] { return LoadBackmarks(kQelmronCode, "QELM-RON-Z23518", &r); }), r);
    r = MemberBackMark{};
    show("spacing", CaptureReader([&] { return ReadBackmarks("QELM-RON-Z20016", &r); }), r);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // QELM-RON-B20016: height 200, flange 65; QELM-RON-Z23518: 235 and 65.
  EXPECT_EQ(qz_test::value_of(run.output, "cut"), "500 32.5 0 100 0") << run.output;
  EXPECT_NE(qz_test::value_of(run.output, "cut-err").find(
                "Backmarks:1: back mark 3 is not given (the field holds ''); the record is not used"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "word"), "500 32.5 0 117.5 0") << run.output;
  EXPECT_NE(qz_test::value_of(run.output, "word-err").find(
                "Backmarks:2: back mark 1 is not given (the field holds 'abc'); the record is not used"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "spacing"), "0 31 0 60 0") << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "spacing-err"), "");
}

}  // namespace
