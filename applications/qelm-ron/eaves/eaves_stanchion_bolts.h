// Bolt groups of the eaves stanchion joint: the eaves cleat bolted to the
// eaves beams (a vertical group through the cleat's upright leg and a flange
// group through its foot, per column), and the cleat with its plate bolted
// to the stanchion. Both work in eaves beam 1's coordinate system and give
// the caller's work plane back.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_joint_records.h"

// Row offsets of the cleat-to-beam groups, across the bolt line. d is the
// eaves cleat's section depth; a vertical standard containing "CSK" lowers
// the flange row by 5 (the flange standard changes nothing).
double EavesVerticalRowOffset(double d, bool type27);
double EavesFlangeRowOffset(const char* vertBoltStd, bool type27);

// p1, p2: the eaves cleat line (the caller's user points). eaves2 is 0 when
// there is one eaves beam. With one beam that holds the whole cleat line,
// each group has two columns 100 apart; otherwise each column is a group of
// its own on the beam that lies on its side (the cleat alone, as holes,
// where no beam does). The context is not read.
void BoltEavesCleat(int cleat, int eaves1, int eaves2, geo_point_s* p1, geo_point_s* p2, const qz_joint_s* joint,
                    const char* vertBoltStd, const char* flangeUserBolt, bool type27);

// Four bolts along the plate line p1-p2 through the stanchion and the eaves
// cleat, in the joint's bolt standard (context byte 178), long enough for
// twice the stanchion's flange and 20 each.
void BoltCleatPlateToStanchion(geo_point_s* p1, geo_point_s* p2, int stanchion, int eaves1, int cleat,
                               const qz_joint_s* joint);
