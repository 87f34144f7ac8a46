// The cladding settings against the firm's file testdata/tables/fixture_profdb/cr/
// HorizontalCladding.xml and the scenario folders of testdata/cladding/:
// lookups, the data folders, the Halvane sub-folders, and missing, empty and
// malformed files.
#include "applications/qelm-ron/cladding/cladding_settings.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "applications/qelm-ron/cladding/cleat_data_for_tests.h"
#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "libJointSub/qz_joint_records.h"
#include "platform/temp_dir_for_tests.h"

namespace cladding_settings_test {

using cladding_test::Describe;

std::string Scenario(const char* name) { return DataFoldersForTests::SourceDir() + "\\testdata\\cladding\\" + name; }

// Every test starts and ends without loaded settings.
class CladdingSettings : public ::testing::Test {
 protected:
  void SetUp() override { ReleaseHorizontalCladdingSettings(); }
  void TearDown() override { ReleaseHorizontalCladdingSettings(); }
  DataFoldersForTests folders;
};

struct Query {
  const char* label;
  const char* folder;  // QZ_PROFDB: null for the firm's fixture, else a scenario
  const char* manufacturer;
  int type, column;
  double depth[2];
  int kind[2], shortCleat[2];
  int eaves, profileIndex, leftRight;
  int found;
  const char* record;   // Describe() of the record after the lookup
  const char* err = "";  // each line of standard error after the file's path, '|' between them
};

// The firm's FN-LONG cleat at depth 205 (its 205 entry: back mark 36, edge
// distances 18, long cut-back 41), as both ends of an across-rail connection read it.
#define FN_LONG_205_BOTH                                                                                          \
  "CleatProfile=QELM-RON-FN205XP5/QELM-RON-FN205XP5 BackMark=36/36 EdgeDist1=18/18 EdgeDist2=18/18 "           \
  "BoltCenters=60/60 CutBack=41/41 CleatOffset=3/3 HoleExtraLength=4/4 CleatBoltCentres=70/70 BoltDiameter=12/12 " \
  "BoltTolerance=2/2 BoltOffset=15/15 ColumnCleatHoleSpread=70 StrutOffset=25 " \
  "FlangeEdgeDist=20/20 FlangeBackMark=25/25 WebEdgeDist=30/30 WebBackMark=40/40 NotchWidth=12/12 NotchDepth=20/20"

const Query kQueries[] = {
    // Type 0 "HCS" between columns, long across-rail cleats both ends: the strut of depth 205 (index 0); "EdgeDist"
    // sets both edge distances and "EdgeDist1" then overrides the first; the 205 entry overrides the back mark and
    // both edge distances (its "EdgeDist" alone), and the cut-back is read again from it.
    {"long across-rail cleats at 205", nullptr, "QELMRON", 0, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 " FN_LONG_205_BOTH},
    // The unset type number counts as 0.
    {"unset type number", nullptr, "QELMRON", QZ_DEFAULT, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 " FN_LONG_205_BOTH},
    // Depth 202 takes the 205 entry; 240 none (the cleat's own values); the strut takes the deeper 240, which no
    // entry of index 0 has.
    {"202 takes the 205 entry, 240 none", nullptr, "QELMRON", 0, 0, {202, 240}, {0, 0}, {0, 0}, 0, 0, 0, 1,
     "CleatProfile=QELM-RON-FN205XP5/QELM-RON-FN205XP5 BackMark=36/35 EdgeDist1=18/30 EdgeDist2=18/25 "
     "BoltCenters=60/60 CutBack=41/40 CleatOffset=3/3 HoleExtraLength=4/4 CleatBoltCentres=70/70 "
     "BoltDiameter=12/12 BoltTolerance=2/2 BoltOffset=15/15 ColumnCleatHoleSpread=70 StrutOffset=25 "
     "FlangeEdgeDist=20/20 FlangeBackMark=25/25 WebEdgeDist=30/30 "
     "WebBackMark=40/40 NotchWidth=12/12 NotchDepth=20/20"},
    // Short cleats: no "Profile", so "RightProfile" for right (1), "LeftProfile" for left (0), neither unset.
    {"short cleats on the right", nullptr, "QELMRON", 0, 0, {205, 205}, {0, 0}, {1, 1}, 0, 0, 1, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-FN205XP5/QELM-RON-FN205XP5 BackMark=30/30 "
     "EdgeDist1=20/20 EdgeDist2=20/20 CutBack=8/8 CleatOffset=3/3 CleatBoltCentres=50/50 BoltDiameter=12/12 "
     "BoltTolerance=2/2 BoltOffset=10/10 ColumnCleatHoleSpread=70 StrutOffset=25 "
     "NotchWidth=10/10 NotchDepth=15/15"},
    {"short cleats on the left", nullptr, "QELMRON", 0, 0, {175, 175}, {0, 0}, {1, 1}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN175XP6 CleatProfile=QELM-RON-FN175XP5/QELM-RON-FN175XP5 BackMark=30/30 "
     "EdgeDist1=20/20 EdgeDist2=20/20 CutBack=8/8 CleatOffset=3/3 CleatBoltCentres=50/50 BoltDiameter=12/12 "
     "BoltTolerance=2/2 BoltOffset=10/10 ColumnCleatHoleSpread=70 StrutOffset=25 "
     "NotchWidth=10/10 NotchDepth=15/15"},
    {"short cleats, side unset", nullptr, "QELMRON", 0, 0, {205, 205}, {0, 0}, {1, 1}, 0, 0, QZ_DEFAULT, 1,
     "StrutProfile=QELM-RON-FN205XP6 BackMark=30/30 EdgeDist1=20/20 EdgeDist2=20/20 CutBack=8/8 CleatOffset=3/3 "
     "CleatBoltCentres=50/50 BoltDiameter=12/12 BoltTolerance=2/2 BoltOffset=10/10 ColumnCleatHoleSpread=70 "
     "StrutOffset=25 NotchWidth=10/10 NotchDepth=15/15"},
    // At a column under an eaves beam: the upper end takes "EavesCleatName"; the eaves beam's depth never counts
    // for the strut.
    {"eaves cleat at a column", nullptr, "QELMRON", 0, 1, {205, 230}, {0, 0}, {0, 0}, 1, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-FN205XP5/QELM-RON-FN235XP5 BackMark=36/40 "
     "EdgeDist1=18/22 EdgeDist2=18/22 BoltCenters=60/-2.14748e+09 CutBack=41/24 CleatOffset=5/5 "
     "HoleExtraLength=4/0 CleatBoltCentres=70/-1 BoltDiameter=12/12 BoltTolerance=2/2 BoltOffset=15/0 "
     "ColumnCleatHoleSpread=70 StrutOffset=79 FlangeEdgeDist=20/0 FlangeBackMark=25/0 WebEdgeDist=30/0 "
     "WebBackMark=40/0 NotchWidth=12/0 NotchDepth=20/0"},
    // Along-rail cleats: the bottom end takes "TopCleatName" too.
    {"along-rail cleats", nullptr, "QELMRON", 0, 0, {205, 205}, {1, 1}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-WL120/QELM-RON-WL120 BackMark=20/20 EdgeDist1=15/15 "
     "EdgeDist2=25/25 BoltCenters=50/50 CutBack=5/5 BoltDiameter=12/12 BoltTolerance=2/2 "
     "ColumnCleatHoleSpread=70 StrutOffset=25"},
    // Column cleats read the deeper member's values at both ends (the 235 entry); the strut the deeper depth.
    {"column cleats take the deeper member", nullptr, "QELMRON", 0, 1, {175, 235}, {2, 2}, {1, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN235XP6 CleatProfile=QELM-RON-WL150/QELM-RON-WL150 BackMark=45/45 EdgeDist1=20/20 "
     "EdgeDist2=25/25 BoltCenters=80/80 CutBack=10/10 CleatOffset=10/10 BoltDiameter=16/16 BoltTolerance=2/2 "
     "ColumnCleatHoleSpread=70 StrutOffset=79 FlangeBackMark=30/30"},
    // Type 1 "PJR" at a column: the first PJR entry has no column data, the second has; StdBoltPair 0.
    {"the first cladding entry with the position", nullptr, "QELMRON", 1, 1, {205, 205}, {2, 2}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-WL150/QELM-RON-WL150 BackMark=45/45 EdgeDist1=20/20 "
     "EdgeDist2=25/25 BoltCenters=80/80 CutBack=10/10 CleatOffset=12/12 BoltDiameter=16/16 BoltTolerance=2/2 "
     "ColumnCleatHoleSpread=70 StrutOffset=1 StrutOffsetFlag=1 StrutRotation=90 StdBoltPair=0 FlangeBackMark=30/30"},
    // A kind without its element stops the reading: both ends stay unnamed.
    {"a missing kind element leaves both ends unnamed", nullptr, "QELMRON", 1, 0, {205, 205}, {1, 0}, {0, 0}, 0, 0,
     0, 1, "StrutProfile=QELM-RON-FN205XP6 ColumnCleatHoleSpread=70 StrutOffset=4 StdBoltPair=0"},
    // A kind outside 0 to 3 on the upper end: the lower end is still read.
    {"a kind outside 0 to 3", nullptr, "QELMRON", 1, 0, {205, 205}, {0, 7}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-FN205XP5/ BackMark=36/0 EdgeDist1=18/0 EdgeDist2=18/0 "
     "BoltCenters=60/-2.14748e+09 CutBack=41/0 CleatOffset=6/0 HoleExtraLength=4/0 CleatBoltCentres=70/-1 "
     "BoltDiameter=12/-1 BoltTolerance=2/-1 BoltOffset=15/0 ColumnCleatHoleSpread=70 StrutOffset=4 StdBoltPair=0 "
     "FlangeEdgeDist=20/0 FlangeBackMark=25/0 WebEdgeDist=30/0 WebBackMark=40/0 NotchWidth=12/0 NotchDepth=20/0"},
    // Profile index 1: a strut entry of depth -1 serves every depth.
    {"strut of any depth", nullptr, "QELMRON", 0, 0, {145, 145}, {-1, -1}, {0, 0}, 0, 1, 0, 1,
     "StrutProfile=QELM-RON-FN265XP6 ColumnCleatHoleSpread=70 StrutOffset=25"},
    // A special PCR cleat under an eaves beam: its eaves name.
    {"special PCR cleat under an eaves beam", nullptr, "QELMRON", 0, 0, {205, 230}, {0, 3}, {0, 1}, 1, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-FN205XP5/QELM-RON-LV BackMark=36/25 EdgeDist1=18/10 "
     "EdgeDist2=18/12 BoltCenters=60/40 CutBack=41/4 CleatOffset=3/0 HoleExtraLength=4/0 CleatBoltCentres=70/-1 "
     "BoltDiameter=12/12 BoltTolerance=2/2 BoltOffset=15/0 ColumnCleatHoleSpread=70 StrutOffset=25 "
     "FlangeEdgeDist=20/0 FlangeBackMark=25/0 WebEdgeDist=30/0 "
     "WebBackMark=40/0 NotchWidth=12/0 NotchDepth=20/0"},
    {"no such type", nullptr, "QELMRON", 5, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 0, ""},
    {"no such manufacturer element", nullptr, "Qelmron", 0, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 0, ""},
    // Entries for one rail depth: depth 0 never applies; 175 takes its own entry and its cut-back; 205 has no profile
    // and clears the end's; the bolt diameter of an entry is not read; 235 reads the short cut-back again; 100
    // takes the first entry deeper than it. Strut entries of depth 0, without a depth or without text never count.
    {"entries for one rail depth", "per_rail", "QELMRON", 0, 0, {175, 205}, {0, 0}, {0, 0}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN205XP6 CleatProfile=QELM-RON-FN175XP5/ BackMark=31/32 CutBack=41/40 "
     "BoltDiameter=12/12 ColumnCleatHoleSpread=70"},
    {"short cut-back for one rail depth", "per_rail", "QELMRON", 0, 0, {235, 100}, {0, 0}, {1, 1}, 0, 0, 0, 1,
     "StrutProfile=QELM-RON-FN265XP6 CleatProfile=QELM-RON-FN235XP5/QELM-RON-FN175XP5 BackMark=33/31 CutBack=14/10 "
     "BoltDiameter=12/12 ColumnCleatHoleSpread=70"},
    // Values of "type" and "Name" ignore case; element names do not ("backmark" is not read).
    {"letter case", "case_rules", "QELMRON", 0, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 1,
     "CleatProfile=QELM-RON-FN205XP5/QELM-RON-FN205XP5 EdgeDist1=25/25 EdgeDist2=25/25 CutBack=40/40 "
     "ColumnCleatHoleSpread=70"},
    // A number element without a number gives 0 (its text reported), a missing one keeps the initial value; the
    // upper end's kind has no element.
    {"missing elements", "missing_elements", "QELMRON", 0, 0, {205, 205}, {0, 1}, {0, 0}, 0, 0, 0, 1,
     "CleatProfile=QELM-RON-FN205XP5/ CleatBoltCentres=0/-1 BoltDiameter=16/-1 BoltTolerance=0/-1 "
     "ColumnCleatHoleSpread=70 StrutOffsetFlag=0",
     ":14: StrutOffset holds no number (\"abc\"): read as 0\n|:26: BoltTolerance holds no number (\"x\"): read as 0\n"},
    {"a type without a name", "missing_elements", "QELMRON", 1, 0, {205, 205}, {0, 0}, {0, 0}, 0, 0, 0, 0, ""},
};

TEST_F(CladdingSettings, LookupsFillTheCleatData) {
  for (const Query& q : kQueries) {
    ReleaseHorizontalCladdingSettings();
    folders.Set("QZ_PROFDB", q.folder ? Scenario(q.folder) : DataFoldersForTests::FixtureProfdb());
    folders.Unset("QZ_APPLICATIONS");
    CladdingCleatData* data = nullptr;
    AllocCleatData(&data);
    ASSERT_NE(data, nullptr);
    const ReaderRun run = CaptureReader([&] {
      return ReadCladdingSettings(q.manufacturer, q.type, q.column, q.depth, q.kind, q.shortCleat, q.eaves, data,
                                  q.profileIndex, q.leftRight);
    });
    EXPECT_EQ(run.result, q.found) << q.label;
    EXPECT_EQ(Describe(*data), q.record) << q.label;
    EXPECT_EQ(run.out, "") << q.label;
    if (*q.err) {
      std::string expected;
      for (const char* at = q.err; *at;) {
        const char* bar = std::strchr(at, '|');
        const std::string line = bar ? std::string(at, bar) : std::string(at);
        EXPECT_NE(run.err.find("HorizontalCladding.xml" + line), std::string::npos) << line << run.err;
        expected += line;
        at = bar ? bar + 1 : at + line.size();
      }
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), std::count(expected.begin(), expected.end(), '\n'));
    } else {
      EXPECT_EQ(run.err, "") << q.label;
    }
    std::free(data);
  }
}

TEST_F(CladdingSettings, DefaultCleatDirections) {
  const struct {
    const char* label;
    const char* folder;
    int type, column;
    int shortCleat[2], railType[2];
    const char* member[2];
    int found;
    int kind[2];
  } cases[] = {
      // Between columns: rails of type 23, long and short ends give 0 (across the rail) at both ends.
      {"long ends on rails", nullptr, 0, 0, {0, 0}, {23, 23}, {"Rail", "Rail"}, 1, {0, 0}},
      {"short ends on rails", nullptr, 0, 0, {1, 1}, {23, 23}, {"Rail", "Rail"}, 1, {0, 0}},
      // An eaves beam at the top skips the "Rail" entry; the bottom entry of type 16 has no member type and no
      // long direction: 0.
      {"eaves beam at the top", nullptr, 0, 0, {0, 1}, {16, 27}, {"Rail", "EavesBeam"}, 1, {0, 3}},
      // A long end under the eaves beam reads the long direction (0), a short one the short (3).
      {"long end under an eaves beam", nullptr, 0, 0, {0, 0}, {23, 27}, {"Rail", "EavesBeam"}, 1, {0, 0}},
      // At a column; no entry for type 15 leaves the kind as it was.
      {"at a column", nullptr, 0, 1, {0, 0}, {23, 15}, {"Rail", "Rail"}, 1, {2, -1}},
      // "PJR": the walk goes on from the first DefaultData; "EavesBeam" does not suit a rail, an empty member type
      // suits any.
      {"the second DefaultData", nullptr, 1, 0, {0, 1}, {23, 23}, {"Rail", "Rail"}, 1, {0, 0}},
      {"no column data for PJR", nullptr, 1, 1, {0, 0}, {23, 23}, {"Rail", "Rail"}, 0, {-1, -1}},
      {"no such type", nullptr, 4, 0, {0, 0}, {23, 23}, {"Rail", "Rail"}, 0, {-1, -1}},
      // Member types ignore case.
      {"member type case", "case_rules", 0, 0, {0, 0}, {23, 23}, {"Rail", "Rail"}, 1, {-1, 1}},
      {"member type case, eaves", "case_rules", 0, 0, {0, 0}, {23, 23}, {"EavesBeam", "Rail"}, 1, {3, 1}},
  };
  for (const auto& c : cases) {
    ReleaseHorizontalCladdingSettings();
    folders.Set("QZ_PROFDB", c.folder ? Scenario(c.folder) : DataFoldersForTests::FixtureProfdb());
    int kind[2] = {-1, -1};
    EXPECT_EQ(GetDefaultCleatDirections("QELMRON", c.shortCleat, c.railType, c.column, c.type, kind, c.member[0],
                                        c.member[1]),
              c.found)
        << c.label;
    EXPECT_EQ(kind[0], c.kind[0]) << c.label;
    EXPECT_EQ(kind[1], c.kind[1]) << c.label;
  }
}

TEST_F(CladdingSettings, TieWireBoltOffsets) {
  folders.Set("QZ_PROFDB", DataFoldersForTests::FixtureProfdb());
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), 45.0);
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 1), 55.0);
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", QZ_DEFAULT), 45.0);
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 2), QZ_DEFAULT_DOUBLE);
  ReleaseHorizontalCladdingSettings();
  folders.Set("QZ_PROFDB", Scenario("missing_elements"));
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), 0.0);  // an element without a number
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 1), QZ_DEFAULT_DOUBLE);
}

