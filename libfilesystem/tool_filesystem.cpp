// File and folder tests, simple file operations, the temporary folder and file times.
#include "libfilesystem/tool_filesystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "libfilesystem/tool_codepage.h"
#include "platform/file_paths.h"
#include "platform/file_status.h"
#include "platform/locale_time.h"
#include "platform/text_mode.h"

namespace {

// Tests, creates and removes files and folders through the platform's file calls; wide paths are
// turned into UTF-8 and handed to the narrow versions. The simple operations report failure as
// false, apart from the delete that throws. Those that create look for the path first and refuse
// an existing one, while the temporary folder lets the creation itself decide and tries other
// names.
bool status(const std::string& path, plat_stat_s* st) { return plat_stat(path.c_str(), st) == 0; }

std::string narrow_path(const std::u16string& path) { return tools::WideString(path).ToUtf8(); }

// Raised after every failed attempt of tool_create_temp_directory; never reset.
std::atomic<int> g_temp_counter{0};

}  // namespace

bool tool_is_directory(const std::string& path) {
  plat_stat_s st;
  // The mode is read only after a successful status call has filled it; a missing path is no
  // folder.
  return status(path, &st) && (st.mode & PLAT_S_IFDIR);
}

bool tool_path_exists(const std::string& path) {
  plat_stat_s st;
  return status(path, &st);
}

bool tool_path_exists(const std::u16string& path) { return tool_path_exists(narrow_path(path)); }

bool tool_create_directory(const std::string& path) {
  if (tool_path_exists(path)) return false;
  return plat_mkdir(path.c_str()) == 0;
}

bool tool_remove_directory(const std::string& path) {
  if (!tool_path_exists(path)) return false;
  // A plain file is removed too; a folder must be empty for rmdir to succeed.
  if (tool_is_directory(path)) return plat_rmdir(path.c_str()) == 0;
  return plat_remove(path.c_str()) == 0;
}

bool tool_create_text_file(const std::string& path, const std::string& text) {
  // Mode "w" would empty an existing file, so this check is what keeps its contents.
  if (tool_path_exists(path)) return false;
  FILE* f = plat_fopen(path.c_str(), "w");
  if (!f) return false;
  if (!text.empty()) fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return true;
}

bool tool_create_empty_file(const std::string& path) { return tool_create_text_file(path, std::string()); }

bool tool_create_empty_file(const std::u16string& path) { return tool_create_empty_file(narrow_path(path)); }

bool tool_delete_file(const std::string& path) { return plat_remove(path.c_str()) == 0; }

void tool_delete_file_or_throw(const std::string& path) {
  if (!tool_delete_file(path)) throw std::runtime_error("File deletion failed: " + path);
}

std::string tool_temp_path() {
  char buf[261];
  return plat_get_temp_path(sizeof buf, buf) ? std::string(buf) : std::string();
}

std::string tool_create_temp_directory() {
  std::random_device device;
  std::mt19937 generator(device());
  // Both bounds are included, and the upper one, 2^31, is one too large for a 32-bit int, hence
  // the 64-bit type.
  std::uniform_int_distribution<int64_t> random(0, 2147483648LL);
  std::ostringstream thread;
  thread << std::this_thread::get_id();
  std::string temp = tool_temp_path();
  // Another name helps only when the name was taken; any other failure (a
  // missing or unwritable temporary folder) ends the attempts at once, and
  // their number is bounded in any case.
  for (int attempt = 0; attempt < kTempDirectoryAttempts; ++attempt) {
    int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::string name = "qz_t" + std::to_string(ticks) + "_r" + std::to_string(random(generator)) + "_i" +
                       thread.str() + "_c" + std::to_string(g_temp_counter.load());
    std::string path = tool_combine_path(temp, name);
    // Creating the folder also tests the name: success means this call made it, with no gap
    // between a check and the creation.
    if (plat_mkdir(path.c_str()) == 0) return path;
    // Saved at once, since later library calls may change errno.
    int error = errno;
    // The raised number makes the next name differ even when the clock still shows the same tick.
    ++g_temp_counter;
    if (error != EEXIST) break;
  }
  return std::string();
}

tools::DString tool_file_time_text(const tools::DString& path) {
  // A file without status shows the start of the epoch.
  plat_stat_s st{0, 0, 0};
  if (plat_stat(path.c_str(), &st) != 0) st.mtime = 0;
  char date[128];
  char time[128];
  // A part that can't be formatted becomes empty; the blank between the two stays, so two failures
  // give " ".
  if (!plat_format_short_date(st.mtime, date, sizeof date)) date[0] = 0;
  if (!plat_format_time(st.mtime, time, sizeof time)) time[0] = 0;
  return tools::DString((std::string(date) + " " + time).c_str());
}
