// The rafter cleat joint's purlin ends: how far overlapping purlins run
// past the rafter (the row's span table, the heavy end bay) and the end
// fittings, all in the joint's web plane (origin above the rafter's centre,
// x along the first purlin, y through its depth).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// The lap of a purlin span `length` long: the lap value of the first span
// limit the span (less 1.0) does not pass, the fifth beyond them all. A
// value below 1.0 is a fraction of the span (type-2 rows: of the span in
// whole metres, rounded up to 50); 1.0 or more a length shared by both
// sides, so half of it here.
double RafterLapLength(const Overlap& row, double length);

// The laps of two overlapping purlins into the doubles at bytes 984 and 992:
// a given lap at 984 is halved for both sides; else each side's from the
// other purlin's length (fixed lengths: the larger of the two), then the
// heavy end bay. 1 when the laps were given.
int SetRafterLapLengths(const qz_joint_s* joint, qz_joint_parameters_s* parameters, const qz_plane_s purlinSystems[2],
                        const Overlap& row, int sizesDiffer);

// Lengthens the lap on the side of the heavier purlin from "HEndBay.dat"
// (value 2: below 10.0 a factor, else the length) when the laps were
// computed, the gauges differ and the double at byte 744 is 0 as an int.
// Always 0 (message 25908 when the purlin has no row).
int ApplyHeavyEndBay(int lapsGiven, const qz_joint_s* joint, qz_joint_parameters_s* parameters, int sizesDiffer);

// Where a single purlin's end is settled at the rafter, worked out before
// anything is fitted. It takes its bolts at the rafter at boltX: the
// rafter's centre for cleat type 0, sign x (bolt distance 1 + 2) for cleat
// type 1 (the side it lies on). A given cantilever (byte 976, any value)
// fits its end at -sign x the cantilever; without one, an end that leaves
// those bolts not whole in it is fitted at sign x bolt distance 1, as the
// first purlin of a butting pair, when that holds them. middle: its end
// then lies past the other side's bolts (-sign x (bolt distance 1 + 2)), so
// they go through it too. shortBy: how far the axis of its bolts still
// stands off its end (0 when the bolts pass through it).
struct SingleRafterPurlin {
  double boltX = 0.0;
  bool fitAtPairGap = false;
  int middle = 0;
  double shortBy = 0.0;
};
SingleRafterPurlin SettleSingleRafterPurlin(const qz_plane_s& purlinSystem, const Overlap& row, int cleatType, int sign,
                                            double cantilever);

// Fits the purlin ends for the connection class (laps, butting ends or a
// cantilever). A single purlin that does not run through (*isMiddle 0) is
// settled as above, so that its bolts at the rafter pass through it whichever
// way it is drawn, and *isMiddle says whether it reaches past the other
// side's bolts. 0, fitting nothing, after message 25906 (and the purlin and
// its shortfall on standard error) where no fitting of the joint brings a
// single purlin to its bolts; else 1.
int FitPurlinEndsAtRafter(int connectType, int cleatType, const qz_joint_s* joint, qz_joint_parameters_s* parameters,
                          const qz_profile_data_s& purlinData, const qz_plane_s purlinSystems[2], const Overlap& row,
                          int sign, int sizesDiffer, int* isMiddle);
