// String-class forms over the field forms.
#include "libJointSub/qz_dstring_forms.h"

#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_newer_commands.h"
#include "libJointSub/qz_search_path.h"

namespace {

// Calls the field form with a zeroed field of N bytes; assigns on success.
template <int N, class Call>
bool into(tools::DString& out, Call call) {
  char field[N] = {};
  if (!call(field)) return false;
  field[N - 1] = '\0';
  out = field;
  return true;
}

}  // namespace

bool qz_format_parametric_profile_name_to_imperial_dstring(int value, tools::DString& profile) {
  char field[60] = {};
  qz_copy_text_truncated(field, sizeof field, profile.c_str());
  if (!qz_format_parametric_profile_name_to_imperial(value, field, sizeof field)) return false;
  profile = field;
  return true;
}

bool qz_get_database_directory_dstring(tools::DString& folder, tools::DString& second) {
  char f[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char s[QZ_DATABASE_SECOND_SIZE] = {};
  if (!qz_get_database_directory(f, s)) return false;
  folder = f;
  second = s;
  return true;
}

bool qz_flat_prefix_dstring(tools::DString& prefix) {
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
  FILE* file = qz_open_model_file(name.c_str(), field);
  if (file) path = field;
  return file;
}
