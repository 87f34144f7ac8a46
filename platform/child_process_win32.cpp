// CreateProcessW in a job object behind the child-process calls. Every child
// runs in one job of this process that kills its processes when the job's
// last handle closes, which is at the latest when this process ends.
#include "platform/child_process.h"

#include <windows.h>

#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <new>
#include <vector>

#include "platform/object_security_win32.h"

// Starts a program with its own standard handles, environment and folder, and keeps a process
// handle through which it is polled, killed and timed. plat_start_process builds the command line,
// the environment block and up to three inheritable handles, then creates the child suspended so
// that it can join the job before it runs. The record it returns belongs to the caller, who gives
// it back with plat_close_process. Its end and exit status are stored once, when
// plat_process_running first sees the end, and later answers come from there. Further calls deal
// with paths, temporary folders and this process's own output.
struct plat_process_s {
  HANDLE handle;
  DWORD id;
  bool ended;
  int status;
};

namespace {

HANDLE children_job() {
  // Made once, on the first start, and the handle is deliberately not closed here: closing it
  // would kill the children. Null when the job could not be made.
  static HANDLE job = [] {
    HANDLE j = CreateJobObjectW(nullptr, nullptr);
    if (j) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return j;
  }();
  return job;
}

// One argument as the C runtime splits a command line: quoted when it holds a
// blank or a quote, with the backslashes before a quote doubled.
void append_argument(std::wstring* line, const std::wstring& arg) {
  if (!line->empty()) *line += L' ';
  // An empty argument takes the quoted path and becomes "", or it would vanish from the child's
  // list.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    *line += arg;
    return;
  }
  *line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only before a quote. One backslash and a quote inside an
    // argument become three backslashes and a quote; a backslash before another character stays
    // single.
    if (c == L'"') *line += std::wstring(backslashes * 2 + 1, L'\\');
    else *line += std::wstring(backslashes, L'\\');
    backslashes = 0;
    *line += c;
  }
  *line += std::wstring(backslashes * 2, L'\\');
  *line += L'"';
}

// True when entry begins with name, ignoring case as Windows does for variables. The caller's name
// includes the '=', so "PATH=" does not match "PATHEXT=...".
bool same_name(const wchar_t* entry, const std::wstring& name) {
  for (size_t i = 0; i < name.size(); ++i)
    if (!entry[i] || std::towupper(entry[i]) != std::towupper(name[i])) return false;
  return true;
}

// This process's environment with the extra entries in place of those of their names.
std::vector<wchar_t> environment_block(const char* const* extra_env) {
  std::vector<std::wstring> extra;
  for (const char* const* e = extra_env; e && *e; ++e) extra.push_back(plat_wide(*e));
  std::vector<wchar_t> block;
  wchar_t* env = GetEnvironmentStringsW();
  for (const wchar_t* p = env; p && *p; p += wcslen(p) + 1) {
    bool replaced = false;
    for (const std::wstring& x : extra) {
      const size_t eq = x.find(L'=');
      // Entries of the drives' current folders ("=C:=...") are kept as they are.
      if (eq != std::wstring::npos && eq > 0 && same_name(p, x.substr(0, eq + 1))) replaced = true;
    }
    if (!replaced) block.insert(block.end(), p, p + wcslen(p) + 1);
  }
  if (env) FreeEnvironmentStringsW(env);
  for (const std::wstring& x : extra) block.insert(block.end(), x.c_str(), x.c_str() + x.size() + 1);
  block.push_back(L'\0');
  // The block ends with an empty string after the last entry's zero; with no entries at all, two
  // zeros are needed.
  if (block.size() == 1) block.push_back(L'\0');
  return block;
}

