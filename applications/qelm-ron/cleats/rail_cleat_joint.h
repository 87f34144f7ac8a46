// Joint 21, the rail cleat joint: a horizontal side rail (the primary) meets
// one or two vertical sections (the secondaries). The sections are fitted a
// gap short of the rail; the way the rail's section lies at the joint picks
// the cleat: an "QELM-RON-AKJ1" (type 1), a "QELM-RON-WDJ" sized by the rail
// (type 2) or one or two angled WK1 cleats (type 3). Two sections take a WDJ
// on one and WK1 cleats on the other, bolted through the rail together when
// both stand on one side. Holes in the rail beside the joint are optional.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  RAIL_MSG_INVALID_POSITION = 25311,  // a section not flush with the rail, or no section where one must be
  RAIL_MSG_INVALID_MEMBERS = 25312,   // members of another family, or a rail too high for WK1 cleats
  RAIL_MSG_CLEAT_IN_PLACE = 25313,    // another rail cleat joint already has its cleat beside the section
  RAIL_CLEAT_JOINT_NUMBER = 230000021,
};

// What the cleats read of the joint's parameters: the strip plate's part
// numbering (always empty) and the first integer of every cleat's attributes.
struct CleatsPropsVal {
  char StripPlateNumbering[22];
  int CleatAttributeValue;
};

// The cleat types of ClassifyRailCleatType.
enum : int { RAIL_CLEAT_NONE = 0, RAIL_CLEAT_AKJ1 = 1, RAIL_CLEAT_WDJ = 2, RAIL_CLEAT_WK1 = 3 };

// The entry of the one-bolt-record table: 1 done (also when no cleat type
// applied), 0 refused (its message shown; fittings already made stay).
int RailCleatJoint21(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld);
// Joint 21 of the two-bolt-record and bolt-list tables is the number tables'
// own empty entry (RailCleatJoint21TwoBolts, ...NBolts): 0, nothing made.

// 1 when the rail is an A, W or B section and the sections (section2 <= 0:
// none) B, Y or W sections; otherwise 25312 into message and 0.
int CheckRailCleatMembers(int rail, int section1, int section2, int* message);
// The cleat integer: the double at parameter byte 168 truncated, 99 when
// unset or 0.
void ReadCleatsPropsVal(CleatsPropsVal* props, const qz_joint_parameters_s* par);
// The cleat type by how a line across the rail at the joint pierces it.
int ClassifyRailCleatType(int rail, int section);
// The id of another rail cleat joint on the rail whose WDJ or WK cleat stands
// beside the section (its first secondary into *other), else 0.
int FindRailCleatOfOtherJoint(int joint_id, int section, int rail, int* other);
// Fits the first (and, for count 2, the second) section gap1 (gap2) short of
// the rail. 1.
int FitVerticalSections(int rail, const int* sections, int count, double gap1, double gap2);
// 0 both sections on one side, 1 on different sides; -1 when a section has
// no wall where the test looks for one.
int CompareVerticalSectionSides(int section1, int section2);
