// Names of the link's named objects (shared block and events) on this system.
//
// A link object called `name` becomes the POSIX name "/" + P + name, where P is
// the value of the environment variable QZ_LINK_PREFIX (empty when unset), so
// that several sessions on one machine (parallel tests) do not meet. On
// Windows the name is "Local\" + P + name, in the session's own namespace.
//
// A "/" after the leading one (on Windows a "\" after "Local\") becomes "_".
//
// Shortening: a full name longer than PLAT_MAX_OBJECT_NAME characters (the
// semaphore name limit, leading "/" included) keeps its first
// PLAT_MAX_OBJECT_NAME - 17 characters, then "~" and the 16 lower-case hex
// digits of the 64-bit FNV-1a hash of the whole unshortened name.
#pragma once

#include <cstddef>

// NAME_MAX (255) less the "sem." that the C library puts in front, less one.
constexpr std::size_t PLAT_MAX_OBJECT_NAME = 250;

// Writes the system name of link object `name` into out (at least
// PLAT_MAX_OBJECT_NAME + 1 bytes). Returns out.
char* plat_link_object_name(const char* name, char* out);
