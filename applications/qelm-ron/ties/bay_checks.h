// Checks of a bay before ties or struts are laid in it, and its work plane.
// The bay's other checks are the common ones: GetBayLength and
// CheckMembersPerpendicular (member_checks.h); the equal depths and the
// square test are entries onto CheckSameProfileType (member_ordering.h) and
// LinesWithinAngleOfSquare (cr_lines.h).
// Lists are counted: list[0] the count, then the ids.
#pragma once

#include "geometry/geo_point.h"

// The work plane with its origin at the rafter's origin, x toward the
// rafter's x point and y parallel to the purlin's y axis: its z runs along
// the purlins, across the bay.
void SetBayWorkPlane(int rafter, int purlin);

// CheckMembersPerpendicular of the two rafters and the purlins, after the
// first purlin has shown an extent in the bay work plane of each rafter
// (CheckPartHasExtent: message 30051 and 0 when it has none). The work plane
// is kept.
int CheckBayMembersPerpendicular(const int* rafters, const int* purlins);

// 1 when a listed purlin is an eaves beam (profile type 27), else 0.
int HasEavesBeam(const int* purlins);

// kind when every listed purlin has the section depth of the first, -5 when
// one differs, 0 for fewer than two purlins.
int CheckSameDepth(const int* purlins, int kind);

// 1 when the line a1-a2 is square to b1-b2 within t degrees, else 0.
int LinesSquareWithin(const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1, const geo_point_s* b2,
                      double t);
