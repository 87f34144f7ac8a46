// Bolts at the holes a member already has: web bolts only on gauge lines
// without a marked hole, bolts on gauge lines that join the groups of holes
// found there, and flange bolts that join an existing group. Every helper
// works in the member's coordinate system and gives the work plane back.
// A point P is a user point; its coordinates are read in that system.
#pragma once

#include "applications/qelm-ron/common/part_holes.h"
#include "libJointSub/qz_joint_records.h"

// Web bolts of kind 100000 ("4.6XOX", length 50, no tolerance) through the
// member on each gauge line (one line when the gauges lie within 1.01) that
// has no marked hole of the diameter (within 0.1) within 0.5 of P.x and of
// the gauge: from (P.x, gauge, P.z) toward y = gauge - P.y.
void CreateWebBoltsWhereNoHole(int member, const geo_point_s* P, double diameter, double slot1, double slot2,
                               const double gauges[2]);
// The same holes with diameter 0.
void CreateWebHolesWhereNoHole(int member, const geo_point_s* P, double slot1, double slot2, const double gauges[2]);
// That web bolt through the part for each gauge whose kind is 100000, with
// the standard and diameter.
void CreateMarkedGaugeBolts(int part_id, int member, const geo_point_s* P, const double gauges[2], const int kinds[2],
                            const char* standard, double diameter);

// For each gauge line (one when the gauges lie within 1.01), gauge i with
// kind i: the web holes of the member within 1.01 of P.x on it are joined
// (JoinExistingGaugeHoles); when none is used a member bolt group is made
// there (CreateMemberBoltGroup with the parts, packer tolerance and code).
void CreateGaugeLineBolts(int member, const geo_point_s* P, const double gauges[2], const int kinds[2], int partCount,
                          const int* parts, const char* standard, double diameter, double packerTolerance,
                          const char* packerCode, int optionValue, int flag);
// With the bolt-option value unset and the flag clear.
void AddGaugeLineBolts(int member, const geo_point_s* P, const double gauges[2], const int kinds[2], int partCount,
                       const int* parts, const char* standard, double diameter, double packerTolerance,
                       const char* packerCode);

// Each hole whose y lies within 1.01 of the gauge, in order: wanted kind
// 100000 uses it (and enlarges a group of kind 100000 to a larger wanted
// diameter); another kind uses it only when the group's diameter equals the
// wanted one exactly, and adds the parts to it with the kind and standard.
// 1 when a hole was used, else 0.
int JoinExistingGaugeHoles(int member, int holeCount, const HoleRecord* holes, double gauge, int kind, int partCount,
                           const int* parts, double diameter, const char* standard);

// The first flange hole within 0.5 of P.x with negative y and a z within 0.5
// of P.z plus the record's offset (byte 88) takes the parts (unless the
// record's kind is 100000, which leaves it alone); without one a group of
// the record is made through the bottom flange at (P.x, -W/2, P.z), through
// the member and the parts (the member alone for kind 100000).
void CreateFlangeBoltsOrJoinHole(int member, const geo_point_s* P, double flangeWidth, qz_screw_parameters_s bolt,
                                 int partCount, const int* parts, const char* standard);
