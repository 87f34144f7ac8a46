// The command interpreter: the raw wait status and the exit code.
#include "platform/shell_command.h"

#include <gtest/gtest.h>

TEST(ShellCommand, StatusAsSystemAnswersItAndExitCode) {
  EXPECT_EQ(plat_shell_command_status("exit 4"), 4 << 8);
  EXPECT_EQ(plat_run_shell_command("exit 4"), 4);
  EXPECT_EQ(plat_shell_command_status(""), 0);
  EXPECT_EQ(plat_run_shell_command("kill -9 $$"), -1);  // ended by a signal
  EXPECT_EQ(plat_shell_command_status(nullptr), -1);
  EXPECT_EQ(plat_run_shell_command(nullptr), -1);
}
