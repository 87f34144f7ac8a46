// fopen with the Windows C runtime's text mode: unless the mode holds 'b',
// reading turns CR LF into LF and writing turns LF into CR LF. Positions
// (ftell, fseek) count the bytes of the file. Binary streams are plain stdio.
// On Windows it is the runtime's own fopen; a mode other than fopen's is
// refused (EINVAL). The path goes through plat_system_path.
#pragma once

#include <cstdio>

FILE* plat_fopen(const char* path, const char* mode);
