// Host variables through ucmdGetEnvironmentVariable and the bounded text copies.
#include "libJointSub/qz_hostvar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "hostlink/host_commands.h"

namespace {
// Only qz_getenv writes here; qz_getenv_copy hands its own heap block to ask_variable, so a copy
// taken in between leaves a pointer returned earlier by qz_getenv intact.
char g_getenv_buffer[QZ_GETENV_BUFFER_SIZE];

// Asks the host for the variable into value (QZ_GETENV_BUFFER_SIZE bytes): true when it is set and fits whole.
bool ask_variable(const char* name, char* value) {
  // The name travels in a zero-filled field of fixed size, so the bytes behind a short name are
  // zeros and a name longer than 255 characters is cut before it is sent.
  char field[QZ_GETENV_NAME_SIZE] = {};
  qz_copy_text(field, name, QZ_GETENV_NAME_SIZE);
  const int answer = ucmdGetEnvironmentVariable(field, value);
  // For the 2048-byte field a value of up to 2046 characters counts as whole; one of 2047 can't be
  // told from a cut one.
  const bool whole = qz_text_fits_field(value, QZ_GETENV_BUFFER_SIZE);
  // Reported only when the host says the variable is set; bytes left in the field by an unset one
  // are no value.
  if (answer && !whole) {
    const std::string what = std::string("the host variable ") + field;
    qz_report_text_not_fitting(what.c_str(), value, QZ_GETENV_BUFFER_SIZE);
  }
  // The host writes the whole field: keep the value terminated whatever it sent.
  value[QZ_GETENV_BUFFER_SIZE - 1] = '\0';
  // A refused value is blanked too, so a piece of a cut path can't be read from the buffer later.
  if (!whole) value[0] = '\0';
  return answer && whole;
}

}  // namespace

const char* qz_getenv(const char* name) {
  // Clears the previous answer before anything else: if the host writes nothing the text reads as
  // empty, and even a call with a null name empties the text an earlier caller still points to.
  g_getenv_buffer[0] = '\0';
  g_getenv_buffer[QZ_GETENV_BUFFER_SIZE - 1] = '\0';
  if (!name) return nullptr;
  return ask_variable(name, g_getenv_buffer) ? g_getenv_buffer : nullptr;
}

char* qz_getenv_copy(const char* name) {
  if (!name) return nullptr;
  // Zero-filled, so the block is a terminated empty text before the host writes into it.
  char* copy = static_cast<char*>(std::calloc(QZ_GETENV_BUFFER_SIZE, 1));
  if (!copy) return nullptr;
  if (!ask_variable(name, copy)) {
    // The block is released here on failure, so the caller owns memory only when the result is not
    // null.
    std::free(copy);
    return nullptr;
  }
  return copy;
}

bool qz_text_fits_field(const char* text, int n) {
  if (!text || n < 2) return false;
  // With n = 20, a text of 18 characters passes and one of 19 is refused. strnlen stops after n
  // bytes, so a field without a zero is not read past its end.
  return strnlen(text, static_cast<size_t>(n)) <= static_cast<size_t>(n - 2);
}

void qz_report_text_not_fitting(const char* what, const char* text, int n) {
  // Kept for the life of the process; the key is the description and the text together, so the
  // same text under another description is reported again.
  static std::set<std::string> said;
  const std::string whole(text ? text : "", text ? strnlen(text, static_cast<size_t>(n > 0 ? n : 0)) : 0);
  if (!said.insert(std::string(what ? what : "") + '\n' + whole).second) return;
  // Up to 80 characters are shown whole; a longer text shows as its first 40, three dots and its
  // last 30. The set above holds the full text, so two long texts that differ only in the middle
  // are both reported.
  const std::string shown = whole.size() <= 80 ? whole : whole.substr(0, 40) + "..." + whole.substr(whole.size() - 30);
  std::fprintf(stderr, "%s %s does not fit in the process's field of %d characters (it may be cut); it is not used\n",
               what ? what : "a text", shown.c_str(), n - 2);
  std::fflush(stderr);
}

int qz_imperial_unit_used() { return ucmd_imperial_unit_used(0); }
int qz_is_imperial() { return qz_imperial_unit_used(); }

int qz_copy_text(char* destination, const char* source, int n) {
  if (!destination || !source) return 0;
  if (n <= 0) return 1;
  // The source must be zero-terminated, as its full length is measured even when only n - 1
  // characters are taken, and it must not overlap the destination because memcpy does the copying.
  size_t len = std::strlen(source);
  if (len < static_cast<size_t>(n)) {
    std::memcpy(destination, source, len + 1);
  } else {
    std::memcpy(destination, source, static_cast<size_t>(n - 1));
    destination[n - 1] = '\0';
  }
  return 1;
}

int qz_append_text(char* destination, const char* text, int n) {
  if (!destination || !text) return 0;
  if (n <= 0) return 1;
  size_t have = strnlen(destination, static_cast<size_t>(n));
  if (have >= static_cast<size_t>(n)) {
    // An unterminated destination is ended at its last byte.
    destination[n - 1] = '\0';
    return 1;
  }
  size_t add = std::strlen(text);
  // Room left before the final zero: with n = 10 and 7 characters present, 2 more fit and the rest
  // of the text is dropped.
  size_t room = static_cast<size_t>(n - 1) - have;
  if (add > room) add = room;
  std::memcpy(destination + have, text, add);
  destination[have + add] = '\0';
  return 1;
}

void qz_copy_text_truncated(char* destination, int n, const char* source) {
  if (!destination || n < 1) return;
  qz_copy_text(destination, source ? source : "", n);
}
