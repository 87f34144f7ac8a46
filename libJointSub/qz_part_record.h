// The host's part-creation record jt_beam_struct, the process-wide current
// part attributes and current position that every creation takes, the
// position codes, the numbering split, the polygon record and the builders
// that fill the record for beams, plates and polygon parts.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"

enum : int {
  JT_BEAM_STRUCT_SIZE = 9360,
  QZ_POLYGON_MAX = 100,
};

// The host record (9360 bytes, little-endian); fields live at fixed offsets.
struct jt_beam_struct {
  alignas(8) unsigned char bytes[JT_BEAM_STRUCT_SIZE];
};
static_assert(sizeof(jt_beam_struct) == JT_BEAM_STRUCT_SIZE, "jt_beam_struct is 9360 bytes on the link");

// Offsets of the fields for parts.
enum : int {
  JT_BEAM_ZERO = 0,
  JT_BEAM_KIND = 4,  // 2 parts, 10 bolt groups
  JT_BEAM_RECORD_FLAG = 128,
  JT_BEAM_DOUBLE3 = 192,
  JT_BEAM_DOUBLE4 = 200,
  JT_BEAM_DOUBLE1 = 208,
  JT_BEAM_DOUBLE2 = 216,
  JT_BEAM_SETTINGS = 1024,  // to 1580
  JT_BEAM_UNSET_MARK = 8820,
  JT_BEAM_ZERO_8908 = 8908,
  JT_BEAM_ASSEMBLY_WORD = 8916,  // text 62: "Assembly"
  JT_BEAM_ASSEMBLY_START = 8980,
  JT_BEAM_ASSEMBLY_PREFIX = 8984,  // text 22
  JT_BEAM_ZERO_9008 = 9008,
  JT_BEAM_CLASS = 9012,  // text 22
  JT_BEAM_DLZ = 9040,
  JT_BEAM_DEPTH = 9048,
  JT_BEAM_DROT = 9056,
  JT_BEAM_ROTATION = 9064,
  JT_BEAM_DLY = 9072,
  JT_BEAM_IN_PLANE = 9080,
  JT_BEAM_DZ2 = 9088,
  JT_BEAM_DY2 = 9096,
  JT_BEAM_DX2 = 9104,
  JT_BEAM_DZ1 = 9112,
  JT_BEAM_DY1 = 9120,
  JT_BEAM_DX1 = 9128,
  JT_BEAM_FINISH = 9144,    // text 62
  JT_BEAM_MATERIAL = 9206,  // text 32
  JT_BEAM_PROFILE = 9238,   // text 62
  JT_BEAM_NAME = 9300,      // text 22
  JT_BEAM_PART_START = 9324,
  JT_BEAM_PART_PREFIX = 9328,  // text 22
  JT_BEAM_TAIL = 9352,         // 4 parts, 65 bolt groups
  JT_BEAM_TYPE_CODE = 9356,
};

// Field access; out-of-record offsets are ignored (reads give 0 / "").
void jt_put_int(jt_beam_struct* record, int offset, int value);
void jt_put_double(jt_beam_struct* record, int offset, double value);
// Bounded: at most width - 1 characters and a zero; null gives "".
void jt_put_text(jt_beam_struct* record, int offset, int width, const char* text);
int jt_get_int(const jt_beam_struct* record, int offset);
double jt_get_double(const jt_beam_struct* record, int offset);
// Copies the field (at most width - 1 characters) into out (width bytes).
void jt_get_text(const jt_beam_struct* record, int offset, int width, char* out);

// An int count and up to 100 user-point pointers.
struct qz_polygon_s {
  int count;
  geo_point_s* points[QZ_POLYGON_MAX];
};

struct qz_current_part_attributes_s {
  char assembly_position[20];
  char part_position[20];
  char name[80];
  char material[20];
  char finish[62];
  int part_class;
  int second_int;
  double extension_value;
  int extension_flag;
  int extension_count;
  double doubles[4];
};

