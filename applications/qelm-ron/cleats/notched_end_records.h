// The fields of the joint records that the notched member ends and the end
// cleats read and write, named by what they carry (the byte of each field in
// its record beside it), and the values of one member end.
#pragma once

#include <climits>

#include "applications/qelm-ron/common/bolt_records.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_joint_records.h"

// Parameter record.
inline int& ReturnSideSelector(qz_joint_parameters_s& p) { return p.ints[0]; }   // 0: nonzero, return inside
inline int& BoltArrangement(qz_joint_parameters_s& p) { return p.ints[1]; }      // 4
inline int& CounterFormFlag(qz_joint_parameters_s& p) { return p.ints[2]; }      // 8: XOX when set, else CSK
inline int& EndCleatSizeSelector(qz_joint_parameters_s& p) { return p.ints[6]; } // 24 (end cleat detail)
inline double& BoltSizeSelector(qz_joint_parameters_s& p) { return p.doubles[0]; }   // 168
inline double& BoltGradeSelector(qz_joint_parameters_s& p) { return p.doubles[1]; }  // 176
inline double& SecondSetting(qz_joint_parameters_s& p) { return p.doubles[5]; }      // 208
inline double& SettingDistance(qz_joint_parameters_s& p) { return p.doubles[6]; }    // 216
inline double& ReturnWidth(qz_joint_parameters_s& p) { return p.doubles[28]; }       // 392
// Notch lengths and depths of the first (0) and second (1) member.
inline double& TopNotchLength(qz_joint_parameters_s& p, int member) { return p.doubles[100 + 2 * member]; }    // 968, 984
inline double& BottomNotchLength(qz_joint_parameters_s& p, int member) { return p.doubles[101 + 2 * member]; } // 976, 992
inline double& TopNotchDepth(qz_joint_parameters_s& p, int member) { return p.doubles[106 + 2 * member]; }     // 1016, 1032
inline double& BottomNotchDepth(qz_joint_parameters_s& p, int member) { return p.doubles[107 + 2 * member]; }  // 1024, 1040
// The end gap of the end cleats shares byte 968 with the first top notch length.
inline double& EndCleatGap(qz_joint_parameters_s& p) { return p.doubles[100]; }

// Bolt record, besides the fields of bolt_records.h and qz_bolt_record.h.
inline double& BoltEdgeDistance(qz_screw_parameters_s* s) { return qz_screw_w_offset(s); }   // 88
inline double& BoltFirstOffset(qz_screw_parameters_s* s) { return qz_screw_b_offset(s); }    // 96
inline char* BoltStandardText(qz_screw_parameters_s* s) { return s->text86; }                // 1882 (80 used)
constexpr int kBoltStandardWidth = 80;

// The joint context: material (byte 258), numbering (278), and the two ints
// at bytes 52 and 56 that created parts carry.
inline char* JointMaterial(qz_joint_s* j) { return j->texts20[0]; }
inline char* JointNumbering(qz_joint_s* j) { return j->texts20[1]; }
inline char* JointStandardText(qz_joint_s* j) { return j->text80; }  // 178

inline bool IsUnset(double v) { return v == QZ_DEFAULT_DOUBLE; }
inline bool IsUnset(int v) { return v == QZ_DEFAULT; }
inline double SetOr(double v, double otherwise) { return IsUnset(v) ? otherwise : v; }

// A selector held in a double, truncated toward zero; a value no int holds
// (the unset marker included) reads as INT_MIN, which no table names.
inline int TruncatedSelector(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

// The values of one member end.
struct MemberEndValues {
  double returnWidth;
  double topNotchLength, topNotchDepth;
  double bottomNotchLength, bottomNotchDepth;
};
