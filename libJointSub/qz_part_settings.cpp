// The extended part settings: defaults, group setters and their place in the
// part-creation record.
#include "libJointSub/qz_part_settings.h"

#include <cstring>

#include "libJointSub/qz_hostvar.h"

namespace {

// The single copy of the state. qz_part_settings() returns a reference to it, so a caller holding
// that reference sees later changes without asking again.
qz_part_settings_s g_settings;
int g_form_type = 0;
int g_part_class = 0;
int g_record_flag = 0;

// Doubles of group H strictly below this limit count as unset and are stored as 0; the limit
// itself is kept.
constexpr double kUnsetBelow = -2147383648.0;

// memcpy writes the value without needing an int object or any alignment at that address. The
// offset is not checked, so it must lie inside the record.
void put_int(unsigned char* r, int offset, int v) { std::memcpy(r + offset, &v, sizeof v); }
void put_double(unsigned char* r, int offset, double v) { std::memcpy(r + offset, &v, sizeof v); }
// The whole field is zeroed first, so a short text leaves nothing of a longer one behind it.
void put_blanked_text(unsigned char* r, int offset, int width, const char* text) {
  std::memset(r + offset, 0, static_cast<size_t>(width));
  qz_copy_text(reinterpret_cast<char*>(r + offset), text, width);
}

// Groups E and F are interleaved in the record, flags of both, then values of both, then both
// trailing ints, so three separate offsets are needed. For E the flags fill 1024 to 1047, and F's
// begin at 1048.
void write_ef(unsigned char* r, const qz_part_settings_ef_s& g, int ints_at, int doubles_at, int last_at) {
  for (int i = 0; i < 6; ++i) put_int(r, ints_at + 4 * i, g.flags[i]);
  for (int i = 0; i < 6; ++i) put_double(r, doubles_at + 8 * i, g.values[i]);
  put_int(r, last_at, g.last);
}

// The six values are always zeroed, so a preset replaces the whole group and not just its flags.
// An unknown selector is refused by the setter, and its 0 is passed on.
int ef_preset(int selector, const int flags[6], int last) {
  qz_part_settings_ef_s record{};
  for (int i = 0; i < 6; ++i) record.flags[i] = flags[i];
  record.last = last;
  return qz_set_part_settings_ef(selector, &record);
}

}  // namespace

const qz_part_settings_s& qz_part_settings() { return g_settings; }

// Sets every group, but leaves form type, part class and record flag as they are. Groups B and H
// go through their setters and so follow the same rules as a caller's record.
int qz_reset_part_settings(int value) {
  g_settings.leading = value;
  g_settings.a = qz_part_settings_a_s{1, 0, 0.0, 0, 0.0};
  // The metric and imperial default records are alike; the host is still asked.
  qz_part_settings_b_s metric{4, 0, {0.0, 0.0, 0.0, 0.0}};
  qz_part_settings_b_s imperial{4, 0, {0.0, 0.0, 0.0, 0.0}};
  qz_set_part_settings_b(qz_imperial_unit_used() ? &imperial : &metric);
  std::memset(g_settings.c, 0, sizeof g_settings.c);
  g_settings.d = qz_part_settings_d_s{};
  qz_part_settings_ef_s ef{};
  // All flags 1, values and trailing int 0: the same contents as preset 1, here for both groups.
  for (int& flag : ef.flags) flag = 1;
  g_settings.e = ef;
  g_settings.f = ef;
  g_settings.g = qz_part_settings_g_s{2, {1.0, 0.0, 0.0}};
  qz_part_settings_h_s h{};
  // The one default in group H that is not zero; it reaches the record at 1508.
  h.i276 = 1;
  return qz_set_part_settings_h(&h);
}

int qz_reset_part_settings_api(int value) {
  qz_reset_part_settings(value);
  return 1;
}

int qz_set_part_settings_a(const qz_part_settings_a_s* record) {
  if (record) g_settings.a = *record;
  return 1;
}

// Works on a copy, so the caller's record stays as it was. For example, {0.05, -3.0, 12.0, 0.02}
// is stored as {0, 0, 12.0, 0.02}, as the loop leaves out the fourth double.
int qz_set_part_settings_b(const qz_part_settings_b_s* record) {
  if (!record) return 1;
  qz_part_settings_b_s b = *record;
  for (int i = 0; i < 3; ++i)
    if (b.d[i] < 0.1) {
      qz_imperial_unit_used();  // asked as the host expects; the answer does not change the rule
      b.d[i] = 0.0;
    }
  g_settings.b = b;
  return 1;
}

int qz_set_part_settings_text(const char* text) {
  if (text) qz_copy_text(g_settings.c, text, sizeof g_settings.c);
  return 1;
}

int qz_set_part_settings_d(const qz_part_settings_d_s* record) {
  if (!record) return 1;
  qz_part_settings_d_s d = *record;
  // The caller may fill all 32 bytes without a zero; the last byte is given up for one, leaving 31
  // characters.
  d.text[sizeof d.text - 1] = '\0';
  g_settings.d = d;
  return 1;
}

