// Maintenance of vertex lists: near-duplicate removal (two different rules),
// contour vertex comparison, insertion and exchange, removal and exchange of
// points by index, sorting by distance and extreme vertices in plan.
#pragma once

#include "geometry/geo_contour_vertex.h"
#include "geometry/geo_extrema.h"
#include "geometry/geo_point.h"

namespace geometry {

// Drops each point within squared distance 0.1 of the point before it in the
// input (a run collapses to its first point); with closed, also a last point
// that closes onto the first. 1 when more than two points remain.
int RemoveDuplicatePoints(int* count, geo_point_s* points, int closed);
// Closed contours: drops each record within squared distance 0.1 of the last
// record kept, then a last one that closes onto the first. With fewer than
// three left nothing changes and the result is 0.
int RemoveDuplicateContourVertices(int* count, ContourVertex_s* vertices);
int ContourVertexEqual(const ContourVertex_s* a, const ContourVertex_s* b, double distance, double tolerance);
// Inserts after index (index below the count): 0 done, 1 when the count has
// reached the capacity (or the index is outside the list).
int InsertContourVertex(ContourVertex_s* vertices, int* count, int index, const geo_point_s* p, int value,
                        int capacity);
void SwapContourVertices(ContourVertex_s* a, ContourVertex_s* b);
// index may count from the end (-count .. count - 1); returns the new count.
int RemovePointAt(int index, int* count, geo_point_s* points);
int SwapPointsAt(geo_point_s* points, int i, int j);

typedef int (*PointCompare)(const geo_point_s* a, const geo_point_s* b, const geo_point_s* reference);
void QuickSortPoints(geo_point_s* points, int first, int last, const geo_point_s* reference, PointCompare compare);
// -1 when a is farther from the reference than b, 1 when nearer, 0 when equal.
int CompareDistanceDescending(const geo_point_s* a, const geo_point_s* b, const geo_point_s* reference);
// Farthest first.
void SortPointsByDistance(geo_point_s* points, int n, const geo_point_s* reference);

// Plan extrema into xmin, ymin, xmax, ymax (z members untouched); 0 for null or n < 1.
int ExtremaXY(int n, const geo_point_s* points, geo_extrema_s* out);
// The earliest point whose plan distance is best by more than 0.01.
int NearestPointXY(int n, const geo_point_s* points, const double* position, int* index);
// Nearest to (xmax, ymax), (xmin, ymin), (xmin, ymax), (xmax, ymin): the first k.
int ExtremeVerticesXY(int n, const geo_point_s* points, int* indices, int k);

}  // namespace geometry
