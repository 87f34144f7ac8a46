// Bolt records of the cold-rolled connections: the fields of the bolt record
// (qz_screw_parameters_s) that the shared bolt groups set, named by what they
// carry; the firm's defaults; and a bolt group read back from the host
// (qz_screw_info_s) as one record.
//
// Bolt kinds: 110 is an ordinary bolt; 100000 marks the bolts of packer
// plates and of marked web holes, which later joints look for to add parts
// to the group, to enlarge it or to leave a gauge line alone.
#pragma once

#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_joint_records.h"

enum : int {
  kOrdinaryBoltKind = 110,
  kMarkedBoltKind = 100000,
};

// Record fields by byte: 20 sixth bolt attribute (assembly type), 24 bolt
// kind (tenth), 28 twelfth (thread in material), 32 cleared with the record,
// 36 and 40 the bolt options, 56 and 64 the slot lengths (seventh, eighth),
// 72 hole tolerance (fifth), 80 eleventh, 1792 the size type.
inline int& BoltAssemblyType(qz_screw_parameters_s* s) { return s->ints[5]; }
inline int& BoltKind(qz_screw_parameters_s* s) { return s->ints[6]; }
inline int& BoltThreadIn(qz_screw_parameters_s* s) { return s->ints[7]; }
inline int& BoltCleared32(qz_screw_parameters_s* s) { return s->ints[8]; }
inline int& BoltOption1(qz_screw_parameters_s* s) { return s->ints[9]; }
inline int& BoltOption2(qz_screw_parameters_s* s) { return s->ints[10]; }
inline double& BoltSlot1(qz_screw_parameters_s* s) { return s->doubles[1]; }
inline double& BoltSlot2(qz_screw_parameters_s* s) { return s->doubles[2]; }
inline double& BoltTolerance(qz_screw_parameters_s* s) { return s->doubles[3]; }
inline double& BoltOtherLength(qz_screw_parameters_s* s) { return s->doubles[4]; }
inline char* BoltSizeType(qz_screw_parameters_s* s) { return s->text10; }
// Readers of a record the caller keeps.
inline double BoltDiameterOf(const qz_screw_parameters_s& s) { return s.doubles[0]; }
inline double BoltSlot1Of(const qz_screw_parameters_s& s) { return s.doubles[1]; }
inline double BoltSlot2Of(const qz_screw_parameters_s& s) { return s.doubles[2]; }
inline double BoltToleranceOf(const qz_screw_parameters_s& s) { return s.doubles[3]; }

// The joint context's bolt standard (byte 178) and its int at byte 52, the
// ninth bolt attribute of the joints' bolt groups.
inline const char* JointBoltStandard(const qz_joint_s* joint) { return joint->text80; }
inline int JointBoltGroup(const qz_joint_s* joint) { return joint->group; }

// Size type "M"; bytes 20, 24 and 28 unset; 56, 64 and 80 unset; 32 to 0.
// The Cr form is the same.
qz_screw_parameters_s* ClearBoltRecord(qz_screw_parameters_s* bolt);
qz_screw_parameters_s* ClearBoltRecordCr(qz_screw_parameters_s* bolt);

// The group defaults: one bolt (counts 1 and 1, layout codes 2 and 1), kind
// 110, the diameter, tolerance 2.0, no slots, no offsets or spacings,
// bytes 20 and 28 unset, size type "M".
void InitBoltRecord(qz_screw_parameters_s* bolt, double diameter);
// The same with bolt kind 100000.
qz_screw_parameters_s* InitBoltRecordWithMarker(qz_screw_parameters_s* bolt, double diameter);

// An empty standard or "7990" (no standard chosen) becomes "4.6XOX" for
// grade flag 1 and "8.8XOX" otherwise; any other text stays. The caller's
// text holds at least 7 characters.
void DefaultBoltStandard(char* standard, int gradeFlag);

// A set tolerance as it is; an unset one 2.0 below a diameter of 24.5, else
// 3.0. The Cr form is the same.
double DefaultTwoOrThree(double diameter, double tolerance);
double DefaultTwoOrThreeCr(double diameter, double tolerance);

// A bolt group as the host gives it back.
struct BoltGroupRecord {
  char standard[qz_screw_info::kStandardWidth + 1];
  double slot1, slot2;
  double length;
  double diameter;
  double holeDiameter;  // the tolerance is holeDiameter - diameter
  double otherLength;   // the eleventh value
  int threadIn;         // the twelfth value
  int kind;
  int assemblyType;     // the sixth value
  int count;            // bolts, at most QZ_MAX_SCREWS
  double positions[QZ_MAX_SCREWS][3];  // in the group's own system
};

// True when the host knows the group; the record is cleared first.
bool ReadBoltGroup(int group_id, BoltGroupRecord* out);
