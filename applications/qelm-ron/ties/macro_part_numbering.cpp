// Reading the tie macros' part numbering from the macro's attributes.
#include "applications/qelm-ron/ties/macro_part_numbering.h"

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"

// Reads the group from its fixed attribute name, then the grade and the two numbering texts under
// the caller's keys, so each kind of part can keep its own attribute names.
MacroPartNumbering ReadMacroPartNumbering(int attributeSource, const MacroPartKeys& keys) {
  MacroPartNumbering n{};
  n.group = QZ_DEFAULT;
  qz_get_attribute_int("group", attributeSource, &n.group);
  ReadTextAttribute(attributeSource, keys.grade, "", n.material);
  BuildPositionNumber(attributeSource, keys.assembly, keys.assemblyNumber, "CR", n.assembly);
  BuildPositionNumber(attributeSource, keys.part, keys.partNumber, "WK", n.part);
  return n;
}
