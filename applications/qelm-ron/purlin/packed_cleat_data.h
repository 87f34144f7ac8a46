// The packed cleat joints' connection data: the sleeve-table line of the
// secondary's profile, the packer thicknesses for countersunk bolts, the
// cleat and packer profiles chosen by sleeve type, depth and variant, and the
// defaults of the primary-side (first) and secondary-side (second) bolt
// records from the sleeve line and the cleat's back marks.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"

// 1 when the sleeve line, the packer profile (joints 114 and 115) and the
// cleat profile are all usable; a failed step clears the answer and the
// steps go on, so the record's texts may be set even after a failure.
int ReadPackedCleatData(int secondary, Sleeve* sleeve, qz_joint_parameters_s* parameters, int toWeb);
enum : int { kPackedBackMarkOffTheCleat = -1 };

// The unset fields of both bolt records; the back-mark reader's answer (500
// when the cleat profile has no back-mark line), or kPackedBackMarkOffTheCleat
// (reported) when a back mark of the cleat's row puts a bolt line off its leg.
int PreparePackedCleatBolts(Sleeve sleeve, qz_screw_parameters_s* primarySide, qz_screw_parameters_s* secondarySide,
                            const char* cleatProfile);
