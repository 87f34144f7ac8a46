// Reading and writing a plain file by its name, never waiting on one that is none; see text_file.h.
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

// Why a plain-file open failed, from its errno.
std::string open_failure(int error) {
  return error == EINVAL || error == ENXIO ? "it is not a plain file (a pipe, device or socket)"
                                           : plat_file_error_text(error);
}

// Reads at most `largest` bytes of the open stream into *text (one byte more when there is more); false with errno
// set when a read failed. The stream stays open.
bool read_up_to(std::FILE* f, std::size_t largest, std::string* text) {
  char buffer[1 << 16];
  while (text->size() <= largest) {
    const std::size_t room = largest - text->size() < sizeof buffer ? largest - text->size() + 1 : sizeof buffer;
    const std::size_t n = std::fread(buffer, 1, room, f);
    text->append(buffer, n);
    if (n < room) break;
  }
  return std::ferror(f) == 0;
}

}  // namespace

bool read_text_file(const std::string& path, const std::string& what, std::size_t largest, std::string* text,
                    std::string* error, ReadAs as) {
  text->clear();
  auto fail = [&](const std::string& why) {
    text->clear();
    if (error) *error = "cannot read " + what + " " + path + ": " + why;
    return false;
  };
  errno = 0;
  std::FILE* f = plat_fopen_regular(path.c_str(), as == ReadAs::kText ? "r" : "rb");
  if (!f) return fail(open_failure(errno));
  const bool read = read_up_to(f, largest, text);
  const int why = errno;
  std::fclose(f);
  if (!read) return fail(plat_file_error_text(why));
  if (text->size() > largest) return fail("it holds more than " + size_text(largest) + ", the most " + what + " may hold");
  return true;
}

bool read_file_start(const std::string& path, std::size_t bytes, std::string* text) {
  text->clear();
  std::FILE* f = plat_fopen_regular(path.c_str(), "rb");
  if (!f) return false;
  const bool read = bytes == 0 || read_up_to(f, bytes - 1, text);
  std::fclose(f);
  if (!read) text->clear();
  if (text->size() > bytes) text->resize(bytes);
  return read;
}

std::string read_first_line(const std::string& path) {
  std::string text;
  read_file_start(path, 4096, &text);
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

namespace {

// Writes the text through a stream opened in the mode ("wb" or "ab"); see write_text_file.
bool put_text_file(const std::string& path, const char* mode, const std::string& what, const std::string& text,
                   std::string* error) {
  errno = 0;
  std::FILE* f = plat_fopen_regular(path.c_str(), mode);
  if (!f) {
    if (error) *error = "cannot write " + what + " " + path + ": " + open_failure(errno);
    return false;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  int why = errno;
  if (std::fclose(f) != 0 && written) {
    written = false;
    why = errno;
  }
  if (!written && error) *error = "cannot write " + what + " " + path + ": " + plat_file_error_text(why);
  return written;
}

}  // namespace

bool write_text_file(const std::string& path, const std::string& what, const std::string& text, std::string* error) {
  return put_text_file(path, "wb", what, text, error);
}

bool append_text_file(const std::string& path, const std::string& what, const std::string& text, std::string* error) {
  return put_text_file(path, "ab", what, text, error);
}

}  // namespace hostsim