TEST_F(CladdingSettings, TheProfdbFolderFirstThenTheApplicationsFolder) {
  const std::string applications = Scenario("applications_only");
  const struct {
    const char* label;
    const char* profdb;  // null: unset
    const char* applications;
    double offset;
  } cases[] = {
      {"both: QZ_PROFDB", "fixture", "scenario", 45},
      {"QZ_PROFDB unset", nullptr, "scenario", 35},
      {"no file under QZ_PROFDB", "scenario", "scenario", 35},
  };
  for (const auto& c : cases) {
    ReleaseHorizontalCladdingSettings();
    folders.Unset("QZ_PROFDB");
    if (c.profdb)
      folders.Set("QZ_PROFDB", std::string(c.profdb) == "fixture" ? DataFoldersForTests::FixtureProfdb()
                                                                    : applications);
    folders.Set("QZ_APPLICATIONS", applications);
    const ReaderRun run = CaptureReader([] {
      int valid = 0;
      HorizontalCladdingSettings::Instance("QELMRON", &valid);
      return valid;
    });
    EXPECT_EQ(run.result, 1) << c.label;
    EXPECT_EQ(run.out, "") << c.label;
    EXPECT_EQ(run.err, "") << c.label;
    EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), c.offset) << c.label;
  }
}

TEST_F(CladdingSettings, NoFileEveryLookupFindsNothing) {
  TempDirForTests empty;
  folders.Set("QZ_PROFDB", empty.path());
  folders.Set("QZ_APPLICATIONS", empty.path());
  CladdingCleatData* data = nullptr;
  AllocCleatData(&data);
  const double depth[2] = {205, 205};
  const int kind[2] = {0, 0}, shortCleat[2] = {0, 0}, railType[2] = {23, 23};
  const ReaderRun run =
      CaptureReader([&] { return ReadCladdingSettings("QELMRON", 0, 0, depth, kind, shortCleat, 0, data, 0, 0); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.out, "Horizontal cladding xml does not exist!\n");
  ExpectReport(run, "cold_rolled\\HorizontalCladding.xml: no cladding settings");
  EXPECT_EQ(Describe(*data), "");
  int kinds[2] = {-1, -1};
  EXPECT_EQ(GetDefaultCleatDirections("QELMRON", shortCleat, railType, 0, 0, kinds, "Rail", "Rail"), 0);
  EXPECT_EQ(kinds[0], -1);
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), QZ_DEFAULT_DOUBLE);
  std::free(data);
  // Both variables unset: nothing on standard output, a report on standard error.
  ReleaseHorizontalCladdingSettings();
  folders.Unset("QZ_PROFDB");
  folders.Unset("QZ_APPLICATIONS");
  const ReaderRun unset = CaptureReader([] { return GetTieWireBoltOffsetSetting("QELMRON", 0) == QZ_DEFAULT_DOUBLE; });
  EXPECT_EQ(unset.result, 1);
  EXPECT_EQ(unset.out, "");
  ExpectReport(unset, "QZ_APPLICATIONS is not set");
}

