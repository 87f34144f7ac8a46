// fork, exec and waitpid behind the child-process calls.
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

extern char** environ;

struct plat_process_s {
  pid_t pid;
  bool reaped;
  int status;
};

namespace {

// In the child, before it runs anything: die with the parent, output to files (named from the parent's folder, as
// on Windows, where the parent opens them), then the folder to work in.
bool prepare_child(pid_t parent, const char* stdout_path, const char* stderr_path, const char* folder) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) return false;
  const char* paths[2] = {stdout_path, stderr_path};
  for (int fd = 1; fd <= 2; ++fd) {
    if (!paths[fd - 1]) continue;
    // Made as a shell's redirection makes a file: the user's umask decides who may read it.
    int f = open(paths[fd - 1], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (f < 0 || dup2(f, fd) < 0) return false;
    close(f);
  }
  return !folder || chdir(folder) == 0;
}

plat_process_s* make(pid_t pid) {
  plat_process_s* p = new (std::nothrow) plat_process_s{pid, false, 0};
  if (!p) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return p;
}

void record(plat_process_s* p, int status) {
  p->reaped = true;
  p->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The variable's name in a "NAME=value" entry, with its '='.
std::string name_of(const char* entry) {
  const char* eq = std::strchr(entry, '=');
  return eq ? std::string(entry, static_cast<size_t>(eq - entry + 1)) : std::string(entry) + "=";
}

}  // namespace

plat_process_s* plat_start_process(const char* program, const char* const* argv, const char* const* extra_env,
                                   const char* stdout_path, const char* stderr_path, const char* folder) {
  if (!program || !argv) return nullptr;
  // The program is found from this process's folder, before the child changes its own.
  std::string program_path = program;
  if (folder && !program_path.empty() && program_path[0] != '/') {
    char here[4096];
    if (!getcwd(here, sizeof here)) return nullptr;
    program_path = std::string(here) + "/" + program_path;
  }
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    for (const char* const* x = extra_env; x && *x && !replaced; ++x)
      replaced = std::strncmp(*e, name_of(*x).c_str(), name_of(*x).size()) == 0;
    if (!replaced) envp.push_back(*e);
  }
  for (const char* const* e = extra_env; e && *e; ++e) envp.push_back(const_cast<char*>(*e));
  envp.push_back(nullptr);
  // The exec error travels back through a pipe that closes on success.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return nullptr;
  }
  if (pid == 0) {
    close(fds[0]);
    int err = 0;
    if (prepare_child(parent, stdout_path, stderr_path, folder)) {
      execve(program_path.c_str(), const_cast<char* const*>(argv), envp.data());
      err = errno;
    } else {
      err = errno ? errno : ECHILD;
    }
    ssize_t ignored = write(fds[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  close(fds[1]);
  int err = 0;
  ssize_t n;
  while ((n = read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  if (n > 0) {
    waitpid(pid, nullptr, 0);
    errno = err;
    return nullptr;
  }
  return make(pid);
}

plat_process_s* plat_fork_process(int (*fn)(void*), void* arg, const char* stdout_path, const char* stderr_path) {
  if (!fn) return nullptr;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    if (!prepare_child(parent, stdout_path, stderr_path, nullptr)) _exit(126);
    int rc = fn(arg);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(rc & 255);
  }
  return make(pid);
}

bool plat_process_running(plat_process_s* p, int* exit_status) {
  if (!p) return false;
  if (!p->reaped) {
    int status = 0;
    pid_t r = waitpid(p->pid, &status, WNOHANG);
    if (r == 0) return true;
    if (r == p->pid)
      record(p, status);
    else
      p->reaped = true, p->status = -1;
  }
  if (exit_status) *exit_status = p->status;
  return false;
}

void plat_kill_process(plat_process_s* p) {
  if (!p || p->reaped) return;
  kill(p->pid, SIGKILL);
  int status = 0;
  while (waitpid(p->pid, &status, 0) < 0 && errno == EINTR) {
  }
  record(p, status);
}

unsigned long plat_process_id(const plat_process_s* p) { return p ? static_cast<unsigned long>(p->pid) : 0; }

long long plat_process_cpu_ms(const plat_process_s* p) {
  if (!p || p->reaped) return -1;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(p->pid));
  int f = open(path, O_RDONLY | O_CLOEXEC);
  if (f < 0) return -1;
  char text[1024];
  ssize_t n = read(f, text, sizeof text - 1);
  close(f);
  if (n <= 0) return -1;
  text[n] = 0;
  // After the command name in parentheses (which may hold anything): the
  // state, then ten fields, then user time and system time in clock ticks.
  const char* at = std::strrchr(text, ')');
  unsigned long long user = 0, system = 0;
  if (!at || std::sscanf(at + 1, " %*c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu %llu", &user, &system) != 2)
    return -1;
  const long ticks = sysconf(_SC_CLK_TCK);
  return ticks > 0 ? static_cast<long long>((user + system) * 1000 / static_cast<unsigned long long>(ticks)) : -1;
}

void plat_close_process(plat_process_s* p) { delete p; }

std::string plat_program_path() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string();
  self[n] = 0;
  return self;
}

std::string plat_program_folder() {
  std::string path = plat_program_path();
  return path.empty() ? path : path.substr(0, path.rfind('/'));
}

bool plat_is_executable(const char* path) { return path && access(path, X_OK) == 0; }

std::string plat_make_temp_folder(const char* stem) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + (stem ? stem : "qz") + "_XXXXXX";
  return mkdtemp(&tmpl[0]) ? tmpl : std::string();
}

int plat_send_output_to(const char* stdout_path, const char* stderr_path) {
  std::fflush(stdout);
  std::fflush(stderr);
  const char* paths[2] = {stdout_path, stderr_path};
  for (int fd = 1; fd <= 2; ++fd) {
    if (!paths[fd - 1]) continue;
    int f = open(paths[fd - 1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (f < 0) return -1;
    const int r = dup2(f, fd);
    close(f);
    if (r < 0) return -1;
  }
  return 0;
}
