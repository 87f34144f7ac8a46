// The run folder: made when missing, filled from the model's folder without overwriting, what changed found, and a
// new empty folder removed again.
#include "hostsim/run_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "platform/environment.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace hostsim {
namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RunFolder, AGivenFolderIsMadeWhenMissingAndKeptWhenEmpty) {
  TempDirForTests tmp;
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.file("out/run"), "model", &error)) << error;
  EXPECT_TRUE(fs::is_directory(tmp.file("out/run")));
  EXPECT_TRUE(f.made_here());
  EXPECT_FALSE(f.made_by_hostsim());
  EXPECT_FALSE(f.remove_if_nothing_written());  // the user named it
  EXPECT_TRUE(fs::is_directory(tmp.file("out/run")));
  std::ofstream(tmp.file("plain")) << "x";
  RunFolder g;
  EXPECT_FALSE(g.open(tmp.file("plain"), "model", &error));
  EXPECT_EQ(error, tmp.file("plain") + " is not a folder");
}

TEST(RunFolder, ANewFolderIsNamedAfterTheModelAndGoesWhenNothingWasWritten) {
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open("", "purlin cleat/z", &error)) << error;
  EXPECT_TRUE(f.made_by_hostsim());
  EXPECT_NE(fs::path(f.path()).filename().string().find("hostsim-purlin_cleat_z"), std::string::npos) << f.path();
  EXPECT_TRUE(f.remove_if_nothing_written());
  EXPECT_FALSE(fs::exists(f.path()));
  RunFolder g;
  ASSERT_TRUE(g.open("", "model", &error)) << error;
  std::ofstream(g.path() + "/Kantrel.log") << "trace";
  EXPECT_FALSE(g.remove_if_nothing_written());
  EXPECT_TRUE(fs::exists(g.path() + "/Kantrel.log"));
  fs::remove_all(g.path());
}

// A new folder that holds only the model folder's files as they were copied in goes at the end, however often the
// model is run; one the run wrote into stays, a copy written again with its own bytes among them (the run's report
// lists it as written, so the folder it is in is kept and named).
TEST(RunFolder, ANewFolderHoldingOnlyTheModelsCopiesGoes) {
  TempDirForTests tmp;
  fs::create_directories(tmp.file("model/DesignFiles"));
  std::ofstream(tmp.file("model/DesignFiles/j5001.dat")) << "design";
  std::ofstream(tmp.file("model/j5002.txt")) << "marks";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> run;
    bool removed;
  };
  const Case cases[] = {
      {"nothing written", [](const std::string&) {}, true},
      {"a copy written again with its own bytes",
       [](const std::string& run) {
         fs::remove(run + "/DesignFiles/j5001.dat");
         std::ofstream(run + "/DesignFiles/j5001.dat") << "design";
         fs::last_write_time(run + "/DesignFiles/j5001.dat",
                             fs::last_write_time(run + "/DesignFiles/j5001.dat") + std::chrono::hours(1));
       },
       false},
      {"a copy changed", [](const std::string& run) { std::ofstream(run + "/j5002.txt") << "new marks"; }, false},
      {"a new file", [](const std::string& run) { std::ofstream(run + "/PURL1.wdx") << "transfer"; }, false},
  };
  for (const Case& c : cases) {
    RunFolder f;
    std::string error;
    ASSERT_TRUE(f.open("", "m", &error)) << error;
    ASSERT_TRUE(f.copy_missing_from(tmp.file("model"), &error)) << error;
    c.run(f.path());
    EXPECT_EQ(f.remove_if_nothing_written(), c.removed) << c.what;
    EXPECT_EQ(fs::exists(f.path()), !c.removed) << c.what;
    fs::remove_all(f.path());
  }
  EXPECT_EQ(slurp(tmp.file("model/DesignFiles/j5001.dat")), "design");
}

