// setenv and unsetenv behind the environment calls.
#include "platform/environment.h"

#include <cstdlib>

int plat_set_env(const char* name, const char* value, bool overwrite) {
  if (!name || !value) return -1;
  return setenv(name, value, overwrite ? 1 : 0) == 0 ? 0 : -1;
}

int plat_unset_env(const char* name) { return name && unsetenv(name) == 0 ? 0 : -1; }
