// The files a user names for what a run writes (--summary, --check-record): looked at before the process starts,
// so that a run never ends unable to write one, nor waits for ever on one. Only the name's status is read: nothing
// is opened (a pipe would wait for a reader) and nothing made. A link is followed, as for every name the user gives.
#pragma once

#include <string>

namespace hostsim {

// Empty when path can take a file: a plain file stands there (or behind a link), or nothing does and its folder
// is there. Else why not: "it is a folder", "it is not a plain file (a pipe, device or socket)", "there is no
// folder F" (F the folder the name lies in).
std::string why_output_unwritable(const std::string& path);

}  // namespace hostsim
