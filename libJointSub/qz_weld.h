// Welds between a primary and secondary parts: the process-wide current weld
// attributes (set field by field or from a slot of the joint's weld record),
// the host's weld-creation record, default sizes, modification, selection,
// copying of weld slots and reading weld slots from object attributes.
#pragma once

#include <cstddef>

#include "geometry/geo_point.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"

enum : int {
  QZ_WELD_SLOTS = 10,
  QZ_WELD_TEXT_SIZE = 24,  // 23 characters and a zero
  JT_WELDING_STRUCT_SIZE = 6808,
  QZ_SELECTED_WELD_SIZE = 200,
};

// The current weld attributes and the host's answer to
// ucmdSelectWeldingAttributes (272 bytes; the gaps are reserved and zero).
struct qz_welding_attributes_s {
  int type;
  int reserved4;
  double size, length, cc, angle;
  int finish, type2;
  double size2, length2, cc2, angle2;
  int finish2;
  char text[QZ_WELD_TEXT_SIZE];
  int wtype;
  int around;
  double root_face_thick, root_face_thck2;
  unsigned char reserved136[72];
  int stitch, placement, preparation;
  int reserved220;
  double effective_throat, eff_throat2, root_opening, root_opening2;
  int integer_option;
  int inc_amount, inc_amount2;
  int reserved268;
};
static_assert(sizeof(qz_welding_attributes_s) == 272 && offsetof(qz_welding_attributes_s, finish) == 40 &&
                  offsetof(qz_welding_attributes_s, text) == 84 && offsetof(qz_welding_attributes_s, wtype) == 108 &&
                  offsetof(qz_welding_attributes_s, root_face_thick) == 120 &&
                  offsetof(qz_welding_attributes_s, stitch) == 208 &&
                  offsetof(qz_welding_attributes_s, effective_throat) == 224 &&
                  offsetof(qz_welding_attributes_s, integer_option) == 256 &&
                  offsetof(qz_welding_attributes_s, inc_amount2) == 264,
              "weld attribute record layout");

// Origin, direction point and a third point, in the current work plane.
struct qz_weld_position_s {
  geo_point_s origin, direction, third;
};

// The host's weld-creation record (6808 bytes); fields at fixed offsets.
struct jt_welding_struct {
  alignas(8) unsigned char bytes[JT_WELDING_STRUCT_SIZE];
};

enum : int {
  JT_WELD_KIND = 4,  // 13
  JT_WELD_STITCH = 104,
  JT_WELD_INTEGER_OPTION = 132,
  JT_WELD_ROOT_OPENING = 136,
  JT_WELD_EFFECTIVE_THROAT = 144,
  JT_WELD_POLYGON = 2552,  // 100 points
  JT_WELD_POLYGON_COUNT = 6552,
  JT_WELD_ROOT_FACE_THICK = 6560,
  JT_WELD_POSITION = 6568,  // three points
  JT_WELD_IS_POLYGON = 6640,
  JT_WELD_AROUND = 6644,
  JT_WELD_WTYPE = 6648,
  JT_WELD_TEXT = 6652,
  JT_WELD_CC2 = 6680,
  JT_WELD_LENGTH2 = 6688,
  JT_WELD_SIZE2 = 6696,
  JT_WELD_ANGLE2 = 6704,
  JT_WELD_FINISH2 = 6712,
  JT_WELD_TYPE2 = 6716,
  JT_WELD_CC = 6720,
  JT_WELD_LENGTH = 6728,
  JT_WELD_SIZE = 6736,
  JT_WELD_ANGLE = 6744,
  JT_WELD_FINISH = 6752,
  JT_WELD_TYPE = 6756,
  JT_WELD_INC_AMOUNT = 6764,
  JT_WELD_INC_AMOUNT2 = 6768,
  JT_WELD_ROOT_OPENING2 = 6776,
  JT_WELD_EFF_THROAT2 = 6784,
  JT_WELD_ROOT_FACE_THCK2 = 6792,
  JT_WELD_PLACEMENT = 6800,
  JT_WELD_PREPARATION = 6804,
};

// Field access of the weld record (little-endian, as the host reads it).
int jt_weld_get_int(const jt_welding_struct* record, int offset);
double jt_weld_get_double(const jt_welding_struct* record, int offset);

// The current weld attributes (zero at process start); the bolt settings
// store their integer option in them.
qz_welding_attributes_s& qz_current_weld_attributes();

// Stores the int (unset as 0) that every weld record carries at byte 132;
// the stored value.
int qz_set_integer_option(int value);

int qz_welding_attributes(int type, double size, double length, double cc, double angle, int finish, int type2,
                          double size2, double length2, double cc2, double angle2, int finish2, const char* text,
                          int around, int wtype, int stitch);
int qz_set_welding_attributes_record(const qz_welding_attributes_s* record);
qz_welding_attributes_s* qz_weld_slot_attributes(qz_welding_attributes_s* out, const qz_weld_parameters_s* weld,
                                                 int slot);
int qz_welding_root_face(double root_face_thick);
int qz_weld_type_code(int type);
int qz_welding_direction(int code, qz_weld_position_s* position);

// One weld per secondary; the id of the last, 0 when any failed (the others
// stay made).
int qz_welding(int primary, int count, const int* secondaries, const qz_weld_position_s* position);
int qz_welding_core(int primary, int count, const int* secondaries, const qz_polygon_s* polygon);
int jt_construct_welding_struct(jt_welding_struct* record, int primary, int secondary,
                                const qz_welding_attributes_s* attributes);
double qz_default_weld_size(double t1, double t2);
// Weld of slot 0..9 of the record (sizes filled in there): 0 for another
// slot or a slot whose two types are 0.
int qz_create_welding(qz_weld_parameters_s* weld, int slot, double t1, double t2, double t3, double t4, int code,
                      int primary, int secondary);
int qz_create_polygon_welding(qz_weld_parameters_s* weld, int slot, double t1, double t2, double t3, double t4,
                              const qz_polygon_s* polygon, int primary, int secondary);
int qz_modify_welding(int weld_id, int take_current, const qz_weld_position_s* position);
int qz_select_welding(int weld_id, void* record);
int qz_copy_welding_attributes(const qz_weld_parameters_s* source, int source_slot, qz_weld_parameters_s* destination,
                               int destination_slot);
int qz_copy_welding_slot(int source_slot, int destination_slot, qz_weld_parameters_s* weld);
// Slots 0..n-1 from the attributes w1_... to w<n>_... of the object.
int qz_get_weld_attributes(int count, int object_id, qz_weld_parameters_s* weld);

// Tests only: forget that QZ_ALLOW_WELD_FACTOR_MULTIPLY was read.
void qz_reset_weld_factor_switch();
