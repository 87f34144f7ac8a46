// FindFirstFile-shaped folder search over readdir; see file_search.h.
#include "platform/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/file_paths.h"

// Walks a folder with readdir and returns the entries whose names match a wildcard, each as a
// Windows-shaped record. plat_find_first opens the directory and keeps it in the search state; its
// read position is the only cursor, so plat_find_next simply reads on from there. A non-null
// search holds an open directory until plat_find_close, which also frees the state.
struct plat_find_s {
  DIR* dir;
  std::string folder;   // OS name of the folder, ending in '/'
  std::string pattern;  // wildcard of the last element
};

namespace {

// Windows wildcard of '*' and '?' without regard to case.
bool wild_match(const char* p, const char* s) {
  // The last '*' seen and the place in s where its match currently ends. On a mismatch the star
  // takes one more character and matching restarts after it: "*.txt" on "a.b.txt" fails at 'b',
  // then succeeds from the second dot.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*s) {
    if (*p == '?' || (*p && *p != '*' && tolower(static_cast<unsigned char>(*p)) ==
                                            tolower(static_cast<unsigned char>(*s)))) {
      ++p;
      ++s;
    } else if (*p == '*') {
      star = p++;
      resume = s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

plat_filetime_s to_filetime(const struct timespec& ts) {
  // 100-ns units between 1601-01-01 and 1970-01-01.
  const uint64_t epoch_diff = 116444736000000000ULL;
  // Unsigned wraparound keeps times before 1970 right: a negative tv_sec ends up subtracted from
  // the epoch difference.
  uint64_t t = epoch_diff + static_cast<uint64_t>(ts.tv_sec) * 10000000ULL +
               static_cast<uint64_t>(ts.tv_nsec) / 100;
  return plat_filetime_s{static_cast<uint32_t>(t), static_cast<uint32_t>(t >> 32)};
}

void fill(const plat_find_s* f, const char* name, plat_find_data_s* data) {
  memset(data, 0, sizeof *data);
  // The last byte stays zero from the memset, so the name is terminated.
  strncpy(data->name, name, sizeof data->name - 1);
  struct stat st;
  std::string full = f->folder + name;
  // stat follows links, so a dangling one fails here and is still listed, with its name but zero
  // times and size.
  if (stat(full.c_str(), &st) != 0) {
    data->attributes = PLAT_FILE_ATTRIBUTE_NORMAL;
    return;
  }
  uint32_t attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= PLAT_FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attr |= PLAT_FILE_ATTRIBUTE_READONLY;
  data->attributes = attr ? attr : PLAT_FILE_ATTRIBUTE_NORMAL;
  data->creation_time = to_filetime(st.st_ctim);
  data->access_time = to_filetime(st.st_atim);
  data->write_time = to_filetime(st.st_mtim);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  // 5 GiB (5368709120) gives high 1 and low 1073741824.
  data->size_high = static_cast<uint32_t>(size >> 32);
  data->size_low = static_cast<uint32_t>(size);
}

bool next_match(plat_find_s* f, plat_find_data_s* data) {
  while (dirent* e = readdir(f->dir)) {
    // Longer names than a find record holds are not offered (MAX_PATH).
    if (strlen(e->d_name) >= sizeof data->name) continue;
    if (wild_match(f->pattern.c_str(), e->d_name)) {
      fill(f, e->d_name, data);
      return true;
    }
  }
  return false;
}

}  // namespace

plat_find_s* plat_find_first(const char* pattern, plat_find_data_s* data) {
  if (!pattern || !data) return nullptr;
  std::string p(pattern);
  size_t cut = p.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? "." : p.substr(0, cut + 1);
  std::string wildcard = cut == std::string::npos ? p : p.substr(cut + 1);
  if (wildcard.empty()) return nullptr;
  std::string sys = plat_system_path(folder.c_str());
  if (sys.empty()) sys = "/";
  DIR* d = opendir(sys.c_str());
  if (!d) return nullptr;
  if (sys.back() != '/') sys += '/';
  plat_find_s* f = new plat_find_s{d, sys, wildcard};
  // The caller gets no handle to close when nothing matches, so both are released here.
  if (!next_match(f, data)) {
    closedir(d);
    delete f;
    return nullptr;
  }
  return f;
}

bool plat_find_next(plat_find_s* find, plat_find_data_s* data) {
  if (!find || !data) return false;
  return next_match(find, data);
}

bool plat_find_close(plat_find_s* find) {
  if (!find) return false;
  closedir(find->dir);
  delete find;
  return true;
}
