// Leftovers of ended processes: found by stem and process id, removed only
// when that process is gone and the thing is this user's.
#include "platform/leftover_sweep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/link_object_files.h"
#include "platform/link_object_name.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/temp_dir_for_tests.h"

namespace leftover_sweep_test {

// The id of a process that has ended (and been collected).
unsigned long ended_pid() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return static_cast<unsigned long>(pid);
}

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string file_of(const std::string& prefix, const char* name, plat_link_object_kind kind) {
  setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  return plat_link_object_file(plat_link_object_name(name, sys_name), kind);
}

TEST(LeftoverSweep, ProcessesThatEndedAreGoneAndOthersAreNot) {
  EXPECT_TRUE(plat_process_exists(static_cast<unsigned long>(getpid())));
  EXPECT_FALSE(plat_process_exists(ended_pid()));
  EXPECT_FALSE(plat_process_exists(0));
}

TEST(LeftoverSweep, LinkObjectsOfEndedProcessesAreRemoved) {
  const std::string dead = "qzlt" + std::to_string(ended_pid()) + "x1_";
  const std::string alive = "qzlt" + std::to_string(getpid()) + "x1_";
  const std::string untagged = "qzltx" + std::to_string(ended_pid()) + "_";
  for (const std::string& prefix : {dead, alive, untagged}) {
    setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
    plat_event_s* e = plat_create_new_event("joints_send");
    ASSERT_NE(e, nullptr) << prefix;
    plat_close_event(e);
    plat_mapping_s* m = plat_create_file_mapping("block", 64);
    ASSERT_NE(m, nullptr) << prefix;
    plat_close_file_mapping(m);
  }
  EXPECT_GE(plat_remove_leftover_link_objects("qzlt"), 2);
  EXPECT_FALSE(exists(file_of(dead, "joints_send", PLAT_LINK_EVENT)));
  EXPECT_FALSE(exists(file_of(dead, "block", PLAT_LINK_BLOCK)));
  for (const std::string& prefix : {alive, untagged}) {
    EXPECT_TRUE(exists(file_of(prefix, "joints_send", PLAT_LINK_EVENT))) << prefix;
    EXPECT_TRUE(exists(file_of(prefix, "block", PLAT_LINK_BLOCK))) << prefix;
    setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
    plat_remove_event("joints_send");
    plat_remove_file_mapping("block");
  }
}

TEST(LeftoverSweep, TemporaryFoldersOfEndedProcessesGoWhenOnlyTheirFilesAreIn) {
  TempDirForTests tmp;
  const char* saved = std::getenv("TMPDIR");
  std::string saved_value = saved ? saved : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  const std::string dead = "qzlt" + std::to_string(ended_pid()) + "x1_AbC123";
  const std::string crowded = "qzlt" + std::to_string(ended_pid()) + "x2_AbC123";
  const std::string alive = "qzlt" + std::to_string(getpid()) + "x1_AbC123";
  for (const std::string& f : {dead, crowded, alive}) {
    mkdir(tmp.file(f).c_str(), 0700);
    std::ofstream(tmp.file(f + "/stdout.txt")) << "out";
  }
  std::ofstream(tmp.file(crowded + "/other.txt")) << "not ours to remove";
  EXPECT_EQ(plat_remove_leftover_temp_folders("qzlt", {"stdout.txt", "stderr.txt"}), 1);
  EXPECT_FALSE(exists(tmp.file(dead)));
  EXPECT_TRUE(exists(tmp.file(crowded + "/other.txt")));
  EXPECT_TRUE(exists(tmp.file(alive + "/stdout.txt")));
  if (saved)
    setenv("TMPDIR", saved_value.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
