// Host variables through ucmdGetEnvironmentVariable and the bounded text copies.
#include "libJointSub/qz_hostvar.h"

#include <cstdlib>
#include <cstring>

#include "hostlink/host_commands.h"

namespace {
char g_getenv_buffer[QZ_GETENV_BUFFER_SIZE];
}

const char* qz_getenv(const char* name) {
  g_getenv_buffer[0] = '\0';
  g_getenv_buffer[QZ_GETENV_BUFFER_SIZE - 1] = '\0';
  if (!name) return nullptr;
  char field[QZ_GETENV_NAME_SIZE] = {};
  qz_copy_text(field, name, QZ_GETENV_NAME_SIZE);
  int answer = ucmdGetEnvironmentVariable(field, g_getenv_buffer);
  // The host writes the whole field: keep the value terminated whatever it sent.
  g_getenv_buffer[QZ_GETENV_BUFFER_SIZE - 1] = '\0';
  return answer ? g_getenv_buffer : nullptr;
}

char* qz_getenv_copy(const char* name) {
  if (!name) return nullptr;
  char* copy = static_cast<char*>(std::calloc(QZ_GETENV_BUFFER_SIZE, 1));
  if (!copy) return nullptr;
  char field[QZ_GETENV_NAME_SIZE] = {};
  qz_copy_text(field, name, QZ_GETENV_NAME_SIZE);
  if (!ucmdGetEnvironmentVariable(field, copy)) {
    std::free(copy);
    return nullptr;
  }
  copy[QZ_GETENV_BUFFER_SIZE - 1] = '\0';
  return copy;
}

int qz_imperial_unit_used() { return ucmd_imperial_unit_used(0); }
int qz_is_imperial() { return qz_imperial_unit_used(); }

int qz_copy_text(char* destination, const char* source, int n) {
  if (!destination || !source) return 0;
  if (n <= 0) return 1;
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
