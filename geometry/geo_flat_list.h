// The forwarders of the flat function interface that pass their arguments and
// result unchanged: X(result type, flat name, target, parameter list, argument
// list). Included by geo_flat.h (declarations), geo_flat.cpp (definitions)
// and the interface's test. No include guard: each includer defines X.

// Point and vector functions.
X(geo_point_s*, geo_api_point_extension, geo_point_extension,
  (geo_point_s * out, geo_point_s p1, geo_point_s p2, double d, int* status), (out, p1, p2, d, status))
X(geo_point_s*, geo_api_point_add, geo_point_add,
  (geo_point_s * out, const geo_point_s* p, double dx, double dy, double dz), (out, p, dx, dy, dz))
X(geo_point_s*, geo_api_vector_scale, geo_vector_scale, (geo_point_s * v, double factor), (v, factor))
X(geo_point_s*, geo_api_line_plane_intersection, geo_line_plane_intersection,
  (geo_point_s * out, geo_point_s p1, geo_point_s p2, geo_point_s q1, geo_point_s q2, geo_point_s q3, double* t),
  (out, p1, p2, q1, q2, q3, t))
X(geo_point_s*, geo_api_point_projection, geo_point_projection,
  (geo_point_s * out, geo_point_s p1, geo_point_s p2, geo_point_s p), (out, p1, p2, p))
X(void, geo_api_normalize_coord_system, geo_normalize_coord_system,
  (const geo_point_s* origin, geo_point_s* xp, geo_point_s* yp, geo_point_s* zp, double length, int* status),
  (origin, xp, yp, zp, length, status))
X(geo_point_s*, geo_api_point_set, geo_point_set, (geo_point_s * out, double x, double y, double z), (out, x, y, z))
X(double, geo_api_direction_dot_product, geo_direction_dot_product,
  (const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3, const geo_point_s* p4), (p1, p2, p3, p4))
X(geo_point_s*, geo_api_line_line_intersection, geo_line_line_intersection,
  (geo_point_s * out, geo_point_s p1, geo_point_s p2, geo_point_s q1, geo_point_s q2, double* t),
  (out, p1, p2, q1, q2, t))
X(geo_point_s*, geo_api_point_orthogonal, geo_point_orthogonal,
  (geo_point_s * out, geo_point_s p1, geo_point_s p2, double d, int* status), (out, p1, p2, d, status))
X(double, geo_api_vector_dot_product, geo_vector_dot_product, (const geo_point_s* a, const geo_point_s* b), (a, b))
X(geo_point_s*, geo_api_point_difference, geo_point_difference,
  (const geo_point_s* a, const geo_point_s* b, geo_point_s* out), (a, b, out))
X(geo_point_s*, geo_api_cross_product, geo_cross_product,
  (const geo_point_s* a, const geo_point_s* b, geo_point_s* out), (a, b, out))
X(geo_point_s*, geo_api_vector_product, geo_vector_product,
  (geo_point_s * out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3, const geo_point_s* p4),
  (out, p1, p2, p3, p4))

// Geometry operations.
X(int, geo_api_arc_centre_xy, geometry::ArcCentreXY, (const geometry::Line_s* chord, double r, geo_point_s* out),
  (chord, r, out))
X(int, geo_api_arc_centre, geometry::ArcCentre,
  (const geometry::Line_s* chord, double r, double wx, double wy, double wz, geo_point_s* out),
  (chord, r, wx, wy, wz, out))
X(int, geo_api_bend_line_intersection, geometry::BendLineIntersection,
  (double c, double r, int plane, const geometry::Line_s* line, geo_point_s* arc_points, geo_point_s* line_points,
   int* count, double* fractions, double* angles),
  (c, r, plane, line, arc_points, line_points, count, fractions, angles))
X(int, geo_api_arc_end_tangents, geometry::ArcEndTangents,
  (const geo_point_s* P1, const geo_point_s* Pm, const geo_point_s* P2, geo_point_s* t1, geo_point_s* t2),
  (P1, Pm, P2, t1, t2))
