// Shaping one Plenstrip member end: cut to the setting point with a flat
// return across it, the top and bottom notches, and the end's sizes recorded
// on the member for the production transfer. Each works in the member's own
// system (x along it, y over its depth, z across its width) and gives the
// work plane back as it found it.
//
// InOut chooses the face of the web that the return stands on: 1 the inner
// face (the return toward the flanges, Return - t wide), 0 the outer face.
#pragma once

#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "geometry/geo_point.h"
#include "libJointSub/qz_joint_records.h"

// Fits M at the setting point and joins a return plate "PLATE" to the end
// between the two notch depths; the union's result (nonzero: joined), 0 when
// the section is not a Plenstrip's (its lines say why on standard output).
int FormEndReturn(int M, double Return, double TopNotchDepth, double BottomNotchDepth, qz_joint_s* joint,
                  geo_point_s* Setting, int InOut);

// Cuts the two notches across M's full width with cutters "NOTCH" 1 mm
// larger than each notch, deleted again; nothing when the setting point is
// at neither end of M. Always 0.
int CutEndNotches(int M, double TopNotchLen, double TopNotchDepth, double BottomNotchLen, double BottomNotchDepth,
                  qz_joint_s* joint, geo_point_s* Setting);

// Writes the end's "Point0..." (the end nearer M's origin) or "Point1..."
// attributes and its "Joint ID 0" or "Joint ID 1", each updated when M
// already holds it, else inserted. 1 when every attribute call succeeded.
int WriteEndNotchAttributes(int M, double Return, double TopNotchLen, double TopNotchDepth, double BottomNotchLen,
                            double BottomNotchDepth, int InOut, geo_point_s* Setting, int jointId);

// The part attributes of the parts made at a member end: the host's own
// assembly numbering, the part numbering "-2147483647", the name, and the
// joint's material and its ints at bytes 52 and 56.
void SetEndPartAttributes(qz_joint_s* joint, const char* name);
