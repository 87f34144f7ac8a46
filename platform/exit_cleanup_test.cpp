// What a process removes when it ends: at a normal exit and on the
// termination signals, newest first, never a file made anew under a listed
// name, and nothing of what the parent of a forked copy listed.
#include "platform/exit_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/named_event.h"
#include "platform/temp_dir_for_tests.h"

namespace exit_cleanup_test {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

// Runs body in a forked copy that then exits normally; its wait status.
int in_child(const std::function<void()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    body();
    std::exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

TEST(ExitCleanup, ANormalExitRemovesFilesThenTheirFolderAndTheEventsTheProcessCreated) {
  TempDirForTests dir;
  const std::string folder = dir.file("out"), file = dir.file("out/stdout.txt"), kept = dir.file("kept.txt");
  const std::string prefix = "qzxc" + std::to_string(getpid()) + "_";
  int status = in_child([&] {
    mkdir(folder.c_str(), 0700);
    plat_cleanup_add(folder.c_str());
    plat_cleanup_add(file.c_str());  // made after it was listed
    touch(file);
    touch(kept);
    setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
    plat_close_event(plat_create_event("own_send"));  // made here, so its name goes with this process
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(exists(file));
  EXPECT_FALSE(exists(folder));
  EXPECT_TRUE(exists(kept));
  setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
  EXPECT_EQ(plat_remove_event("own_send"), -1);
}

TEST(ExitCleanup, ATerminationSignalRemovesTheListAndStillEndsTheProcessBySignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDirForTests dir;
    const std::string file = dir.file("block");
    int status = in_child([&] {
      plat_cleanup_on_termination_signals();
      touch(file);
      plat_cleanup_add(file.c_str());
      raise(signal);
      pause();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(exists(file));
  }
}

TEST(ExitCleanup, AFileMadeAnewAForgottenOneAndTheParentsEntriesStay) {
  TempDirForTests dir;
  const std::string anew = dir.file("anew"), forgotten = dir.file("forgotten"), parents = dir.file("parents");
  touch(parents);
  plat_cleanup_add(parents.c_str());
  int status = in_child([&] {
    touch(anew);
    plat_cleanup_add(anew.c_str());
    // Someone else's file under the same name: made first, then renamed over it.
    touch(anew + ".other");
    std::rename((anew + ".other").c_str(), anew.c_str());
    touch(forgotten);
    plat_cleanup_add(forgotten.c_str());
    plat_cleanup_forget(forgotten.c_str());
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(exists(anew));
  EXPECT_TRUE(exists(forgotten));
  EXPECT_TRUE(exists(parents));
  plat_cleanup_forget(parents.c_str());
}

}  // namespace
