// The C runtime's environment and the process's own (which a started program
// inherits), changed together.
#include "platform/environment.h"

#include <windows.h>

#include <cstdlib>

int plat_set_env(const char* name, const char* value, bool overwrite) {
  if (!name || !value || !*name) return -1;
  if (!overwrite && std::getenv(name)) return 0;
  // The runtime takes an empty value for a removal: the process environment keeps it.
  if (*value && _putenv_s(name, value) != 0) return -1;
  return SetEnvironmentVariableA(name, value) ? 0 : -1;
}

int plat_unset_env(const char* name) {
  if (!name || !*name) return -1;
  _putenv_s(name, "");
  return SetEnvironmentVariableA(name, nullptr) || GetLastError() == ERROR_ENVVAR_NOT_FOUND ? 0 : -1;
}
