// The data-folder rule in both forms (which file is read, the exact console
// lines) and the table name of every manufacturer code.
#include "applications/qelm-ron/common/file_tools.h"

#include <gtest/gtest.h>


#include <fstream>
#include <functional>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/file_status.h"

namespace file_tools_test {

// An unset variable is a null answer; "" is set but empty.
const char* const kUnset = nullptr;

// One arrangement of folder values and files, run through both the older and the newer stub
// reader.
struct FolderCase {
  const char* what;
  const char* profdb;        // "P": the temporary profdb folder; otherwise the value itself
  const char* applications;  // "A": the temporary applications folder
  // The two flags say which copies are written on disk, whatever the variables hold. A copy can
  // therefore exist and still be out of reach, as in "both unset".
  bool inProfdb;
  bool inApplications;
  const char* olderOut;  // with P and A standing for the folders
  const char* newerOut;
  // Also serves as the expected result: 0 means that both readers must return 1.
  double firstValue;  // 300 from the profdb copy, 999 from the applications copy, 0 none
};

// Unset and empty differ only in the older form. With QZ_PROFDB unset it skips that folder and
// prints one path; with it empty it still tries \cr\Stub.dat and prints that too. The newer form
// treats both as an empty folder and prints just the path it settles on, even when no file is
// there, as in "neither".
const FolderCase kFolderCases[] = {
    {"both folders", "P", "A", true, true, "File Name = P\\cr\\Stub.dat\n", "\bFile Name = P\\cr\\Stub.dat\n", 300},
    {"only the second", "P", "A", false, true, "File Name = P\\cr\\Stub.dat\nFile Name = A\\cold_rolled\\Stub.dat\n",
     "\bFile Name = A\\cold_rolled\\Stub.dat\n", 999},
    {"neither", "P", "A", false, false,
     "File Name = P\\cr\\Stub.dat\nFile Name = A\\cold_rolled\\Stub.dat\nCan Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "\bFile Name = A\\cold_rolled\\Stub.dat\n", 0},
    {"profdb unset", kUnset, "A", true, true, "File Name = A\\cold_rolled\\Stub.dat\n",
     "\bFile Name = A\\cold_rolled\\Stub.dat\n", 999},
    {"profdb empty", "", "A", true, true, "File Name = \\cr\\Stub.dat\nFile Name = A\\cold_rolled\\Stub.dat\n",
     "\bFile Name = A\\cold_rolled\\Stub.dat\n", 999},
    {"both unset", kUnset, kUnset, true, true, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "\bFile Name = \\cold_rolled\\Stub.dat\n", 0},
    {"both empty", "", "", true, true,
     "File Name = \\cr\\Stub.dat\nFile Name = \\cold_rolled\\Stub.dat\nCan Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "\bFile Name = \\cold_rolled\\Stub.dat\n", 0},
};

TEST(DataFolders, EachFormReadsTheFirstFolderHoldingTheTableAndPrintsItsOwnLines) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so a table written for an earlier one cannot be found by
    // mistake.
    TempDirForTests dir;
    // Parents are made before their subfolders. A failure ends the whole test, since the later
    // checks would mean nothing without the folders.
    ASSERT_EQ(plat_mkdir(dir.file("p").c_str()), 0);
    ASSERT_EQ(plat_mkdir(dir.file("p/cr").c_str()), 0);
    ASSERT_EQ(plat_mkdir(dir.file("a").c_str()), 0);
    ASSERT_EQ(plat_mkdir(dir.file("a/cold_rolled").c_str()), 0);
    // The copies differ in their values, so the number read back tells which file was used. Each
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // a reader opens it.
    if (c.inProfdb) std::ofstream(dir.file("p/cr/Stub.dat")) << "QELM-RON-Z20016 QELM-RON-Z20016 300 150\n";
    if (c.inApplications)
      std::ofstream(dir.file("a/cold_rolled/Stub.dat")) << "QELM-RON-Z20016 QELM-RON-Z20520 999 999\n";
    const std::string p = dir.win("p");
    const std::string a = dir.win("a");
    DataFoldersForTests folders;
    // The null test must come first, because a std::string cannot be made from a null pointer. A
    // value equal to the letter becomes the real folder; any other is set as it stands, so ""
    // stays set but empty.
    auto set = [&](const char* name, const char* value, const char* letter, const std::string& folder) {
      if (!value) return folders.Unset(name);
      folders.Set(name, std::string(value) == letter ? folder : value);
    };
    set("QZ_PROFDB", c.profdb, "P", p);
    set("QZ_APPLICATIONS", c.applications, "A", a);
    auto expand = [&](const char* text) { return WithDataFolders(text, p, a); };
    const bool found = c.firstValue != 0;

    // Starts at zero, so a value of 300 or 999 can only have come from the table.
    Stub older{};
    ReaderRun run = CaptureReader([&] { return ReadStubData("QELM-RON-Z20016", &older); });
    EXPECT_EQ(run.out, expand(c.olderOut));
    EXPECT_EQ(run.result, found ? 0 : 1);
    if (found) {
      EXPECT_EQ(older.FirstValue, c.firstValue);
    }
    // A table found nowhere is named once on standard error.
    EXPECT_EQ(LineCount(run.err), found ? 0 : 1) << run.err;

    // The second reader gets its own record, and run is replaced, so the checks below see nothing
    // of the first call.
    StubTableRow newer{};
    run = CaptureReader([&] { return LoadStubData(kQelmronCode, "QELM-RON-Z20016", &newer); });
    EXPECT_EQ(run.out, expand(c.newerOut));
    EXPECT_EQ(run.result, found ? 0 : 1);
    if (found) {
      EXPECT_EQ(newer.FirstValue, c.firstValue);
    }
    // In the newer form a miss adds nothing to the expected console text; it shows only in the
    // result and in this one line.
    EXPECT_EQ(LineCount(run.err), found ? 0 : 1) << run.err;
  }
}

TEST(DataFolders, TheHalvaneFolderDoublesTheSeparatorAndFallsBackToTheSecondFolder) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const std::string p = DataFoldersForTests::FixtureProfdb();
  const std::string a = DataFoldersForTests::FixtureApplications();
  // Made after UseFixtures, because the constructor copies the folder values and later changes
  // would not reach it.
  FileTools tools;
  // profdb ends in a backslash: three meet before "cr", two after it.
  EXPECT_EQ(std::string(tools.CleatFileName(kHalvaneCode).c_str()), p + "\\cr\\\\HalvaneSettings\\Cleat.dat");
  // Only the applications folder holds the Halvane stays.
  EXPECT_EQ(std::string(tools.StayFileName(kHalvaneCode).c_str()), a + "\\cold_rolled\\\\HalvaneSettings\\Stay.dat");
  // A name that exists nowhere still gives the second candidate.
  EXPECT_EQ(std::string(tools.FindDataFile("NoSuchTable.dat").c_str()), a + "\\cold_rolled\\NoSuchTable.dat");
  // The doubled separators are not just a matter of text: the file must really open under such a
  // path.
  EXPECT_TRUE(FileTools::CanOpenFile(tools.CleatFileName(kHalvaneCode).c_str()));
  EXPECT_FALSE(FileTools::CanOpenFile((p + "\\cr").c_str())) << "a folder is not a file that opens";
  // This name is joined to the profdb folder directly, with no "\cr\" and no second candidate.
  EXPECT_EQ(std::string(tools.FltpropsFileName().c_str()), p + "\\Fltprops");
}

