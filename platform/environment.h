// The process environment: setting and removing a variable, seen by getenv
// and by every program this process starts afterwards.
#pragma once

// Sets name to value (replacing it when overwrite, else only when unset). 0 or -1.
int plat_set_env(const char* name, const char* value, bool overwrite = true);
// Removes the variable; 0 or -1.
int plat_unset_env(const char* name);
