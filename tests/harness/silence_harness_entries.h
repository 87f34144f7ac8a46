// Test entry of the joints harness for the host's waiting rule: joint 159
// alternates silent stretches with host calls, as a long step of a big run
// does. Parameter ints: 0 the number of stretches, 4 each stretch's length in
// milliseconds, 8 how the process spends it (0 asleep: no message and no
// processor time; 1 at work: processor time but no message; 2 stopped by a
// signal it sends itself, so that only the host can end it). After each
// stretch one host call (whether the numbering is up to date). Prints
// "stretch=<k>" after each and answers 1 when all came through.
#pragma once

#include "libJointSub/qz_joint_records.h"

int HarnessSilentStretches159(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_SILENCE_HARNESS_JOINT_ENTRIES(X) X(159, HarnessSilentStretches159)
