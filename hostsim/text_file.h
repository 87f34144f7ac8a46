// The one way hostsim opens a file by its name to read or write it (model files, the profile catalogue, --all's
// sample models and row files, the pictures' sizes, the check records, the process's console files): only a plain
// file. The file is opened without waiting and checked once open, so a folder, a pipe, a device or a socket is
// refused at once, naming it, even when it was put at the name after the run's checks before it started (a pipe
// would wait for a writer or a reader for ever, a device such as /dev/zero never ends). A file larger than the
// reader's bound is refused unread beyond it, and a file that cannot be opened, read or written whole is refused
// too; each with a message that names the file and why. (Whole outputs that must never be left half written go
// through the safe writer, platform/file_replacement.h.)
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace hostsim {

// The most a profile catalogue may hold: ours is a few tens of kilobytes.
constexpr std::size_t kLargestCatalogueBytes = 16u << 20;
// The most a model file may hold: a model of 50,000 parts is some 20 MB.
constexpr std::size_t kLargestModelBytes = 256u << 20;
// No bound: a file whose size hostsim does not choose (what the process printed).
constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// How the bytes are read: as stored, or in the Windows C runtime's text mode (CR LF read as LF; text_mode.h), as a
// program's console output is written there.
enum class ReadAs { kBytes, kText };

// The file's bytes in *text; false with "cannot read <what> <path>: <why>" in *error (text then empty).
bool read_text_file(const std::string& path, const std::string& what, std::size_t largest, std::string* text,
                    std::string* error, ReadAs as = ReadAs::kBytes);

// The file's first bytes, at most `bytes` of them (fewer when it is shorter); false, text empty, when it cannot be
// opened or read.
bool read_file_start(const std::string& path, std::size_t bytes, std::string* text);

// The file's first line, without its line end; empty when it has none or cannot be read.
std::string read_first_line(const std::string& path);

// Makes the file hold the text alone (made when missing; a link is followed, as the user named it), written in
// place; false with "cannot write <what> <path>: <why>" in *error.
bool write_text_file(const std::string& path, const std::string& what, const std::string& text, std::string* error);
// As write_text_file, the text appended to what the file holds.
bool append_text_file(const std::string& path, const std::string& what, const std::string& text, std::string* error);

}  // namespace hostsim
