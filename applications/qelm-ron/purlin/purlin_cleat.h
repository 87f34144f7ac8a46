// The purlin cleat joint's cleat on the rafter and its stiffener, and the
// weld settings both take from the joint's weld record.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// In the purlin's work plane (origin on the rafter's centre line at the
// purlin's height, x along it, y up): chooses the cleat's profile and length
// (the text at byte 1364, the sleeve line or the plate-cleat rule; writes
// the ints at 4 and 8 and the doubles at 968 and 976 where the rules say),
// creates it on the rafter below the purlin with its second piece or top cut
// where asked, and writes its "CleatStiffened", "SheetLine" and "PurlinProf".
// The cleat's profile data into *cleat. The cleat's id; 0 when none was made
// (a "NONE" profile; messages 10 and 104611; message 25315 and *outOfReach
// set when the cleat would stop below the purlin's bolt rows). An end bay's
// stub does not move it: it stands where it stands without one.
int CreatePurlinCleat(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin,
                      const Sleeve& sleeve, const qz_plane_s& purlinSystem, qz_profile_data_s* cleat,
                      int connectionType, int sign, bool* outOfReach = nullptr);

// The stiffener plate of the record's outline on the cleat: united with the
// cleat (builtIn 0: the union's result; no outline is a success) or, built
// in, welded to it with weld 3 (the plate's id). "CleatStiffened" becomes
// "1". 0 means failure.
int CreateCleatStiffener(int cleat, const Stiffener& stiffener, qz_joint_s* joint, int yOffset,
                         qz_weld_parameters_s weld, int builtIn);

// Weld `slot` (0 for weld 1) of the record as the cleat's welds use it: its
// unset types, sizes and angles take the defaults given (angles 0.0), then
// become the current weld attributes.
void SetCleatWeldAttributes(qz_weld_parameters_s& weld, int slot, int type, int type2, double size);
