// The extended settings that every beam, plate and contour-plate record
// carries beside name, profile and position: one process-wide state in
// groups, reset by qz_part_attributes and changed by the group setters.
#pragma once

#include <cstddef>

// Setter records, in the caller's layout.
struct qz_part_settings_a_s {
  int i0;
  int i4;
  double d8;
  int i16;
  double d24;
};
struct qz_part_settings_b_s {
  int i0;
  int i4;
  double d[4];
};
struct qz_part_settings_d_s {
  int i0;
  char text[32];
  double d40;
  int i48;
  int i52;
  double d56;
  double d64;
  double d72;
};
struct qz_part_settings_ef_s {
  int flags[6];
  double values[6];
  int last;
};
struct qz_part_settings_g_s {
  int i0;
  double d[3];
};
struct qz_part_settings_h_s {
  int i0;
  char text4[80];
  double d88;
  char text96[80];
  double d176;
  char text184[80];
  double d264;
  int i272;
  int i276;
  char text280[80];
};
static_assert(sizeof(qz_part_settings_a_s) == 32 && offsetof(qz_part_settings_a_s, d24) == 24, "group A record");
static_assert(sizeof(qz_part_settings_b_s) == 40, "group B record");
static_assert(sizeof(qz_part_settings_d_s) == 80 && offsetof(qz_part_settings_d_s, d40) == 40 &&
                  offsetof(qz_part_settings_d_s, d72) == 72,
              "group D record");
static_assert(offsetof(qz_part_settings_ef_s, values) == 24 && offsetof(qz_part_settings_ef_s, last) == 72,
              "group E/F record");
static_assert(sizeof(qz_part_settings_g_s) == 32, "group G record");
static_assert(sizeof(qz_part_settings_h_s) == 360 && offsetof(qz_part_settings_h_s, d88) == 88 &&
                  offsetof(qz_part_settings_h_s, d176) == 176 && offsetof(qz_part_settings_h_s, d264) == 264 &&
                  offsetof(qz_part_settings_h_s, i272) == 272 && offsetof(qz_part_settings_h_s, text280) == 280,
              "group H record");

struct qz_part_settings_s {
  int leading;
  qz_part_settings_a_s a;
  qz_part_settings_b_s b;
  char c[80];
  qz_part_settings_d_s d;
  qz_part_settings_ef_s e;
  qz_part_settings_ef_s f;
  qz_part_settings_g_s g;
  int h_int;
  double h_doubles[3];
  int h_ints[2];
  char h_text[80];
};

// The current state (zero until the first reset).
const qz_part_settings_s& qz_part_settings();

// Every group to its default, value stored as the leading int; 1.
int qz_reset_part_settings(int value);
int qz_reset_part_settings_api(int value);
// Group setters; a null record or text changes nothing and answers 1.
int qz_set_part_settings_a(const qz_part_settings_a_s* record);
int qz_set_part_settings_b(const qz_part_settings_b_s* record);
int qz_set_part_settings_text(const char* text);
int qz_set_part_settings_d(const qz_part_settings_d_s* record);
// selector 1 group E, 2 group F; other selectors change nothing and answer 0.
int qz_set_part_settings_ef(int selector, const qz_part_settings_ef_s* record);
int qz_set_part_settings_ef_preset1(int selector);
int qz_set_part_settings_ef_preset2(int selector);
int qz_set_part_settings_ef_preset3(int selector);
int qz_set_part_settings_ef_preset4(int selector);
int qz_set_part_settings_ef_preset5(int selector);
int qz_set_part_settings_ef_preset6(int selector);
int qz_set_part_settings_g(const qz_part_settings_g_s* record);
int qz_set_part_settings_h(const qz_part_settings_h_s* record);

// Kept until set again; the part record takes them at each creation.
int qz_set_part_form_type_and_class(int form_type, int part_class);
void qz_part_form_type_and_class(int* form_type, int* part_class);
int qz_set_part_record_flag(int value);
int qz_part_record_flag();

// Writes the settings block into a 9360-byte part record at its offsets.
void qz_write_part_settings(unsigned char* record);
