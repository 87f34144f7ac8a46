// Child processes for the stand-in host: start a program or run a function in
// a forked copy, with standard output and error sent to files, find out
// whether it still runs and how it ended, and kill it. A child dies with the
// process that started it, so nothing is left waiting when a host goes away.
#pragma once

#include <string>

struct plat_process_s;

// Starts program with argv (argv[0] first, null-terminated) and the current
// environment plus extra_env ("NAME=value", null-terminated; may be null).
// Null when it cannot be started, with errno telling why.
plat_process_s* plat_start_process(const char* program, const char* const* argv, const char* const* extra_env,
                                   const char* stdout_path, const char* stderr_path);
// The same, with folder (when not null) as the program's working folder. A relative program or output path is
// taken from this process's current folder, not from folder.
plat_process_s* plat_start_process_in(const char* folder, const char* program, const char* const* argv,
                                      const char* const* extra_env, const char* stdout_path, const char* stderr_path);
// Runs fn(arg) in a forked copy of this process; the copy exits with fn's
// result (0 to 255). Null when the fork fails.
plat_process_s* plat_fork_process(int (*fn)(void*), void* arg, const char* stdout_path, const char* stderr_path);
// True while the child runs; once it ended, *exit_status (when given) holds
// its exit code, or 128 + the signal that ended it.
bool plat_process_running(plat_process_s* process, int* exit_status);
// Kills the child (when it still runs) and collects it.
void plat_kill_process(plat_process_s* process);
unsigned long plat_process_id(const plat_process_s* process);
// The processor time (user and system) that the running child has used so
// far, in milliseconds: whether it works while it says nothing. -1 when it
// cannot be read (the child has ended, for example).
long long plat_process_cpu_ms(const plat_process_s* process);
// Releases the handle (the child itself is left alone).
void plat_close_process(plat_process_s* process);

// Folder of the running program (no trailing '/'); empty when unknown.
std::string plat_program_folder();
// Whether path names a file this process may execute.
bool plat_is_executable(const char* path);
// A new empty folder under the temporary folder; empty on failure.
std::string plat_make_temp_folder(const char* stem);
