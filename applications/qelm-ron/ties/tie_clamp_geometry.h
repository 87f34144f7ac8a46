// Where a tie passes a purlin, and what is made there: the hole group (or
// one bolt) through the purlin's web and the tie end fitted at the web's
// centre line. Each call keeps the caller's work plane; points are in it.
#pragma once

#include "libJointSub/qz_user_points.h"

// Hole kinds: 1 circular, 2 slotted across or along by the purlin's depth,
// 3 slotted.
enum : int { kRoundTieHoles = 1, kSlottedTieHoles = 2, kSlotTieHoles3 = 3 };

// Where the tie's axis first meets the purlin; (0, 0, 0) when it does not.
// The number of points the cut found.
int FindTieHitPoint(int purlin, int tie, geo_point_s* hit);
// Where the line from the rail's axis at the tie's x down to the rail's
// lowest z first meets the rail.
int FindRailTieHitPoint(int rail, int tie, geo_point_s* hit);
// One hole group (no bolt) through the purlin at the hit point.
int CreateTieHoles(int purlin, const geo_point_s& hit, int kind, const char* standard);
// One 12 mm bolt through the purlin at the hit point, turned by the tie's way.
int CreateTieEndBolt(int purlin, int tie, const geo_point_s& hit, const char* standard);
// The tie end cut 1 mm plus the gap past the middle of the purlin's web, on
// the tie's side; the tie's "PurlinCentre" becomes its length plus 2. 0 when
// the web is not found at the hit point.
int FitTieAtPurlinCentre(int purlin, int tie, const geo_point_s& hit, double gap);
