// Fields of the joint parameter record (qz_joint_parameters_s) by the byte
// offset at which the joints name them: ints in the first 168 bytes, doubles
// from byte 168 to 1343, texts from byte 1344 on. Each accessor checks its
// offset at compile time, so a field that is not where its kind lives fails
// to build.
#pragma once

#include <cstddef>

#include "libJointSub/qz_joint_records.h"
#include "tools/interface/tool_dstring.h"
namespace parameter_fields {
constexpr int kDoublesAt = static_cast<int>(offsetof(qz_joint_parameters_s, doubles));
constexpr int kTextsAt = static_cast<int>(offsetof(qz_joint_parameters_s, text20a));
constexpr int kTexts80At = static_cast<int>(offsetof(qz_joint_parameters_s, texts80));
constexpr int kTexts22At = static_cast<int>(offsetof(qz_joint_parameters_s, texts22));
constexpr int kText20bAt = static_cast<int>(offsetof(qz_joint_parameters_s, text20b));
constexpr int kText20cAt = static_cast<int>(offsetof(qz_joint_parameters_s, text20c));
constexpr int kTextsEnd = static_cast<int>(offsetof(qz_joint_parameters_s, notch));

// The width of the text field that begins at the byte (its terminating zero
// included); 0 when no text field begins there.
constexpr int TextWidth(int byte) {
  if (byte == kTextsAt || byte == kText20bAt || byte == kText20cAt) return 20;
  if (byte >= kTexts80At && byte < kTexts22At && (byte - kTexts80At) % 80 == 0) return 80;
  if (byte >= kTexts22At && byte < kText20bAt && (byte - kTexts22At) % 22 == 0) return 22;
  return 0;
}
}  // namespace parameter_fields

template <int Byte>
int& ParamInt(qz_joint_parameters_s& p) {
  static_assert(Byte >= 0 && Byte < parameter_fields::kDoublesAt && Byte % 4 == 0, "an int of the record");
  return p.ints[Byte / 4];
}
template <int Byte>
double& ParamDouble(qz_joint_parameters_s& p) {
  static_assert(Byte >= parameter_fields::kDoublesAt && Byte < parameter_fields::kTextsAt &&
                    (Byte - parameter_fields::kDoublesAt) % 8 == 0,
                "a double of the record");
  return p.doubles[(Byte - parameter_fields::kDoublesAt) / 8];
}
template <int Byte>
int ParamInt(const qz_joint_parameters_s& p) {
  return ParamInt<Byte>(const_cast<qz_joint_parameters_s&>(p));
}
template <int Byte>
double ParamDouble(const qz_joint_parameters_s& p) {
  return ParamDouble<Byte>(const_cast<qz_joint_parameters_s&>(p));
}
// The text field's first character; its width is ParamTextWidth<Byte>.
template <int Byte>
char* ParamText(qz_joint_parameters_s& p) {
  static_assert(parameter_fields::TextWidth(Byte) > 0, "a text field of the record");
  return reinterpret_cast<char*>(&p) + Byte;
}
template <int Byte>
const char* ParamText(const qz_joint_parameters_s& p) {
  return ParamText<Byte>(const_cast<qz_joint_parameters_s&>(p));
}
template <int Byte>
constexpr int ParamTextWidth() {
  static_assert(parameter_fields::TextWidth(Byte) > 0, "a text field of the record");
  return parameter_fields::TextWidth(Byte);
}
// A double truncated toward zero as a C cast would, for the values an int
// holds; anything else (NaN, out of range) gives the unset int.
inline int TruncatedInt(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return QZ_DEFAULT;
  return static_cast<int>(value);
}

// A bounded copy of the text (a null text empties the field).
template <int Byte>
void SetParamText(qz_joint_parameters_s& p, const char* text) {
  tool_strlcpy(ParamText<Byte>(p), text ? text : "", ParamTextWidth<Byte>());
}
