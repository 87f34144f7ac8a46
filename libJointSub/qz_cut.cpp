// Part cuts, unions, fittings, line cuts and chamfers over the host commands.
#include "libJointSub/qz_cut.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Shapes existing parts by handing part ids and points to host commands and answering the host's
// result, or 0 when the arguments are refused first. Cuts between two parts share part_cut and
// differ in type code and message texts; fittings and line cuts reduce to three points that span a
// plane and share reported_plane_command. The plate cut and the round plate first build a part of
// their own, which depends on shared state such as part attributes, position and work plane being
// set beforehand. Errors are mostly printed unconditionally, while the trace lines need tracing to
// be on.
constexpr double kUnsetDouble = -2147483648.0;

// Message texts of one kind of two-part cut. All but illegal_trace are printf formats that receive
// both ids, so each needs exactly two %d. trace_line may be null, as for the weld cut; the others
// are used without a check.
struct CutLines {
  const char* trace_line;
  const char* illegal_trace;
  const char* bad_ids;
  const char* refused;
  const char* created;
};

int part_cut(const CutLines& lines, int first, int second, int type) {
  if (lines.trace_line && qz_trace_on()) std::printf(lines.trace_line, first, second);
  // Ids start at 1, so a 0 from a failed creation ends here and never reaches the host.
  if (first <= 0 || second <= 0) {
    if (qz_trace_on()) std::printf("%s", lines.illegal_trace);
    std::printf(lines.bad_ids, first, second);
    return 0;
  }
  int result = ucmd_create_part_cut(first, second, type);
  if (!result) std::printf(lines.refused, first, second);
  if (qz_trace_on()) std::printf(lines.created, first, second);
  return result;
}

int plane_command(int (*command)(int, geo_point_s*), int part, const geo_point_s& a, const geo_point_s& b,
                  const geo_point_s& c) {
  // The host commands take a pointer to three consecutive points, so the separate points are
  // copied side by side. The array lives just for the call, and the caller's points stay out of
  // the host's reach.
  geo_point_s plane[3] = {a, b, c};
  return command(part, plane);
}

// The plane command with its failure line and trace line; what names the
// object made ("fitting", "line cut").
int reported_plane_command(int (*command)(int, geo_point_s*), const char* what, int part, const geo_point_s& a,
                           const geo_point_s& b, const geo_point_s& c) {
  int result = plane_command(command, part, a, b, c);
  if (!result) std::printf("  *** error creating %s on part: %d\n", what, part);
  if (qz_trace_on()) std::printf("  created %s on: %d \n", what, part);
  return result;
}

// The traced call line and the checks of the three-point calls.
bool three_point_call_ok(const char* call, int part, const geo_point_s* p1, const geo_point_s* p2,
                         const geo_point_s* p3) {
  if (qz_trace_on()) std::printf("%s: %d\n", call, part);
  // The part is checked before the pointers: a bad part with null points gives just the trace
  // line, and nothing at all with tracing off.
  if (part < 1) {
    if (qz_trace_on()) std::printf("  *** %s: illegal part\n", call);
    return false;
  }
  if (!p1 || !p2 || !p3) {
    qz_illegal_pointer(call);
    return false;
  }
  return true;
}

}  // namespace

int qz_cut(int cutting_part, int part) {
  static const CutLines lines = {"qz_cut: %d %d\n", "  *** qz_cut: illegal part\n",
                                 "  *** error creating part cut between: %d %d\n",
                                 "  *** error creating part cut between: %d %d\n",
                                 "  created part cut between : %d %d \n"};
  return part_cut(lines, cutting_part, part, QZ_CUT_PART);
}

int qz_part_union(int first_part, int second_part) {
  static const CutLines lines = {"qz_part_union: %d %d\n", "  *** qz_part_union: illegal part\n",
                                 "  *** error creating part_union between: %d %d\n",
                                 "  *** error creating part union between: %d %d\n",
                                 "  created part union between : %d %d \n"};
  return part_cut(lines, first_part, second_part, QZ_CUT_UNION);
}

