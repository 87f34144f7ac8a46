// The command interpreter through fork, exec and waitpid.
#include "platform/shell_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

int plat_shell_command_status(const char* text) {
  if (!text) return -1;
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", text, static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int plat_run_shell_command(const char* text) {
  const int status = plat_shell_command_status(text);
  // -1 is ruled out first because it is no wait status; 1024 (4 << 8) gives 4.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
