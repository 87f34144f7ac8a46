// clone (sharing this process's memory until the exec), exec and waitpid behind the child-process calls.
#include "platform/child_process.h"

#include <fcntl.h>
#include <sanitizer/asan_interface.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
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

// Opens an output file of a program's as descriptor fd, emptied, with the given permission bits for a new one
// (system calls only: the child of plat_start_process runs it in the parent's memory). Only a plain file: the
// open never waits (a pipe that nothing reads gives ENXIO at once), and anything but a plain file that opened (a
// pipe, a device, a socket) is refused with EINVAL, a folder with EISDIR, before it is emptied. False, errno set.
bool open_output(const char* path, int fd, int extra_flags, mode_t mode) {
  const int f = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | extra_flags, mode);
  if (f < 0) return false;
  struct stat st;
  int error = fstat(f, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (!error && (fcntl(f, F_SETFL, fcntl(f, F_GETFL) & ~O_NONBLOCK) != 0 || ftruncate(f, 0) != 0 || dup2(f, fd) < 0))
    error = errno;
  close(f);
  errno = error;
  return error == 0;
}

// In the child, before it runs anything: die with the parent, output to files (named from the parent's folder, as
// on Windows, where the parent opens them), then the folder to work in.
bool prepare_child(pid_t parent, const char* stdout_path, const char* stderr_path, const char* folder) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) return false;
  const char* paths[2] = {stdout_path, stderr_path};
  for (int fd = 1; fd <= 2; ++fd)
    // Made as a shell's redirection makes a file: the user's umask decides who may read it.
    if (paths[fd - 1] && !open_output(paths[fd - 1], fd, 0, 0666)) return false;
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

// What the child of plat_start_process needs, prepared by the parent: the child runs on its own small stack in
// the parent's memory and touches nothing else but this until its exec. error: why it could not run the program.
struct Start {
  pid_t parent;
  const char* program;
  const char* const* argv;
  char* const* envp;
  const char* stdout_path;
  const char* stderr_path;
  const char* folder;
  sigset_t parent_mask;
  int error;
};

int run_started_child(void* arg) {
  Start* s = static_cast<Start*>(arg);
  // The parent's handlers must not run here, in its memory: every caught signal goes back to its default, then
  // the signals blocked around the start are let through again (the program gets the parent's own mask).
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN)
      sigaction(sig, &dfl, nullptr);
  }
  sigprocmask(SIG_SETMASK, &s->parent_mask, nullptr);
  if (prepare_child(s->parent, s->stdout_path, s->stderr_path, s->folder)) {
    execve(s->program, const_cast<char* const*>(s->argv), s->envp);
    s->error = errno;
  } else {
    s->error = errno ? errno : ECHILD;
  }
  _exit(127);
}

// Starts the child as vfork does: it shares this process's memory, so nothing of a big parent is copied or
// marked copy-on-write (which makes every page the parent writes or frees afterwards fault), and this process
// waits until the child has run its program or failed. The child's pid, -1 when it could not be made.
pid_t start_sharing_memory(Start* s) {
  constexpr size_t kStack = 64 * 1024;
  void* stack = mmap(nullptr, kStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return -1;
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &s->parent_mask);
  // The stack grows down on every system this builds for.
  const pid_t pid = clone(run_started_child, static_cast<char*>(stack) + kStack, CLONE_VM | CLONE_VFORK | SIGCHLD, s);
  const int clone_error = errno;
  pthread_sigmask(SIG_SETMASK, &s->parent_mask, nullptr);
  // Under the address sanitizer the child's frames left their redzones marked in this stack's shadow; memory
  // mapped here later (the link's shared block) would inherit them and be reported as a stack overflow. No-op
  // in other builds.
  ASAN_UNPOISON_MEMORY_REGION(stack, kStack);
  munmap(stack, kStack);
  errno = clone_error;
  return pid;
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
  std::fflush(stdout);
  std::fflush(stderr);
  Start start{getpid(), program_path.c_str(), argv, envp.data(), stdout_path, stderr_path, folder, {}, 0};
  const pid_t pid = start_sharing_memory(&start);
  if (pid < 0) return nullptr;
  if (start.error) {
    waitpid(pid, nullptr, 0);
    errno = start.error;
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
  for (int fd = 1; fd <= 2; ++fd)
    if (paths[fd - 1] && !open_output(paths[fd - 1], fd, O_CLOEXEC, 0600)) return -1;
  return 0;
}
