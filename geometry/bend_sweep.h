// Bends: a circular arc of given chord and signed radius in the XY or XZ
// plane, from the origin to (chord, 0, 0). A cross-section is swept along it
// into sections, optionally extended at either end until the end sections
// pass given planes; a line can be intersected with the bend's circle.
//
// Point arrays: the sweep and the merge take the address of a heap array from
// tool_calloc / tool_realloc and the number of points it has room for. Every
// section is written inside the array: when the sections need more room the
// array is grown (tool_realloc, in blocks of 100 points) and the new address
// is stored through the address given. The caller finds (N + 1) * n points.
#pragma once

#include "geometry/geo_line.h"
#include "geometry/geo_point.h"

namespace geometry {

int SweepBendToPlanes(int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane,
                      int* start_flag, int* end_flag, const PlanePoints_s* start_plane, const PlanePoints_s* end_plane);
int SweepBend(int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane);

// Extra sections beyond one end (direction +1 start, -1 end) into scratch,
// which has room for scratch_capacity points; *extra = their number.
void ExtendBendToPlaneXY(int n, const geo_point_s* cross_section, const geo_point_s* end_section, int* flag,
                         const PlanePoints_s* plane, int direction, double alpha, int N, double c, double r,
                         const geo_point_s* centre, int* extra, geo_point_s* scratch, int scratch_capacity);
void ExtendBendToPlaneXZ(int n, const geo_point_s* cross_section, const geo_point_s* end_section, int* flag,
                         const PlanePoints_s* plane, int direction, double alpha, int N, double c, double r,
                         const geo_point_s* centre, int* extra, geo_point_s* scratch, int scratch_capacity);
// Puts the extra sections in front (direction +1, farthest first) or behind
// (direction -1, nearest first) the sections 0 .. N; N grows by extra.
void MergeBendSections(int n, geo_point_s** points, int capacity, int* N, int extra, const geo_point_s* scratch,
                       int direction);
void BendSegmentCount(double c, double r, int* N, double* half_angle);
// Up to two crossings of the line with the bend's circle.
int BendLineIntersection(double c, double r, int plane, const Line_s* line, geo_point_s* arc_points,
                         geo_point_s* line_points, int* count, double* fractions, double* angles);
int BendLineCrossings(double c, double r, int plane, const Line_s* line, geo_point_s* arc_points, int* count,
                      double* fractions, double* angles);

}  // namespace geometry
