// Planar regions as area lists: a list of areas, each an outer loop with
// optional holes, each loop a circular ring of vertices. Building, walking,
// measuring, cleaning, comparing, printing and checking them. The geometry is
// plan (x, y); z rides along with each vertex.
#pragma once

#include <cstdio>

#include "geometry/geo_extrema.h"
#include "geometry/geo_matrix.h"
#include "geometry/geo_point.h"

struct geo_area_a;
struct geo_loop_a;

struct geo_vertex_a {
  int kind;              // 1 for polygon points; inherited by inserted and collected copies
  geo_loop_a* pLoop;     // owning loop
  geo_point_s point;
  geo_vertex_a* pNext;   // ring successor (circular)
  geo_vertex_a* pPrev;
  geo_vertex_a* pNeighbour;  // vertex of another ring at the same place (boolean contacts)
  int Going;             // boolean class: 0 unset, 1 / 3 the two sides, 2 along a shared edge
  int Taken;             // set once the boolean collection has used the vertex
};

struct geo_loop_a {
  int Type;
  geo_vertex_a* pPolygon;  // current vertex, where ring walks begin
  geo_area_a* pArea;
  geo_loop_a* pNext;       // loop added after this one
  geo_loop_a* pPrev;       // loop added before this one
};

struct geo_area_a {
  geo_loop_a* pOuterLoop;
  geo_loop_a* pLoops;      // most recently added loop
  geo_area_a* pNext;       // area added after this one (toward the head)
  geo_area_a* pPrev;       // area added before this one
  geo_extrema_s extrema;   // of the outer loop, z bounds 0
};

struct geo_area_list_a {
  geo_area_a* head;        // most recently added area
  geo_extrema_s extrema;   // of all areas, z bounds 0
};

struct geo_area_cursor_a {
  geo_area_list_a* list;
  geo_area_a* area;
  geo_loop_a* loop;
};

// Construction
geo_area_list_a* geo_area_list_from_polygon(int count, const geo_point_s* points);
geo_area_list_a* geo_area_list_from_polygon_reversed(int count, const geo_point_s* points);
geo_area_list_a* geo_area_list_from_area(geo_area_a* area);
geo_area_a* geo_area_copy(const geo_area_a* area);
int geo_area_list_new_area(geo_area_a** head, geo_area_a** out);
geo_area_a* geo_area_new(geo_area_a** head);
int geo_area_push(geo_area_a* area, geo_area_a** head);
int geo_area_new_loop(geo_area_a* area, int is_hole, int type, geo_loop_a** out);
geo_loop_a* geo_loop_new(geo_area_a* area, int is_hole, int type);
int geo_loop_add_points(geo_loop_a* loop, int count, const geo_point_s* points);
int geo_loop_set_points(geo_loop_a* loop, int count, const geo_point_s* points);
int geo_loop_set_points_reversed(geo_loop_a* loop, int count, const geo_point_s* points);
geo_vertex_a* geo_loop_add_vertex(geo_loop_a* loop, const geo_point_s* point, int kind);
geo_vertex_a* geo_vertex_insert_after(geo_vertex_a* vertex, const geo_point_s* point);
geo_vertex_a* geo_vertex_alloc();
int geo_area_adopt_loop(geo_area_a* area, geo_loop_a* loop);
int geo_area_list_append(geo_area_list_a** list, geo_area_list_a** other);

// Traversal
geo_area_cursor_a* geo_area_cursor_create(geo_area_list_a* list);
int geo_area_cursor_next_area(geo_area_cursor_a* cursor);
// *points is null or an array from an earlier call of these walks (it is
// replaced); release the last one with geo_area_points_free.
int geo_area_cursor_next_loop(geo_area_cursor_a* cursor, int* count, geo_point_s** points);
int geo_area_points_free(int* count, geo_point_s** points);
int geo_area_cursor_free(geo_area_cursor_a* cursor);
int geo_loop_points(int* count, geo_point_s** points, const geo_loop_a* loop);

// Release
void geo_area_list_free(geo_area_list_a* list);
int geo_area_list_destroy(geo_area_list_a** list);
void geo_area_free(geo_area_a* area);
void geo_loop_free(geo_loop_a* loop);

// Measures and queries
int geo_area_update_extrema(geo_area_a* area);
int geo_area_list_update_extrema(geo_area_list_a* list);
int geo_area_list_extrema(geo_area_list_a* list, geo_extrema_s* out);
double geo_area_list_area(const geo_area_list_a* list);
bool geo_area_list_transform(geo_area_list_a** list, const geo_matrix_s* m);
bool geo_area_list_move(geo_area_list_a** list, const geo_point_s* v);
int geo_points_inside_polygon(int n, const geo_point_s* points, int m, const geo_point_s* polygon, double tol);
int geo_point_in_area(const geo_point_s* point, const geo_area_a* area);
// Signed plan area of one ring (counter-clockwise positive); 0 for null.
double geo_loop_area(const geo_loop_a* loop);
// 1 when the ring runs counter-clockwise in plan.
int geo_loop_is_ccw(const geo_loop_a* loop);
int geo_loop_vertex_count(const geo_loop_a* loop);

// Clean-up
int geo_polygon_remove_duplicates(int* count, geo_point_s* points);
int geo_polygon_remove_collinear(int* count, geo_point_s* points);
int geo_polygon_clean(int* count, geo_point_s* points);
int geo_polygon_delete_point(int index, int* count, geo_point_s* points);
int geo_points_collinear(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c);
int geo_loop_remove_collinear(geo_loop_a* loop);
int geo_area_list_remove_collinear(geo_area_list_a* list);

// Comparison: 0 equal, 2 different points, 3 different vertex counts, 4 loops
// that do not correspond, 5 different area counts, -1 null or no area.
int geo_loop_compare_points(int count_ref, const geo_point_s* ref, int count_res, const geo_point_s* res);
int geo_area_list_compare_polygon(int count, const geo_point_s* ref, geo_area_list_a* list);
int geo_area_compare(const geo_area_a* a, const geo_area_a* b);
int geo_area_list_compare(geo_area_list_a* a, geo_area_list_a* b);

// Printing and consistency checks
void geo_area_list_fprint(const geo_area_list_a* list, FILE* file);
void geo_area_fprint(const geo_area_a* area, FILE* file);
void geo_loop_fprint(const geo_loop_a* loop, FILE* file);
void PrintAreaListInternals(const geo_area_list_a* list);
void PrintLoopInternals(const geo_loop_a* loop);
int CheckAreaListInternals(geo_area_list_a* list, int allow_marks, int clear_marks, int print);
int CheckLoopInternals(geo_loop_a* loop, int allow_marks, int clear_marks, int print);

// The module's two trace switches (off at start).
void geo_area_set_compare_trace(int on);
void geo_boolean_set_trace(int on);
int geo_boolean_trace();
