// Shaping of created parts: cuts by other parts, unions, weld cuts, cuts by
// a temporary plate, fittings and line cuts by planes, polygon-corner
// chamfers, and the round plate made of a chamfered square. Each answers the
// host's result (non-zero on success), 0 otherwise.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_part_record.h"

enum : int {
  QZ_CUT_PART = 11,
  QZ_CUT_UNION = 38,
  QZ_CUT_WELD = 39,
};

int qz_cut(int cutting_part, int part);
int qz_part_union(int first_part, int second_part);
int qz_weld_cut(int first_part, int second_part);
// Cuts part with a plate made for the purpose (attributes "CUT_PLATE", class
// 99, the given position), which is deleted again.
int qz_cut_with_plate(int part, const geo_point_s* p1, const geo_point_s* p2, double dimension1, double dimension2,
                      double dx1, double dx2, int in_plane, double dly, int rotation, double drot, int depth,
                      double dlz);
// The vertical plane through p1 and p2 of the current work plane.
int qz_fitting(int part, const geo_point_s* p1, const geo_point_s* p2);
int qz_line_cut(int part, const geo_point_s* p1, const geo_point_s* p2);
// The plane through three points.
int qz_3d_fitting(int part, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3);
int qz_3d_line_cut(int part, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3);
int qz_chamfer_polygon_vertex(int plate, int vertex, int type, double x_size, double y_size, double z_size1,
                              double z_size2, const qz_polygon_s* polygon);
int qz_chamfer_polygon_vertex_xy(int plate, int vertex, int type, double x_size, double y_size,
                                 const qz_polygon_s* polygon);
// A plate round the first point through the second, in the plane of all three;
// 0, with a line saying so, when the host refuses that plane.
int qz_round_plate(double thickness, geo_point_s* centre, geo_point_s* radius_point, geo_point_s* third);
