// The purlin cleat joint: one or two cold-rolled purlins (the secondaries)
// on the rafter they rest on (the primary), joined by a sleeve or stub, a
// cleat with its stiffener, end fittings, bolt groups and the cleat's bolts
// or weld to the rafter. Eight joint numbers share one body; each entry
// presets a few fields of the parameter record and passes its variant.
#pragma once

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

struct Sleeve;
struct qz_profile_data_s;

// Preset of the stiffener int (byte 8) before the body runs.
enum PurlinCleatStiffenerPreset : int {
  kStiffenerKept,       // as the request has it
  kStiffenerNone,       // 0
  kStiffenerUnset,      // unset
  kStiffenerUnlessNamed,  // 1 when the cleat text (byte 1364) is empty, else 0
};
// Preset of the fire mode (double at byte 344).
enum PurlinCleatFirePreset : int { kFireKept, kFireOff /* 0.0 */, kFireVariant /* 2.0 */ };

// joint, variant, stiffener, fire mode, finish selector (int at 40) unset,
// joint 119's own presets (the double at 736 near 2.0, numbering texts).
#define QZ_PURLIN_CLEAT_JOINTS(X)                                          \
  X(4, 0, kStiffenerNone, kFireOff, true, false)                           \
  X(28, 1, kStiffenerKept, kFireKept, true, false)                         \
  X(102, 2, kStiffenerUnlessNamed, kFireVariant, false, false)             \
  X(107, 3, kStiffenerUnset, kFireKept, true, false)                       \
  X(118, 6, kStiffenerUnset, kFireKept, true, false)                       \
  X(119, 9, kStiffenerUnset, kFireKept, true, true)                        \
  X(127, 8, kStiffenerKept, kFireKept, true, false)                         \
  X(128, 7, kStiffenerUnset, kFireKept, true, false)

// The entries of the one-bolt-record joint table (applications/application_entries.def).
#define QZ_DECLARE_PURLIN_CLEAT_ENTRY(n, variant, stiffener, fire, finish, own119) \
  int PurlinCleatJoint##n(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
QZ_PURLIN_CLEAT_JOINTS(QZ_DECLARE_PURLIN_CLEAT_ENTRY)
#undef QZ_DECLARE_PURLIN_CLEAT_ENTRY

// The presets of joint `number` (4, 28, ...) on the record (and, for joint
// 119, the context's numbering texts at bytes 378 and 398); false for a
// number that is not the purlin cleat joint's.
bool ApplyPurlinCleatPresets(int number, qz_joint_s* joint, qz_joint_parameters_s& parameters);

// The body: the cleat's part id when the joint is built; 0 when it stopped,
// made no cleat, or met one of the messages 524, 550, 551 and 552 (which do
// not stop it). Variants 1 (joint 28), 2 (joint 102) and 6 (joint 118) run
// their own steps; the others differ only by their presets.
int PurlinCleatJoint(int variant, qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld);

// With two purlins whose sleeve sub-types differ: 0 (no message). Then, in
// purlin 0's plane, a purlin whose y point lies on the rafter's side is
// upside down: refused (502 for purlin 0, 505 for purlin 1) for connection
// types 1 to 4, otherwise unless its height is 2 x column 12 + column 10 of
// its sleeve line within 0.5. *upside: purlin 0's (-1 or 1); *connectionType:
// purlin 0's sub-type. 1 accepted, 0 refused.
int CheckPurlinsUpright(const qz_joint_s* joint, const qz_plane_s purlinSystems[2], const qz_plane_s& rafterSystem,
                        const qz_profile_data_s purlins[2], const Sleeve sleeves[2], int* upside,
                        int* connectionType);
