// Which way each purlin of a pair faces: a pair of channel-like purlins (the web on one side of the section) whose
// webs face opposite ways, or a Z pair one of which is the mirror of the other, cannot share one sleeve, cleat bolt
// line or rafter cleat.
#pragma once

#include "applications/qelm-ron/common/joint_messages.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// True when the section's web lies on one side of its box (lipped C, channel, sigma, eaves section): the web on
// the -z face of the part's system.
bool HasWebOnOneSide(const qz_profile_data_s& profile);

// True when the section is a Z: top flange toward the part system's -z, bottom flange toward +z.
bool IsZSection(const qz_profile_data_s& profile);

// True when the two purlins face opposite ways (both part systems read in one plane):
// - both have their web on one side and the webs face opposite ways: the z axes point apart;
// - both are Z sections and one is the other's mirror: the x axes point apart (one drawn from its far end), so
//   its flanges point the other way. A Z turned upside down about its own axis is the same Z, so that alone is
//   never apart.
bool PurlinWebsFaceApart(const qz_plane_s& first, const qz_profile_data_s& firstProfile, const qz_plane_s& second,
                         const qz_profile_data_s& secondProfile);

// The cause of a joint's refusal on PurlinWebsFaceApart, for the message it shows there (whose text names another
// case, as "not level", or a wider one): one line on standard error (ReportMessageCause) naming the second purlin as
// the one that faces the other way from the first, and why: a Z drawn from its other end is the other's mirror, its
// flanges pointing the other way; a channel-like purlin's web lies on the other side.
void ReportPurlinWebsFaceApart(JointMessageId message, int firstPurlin, const qz_profile_data_s& firstProfile,
                               int secondPurlin, const qz_profile_data_s& secondProfile);
