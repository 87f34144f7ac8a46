// The rafter cleat's seat: the outline plate that the cleat table may give,
// united into the cleat, and the bolts that hold the cleat down to the rafter
// (or to the rafter and its twin), or holes in the cleat alone when it is
// also welded.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"

// 0 when the bolts (and the outline's union, if any) were made, 1 otherwise.
// An empty rafter bolt standard (20 characters) takes the joint's. With no
// outline the record's spread becomes the cleat's width. crossBolts 0 puts
// one bolt across whatever the record's spacing.
int CreateCleatRafterBolts(int cleat, Cleat* record, qz_joint_s* joint, char* rafterStandard, int crossBolts,
                           int weldAndBolt, const qz_joint_parameters_s& parameters);
