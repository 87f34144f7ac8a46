// Path texts at the operating-system boundary. The system builds Windows paths
// ('\' separators); here they become the names the OS knows, and the OS's own
// answers (full paths, the temporary folder) come back in Windows form. On
// Windows the names are the paths themselves, their separators made '\' and
// collapsed (a leading "\\" kept), and the answers are the system's.
#pragma once

#include <cstddef>
#include <string>

// The OS name of a path: '\' becomes '/', repeated separators collapse to one.
// A name that does not exist as written is matched case-insensitively, folder
// by folder, as the Windows file system would; elements with no match stay as
// written (so a new file is created under the caller's spelling).
std::string plat_system_path(const char* path);

// Full path of a path (the C runtime's _fullpath): relative paths are taken
// from the current folder, "." and ".." elements resolved, separators written
// as '\'. A path that began with two backslashes keeps them. The result goes
// into buf (at most size - 1 characters); null on failure or when it is too long.
char* plat_fullpath(char* buf, const char* path, size_t size);

// Whether the existing path, with every symbolic link on it followed (a
// reparse point on Windows), names something inside folder, itself resolved
// the same way (the folder itself counts as inside): a file reached through a
// link that leads out of the folder does not. Both in Windows form. False
// when either cannot be resolved. Windows: GetFinalPathNameByHandleW of both,
// compared without regard to case.
bool plat_path_within(const char* path, const char* folder);

// The temporary folder (GetTempPath): TMPDIR, else "/tmp", in Windows form with
// a trailing '\'. Gives the length written, 0 when it does not fit in size - 1.
unsigned plat_get_temp_path(unsigned size, char* buf);

// Whether searches on the volume of the given root distinguish case
// (GetVolumeInformation's FILE_CASE_SENSITIVE_SEARCH). False when the query
// fails; the answer goes to *case_sensitive.
bool plat_volume_case_sensitive(const char* root, bool* case_sensitive);