// The model's own folder is copied in: what the run folder holds already stays, and the model's folder is
// never written.
TEST(RunFolder, TheModelsFolderIsCopiedInWithoutOverwriting) {
  TempDirForTests tmp;
  fs::create_directories(tmp.file("model/DesignFiles"));
  std::ofstream(tmp.file("model/DesignFiles/j5001.dat")) << "design";
  std::ofstream(tmp.file("model/j5002.txt")) << "from the model";
  fs::create_directories(tmp.file("run"));
  std::ofstream(tmp.file("run/j5002.txt")) << "the user's";
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.file("run"), "m", &error)) << error;
  ASSERT_TRUE(f.copy_missing_from(tmp.file("model"), &error)) << error;
  EXPECT_EQ(slurp(tmp.file("run/DesignFiles/j5001.dat")), "design");
  EXPECT_EQ(slurp(tmp.file("run/j5002.txt")), "the user's");
  EXPECT_FALSE(f.copy_missing_from(tmp.file("none"), &error));
  EXPECT_EQ(error, "the model's folder " + tmp.file("none") + " is not there");
}

// A link in the model's folder that leads out of it (to a private file, or a folder) is not copied in, so the run
// never reads or shows what it names; a link that stays inside the model's folder is copied as the file it names.
TEST(RunFolder, ALinkLeadingOutOfTheModelsFolderIsNotCopiedIn) {
#ifdef _WIN32
  GTEST_SKIP() << "making a symbolic link asks for a privilege a test does not hold on Windows";
#else
  TempDirForTests tmp;
  fs::create_directories(tmp.file("model/DesignFiles"));
  fs::create_directories(tmp.file("private"));
  std::ofstream(tmp.file("private/secret.txt")) << "private";
  std::ofstream(tmp.file("model/DesignFiles/j5001.dat")) << "design";
  fs::create_symlink(tmp.file("private/secret.txt"), tmp.file("model/j5002.txt"));
  fs::create_symlink("../../private/secret.txt", tmp.file("model/DesignFiles/j5003.dat"));
  fs::create_symlink(tmp.file("private"), tmp.file("model/Elsewhere"));
  fs::create_symlink("DesignFiles/j5001.dat", tmp.file("model/j5001.txt"));
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.file("run"), "m", &error)) << error;
  ASSERT_TRUE(f.copy_missing_from(tmp.file("model"), &error)) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.file("run/j5002.txt"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.file("run/DesignFiles/j5003.dat"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.file("run/Elsewhere"))));
  EXPECT_EQ(slurp(tmp.file("run/DesignFiles/j5001.dat")), "design");
  EXPECT_EQ(slurp(tmp.file("run/j5001.txt")), "design");
  EXPECT_FALSE(fs::is_symlink(tmp.file("run/j5001.txt")));
  EXPECT_EQ(slurp(tmp.file("private/secret.txt")), "private");
#endif
}

TEST(RunFolder, WhatARunWroteIsWhatIsNewOrChanged) {
  TempDirForTests tmp;
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.path(), "m", &error)) << error;
  std::ofstream(tmp.file("kept.txt")) << "same";
  std::ofstream(tmp.file("changed.txt")) << "before";
  const RunFolder::Listing before = f.list();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ofstream(tmp.file("changed.txt")) << "after, longer";
  fs::create_directories(tmp.file("DesignFiles"));
  std::ofstream(tmp.file("DesignFiles/j7.dat")) << "new";
  EXPECT_EQ(f.changed_since(before), (std::vector<std::string>{"DesignFiles/j7.dat", "changed.txt"}));
}

