// Position numbers of the purlin cleat joint's parts; see purlin_part_texts.h.
#include "applications/qelm-ron/purlin/purlin_part_texts.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_selection.h"
#include "tools/interface/tool_dstring.h"

void PositionText(const char* prefix, int number, char* out) {
  char text[48];
  // At most 22 prefix characters, the backslash, 11 characters of a 32-bit int and the terminator
  // make 35, so only the copy into out can shorten the text.
  std::snprintf(text, sizeof text, "%.22s\\%i", prefix, number);
  tool_strlcpy(out, text, CR_NUMBERING_TEXT_SIZE);
}

void PartPositionText(int part_id, char* out) {
  qz_part_info_s record{};
  qz_select_part(part_id, &record);
  // One zeroed byte more than the 22 copied, so a prefix that fills all 22 still ends in a
  // terminator.
  char prefix[23] = {};
  std::memcpy(prefix, record.bytes + QZ_PART_INFO_PART_PREFIX, 22);
  PositionText(prefix, qz_part_info_int(&record, QZ_PART_INFO_PART_START), out);
}

void AssemblyPositionText(qz_joint_parameters_s& parameters, char* out) {
  PositionText(ParamText<1344>(parameters), ParamInt<36>(parameters), out);
}
