// Test entries of the joints harness for the ties and struts: the bay
// ordering and checks, the side-rail strut cleats, the strut runs of a tiled
// roof and the tie-end sub-joint, each run by the requests of the sample
// models testdata/models/bay_*.json, wall_strut_cleats.json,
// tiled_roof*.json and tie_end_joints.json. Inputs as the tie macros take
// them: input 1 the first rafter (or column), input 2 the second, input 3
// the purlins (or rails). Each prints what it found and answers 1, or 0 as
// a shipped macro answers a refusal: when what it drives refused (nothing
// made). The bay entries 91 and 98 refuse a part picked twice (a rafter or
// column as both or as a purlin or rail too, a purlin or rail twice) before
// anything is made, as the shipped bay macros do: its cause on standard
// error, message 101153 and the status failed.
#pragma once

#include "libJointSub/macro_sfun.h"

// Side-rail strut cleats: in the bay work plane of the first column and the
// first rail, a tie "QELM-RON-DXFM" between each pair of neighbouring rails
// at "harness_at" along the bay (from the first column toward the second),
// with a strut cleat where the upper rail is a
// side rail (facing by GetPurlinPairFacing), the cleats recorded at tie
// position 0; then, as the bay ties macro goes on, the tie-end sub-joints of
// that position (straight ties, a wall bay, every wire flag 1: each tie's end
// joined to its cleat or fitted at its rail) and the cleats bolted.
// Prints "pair <b> facing <f> side <s> cleat <id> tie <id>" and
// "tie_end_joints=<result>". Rails too far apart across for a pair's cleat to
// hold the tie's end refuse first, as the tie run does: message 100506,
// nothing made, 0.
int HarnessStrutCleats91(qz_macro_s* macro);
// The strut runs over the bay, its length from GetBayLength: prints
// "bay_length=%.3f" and "strut_runs=<result>"; a refusal's message is shown
// as the strut rows show it (100701 failing the run) and answers 0.
int HarnessStrutRuns98(qz_macro_s* macro);
// One tie-end sub-joint from the attributes "harness_purlin", "harness_below",
// "harness_above", "harness_cleat", "harness_bay", "harness_wire" (ints),
// "harness_offset", "harness_inset" (doubles) and "harness_kind" (its first
// letter): prints "tie_end_joint=<id>"; answers 0 when no joint was made.
int HarnessTieEndJoint99(qz_macro_s* macro);
// OrderBayPurlins with "tietype" (0 when absent) and "harness_order_flag"
// (1 when absent), then the bay's checks. Prints "kind=", "slope=%.3f",
// "order=<ids>", "facing=<code of each neighbouring pair>",
// "perpendicular=", "bay_length=%.3f", "same_depth=", "eaves_beam=".
int HarnessBayOrdering100(qz_macro_s* macro);

// The bracing flows by "harness_flow": "strut_rows" (PlaceStrutRows on the
// macro; prints "strut_rows=<0 or the refusal>"), "wire_rope_bracing"
// (CreateWireRopeBracing of the bolt group ids
// in "harness_bolts", a list ended by 0 ("0" alone: the macro's own input)),
// "wire_ropes" (the bay of inputs 1-3 ordered, then PlaceWireRopes with the
// pairs in "harness_wire", "harness_ties" tie positions and the spacing flag
// "harness_spacing"; prints "bay_length=%.3f"), "holes_near" (prints
// "holes=<n>" and "hole <id> <index> <x> <y> <z>" for FindBoltHolesNear of
// "harness_part" at "harness_at" within "harness_tolerance", kind
// "harness_kind", then "wire_hole=<index>"), "purlin_strut" (CreatePurlinStrut
// of "tietype" between the purlins of inputs 1 and 2 at the global point
// "harness_x", "harness_y", "harness_z"; prints "purlin_strut=<id>"),
// "bolt_axis" (BoltAxisEndPoints of bolt "harness_index" of the group
// "harness_group"; prints "entry x y z exit x y z" in the global plane),
// "nut_plate" and "washer_plate" (CreateNutPlate, CreateWasherPlate at the
// global point "harness_x", "harness_y", "harness_z" with circumradius
// "harness_r" and thickness "harness_t"; prints "nut_plate=<id>" or
// "washer_plate=<id>").
int HarnessBracing94(qz_macro_s* macro);

#define QZ_TIES_HARNESS_MACRO_ENTRIES(X) \
  X(91, HarnessStrutCleats91)            \
  X(94, HarnessBracing94) X(98, HarnessStrutRuns98) X(99, HarnessTieEndJoint99) X(100, HarnessBayOrdering100)
