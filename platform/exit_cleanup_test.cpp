// What a process removes when it ends normally: newest first, never a file made
// anew under a listed name, and nothing of what was forgotten. The parts that
// end a process run in a child of the test.
#include "platform/exit_cleanup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/file_status.h"
#include "platform/named_event.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace exit_cleanup_test {

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(ExitCleanup, ANormalExitRemovesFilesThenTheirFolderAndTheEventsTheProcessCreated) {
  TempDirForTests dir;
  const std::string folder = dir.file("out"), file = dir.file("out/stdout.txt"), kept = dir.file("kept.txt");
  // A prefix of this test alone, the same in the child (its folder is the parent's).
  const std::string prefix = "qzxc" + dir.path().substr(dir.path().find_last_of("\\/") + 1) + "_";
  plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
  int status = test_child::run_in_child(
      [&] {
        plat_mkdir(folder.c_str());
        plat_cleanup_add(folder.c_str());
        plat_cleanup_add(file.c_str());  // made after it was listed
        touch(file);
        touch(kept);
        plat_close_event(plat_create_event("own_send"));  // made here, so its name goes with this process
        return 0;
      });
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(exists(file));
  EXPECT_FALSE(exists(folder));
  EXPECT_TRUE(exists(kept));
  EXPECT_EQ(plat_remove_event("own_send"), -1);
}

TEST(ExitCleanup, AFileMadeAnewAndAForgottenOneStay) {
  TempDirForTests dir;
  const std::string anew = dir.file("anew"), forgotten = dir.file("forgotten");
  int status = test_child::run_in_child(
      [&] {
        touch(anew);
        plat_cleanup_add(anew.c_str());
        // Someone else's file under the same name: made first, then renamed over it.
        touch(anew + ".other");
        plat_rename_replace((anew + ".other").c_str(), anew.c_str());
        touch(forgotten);
        plat_cleanup_add(forgotten.c_str());
        plat_cleanup_forget(forgotten.c_str());
        return 0;
      });
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(exists(anew));
  EXPECT_TRUE(exists(forgotten));
}

}  // namespace
