// Changing parts that exist already (read the part record, overwrite the
// chosen groups, send it back with a mask), moving and deleting objects.
#pragma once

enum : int {
  QZ_PART_INFO_SIZE = 448,
  // Groups of the modification mask.
  QZ_MODIFY_PART_PROFILE = 1,
  QZ_MODIFY_PART_ATTRIBUTES = 2,
  QZ_MODIFY_PART_POSITION = 4,
};

// The host's part record (448 bytes); the fields written here, by offset.
struct qz_part_info_s {
  alignas(8) unsigned char bytes[QZ_PART_INFO_SIZE];
};

enum : int {
  QZ_PART_INFO_PART_PREFIX = 12,      // text 22
  QZ_PART_INFO_ASSEMBLY_PREFIX = 34,  // text 22
  QZ_PART_INFO_PART_START = 56,
  QZ_PART_INFO_ASSEMBLY_START = 60,
  QZ_PART_INFO_POSITION_NUMBER = 64,
  QZ_PART_INFO_NAME = 68,       // text 22
  QZ_PART_INFO_PROFILE = 90,    // text 62
  QZ_PART_INFO_MATERIAL = 152,  // text 22
  QZ_PART_INFO_FINISH = 174,    // text 62
  QZ_PART_INFO_CLASS = 236,
  QZ_PART_INFO_OFFSETS = 248,  // dx1, dy1, dz1, dx2, dy2, dz2
  QZ_PART_INFO_IN_PLANE = 296,
  QZ_PART_INFO_DLY = 304,
  QZ_PART_INFO_ROTATION = 312,
  QZ_PART_INFO_DROT = 320,
  QZ_PART_INFO_DEPTH = 328,
  QZ_PART_INFO_DLZ = 336,
};

// Field access; offsets outside the record read 0 and write nothing.
int qz_part_info_int(const qz_part_info_s* info, int offset);
double qz_part_info_double(const qz_part_info_s* info, int offset);
// The text field of the width at offset into out (outSize bytes): at most
// width - 1 characters, and never more than out holds.
void qz_part_info_text(const qz_part_info_s* info, int offset, int width, char* out, int outSize);

// The profile (when given), the current part attributes (flag 1) and the
// current position (flag 1); the host's answer, 0 when it cannot give the part.
int qz_modify_part(int part_id, const char* profile, int attributes, int position);
int qz_modify_part_core(int part_id, const char* profile, int attributes, int position);
// As qz_modify_part with the plate, contour-plate and folded-plate profiles.
int qz_modify_plate(int part_id, double dimension1, double dimension2, int attributes, int position);
int qz_modify_polygon_plate(int part_id, double thickness, int attributes, int position);
int qz_modify_folded_plate(int part_id, double thickness, double dimension2, int attributes, int position);
int qz_modify_polyplate(int part_id, double thickness, double dimension2, int attributes, int position);

int qz_move_object(int object_id, double dx, double dy, double dz);
// 1 when the host reports the object deleted (its out int 0).
int qz_delete_object(int object_id);
