// Geometry of the purlin bracket joint: the planes parallel to the rafter
// web that stand for the bracket faces, lines along a purlin pierced through
// them, how far the purlin must stop short of the bracket, and where its
// wing plate lies against the purlin web.
//
// Each routine takes its result points from a pool of fixed size, counted by
// calls in the current joint run; a routine entered with its pool used up
// prints its message (no line end) and does nothing.
#pragma once

#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// Calls of each routine in the current run of the joint.
struct BracketPointPools {
  int wingPositions = 0;  // FindWingPosition, pool of 2
  int purlinFits = 0;     // CalcPurlinFit, pool of 2
  int crossings = 0;      // PurlinLineCrossPlane, pool of 20
  int planes = 0;         // PlaneParallelRafterWeb, pool of 4
};
// The process-wide counters.
BracketPointPools& BracketPools();

// The three points of the plane through R0, R1, R2 moved by d along its
// normal, toward the side whose x sign is s.
void PlaneParallelRafterWeb(int s, const qz_plane_s& R, double d, geo_point_s* out[3]);
// Where the line along the purlin axis P0-P1, offset by y and z (along the
// plane's y and z) and reaching 2000 beyond both ends, meets the plane Q; 1
// found, 0 not (or pool full).
int PurlinLineCrossPlane(const qz_plane_s& P, geo_point_s* const Q[3], double y, double z, geo_point_s** out);

// What the purlin fit and the wing position read of one purlin.
struct BracketPurlin {
  int sectionCode;
  int side;    // s: +1 or -1
  int upside;  // u: +1 or -1
  qz_plane_s P;
  qz_plane_s R;
  qz_profile_data_s data;
  double bracketThickness;
  double webOffset;
};

// The x at which the purlin's outline clears the plane the gap beyond the
// bracket face; an unset gap becomes 20.0. 0.0 when the pool is full.
double CalcPurlinFit(const BracketPurlin& purlin, double* gap);

// The wing plate of one purlin: its defining line, the line at which it is
// fitted to the bracket face and its depth code (1 outer face, 2 inner).
struct WingPosition {
  geo_point_s* defLine[2] = {nullptr, nullptr};
  geo_point_s* cutLine[2] = {nullptr, nullptr};
  int outPlaneFlag = 0;
};
// Places the wing plate of the purlin (thickness and width given); an unset
// length is worked out from the purlin fit and the bolt set's first
// direction and written back. False (nothing placed) when the pool is full.
bool FindWingPosition(const BracketPurlin& purlin, double* gap, const qz_screw_parameters_s& bolt, double thickness,
                      double width, double* length, WingPosition* out);
