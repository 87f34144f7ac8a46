// Reading a whole file; see text_file.h.
#include "hostsim/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace hostsim {

bool read_text_file(const std::string& path, const std::string& what, std::string* text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot read " + what + " " + path + ": " + why;
    return false;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("it is a folder");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(std::strerror(errno));
  text->clear();
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  const int why = errno;
  std::fclose(f);
  return failed ? fail(std::strerror(why)) : true;
}

}  // namespace hostsim
