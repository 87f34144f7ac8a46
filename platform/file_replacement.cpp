// Writing the new contents, the same on every system; see file_replacement.h.
#include "platform/file_replacement.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

std::string PlatFileReplacement::write_file(const std::string& path,
                                            const std::function<void(std::ostream&)>& write) {
  try {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    errno = 0;
    if (out) write(out);
    if (out) out.close();
    if (!out) return errno ? std::strerror(errno) : "the write failed";
  } catch (const std::exception& e) {
    return *e.what() ? e.what() : "an exception";
  } catch (...) {
    return "an unknown exception";
  }
  return std::string();
}
