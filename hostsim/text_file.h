// Reading a whole file for hostsim's readers (model files, the profile catalogue): only a plain file of at most a
// stated size is read. A folder, a pipe, a device or a socket is refused unopened (a pipe would wait for a writer,
// a device such as /dev/zero never ends), a larger file unread beyond its bound, and a file that cannot be opened
// or read to its end is refused too; each with a message that names the file and why.
#pragma once

#include <cstddef>
#include <string>

namespace hostsim {

// The most a profile catalogue may hold: ours is a few tens of kilobytes.
constexpr std::size_t kLargestCatalogueBytes = 16u << 20;
// The most a model file may hold: a model of 50,000 parts is some 20 MB.
constexpr std::size_t kLargestModelBytes = 256u << 20;

// The file's bytes in *text; false with "cannot read <what> <path>: <why>" in *error (text then empty).
bool read_text_file(const std::string& path, const std::string& what, std::size_t largest, std::string* text,
                    std::string* error);

}  // namespace hostsim
