// The packed cleat joints' parts: the cleats against the secondary's web on
// side 0, side 1 or both, and the packer plates of countersunk bolts between
// cleat and primary and between cleat and secondary. Each gives back the ids
// it made, side 0 first, 0 for a side left out, and the work plane as it found
// it.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

// Everything the part and bolt stages of one secondary share.
struct PackedCleatSite {
  int secondary = 0;
  geo_point_s* point = nullptr;  // the setting-out point
  const Sleeve* sleeve = nullptr;
  const qz_joint_parameters_s* parameters = nullptr;
  const qz_joint_s* joint = nullptr;
  double webThickness = 0;
};

void CreatePackedCleats(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* secondarySide);
void CreatePrimaryPackers(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* primarySide);
void CreateSecondaryPackers(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* secondarySide);

// The plane whose points, in the system s, are: origin (s's far end from the
// point in x, point y, point z), x point the point; or, with towardFarEnd, the
// origin at the point moved by shift along s's x and the x point at that far
// end. y is s's y. The far end is the one of s's origin and x point farther in
// x from the point.
void SetPlaneAlongSecondary(const qz_plane_s& s, const geo_point_s* point, bool towardFarEnd, double shift);
// Whether the sides value of the record (0, 1 or 2 for both) asks for the side.
inline bool WantsSide(int sides, int side) { return sides == 2 || sides == side; }
// 0 when the secondary is the context's secondary 0, else 1.
int SecondaryIndex(const qz_joint_s* joint, int secondary);
// A = the sleeve's column 10 / 2 + column 12 - h / 2 of the secondary.
double CleatReferenceHeight(const Sleeve& sleeve, int secondary);
