// The rafter cleat joint's stays: diagonal members braced from under the
// first purlin down to a plate or cleat on the rafter. These are the sizes
// and choices the stay stage works out before it makes anything: the reach,
// the rise and run of the stay, its angle, the size of the landing and the
// kind of the stay's hole. All in the joint's web plane (x along the purlin,
// y up through its depth, z across).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"

// The overlap row's stay reach: a reach given at byte 368 wins and clears
// both lap bolt groups (the stays then leave them alone); else, with a lap
// above 1.0 at byte 984 and a row type other than 5, the shorter of the two
// laps (bytes 984 and 992). Otherwise the row keeps its own.
void SetRafterStayReach(const qz_joint_parameters_s& parameters, Overlap* row, int boltIds[2]);

// The plate thicknesses handed to the landing detail: an unset byte 392
// becomes 10.0 and byte 400 takes it; stay sides 2.0 (side 1 only) clears
// byte 392, 3.0 (side 2 only) clears byte 400. Answers the thickness of the
// flat plate the landing's plane makes room for (0 for a stay cleat, which the
// stay bolts to; StayLandingLift says how far that lifts the plane).
double SetRafterStayPlateThicknesses(qz_joint_parameters_s* sub, int stayCleat);

// The horizontal run of the stay: its reach, less half the outstand of a
// rafter of profile type 8 (flange width at dims[1], web at dims[2]).
double RafterStayRun(double reach, int rafterType, double rafterFlange, double rafterWeb);

// How far the stay's top lies above the rafter's origin: the rafter's depth,
// the seat gap, the height in the purlin by the rule at byte 24 (0: the
// row's value 13; 1: half the purlin's depth; other: the depth less value
// 13) and a haunch step.
double RafterStayRise(double depth, double gap, int rule, double purlinDepth, double value13, double step);

// The stay's angle to the horizontal in degrees; 0 with no run.
double RafterStayAngle(double rise, double run);

// The y of the stay's upper end in the purlin (depth D, row values 12 and
// 13) by the rule at byte 24: 0 → -D/2 + v13; 1 → that + v12/2; 2 → that +
// v12; any other rule keeps the lower end's y.
double RafterStayTopY(int rule, double purlinDepth, double value12, double value13, double lowerY);

// The rafter's section as the landing sizes need it.
struct RafterStaySection {
  int type = 0;          // profile type
  double flange = 0.0;   // flange width
  double web = 0.0;      // web thickness
  double flangeThickness = 0.0;
};

// The stay's own sizes as the landing sizes need them.
struct RafterStayLegs {
  double legA = 0.0;        // leg along the landing's height
  double legB = 0.0;        // leg along its width
  double endAllowance = 0.0;
};

struct RafterStayLanding {
  double width = 0.0;
  double height = 0.0;
};

// The landing that holds the stay on both faces of the rafter's web (half
// widths for profile types 4, 9, 16 and 18), with the clearance of a stay
// cleat (20) or a plate (15) and a haunch drop added to the height.
RafterStayLanding RafterStayLandingSize(const RafterStaySection& rafter, const RafterStayLegs& legs, double rise,
                                        double run, int stayCleat, double drop);

// Rounds the landing to whole multiples of 5. Rows of type 0 round one size
// and derive the other from the stay's slope: up to 45 degrees (45 itself
// included) the height, above it the width. With no rise the slope gives
// nothing and both are rounded.
void RoundRafterStayLanding(int rowType, double theta, double rise, double run, const RafterStaySection& rafter,
                            RafterStayLanding* landing);

// The kind of the hole for the stay at the purlin: a stay of kind 'H' takes
// the hole kind 100000; others the bolt kind 10 when byte 144 is 1, else unset.
int RafterStayHoleKind(int notH, int parameterInt144);

// The stays of the joint (the double at byte 376: 1.0 both sides, 2.0 side 1
// only, 3.0 side 2 only): their data, the landing made by a nested detail
// (a stay cleat, or a welded plate), then each stay with its bolts. rows:
// the purlins' overlap rows (the first is written). 1; 0 after message 554
// (no stay entry) or 25201 (the landing detail failed).
// The part's depth on the line x = 0 (its profile height when missed).
double GetRafterDepthAtOrigin(int part);
// The last haunch of the list (ended by 0, at most 20) that the line x = 0
// pierces in the stay's plane z, and its step there (*step 0 when none).
int FindHaunchUnderStay(const int* haunches, double z, double* step);

int CreateRafterCleatStays(Overlap* rows, qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                           qz_weld_parameters_s* weld, int boltIds[2], int upside);

