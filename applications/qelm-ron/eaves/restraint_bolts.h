// The bolts of a purlin restraint: on a member's two web gauge lines (joining
// an existing group at a hole or making a new one with its packer plates),
// hole groups through the strut on marked lines, two rows through a bottom
// flange, and the strut's factory fitting. Structure values: 110 makes
// bolts; 100000 a hole group through the member alone, and a line so marked
// never adds parts to an existing group.
#pragma once

#include "applications/qelm-ron/eaves/restraint_geometry.h"
#include "libJointSub/qz_joint_records.h"

// Bytes 0, 4, 16 = 1; 12 = 2; 20 and 28 unset; 24 = 110; diameter 16.0;
// tolerance 2.0; the slots, offsets and spacings at 56, 64, 80, 88, 96, 136,
// 944, 1752 and 1776 = 0; size type "M". No other byte changes.
void SetRestraintBoltDefaults(qz_screw_parameters_s* bolt);

// Whether two gauges are one bolt line (within 0.5 of each other: a section
// with a single bolt line, its second back mark 0).
bool OneBoltLine(double upperGauge, double lowerGauge);
// The member's bolt lines: gauges on one line are bolted once, with an
// ordinary bolt when either value is one, so what the line joins keeps its bolt.
// kinds[] gets the lines' structure values; the answer is their count, 1 or 2.
int GaugeLineKinds(double upperGauge, double lowerGauge, const int structure[2], int kinds[2]);

// In the member's system, at the point's x: for the upper (index 0) and then
// the lower gauge, a web hole on the gauge takes the parts into its group
// (unless the line is marked 100000; a group holding both lines' holes takes
// them once); without one a new group (length 120)
// runs from (x, gauge, point z) by -point y across, through the member and
// the parts and followed by their packer plates' bolts, or, marked 100000,
// through the member alone.
void BoltAtGaugeLines(int member, const geo_point_s* point, double upperGauge, double lowerGauge,
                      const int structure[2], int partCount, const int* parts, const char* standard, double diameter);
// Hole groups (length 50) through the part alone on the member's gauge lines
// marked 100000; the other lines are skipped.
void BoltFactoryLines(int part, int member, const geo_point_s* point, double upperGauge, double lowerGauge,
                      const int structure[2], int unused, const int* unusedList, const char* standard,
                      double diameter, int unusedType);
// Two rows a pitch apart centred on the start's x through the member's bottom
// flange: a flange hole there (below the axis, at start z + the record's byte
// 88) takes the parts (unless the record's kind is 100000); else a group
// (length 40) along x from (x, -depth / 2, start z).
void BoltFlangePair(int member, const geo_point_s* start, double pitch, double depth, qz_screw_parameters_s bolt,
                    int partCount, const int* parts, const char* standard);
// The flange bolts through an eaves member of this profile: their diameter (16 on the wide type, else 12), the
// pitch of their two rows (86, else 75) and how far along x the rows' middle lies from the stiffener point (0,
// else 23).
double EavesFlangeBoltDiameter(const qz_profile_data_s& profile);
double EavesFlangeBoltPitch(const qz_profile_data_s& profile);
double EavesFlangeBoltShift(const qz_profile_data_s& profile);
// The stiffener's own holes (when there is one: slotted hole groups through
// it alone, on the rows below, where those bolts pass through its lower
// flange) and the rows through the eaves member's bottom flange at its flange
// back mark with the strut (when given). The stiffener's back mark is not
// read.
void BoltEavesStiffener(int eaves, qz_profile_data_s profile, const geo_point_s* stiffenerPoint, int stiffener,
                        double stiffenerDepth, double stiffenerBackMark, int strut, RestraintSystem member,
                        double bottomFlangeBack, const char* standard);
// At each cleat (placed by its length and third back mark; the cleats are
// the part unions' answers, a failed union (0) placing nothing) the strut's two
// gauge lines are bolted through the strut alone (diameter 12): factory 1
// makes them hole groups and the strut's "FACTORY_FIT" "Factory Assembled";
// any other value makes ordinary bolts and deletes a present "FACTORY_FIT".
// Always 1.
int SetStrutFactoryFit(int strut, const int cleats[2], const char* standard, int factory);
