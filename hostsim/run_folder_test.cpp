// The run folder: made when missing, filled from the model's folder without overwriting, what changed found, and a
// new empty folder removed again.
#include "hostsim/run_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <thread>

#include "platform/temp_dir_for_tests.h"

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
  EXPECT_FALSE(f.remove_if_empty());  // the user named it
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
  EXPECT_TRUE(f.remove_if_empty());
  EXPECT_FALSE(fs::exists(f.path()));
  RunFolder g;
  ASSERT_TRUE(g.open("", "model", &error)) << error;
  std::ofstream(g.path() + "/Kantrel.log") << "trace";
  EXPECT_FALSE(g.remove_if_empty());
  EXPECT_TRUE(fs::exists(g.path() + "/Kantrel.log"));
  fs::remove_all(g.path());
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

}  // namespace
}  // namespace hostsim
