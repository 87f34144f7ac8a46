// Bolt rows of two supported members bolted to one supporting member from its
// two sides (the joint's first and second secondary against its primary):
// each member's top and bottom edge offsets, the rows both members share and
// the rows of one member only, the end plate's length and profile, and the
// bolt group through the member that carries the bolt line and the primary.
//
// Geometry is in the current work plane: x along the first member away from
// the primary's face on its side, y up. The first member's section is taken
// in the plane x = gap + plate thickness, the second's beyond the primary at
// x = -(t + plate thickness + gap), t the primary's web thickness.
//
// Record fields by byte. Bolt record: ints 0 (rows across), 4 (bolts in the
// line), 12, 16 (layout type 1, 2 or 3); doubles 48 (diameter), 72 (hole
// tolerance), 80 (offset along the member), 88, 96 (first bolt offset), the
// spacings across from 128 and along from 936 (element i at + 8 i), 1752 and
// 1760 (edge distances), 1776 and 1784 (end offsets of the line). Parameter
// record doubles: 208, 680 and 688 gaps and 392 and 432 the plate
// thicknesses of the two sides, 320 and 328 the first member's top and
// bottom edge offsets, 264 and 272 the second member's, 488 the end plate
// length, 584 and 624 the clear heights of the first and second member.
#pragma once

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// The outline of a member's box in a vertical plane: bottom and top (y).
struct MemberSection {
  double bottom = 0, top = 0;
};

// State of the last analysis, kept for the process: the first member's top
// less the second's, and which member (1 or 2) carries the bolt line.
struct TwoMemberBoltingState {
  double topDifference = 0;
  int boltLineMember = 0;
};
TwoMemberBoltingState& TwoMemberBolting();

// Fills the bolt record's defaults, measures both members and splits the rows
// by the layout type: bolt keeps the common rows, upper the first member's
// rows above them and lower those below.
void AnalyseTwoMemberBolting(qz_screw_parameters_s* bolt, qz_joint_s* joint, qz_joint_parameters_s* par,
                             qz_screw_parameters_s* upper, qz_screw_parameters_s* lower);
// Makes the bolt group through the member that carries the line (flag 0: the
// one whose rows reach higher, else by the edge offsets) and the primary;
// list holds the two member ids at entries 1 and 2. The group's id, 0 when
// none was made.
int DefineTwoMemberBolts(qz_screw_parameters_s* bolt, qz_joint_s* joint, qz_joint_parameters_s* par, int flag,
                         const int* list);
// The end plate's length (parameter byte 488) and flat-bar profile name (at
// least 60 characters).
void MakeEndPlateProfileName(qz_screw_parameters_s* bolt, qz_joint_parameters_s* par, char* name);

// value unless unset; else 8.0 below a profile width (byte 24) of 200, 10.0
// from it.
double DefaultEightOrTen(qz_profile_data_s profile, double value);
// Size text "M", diameter 20.0 and the hole tolerance where unset.
void DefaultAnalysisBolt(int unused, qz_screw_parameters_s* bolt);
// The first 14 spacings along, the layout type (1 when unset) and its rows.
void DefaultAnalysisSpacings(qz_screw_parameters_s* bolt, qz_joint_parameters_s* par, double shift, double H);
// The edge offsets of both members where unset, from their sections.
void DefaultMemberOffsets(const MemberSection& first, const MemberSection& second, const qz_screw_parameters_s* bolt,
                          qz_joint_parameters_s* par);
// Which of the first member's edge offsets (320, 328) held a value after
// DefaultMemberOffsets.
struct GivenOffsets {
  bool top, bottom;
};
void AlignOffsetsType1(const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par,
                       qz_screw_parameters_s* bolt, GivenOffsets given);
void AlignOffsetsType3(const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par,
                       qz_screw_parameters_s* bolt, GivenOffsets given);
// The row split measured down from the first member's top (type 1) or up from
// its bottom (type 3); the sum of the three counts.
int SplitRowsType1(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                   const MemberSection& first, const MemberSection& second, const qz_joint_parameters_s* par);
int SplitRowsType3(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                   const MemberSection& first, const MemberSection& second, const qz_joint_parameters_s* par);
// The three counts cut or made up to the requested total; the new total.
int TrimRowsToTotal(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L, int requested);
// Layout type 2: the rows centred on both members; s0 and e0 the first and end
// offsets of the bolt record before the analysis.
void PlanTwoMemberRows(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                       const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par, double s0,
                       double e0);
// One member's rows from its top edge offset p down a clear height H: first
// offset, end offsets, count and the bottom edge offset q and zone r.
void PlanSingleSideRows(qz_screw_parameters_s* bolt, double* p, double* q, double shift, double H, double* r);
