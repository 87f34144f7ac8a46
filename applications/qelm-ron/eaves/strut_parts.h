// What the eaves strut's parts share: the purlin hole a strut starts from,
// the numbering and attributes of its parts (read from the macro object),
// its lines as pairs of new user points, and the reading of the macro
// object's ints.
#pragma once

#include "libJointSub/qz_user_points.h"

// The strut's bolt standard wherever none is given.
extern const char kStrutBoltStandard[];  // "8.8XOX"

// A hole bolt group in the purlin web and the bolt in it (from 1).
struct StrutHole {
  int group;
  int bolt;
};

// The line through two new user points.
qz_line_s StrutLine(double x1, double y1, double z1, double x2, double y2, double z2);

// The current part attributes of a cleat or strut: assembly number from
// "assem"/"assemnum" (prefix "CR"), part number from "partstring"/"partnum"
// (prefix "WK"), the name, the "grade" text as material and the "group" int
// as class.
void SetStrutPartAttributes(int macro, const char* name);
// The plates joined to a cleat: no first numbering text, the second the
// unset int + 3 written with "%d", no material, class 0.
void SetStrutPlateAttributes(const char* name);
// The eaves member's profile name as the text attribute "PurlinProf".
void WriteEavesProfile(int part, int eaves);

// The macro object's int attribute; unset (QZ_DEFAULT) when it has none.
int MacroInt(int macro, const char* name);
