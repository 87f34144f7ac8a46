// Running a command text with the command interpreter: on Windows cmd.exe
// through the C runtime's system, elsewhere /bin/sh -c through fork and exec
// with only async-signal-safe calls, so an exception filter may use it as well
// as a served command.
#pragma once

// Runs text and waits for it: the status as the C runtime's system answers it
// (on Windows the exit code; elsewhere the wait status, exit code in the second
// byte), or -1 when it could not be run.
int plat_shell_command_status(const char* text);
// The same, answering the shell's exit code, or -1 when it could not be run
// or did not exit normally.
int plat_run_shell_command(const char* text);