// Without a path this opens the null device. For output, CREATE_ALWAYS empties a file that exists,
// so a start that fails later has already cleared it.
HANDLE inheritable_file(const char* path, bool input) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  std::wstring w = path ? plat_wide(path) : std::wstring(L"NUL");
  return CreateFileW(w.c_str(), input ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                     input ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The copy can be inherited even if the original cannot, and closing it leaves this process's own
// stream open.
HANDLE inheritable_copy(HANDLE h) {
  HANDLE copy = nullptr;
  if (!h || h == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// A process's current folder must be shorter than MAX_PATH; a longer one is given in its short (8.3) form,
// when the volume keeps such names.
std::wstring working_folder(const std::wstring& folder) {
  // With MAX_PATH 260, up to 258 characters pass as they are, leaving room for a closing backslash
  // and the zero.
  if (folder.size() < MAX_PATH - 1) return folder;
  std::wstring full = folder;
  for (wchar_t& c : full)
    if (c == L'/') c = L'\\';
  const std::wstring prefix = L"\\\\?\\";
  // The prefix lifts the length limit, but names behind it are taken literally, so the slashes had
  // to be turned first.
  if (full.compare(0, prefix.size(), prefix) != 0) full = prefix + full;
  std::vector<wchar_t> buffer(full.size() + 1);
  const DWORD n = GetShortPathNameW(full.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // On failure the long name goes back unchanged, and CreateProcessW decides whether the start
  // fails.
  if (n == 0 || n >= buffer.size()) return folder;
  std::wstring short_form(buffer.data(), n);
  if (short_form.compare(0, prefix.size(), prefix) == 0) short_form.erase(0, prefix.size());
  return short_form.size() < MAX_PATH - 1 ? short_form : folder;
}

}  // namespace

plat_process_s* plat_start_process(const char* program, const char* const* argv, const char* const* extra_env,
                                   const char* stdout_path, const char* stderr_path, const char* folder) {
  if (!program || !argv) {
    errno = EINVAL;
    return nullptr;
  }
  std::wstring application = plat_wide(program);
  // The suffix is tried only when the name as given does not exist: "tool" may then start
  // "tool.exe".
  if (GetFileAttributesW(application.c_str()) == INVALID_FILE_ATTRIBUTES) application += L".exe";
  if (GetFileAttributesW(application.c_str()) == INVALID_FILE_ATTRIBUTES) {
    errno = ENOENT;
    return nullptr;
  }
  std::wstring line;
  for (const char* const* a = argv; *a; ++a) append_argument(&line, plat_wide(*a));
  std::vector<wchar_t> env = environment_block(extra_env);

  // Exactly these three handles reach the child.
  HANDLE std_handles[3] = {
      inheritable_file(nullptr, true),
      stdout_path ? inheritable_file(stdout_path, false) : inheritable_copy(GetStdHandle(STD_OUTPUT_HANDLE)),
      stderr_path ? inheritable_file(stderr_path, false) : inheritable_copy(GetStdHandle(STD_ERROR_HANDLE)),
  };
  auto close_handles = [&] {
    for (HANDLE& h : std_handles)
      if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  };
  if ((stdout_path && std_handles[1] == INVALID_HANDLE_VALUE) ||
      (stderr_path && std_handles[2] == INVALID_HANDLE_VALUE)) {
    errno = plat_errno_of(GetLastError());
    close_handles();
    return nullptr;
  }
  // An output named is a plain file: a pipe or a device there (NUL, CON) is refused.
  if ((stdout_path && GetFileType(std_handles[1]) != FILE_TYPE_DISK) ||
      (stderr_path && GetFileType(std_handles[2]) != FILE_TYPE_DISK)) {
    errno = EINVAL;
    close_handles();
    return nullptr;
  }
  HANDLE listed[3];
  DWORD count = 0;
  // Missing handles are left out, since an invalid entry in the list would make the start fail.
  for (HANDLE h : std_handles)
    if (h && h != INVALID_HANDLE_VALUE) listed[count++] = h;
  SIZE_T attr_size = 0;
  // This first call only asks for the size; it is expected to fail and fill attr_size.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attr_size);
  std::vector<unsigned char> attr_buf(attr_size);
  auto* attrs = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attr_buf.data());
  const bool have_list = InitializeProcThreadAttributeList(attrs, 1, 0, &attr_size) &&
                         UpdateProcThreadAttribute(attrs, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, listed,
                                                   count * sizeof(HANDLE), nullptr, nullptr);

  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  si.StartupInfo.hStdInput = std_handles[0];
  si.StartupInfo.hStdOutput = std_handles[1];
  si.StartupInfo.hStdError = std_handles[2];
  si.lpAttributeList = have_list ? attrs : nullptr;
  PROCESS_INFORMATION pi{};
  std::wstring dir = folder ? working_folder(plat_wide(folder)) : std::wstring();
  // Suspended, so that the child cannot run, or start processes of its own, before it is in the
  // job.
  const DWORD flags = CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED | (have_list ? EXTENDED_STARTUPINFO_PRESENT : 0);
  // The command line must be a writable buffer, because CreateProcessW may change it in place.
  const BOOL started = CreateProcessW(application.c_str(), &line[0], nullptr, nullptr, TRUE, flags, env.data(),
                                      folder ? dir.c_str() : nullptr, &si.StartupInfo, &pi);
  // Saved before the cleanup calls, which may overwrite the last error.
  const DWORD error = GetLastError();
  if (have_list) DeleteProcThreadAttributeList(attrs);
  close_handles();
  if (!started) {
    errno = plat_errno_of(error);
    return nullptr;
  }
  HANDLE job = children_job();
  if (job) AssignProcessToJobObject(job, pi.hProcess);
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  plat_process_s* p = new (std::nothrow) plat_process_s{pi.hProcess, pi.dwProcessId, false, 0};
  // Without a record nobody could wait for the child or close its handle, so it is ended here.
  if (!p) {
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
  }
  return p;
}

bool plat_process_running(plat_process_s* p, int* exit_status) {
  if (!p) return false;
  if (!p->ended) {
    // The wait, not the exit code, tells whether the child runs: a program may itself exit with
    // 259, the code that GetExitCodeProcess gives for a running one.
    if (WaitForSingleObject(p->handle, 0) == WAIT_TIMEOUT) return true;
    DWORD code = 0;
    p->status = GetExitCodeProcess(p->handle, &code) ? static_cast<int>(code) : -1;
    p->ended = true;
  }
  if (exit_status) *exit_status = p->status;
  return false;
}

void plat_kill_process(plat_process_s* p) {
  if (!p || p->ended) return;
  // The exit code of a process killed elsewhere: 128 + SIGKILL.
  TerminateProcess(p->handle, 128 + 9);
  // TerminateProcess returns before the process is gone. After this wait the call below stores the
  // status, which is the child's own if it ended before the kill.
  WaitForSingleObject(p->handle, INFINITE);
  plat_process_running(p, nullptr);
}

unsigned long plat_process_id(const plat_process_s* p) { return p ? p->id : 0; }

// Only the handle and the record go: a child still running is not ended by this.
void plat_close_process(plat_process_s* p) {
  if (!p) return;
  CloseHandle(p->handle);
  delete p;
}

std::string plat_program_path() {
  char self[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  // A result that fills the buffer means the path was cut, so it counts as a failure.
  if (n == 0 || n >= sizeof self) return std::string();
  return std::string(self, n);
}

std::string plat_program_folder() {
  std::string path = plat_program_path();
  const size_t cut = path.find_last_of("\\/");
  // The folder comes without its closing separator: C:\app\run.exe gives C:\app.
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool plat_is_executable(const char* path) {
  if (!path) return false;
  // Tries the same two names as plat_start_process; a folder of that name does not count.
  for (std::wstring w : {plat_wide(path), plat_wide(path) + L".exe"}) {
    const DWORD attributes = GetFileAttributesW(w.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  }
  return false;
}

std::string plat_make_temp_folder(const char* stem) {
  char temp[MAX_PATH + 1];
  const DWORD n = GetTempPathA(sizeof temp, temp);
  if (n == 0 || n > MAX_PATH) return std::string();
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tail[64];
    // The counter keeps names apart for calls within one clock tick. Process 0x1a2c, counter 1 and
    // tick 0x5f00 give "_1a2c15f00".
    std::snprintf(tail, sizeof tail, "_%lx%x%lx", GetCurrentProcessId(), ++counter, GetTickCount());
    std::string folder = std::string(temp) + (stem ? stem : "qz") + tail;
    if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    // Creating the folder is also the test that the name was free; only a taken name is worth
    // another attempt.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
  return std::string();
}

int plat_send_output_to(const char* stdout_path, const char* stderr_path) {
  const char* paths[2] = {stdout_path, stderr_path};
  FILE* streams[2] = {stdout, stderr};
  const DWORD handles[2] = {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 2; ++i) {
    // Text still buffered goes to the old destination before the stream is reopened; a stream
    // without a path is flushed too.
    std::fflush(streams[i]);
    if (!paths[i]) continue;
    if (!std::freopen(paths[i], "w", streams[i])) return -1;
    // Programs started from here on, and the console calls, use the same file.
    SetStdHandle(handles[i], reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(streams[i]))));
  }
  return 0;
}

long long plat_process_cpu_ms(const plat_process_s* p) {
  // An ended process still has times to read while its handle is open, so the end is checked first
  // to give -1.
  if (!p || p->ended || WaitForSingleObject(p->handle, 0) != WAIT_TIMEOUT) return -1;
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(p->handle, &created, &exited, &kernel, &user)) return -1;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // 100-ns units.
  return static_cast<long long>((ticks(kernel) + ticks(user)) / 10000);
}