using NameFunction = std::function<tools::DString(const FileTools&, ManufacturerCode, int*)>;

// One name function asked for one code. The expected name leaves out the folder, which the test
// puts in front.
struct NameCase {
  const char* function;
  NameFunction name;
  ManufacturerCode code;
  const char* expected;  // "" for an empty path
  int fieldCount;        // -1 where the function gives none
};

// Each macro fills the first two members of a row, the function's name as text and a call to it.
// SIMPLE ignores the count pointer, so the caller's -1 stays; COUNTED passes it on to be written.
#define SIMPLE(f) #f, [](const FileTools& t, ManufacturerCode c, int*) { return t.f(c); }
#define COUNTED(f) #f, [](const FileTools& t, ManufacturerCode c, int* n) { return t.f(c, n); }

// Code 5 has no row of its own in the lists of file_tools.cpp, so its cases check the last row,
// the one for any other code. Code 2 reaches that row too for the restraint table.
const NameCase kNameCases[] = {
    {COUNTED(SleeveFileName), 8, "\\HalvaneSettings\\ZSleeve.dat", 24},
    {COUNTED(SleeveFileName), 112, "\\HalvaneSettings\\HalvaneHCSleeve.dat", 24},
    {COUNTED(SleeveFileName), 111, "QelmronHCSleeve.dat", 24},
    {COUNTED(SleeveFileName), 6, "PelloryZSleeve.dat", 26},
    {COUNTED(SleeveFileName), 1, "ZSleeve.dat", 24},
    {COUNTED(SleeveFileName), 5, "ZSleeve.dat", 24},
    {COUNTED(RestraintFileName), 3, "mordax_restraint2.dat", 11},
    {COUNTED(RestraintFileName), 10, "VN_Restraint2.dat", 11},
    {COUNTED(RestraintFileName), 12, "kest_restraint.dat", 11},
    {COUNTED(RestraintFileName), 2, "TERNIK_Restraint.dat", 10},
    {COUNTED(RestraintFileName), 5, "TERNIK_Restraint.dat", 10},
    {SIMPLE(EavesRestraintFileName), 2, "Ternik_EavesRestraint.dat", -1},
    {SIMPLE(EavesRestraintFileName), 3, "mordax_EavesRestraint.dat", -1},
    {SIMPLE(EavesRestraintFileName), 1, "", -1},
    {SIMPLE(EavesRestraintFileName), 5, "", -1},
    {SIMPLE(SideRailFileName), 1, "Qelmron_Siderail.dat", -1},
    {SIMPLE(SideRailFileName), 111, "Qelmron_Siderail.dat", -1},
    {SIMPLE(SideRailFileName), 2, "TERNIK_SideRail.dat", -1},
    {SIMPLE(SideRailFileName), 8, "\\HalvaneSettings\\Halvane_Siderail.dat", -1},
    {SIMPLE(SideRailFileName), 112, "\\HalvaneSettings\\Halvane_Siderail.dat", -1},
    {SIMPLE(SideRailFileName), 10, "VN_SideRail.dat", -1},
    {SIMPLE(SideRailFileName), 12, "Kestrow_SideRail.dat", -1},
    {SIMPLE(SideRailFileName), 5, "TERNIK_SideRail.dat", -1},
    {SIMPLE(ReportFileName), 1, "QelmronReport.dat", -1},
    {SIMPLE(ReportFileName), 111, "QelmronReport.dat", -1},
    {SIMPLE(ReportFileName), 2, "TernikReport.dat", -1},
    {SIMPLE(ReportFileName), 8, "\\HalvaneSettings\\HalvaneReport.dat", -1},
    {SIMPLE(ReportFileName), 112, "\\HalvaneSettings\\HalvaneReport.dat", -1},
    {SIMPLE(ReportFileName), 5, "TernikReport.dat", -1},
    // One-name tables: only code 8 reads the Halvane copy, 112 and 111 do not.
    {SIMPLE(CleatFileName), 8, "\\HalvaneSettings\\Cleat.dat", -1},
    {SIMPLE(CleatFileName), 112, "Cleat.dat", -1},
    {SIMPLE(StayFileName), 111, "Stay.dat", -1},
    {SIMPLE(StayFileName), 5, "Stay.dat", -1},
    {SIMPLE(OverlapFileName), 8, "overlap.dat", -1},
    {SIMPLE(CleatHolesPosFileName), 8, "\\HalvaneSettings\\zZcleatHolesPos.dat", -1},
    {SIMPLE(BackmarksFileName), 8, "\\HalvaneSettings\\Backmarks", -1},
    {SIMPLE(BackmarksFileName), 1, "Backmarks", -1},
};

