// Reading a whole file for hostsim's readers (model files, the profile catalogue): a folder, or a file that cannot
// be opened or read to its end, is refused with a message that names it.
#pragma once

#include <string>

namespace hostsim {

// The file's bytes in *text; false with "cannot read <what> <path>: <why>" in *error.
bool read_text_file(const std::string& path, const std::string& what, std::string* text, std::string* error);

}  // namespace hostsim
