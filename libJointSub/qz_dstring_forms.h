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
bool qz_convert_metric_value_to_imperial_dstring(tools::DString& result, const tools::DString& text, double value,
                                                 int flag);
// 1 or 0; the value keeps its text when the attribute is missing.
int qz_get_attribute_dstring(const tools::DString& name, int object_id, tools::DString& value);
bool qz_get_joint_bolt_standard_dstring(tools::DString& standard);
// The five strings in argument order.
bool qz_get_joint_default_pos_numbers_and_material_dstring(tools::DString& text1, tools::DString& text2,
                                                           tools::DString& text3, tools::DString& text4,
                                                           tools::DString& text5);
bool qz_get_joint_material_dstring(tools::DString& material);
bool qz_get_joint_pos4_parameter_dstring(tools::DString& text);
// Always assigned, always true.
bool qz_get_position_number_text_dstring(const tools::DString& prefix_name, const tools::DString& start_name,
                                         int object_id, tools::DString& result);
// False (and the result unchanged) when the host's number is 0.
bool qz_get_object_position_number_dstring(int id, int value1, int value2, tools::DString& result);
bool qz_part_profile_dstring(int part_id, tools::DString& profile);
// Always assigned: the translation, or the message name / group and number.
bool qz_get_translated_message_dstring(const tools::DString& group, const tools::DString& message,
                                       tools::DString& result);
bool qz_get_translated_message_by_number_dstring(const tools::DString& group, int number, tools::DString& result);
// The string's text goes in first (cut to 79 characters); always assigned, always true.
bool qz_normprof_dstring(tools::DString& profile, int destination);

// The open file or null; the path is assigned only when a file opened.
FILE* qz_open_model_file_dstring(const tools::DString& name, tools::DString& path);
