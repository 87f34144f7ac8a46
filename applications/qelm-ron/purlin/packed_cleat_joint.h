// The packed cleat joints 101, 106, 108, 110, 114 and 115: one or two
// cold-rolled secondaries (or twin pairs) square to a primary's web or
// flange face, through angle, tee or maker cleats bolted to the secondary's
// web, with packer plates for countersunk bolts, bolted through the primary's
// web, per bolt row to a flange, or (joint 106) welded. The entry of each
// number sets the variant of the shared engine and presets some fields.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  kPackedMsgSections = 30051,
  kPackedMsgPositions = 30052,
  kPackedMsgData = 30053,
  kPackedMsgNoBackMarks = 500,
  kPackedMsgCleatTooLong = 25315,
};

int PackedCleatJoint(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s primarySide,
                     qz_screw_parameters_s secondarySide, qz_weld_parameters_s welds);

int PackedCleatJoint101TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts1,
                                qz_screw_parameters_s bolts2, qz_weld_parameters_s welds);
int PackedCleatJoint106(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                        qz_weld_parameters_s welds);
int PackedCleatJoint108TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts1,
                                qz_screw_parameters_s bolts2, qz_weld_parameters_s welds);
int PackedCleatJoint110TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts1,
                                qz_screw_parameters_s bolts2, qz_weld_parameters_s welds);
int PackedCleatJoint114TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts1,
                                qz_screw_parameters_s bolts2, qz_weld_parameters_s welds);
int PackedCleatJoint115TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts1,
                                qz_screw_parameters_s bolts2, qz_weld_parameters_s welds);

// Detail 6: a single member's end prepared for a packed cleat connection.
int PackedCleatDetail6(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                       qz_weld_parameters_s welds);
