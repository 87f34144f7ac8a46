// The packed cleat joints' bolt groups: per secondary one group through its
// cleats, packers and the secondary (or its twin pair); once for the joint
// the cleats to the primary, through its web (one group per side) or to a
// flange face (one group per side and bolt row); and detail 6's groups
// through each cleat alone. Packer plates in a group get bolts of their own.
#pragma once

#include "applications/qelm-ron/purlin/packed_cleat_parts.h"

void BoltCleatsToSecondary(const PackedCleatSite& site, const int cleats[2], qz_screw_parameters_s* secondarySide,
                           const int packers[2]);
// site: secondary 0 and setting-out point 0; cleats and packers: secondary 0's
// side 0 and 1, then secondary 1's side 0 and 1. False, with no bolts, when
// the primary's web cut failed (message 30054).
bool BoltCleatsThroughWeb(int primary, const PackedCleatSite& site, const int cleats[4],
                          qz_screw_parameters_s* primarySide, const int packers[4]);
void BoltCleatsToFlange(int primary, const PackedCleatSite& site, const int cleats[4],
                        qz_screw_parameters_s* primarySide, const int packers[4]);
void BoltDetailCleats(const PackedCleatSite& site, const int cleats[2], qz_screw_parameters_s* boltB);
