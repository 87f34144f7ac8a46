// Leftovers of ended processes: found by stem and process id, removed only
// when that process is gone and the thing is this user's.
#include "platform/leftover_sweep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace leftover_sweep_test {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The variable that names the temporary folder.
#ifdef _WIN32
const char* const kTempVariable = "TMP";
#else
const char* const kTempVariable = "TMPDIR";
#endif

TEST(LeftoverSweep, ProcessesThatEndedAreGoneAndOthersAreNot) {
  EXPECT_TRUE(plat_process_exists(plat_current_process_id()));
  const unsigned long ended = test_child::ended_child_id();
  ASSERT_NE(ended, 0u);
  EXPECT_FALSE(plat_process_exists(ended));
  EXPECT_FALSE(plat_process_exists(0));
}

TEST(LeftoverSweep, TemporaryFoldersOfEndedProcessesGoWhenOnlyTheirFilesAreIn) {
  TempDirForTests tmp;
  const char* saved = std::getenv(kTempVariable);
  std::string saved_value = saved ? saved : "";
  const unsigned long ended = test_child::ended_child_id();
  plat_set_env(kTempVariable, tmp.path().c_str());
  const std::string dead = "qzlt" + std::to_string(ended) + "x1_AbC123";
  const std::string crowded = "qzlt" + std::to_string(ended) + "x2_AbC123";
  const std::string alive = "qzlt" + std::to_string(plat_current_process_id()) + "x1_AbC123";
  for (const std::string& f : {dead, crowded, alive}) {
    plat_mkdir(tmp.file(f).c_str());
    std::ofstream(tmp.file(f + "/stdout.txt")) << "out";
  }
  std::ofstream(tmp.file(crowded + "/other.txt")) << "not ours to remove";
  EXPECT_EQ(plat_remove_leftover_temp_folders("qzlt", {"stdout.txt", "stderr.txt"}), 1);
  EXPECT_FALSE(exists(tmp.file(dead)));
  EXPECT_TRUE(exists(tmp.file(crowded + "/other.txt")));
  EXPECT_TRUE(exists(tmp.file(alive + "/stdout.txt")));
  if (saved)
    plat_set_env(kTempVariable, saved_value.c_str());
  else
    plat_unset_env(kTempVariable);
}

}  // namespace
