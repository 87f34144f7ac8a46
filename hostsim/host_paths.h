// Paths as the host gives them to the process: Windows form ('\' separators), a relative folder that a model file
// names taken from the model file's own folder, so that a model runs the same from any current folder.
#pragma once

#include <string>

namespace hostsim {

// True for a path that names its place without a current folder: it begins with a separator ('\' or '/') or a
// drive ("C:").
bool host_path_is_absolute(const std::string& path);

// The path in host form: every '/' a '\', repeated separators one (a leading "\\" of a network path kept), "."
// elements dropped and ".." taking back the element before it; a trailing separator kept.
std::string host_path_normal(const std::string& path);

// path taken from folder when it is relative (and folder is not empty), in host form; an absolute path, or any
// path with no folder, as given. An empty path stays empty: the host answers it as set but empty.
std::string host_path_from(const std::string& folder, const std::string& path);

// The folder of a file in host form, absolute (the current folder for a bare name); empty when it cannot be had.
std::string host_folder_of_file(const std::string& file);

}  // namespace hostsim
