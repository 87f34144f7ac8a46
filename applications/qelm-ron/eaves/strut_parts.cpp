// Shared pieces of the eaves strut; see strut_parts.h.
#include "applications/qelm-ron/eaves/strut_parts.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/position_numbers.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"

const char kStrutBoltStandard[] = "8.8XOX";

namespace {

constexpr int kAttributeTextSize = 256;  // what the attribute reader may write
// Cast to int this is -2147483645, the text the plates carry as their second numbering; eleven
// characters and the terminator fit the 16-byte buffer below.
constexpr unsigned kPlateNumbering = 0x80000003u;
constexpr int kProfileFieldWidth = 62;  // the part record's profile text

}  // namespace

qz_line_s StrutLine(double x1, double y1, double z1, double x2, double y2, double z2) {
  qz_line_s line{};
  qz_point(&line.p1, x1, y1, z1);
  qz_point(&line.p2, x2, y2, z2);
  return line;
}

// Only sets current attributes and creates no part, so it has to run before the part that should
// carry them is created. Grade, numbers and class are read afresh from the macro object on each
// call.
void SetStrutPartAttributes(int macro, const char* name) {
  char grade[kAttributeTextSize] = {};
  qz_get_attribute_string("grade", macro, grade, sizeof grade);
  char assembly[CR_POSITION_TEXT_SIZE] = {};
  char part[CR_POSITION_TEXT_SIZE] = {};
  BuildPositionNumber(macro, "assem", "assemnum", "CR", assembly);
  BuildPositionNumber(macro, "partstring", "partnum", "WK", part);
  qz_part_attributes(assembly, part, name, grade, MacroInt(macro, "group"), 0);
}

void SetStrutPlateAttributes(const char* name) {
  char second[16];
  std::snprintf(second, sizeof second, "%d", static_cast<int>(kPlateNumbering));
  qz_part_attributes("", second, name, "", 0, 0);
}

void WriteEavesProfile(int part, int eaves) {
  qz_part_info_s info{};
  qz_select_part(eaves, &info);
  // One byte longer than the record's field and zeroed, so a name that fills all 62 characters
  // still ends in a terminator after the memcpy.
  char profile[kProfileFieldWidth + 1] = {};
  std::memcpy(profile, info.bytes + QZ_PART_INFO_PROFILE, kProfileFieldWidth);
  qz_insert_attribute_string("PurlinProf", part, profile);
}

int MacroInt(int macro, const char* name) {
  // Preset to unset because the reader's result is not looked at: a value it does not write comes
  // back as QZ_DEFAULT.
  int value = QZ_DEFAULT;
  qz_get_attribute_int(name, macro, &value);
  return value;
}
