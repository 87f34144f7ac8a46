// The folders hostsim writes into, end to end, in what only a POSIX system gives an ordinary account (links that
// need no privilege, a process id that is surely gone): a second run given a folder in use waits for the first;
// what a killed run left there goes with the next run; the files hostsim itself names in a folder (numbered
// pictures, --all's summary, page, logs and pictures) are never written through a link planted at their names,
// while a link at a name the user gave is followed as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/folder_lock.h"
#include "tests/transfer_macro_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::slurp;
using HostsimFolder = e2e::TransferOutputsTest;

// A process id that no process has: a child's that has ended and been collected.
pid_t ended_process_id() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// A transfer killed before its renames left the safe writer's files: the next run given the folder removes them
// (saying so) and writes its outputs as a lone run does.
TEST_F(HostsimFolder, WhatAKilledRunLeftIsRemovedByTheNextRun) {
  const std::string dead = std::to_string(ended_process_id());
  const std::vector<std::string> left = {".PURL1.wdx.new-" + dead + "-1", ".QELM-RONReport.log.new-" + dead + "-2"};
  for (const std::string& name : left) std::ofstream(folder.file(name)) << std::string(4096, 'x');
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  std::string command = e2e::transfer_command("model.json", 1, folder.path(), folder.path(), "after");
  command.replace(command.rfind(" 2>&1"), 5, " 2>err.txt");  // standard error apart, whole
  ASSERT_EQ(e2e::shell(command), 0) << file("after.txt");
  out = file("after.txt");
  const std::string said = file("err.txt");
  expect_goldens();
  for (const std::string& name : left) EXPECT_FALSE(exists(name.c_str())) << name;
  EXPECT_NE(said.find("hostsim: removed what an ended run left in " + folder.path() + ": " + left[0] + " " + left[1] +
                      "\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(others({"PURL1.wdx", "QELM-RONReport.log", "QELM-RONError.log", "DrawingsRequired.dat", "err.txt"}),
            std::vector<std::string>{});
}

// A run given a folder that another run holds waits, says so, and writes nothing there until that run has ended;
// then it runs as a lone run does.
TEST_F(HostsimFolder, ASecondRunGivenAFolderInUseWaitsForTheFirst) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  auto holder = std::make_unique<PlatFolderLock>();  // stands for the first run
  ASSERT_EQ(holder->take(folder.path(), false), PlatFolderLock::Result::kTaken);
  const std::vector<std::string> words = e2e::words(e2e::transfer_command("model.json", 1, folder.path(),
                                                                          folder.path(), "after"));
  std::vector<const char*> argv;
  for (size_t i = 3; i < words.size() && words[i][0] != '>'; ++i) argv.push_back(words[i].c_str());
  argv.push_back(nullptr);
  const std::string said = folder.file("err.txt");
  plat_process_s* second = plat_start_process(argv[0], argv.data(), nullptr, folder.file("after.txt").c_str(),
                                              said.c_str(), folder.path().c_str());
  ASSERT_NE(second, nullptr);
  const std::string waiting =
      "hostsim: folder " + folder.path() + " is in use by another hostsim run; this run waits until it ends\n";
  for (int i = 0; i < 1000 && slurp(said).find(waiting) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_NE(slurp(said).find(waiting), std::string::npos) << slurp(said);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = -1;
  EXPECT_TRUE(plat_process_running(second, &status));
  for (const char* name : e2e::kTransferOutputs) EXPECT_FALSE(exists(name)) << name;
  holder.reset();  // the first run ends
  while (plat_process_running(second, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  plat_close_process(second);
  out = file("after.txt");
  ASSERT_EQ(status, 0) << out << slurp(said);
  expect_goldens();
}

// The pictures of several requests are numbered by hostsim: a link at a numbered name is replaced, what it names
// untouched. The picture of one request is the name the user gave: a link there is followed, as before.
TEST_F(HostsimFolder, ANumberedPictureReplacesALinkAndTheUsersNameFollowsIt) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  std::ofstream(folder.file("victim.txt")) << "victim";
  ASSERT_EQ(symlink("victim.txt", folder.file("p.1.svg").c_str()), 0);
  std::ofstream(folder.file("chosen.svg")) << "the picture before";
  ASSERT_EQ(symlink("chosen.svg", folder.file("one.svg").c_str()), 0);
  const std::string hostsim = "'" + e2e::hostsim_program() + "' --program '" + harness_program() +
                              "' --model model.json --folder out";
  ASSERT_EQ(e2e::shell("cd '" + folder.path() + "' && " + hostsim + " --picture p.svg >o1.txt 2>&1"), 0)
      << file("o1.txt");
  EXPECT_EQ(file("victim.txt"), "victim");
  EXPECT_FALSE(is_link("p.1.svg"));
  EXPECT_NE(file("p.1.svg").find("<svg"), std::string::npos);
  EXPECT_NE(file("p.2.svg").find("<svg"), std::string::npos);
  ASSERT_EQ(e2e::shell("cd '" + folder.path() + "' && " + hostsim + " --request 1 --picture one.svg >o2.txt 2>&1"),
            0)
      << file("o2.txt");
  EXPECT_TRUE(is_link("one.svg"));
  EXPECT_NE(file("chosen.svg").find("<svg"), std::string::npos);
}

// --all DIR: every file the sweep names in DIR is made anew where a link (or a hard link) was planted at its name;
// what the links name keeps its bytes.
TEST_F(HostsimFolder, TheSweepWritesNothingThroughLinksPlantedInItsFolder) {
  fs::create_directories(folder.file("samples"));
  e2e::write_transfer_model("transfer_macro", folder.file("samples/transfer_macro.json"));
  std::ofstream(folder.file("victim.txt")) << "victim";
  std::ofstream(folder.file("shared.txt")) << "shared";
  const std::string all = folder.file("all");
  for (const char* sub : {"logs", "pictures"}) fs::create_directories(all + "/" + sub);
  const std::vector<std::string> linked = {"summary.txt", "index.html", "logs/transfer_macro.txt",
                                           "logs/transfer_macro.errors.txt", "pictures/transfer_macro.1.svg"};
  for (const std::string& name : linked) fs::create_symlink(folder.file("victim.txt"), all + "/" + name);
  fs::create_symlink(folder.file("victim.txt"), all + "/pictures/transfer_macro.svg");  // the name passed on
  fs::remove(all + "/logs/transfer_macro.errors.txt");
  fs::create_hard_link(folder.file("shared.txt"), all + "/logs/transfer_macro.errors.txt");
  const int rc = e2e::shell("cd '" + folder.path() + "' && '" + e2e::hostsim_program() + "' --all all --samples '" +
                            folder.file("samples") + "' --program '" + harness_program() +
                            "' --jobs 1 >o.txt 2>&1");
  EXPECT_EQ(rc, 0) << file("o.txt");
  EXPECT_EQ(file("victim.txt"), "victim");
  EXPECT_EQ(file("shared.txt"), "shared");
  for (const std::string& name : linked) {
    EXPECT_FALSE(fs::is_symlink(all + "/" + name)) << name;
    // An errors log that stayed empty is removed once the run ends; any other name is a file of its own.
    const bool empty_errors_log = name.find(".errors.txt") != std::string::npos;
    if (!empty_errors_log || fs::exists(all + "/" + name)) {
      EXPECT_TRUE(fs::is_regular_file(all + "/" + name)) << name;
    }
  }
  EXPECT_FALSE(fs::is_symlink(all + "/pictures/transfer_macro.svg"));
  EXPECT_NE(slurp(all + "/summary.txt").find("transfer_macro"), std::string::npos);
}

// A folder too long for the process's field is refused before anything is made or run, naming it: the process would
// read it cut to 1023 characters and write into another folder (before: the transfer files went into the sibling
// folder the cut named, status done). One of 1022 characters is the run's, whole: its files land in it.
TEST_F(HostsimFolder, AFolderTooLongForTheProcessIsRefusedBeforeTheRunAndOneThatFitsIsUsedWhole) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  // Components of 200 characters up to the length wanted (the system's own limit is 255 a component).
  auto deep = [this](size_t length) {
    std::string path = folder.path();
    while (path.size() + 1 < length) path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'd');
    return path;
  };
  const std::string fits = deep(1022), over = deep(1023);
  ASSERT_EQ(fits.size(), 1022u);
  ASSERT_EQ(over.size(), 1023u);
  const std::string run = "cd '" + folder.path() + "' && '" + e2e::hostsim_program() + "' --program '" +
                          harness_program() + "' --model model.json --request 1 --folder ";
  EXPECT_EQ(e2e::shell(run + "'" + over + "' >over.txt 2>&1"), 1);
  const std::string said = file("over.txt");
  EXPECT_NE(said.find("hostsim: the model folder " + over.substr(0, 40) + "..."), std::string::npos) << said;
  EXPECT_NE(said.find(" has 1023 characters; the process takes at most 1022 there"), std::string::npos) << said;
  EXPECT_EQ(said.find("--- request"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(over));
  ASSERT_EQ(e2e::shell(run + "'" + fits + "' >fits.txt 2>&1"), 0) << file("fits.txt");
  for (const char* name : {"PURL1.wdx", "DrawingsRequired.dat", "QELM-RONReport.log", "QELM-RONError.log"})
    EXPECT_TRUE(fs::is_regular_file(fits + "/" + name)) << name;
}

// A catalogue or model that is no plain file is refused at once, naming it: a pipe would block the read, /dev/zero
// grow it until memory runs out.
TEST_F(HostsimFolder, ACatalogueOrModelThatIsNoPlainFileIsRefusedAtOnce) {
  e2e::write_transfer_model("transfer_macro", folder.file("model.json"));
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
  const struct {
    std::string options, said;
  } cases[] = {
      {"--catalogue /dev/zero --model model.json",
       "hostsim: cannot read profile catalogue /dev/zero: it is not a plain file (a pipe, device or socket)\n"},
      {"--catalogue pipe --model model.json",
       "hostsim: cannot read profile catalogue pipe: it is not a plain file (a pipe, device or socket)\n"},
      {"--model pipe", "hostsim: cannot read model pipe: it is not a plain file (a pipe, device or socket)\n"},
      {"--model /dev/urandom",
       "hostsim: cannot read model /dev/urandom: it is not a plain file (a pipe, device or socket)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(e2e::shell("cd '" + folder.path() + "' && '" + e2e::hostsim_program() + "' " + c.options +
                         " >said.txt 2>&1"),
              1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(file("said.txt"), c.said);
  }
}

}  // namespace