X(int, geo_api_planar_difference, geometry::PlanarDifference,
  (const geo_point_s* nA, const geo_point_s* cA, const geo_point_s* nB, const geo_point_s* cB, double L, double wa,
   double wd, double* value),
  (nA, cA, nB, cB, L, wa, wd, value))
X(int, geo_api_polygon_difference, geometry::PolygonDifference,
  (int n, const geo_point_s* a, int m, const geo_point_s* b, double* value), (n, a, m, b, value))
X(int, geo_api_circle_line_intersection_tol_xy, geometry::CircleLineIntersectionTolXY,
  (double cx, double cy, double r, double x1, double y1, double x2, double y2, double* xs, double* ys, double tol),
  (cx, cy, r, x1, y1, x2, y2, xs, ys, tol))
X(int, geo_api_clip_segment_by_plane, geometry::ClipSegmentByPlane,
  (geo_point_s * p1, geo_point_s* p2, const geo_point_s* P0, const geo_point_s* n, int* clipped),
  (p1, p2, P0, n, clipped))
X(int, geo_api_dominant_axis, geometry::DominantAxis, (const geo_point_s* v), (v))
X(int, geo_api_polygon_frame, geometry::PolygonFrame,
  (int n, const geo_point_s* points, geo_point_s* X, geo_point_s* Y, geo_point_s* Z), (n, points, X, Y, Z))
X(int, geo_api_point_towards_midpoint, geometry::PointTowardsMidpoint,
  (geo_point_s * out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C), (out, A, B, C))
X(int, geo_api_arc_centre_from_sagitta, geometry::ArcCentreFromSagitta,
  (const geo_point_s* P1, const geo_point_s* P2, const geo_point_s* P3, double s, geo_point_s* centre,
   double* radius),
  (P1, P2, P3, s, centre, radius))
X(int, geo_api_nearest_point_xy, geometry::NearestPointXY,
  (int n, const geo_point_s* points, const double* position, int* index), (n, points, position, index))
X(int, geo_api_extreme_vertices_xy, geometry::ExtremeVerticesXY,
  (int n, const geo_point_s* points, int* indices, int k), (n, points, indices, k))
X(int, geo_api_polygon_normal, geometry::PolygonNormal, (int n, const geo_point_s* points, geo_point_s* normal),
  (n, points, normal))
X(int, geo_api_perpendicular_vector, geometry::PerpendicularVector, (const geo_point_s* v, geo_point_s* w), (v, w))
X(int, geo_api_extrema_xy, geometry::ExtremaXY, (int n, const geo_point_s* points, geo_extrema_s* out),
  (n, points, out))
X(int, geo_api_find_polygon_corner, geometry::FindPolygonCorner,
  (const geo_point_s* points, int n, geo_point_s* vertex, geo_point_s* next, geo_point_s* previous),
  (points, n, vertex, next, previous))
X(int, geo_api_plane_normal, geometry::PlaneNormal,
  (const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, geo_point_s* normal, double* d),
  (A, B, C, normal, d))
X(int, geo_api_arc_point_count, geometry::ArcPointCount, (const double* P1, const double* P2, double r, double t, int m),
  (P1, P2, r, t, m))
X(int, geo_api_is_triangle_clockwise, geometry::IsTriangleClockwise,
  (const geo_point_s* A, const geo_point_s* B, const geo_point_s* C), (A, B, C))
X(int, geo_api_is_polygon_clockwise, geometry::IsPolygonClockwise, (int n, const geo_point_s* points), (n, points))
X(double, geo_api_line_angle, geometry::LineAngle, (const geometry::Line_s* a, const geometry::Line_s* b), (a, b))
X(int, geo_api_rings_differ, geometry::RingsDiffer, (int n, const geo_point_s* a, const geo_point_s* b), (n, a, b))
X(int, geo_api_remove_non_convex_vertices, geometry::RemoveNonConvexVertices,
  (int* count, geo_point_s* points, const geo_point_s* normal), (count, points, normal))
X(int, geo_api_offset_edge_xy, geometry::OffsetEdgeXY, (double s, geo_point_s* start, geo_point_s* end),
  (s, start, end))