struct qz_current_position_s {
  double dx1, dy1, dz1, dx2, dy2, dz2;
  char in_plane[20];
  double dly;
  char depth[20];
  double dlz;
  char rotation[20];
  double drot;
};

const qz_current_part_attributes_s& qz_current_part_attributes();
const qz_current_position_s& qz_current_position();

// Setters of the current state; each answers 1. Empty numbering or material
// texts are asked of the host (the joint's numbering and material).
int qz_part_attributes(const char* assembly_position, const char* part_position, const char* name,
                       const char* material, int part_class, int second_int);
int qz_part_finish(const char* finish);
int qz_part_class_extension(double value, int flag, int count);
int qz_set_part_double_settings(double d1, double d2, double d3, double d4);
// Codes: in plane 0 MI, 1 LI, 2 RE; rotation 0 VO, 1 OB, 2 HI, 3 UN; depth
// 0 MI, 1 VO, 2 HI. Another code is replaced (with a warning).
int qz_position(double dx1, double dx2, int in_plane, double dly, int rotation, double drot, int depth, double dlz);
int qz_position_with_offsets(double dx1, double dy1, double dz1, double dx2, double dy2, double dz2, int in_plane,
                             double dly, int rotation, double drot, int depth, double dlz);
// Clears the record and stores count (0 to 100) and the first count pointers;
// 0 for a null record or a count outside 0 to 100.
int qz_polygon(int count, geo_point_s* const* points, qz_polygon_s* polygon);

// "CL\1": prefix CL and 1; without a backslash the whole text is the number.
int qz_split_numbering(const char* text, char* destination, int width, int* start);
// Codes by the first two letters; -1 for an unknown text. 1 when all known.
int qz_position_codes(int* in_plane, int* rotation, int* depth, const char* in_plane_text, const char* rotation_text,
                      const char* depth_text);

int jt_init_beam_struct(jt_beam_struct* record, const char* assembly_position, const char* part_position,
                        const char* name, const char* profile, const char* material, const char* finish);
int jt_construct_beam_struct(jt_beam_struct* record, const char* assembly_position, const char* part_position,
                             const char* name, const char* profile, const char* material, const char* finish,
                             const geo_point_s* start, const geo_point_s* end, double dx1, double dy1, double dz1,
                             double dx2, double dy2, double dz2, const char* in_plane, double dly,
                             const char* rotation, double drot, const char* depth, double dlz,
                             const char* class_text);
int jt_construct_contour_plate_struct(jt_beam_struct* record, const char* assembly_position,
                                      const char* part_position, const char* name, const char* profile,
                                      const char* material, const char* finish, int count,
                                      geo_point_s* const* points, geo_point_s* point_array, const char* depth,
                                      double dlz, const char* class_text);
int jt_construct_polygon_part_struct(jt_beam_struct* record, const char* assembly_position,
                                     const char* part_position, const char* name, const char* profile,
                                     const char* material, const char* finish, int count, geo_point_s* const* points,
                                     geo_point_s* point_array, const char* in_plane, double dly, const char* depth,
                                     double dlz, const char* class_text);
int jt_construct_polygon_part_struct_top(jt_beam_struct* record, const char* assembly_position,
                                         const char* part_position, const char* name, const char* profile,
                                         const char* material, const char* finish, int count,
                                         geo_point_s* const* points, geo_point_s* point_array, const char* in_plane,
                                         double dly, const char* depth, double dlz, const char* class_text);
int jt_set_part_type_code(jt_beam_struct* record);
void jt_copy_part_settings(jt_beam_struct* record);
// Rebuilds the 22-byte class text with the class extension (see the record).
int qz_extend_class_text(char* class_text, double value, int flag, int count);
int jt_construct_part_list_struct(jt_part_list_struct* list, int object_type, int count, const int* ids);

int qz_get_reserved_part_setting(int* out);
int qz_no_operation();
int qz_swap_doubles(double* a, double* b);
