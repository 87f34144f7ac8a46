// String-class forms over the field forms.
#include "libJointSub/qz_dstring_forms.h"

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_newer_commands.h"
#include "libJointSub/qz_search_path.h"
#include "libJointSub/qz_selection.h"

namespace {

// Calls the field form with a zeroed field of N bytes; assigns on success.
template <int N, class Call>
bool into(tools::DString& out, Call call) {
  // Zero-filled, so a call that succeeds without writing gives an empty string, not leftover stack
  // bytes.
  char field[N] = {};
  // Returning before the assignment is what lets the caller's string keep its old text on failure.
  if (!call(field)) return false;
  // Ends the text at the last byte even if the call filled the whole field, so the assignment
  // cannot read past it. With N = 60 at most 59 characters reach the string.
  field[N - 1] = '\0';
  out = field;
  return true;
}

}  // namespace

// The string is input and output: its text is copied into the field, the field is rewritten in
// place, and the string is replaced only on success.
bool qz_format_parametric_profile_name_to_imperial_dstring(int value, tools::DString& profile) {
  char field[60] = {};
  qz_copy_text_truncated(field, sizeof field, profile.c_str());
  if (!qz_format_parametric_profile_name_to_imperial(value, field, sizeof field)) return false;
  profile = field;
  return true;
}

bool qz_get_database_directory_dstring(tools::DString& folder, tools::DString& second) {
  // Both fields are filled by one call before either string is touched, so the two strings change
  // together or not at all.
  char f[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char s[QZ_DATABASE_SECOND_SIZE] = {};
  if (!qz_get_database_directory(f, s)) return false;
  folder = f;
  second = s;
  return true;
}

bool qz_flat_prefix_dstring(tools::DString& prefix) {
  // The call receives a bare pointer and cannot check the width, so the template argument must
  // cover the longest text that function writes. The same holds for the other forms here that pass
  // only the field.
  return into<60>(prefix, [](char* f) { return qz_flat_prefix(f); });
}
bool qz_get_folded_plate_name_dstring(tools::DString& name) {
  return into<60>(name, [](char* f) { return qz_get_folded_plate_name(f); });
}
bool qz_get_plate_name_dstring(tools::DString& name) {
  return into<60>(name, [](char* f) { return qz_get_plate_name(f); });
}
bool qz_get_joint_stud_standard_dstring(tools::DString& standard, int value) {
  return into<80>(standard, [value](char* f) { return qz_get_joint_stud_standard(f, value); });
}

FILE* qz_open_model_file_dstring(const tools::DString& name, tools::DString& path) {
  char field[QZ_MODEL_FILE_PATH_SIZE] = {};
  // The handle is passed on as it came and is not closed here; the caller has to close it.
  FILE* file = qz_open_model_file(name.c_str(), field);
  if (file) path = field;
  return file;
}

bool qz_convert_metric_value_to_imperial_dstring(tools::DString& result, const tools::DString& text, double value,
                                                 int flag) {
  // Capturing by reference is enough because the lambda runs only inside into. The result is
  // assigned after the call has read the text, so both arguments may be the same string.
  return into<30>(result, [&](char* f) { return qz_convert_metric_value_to_imperial(f, text.c_str(), value, flag); });
}

int qz_get_attribute_dstring(const tools::DString& name, int object_id, tools::DString& value) {
  // The width stands here twice, as the field's size and as the size told to the call; change both
  // together. The answer is folded to exactly 1 or 0.
  return into<80>(value, [&](char* f) { return qz_get_attribute_string(name.c_str(), object_id, f, 80); }) ? 1 : 0;
}

bool qz_get_joint_bolt_standard_dstring(tools::DString& standard) {
  return into<80>(standard, [](char* f) { return qz_get_joint_bolt_standard(f); });
}

bool qz_get_joint_default_pos_numbers_and_material_dstring(tools::DString& text1, tools::DString& text2,
                                                           tools::DString& text3, tools::DString& text4,
                                                           tools::DString& text5) {
  char f[5][20] = {};
  // One call fills the five fields, so a failure leaves all five strings as they were.
  if (!qz_get_joint_default_pos_numbers_and_material(f[0], f[1], f[2], f[3], f[4])) return false;
  tools::DString* out[5] = {&text1, &text2, &text3, &text4, &text5};
  for (int i = 0; i < 5; ++i) {
    // Each field holds 20 bytes, so index 19 is its last and at most 19 characters are kept.
    f[i][19] = '\0';
    *out[i] = f[i];
  }
  return true;
}

bool qz_get_joint_material_dstring(tools::DString& material) {
  return into<20>(material, [](char* f) { return qz_get_joint_material(f); });
}

bool qz_get_joint_pos4_parameter_dstring(tools::DString& text) {
  return into<20>(text, [](char* f) { return qz_get_joint_pos4_parameter(f); });
}

bool qz_get_position_number_text_dstring(const tools::DString& prefix_name, const tools::DString& start_name,
                                         int object_id, tools::DString& result) {
  char f[80] = {};
  // No answer is checked: if the call writes nothing, the zeroed field makes the result an empty
  // string.
  qz_get_position_number_text(prefix_name.c_str(), start_name.c_str(), object_id, f);
  f[79] = '\0';
  result = f;
  return true;
}

bool qz_get_object_position_number_dstring(int id, int value1, int value2, tools::DString& result) {
  return into<256>(result, [&](char* f) { return qz_get_object_position_number(id, value1, value2, f); });
}

bool qz_part_profile_dstring(int part_id, tools::DString& profile) {
  return into<60>(profile, [part_id](char* f) { return qz_part_profile(part_id, f); });
}

bool qz_get_translated_message_dstring(const tools::DString& group, const tools::DString& message,
                                       tools::DString& result) {
  char f[256] = {};
  // The answer is kept until after the assignment, because the result receives the field's text
  // even when 0 comes back. The caller can show the text and still learn from the return value
  // that the call answered 0.
  const int r = qz_get_translated_message(group.c_str(), message.c_str(), f, sizeof f);
  f[255] = '\0';
  result = f;
  return r != 0;
}

bool qz_get_translated_message_by_number_dstring(const tools::DString& group, int number, tools::DString& result) {
  char f[256] = {};
  const int r = qz_get_translated_message_by_number(group.c_str(), number, f, sizeof f);
  f[255] = '\0';
  result = f;
  return r != 0;
}

bool qz_normprof_dstring(tools::DString& profile, int destination) {
  char f[80] = {};
  qz_copy_text_truncated(f, sizeof f, profile.c_str());
  // The call takes a pointer, so it gets a copy; whatever it leaves in d is dropped and the
  // caller's value stays as it was.
  int d = destination;
  qz_normprof(f, &d);
  f[79] = '\0';
  profile = f;
  return true;
}
