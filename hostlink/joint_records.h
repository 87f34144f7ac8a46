// The records of a joint or macro request as they cross the host link (host
// record format, byte for byte): the host joint record, the parameter,
// bolt-group and weld records, the position record of the coordinate-system
// commands, the joint attribute record and the macro request record. The
// served commands carry them and the joint side works on them.
#pragma once

#include <cstddef>

// Host joint record (1048 bytes).
struct jt_joint_struct {
  int ints[15];  // context fields 1 to 6: int, primary, ten secondaries, count, group, int
  int joint_number;
  int field7;
  char name[82];
  char text32[32];
  char text80[80];
  char texts20[24][20];
  char text256[256];
  char oneshot_text[22];
  int position_type;
  double up[3];
};

struct qz_notch_parameters_s {
  int ints[6];
  double doubles[8];
};

struct qz_rat_hole_parameters_s {
  int ints[2];
  double doubles[9];
};

struct qz_design_parameters_s {
  int value;
  unsigned char rest[180];
};

struct qz_misc_parameters_s {
  int value;
  int reserved;
  double doubles[3];
  char text[80];
};

// Joint parameter record (3656 bytes); the joints read its fields by position.
struct qz_joint_parameters_s {
  int ints[42];
  double doubles[147];
  char text20a[20];
  char texts80[12][80];
  char texts22[30][22];
  char text20b[20];
  char text20c[20];
  qz_notch_parameters_s notch[2];
  qz_rat_hole_parameters_s rat_hole[2];
  qz_design_parameters_s design;
  qz_misc_parameters_s misc;
};

// Bolt-group record (1968 bytes); a joint request carries ten.
struct qz_screw_parameters_s {
  int ints[11];  // nw at 0, nb at 1, lwtyp at 3, lbtyp at 4
  int deletion_code;
  double doubles[10];  // bolt diameter at 0
  double lw[101];
  double lb[101];
  double rw[3];
  double rb[3];
  char text10[10];
  char text80[80];
  char text86[86];
};

// Weld record (1928 bytes): weld n of 1 to 10 at index n - 1 of each array.
struct qz_weld_parameters_s {
  int reserved_head[2];
  int type[10], type2[10], ftype[10], ftype2[10], finish[10], finish2[10], wtype[10], reserved[10], around[10],
      stitch[10], placement[10], preparation[10];
  double size[10], size2[10], angle[10], angle2[10], root_face_thick[10], root_face_thck2[10], cc[10], cc2[10],
      length[10], length2[10];
  char text[10][24];
  double effective_throat[10], eff_throat2[10], root_opening[10], root_opening2[10];
  int inc_amount[10], inc_amount2[10];
};

static_assert(sizeof(jt_joint_struct) == 1048, "host joint record");
static_assert(offsetof(jt_joint_struct, name) == 68 && offsetof(jt_joint_struct, text256) == 742 &&
                  offsetof(jt_joint_struct, position_type) == 1020 && offsetof(jt_joint_struct, up) == 1024,
              "host joint record layout");
static_assert(sizeof(qz_joint_parameters_s) == 3656, "joint parameter record");
static_assert(offsetof(qz_joint_parameters_s, notch) == 3024 && offsetof(qz_joint_parameters_s, design) == 3360 &&
                  offsetof(qz_joint_parameters_s, misc) == 3544,
              "joint parameter record layout");
static_assert(sizeof(qz_screw_parameters_s) == 1968 && offsetof(qz_screw_parameters_s, rw) == 1744 &&
                  offsetof(qz_screw_parameters_s, text10) == 1792,
              "bolt-group record");
static_assert(sizeof(qz_weld_parameters_s) == 1928 && offsetof(qz_weld_parameters_s, size) == 488 &&
                  offsetof(qz_weld_parameters_s, text) == 1288 && offsetof(qz_weld_parameters_s, inc_amount) == 1848,
              "weld record");

// Position record of the joint and detail coordinate-system commands (96 bytes).
struct qz_detail_position_s {
  int type;  // the position type (joint); reserved for a detail
  int reserved1;
  double triples[3][3];
  int flags[3];
  int reserved2;
};
static_assert(sizeof(qz_detail_position_s) == 96 && offsetof(qz_detail_position_s, flags) == 80,
              "position record");

// The host's joint attribute record (13320 bytes). Its layout is the host's:
// the host initialises it and the application fills named fields in between.
struct qz_joint_attributes_s {
  alignas(8) unsigned char bytes[13320];
};
static_assert(sizeof(qz_joint_attributes_s) == 13320, "joint attribute record");

// The macro request record (448 bytes): the macro's id in the host at byte
// 0, the macro number at byte 16; every other byte is the host's.
struct qz_macro_s {
  int id;
  int head[3];
  int number;
  unsigned char rest[428];
};
static_assert(sizeof(qz_macro_s) == 448, "macro request record");
