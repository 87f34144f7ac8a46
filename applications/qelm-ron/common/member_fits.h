// A member levelled with its twin, a part fitted at a twin pair, the bottom
// and top points of a part, and the gap between two members along a line.
#pragma once

#include "libJointSub/qz_user_points.h"

// The part's coordinate system as new user points in `system`. Without a
// twin (id 0 or less): height difference 0, answer 0. With one: in the
// part's system the difference is |z of the part's origin - z of the twin's
// x point| and the three points take the mean of those two z; 1. The work
// plane is kept (the points follow it).
int LevelTwinPair(int part_id, int twin_id, double* heightDifference, qz_plane_s* system);

// The part levelled with its twin (LookupTwinPart) as the work plane: the end
// of the part to fit is fitted at the line across its y through the fitting
// point: (its origin x, s (t + d), 0) when it runs mainly across (its ends
// differ more in y than in z), t the part's box ymax; else (its origin x, 0,
// s (half the part's byte 32 + d)); s the sign of the y (or z) of its end
// farther from the part. An unset distance takes t (or the half value) up to
// a whole number and d = 5. The work plane is kept. 1.
int FitPartAtTwin(int part_id, int fit_id, double distance);

// From the part's box in the current plane: new points (x, ymax, 0) and
// (x, ymin, 0).
void PartBottomTopPoints(int part_id, double x, geo_point_s** first, geo_point_s** second);

// Each member's line from its (x = 0) box point at ymin to the one at ymax,
// extended beyond ymax by `along`; where the two lines meet, the distance to
// the first extension point plus the extra length, when the two extension
// points lie at one distance from it (within 1.01); else -999.
double MemberGapAlongLine(int first, int second, double along, double extra);
