// The bracket of the purlin bracket joint, sized from where the wing plates
// meet the bracket face: a plate (class 5), an upstand plate on a base plate
// or a named section laid along the rafter (class 10), or a post (class 2);
// the wing plate welds and the bracket's weld or bolts to the rafter.
#pragma once

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// Bracket classes: the host's profile type codes of a plate, a tee and an
// angle.
enum : int { kBracketPlate = 5, kBracketTee = 10, kBracketPost = 2 };

// Weld k (0 for weld 1) is wanted unless its type and type2 are both 0.
bool BracketWeldWanted(const qz_weld_parameters_s& weld, int k);
// Unset type, size and angle of weld k take 10, 6.0 and 0.0 (both sides);
// then the weld attributes are set from it, with no lengths or pitches.
void BracketWeldAttributes(qz_weld_parameters_s* weld, int k);
// A weld of other to main in the direction code (3 +y, 4 -y, 5 +z of the
// current plane); the welding's result.
int WeldInDirection(int main, int other, int direction);

// The parts the bracket step made (0 where none).
struct BracketParts {
  int first = 0;   // the plate, upstand or post
  int second = 0;  // the base plate or the section laid along the rafter
};

// cutLines[i] and wingPlates[i] of purlin i (a purlin not there has a null
// line and id 0). Leaves the rafter's plane set.
BracketParts CreateBracketParts(qz_profile_data_s rafter, qz_joint_parameters_s parameters, const qz_joint_s* joint,
                                geo_point_s* const cutLines[2][2], const int wingPlates[2], int bracketClass,
                                qz_weld_parameters_s weld, qz_screw_parameters_s baseBolt);
