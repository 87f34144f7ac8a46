// Reading a whole plain file of bounded size; see text_file.h.
#include "hostsim/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_error_text.h"
#include "platform/text_mode.h"

namespace hostsim {

namespace {

std::string size_text(std::size_t bytes) {
  return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

bool read_text_file(const std::string& path, const std::string& what, std::size_t largest, std::string* text,
                    std::string* error) {
  text->clear();
  auto fail = [&](const std::string& why) {
    text->clear();
    if (error) *error = "cannot read " + what + " " + path + ": " + why;
    return false;
  };
  errno = 0;
  std::FILE* f = plat_fopen_regular(path.c_str(), "rb");
  if (!f) {
    const int why = errno;
    return fail(why == EINVAL ? "it is not a plain file (a pipe, device or socket)" : plat_file_error_text(why));
  }
  char buffer[1 << 16];
  std::size_t n;
  bool too_large = false;
  while (!too_large && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    too_large = text->size() + n > largest;
    if (!too_large) text->append(buffer, n);
  }
  const bool failed = std::ferror(f) != 0;
  const int why = errno;
  std::fclose(f);
  if (too_large) return fail("it holds more than " + size_text(largest) + ", the most " + what + " may hold");
  return failed ? fail(plat_file_error_text(why)) : true;
}

}  // namespace hostsim