TEST_F(CladdingSettings, MalformedAndEmptyFilesAreReportedAndTreatedAsMissing) {
  const std::string malformed = Scenario("malformed") + "\\cr\\HorizontalCladding.xml";
  // Malformed under QZ_PROFDB: the applications folder's file is read.
  folders.Set("QZ_PROFDB", Scenario("malformed"));
  folders.Set("QZ_APPLICATIONS", Scenario("applications_only"));
  ReaderRun run = CaptureReader([] { return static_cast<int>(GetTieWireBoltOffsetSetting("QELMRON", 0)); });
  EXPECT_EQ(run.result, 35);
  EXPECT_EQ(run.out, "");
  ExpectReport(run, (malformed + ":9: the cladding settings are not well-formed XML: ").c_str());
  // Malformed with no second folder: no document, no line on standard output.
  ReleaseHorizontalCladdingSettings();
  folders.Unset("QZ_APPLICATIONS");
  run = CaptureReader([] { return GetTieWireBoltOffsetSetting("QELMRON", 0) == QZ_DEFAULT_DOUBLE; });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "");
  ExpectReport(run, malformed.c_str());
  // Empty in both folders.
  ReleaseHorizontalCladdingSettings();
  folders.Set("QZ_PROFDB", Scenario("empty"));
  TempDirForTests applications;
  std::filesystem::create_directories(applications.path() + "/cold_rolled");
  std::ofstream(applications.file("cold_rolled/HorizontalCladding.xml")).close();
  folders.Set("QZ_APPLICATIONS", applications.path());
  run = CaptureReader([] { return GetTieWireBoltOffsetSetting("QELMRON", 0) == QZ_DEFAULT_DOUBLE; });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "Horizontal cladding xml does not exist!\n");
  ExpectReport(run, (Scenario("empty") + "\\cr\\HorizontalCladding.xml: the cladding settings are not well-formed XML")
                        .c_str());
  ExpectReport(run, "cold_rolled\\HorizontalCladding.xml: the cladding settings are not well-formed XML");
}

