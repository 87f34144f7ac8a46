// Why a file could not be opened or written, in words for a message that names the file: the refusals of
// plat_fopen_no_link (text_mode.h) and the write failures a user can act on (a full disk, a file size limit) said
// plainly, anything else as the system says it.
#pragma once

#include <string>

// The text for errno value error; 0 stands for an input/output error whose cause the system did not give.
std::string plat_file_error_text(int error);
