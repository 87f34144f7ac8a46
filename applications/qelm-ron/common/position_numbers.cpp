// Mark prefixes and position numbers from joint attributes.
#include "applications/qelm-ron/common/position_numbers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_records.h"

namespace {

// Indexed by the CR_MARK_PREFIX_ values. Each entry already ends in its backslash, so
// AddMarkPrefix joins it straight to the number, while put_position writes the backslash itself.
const char* const kMarkPrefix[] = {"M\\", "F\\", "CR\\"};
constexpr int kAttributeTextSize = 80;

// The whole text must match: "1001" becomes "1", but "10011" is kept as a number of its own.
bool is_default_numbering(const std::string& text) { return text == "1001" || text == "2001" || text == "3001"; }

// prefix + "\" + number into out (CR_POSITION_TEXT_SIZE bytes).
void put_position(char* out, const char* prefix, int number) {
  if (!out) return;
  std::snprintf(out, CR_POSITION_TEXT_SIZE, "%s\\%d", prefix ? prefix : "", number);
}

// The attribute's text, or the default when absent or empty.
std::string prefix_attribute(int object_id, const char* name, const char* default_text) {
  char text[kAttributeTextSize] = {};
  // An attribute that is present but empty also falls through to the default, and a null default
  // gives an empty prefix.
  if (qz_get_attribute_string(name, object_id, text, sizeof text) && text[0]) return text;
  return default_text ? default_text : "";
}

// The int attribute; 1 when absent or holding the unset marker.
int start_number_attribute(int object_id, const char* name) {
  // Preset to the unset marker, so an absent attribute and a stored marker both end as 1 without
  // looking at the call's result. A stored 0 is a real number and stays 0.
  int number = QZ_DEFAULT;
  qz_get_attribute_int(name, object_id, &number);
  return number == QZ_DEFAULT ? 1 : number;
}

std::string kind_name(const char* stem, const char* kind) { return std::string(stem) + (kind ? kind : ""); }

}  // namespace

void AddMarkPrefix(char* text, int index) {
  if (!text || index < 0 || index > 2) return;
  // The field may be full with no terminator, so the length is bounded. The copy also keeps the
  // source apart from the field that is overwritten below.
  const std::string was(text, strnlen(text, CR_NUMBERING_TEXT_SIZE));
  const size_t slash = was.find('\\');
  std::string now;
  // With index 0, "25" gives "M\25". "AB\" gives "AB\1" and ignores the index, since it has a
  // prefix already. "A\B\" stays, because its first backslash is not its last character.
  if (was.empty())
    now = std::string(kMarkPrefix[index]) + "1";
  else if (slash == std::string::npos)
    now = kMarkPrefix[index] + (is_default_numbering(was) ? std::string("1") : was);
  else if (slash + 1 == was.size())
    now = was + "1";
  else
    return;
  // The cut can take the added number: 18 letters and a backslash fill the 19 characters, so the
  // appended "1" is lost.
  qz_copy_text(text, now.c_str(), CR_NUMBERING_TEXT_SIZE);
}
void AddMarkPrefixCr(char* text, int index) { AddMarkPrefix(text, index); }

void DefaultMarkPrefix(tools::DString& text, int index) {
  char completed[CR_NUMBERING_TEXT_SIZE] = {};
  // Completing an empty field gives prefix + "1". An index outside the range leaves it empty, and
  // so the text too.
  AddMarkPrefixCr(completed, index);
  if (text.is_empty()) text = completed;
}

int GetPrefixStartNumber(int object_id, const char* kind, const char* default_prefix, char* out) {
  const std::string prefix = prefix_attribute(object_id, kind_name("prefix_", kind).c_str(), default_prefix);
  put_position(out, prefix.c_str(), start_number_attribute(object_id, kind_name("startno_", kind).c_str()));
  return 0;
}
int GetPrefixStartNumberCr(int object_id, const char* kind, const char* default_prefix, char* out) {
  return GetPrefixStartNumber(object_id, kind, default_prefix, out);
}

// No field size applies here, so a long prefix keeps its number, which put_position would cut off.
int GetPrefixStartNumberText(int object_id, const char* kind, const char* default_prefix, tools::DString& out) {
  const std::string prefix = prefix_attribute(object_id, kind_name("prefix_", kind).c_str(), default_prefix);
  out.format("%s\\%d", prefix.c_str(), start_number_attribute(object_id, kind_name("startno_", kind).c_str()));
  return 0;
}

// Hands back out itself, so the call can stand directly as a printf argument.
char* BuildPositionNumber(int object_id, const char* prefix_name, const char* start_name, const char* default_prefix,
                          char* out) {
  const std::string prefix = prefix_attribute(object_id, prefix_name, default_prefix);
  put_position(out, prefix.c_str(), start_number_attribute(object_id, start_name));
  return out;
}
char* BuildPositionNumberCr(int object_id, const char* prefix_name, const char* start_name,
                            const char* default_prefix, char* out) {
  return BuildPositionNumber(object_id, prefix_name, start_name, default_prefix, out);
}

void GetPrefixAttribute(int object_id, const char* name, const char* default_text, char* out) {
  if (out) qz_copy_text(out, prefix_attribute(object_id, name, default_text).c_str(), CR_POSITION_TEXT_SIZE);
}
void GetPrefixAttributeCr(int object_id, const char* name, const char* default_text, char* out) {
  GetPrefixAttribute(object_id, name, default_text, out);
}

void GetStartNumberAttribute(int object_id, const char* name, int* out) {
  if (out) *out = start_number_attribute(object_id, name);
}
void GetStartNumberAttributeCr(int object_id, const char* name, int* out) {
  GetStartNumberAttribute(object_id, name, out);
}

// A string literal, so callers must neither change nor free it.
const char* UnsetStartNumberText() { return "-2147483647"; }