TEST(DataFolders, EveryCodeGetsItsTableNameAndFieldCount) {
  DataFoldersForTests folders;
  // No table opens under this folder, so FindDataFile gives the second candidate for every name
  // without testing it. The paths are thus known in full, and "A" need not exist.
  folders.Set("QZ_PROFDB", "no-such-profdb");
  folders.Set("QZ_APPLICATIONS", "A");
  FileTools tools;
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(std::string(c.function) + " code " + std::to_string(c.code));
    // For example, code 6 with SleeveFileName matches the Pellory row: count goes from -1 to 26
    // and the path is A\cold_rolled\PelloryZSleeve.dat.
    int count = -1;
    const tools::DString path = c.name(tools, c.code, &count);
    // An empty expected name means a wholly empty path: EavesRestraintFileName returns before any
    // folder is joined for codes without a table.
    const std::string expected = *c.expected ? std::string("A\\cold_rolled\\") + c.expected : "";
    EXPECT_EQ(std::string(path.c_str()), expected);
    EXPECT_EQ(count, c.fieldCount);
  }
}

TEST(DataFolders, TheFoldersAreAskedAfreshForEveryFileTools) {
  DataFoldersForTests folders;
  folders.Set("QZ_APPLICATIONS", "first");
  // Built between the two Set calls. The checks come after both, so an object that asked the host
  // late, or shared its folders, would give "second" here as well.
  const FileTools before;
  folders.Set("QZ_APPLICATIONS", "second");
  const FileTools after;
  EXPECT_EQ(std::string(before.GetApplicationsDataFolder().c_str()), "first\\cold_rolled\\");
  EXPECT_EQ(std::string(after.GetApplicationsDataFolder().c_str()), "second\\cold_rolled\\");
  // QZ_PROFDB is not set in this test, so the folder part is empty and only the fixed "\cr\"
  // remains.
  EXPECT_EQ(std::string(after.GetProfdbDataFolder().c_str()), "\\cr\\");
}

}  // namespace
