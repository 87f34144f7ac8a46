// Current part attributes and position, position codes, numbering split and
// the builders of the part-creation record.
#include "libJointSub/qz_part_record.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_settings.h"
#include "libJointSub/qz_user_points.h"

namespace {

// State shared by the whole process. qz_part_attributes starts a new set and clears the finish,
// the extension value and flag and the four doubles, so qz_part_finish, qz_part_class_extension
// and qz_set_part_double_settings have to be called after it.
qz_current_part_attributes_s g_attributes;
// Written as a whole by qz_position; qz_position_with_offsets then adds the y and z offsets.
// Readers get a const reference, so they see later changes too.
qz_current_position_s g_position;
int g_reserved_part_setting = 0;

// A field may end exactly at the record's end: offset 9356 with size 4 gives 9360 and fits, 9357
// does not.
bool fits(int offset, int size) { return offset >= 0 && size >= 0 && offset + size <= JT_BEAM_STRUCT_SIZE; }

// The C library's decimal reading (blanks, sign, digits; 0 when none),
// kept within int.
int read_decimal(const char* s) {
  errno = 0;
  long v = std::strtol(s, nullptr, 10);
  // Where long is wider than int, a plain cast would wrap. With the limits, 3000000000 reads as
  // 2147483647.
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Case matters and only two characters count, so "MI" and "MIDDLE" both match "MI". A null text
// matches nothing.
bool two_letters(const char* text, const char* code) { return text && std::strncmp(text, code, 2) == 0; }

// Asks the host for an empty numbering or material text.
void text_or_host(char* field, const char* text, int (*ask)(char*)) {
  // A text from the caller wins, and the host is asked only when it is empty. The field must hold
  // 20 bytes.
  if (text[0]) {
    qz_copy_text(field, text, 20);
    return;
  }
  // The host's result code is not looked at. The zeroed buffer turns an answer that was never
  // written into an empty text, and the forced last zero ends one that fills all 20 bytes.
  char answer[20] = {};
  ask(answer);
  answer[19] = '\0';
  qz_copy_text(field, answer, 20);
}

void copy_points_from(geo_point_s* point_array, int count, geo_point_s* const* points, bool stop_at_null) {
  // All 100 slots are cleared before the count is checked, so point_array must have room for
  // QZ_POLYGON_MAX points however few are passed.
  for (int i = 0; i < QZ_POLYGON_MAX; ++i) point_array[i] = geo_point_s{0.0, 0.0, 0.0};
  // Fewer than three points make no polygon; such a count, or one above 100, leaves only zero
  // points.
  if (count < 3 || count > QZ_POLYGON_MAX || !points) return;
  for (int i = 0; i < count; ++i) {
    // For the points A, null, C, stopping gives A and then zeros, while skipping gives A, zero, C
    // with C still in its own slot.
    if (!points[i]) {
      if (stop_at_null) return;
      continue;
    }
    point_array[i] = *points[i];
  }
}

}  // namespace

// The value is copied as bytes in the machine's own order, so this relies on a little-endian
// machine to match the record.
void jt_put_int(jt_beam_struct* r, int offset, int value) {
  if (r && fits(offset, 4)) std::memcpy(r->bytes + offset, &value, 4);
}
void jt_put_double(jt_beam_struct* r, int offset, double value) {
  if (r && fits(offset, 8)) std::memcpy(r->bytes + offset, &value, 8);
}
// The whole field has to lie inside the record, otherwise nothing is written. It is zeroed first
// so that no rest of a longer earlier text stays behind the new one.
void jt_put_text(jt_beam_struct* r, int offset, int width, const char* text) {
  if (!r || width <= 0 || !fits(offset, width)) return;
  char* field = reinterpret_cast<char*>(r->bytes + offset);
  std::memset(field, 0, static_cast<size_t>(width));
  qz_copy_text(field, text ? text : "", width);
}
int jt_get_int(const jt_beam_struct* r, int offset) {
  int v = 0;
  if (r && fits(offset, 4)) std::memcpy(&v, r->bytes + offset, 4);
  return v;
}
double jt_get_double(const jt_beam_struct* r, int offset) {
  double v = 0.0;
  if (r && fits(offset, 8)) std::memcpy(&v, r->bytes + offset, 8);
  return v;
}
void jt_get_text(const jt_beam_struct* r, int offset, int width, char* out) {
  if (!out || width <= 0) return;
  out[0] = '\0';
  if (!r || !fits(offset, width)) return;
  // The search stops at width - 1, so a field without a closing zero is cut instead of read into
  // its neighbour.
  size_t n = strnlen(reinterpret_cast<const char*>(r->bytes + offset), static_cast<size_t>(width - 1));
  std::memcpy(out, r->bytes + offset, n);
  out[n] = '\0';
}

const qz_current_part_attributes_s& qz_current_part_attributes() { return g_attributes; }
const qz_current_position_s& qz_current_position() { return g_position; }

int qz_part_attributes(const char* assembly_position, const char* part_position, const char* name,
                       const char* material, int part_class, int second_int) {
  // The name may be null and becomes empty. The other three texts must be real pointers, because
  // an empty string there means "ask the host". The check comes before any write, so a refused
  // call keeps the old attributes.
  if (!assembly_position || !part_position || !material) {
    qz_illegal_pointer("qz_part_attributes");
    return 0;
  }
  text_or_host(g_attributes.assembly_position, assembly_position, ucmd_get_joint_pos4_parameter);
  text_or_host(g_attributes.part_position, part_position, ucmd_get_joint_pos4_parameter);
  qz_copy_text(g_attributes.name, name ? name : "", sizeof g_attributes.name);
  text_or_host(g_attributes.material, material, ucmd_get_joint_material);
  // Traced only when the material came from the host, not when the caller gave it.
  if (!material[0] && qz_trace_on()) std::printf("qz_part_attributes,material = %s \n", g_attributes.material);
  g_attributes.part_class = part_class;
  g_attributes.second_int = second_int;
  g_attributes.extension_value = 0.0;
  g_attributes.extension_flag = 0;
  g_attributes.finish[0] = '\0';
  qz_reset_part_settings(0);
  for (double& d : g_attributes.doubles) d = 0.0;
  return 1;
}

int qz_part_finish(const char* finish) {
  qz_copy_text(g_attributes.finish, finish ? finish : "", sizeof g_attributes.finish);
  return 1;
}

// The values are stored unchecked. The limits on value, flag and count are applied in
// qz_extend_class_text.
int qz_part_class_extension(double value, int flag, int count) {
  g_attributes.extension_value = value;
  g_attributes.extension_flag = flag;
  g_attributes.extension_count = count;
  return 1;
}

int qz_set_part_double_settings(double d1, double d2, double d3, double d4) {
  g_attributes.doubles[0] = d1;
  g_attributes.doubles[1] = d2;
  g_attributes.doubles[2] = d3;
  g_attributes.doubles[3] = d4;
  return 1;
}

int qz_position(double dx1, double dx2, int in_plane, double dly, int rotation, double drot, int depth, double dlz) {
  qz_current_position_s& p = g_position;
  p.dx1 = dx1;
  p.dx2 = dx2;
  // This form takes offsets along x only, so y and z are cleared to keep those of an earlier part
  // from carrying over.
  p.dy1 = p.dz1 = p.dy2 = p.dz2 = 0.0;
  p.dly = dly;
  p.dlz = dlz;
  p.drot = drot;
  // The index in each table is the code that qz_position_codes gives back for the text: rotation 1
  // stores "OB", which reads as 1 again.
  static const char* const kInPlane[] = {"MI", "LI", "RE"};
  static const char* const kDepth[] = {"MI", "VO", "HI"};
  static const char* const kRotation[] = {"VO", "OB", "HI", "UN"};
  if (in_plane >= 0 && in_plane <= 2) {
    qz_copy_text(p.in_plane, kInPlane[in_plane], sizeof p.in_plane);
  } else {
    qz_copy_text(p.in_plane, "MI", sizeof p.in_plane);
    std::printf("  *** Warning: Illegal position in plane given\n");
  }
  if (depth >= 0 && depth <= 2) {
    qz_copy_text(p.depth, kDepth[depth], sizeof p.depth);
  } else {
    qz_copy_text(p.depth, "MI", sizeof p.depth);
    std::printf("  *** Warning: Illegal position out of plane given\n");
  }
  if (rotation >= 0 && rotation <= 3) {
    qz_copy_text(p.rotation, kRotation[rotation], sizeof p.rotation);
  } else {
    // The fallback for rotation is "HI", code 2, whereas the other two fall back to "MI", code 0.
    // A replaced code still lets the call answer 1.
    qz_copy_text(p.rotation, "HI", sizeof p.rotation);
    std::printf("  *** Warning: Illegal rotation definition\n");
  }
  return 1;
}

int qz_position_with_offsets(double dx1, double dy1, double dz1, double dx2, double dy2, double dz2, int in_plane,
                             double dly, int rotation, double drot, int depth, double dlz) {
  // This has to run first, since qz_position zeroes the four offsets that are set below.
  qz_position(dx1, dx2, in_plane, dly, rotation, drot, depth, dlz);
  g_position.dy1 = dy1;
  g_position.dz1 = dz1;
  g_position.dy2 = dy2;
  g_position.dz2 = dz2;
  return 1;
}

int qz_polygon(int count, geo_point_s* const* points, qz_polygon_s* polygon) {
  if (!polygon) {
    qz_illegal_pointer("qz_polygon");
    return 0;
  }
  // Cleared before the count is checked, so a refused count leaves an empty polygon and not the
  // previous one.
  std::memset(polygon, 0, sizeof *polygon);
  if (count < 0 || count > QZ_POLYGON_MAX || (count > 0 && !points)) return 0;
  polygon->count = count;
  // Only the pointers are stored. The points must live as long as the polygon is used, and null
  // entries are kept as they are.
  for (int i = 0; i < count; ++i) polygon->points[i] = points[i];
  return 1;
}

int qz_split_numbering(const char* text, char* destination, int width, int* start) {
  if (!text || !destination) {
    // Missing input still leaves usable results: an empty prefix and the start number 1.
    if (destination && width > 0) destination[0] = '\0';
    if (start) *start = 1;
    return 0;
  }
  int number = 0;
  const char* slash = std::strchr(text, '\\');
  if (slash) {
    if (width > 0) {
      size_t n = static_cast<size_t>(slash - text);
      // A prefix too long for the destination is cut, to 21 characters for the 22-byte buffers of
      // jt_init_beam_struct. The number is still read from behind the backslash.
      if (n > static_cast<size_t>(width - 1)) n = static_cast<size_t>(width - 1);
      std::memcpy(destination, text, n);
      destination[n] = '\0';
    }
    // Nothing after the backslash means 1, but text without digits reads as 0: "CL\" gives 1 and
    // "CL\x" gives 0.
    number = slash[1] ? read_decimal(slash + 1) : 1;
  } else {
    if (width > 0) destination[0] = '\0';
    // "12" gives an empty prefix and 12. "CL" alone gives an empty prefix and 0, because the
    // letters are not taken as a prefix.
    number = read_decimal(text);
  }
  if (start) *start = number;
  return 1;
}

int qz_position_codes(int* in_plane, int* rotation, int* depth, const char* in_plane_text, const char* rotation_text,
                      const char* depth_text) {
  // English and German words are both accepted, and the same letters can differ by field: "FR" is
  // 0 for rotation but 1 for depth, "BE" is 3 for rotation but 2 for depth. An unknown text keeps
  // -1, and the codes are handed out even when the answer is 0.
  int ip = -1, rot = -1, dp = -1;
  if (two_letters(in_plane_text, "MI")) ip = 0;
  if (two_letters(in_plane_text, "LE") || two_letters(in_plane_text, "LI")) ip = 1;
  if (two_letters(in_plane_text, "RI") || two_letters(in_plane_text, "RE")) ip = 2;
  if (two_letters(rotation_text, "FR") || two_letters(rotation_text, "VO")) rot = 0;
  if (two_letters(rotation_text, "TO") || two_letters(rotation_text, "OB")) rot = 1;
  if (two_letters(rotation_text, "BA") || two_letters(rotation_text, "HI")) rot = 2;
  if (two_letters(rotation_text, "BE") || two_letters(rotation_text, "UN")) rot = 3;
  if (two_letters(depth_text, "MI")) dp = 0;
  if (two_letters(depth_text, "FR") || two_letters(depth_text, "VO")) dp = 1;
  if (two_letters(depth_text, "BE") || two_letters(depth_text, "HI")) dp = 2;
  if (in_plane) *in_plane = ip;
  if (rotation) *rotation = rot;
  if (depth) *depth = dp;
  return ip >= 0 && rot >= 0 && dp >= 0 ? 1 : 0;
}

int jt_init_beam_struct(jt_beam_struct* r, const char* assembly_position, const char* part_position,
                        const char* name, const char* profile, const char* material, const char* finish) {
  if (!r) return 0;
  // Wipes the record, so this call must precede every other write to it. Fields that a builder
  // does not set stay 0.
  std::memset(r->bytes, 0, sizeof r->bytes);
  jt_put_int(r, JT_BEAM_UNSET_MARK, static_cast<int>(0x80000000u));
  jt_put_int(r, JT_BEAM_KIND, 2);
  jt_put_int(r, JT_BEAM_TAIL, 4);
  // As wide as the prefix fields, so the split already cuts to what the record can hold. The
  // buffer is reused once the assembly prefix has been stored.
  char prefix[22];
  int start = 1;
  qz_split_numbering(assembly_position, prefix, sizeof prefix, &start);
  jt_put_text(r, JT_BEAM_ASSEMBLY_PREFIX, 22, prefix);
  jt_put_int(r, JT_BEAM_ASSEMBLY_START, start);
  start = 1;
  qz_split_numbering(part_position, prefix, sizeof prefix, &start);
  jt_put_text(r, JT_BEAM_PART_PREFIX, 22, prefix);
  jt_put_int(r, JT_BEAM_PART_START, start);
  jt_put_text(r, JT_BEAM_ASSEMBLY_WORD, 62, "Assembly");
  jt_put_text(r, JT_BEAM_NAME, 22, name);
  jt_put_text(r, JT_BEAM_PROFILE, 62, profile);
  jt_put_text(r, JT_BEAM_MATERIAL, 32, material);
  jt_put_text(r, JT_BEAM_FINISH, 62, finish);
  return 1;
}

int jt_construct_beam_struct(jt_beam_struct* r, const char* assembly_position, const char* part_position,
                             const char* name, const char* profile, const char* material, const char* finish,
                             const geo_point_s*, const geo_point_s*, double dx1, double dy1, double dz1, double dx2,
                             double dy2, double dz2, const char* in_plane, double dly, const char* rotation,
                             double drot, const char* depth, double dlz, const char* class_text) {
  // Clears the record and fills the common fields, so it comes before the position and settings
  // below.
  if (!jt_init_beam_struct(r, assembly_position, part_position, name, profile, material, finish)) return 0;
  jt_put_double(r, JT_BEAM_DX1, dx1);
  jt_put_double(r, JT_BEAM_DY1, dy1);
  jt_put_double(r, JT_BEAM_DZ1, dz1);
  jt_put_double(r, JT_BEAM_DX2, dx2);
  jt_put_double(r, JT_BEAM_DY2, dy2);
  jt_put_double(r, JT_BEAM_DZ2, dz2);
  int ip = -1, rot = -1, dp = -1;
  // The answer is not checked: an unknown text does not stop the build, and its code goes into the
  // record as -1.
  qz_position_codes(&ip, &rot, &dp, in_plane, rotation, depth);
  jt_put_double(r, JT_BEAM_DLY, dly);
  jt_put_int(r, JT_BEAM_IN_PLANE, ip);
  jt_put_double(r, JT_BEAM_DROT, drot);
  jt_put_int(r, JT_BEAM_ROTATION, rot);
  jt_put_double(r, JT_BEAM_DLZ, dlz);
  jt_put_int(r, JT_BEAM_DEPTH, dp);
  jt_put_text(r, JT_BEAM_CLASS, 22, class_text);
  jt_put_int(r, JT_BEAM_ZERO_9008, 0);
  jt_put_int(r, JT_BEAM_ZERO_8908, 0);
  jt_set_part_type_code(r);
  jt_copy_part_settings(r);
  jt_put_int(r, JT_BEAM_RECORD_FLAG, qz_part_record_flag());
  return 1;
}

int jt_construct_contour_plate_struct(jt_beam_struct* r, const char* assembly_position,
                                      const char* part_position, const char* name, const char* profile,
                                      const char* material, const char* finish, int count,
                                      geo_point_s* const* points, geo_point_s* point_array, const char* depth,
                                      double dlz, const char* class_text) {
  if (!jt_init_beam_struct(r, assembly_position, part_position, name, profile, material, finish)) return 0;
  // The texts are compared in full here, not by two letters as in qz_position_codes. "FR" gives 1,
  // while "FRONT" or a null text prints the message and gives the middle, 0.
  int dp = 0;
  if (depth && std::strcmp(depth, "MI") == 0) dp = 0;
  else if (depth && (std::strcmp(depth, "FR") == 0 || std::strcmp(depth, "VO") == 0)) dp = 1;
  else if (depth && (std::strcmp(depth, "BE") == 0 || std::strcmp(depth, "HI") == 0)) dp = 2;
  else std::printf("making contour plate:unknown zlage definition=> put middle \n");
  jt_put_double(r, JT_BEAM_DLZ, dlz);
  jt_put_int(r, JT_BEAM_DEPTH, dp);
  jt_put_text(r, JT_BEAM_CLASS, 22, class_text);
  jt_put_int(r, JT_BEAM_ZERO_9008, 0);
  // The corners go to the caller's array and not into the record. A null entry leaves a zero point
  // and the later ones keep their places.
  if (point_array) copy_points_from(point_array, count, points, false);
  jt_set_part_type_code(r);
  jt_copy_part_settings(r);
  jt_put_int(r, JT_BEAM_RECORD_FLAG, qz_part_record_flag());
  return 1;
}

namespace {
// Shared by the two polygon builders, which differ only in rotation_code. Unlike the beam and
// plate builders it writes no type code, part settings or record flag, so those keep the zeros
// from jt_init_beam_struct.
int polygon_part(jt_beam_struct* r, const char* assembly_position, const char* part_position, const char* name,
                 const char* profile, const char* material, const char* finish, int count,
                 geo_point_s* const* points, geo_point_s* point_array, const char* in_plane, const char* depth,
                 double dlz, const char* class_text, int rotation_code) {
  if (!jt_init_beam_struct(r, assembly_position, part_position, name, profile, material, finish)) return 0;
  jt_put_double(r, JT_BEAM_DLZ, dlz);
  jt_put_text(r, JT_BEAM_CLASS, 22, class_text);
  jt_put_int(r, JT_BEAM_ZERO_9008, 0);
  int ip = -1, rot = -1, dp = -1;
  qz_position_codes(&ip, &rot, &dp, in_plane, "FRONT", depth);
  jt_put_int(r, JT_BEAM_IN_PLANE, ip);
  // A negative rotation_code takes the code of "FRONT", which is 0; the top variant passes 1 and
  // gets that stored.
  jt_put_int(r, JT_BEAM_ROTATION, rotation_code < 0 ? rot : rotation_code);
  jt_put_int(r, JT_BEAM_DEPTH, dp);
  // Copying ends at the first null point, so the filled slots have no gap between them.
  if (point_array) copy_points_from(point_array, count, points, true);
  return 1;
}
}  // namespace

int jt_construct_polygon_part_struct(jt_beam_struct* r, const char* assembly_position, const char* part_position,
                                     const char* name, const char* profile, const char* material, const char* finish,
                                     int count, geo_point_s* const* points, geo_point_s* point_array,
                                     const char* in_plane, double, const char* depth, double dlz,
                                     const char* class_text) {
  return polygon_part(r, assembly_position, part_position, name, profile, material, finish, count, points,
                      point_array, in_plane, depth, dlz, class_text, -1);
}

int jt_construct_polygon_part_struct_top(jt_beam_struct* r, const char* assembly_position,
                                         const char* part_position, const char* name, const char* profile,
                                         const char* material, const char* finish, int count,
                                         geo_point_s* const* points, geo_point_s* point_array, const char* in_plane,
                                         double, const char* depth, double dlz, const char* class_text) {
  return polygon_part(r, assembly_position, part_position, name, profile, material, finish, count, points,
                      point_array, in_plane, depth, dlz, class_text, 1);
}

// Packs two small numbers into one: the units are the form type, the tens the class. Type 3 with
// class 2 gives 23. A number out of range adds nothing and makes the answer 0, but the code is
// stored all the same: type 7 with class 2 stores 20.
int jt_set_part_type_code(jt_beam_struct* r) {
  int t = 0, c = 0;
  qz_part_form_type_and_class(&t, &c);
  int code = 0, ok = 1;
  if (t >= 0 && t <= 4) code += t;
  else ok = 0;
  if (c >= 0 && c <= 9) code += 10 * c;
  else ok = 0;
  jt_put_int(r, JT_BEAM_TYPE_CODE, code);
  return ok;
}

void jt_copy_part_settings(jt_beam_struct* r) {
  if (!r) return;
  qz_write_part_settings(r->bytes);
  // Runs after the settings are written because it reads them back. If all four of these integers
  // are 0, the one at 1060 becomes 1; a single nonzero value leaves the settings alone.
  if (jt_get_int(r, 1168) == 0 && jt_get_int(r, 1172) == 0 && jt_get_int(r, 1036) == 0 && jt_get_int(r, 1060) == 0)
    jt_put_int(r, 1060, 1);
}

int qz_extend_class_text(char* class_text, double value, int flag, int count) {
  if (!class_text) return 0;
  // Squaring ignores the sign, so values within about 0.001 of zero leave the text as it is.
  // Written with a negation, the test also turns away a NaN. Both cases answer 1, as nothing has
  // to be added.
  if (!(value * value > 1e-6) || (flag != 0 && flag != 1)) return 1;
  if (count < 2) count = 2;
  if (count > 59) count = 59;
  // The new text is put together from a copy and written back at the end, since class_text is both
  // input and output.
  char base[22];
  qz_copy_text(base, class_text, sizeof base);
  char number[64];
  std::snprintf(number, sizeof number, "%.2f", value);
  // Keeps the layout short: 6 + 3 + 1 + 1 + 9 gives 20 characters, which fits the 22 bytes. A
  // value of -123456.78 is cut to "-123456.7".
  number[9] = '\0';  // at most 9 characters of the value
  char text[96];
  // Class "3" with value 12.5, flag 1 and count 2 becomes "3       21 12.50". A class longer than
  // six characters shifts the rest to the right, and the final copy may then cut the value.
  std::snprintf(text, sizeof text, "%-6s%3d%d %s", base, count, flag, number);
  qz_copy_text(class_text, text, 22);
  return 1;
}

int jt_construct_part_list_struct(jt_part_list_struct* list, int object_type, int count, const int* ids) {
  if (!list) return 0;
  std::memset(list, 0, sizeof *list);
  list->zero = 0;
  list->tag = JT_PART_LIST_TAG;
  list->object_type = object_type;
  // The count is held to the list's capacity, and null ids give an empty list. The answer is the
  // number stored, which can be lower than the count asked for, so callers should compare the two.
  int n = ids ? qz_clamp_count(count, JT_PART_LIST_CAPACITY) : 0;
  for (int i = 0; i < n; ++i) list->ids[i] = ids[i];
  list->count = n;
  return n;
}

// The value comes back both ways, so out may be null.
int qz_get_reserved_part_setting(int* out) {
  if (out) *out = g_reserved_part_setting;
  return g_reserved_part_setting;
}

int qz_no_operation() { return 1; }

int qz_swap_doubles(double* a, double* b) {
  // With either pointer null, neither value is touched.
  if (!a || !b) return 0;
  double t = *a;
  *a = *b;
  *b = t;
  return 1;
}
