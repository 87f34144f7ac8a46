// The bolt groups of one eaves strut: the eaves-side cleat to the eaves
// member (one function per cleat kind) and both ends of the strut. Hole
// groups (kind 100000) sit on one part each. All work in the eaves member's
// system and give the caller's work plane back; p1-p2 is the cleat line (the
// strut line for the strut ends) as the builder used it.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_bolt_record.h"

// What one strut bolt group takes beside its record: its bolt length,
// standard and structure code (unset: 110), and its position: the start
// offset along the line and the rotation code (plane and depth "MI").
struct StrutBoltSettings {
  double length;
  const char* standard;
  int structure;
  double dx1;
  int rotation;
};
enum class StrutBoltCreation { Bolts, Screws };

// One group along p1-p2 through the count parts: the record's layout (type 3,
// rows along the line at its spacings, every bolt at its offset across) on
// the placing part, the record's bolt size, diameter, tolerance and other
// settings with the given ones. The new group's id.
int StrutBoltGroup(qz_screw_parameters_s& record, int placing, const StrutBoltSettings& settings, geo_point_s* p1,
                   geo_point_s* p2, int count, int* parts, StrutBoltCreation creation = StrutBoltCreation::Bolts);

void BoltInclinedStrutCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int macro);
// An empty or null standard means "8.8XOX".
void BoltLevelStrutCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int macro, const char* standard);
void BoltCounterFormedCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int macro,
                            const char* standard);
// sign is not 0 only for the inclined strut, whose eaves-side cleat then gets
// a second hole row 40 along x. Warns on the console when the strut's angle
// lies outside its normal range.
void BoltStrutEnds(geo_point_s* p1, geo_point_s* p2, int eaves, int eavesCleat, int purlinCleat, int strut,
                   int macro, int sign);

// The angle of a strut line in the eaves member's system, in degrees:
// atan(dy / dz), so a strut falling toward its end has a negative angle; with
// magnitudes atan(|dy| / |dz|), as the inclined forms' strut-end warning
// takes it. A line with no run in z stands at 90 (-90 falling).
double StrutLineAngle(const geo_point_s* start, const geo_point_s* end, bool magnitudes);
