// Child processes for the stand-in host: start a program with standard output
// and error sent to files, find out whether it still runs and how it ended,
// and kill it. A child dies with the process that started it (on Windows it
// runs in a job object that kills it when the starter's last handle to the
// job closes), so nothing is left waiting when a host goes away.
#pragma once

#include <string>

struct plat_process_s;

// Starts program with argv (argv[0] first, null-terminated) and the current
// environment with extra_env ("NAME=value", null-terminated; may be null) in
// place of variables of the same names, in folder (null: the current one).
// Standard output and error go to the files named (created or emptied; null:
// this process's own): plain files only, opened without waiting, so that a
// pipe, a device or a socket put at a name (one that nothing reads would hold
// the start for ever) is refused at once, errno EINVAL (ENXIO for a pipe that
// nothing reads, EISDIR for a folder). A relative program or output path is
// taken from this process's current folder, not from folder. On Windows a
// program named without extension is program.exe. Null when it cannot be
// started, with errno telling why.
plat_process_s* plat_start_process(const char* program, const char* const* argv, const char* const* extra_env,
                                   const char* stdout_path, const char* stderr_path,
                                   const char* folder = nullptr);
#ifndef _WIN32
// Runs fn(arg) in a forked copy of this process; the copy exits with fn's
// result (0 to 255). Null when the fork fails. Only where fork exists, for the
// tests: of this system's own (several copies at once), and the link runs of
// the unit tests (tests/support/qz_test_link.h); elsewhere a test's child is
// the test program started again (platform/test_child_for_tests.h).
plat_process_s* plat_fork_process(int (*fn)(void*), void* arg, const char* stdout_path, const char* stderr_path);
#endif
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

// From now on this process's standard output and error go to the files named
// (created or emptied, plain files only as above; null: left where they are).
// 0, or -1 when a file does not open.
int plat_send_output_to(const char* stdout_path, const char* stderr_path);

// Path of the running program; empty when unknown.
std::string plat_program_path();
// Folder of the running program (no trailing separator); empty when unknown.
std::string plat_program_folder();
// Whether path names a file this process may execute.
bool plat_is_executable(const char* path);
// A new empty folder under the temporary folder; empty on failure.
std::string plat_make_temp_folder(const char* stem);