TEST_F(CladdingSettings, AFailedLoadIsKeptUntilReleased) {
  TempDirForTests dir;
  std::filesystem::create_directories(dir.path() + "/cr");
  std::ofstream(dir.file("cr/HorizontalCladding.xml")) << "<HorizontalCladding><Manufacturers>";
  folders.Set("QZ_PROFDB", dir.path());
  CaptureReader([] { return GetTieWireBoltOffsetSetting("QELMRON", 0) == QZ_DEFAULT_DOUBLE; });
  std::ofstream(dir.file("cr/HorizontalCladding.xml"))
      << "<HorizontalCladding><Manufacturers><QELMRON><CladdingTypes><T><CladdingTypeNum>0</CladdingTypeNum>"
         "<CladdingTypeName>HCS</CladdingTypeName></T></CladdingTypes><StrutData><S type='hcs'>"
         "<TieWireBoltOffset>42</TieWireBoltOffset></S></StrutData></QELMRON></Manufacturers></HorizontalCladding>";
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), QZ_DEFAULT_DOUBLE);  // not tried again
  ReleaseHorizontalCladdingSettings();
  EXPECT_EQ(GetTieWireBoltOffsetSetting("QELMRON", 0), 42.0);
}

// A settings file beyond the bounds a settings file stays within (1 MiB, 20000 elements, 64 attributes to an
// element) is refused before it is parsed, with its line, in seconds rather than minutes, and every lookup finds
// nothing as for a malformed file (before: 200,000 attributes on one element took 373 s and ended done with no
// line). A file at the bounds still loads. The time bound leaves room for a loaded machine (one took 1.1 s here).
TEST_F(CladdingSettings, AFileBeyondItsBoundsIsRefusedUnparsed) {
  const std::string good =
      "<HorizontalCladding><Manufacturers><QELMRON><CladdingTypes><T><CladdingTypeNum>0</CladdingTypeNum>"
      "<CladdingTypeName>HCS</CladdingTypeName></T></CladdingTypes><StrutData><S type='hcs'>"
      "<TieWireBoltOffset>42</TieWireBoltOffset></S></StrutData></QELMRON></Manufacturers>";
  const auto attributes = [](int n) {
    std::string e = "\n<Many";
    for (int i = 0; i < n; ++i) e += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return e + "/>";
  };
  const auto elements = [](int n) {
    std::string e = "\n";
    for (int i = 0; i < n; ++i) e += "<E/>";
    return e;
  };
  const struct {
    const char* what;
    std::string extra;
    const char* report;  // null: loads
  } cases[] = {
      {"200000 attributes", attributes(200000), ": the cladding settings are refused unparsed: larger than 1 MiB\n"},
      {"5000 attributes", attributes(5000),
       ":2: the cladding settings are refused unparsed: an element of more than 64 attributes\n"},
      {"65 attributes", attributes(65),
       ":2: the cladding settings are refused unparsed: an element of more than 64 attributes\n"},
      {"64 attributes", attributes(64), nullptr},
      {"20000 elements", elements(20000),
       ":2: the cladding settings are refused unparsed: more than 20000 elements\n"},
      {"more than 1 MiB", "\n<!--" + std::string(1u << 20, 'x') + "-->",
       ": the cladding settings are refused unparsed: larger than 1 MiB\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseHorizontalCladdingSettings();
    TempDirForTests dir;
    std::filesystem::create_directories(dir.path() + "/cr");
    std::ofstream(dir.file("cr/HorizontalCladding.xml")) << good << c.extra << "</HorizontalCladding>";
    folders.Set("QZ_PROFDB", dir.path());
    folders.Set("QZ_APPLICATIONS", dir.file("none"));
    const auto start = std::chrono::steady_clock::now();
    const ReaderRun run = CaptureReader([] { return static_cast<int>(GetTieWireBoltOffsetSetting("QELMRON", 0)); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    if (c.report) {
      EXPECT_EQ(run.result, static_cast<int>(QZ_DEFAULT_DOUBLE));
      ExpectReport(run, (dir.path() + "\\cr\\HorizontalCladding.xml" + c.report).c_str());
    } else {
      EXPECT_EQ(run.result, 42);
    }
  }
}

TEST_F(CladdingSettings, HalvaneReadsItsSettingsFolderInAnyLetterCase) {
  folders.Set("QZ_PROFDB", Scenario("halvane"));
  int valid = 0;
  const HorizontalCladdingSettings* settings = HorizontalCladdingSettings::Instance("halvane", &valid);
  EXPECT_EQ(valid, 1);
  EXPECT_STREQ(settings->ProfdbSubfolder().c_str(), "\\cr\\HalvaneSettings\\");
  EXPECT_STREQ(settings->ApplicationsSubfolder().c_str(), "\\cold_rolled\\HalvaneSettings\\");
  EXPECT_EQ(GetTieWireBoltOffsetSetting("HALVANE", 0), 65.0);
  // The name of the first call chose the folder; later names do not.
  ReleaseHorizontalCladdingSettings();
  EXPECT_STREQ(HorizontalCladdingSettings::Instance("QELMRON", &valid)->ProfdbSubfolder().c_str(), "\\cr\\");
  EXPECT_EQ(GetTieWireBoltOffsetSetting("HALVANE", 0), 15.0);
}

}  // namespace