int qz_weld_cut(int first_part, int second_part) {
  static const CutLines lines = {nullptr, "  *** qz_weld_cut: illegal part\n",
                                 "  *** error creating weld cut between: %d %d\n",
                                 "  *** error creating weld cut between: %d %d\n",
                                 "  created weld cut between : %d %d \n"};
  return part_cut(lines, first_part, second_part, QZ_CUT_WELD);
}

int qz_cut_with_plate(int part, const geo_point_s* p1, const geo_point_s* p2, double dimension1, double dimension2,
                      double dx1, double dx2, int in_plane, double dly, int rotation, double drot, int depth,
                      double dlz) {
  // Both checks come before the shared attributes and position are touched, so a refused call
  // leaves them as they were.
  if (part <= 0) {
    std::printf("  *** error creating part cut with plate: %d\n", part);
    return 0;
  }
  if (!p1 || !p2) {
    qz_illegal_pointer("qz_cut_with_plate");
    return 0;
  }
  // qz_plate takes neither attributes nor position as arguments, so both must be set before it
  // runs.
  qz_part_attributes("0", "-2147483647", "CUT_PLATE", "", 99, 99);
  qz_position(dx1, dx2, in_plane, dly, rotation, drot, depth, dlz);
  geo_point_s* a = nullptr;
  geo_point_s* b = nullptr;
  qz_point(&a, p1->x, p1->y, p1->z);
  qz_point(&b, p2->x, p2->y, p2->z);
  // The status is switched on for the plate alone and off again before the result is looked at, so
  // it is cleared whether or not the plate was made.
  ucmd_set_current_temporary_keeped_object_status(1);
  int plate = qz_plate(dimension1, dimension2, a, b);
  ucmd_set_current_temporary_keeped_object_status(0);
  if (plate) {
    int result = qz_cut(plate, part);
    int deleted = 0;
    // The plate goes whether or not the cut succeeded, but only after the cut, which needs its id.
    // The outcome of the deletion does not affect the result.
    ucmd_delobj(plate, &deleted);
    if (result) return result;
  }
  // Reached when the plate was not made or the cut failed; in the second case qz_cut has already
  // printed its own line.
  std::printf("  *** error creating part cut with plate: %d \n", part);
  return 0;
}

int qz_fitting(int part, const geo_point_s* p1, const geo_point_s* p2) {
  if (part <= 10 || !p1 || !p2) return 0;
  if (qz_trace_on()) std::printf("qz_fitting: %d\n", part);
  // The third point lies 1000 above p1, which makes the plane vertical: (0,0,0) and (500,0,0) with
  // (0,0,1000) give the plane y = 0. p1 and p2 must differ in x or y, or the three points lie on
  // one line and fix no plane.
  return reported_plane_command(ucmd_create_fitting, "fitting", part, *p1, *p2, geo_point_s(p1->x, p1->y, p1->z + 1000.0));
}

int qz_line_cut(int part, const geo_point_s* p1, const geo_point_s* p2) {
  // Null points answer 0 without any message, unlike in the three-point calls, which report them
  // through qz_illegal_pointer.
  if (!p1 || !p2) return 0;
  if (qz_trace_on()) std::printf("qz_line_cut: %d\n", part);
  if (part <= 0) {
    if (qz_trace_on()) std::printf("  *** qz_line_cut: illegal part\n");
    return 0;
  }
  return reported_plane_command(ucmd_create_line_cut, "line cut", part, *p1, *p2, geo_point_s(p1->x, p1->y, p1->z + 1000.0));
}

int qz_3d_fitting(int part, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3) {
  if (!three_point_call_ok("qz_3d_fitting", part, p1, p2, p3)) return 0;
  // The caller supplies the third point, so the plane may slope; the three must not lie on one
  // line.
  return reported_plane_command(ucmd_create_fitting, "fitting", part, *p1, *p2, *p3);
}

int qz_3d_line_cut(int part, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3) {
  if (!three_point_call_ok("qz_3d_line_cut", part, p1, p2, p3)) return 0;
  return reported_plane_command(ucmd_create_line_cut, "line_cut", part, *p1, *p2, *p3);
}

