// The group, material and numbering texts that the tie macros give the parts
// they make (struts, backing plates, rods), read from the macro's attributes
// under the keys each kind of part uses.
#pragma once

#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"

struct MacroPartNumbering {
  int group;
  char material[CR_ATTRIBUTE_TEXT_SIZE];
  char assembly[CR_POSITION_TEXT_SIZE];  // default prefix "CR"
  char part[CR_POSITION_TEXT_SIZE];      // default prefix "WK"
};

// The attribute names of the material, the assembly prefix and start number,
// and the part prefix and start number; "group" is always the group.
struct MacroPartKeys {
  const char *grade, *assembly, *assemblyNumber, *part, *partNumber;
};

MacroPartNumbering ReadMacroPartNumbering(int attributeSource, const MacroPartKeys& keys);
