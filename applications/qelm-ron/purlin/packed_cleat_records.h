// The bolt-record and parameter-record fields of the packed cleat joints,
// named by the byte at which the joints read them, and the small record
// tools the stages share.
#pragma once

#include <cstring>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// Bolt record: 0 bolts across the cleat leg, 4 bolts up the cleat, 12 and 16
// layout codes, 48 diameter, 72 tolerance, 88 first-direction start offset,
// 96 second-direction start offset, 128 and 136 the first two spacings across,
// 936 + 8k spacing k up (944 the first), 1776, 1792 size type, 1882 standard.
inline int& BoltAcross(qz_screw_parameters_s& r) { return r.ints[0]; }
inline int& BoltUp(qz_screw_parameters_s& r) { return r.ints[1]; }
inline int& BoltInt12(qz_screw_parameters_s& r) { return r.ints[3]; }
inline int& BoltInt16(qz_screw_parameters_s& r) { return r.ints[4]; }
inline double& BoltDiameter(qz_screw_parameters_s& r) { return r.doubles[0]; }
inline double& BoltHoleTolerance(qz_screw_parameters_s& r) { return r.doubles[3]; }
inline double& BoltOffset88(qz_screw_parameters_s& r) { return r.doubles[5]; }
inline double& BoltOffset96(qz_screw_parameters_s& r) { return r.doubles[6]; }
inline double& BoltSpacing128(qz_screw_parameters_s& r) { return r.lw[0]; }
inline double& BoltSpacing136(qz_screw_parameters_s& r) { return r.lw[1]; }
inline double& BoltSpacingUp(qz_screw_parameters_s& r, int k) { return r.lb[k]; }  // byte 936 + 8k
inline double& Bolt1776(qz_screw_parameters_s& r) { return r.rb[1]; }
inline char* BoltStandardText(qz_screw_parameters_s& r) { return r.text86; }  // byte 1882

inline bool IsUnset(double v) { return v == QZ_DEFAULT_DOUBLE; }
inline bool IsUnset(int v) { return v == QZ_DEFAULT; }
inline bool Contains(const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; }

// The sum of the spacings 1 to count - 1 up the cleat (none for a count of 1
// or less; at most the record's 100).
double SpacingsUp(const qz_screw_parameters_s& r, int count);
// The profile record by name and by part; the type stays 0 when the host does
// not know it.
qz_profile_data_s ProfileByName(const char* name);
qz_profile_data_s ProfileOfPart(int part);
enum : int { kProfileDepth = 0, kProfileWidth = 1, kProfileWeb = 2, kProfileFlange = 3 };  // dims[] at 16, 24, 32, 40