int qz_chamfer_polygon_vertex(int plate, int vertex, int type, double x_size, double y_size, double z_size1,
                              double z_size2, const qz_polygon_s* polygon) {
  if (qz_trace_on()) std::printf("qz_chamfer_polygon_vertex: part_id, nedge %d %d\n", plate, vertex);
  if (plate <= 0 || vertex < 1 || vertex > 100 || !polygon) {
    if (qz_trace_on()) std::printf("  *** qz_chamfer...: illegal part or edge number\n");
    std::printf("  *** error creating chamfer to part: %d\n", plate);
    return 0;
  }
  // Type 0 or an unset x or y size means that no chamfer is wanted: 0 comes back without an error
  // line. The z sizes may be unset and go to the host as they are.
  if (type == 0 || x_size == kUnsetDouble || y_size == kUnsetDouble) return 0;
  int result = 0;
  // The count must stay below QZ_POLYGON_MAX; a polygon of exactly that many points is refused.
  if (polygon->count >= QZ_POLYGON_MAX) {
    std::printf("  *** error creating chamfer to part: %d\n", plate);
  } else {
    // The polygon holds pointers, the host wants consecutive points. A null entry is skipped but
    // keeps its slot, so later vertices keep their numbers. A negative count is passed as 0.
    std::unique_ptr<geo_point_s[]> points(new geo_point_s[QZ_POLYGON_MAX]);
    int n = polygon->count < 0 ? 0 : polygon->count;
    for (int i = 0; i < n; ++i)
      if (polygon->points[i]) points[i] = *polygon->points[i];
    result = ucmdChamferPolygonVertex(plate, vertex, type, x_size, y_size, z_size1, z_size2, n, points.get());
    if (!result) std::printf("  *** error creating chamfer to part: %d\n", plate);
  }
  if (qz_trace_on()) std::printf("  created chamfer to part : %d \n", plate);
  return result;
}

int qz_chamfer_polygon_vertex_xy(int plate, int vertex, int type, double x_size, double y_size,
                                 const qz_polygon_s* polygon) {
  return qz_chamfer_polygon_vertex(plate, vertex, type, x_size, y_size, kUnsetDouble, kUnsetDouble, polygon);
}

// Builds a square of side 2l round the centre and chamfers each corner by l, l being the distance
// to radius_point. With l = 50 the side is 100, and neighbouring chamfers meet at its middle,
// leaving no straight edge.
int qz_round_plate(double thickness, geo_point_s* centre, geo_point_s* radius_point, geo_point_s* third) {
  if (!centre || !radius_point || !third) {
    qz_illegal_pointer("qz_round_plate");
    return 0;
  }
  // qz_set_plane below replaces the current work plane, so it is saved first and put back at the
  // end on both paths, including a refused plane.
  qz_plane_s saved{};
  qz_get_current_plane_points(&saved);
  double l = qz_point_distance(centre, radius_point);
  int id = 0;
  if (qz_set_plane(centre, radius_point, third)) {
    geo_point_s* corners[4] = {};
    // Corner coordinates count from the new plane's origin, the centre, so this must follow
    // qz_set_plane.
    qz_point(&corners[0], l, l, 0.0);
    qz_point(&corners[1], l, -l, 0.0);
    qz_point(&corners[2], -l, -l, 0.0);
    qz_point(&corners[3], -l, l, 0.0);
    qz_polygon_s polygon{};
    qz_polygon(4, corners, &polygon);
    id = qz_polygon_plate(thickness, &polygon);
    // Vertices count from 1. A corner that fails prints its line, but the plate's id is still
    // returned.
    if (id)
      for (int v = 1; v <= 4; ++v) qz_chamfer_polygon_vertex(id, v, 2, l, l, kUnsetDouble, kUnsetDouble, &polygon);
  } else {
    // No plate in a plane other than the one asked for.
    std::printf("  *** qz_round_plate: plane through the three points refused\n");
  }
  qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  return id;
}
