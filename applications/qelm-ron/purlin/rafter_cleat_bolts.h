// The rafter cleat joint's purlin bolts: the joint's bolt defaults from the
// overlap row, the bolts through each purlin and the cleat, the lap bolts of
// two overlapping purlins and the flange holes of a cantilevered purlin. Each
// group goes through one part only, so that every part gets holes with its
// own slots and row offsets. All in the joint's web plane.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// The joint's bolt record and the context's bolt standard from the row.
void SetRafterBoltDefaults(qz_joint_s* joint, const qz_joint_parameters_s& parameters, qz_screw_parameters_s* bolt,
                           const Overlap& row);

// What one bolt stage hands to the per-part groups.
struct RafterBoltStage {
  const qz_joint_s* joint = nullptr;
  double extraOffset = 0.0;  // added to the row offset of an unslotted part without slots of its own
  double lineX = 0.0;
  double length = 0.0;
  int count = 0;
  int parts[3] = {};
  int slotted[3] = {};
  int kindIndex = 0;       // the part that takes the record's bolt kind ...
  int kindFlag = 0;        // ... when this is set; every other group takes 100000
  int secondRowKind = 0;   // the second row takes the record's kind too
  int connectType = 0;
  int upside = 1;
};

// One group per part along one bolt line across the purlin at stage.lineX,
// and a second row when the record has a second row distance. ids[0] and
// ids[1]: part 0's first and second row groups (0 when not made).
void CreatePartBoltGroups(const RafterBoltStage& stage, qz_screw_parameters_s bolt, const qz_profile_data_s& purlin,
                          const SpecialPurlin& special, int ids[2]);

// The bolts through the first purlin (and the second, overlapping) and the
// cleat; a cleat of type 1 gets the other side too.
void CreateCleatPurlinBolts(int connectType, int cleatType, const qz_joint_s* joint, qz_screw_parameters_s bolt,
                            const qz_profile_data_s& purlin, const Overlap& row, const qz_profile_data_s& cleat,
                            int cleatId, int sign, int upside, int isMiddle, const SpecialPurlin& special,
                            int directionUp);

// The lap bolts of two overlapping purlins at the laps (bytes 984 and 992);
// boltIds takes the groups the stays may replace, chosen by the int at byte 24.
void CreateLapBolts(int connectType, const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                    qz_screw_parameters_s bolt, const qz_profile_data_s& purlin, const Overlap& row, int boltIds[2],
                    int sign, int upside, const SpecialPurlin& special);

// Holes in the flanges of a cantilevered purlin (byte 976 the cantilever).
void CreateFlangeHoles(int connectType, const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                       qz_screw_parameters_s bolt, const qz_profile_data_s& purlin, const Overlap& row, int sign,
                       int upside, const SpecialPurlin& special);