// A file made or removed while the folder is listed (beside a run that writes there) never aborts the listing; the
// files that stay are listed, the lock's own file never.
TEST(RunFolder, AFolderThatChangesWhileListedIsListedAsItStands) {
  TempDirForTests tmp;
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.path(), "m", &error)) << error;
  std::ofstream(tmp.file("stays.txt")) << "x";
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    for (int i = 0; !stop; ++i) {
      const std::string sub = tmp.file("d" + std::to_string(i % 7));
      std::error_code ec;
      fs::create_directories(sub + "/deeper", ec);
      std::ofstream(sub + "/deeper/f.txt") << i;
      std::ofstream(tmp.file("g" + std::to_string(i % 5))) << i;
      fs::remove_all(sub, ec);
      fs::remove(tmp.file("g" + std::to_string((i + 2) % 5)), ec);
    }
  });
  size_t listed = 0;
  for (int k = 0; k < 300; ++k) {
    RunFolder::Listing l;
    EXPECT_NO_THROW(l = f.list());
    listed += l.count("stays.txt");
    EXPECT_EQ(l.count(kPlatFolderLockFile), 0u);
  }
  stop = true;
  churn.join();
  EXPECT_EQ(listed, 300u);
}

// Two runs given one folder: the second waits, with a line saying so, until the first has ended; so their outputs
// never mix.
TEST(RunFolder, ASecondRunGivenTheSameFolderWaitsForTheFirst) {
  TempDirForTests tmp;
  std::string error;
  auto first = std::make_unique<RunFolder>();
  ASSERT_TRUE(first->open(tmp.file("shared"), "m", &error)) << error;
  std::atomic<bool> opened{false};
  RunFolder second;
  testing::internal::CaptureStderr();
  std::thread run([&] { opened = second.open(tmp.file("shared"), "m", &error); });
  // Wait until the second run has said it waits (its line reaches the captured standard error), not a fixed time:
  // on a busy machine the thread may not have run at all after a few hundred milliseconds.
  struct stat captured {};
  for (int i = 0; i < 600 && (fstat(2, &captured) != 0 || captured.st_size == 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(opened);
  first.reset();  // the first run ends
  run.join();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(opened) << error;
  EXPECT_EQ(said, "hostsim: folder " + second.path() +
                      " is in use by another hostsim run; this run waits until it ends\n");
  // New folders under the temporary folder are the run's own and never wait.
  RunFolder a, b;
  ASSERT_TRUE(a.open("", "m", &error)) << error;
  ASSERT_TRUE(b.open("", "m", &error)) << error;
  EXPECT_TRUE(a.remove_if_nothing_written());
  EXPECT_TRUE(b.remove_if_nothing_written());
}

// What a killed run left in a given folder goes with the next run: the safe writer's temporary files of a process
// that is gone (beside the transfer and in DesignFiles/). A running writer's file, the finished outputs and the
// transfer's copy file (the older pass keeps it on purpose in some runs) stay.
TEST(RunFolder, WhatAKilledRunLeftIsRemoved) {
  TempDirForTests tmp;
  const unsigned long ended = test_child::ended_child_id();
  ASSERT_NE(ended, 0u);
  const std::string dead = std::to_string(ended), alive = std::to_string(plat_current_process_id());
  fs::create_directories(tmp.file("DesignFiles"));
  const std::vector<std::string> left = {".PURL1.wdx.new-" + dead + "-1", "DesignFiles/.j5.dat.new-" + dead + "-4"};
  const std::vector<std::string> kept = {".PURL1.wdx.new-" + alive + "-1", "PURL1.wdx", "QELM-RONData-x.tmp",
                                         "QELM-RONData.tmp.txt", "DesignFiles/j5.dat", "QELM-RONData.tmp"};
  for (const std::string& f : left) std::ofstream(tmp.file(f)) << "part";
  for (const std::string& f : kept) std::ofstream(tmp.file(f)) << "kept";
  RunFolder f;
  std::string error;
  ASSERT_TRUE(f.open(tmp.path(), "m", &error)) << error;
  EXPECT_EQ(f.remove_leftovers(), left);
  for (const std::string& name : left) EXPECT_FALSE(fs::exists(tmp.file(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(tmp.file(name))) << name;
  RunFolder fresh;
  ASSERT_TRUE(fresh.open("", "m", &error)) << error;
  EXPECT_TRUE(fresh.remove_leftovers().empty());
  fresh.remove_if_nothing_written();
}

}  // namespace
}  // namespace hostsim
