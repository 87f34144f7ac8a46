// The transfer's outputs on a hostile model folder, end to end, in what only a POSIX system gives an ordinary
// account: symbolic links planted at every name the transfer writes are never written through (Windows gives links
// only to a privileged account), and runs started together from one shell never share their copy file (the shell's
// background jobs).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/transfer_macro_run.h"

namespace {

using e2e::kTransferOutputs;
using e2e::slurp;
using e2e::transfer_golden;
using TransferOutputs = e2e::TransferOutputsTest;

// A link to a victim at each final name and at each name the transfer once wrote its files under before renaming
// them: the victim keeps its bytes, each output is a file of its own equal to its golden, and the links at the
// other names stay as they were (they are not the run's to remove).
TEST_F(TransferOutputs, NothingIsWrittenThroughALinkPlantedAtAnyOfItsNames) {
  std::ofstream(folder.file("victim.txt")) << "victim";
  const std::vector<std::string> temporaries = {"PURL1.wdx.tmp", "QELM-RONReport.log.tmp", "QELM-RONError.log.tmp",
                                                "DrawingsRequired.dat.tmp", "QELM-RONData.tmp"};
  for (const std::string& name : temporaries) ASSERT_EQ(symlink("victim.txt", folder.file(name).c_str()), 0);
  for (const char* name : kTransferOutputs) ASSERT_EQ(symlink("victim.txt", folder.file(name).c_str()), 0);
  run("transfer_macro", 1);
  expect_goldens();
  EXPECT_EQ(file("victim.txt"), "victim");
  for (const char* name : kTransferOutputs) EXPECT_FALSE(is_link(name)) << name;
  for (const std::string& name : temporaries) EXPECT_TRUE(is_link(name.c_str())) << name;
  std::vector<std::string> known = temporaries;
  known.push_back("victim.txt");
  for (const char* name : kTransferOutputs) known.push_back(name);
  EXPECT_EQ(others(known), std::vector<std::string>{});
}

// Four runs started at once from one current folder, each into a model folder of its own: every report and
// transfer file equals its golden (a shared copy file would give one run another's lines and leave another run's
// report short), and no copy file is left behind.
TEST_F(TransferOutputs, RunsStartedTogetherFromOneFolderKeepTheirOwnCopyFiles) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  std::string together;
  for (int i = 1; i <= 4; ++i) {
    const std::string o = "o" + std::to_string(i);
    ASSERT_TRUE(std::filesystem::create_directory(folder.file(o)));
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
