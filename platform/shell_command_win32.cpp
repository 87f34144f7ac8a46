// The command interpreter (cmd.exe) through the C runtime's system.
#include "platform/shell_command.h"

#include <cstdlib>

int plat_shell_command_status(const char* text) {
  if (!text) return -1;
  // The runtime's system answers the command's exit code itself.
  return std::system(text);
}

int plat_run_shell_command(const char* text) { return plat_shell_command_status(text); }