X(int, geo_api_offset_polygon_xy, geometry::OffsetPolygonXY, (int n, geo_point_s* points, double s), (n, points, s))
X(int, geo_api_offset_corner_xy, geometry::OffsetCornerXY,
  (double s, const geo_point_s* corner, const geo_point_s* previous, const geo_point_s* next, double* out),
  (s, corner, previous, next, out))
X(int, geo_api_perpendicular_basis, geometry::PerpendicularBasis,
  (const geo_point_s* n, geo_point_s* u, geo_point_s* v), (n, u, v))
X(int, geo_api_polygon_plane, geometry::PolygonPlane, (int n, const geo_point_s* points, geo_point_s* normal, double* d),
  (n, points, normal, d))
X(int, geo_api_plane_plane_intersection, geometry::PlanePlaneIntersection,
  (geo_point_s * out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1, const geo_point_s* Q2,
   const geo_point_s* A, const geo_point_s* B, const geo_point_s* C),
  (out1, out2, P, Q1, Q2, A, B, C))
X(int, geo_api_plane_plane_intersection_local, geometry::PlanePlaneIntersectionLocal,
  (geo_point_s * out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1, const geo_point_s* Q2,
   const geo_point_s* A, const geo_point_s* B, const geo_point_s* C),
  (out1, out2, P, Q1, Q2, A, B, C))
X(int, geo_api_planes_coincide, geometry::PlanesCoincide,
  (double dA, const geo_point_s* nA, double dB, const geo_point_s* nB, int flag, double l, double m),
  (dA, nA, dB, nB, flag, l, m))
X(int, geo_api_point_within_span, geometry::PointWithinSpan, (const geometry::Line_s* line, const geo_point_s* P),
  (line, P))
X(int, geo_api_point_line_side_xy, geometry::PointLineSideXY, (const geometry::Line_s* line, const geo_point_s* Q),
  (line, Q))
X(double, geo_api_ray_plane_distance, geometry::RayPlaneDistance,
  (const geo_point_s* S, const geo_point_s* v, const geo_point_s* P0, const geo_point_s* n), (S, v, P0, n))
X(double, geo_api_point_plane_distance, geometry::PointPlaneDistance,
  (const geo_point_s* P, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C), (P, A, B, C))
X(int, geo_api_point_arc_relation, geometry::PointArcRelation,
  (const geometry::Line_s* chord, double r, const geo_point_s* Q), (chord, r, Q))
