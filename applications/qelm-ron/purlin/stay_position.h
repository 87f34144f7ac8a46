// Where a rafter stay can stand: the rule the stay stages of the purlin cleat joints, the rafter cleat joints and
// the sleeve joint share before they make a stay.
//
// A stay runs from its landing beside the rafter (a plate or cleat, its rafter end set out from the landing's box
// by the landing's width) out and up to its purlin end, `reach` out from the rafter centre along the stay's side.
// Its two bolts must pass through what they list and through nothing else of the connection:
//  - The bolt lines take their ends by distance from the rafter centre: the landing's bolt at the nearer end, the
//    purlin's at the farther. A purlin end no farther out than the rafter end gives each bolt the other's end, so
//    both miss what they join (on a 300 lipped C with the purlin end 50 out, the landing's bolt stood 342.5 mm off
//    its plate, the purlin's 262.5 mm off the purlin). A purlin end on the rafter centre or beyond it (a reach of 0
//    or less) is no farther out than any rafter end.
//  - The purlin end's bolt crosses the purlin's web where the connection's cleat may stand: a stay whose purlin
//    end lies on the cleat would bolt through the cleat, which its bolt does not list (on the same lipped C with
//    the purlin end 66 out, the bolt passed through the lying cleat's 8 mm leg, 24 mm inside its end).
// A side whose stay cannot stand is not stayed: the stage shows its message for a stay it cannot use and names
// the side and the measure on standard error.
#pragma once

#include "geometry/geo_extrema.h"

// How long the stays' bolts are (their shaft centred on the stay's face).
constexpr double kStayBoltLength = 100.0;

// The x, in the stays' plane, of the rafter end of side 1's or side 2's stay: set out from its landing's box by
// the landing's width, from the box's end toward the rafter centre's far side (xmax) on side 1, from its other
// end (xmin) on side 2.
double StayRafterEndX(int side, const geo_extrema_s& landing, double width);

// Whether the bolts of a stay whose purlin end stands `reach` out from the rafter centre along its side and whose
// rafter end stands at x = rafterEndX find their own ends: the purlin end farther out than the rafter end, beyond
// rounding. A rafter end of 0 asks only that the purlin end stand out from the centre.
bool StayBoltsFindTheirEnds(double reach, double rafterEndX);

// The first part the joint `jointId` made, other than `listed` (the sleeve or stub, which the purlin end's bolt
// lists or leaves by its own rules), through which the bolt at the stay's purlin end would pass: the bolt across
// the purlin (along z of the current plane) at (x, y, z), kStayBoltLength long, centred there. 0 when none.
int StayPurlinBoltCrossing(int jointId, int listed, double x, double y, double z);

// The lines on standard error that name a side that is not stayed and why: its purlin end `reach` not out from
// the rafter centre at all, or out no farther than its rafter end, or its purlin end's bolt through the part
// `crossed`.
void ReportStayPurlinEndNotOut(int side, double reach);
void ReportStayEndsSwapped(int side, double reach, double rafterEndX);
void ReportStayBoltThrough(int side, double reach, int crossed);