int qz_set_part_settings_ef(int selector, const qz_part_settings_ef_s* record) {
  if (selector != 1 && selector != 2) return 0;
  if (record) (selector == 1 ? g_settings.e : g_settings.f) = *record;
  return 1;
}

int qz_set_part_settings_ef_preset1(int selector) {
  static const int f[6] = {1, 1, 1, 1, 1, 1};
  return ef_preset(selector, f, 0);
}
int qz_set_part_settings_ef_preset2(int selector) {
  static const int f[6] = {1, 1, 1, 0, 0, 0};
  return ef_preset(selector, f, 0);
}
int qz_set_part_settings_ef_preset3(int selector) {
  static const int f[6] = {0, 1, 1, 0, 0, 0};
  return ef_preset(selector, f, 0);
}
int qz_set_part_settings_ef_preset4(int selector) {
  static const int f[6] = {1, 1, 1, 1, 0, 0};
  return ef_preset(selector, f, 0);
}
// Same flags as preset 1, but with the trailing int set to 1.
int qz_set_part_settings_ef_preset5(int selector) {
  static const int f[6] = {1, 1, 1, 1, 1, 1};
  return ef_preset(selector, f, 1);
}
// Same flags as preset 4, but with the trailing int set to 1.
int qz_set_part_settings_ef_preset6(int selector) {
  static const int f[6] = {1, 1, 1, 1, 0, 0};
  return ef_preset(selector, f, 1);
}

int qz_set_part_settings_g(const qz_part_settings_g_s* record) {
  if (record) g_settings.g = *record;
  return 1;
}

// Reduces the caller's 360-byte record to what the part record needs: the five numbers, the
// leading int and text280. The other three texts are not kept.
int qz_set_part_settings_h(const qz_part_settings_h_s* record) {
  if (!record) return 1;
  const double in[3] = {record->d88, record->d176, record->d264};
  g_settings.h_int = record->i0;
  for (int i = 0; i < 3; ++i) g_settings.h_doubles[i] = in[i] < kUnsetBelow ? 0.0 : in[i];
  g_settings.h_ints[0] = record->i272;
  g_settings.h_ints[1] = record->i276;
  char text[80] = {};
  std::memcpy(text, record->text280, sizeof text - 1);  // the caller's field may lack its zero
  qz_copy_text(g_settings.h_text, text, sizeof g_settings.h_text);
  return 1;
}

int qz_set_part_form_type_and_class(int form_type, int part_class) {
  g_form_type = form_type;
  g_part_class = part_class;
  return 1;
}

// Either pointer may be null when the caller wants only one of the two.
void qz_part_form_type_and_class(int* form_type, int* part_class) {
  if (form_type) *form_type = g_form_type;
  if (part_class) *part_class = g_part_class;
}

int qz_set_part_record_flag(int value) {
  g_record_flag = value;
  return 1;
}

int qz_part_record_flag() { return g_record_flag; }

// Writes fields at fixed offsets up to 1579 and nothing in between: bytes such as 1192 to 1207 or
// 1472 to 1479 keep what the caller had there. An offset changed here must also change for whoever
// reads the record.
void qz_write_part_settings(unsigned char* r) {
  const qz_part_settings_s& s = g_settings;
  write_ef(r, s.e, 1024, 1072, 1168);
  write_ef(r, s.f, 1048, 1120, 1172);
  put_int(r, 1176, s.a.i0);
  put_int(r, 1180, s.a.i4);
  put_double(r, 1184, s.a.d8);
  put_int(r, 1208, s.a.i16);
  put_double(r, 1216, s.a.d24);
  put_int(r, 1224, s.d.i0);
  char dtext[32] = {};
  std::memcpy(dtext, s.d.text, sizeof dtext - 1);
  put_blanked_text(r, 1228, 32, dtext);
  put_double(r, 1264, s.d.d40);
  put_int(r, 1272, s.d.i48);
  put_int(r, 1276, s.d.i52);
  put_double(r, 1280, s.d.d56);
  put_double(r, 1288, s.d.d64);
  put_double(r, 1296, s.d.d72);
  put_int(r, 1304, s.b.i0);
  put_int(r, 1308, s.b.i4);
  for (int i = 0; i < 4; ++i) put_double(r, 1312 + 8 * i, s.b.d[i]);
  put_blanked_text(r, 1344, 80, s.c);
  put_int(r, 1424, s.g.i0);
  for (int i = 0; i < 3; ++i) put_double(r, 1432 + 8 * i, s.g.d[i]);
  put_int(r, 1456, s.h_int);
  put_double(r, 1464, s.h_doubles[0]);
  put_double(r, 1480, s.h_doubles[1]);
  put_double(r, 1496, s.h_doubles[2]);
  put_int(r, 1504, s.h_ints[0]);
  put_int(r, 1508, s.h_ints[1]);
  put_blanked_text(r, 1512, 64, s.h_text);
  put_int(r, 1576, s.leading);
}
