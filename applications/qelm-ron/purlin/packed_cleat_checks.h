// The packed cleat joints' member checks: which sections suit the running
// variant, that two secondaries match and lie on one line square to the
// primary, whether they meet its web or a flange face, and on which side of
// the primary each secondary lies.
#pragma once

#include "libJointSub/qz_user_points.h"

// Every failed test clears the answer and the tests go on; nothing is shown.
// The two ids may come back swapped (the thicker web first). *twin: 1 when
// secondary 0 has a twin.
int CheckPackedCleatSections(int primary, int* secondaries, int count, int* twin);
// 1 when the secondaries stand square to the primary within the tolerance
// (degrees) and two of them lie on one line; *toWeb is always written.
int CheckSecondaryPositions(int primary, const int* secondaries, int count, double toleranceDegrees, int* toWeb);
// Side (0 or 1) and running direction (0 along +x of the primary's system, else
// 1) of each secondary; 0 with nothing written for no secondary or primary.
int ClassifySecondarySides(int primary, const int* secondaries, int* sides, int* directions, int count);

// The pair system of a back-to-back twin pair: the part's system moved
// across to the middle of the pair; *separation the distance of the outer
// faces' origins. Without a twin the part's own system and 0.
int TwinPairCoordSystem(int part, int twin, double* separation, qz_plane_s* system);
