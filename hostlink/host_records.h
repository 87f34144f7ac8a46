// Records that cross the host link as elements of the host's user commands.
// Their byte sizes are part of the wire format; the layouts laid out here are
// the host's fixed lists. The joint request records are laid out in
// joint_records.h; records that are only passed by pointer are declared here
// and laid out by the code that reads their fields.
#pragma once

#include "geometry/geo_point.h"
// Records passed by value (parameter, bolt, weld and position records) and the
// joint and attribute records.
#include "hostlink/joint_records.h"

#include <cstddef>
#include <type_traits>

// Room of the fixed lists exchanged with the host. A count coming back from
// the host is never trusted beyond these.
enum : int {
  QZ_ID_LIST_CAPACITY = 10000,
  QZ_POINT_LIST_CAPACITY = 1000,
  JT_PART_LIST_CAPACITY = 100,
};

// A count and up to 10000 object ids (40004 bytes).
struct qz_id_list_s {
  int count;
  int ids[QZ_ID_LIST_CAPACITY];
};

// A count and up to 1000 points (24008 bytes).
struct qz_point_list_s {
  int count;
  int reserved;
  geo_point_s points[QZ_POINT_LIST_CAPACITY];
};

// The parts that a new bolt group or weld connects (416 bytes).
struct jt_part_list_struct {
  int zero;         // always 0
  int tag;          // always JT_PART_LIST_TAG
  int object_type;  // JT_OBJECT_BOLT_GROUP or JT_OBJECT_WELD
  int count;        // at most JT_PART_LIST_CAPACITY
  int ids[JT_PART_LIST_CAPACITY];
};

enum : int {
  JT_PART_LIST_TAG = 33,
  JT_OBJECT_BOLT_GROUP = 10,
  JT_OBJECT_WELD = 13,
};

// The 8-byte value of the forwarding commands: application prefix and the
// joint or detail number within it.
struct qz_prefixed_number_s {
  int prefix;
  int number;
};

// Records passed only by pointer; the element's byte count is the contract.
struct jt_beam_struct;           // 9360 bytes
struct jt_welding_struct;        // 6808 bytes
struct qz_part_info_s;           // 448 bytes
struct qz_screw_info_s;          // 2640 bytes
struct qz_profile_data_s;        // 136 bytes
struct qz_attribute_s;           // 128 bytes
struct qz_macro_input_s;         // 812 bytes
struct qz_welding_attributes_s;  // 272 bytes
struct vq_plane_s;               // 200 bytes

// The number of valid entries of a list as a safe loop bound: the host's
// count clamped to 0 .. the list's room.
inline int qz_clamp_count(int count, int capacity) { return count < 0 ? 0 : count > capacity ? capacity : count; }
inline int qz_id_list_count(const qz_id_list_s& list) { return qz_clamp_count(list.count, QZ_ID_LIST_CAPACITY); }
inline int qz_point_list_count(const qz_point_list_s& list) {
  return qz_clamp_count(list.count, QZ_POINT_LIST_CAPACITY);
}
inline int jt_part_list_count(const jt_part_list_struct& list) {
  return qz_clamp_count(list.count, JT_PART_LIST_CAPACITY);
}

static_assert(sizeof(qz_id_list_s) == 40004, "qz_id_list_s is 40004 bytes on the link");
static_assert(sizeof(qz_point_list_s) == 24008, "qz_point_list_s is 24008 bytes on the link");
static_assert(sizeof(jt_part_list_struct) == 416, "jt_part_list_struct is 416 bytes on the link");
static_assert(sizeof(qz_prefixed_number_s) == 8, "the prefixed number is 8 bytes on the link");
static_assert(sizeof(qz_detail_position_s) == 96, "qz_detail_position_s is 96 bytes on the link");
static_assert(sizeof(qz_joint_parameters_s) == 3656, "qz_joint_parameters_s is 3656 bytes on the link");
static_assert(sizeof(qz_screw_parameters_s) == 1968, "qz_screw_parameters_s is 1968 bytes on the link");
static_assert(sizeof(qz_weld_parameters_s) == 1928, "qz_weld_parameters_s is 1928 bytes on the link");
static_assert(offsetof(qz_point_list_s, points) == 8, "points start at byte 8");
static_assert(offsetof(jt_part_list_struct, ids) == 16, "part ids start at byte 16");
static_assert(std::is_trivially_copyable<qz_point_list_s>::value, "lists are copied as bytes");
