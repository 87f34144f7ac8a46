// Which side of a purlin pair's line each web lies on: a pair of channel-like purlins (the web on one side of the
// section) whose webs face opposite ways cannot share one sleeve, cleat bolt line or rafter cleat.
#pragma once

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// True when the section's web lies on one side of its box (lipped C, channel, sigma, eaves section): the web on
// the -z face of the part's system.
bool HasWebOnOneSide(const qz_profile_data_s& profile);

// True when both purlins have their web on one side and the webs face opposite ways: the z axes of their part
// systems (both read in one plane) point apart. A Z section is the same either way up, so never true for it.
bool PurlinWebsFaceApart(const qz_plane_s& first, const qz_profile_data_s& firstProfile, const qz_plane_s& second,
                         const qz_profile_data_s& secondProfile);
