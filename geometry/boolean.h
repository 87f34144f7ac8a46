// Union, intersection and difference of area lists in plan, and the spatial
// relation of two areas. The core links the contact points of the two lists'
// rings, classifies every vertex as running inside or outside the other
// region, and collects the result rings by walking the classified vertices
// from ring to ring.
#pragma once

#include <vector>

#include "geometry/area_list.h"

// Operation codes.
enum {
  GEO_BOOLEAN_UNION = 1,
  GEO_BOOLEAN_INTERSECTION = 2,
  GEO_BOOLEAN_DIFFERENCE = 3,  // first operand less the second
};

enum geoAreaSpatialRelation_e {
  GEO_AREA_NULL = 0,
  GEO_AREA_APART = 1,         // boxes do not overlap
  GEO_AREA_TOUCHING = 2,      // boxes overlap, no shared region, neither inside the other
  GEO_AREA_OVERLAPPING = 3,
  GEO_AREA_FIRST_INSIDE = 4,
  GEO_AREA_SECOND_INSIDE = 5,
  GEO_AREA_NO_GEOMETRY = 255,  // an area without outer loop or vertex
};

namespace geometry {
// 1 and the result in *out, or 0; consumes its inputs (the holders become
// null) whenever it returns 1 and for the empty results it returns 0 for.
int AreaListBoolean(geo_area_list_a** a, geo_area_list_a** b, geo_area_list_a** out, int operation);
// The points of the first ring of the intersection of two polygons.
std::vector<geo_point_s> PolygonIntersection(std::vector<geo_point_s>& a, std::vector<geo_point_s>& b);
}  // namespace geometry

// The relation of the two regions, whatever the orientation of their rings;
// one area lies inside the other when their common region is all of it.
geoAreaSpatialRelation_e SolveAreaSpatialRelation(const geo_area_a* a, const geo_area_a* b);

// 1, or -1 after an inconsistency; *out = the collected list (null when
// nothing was collected); 0 for a null a; with a null b *out = a and 1.
// Inserts contact vertices into and marks both inputs.
int geo_area_list_boolean_core(geo_area_list_a* a, geo_area_list_a* b, int operation, geo_area_list_a** out);

// Cleans and reorients the point arrays in place; a new list or null.
geo_area_list_a* geo_polygon_boolean(int count_a, geo_point_s* a, int count_b, geo_point_s* b, int operation);
// Combines a polygon into the list in place; 1 when the list is then set.
int geo_area_list_add_polygon(geo_area_list_a** list, int count, geo_point_s* points, int operation);
int geo_area_list_subtract_area(const geo_area_a* area, geo_area_list_a** list);

int geo_boolean_set_status(int status);
int geo_boolean_get_status();

// Steps of the core, exposed for their own tests.
void geo_mark_intersections(geo_area_list_a* a, geo_area_list_a* b);
void geo_mark_area_against_list(geo_area_a* area, geo_area_list_a* list);
void geo_mark_loop_vertices(geo_loop_a* l, geo_loop_a* m);
void geo_mark_loop_edges(geo_loop_a* l, geo_loop_a* m);
int geo_mark_vertex_on_edge(geo_vertex_a* p, geo_vertex_a* q);
int geo_point_foot_on_edge(const geo_point_s* p, const geo_point_s* a, const geo_point_s* b, geo_point_s* foot);
int geo_mark_edge_pair(geo_vertex_a* p, geo_vertex_a* q);
int geo_mark_crossing(geo_vertex_a* p, geo_vertex_a* q);
int geo_edge_crossing(const geo_vertex_a* p, const geo_vertex_a* q, geo_point_s* x, double* s, double* t);
geo_vertex_a* geo_vertex_insert_or_find(geo_vertex_a* v, const geo_point_s* x);
void geo_classify_lists(geo_area_list_a* a, geo_area_list_a* b, int operation);
void geo_classify_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other);
void geo_classify_vertex(geo_vertex_a* p);
int geo_vertex_on_shared_edge(const geo_vertex_a* v);
void geo_reclassify_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other);
int geo_reclassify_vertex(geo_vertex_a* v, int operation, int default_class);
void geo_classify_uncrossed_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other);
int geo_loop_inside_list(const geo_loop_a* loop, const geo_area_a* area, const geo_area_list_a* other);
geo_vertex_a* geo_find_start_vertex(geo_area_list_a* a, geo_area_list_a* b, int wanted);
geo_area_list_a* geo_collect_areas(geo_area_list_a* a, geo_area_list_a* b, int operation);
geo_area_a* collect_area(geo_vertex_a* start, int operation);
