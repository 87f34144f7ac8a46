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
//  - The stay's leg lies flat on the purlin's web face up to its purlin end: a bolt the joint put across that
//    face (a sleeve-end bolt the stay does not take the place of) whose shaft lies within the leg's outline would
//    run through the stay, which has no hole for it (on a Z20016 purlin with its 1200 sleeve, end bolts M12 at
//    560 out, 35 below the axis: a stay whose purlin end stands 600 out lay with its 40 leg over that bolt, 10 mm
//    inside the leg's edge).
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

// A stay's leg in the stays' plane: from its rafter end (x1, y1) to its purlin end (x2, y2), on the face z = z,
// the leg reaching `below` under its bolt line (on the landing's side, toward the rafter) and `above` over it,
// its purlin end reaching `beyond` past (x2, y2) along the line (less than 0 where the end is cut back).
struct StayLeg {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, z = 0.0;
  double below = 0.0, above = 0.0, beyond = 0.0;
};

// Whether the point (x, y) of the stays' plane lies within the leg's outline, beyond rounding; *inside (out, may
// be null) is how far it lies inside the nearest edge.
bool StayLegCovers(const StayLeg& leg, double x, double y, double* inside);

// The first bolt group of the joint `jointId`, other than `taken` (the group the stay's own bolt takes the place
// of) and other than groups of holes only (the marker kind), one of whose shafts crosses the leg's face (along z of the current plane) within the leg's outline: 0
// when none. *inside (out) how far the shaft's axis lies inside the outline's nearest edge, *x and *y where.
int StayLegOverBolt(int jointId, int taken, const StayLeg& leg, double* inside, double* x, double* y);

// The lines on standard error that name a side that is not stayed and why: its purlin end `reach` not out from
// the rafter centre at all, or out no farther than its rafter end, or its purlin end's bolt through the part
// `crossed`, or its leg over a shaft of the bolt group `group` at (x, y), `inside` the leg's edge. Each is the
// cause of the message 554 that the joint shows for it ("joint N: message 554: no stay on side S: ...",
// ReportMessageCause), whose own text names a stay row missing from the stay table.
void ReportStayPurlinEndNotOut(int side, double reach);
void ReportStayEndsSwapped(int side, double reach, double rafterEndX);
void ReportStayBoltThrough(int side, double reach, int crossed);
void ReportStayLegOverBolt(int side, double reach, int group, double x, double y, double inside);
