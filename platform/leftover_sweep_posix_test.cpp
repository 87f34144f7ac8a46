// Link objects of ended processes: on this system they are files that outlive
// their process, found by stem and process id and removed only when that
// process is gone and the file is this user's. (On Windows an object ends with
// its last handle: nothing is left to remove.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/environment.h"
#include "platform/leftover_sweep.h"
#include "platform/link_object_files.h"
#include "platform/link_object_name.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace leftover_sweep_posix_test {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

std::string file_of(const std::string& prefix, const char* name, plat_link_object_kind kind) {
  plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  return plat_link_object_file(plat_link_object_name(name, sys_name), kind);
}

TEST(LeftoverSweep, LinkObjectsOfEndedProcessesAreRemoved) {
  const unsigned long ended = test_child::ended_child_id();
  ASSERT_NE(ended, 0u);
  const std::string dead = "qzlt" + std::to_string(ended) + "x1_";
  const std::string alive = "qzlt" + std::to_string(getpid()) + "x1_";
  const std::string untagged = "qzltx" + std::to_string(ended) + "_";
  for (const std::string& prefix : {dead, alive, untagged}) {
    plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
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
    plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
    plat_remove_event("joints_send");
    plat_remove_file_mapping("block");
  }
}

// A child that has ended but is not waited for yet (a zombie) has ended: what it left may go.
TEST(LeftoverSweep, AnEndedProcessNotYetWaitedForIsGone) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = !plat_process_exists(static_cast<unsigned long>(child));
    if (!gone) usleep(2000);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), child) << "the child had ended and stayed to be waited for";
  EXPECT_TRUE(gone);
  EXPECT_TRUE(plat_process_exists(static_cast<unsigned long>(getpid())));
}

}  // namespace
