// Joint 23 of this application, the tie clamp joint, which the host runs for
// each tie-end sub-joint (tie_end_joint.h): on the purlin (main part) it makes
// the holes, or one bolt for a bolt standard other than "4.6XOX", where each
// of the one or two ties (secondaries) passes the web, fits the tie ends at
// the web's centre line, bolts a side-rail strut cleat to its strut and adds
// a clamp plate ("CLAMP PLATE", "QELM-RON-JE", "-JE130" or "-JE145" by the
// purlin's section) when asked.
//
// Parameters: int 0 "cut" a clamp plate on a single tie, int 1 "cut1" 0 to
// make holes or bolt, int 9 "atab1" the strut cleat (0 none), int 10 the
// purlin's wire flag, double 6 "dx" a second hole group this far off, doubles
// 70 and 71 "tj1", "tj2" the end gaps, text 1 "lprof" the tie kind letter.
// The clamp plate takes material, part position and assembly position from
// the context's texts 0, 1 and 4.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int { kMsgStrutCleatWithoutWire = 100507 };

// The entry of the joint table with one bolt record; the bolt and weld
// records are not read. 1, or 0 after message 100507.
int TieClampJoint23(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                    qz_weld_parameters_s weld);
