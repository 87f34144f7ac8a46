// Joint 24 of this application, the strut end joint: the ends of one or two
// struts ("QELM-RON-LR", "QELM-RON-LV" or "QELM-RON-XQ", by exact name) that
// meet a purlin are fitted to it, each gets an angle cleat "L60*80*2.7" or a
// 60 x 2 plate joined to it, and M12 bolts through purlin and struts. The
// host runs it for the strut end sub-joints (strut_end_sub_joint.h).
//
// Inputs: the main part is the purlin, secondaries 1 and 2 the struts (the
// second may be 0); the parameter int at byte 36 an extra part (the strut
// end plate on the purlin's web), none when 0 or less; the context's bolt
// standard, group, the int after it, material (text 0) and first numbering
// (text 4). The purlin's row of "Strut.dat" gives the cleat width DimB, the
// cleat's bolt spacing DimC and the hole flag (strut_table.h). A purlin with
// no usable row (or no table) serves the ends that need no width with no
// hole; an "LR" or "XQ" strut starting at it, whose angle across the strut
// would be of no width, refuses the joint before anything is made: a line on
// standard error names the table by its path and the purlin's profile, and
// the status is failed (2). So is a joint whose bolts, worked out before
// anything is made, would not reach a part they list (each bolt's shaft half
// its 100 mm either side of its line, more than 0.1 mm into the part): an
// extra part standing off the purlin's web farther than the bolts reach, or
// beside where the struts meet; a line on standard error names each strut
// end, the part and by how much its bolts would miss it.
#pragma once

#include "applications/qelm-ron/ties/strut_table.h"
#include "libJointSub/qz_joint_records.h"

// The entry of the joint table with one bolt record (mode 1); the bolt and
// weld records are not read. 1.
int StrutEndJoint24(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                    qz_weld_parameters_s weld);

// Everything for one strut end, in the current plane (kept), whose x runs
// along the strut: the side (1 the strut starts at the purlin, 2 it ends
// there), the fitting square to that x at the purlin's face (offset D along
// it) or where the strut's axis pierces the purlin (at D where no pierce is
// found), the fitting part joined to the strut, and the bolt groups. A strut
// of another profile gets nothing. 1. The joint entry works out each of its
// two struts so, in the joint's plane for the first and in the same plane
// along its own axis for the second, with D the web's thickness for both
// (none for a strut from the web's back): the same struts get the same ends
// whichever is listed first.
int StrutEndJoint(int purlin, int strut, int otherStrut, int extraPart, double offset, const StrutEndRow& row,
                  const qz_joint_s* joint);

// Whether a strut of this profile starting at the purlin can be given its end by the joint: false, with the line
// on standard error naming the table by its path, when the end needs the purlin's row of "Strut.dat" (the angle
// across an "LR" or "XQ" strut) and the table has none; a table that opens nowhere also gives the reader's
// "Can Not find QZ_PROFDB or QZ_APPLICATIONS" on standard output. Read by a creator before it makes the strut.
bool StrutStartHasItsRow(int purlin, const char* strutProfile);
