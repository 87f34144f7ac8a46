// The bolts between the purlin cleat and the rafter (and its twin), with the
// cleat's extra plate where the cleat table gives an outline.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"

// Bolts the cleat to the rafter through the cleat's foot, one group (or one
// column per rafter of a back-to-back pair), or through the cleat alone with
// cleatOnly; for sleeve type 3 also a row of holes through the cleat. An
// empty rafter bolt standard (20 characters, in and out) takes the joint's.
// With no outline the record's OutlineSpread becomes the cleat's width.
// 0 done; 1 failed (the joint shows message 551): the plate's union failed, or a bolted cleat got no group.
int BoltCleatToRafter(int cleat, Cleat* record, qz_joint_s* joint, int connectionType, char* rafterStandard,
                      int cleatOnly, const qz_joint_parameters_s& parameters, const Sleeve& sleeve, double rafterGap);
