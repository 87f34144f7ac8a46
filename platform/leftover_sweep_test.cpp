// Leftovers of ended processes: found by stem and process id, removed only
// when that process is gone and the thing is this user's.
#include "platform/leftover_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace leftover_sweep_test {

// Checks the sweep with real process ids: that of a child that has ended and that of the test
// itself, which is running. The cleanup tests make leftovers under both ids in a fresh temporary
// folder, run the sweep and look at what is still there. The folder sweep finds its place through
// an environment variable, so that test points the variable at its own folder and puts it back
// afterwards.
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
  // The name parsers return 0 for no match, so 0 must not pass for a process.
  EXPECT_FALSE(plat_process_exists(0));
}

TEST(LeftoverSweep, TemporaryFoldersOfEndedProcessesGoWhenOnlyTheirFilesAreIn) {
  TempDirForTests tmp;
  const char* saved = std::getenv(kTempVariable);
  // The value is copied because the pointer from getenv may no longer hold it once the variable is
  // changed.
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
  // This file is not in the list given to the sweep, so the folder cannot become empty and has to
  // stay.
  std::ofstream(tmp.file(crowded + "/other.txt")) << "not ours to remove";
  // Only the folder in dead counts: crowded is not empty and the process of alive still runs. The
  // listed stderr.txt was never made, and its absence must not stop the removal.
  EXPECT_EQ(plat_remove_leftover_temp_folders("qzlt", {"stdout.txt", "stderr.txt"}), 1);
  EXPECT_FALSE(exists(tmp.file(dead)));
  EXPECT_TRUE(exists(tmp.file(crowded + "/other.txt")));
  EXPECT_TRUE(exists(tmp.file(alive + "/stdout.txt")));
  if (saved)
    plat_set_env(kTempVariable, saved_value.c_str());
  else
    plat_unset_env(kTempVariable);
}

// The safe writer's temporary files (".<name>.new-<process id>-<n>") of a process that ended before its rename go;
// those of a running process, files of other names and the finished files stay.
TEST(LeftoverSweep, TemporaryFilesOfAWriterThatEndedGo) {
  EXPECT_EQ(plat_replacement_process_id(".PURL1.wdx.new-4711-3"), 4711u);
  // The last .new- decides: the tail is .new-12-1, so the id is 12 and the earlier .new-b belongs
  // to the name.
  EXPECT_EQ(plat_replacement_process_id(".a.new-b.new-12-1"), 12u);
  // Each name breaks one rule, in order: no leading dot, nothing after the second dash, a letter
  // in the last number, no id, no second dash, another mark, an empty name.
  for (const char* other : {"PURL1.wdx.new-4711-3", ".PURL1.wdx.new-4711-", ".PURL1.wdx.new-4711-3x", ".x.new--3",
                            ".x.new-4711", ".x.old-4711-3", ""})
    EXPECT_EQ(plat_replacement_process_id(other), 0u) << other;
  TempDirForTests tmp;
  const unsigned long ended = test_child::ended_child_id();
  ASSERT_NE(ended, 0u);
  const std::string dead = ".QELM-RONReport.log.new-" + std::to_string(ended) + "-1";
  const std::string dead_too = ".j5.txt.new-" + std::to_string(ended) + "-12";
  const std::string running = ".PURL1.wdx.new-" + std::to_string(plat_current_process_id()) + "-1";
  for (const std::string& f : {dead, dead_too, running, std::string("QELM-RONReport.log")})
    std::ofstream(tmp.file(f)) << "part";
  std::vector<std::string> removed = plat_remove_leftover_replacements(tmp.path());
  // A folder listing has no fixed order. Sorted, the name starting .Q comes before the one
  // starting .j, as capitals precede small letters in ASCII, which is the order expected next.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{dead, dead_too}));
  EXPECT_FALSE(exists(tmp.file(dead)));
  EXPECT_FALSE(exists(tmp.file(dead_too)));
  EXPECT_TRUE(exists(tmp.file(running)));
  EXPECT_TRUE(exists(tmp.file("QELM-RONReport.log")));
}

}  // namespace
