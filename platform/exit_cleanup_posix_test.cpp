// The termination signals: the list is removed and the signal still ends the
// process; and a forked copy of the process (fork is this system's alone)
// removes nothing of what its parent listed. (On Windows the console's Ctrl+C, Ctrl+Break and close events take
// their place; a test of them needs a console that the child shares, which an
// unattended run does not have.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exit_cleanup.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace exit_cleanup_posix_test {

TEST(ExitCleanup, ATerminationSignalRemovesTheListAndStillEndsTheProcessBySignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDirForTests dir;
    const std::string file = dir.file("block");
    const int status = test_child::run_in_child(
        [&] {
          plat_cleanup_on_termination_signals();
          std::ofstream(file) << "x";
          plat_cleanup_add(file.c_str());
          raise(signal);
          pause();
          return 0;
        });
    EXPECT_EQ(status, 128 + signal);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST(ExitCleanup, AForkedCopyRemovesNothingOfWhatItsParentListed) {
  TempDirForTests dir;
  const std::string parents = dir.file("parents");
  std::ofstream(parents) << "x";
  plat_cleanup_add(parents.c_str());
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) std::exit(0);
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(std::filesystem::exists(parents));
  plat_cleanup_forget(parents.c_str());
}

}  // namespace
