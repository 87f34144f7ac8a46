// The rafter cleat joint: one or two cold-rolled purlins (the secondaries)
// sitting on a rafter (the primary) through a cleat on the rafter. Purlins
// butt at the rafter, overlap there, run through or cantilever past it; the
// joint fits their ends, makes the cleat (welded or bolted down), bolts the
// purlins to it and to each other, all driven by the purlin's "overlap.dat"
// row. Five joint numbers share one body; each entry presets a few fields.
#pragma once

#include "libJointSub/qz_joint_records.h"

// joint, byte 744 := 1.0 (no heavy end bay), the attribute-set values of
// bytes 24, 40, 776, 784 and 792 dropped.
#define QZ_RAFTER_CLEAT_JOINTS(X) \
  X(19, true, false)              \
  X(103, false, false)            \
  X(124, false, true)             \
  X(125, false, true)             \
  X(126, false, true)

// The entries of the one-bolt-record joint table (applications/application_entries.def).
#define QZ_DECLARE_RAFTER_CLEAT_ENTRY(n, noHeavyEndBay, dropBoltValues) \
  int RafterCleatJoint##n(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
QZ_RAFTER_CLEAT_JOINTS(QZ_DECLARE_RAFTER_CLEAT_ENTRY)
#undef QZ_DECLARE_RAFTER_CLEAT_ENTRY

// The body: 1 done; 0 when a check stopped it (nothing made) or a stage
// reported a failure (550, 551; what was made stays).
int RafterCleatJoint(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld);
