// String-class forms of the joint API's text-returning functions: each calls
// the field form with a local field of that function's width and, when the
// call succeeds, assigns the field to the string (on failure the string keeps
// its text unless said otherwise).
#pragma once

#include <cstdio>

#include "tools/interface/tool_string.h"

bool qz_format_parametric_profile_name_to_imperial_dstring(int value, tools::DString& profile);
bool qz_get_database_directory_dstring(tools::DString& folder, tools::DString& second);
bool qz_flat_prefix_dstring(tools::DString& prefix);
bool qz_get_folded_plate_name_dstring(tools::DString& name);
bool qz_get_plate_name_dstring(tools::DString& name);
bool qz_get_joint_stud_standard_dstring(tools::DString& standard, int value = 0);
// The open file or null; the path is assigned only when a file opened.
FILE* qz_open_model_file_dstring(const tools::DString& name, tools::DString& path);
