// The transfer's outputs on a hostile model folder, end to end (macro 18 on the main transfer sample, whose
// outputs have hand-written goldens): symbolic links planted at every name the transfer writes are never written
// through; a folder in place of an output fails the run (100905, a FATAL line naming the output) and leaves the
// earlier outputs as the older pass's rules leave them after a fatal run; runs started from one current folder
// never share their copy file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/transfer_macro_run.h"

namespace {

using e2e::slurp;
using e2e::transfer_golden;

const char* const kOutputs[] = {"PURL1.wdx", "QELM-RONReport.log", "QELM-RONError.log", "DrawingsRequired.dat"};

class TransferOutputs : public e2e::TransferMacroTest {
 protected:
  bool is_link(const char* name) const {
    struct stat st;
    return lstat(folder.file(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  bool is_folder(const char* name) const {
    struct stat st;
    return lstat(folder.file(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  // Names in the folder beside the given ones and the run's own model and output files.
  std::vector<std::string> others(std::vector<std::string> known) const {
    for (const char* own : {"model.json", "after.json", "after.txt"}) known.push_back(own);
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = e.path().filename().string();
      bool listed = false;
      for (const std::string& k : known) listed = listed || k == name;
      if (!listed) found.push_back(name);
    }
    return found;
  }
  void expect_goldens() const {
    EXPECT_EQ(messages(), "100902 ") << out;
    for (const char* name : {"PURL1.wdx", "DrawingsRequired.dat", "QELM-RONReport.log"})
      EXPECT_EQ(file(name), transfer_golden(name)) << name;
    EXPECT_EQ(file("QELM-RONError.log"), transfer_golden("QELM-RONError.log"));
  }
};

// A link to a victim at each final name and at each name the transfer once wrote its files under before renaming
// them: the victim keeps its bytes, each output is a file of its own equal to its golden, and the links at the
// other names stay as they were (they are not the run's to remove).
TEST_F(TransferOutputs, NothingIsWrittenThroughALinkPlantedAtAnyOfItsNames) {
  std::ofstream(folder.file("victim.txt")) << "victim";
  const std::vector<std::string> temporaries = {"PURL1.wdx.tmp", "QELM-RONReport.log.tmp", "QELM-RONError.log.tmp",
                                                "DrawingsRequired.dat.tmp", "QELM-RONData.tmp"};
  for (const std::string& name : temporaries) ASSERT_EQ(symlink("victim.txt", folder.file(name).c_str()), 0);
  for (const char* name : kOutputs) ASSERT_EQ(symlink("victim.txt", folder.file(name).c_str()), 0);
  run("transfer_macro", 1);
  expect_goldens();
  EXPECT_EQ(file("victim.txt"), "victim");
  for (const char* name : kOutputs) EXPECT_FALSE(is_link(name)) << name;
  for (const std::string& name : temporaries) EXPECT_TRUE(is_link(name.c_str())) << name;
  std::vector<std::string> known = temporaries;
  known.push_back("victim.txt");
  for (const char* name : kOutputs) known.push_back(name);
  EXPECT_EQ(others(known), std::vector<std::string>{});
}

// A folder at a name the transfer once used for its files on the way is no longer in its way.
TEST_F(TransferOutputs, AFolderAtAnOldTemporaryNameChangesNothing) {
  for (const char* name : {"PURL1.wdx.tmp", "QELM-RONReport.log.tmp", "DrawingsRequired.dat.tmp"})
    ASSERT_EQ(mkdir(folder.file(name).c_str(), 0755), 0);
  run("transfer_macro", 1);
  expect_goldens();
}

// Each output with a folder in its place: the run fails (100905, result 1: the older pass logged a fatal error, so
// the newer pass does not run), the FATAL line names the output and why, in the error log or (when the log is the
// folder) on standard error, and the folder stays. The older pass deletes the earlier transfer file after a fatal
// error; the earlier report went at the start, and the report, the error log and the list are the run's.
struct FolderCase {
  const char* label;
  const char* folder;
  const char* fatal;  // the output's FATAL line
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.folder;
}

class FolderInPlaceOfAnOutput : public TransferOutputs, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderInPlaceOfAnOutput, FailsTheRun) {
  const FolderCase& c = GetParam();
  for (const char* name : kOutputs)
    if (std::string(name) != c.folder) std::ofstream(folder.file(name)) << "earlier " << name << "\n";
  ASSERT_EQ(mkdir(folder.file(c.folder).c_str(), 0755), 0);
  run("transfer_macro", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "1 ") << out;
  EXPECT_TRUE(is_folder(c.folder));
  const std::string fatal = std::string("FATAL    : ") + c.fatal + "\n";
  const bool log_is_folder = std::string(c.folder) == "QELM-RONError.log";
  if (log_is_folder) {
    EXPECT_NE(out.find(fatal), std::string::npos) << out;
  } else {
    const std::string log = file("QELM-RONError.log");
    EXPECT_NE(log.find(std::string("FATAL    : ") + c.fatal + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("earlier"), std::string::npos) << log;
    EXPECT_NE(log.find("Number of Fatal Errors         :          1\r\n"), std::string::npos) << log;
  }
  if (std::string(c.folder) != "PURL1.wdx") {
    EXPECT_FALSE(exists("PURL1.wdx"));
  }
  for (const char* own : {"QELM-RONReport.log", "DrawingsRequired.dat"}) {
    if (std::string(c.folder) == own) continue;
    EXPECT_EQ(file(own).rfind("--------", 0), 0u) << own << ": " << file(own);
    EXPECT_EQ(file(own).find("earlier"), std::string::npos) << own;
  }
  std::vector<std::string> known(std::begin(kOutputs), std::end(kOutputs));
  EXPECT_EQ(others(known), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EachOutput, FolderInPlaceOfAnOutput,
    ::testing::Values(
        FolderCase{"TransferFile", "PURL1.wdx", "Unable to write the transfer file PURL1.wdx: it is a folder."},
        FolderCase{"Report", "QELM-RONReport.log", "Unable to write the report QELM-RONReport.log: it is a folder."},
        FolderCase{"ErrorLog", "QELM-RONError.log", "Unable to write the error log QELM-RONError.log: it is a folder."},
        FolderCase{"DrawingsList", "DrawingsRequired.dat",
                   "Unable to write the drawings list DrawingsRequired.dat: it is a folder."}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

// The copy file of another run in the same current folder: the run takes a name of its own and leaves that file
// byte for byte.
TEST_F(TransferOutputs, ACopyFileOfAnotherRunIsLeftAlone) {
  std::ofstream(folder.file("QELM-RONData.tmp"), std::ios::binary) << "another run's line\r\n";
  run("transfer_macro", 1);
  expect_goldens();
  EXPECT_EQ(file("QELM-RONData.tmp"), "another run's line\r\n");
  EXPECT_FALSE(exists("QELM-RONData-1.tmp"));
}

// Four runs started at once from one current folder, each into a model folder of its own: every report and
// transfer file equals its golden (a shared copy file would give one run another's lines and leave another run's
// report short), and no copy file is left behind.
TEST_F(TransferOutputs, RunsStartedTogetherFromOneFolderKeepTheirOwnCopyFiles) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  std::string together;
  for (int i = 1; i <= 4; ++i) {
    const std::string o = "o" + std::to_string(i);
    ASSERT_EQ(mkdir(folder.file(o).c_str(), 0755), 0);
    together += "(" + e2e::transfer_command("model.json", 1, folder.path(), folder.file(o), o) + ") & ";
  }
  const int rc = std::system((together + "wait").c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
  for (int i = 1; i <= 4; ++i) {
    const std::string o = "o" + std::to_string(i);
    EXPECT_EQ(e2e::messages_shown(file((o + ".json").c_str())), "100902 ") << file((o + ".txt").c_str());
    for (const char* name : {"PURL1.wdx", "QELM-RONReport.log", "DrawingsRequired.dat"})
      EXPECT_EQ(slurp(folder.file(o + "/" + name)), transfer_golden(name)) << o << " " << name;
    EXPECT_EQ(slurp(folder.file(o + "/QELM-RONError.log")), transfer_golden("QELM-RONError.log")) << o;
  }
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(e.path().filename().string().rfind("QELM-RONData", 0), std::string::npos) << e.path();
}

}  // namespace
