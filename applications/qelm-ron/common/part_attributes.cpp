// "PurlinProf", the attribute readers and the bolt-standard check.
#include "applications/qelm-ron/common/part_attributes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_search_path.h"
#include "libJointSub/qz_selection.h"

namespace {

// Reads and writes attributes of host objects as text, int or double. The writers first look
// whether the attribute is present, then update or insert it. The int, double and text readers
// answer 0 when a value was found and -1 when the default was used, whereas the bolt-standard
// functions answer 1 for a known standard and 0 otherwise.
constexpr int kProfileBufferSize = 1024;
constexpr int kBoltAssemblyRecordSize = 360;

// The attribute's text without blanks at either end (empty when absent).
std::string attribute_text(int object_id, const char* name) {
  char text[CR_ATTRIBUTE_TEXT_SIZE] = {};
  qz_get_attribute_string(name, object_id, text, sizeof text);
  return text;
}

std::string first_word(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  // For "  12 mm" start is 2 and the next blank is at 4, so two characters, "12", are taken.
  // Without a later blank, find gives npos and substr runs to the end.
  return text.substr(start, text.find(' ', start) - start);
}

}  // namespace

int WriteTextAttribute(int object_id, const char* name, const char* value) {
  // An attribute that is present but empty counts as absent here and takes the insert path.
  if (!attribute_text(object_id, name).empty()) return qz_update_attribute_string(name, object_id, value);
  return qz_insert_attribute_string(name, object_id, value);
}

int WriteDoubleAttribute(int object_id, const char* name, double value) {
  double present = 0.0;
  // Presence is decided by the call's answer and not by the value, so a stored 0.0 is updated.
  if (qz_get_attribute_double(name, object_id, &present)) return qz_update_attribute_double(name, object_id, &value);
  return qz_insert_attribute_double(name, object_id, &value);
}

int SetPurlinProfAttribute(int part_id, int source_part_id) {
  char profile[kProfileBufferSize] = {};
  qz_part_profile(source_part_id, profile);
  return WriteTextAttribute(part_id, "PurlinProf", profile);
}
int SetPurlinProfAttributeCr(int part_id, int source_part_id) { return SetPurlinProfAttribute(part_id, source_part_id); }

int WriteSheetLineAttribute(int part_id, double height) {
  char text[32];
  // The cast drops the fraction, so adding 0.5 first rounds a positive height to the nearest whole
  // number: 1249.6 gives 1250.
  std::snprintf(text, sizeof text, "Sheet Line %d", static_cast<int>(height + 0.5));
  return WriteTextAttribute(part_id, "SheetLine", text);
}

int ReadIntAttribute(int object_id, const char* name, int default_value, int* out) {
  const std::string word = first_word(attribute_text(object_id, name));
  const bool read = !word.empty();
  // The default replaces only a missing or blank text. A word such as "abc" counts as read and
  // gives 0, and "12mm" gives 12.
  if (out) *out = read ? std::atoi(word.c_str()) : default_value;
  return read ? 0 : -1;
}
int ReadIntAttributeCr(int object_id, const char* name, int default_value, int* out) {
  return ReadIntAttribute(object_id, name, default_value, out);
}

int ReadDoubleAttribute(int object_id, const char* name, double default_value, double* out) {
  const std::string word = first_word(attribute_text(object_id, name));
  const bool read = !word.empty();
  if (out) *out = read ? std::atof(word.c_str()) : default_value;
  return read ? 0 : -1;
}

int ReadTextAttribute(int object_id, const char* name, const char* default_text, char* out) {
  const std::string text = attribute_text(object_id, name);
  // The caller's buffer must hold CR_ATTRIBUTE_TEXT_SIZE characters, whatever the length of the
  // text.
  if (out) qz_copy_text(out, text.empty() ? (default_text ? default_text : "") : text.c_str(), CR_ATTRIBUTE_TEXT_SIZE);
  return text.empty() ? -1 : 0;
}

int ReadBoltStandardAttribute(const char* name, char* out, int object_id) {
  if (!out) return 0;
  qz_copy_text(out, attribute_text(object_id, name).c_str(), CR_ATTRIBUTE_TEXT_SIZE);
  // An empty text answers 0 without asking the host. Otherwise out ends up in upper case, even
  // when the standard is unknown.
  return out[0] ? BoltStandardExists(out) : 0;
}

int BoltStandardExists(char* standard) {
  if (!standard) return 0;
  // Changes the caller's buffer, so the argument must be writable and can't be a string literal.
  for (char* c = standard; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  unsigned char assembly[kBoltAssemblyRecordSize] = {};
  return qz_get_screw_ass_by_ass_standard(standard, assembly) ? 1 : 0;
}

void DefaultSteelGrade(char* material) {
  // Fills in the grade only when the text is empty; the buffer needs room for four characters, the
  // terminating zero included.
  if (material && !material[0]) std::strcpy(material, "43A");
}

FILE* OpenModelFile(const char* name, char* path) { return qz_open_model_file(name, path); }
