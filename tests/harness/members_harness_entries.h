// Test entries of the joints harness for the shared bolt groups, the bolts
// at existing holes and the member queries, run by the requests of the
// sample models testdata/models/purlin_lap_bolts.json (163 to 165) and
// haunched_rafter.json (166). Each prints what it found and answers 1.
#pragma once

#include "libJointSub/qz_joint_records.h"

// Secondaries: the two lapping purlins A and B and two packer plates. In A's system moved to
// global x = 0: the cleat bolts of type 14 (end distances 15 and 20, offsets
// 50 and 60, two bolts a row 25 apart, diameter 12, standard "4.6XOX", ninth
// value 4); then in B's system a member bolt group at x 250 on its upper
// gauge 30 through B and the packer plates, which get bolts of their own.
int HarnessCleatBolts163(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// In A's system: web bolts where no marked hole is (x 3350, gauges 30 and
// -40, diameter 12); gauge-line bolts at x 3150 (kinds 110 and 100000,
// diameter 16, B added); gauge-line bolts at x 3350 of kind 100000 and
// diameter 16 (the marked holes enlarged); flange bolts at x 2800 (joining)
// and x 2600 (new), offset 34 across, B added.
int HarnessHoleBolts164(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Primary: the purlin; secondaries: the tie and its two neighbouring parts.
// The purlin's web hole at the tie's start, then the tie fitted to it.
int HarnessTieFit165(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Primary: the rafter. In the plane across it (x toward its -z, y its y, z
// along it): both haunch lists of its assembly.
int HarnessHaunches166(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_MEMBERS_HARNESS_JOINT_ENTRIES(X) \
  X(163, HarnessCleatBolts163)              \
  X(164, HarnessHoleBolts164)               \
  X(165, HarnessTieFit165)                  \
  X(166, HarnessHaunches166)
