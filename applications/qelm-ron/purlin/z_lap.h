// How a Z section lies on Z purlins of the firm: nested web in web when its flanges clear the purlin's, or lapping
// a purlin of its own depth from outside, turned over and set off the purlin's thickness. The sleeve joint, the
// purlin cleat joints and the rafter cleat joint's lap pair place a Z on a Z by these rules alone.
//
// The plane they work in: x along the purlin's own x, y the purlin's own y times the orientation sign (so z the
// purlin's own z times that sign); a part drawn along the plane's x from the purlin's line.
#pragma once

#include "libJointSub/qz_part_query.h"

// The host's profile type of the firm's Z sections.
constexpr int kZPurlinProfileType = 15;

// The rotation code of a Z section about its line on a Z purlin: one whose flanges clear the purlin's (its depth
// inside its flanges at least the purlin's) embraces the purlin and stands as the purlin stands, each of its
// flanges, wider than the purlin's on that side, outside that flange with its lip clear of the toe; one that does
// not laps the purlin turned over, its wider flange over the purlin's narrower one, its narrower inside the wider.
// "VO" stands the section with its y along the plane's y, "HI" turns it over. `other` for any other pair.
int ZSleeveRotationCode(const qz_profile_data_s& sleeve, const qz_profile_data_s& purlin, int orientationSign,
                        int other);

// The set-off of a Z as deep as its Z purlin, in the plane: {in-plane offset (a dly: along the plane's -y), depth
// offset (a dlz: along the plane's z)}, added to what places it on the purlin's line; {0, 0} for any other pair.
// Turned over on the purlin's own line its flanges would lie in the purlin's; it laps the purlin only from
// outside, its flanges on the purlin's (the purlin's thickness along the purlin's own y, toward its narrower
// flange) and its web against the purlin's web on the side the purlin's wider flange points (the thickness along
// the purlin's own z). The other way round one of its flanges would cross the purlin's lip or web.
struct SleeveSetOff {
  double inPlane = 0.0, depth = 0.0;
};
SleeveSetOff SameDepthZLapSetOff(const qz_profile_data_s& sleeve, const qz_profile_data_s& purlin, int orientationSign);
