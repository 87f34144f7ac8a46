// User attributes of created parts ("PurlinProf", the profile of the purlin or
// rail a part serves) and the small attribute readers of the older joints:
// int, double, text and bolt-standard attributes with defaults, the bolt
// standard check and the default steel grade, and the model-file opener.
#pragma once

#include <cstdio>

enum : int {
  // Text fields of the readers: 79 characters and a zero (longer texts are cut).
  CR_ATTRIBUTE_TEXT_SIZE = 80,
};

// A text attribute updated when the object holds it as a non-blank text,
// inserted otherwise; a double attribute updated when the object holds it,
// inserted otherwise. The host's answer.
int WriteTextAttribute(int object_id, const char* name, const char* value);
int WriteDoubleAttribute(int object_id, const char* name, double value);

// Writes the source part's profile name into the part's "PurlinProf":
// updated when it holds text, inserted when absent or blank. The host's
// answer. The Cr form is the same.
int SetPurlinProfAttribute(int part_id, int source_part_id);
int SetPurlinProfAttributeCr(int part_id, int source_part_id);

// Writes "Sheet Line <height rounded>" into the cleat's "SheetLine": the
// level the sheeting line of a sheet-line cleat sits at. The host's answer.
int WriteSheetLineAttribute(int part_id, double height);

// The first word of the attribute text, converted by the C library; 0. No
// word: *out = the default and -1. The Cr form is the same.
int ReadIntAttribute(int object_id, const char* name, int default_value, int* out);
int ReadIntAttributeCr(int object_id, const char* name, int default_value, int* out);
int ReadDoubleAttribute(int object_id, const char* name, double default_value, double* out);
// The text without blanks at either end into out (CR_ATTRIBUTE_TEXT_SIZE);
// 0. Empty or all blanks: the default and -1.
int ReadTextAttribute(int object_id, const char* name, const char* default_text, char* out);
// The text into out (CR_ATTRIBUTE_TEXT_SIZE); 0 when it is empty, else the
// answer of BoltStandardExists on it.
int ReadBoltStandardAttribute(const char* name, char* out, int object_id);
// Turns the standard into upper case in place and asks the host for its bolt
// assembly: 1 known, 0 not.
int BoltStandardExists(char* standard);
// An empty material text becomes "43A"; any other stays.
void DefaultSteelGrade(char* material);

// The joint API's model-file opener (qz_open_model_file): a bare name in the
// model folder first, then as given; path (1279 bytes) gets the path used.
FILE* OpenModelFile(const char* name, char* path);
