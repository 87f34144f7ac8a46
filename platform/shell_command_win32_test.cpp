// The command interpreter on Windows: the runtime's system answers the exit
// code itself, and the status is that code.
#include <gtest/gtest.h>

#include "platform/shell_command.h"

TEST(ShellCommand, StatusAsSystemAnswersItAndExitCode) {
  EXPECT_EQ(plat_shell_command_status("exit 4"), 4);
  EXPECT_EQ(plat_run_shell_command("exit 4"), 4);
  EXPECT_EQ(plat_run_shell_command("echo quiet>NUL"), 0);
  EXPECT_EQ(plat_shell_command_status(nullptr), -1);
  EXPECT_EQ(plat_run_shell_command(nullptr), -1);
}