X(double, geo_api_point_segment_distance, geometry::PointSegmentDistance,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(int, geo_api_point_lists_differ, geometry::PointListsDiffer, (int n, const geo_point_s* a, const geo_point_s* b),
  (n, a, b))
X(int, geo_api_is_polygon_planar_default, geometry::IsPolygonPlanarDefault, (int n, const geo_point_s* points),
  (n, points))
X(int, geo_api_is_polygon_planar, geometry::IsPolygonPlanar, (int n, const geo_point_s* points, double tolerance),
  (n, points, tolerance))
X(int, geo_api_point_on_circle_towards, geometry::PointOnCircleTowards,
  (geo_point_s * out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, const geo_point_s* D),
  (out, A, B, C, D))
X(int, geo_api_project_point_on_plane, geometry::ProjectPointOnPlane,
  (geo_point_s * out, const geo_point_s* P, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C,
   double* signed_distance),
  (out, P, A, B, C, signed_distance))
X(int, geo_api_rotate_points_about_axis, geometry::RotatePointsAboutAxis,
  (double degrees, const geo_point_s* a, const geo_point_s* C, int n, geo_point_s* points), (degrees, a, C, n, points))
X(int, geo_api_contour_vertex_equal, geometry::ContourVertexEqual,
  (const geometry::ContourVertex_s* a, const geometry::ContourVertex_s* b, double distance, double tolerance),
  (a, b, distance, tolerance))
X(double, geo_api_segment_segment_distance, geometry::SegmentSegmentDistance,
  (const geometry::Line_s* a, const geometry::Line_s* b), (a, b))
X(void, geo_api_sort_points_by_distance, geometry::SortPointsByDistance,
  (geo_point_s * points, int n, const geo_point_s* reference), (points, n, reference))
X(int, geo_api_bend_line_crossings, geometry::BendLineCrossings,
  (double c, double r, int plane, const geometry::Line_s* line, geo_point_s* arc_points, int* count,
   double* fractions, double* angles),
  (c, r, plane, line, arc_points, count, fractions, angles))
X(int, geo_api_remove_duplicate_points, geometry::RemoveDuplicatePoints, (int* count, geo_point_s* points, int closed),
  (count, points, closed))
X(int, geo_api_remove_duplicate_contour_vertices, geometry::RemoveDuplicateContourVertices,
  (int* count, geometry::ContourVertex_s* vertices), (count, vertices))
X(int, geo_api_circle_line_intersection_xy, geometry::CircleLineIntersectionXY,
  (double cx, double cy, double r, double x1, double y1, double x2, double y2, double* xs, double* ys),
  (cx, cy, r, x1, y1, x2, y2, xs, ys))
X(int, geo_api_circumcentre, geometry::Circumcentre,
  (geo_point_s * out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C), (out, A, B, C))
X(double, geo_api_arc_rise, geometry::ArcRise,
  (double x1, double y1, double z1, double x2, double y2, double z2, double cx, double cy, double cz, int flag),
  (x1, y1, z1, x2, y2, z2, cx, cy, cz, flag))
X(double, geo_api_arc_rise_from_radius, geometry::ArcRiseFromRadius, (double L, double r), (L, r))
X(geo_point_s*, geo_api_arc_midpoint, geometry::ArcMidpoint,
  (geo_point_s * out, const geo_point_s* S, const geo_point_s* E, const geo_point_s* C, int flag),
  (out, S, E, C, flag))
X(double, geo_api_arc_radius_from_rise, geometry::ArcRadiusFromRise, (double L, double q), (L, q))
X(int, geo_api_circumcentre_xy, geometry::CircumcentreXY,
  (geo_point_s * out, geo_point_s* A, geo_point_s* B, geo_point_s* C), (out, A, B, C))
X(int, geo_api_insert_contour_vertex, geometry::InsertContourVertex,
  (geometry::ContourVertex_s * vertices, int* count, int index, const geo_point_s* p, int value, int capacity),
  (vertices, count, index, p, value, capacity))
X(int, geo_api_extend_line, geometry::ExtendLine,
  (geo_point_s * out, const geo_point_s* p1, const geo_point_s* p2, double s), (out, p1, p2, s))
X(int, geo_api_line_line_distance, geometry::LineLineDistance,
  (double* distance, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1, const geo_point_s* b2,
   double* t1, double* t2, int* parallel, double* overlap),
  (distance, a1, a2, b1, b2, t1, t2, parallel, overlap))
X(int, geo_line_line_intersection_in_plane, geometry::LineLineIntersection,
  (geo_point_s * X, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1, const geo_point_s* b2,
   const geo_point_s* n, double* t1, double* t2),
  (X, a1, a2, b1, b2, n, t1, t2))
X(int, geo_api_line_line_closest_point, geometry::LineLineClosestPoint,
  (const geometry::Line_s* a, const geometry::Line_s* b, geo_point_s* X, double* t1, double* t2), (a, b, X, t1, t2))
X(int, geo_api_line_line_intersection_xy, geometry::LineLineIntersectionXY,
  (geo_point_s * X, const geometry::Line_s* a, const geometry::Line_s* b, double* t1, double* t2), (X, a, b, t1, t2))
X(int, geo_api_offset_segment_xy, geometry::OffsetSegmentXY,
  (const geometry::Line_s* in, double s, geometry::Line_s* out), (in, s, out))
X(int, geo_api_line_plane3_intersection, geometry::LinePlane3Intersection,
  (geo_point_s * X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* A, const geo_point_s* B,
   const geo_point_s* C, double* t),
  (X, p1, p2, A, B, C, t))
X(int, geo_api_line_plane_intersection_normal, geometry::LinePlaneIntersection,
  (geo_point_s * X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P0, const geo_point_s* n,
   double* t),
  (X, p1, p2, P0, n, t))
X(int, geo_api_frame_from_three_points, geometry::FrameFromThreePoints,
  (const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z, double s), (O, X, Y, Z, s))
X(int, geo_api_make_polygon_counter_clockwise, geometry::MakePolygonCounterClockwise, (int n, geo_point_s* points),
  (n, points))
X(int, geo_api_make_contour_counter_clockwise, geometry::MakeContourCounterClockwise,
  (int n, geometry::ContourVertex_s* vertices), (n, vertices))
X(int, geo_api_offset_polyline_xy, geometry::OffsetPolylineXY,
  (int n, const geo_point_s* points, double s, geo_point_s* out), (n, points, s, out))
X(void, geo_api_merge_bend_sections, geometry::MergeBendSections,
  (int n, geo_point_s** points, int capacity, int* N, int extra, const geo_point_s* scratch, int direction),
  (n, points, capacity, N, extra, scratch, direction))
X(int, geo_api_side_point, geometry::SidePoint,
  (geo_point_s * out, const geo_point_s* P, const geo_point_s* Q, double a), (out, P, Q, a))
X(double, geo_api_point_distance, geo_point_distance, (const geo_point_s* a, const geo_point_s* b), (a, b))
X(double, geo_api_point_distance_xy, geo_point_distance_xy, (const geo_point_s* a, const geo_point_s* b), (a, b))
X(double, geo_api_point_line_distance, geometry::PointLineDistance,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(double, geo_api_point_line_distance_xy, geometry::PointLineDistanceXY,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(double, geo_api_point_line_distance_squared, geometry::PointLineDistanceSquared,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(double, geo_api_point_line_distance_xy_squared, geometry::PointLineDistanceXYSquared,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(int, geo_api_point_near_line, geometry::PointNearLine,
  (const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, const double* r, double* t), (p1, p2, P, r, t))
X(int, geo_api_point_near_segment, geometry::PointNearSegment,
  (const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double r), (p1, p2, P, r))
X(int, geo_api_offset_point_sideways, geometry::OffsetPointSideways,
  (const geometry::Line_s* line, double s, geo_point_s* out), (line, s, out))
X(double, geo_api_signed_distance_to_ring, geometry::SignedDistanceToRing,
  (const geo_point_s* P, int n, const geo_point_s* ring, const geo_point_s* normal), (P, n, ring, normal))
X(int, geo_api_project_point_on_line, geometry::ProjectPointOnLine,
  (geo_point_s * out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double* t),
  (out, p1, p2, P, t))
X(double, geo_api_point_segment_distance_xy, geometry::PointSegmentDistanceXY,
  (const geometry::Line_s* line, const geo_point_s* P), (line, P))
X(double, geo_api_point_segment_distance_xy_squared, geometry::PointSegmentDistanceXYSquared,
  (const geometry::Line_s* line, const geo_point_s* P, double min_squared_length), (line, P, min_squared_length))
X(double, geo_api_point_distance_squared, geo_point_distance_squared, (const geo_point_s* a, const geo_point_s* b),
  (a, b))
X(double, geo_api_point_distance_xy_squared, geo_point_distance_xy_squared,
  (const geo_point_s* a, const geo_point_s* b), (a, b))
X(int, geo_api_arc_points_xy, geometry::ArcPointsXY,
  (const geo_point_s* C, const geo_point_s* S, const geo_point_s* E, int n, geo_point_s* out), (C, S, E, n, out))
X(int, geo_api_points_on_positive_side, geometry::PointsOnPositiveSide,
  (const geo_point_s* points, int count, const geometry::PlanePoints_s* plane), (points, count, plane))
X(double, geo_api_polygon_area, geometry::PolygonArea, (int n, const geo_point_s* points), (n, points))
X(double, geo_api_polygon_area_xy, geometry::PolygonAreaXY, (int n, const geo_point_s* points), (n, points))
X(void, geo_api_reverse_polygon, geometry::ReversePolygon, (int n, geo_point_s* points), (n, points))
X(double, geo_api_contour_area_xy, geometry::ContourAreaXY, (int n, const geometry::ContourVertex_s* vertices),
  (n, vertices))
X(void, geo_api_swap_points, geometry::SwapPoints, (geo_point_s * a, geo_point_s* b), (a, b))
X(int, geo_api_sweep_bend, geometry::SweepBend,
  (int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane),
  (n, points, capacity, N, c, r, plane))
X(int, geo_api_sweep_bend_to_planes, geometry::SweepBendToPlanes,
  (int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane, int* start_flag, int* end_flag,
   const geometry::PlanePoints_s* start_plane, const geometry::PlanePoints_s* end_plane),
  (n, points, capacity, N, c, r, plane, start_flag, end_flag, start_plane, end_plane))
X(double, geo_api_vector_angle, geometry::VectorAngle, (const geo_point_s* a, const geo_point_s* b), (a, b))
X(void, geo_api_bend_segment_count, geometry::BendSegmentCount, (double c, double r, int* N, double* half_angle),
  (c, r, N, half_angle))

// Area lists and their booleans.
X(int, geo_api_area_list_add_polygon, geo_area_list_add_polygon,
  (geo_area_list_a * *list, int count, geo_point_s* points, int operation), (list, count, points, operation))
X(int, geo_api_area_list_compare_polygon, geo_area_list_compare_polygon,
  (int count, const geo_point_s* ref, geo_area_list_a* list), (count, ref, list))
X(int, geo_api_area_list_compare, geo_area_list_compare, (geo_area_list_a * a, geo_area_list_a* b), (a, b))
X(int, geo_api_area_list_boolean, geometry::AreaListBoolean,
  (geo_area_list_a * *a, geo_area_list_a** b, geo_area_list_a** out, int operation), (a, b, out, operation))
X(double, geo_api_area_list_area, geo_area_list_area, (const geo_area_list_a* list), (list))
X(int, geo_api_area_list_destroy, geo_area_list_destroy, (geo_area_list_a * *list), (list))
X(int, geo_api_area_points_free, geo_area_points_free, (int* count, geo_point_s** points), (count, points))
X(int, geo_api_area_list_append, geo_area_list_append, (geo_area_list_a * *list, geo_area_list_a** other),
  (list, other))
X(int, geo_api_area_list_new_area, geo_area_list_new_area, (geo_area_a * *head, geo_area_a** out), (head, out))
X(geo_vertex_a*, geo_api_vertex_alloc, geo_vertex_alloc, (), ())
X(int, geo_api_area_new_loop, geo_area_new_loop, (geo_area_a * area, int is_hole, int type, geo_loop_a** out),
  (area, is_hole, type, out))
X(int, geo_api_loop_add_points, geo_loop_add_points, (geo_loop_a * loop, int count, const geo_point_s* points),
  (loop, count, points))
X(int, geo_api_area_cursor_free, geo_area_cursor_free, (geo_area_cursor_a * cursor), (cursor))
X(int, geo_api_area_cursor_next_area, geo_area_cursor_next_area, (geo_area_cursor_a * cursor), (cursor))
X(int, geo_api_area_cursor_next_loop, geo_area_cursor_next_loop,
  (geo_area_cursor_a * cursor, int* count, geo_point_s** points), (cursor, count, points))
X(void, geo_api_area_list_free, geo_area_list_free, (geo_area_list_a * list), (list))
X(geo_area_cursor_a*, geo_api_area_cursor_create, geo_area_cursor_create, (geo_area_list_a * list), (list))
X(int, geo_api_points_inside_polygon, geo_points_inside_polygon,
  (int n, const geo_point_s* points, int m, const geo_point_s* polygon, double tol), (n, points, m, polygon, tol))
X(geo_area_list_a*, geo_api_polygon_boolean, geo_polygon_boolean,
  (int count_a, geo_point_s* a, int count_b, geo_point_s* b, int operation), (count_a, a, count_b, b, operation))

// Extrema boxes.
X(int, geo_api_extrema_merge, geo_extrema_merge, (const geo_extrema_s* src, geo_extrema_s* dst), (src, dst))
X(int, geo_api_extrema_grow_vector, geo_extrema_grow_vector, (geo_extrema_s * box, const geo_point_s* v), (box, v))
X(int, geo_api_extrema_inside, geo_extrema_inside, (const geo_extrema_s* a, const geo_extrema_s* b), (a, b))
X(int, geo_api_extrema_inside_tol, geo_extrema_inside_tol, (const geo_extrema_s* a, const geo_extrema_s* b, double tol),
  (a, b, tol))
X(int, geo_api_extrema_inside_projected, geo_extrema_inside_projected,
  (const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir), (a, b, tol, dir))
X(int, geo_api_extrema_intersection, geo_extrema_intersection,
  (geo_extrema_s * out, const geo_extrema_s* a, const geo_extrema_s* b, int* nonempty), (out, a, b, nonempty))
X(int, geo_api_extrema_overlap, geo_extrema_overlap, (const geo_extrema_s* a, const geo_extrema_s* b), (a, b))
X(int, geo_api_extrema_overlap_tol, geo_extrema_overlap_tol,
  (const geo_extrema_s* a, const geo_extrema_s* b, double tol), (a, b, tol))
X(int, geo_api_extrema_overlap_projected, geo_extrema_overlap_projected,
  (const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir), (a, b, tol, dir))
X(int, geo_api_extrema_equal, geo_extrema_equal, (const geo_extrema_s* a, const geo_extrema_s* b), (a, b))
X(int, geo_api_extrema_equal_tol, geo_extrema_equal_tol, (const geo_extrema_s* a, const geo_extrema_s* b, double tol),
  (a, b, tol))
X(int, geo_api_extrema_center, geo_extrema_center, (const geo_extrema_s* box, geo_point_s* out), (box, out))
X(int, geo_api_extrema_corners, geo_extrema_corners, (const geo_extrema_s* box, geo_point_s* out), (box, out))
X(int, geo_api_extrema_init, geo_extrema_init, (geo_extrema_s * box), (box))
X(int, geo_api_extrema_diagonal_within, geo_extrema_diagonal_within, (const geo_extrema_s* box, double d), (box, d))
X(int, geo_api_segment_hits_extrema, geo_segment_hits_extrema,
  (const geo_point_s* p1, const geo_point_s* p2, const geo_extrema_s* box), (p1, p2, box))
X(int, geo_api_point_in_extrema, geo_point_in_extrema, (const geo_point_s* p, const geo_extrema_s* box, double tol),
  (p, box, tol))
X(int, geo_api_point2d_in_extrema, geo_point2d_in_extrema, (const double* p, const geo_extrema_s* box, double tol),
  (p, box, tol))
X(int, geo_api_extrema_is_valid, geo_extrema_is_valid, (const geo_extrema_s* box), (box))
X(int, geo_api_extrema_grow, geo_extrema_grow, (geo_extrema_s * box, double d), (box, d))
X(int, geo_api_ray_hits_extrema, geo_ray_hits_extrema,
  (const geo_point_s* origin, const geo_point_s* dir, const geo_extrema_s* box, geo_point_s* out),
  (origin, dir, box, out))
X(int, geo_api_extrema_relation, geo_extrema_relation, (const geo_extrema_s* a, const geo_extrema_s* b, double tol),
  (a, b, tol))
X(int, geo_api_extrema_relation_projected, geo_extrema_relation_projected,
  (const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir), (a, b, tol, dir))
X(int, geo_api_extrema_transform, geo_extrema_transform, (const geo_matrix_s* m, geo_extrema_s* box), (m, box))

// Point arrays.
X(int, geo_api_point_array_delete, geo_point_array_delete, (int* count, geo_point_s* points, int index),
  (count, points, index))
X(int, geo_api_point_array_add, geo_point_array_add, (const geo_point_s* p, int* count, geo_point_s** array),
  (p, count, array))
X(int, geo_api_point_array_compare, geo_point_array_compare,
  (int count_a, const geo_point_s* a, int count_b, const geo_point_s* b, double tol), (count_a, a, count_b, b, tol))
X(int, geo_api_point_array_add_many, geo_point_array_add_many,
  (int n, const geo_point_s* points, int* count, geo_point_s** array), (n, points, count, array))
X(int, geo_api_point_array_free, geo_point_array_free, (int* count, geo_point_s** array), (count, array))
X(int, geo_api_point_array_any_within, geo_point_array_any_within,
  (const geo_point_s* p, int n, const geo_point_s* points, double d), (p, n, points, d))
