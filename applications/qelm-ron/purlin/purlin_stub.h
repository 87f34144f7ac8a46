// The short "STUB" section that the end-bay joint 28 lays beside the purlin
// end across the rafter, with its four bolts.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// In the purlin's work plane: the stub of the stub record's profile, its
// Value0 (the sleeve's column 11) / 2 + its first table value on one side of
// x = 0 and its Value3 (the stub length) on the other, on top of purlin 0
// (y = h/2 + t, z = -(w1/2 + t), t the stub's byte 32). Numbered like purlin
// 0, "PurlinProf" and "StubLen" written, bolted. The stub's id (0 when the
// host made none).
int CreatePurlinStub(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin,
                     const Stub& stub, int connectionType);
