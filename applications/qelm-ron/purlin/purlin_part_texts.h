// Position numbers "prefix\number" of the parts the purlin cleat joint makes.
#pragma once

#include "applications/qelm-ron/common/position_numbers.h"
#include "libJointSub/qz_joint_records.h"

// "prefix\number" (the prefix cut to 22 characters), cut to the field out.
void PositionText(const char* prefix, int number, char* out);
// "%s\%i" of the part-position prefix and start number in the host's record
// of the part, cut to the CR_NUMBERING_TEXT_SIZE field out.
void PartPositionText(int part_id, char* out);
// "%s\%i" of the joint's assembly prefix (text at byte 1344) and assembly
// start number (int at byte 36), cut to the field out.
void AssemblyPositionText(qz_joint_parameters_s& parameters, char* out);
