// Joint 108's trim cleats for Mordax sections: the cleat name from the
// secondary's kind, depth, the primary's flange outstand and the countersunk
// flags, the secondary-side bolt start offset, and the packer thicknesses.
#pragma once

#include "libJointSub/qz_joint_records.h"

// 1 when it wrote a trim cleat into the record's cleat text (and the offset
// into the second bolt record's byte 96), else 0.
int SelectTrimCleat(qz_joint_parameters_s* parameters, int primary, int secondary, int index,
                    qz_screw_parameters_s* secondarySide);
// 1 in variant 6 (the packer thicknesses set), else 0 with nothing changed.
int SetTrimPackerThickness(qz_joint_parameters_s* parameters, int index);
