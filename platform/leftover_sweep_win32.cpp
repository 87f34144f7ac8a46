// Leftovers of ended processes on Windows (see the header): link objects end
// with their last handle, so only temporary folders are ever left behind.
#include "platform/leftover_sweep.h"

#include <windows.h>

#include <cstring>

#include "platform/object_security_win32.h"

// Deletes temporary folders and replacement files whose names carry the id of a process that has
// ended. Both sweeps list a folder, take the id out of each entry's name, pass over the entry
// while plat_process_exists finds that process running, and check type and owner before deleting.
// An entry that can't be deleted is passed over silently and left out of the result.
bool plat_process_exists(unsigned long pid) {
  if (pid == 0 || pid > 0xFFFFFFFFul) return false;
  // SYNCHRONIZE is the right the wait below needs.
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;  // another user's process
  // A process handle becomes signalled when the process ends. An ended process can still be opened
  // while someone holds a handle to it, so opening alone proves nothing; a wait of 0 ms asks
  // without blocking.
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
}

int plat_remove_leftover_link_objects(const char*) { return 0; }

int plat_remove_leftover_temp_folders(const char* stem, const std::vector<std::string>& files) {
  if (!stem) return 0;
  char temp[MAX_PATH + 1];
  const DWORD n = GetTempPathA(sizeof temp, temp);
  // When the buffer is too small the call returns the size it needs, hence the upper bound.
  if (n == 0 || n > MAX_PATH) return 0;
  const std::string tmp(temp, n);
  int removed = 0;
  WIN32_FIND_DATAA found;
  // The limit to directories is only a hint that the file system may ignore, so the attributes are
  // checked again below.
  HANDLE find = FindFirstFileExA((tmp + "*").c_str(), FindExInfoBasic, &found, FindExSearchLimitToDirectories,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string entry = found.cFileName;
    const unsigned long pid = plat_tagged_process_id(entry, stem);
    if (!pid || plat_process_exists(pid)) continue;
    // A reparse point, such as a junction, would lead the deletes into another folder.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    const std::string folder = tmp + entry;
    if (!plat_path_is_own(folder.c_str())) continue;
    for (const std::string& f : files) {
      const std::string file = folder + "\\" + f;
      if (plat_path_is_own(file.c_str())) DeleteFileA(file.c_str());
    }
    // Fails while the folder holds anything not listed in files, so such a folder stays and isn't
    // counted.
    if (RemoveDirectoryA(folder.c_str())) ++removed;
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return removed;
}

std::vector<std::string> plat_remove_leftover_replacements(const std::string& folder) {
  std::vector<std::string> removed;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileExA((folder + "\\.*.new-*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return removed;
  do {
    const std::string entry = found.cFileName;
    const unsigned long pid = plat_replacement_process_id(entry);
    if (!pid || plat_process_exists(pid)) continue;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const std::string file = folder + "\\" + entry;
    if (plat_path_is_own(file.c_str()) && DeleteFileA(file.c_str())) removed.push_back(entry);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return removed;
}
