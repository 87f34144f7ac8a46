// What the rafter stays of the purlin cleat joints and of the sleeve joint
// share: the record of a stay's single bolt, the rounding of a landing's
// sizes, where the landing's plane lies off the stay, the landings and the one
// each side's stay stands on, and the sides a single purlin can be stayed on.
#pragma once

#include "libJointSub/qz_joint_records.h"

// One bolt (counts 1 and 1, layout codes 2 and 1) of the diameter and
// tolerance, offsets and spacings cleared, the rest as ClearBoltRecord leaves it.
qz_screw_parameters_s StayBoltRecord(double diameter, double tolerance);

// Up to the next multiple of 5 (a multiple of 5 stays).
double RoundUpToFive(double value);

// How far the plane the landing detail is run in lies off the stay's face,
// toward the side away from the stay (the stay's leg lies against its face on
// the other side), so that the landing's face is the stay's and the stay bolt
// clamps the two: a welded flat plate (detail 1) is centred on that plane, so
// half its thickness; a stay cleat (detail 5), and the angle detail 1 lays in
// a flat plate's place beside a lipped C's web (a member of profile type 16),
// lie with their leg's face on the plane, so 0 (half a 10 mm plate there left
// the stay standing 5 mm off its landing, the bolt clamping air).
// `memberType`: the profile type of the member the detail is run on (the
// rafter, or the haunch under the stay).
double StayLandingLift(bool stayCleat, int memberType, double plateThickness);

// Whether a part of the profile type can be a stay's landing: a plate (5) or
// an angle (2), as detail 5's stay cleats and detail 1's plates beside a
// lipped C's web are. The landing search passes over the last part a landing
// run made only when it is neither.
bool IsStayLandingType(int profileType);

// The landing the stay of side 1 or 2 stands on, of the two a landing run
// found (the first is the one made last, the side-1 landing where the run made
// one for each side): side 1's is the first; side 2's is the second where the
// run made one for each side, else the first, the only one made. The stay's
// rafter end is set out from this landing's box and its bolt goes through it,
// so that end and bolt keep to one landing. (Both landings of a channel
// rafter stand beside its web, off the rafter centre, so which side of the
// centre a landing's origin lies on does not tell the sides apart.)
int StayLandingOfSide(int side, const int landings[2], bool eachSideLanded);

// With two purlins, whether the one whose box in the stays' plane runs from
// xmin to xmax reaches stay side 1 (below the rafter centre, x = 0) or side 2
// (beyond it). A box that ends on the centre, within rounding, does not reach
// past it: a purlin whose end stands on the centre (a fire end gap of 0) is
// stayed on its own side only, however the model stands.
bool PurlinReachesStaySide(int side, double xmin, double xmax);

// The stay sides (1 both, 2 side 1 only, 3 side 2 only) kept to those where a
// single purlin reaches past the stay's purlin end, `reach` out from the rafter
// centre (at least a millimetre): its box in the stays' plane runs from xmin
// to xmax, side 1 lies at negative x, side 2 at positive x. 0 when no asked
// side is reached; any other value is handed back as it is.
int StaySidesReached(int sides, double xmin, double xmax, double reach);
