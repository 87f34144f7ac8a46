// Harness entries for part queries and bolt groups: each reads its case from
// the request's records, runs the joint API in the global plane and prints
// what it gets.
#include "tests/harness/bolts_harness_entries.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_edges.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_bolt_spacing.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Prints the stored count as it stands, but stops after 100 coordinate pairs. A grid whose number
// is 101 would show n=101 followed by 100 pairs.
void print_grid(const qz_screw_positions_s& g) {
  std::printf("grid n=%d", g.number);
  for (int k = 0; k < g.number && k < 100; ++k) std::printf(" %.3f,%.3f", g.x[k], g.y[k]);
  std::printf("\n");
}

// Takes a non-const pointer because the qz_screw_ accessors return references that can also be
// assigned through, as entry 95 does. Only indexes 1 and 2 of the four distance arrays are shown.
void print_record(qz_screw_parameters_s* s) {
  std::printf("record woff=%.6g boff=%.6g rw=%.6g,%.6g rb=%.6g,%.6g lw=%.6g,%.6g lb=%.6g,%.6g wx=%.6g bx=%.6g\n",
              qz_screw_w_offset(s), qz_screw_b_offset(s), s->rw[1], s->rw[2], s->rb[1], s->rb[2], s->lw[1], s->lw[2],
              s->lb[1], s->lb[2], qz_screw_w_extra(s), qz_screw_b_extra(s));
}

// The section from doubles 0..11 (p1..p4), ref at the origin.
qz_screw_section_s section_from(const qz_joint_parameters_s& p) {
  // Zero-initialising leaves every member that is not filled below at null or zero.
  qz_screw_section_s sec{};
  qz_point(&sec.ref, 0, 0, 0);
  // The array holds the addresses of the section's own pointers, so qz_point stores each new point
  // straight into sec. Point i takes doubles 3i to 3i+2: for i = 2, p3 comes from doubles 6, 7 and
  // 8.
  geo_point_s** pts[4] = {&sec.p1, &sec.p2, &sec.p3, &sec.p4};
  for (int i = 0; i < 4; ++i) qz_point(pts[i], p.doubles[3 * i], p.doubles[3 * i + 1], p.doubles[3 * i + 2]);
  return sec;
}

// A point that is not on the user-point list.
geo_point_s g_stray_point;

}  // namespace

// ints[0]: 0 placing, 1 positions; ints[1]: type; ints[2]: the section: 0
// none, 1 ref and p1..p4, 2 only ref (p1..p4 null), 3 p1..p4 with a ref that
// is not a user point; ints[3]: 1 also make the group (line in doubles
// 13..18); doubles[12]: E.
int HarnessBoltLayout180(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s s, qz_weld_parameters_s) {
  // The plane is set before any point is made, so the request's coordinates are used in the global
  // plane.
  qz_set_global_plane();
  qz_screw_section_s sec{};
  const int form = p.ints[2];
  if (form == 1 || form == 3) sec = section_from(p);
  // p1..p4 stay null here from the zero initialisation of sec.
  if (form == 2) qz_point(&sec.ref, 0, 0, 0);
  // This has to follow the section_from call, which sets ref to a user point; only ref is replaced
  // and p1..p4 are kept.
  if (form == 3) sec.ref = &g_stray_point;
  // A form outside 1..3 passes a null section, not an empty one, so the layout call can tell the
  // two cases apart.
  qz_screw_section_s* given = form >= 1 && form <= 3 ? &sec : nullptr;
  qz_screw_positions_s grid{};
  const int a = c->primary, b = c->secondary[0];
  // Any ints[0] other than 1 goes to placing. s is this entry's own copy of the record, so
  // print_record below shows what the call left in it without touching the caller's record.
  const int r = p.ints[0] == 1 ? qz_screw_positions(p.ints[1], a, b, &s, given, &grid, p.doubles[12])
                               : qz_screw_placing(p.ints[1], a, b, &s, given, &grid, p.doubles[12]);
  std::printf("layout result=%d\n", r);
  print_grid(grid);
  print_record(&s);
  if (p.ints[3] == 1) {
    // qz_screws has no argument for size or standard, so these attributes must be set before it.
    // The diameter is read from the record after the layout call has run.
    qz_screw_attributes("M", qz_screw_diameter(&s), 60, "", 2, 0, 0, 0, 7, 110, 0, 1);
    geo_point_s *l1, *l2;
    qz_point(&l1, p.doubles[13], p.doubles[14], p.doubles[15]);
    qz_point(&l2, p.doubles[16], p.doubles[17], p.doubles[18]);
    const int parts[2] = {a, b};
    std::printf("created=%d\n", qz_screws(l1, l2, 2, parts, grid));
  }
  return r;
}

// Creation through the three entries and the refusals.
int HarnessBoltCreation181(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  // Eleven slots that alternate between just two parts, so longer lists repeat ids. The calls
  // below pass the first 1, 2, 10 or 11 of them.
  const int parts[11] = {c->primary, c->secondary[0], c->primary, c->secondary[0], c->primary, c->secondary[0],
                         c->primary, c->secondary[0], c->primary, c->secondary[0], c->primary};
  geo_point_s *l1, *l2;
  qz_point(&l1, 0, 0, 0);
  qz_point(&l2, 1000, 0, 0);
  // With the rest zeroed, x[0] stays 0, so the two bolts lie at (0, 25) and (80, 25).
  qz_screw_positions_s grid{};
  grid.number = 2;
  grid.x[1] = 80;
  grid.y[0] = grid.y[1] = 25;
  qz_screw_attributes("M", 16, 50, "4.6", 2, 3, 0, 4, 12, 110, 5, 0);
  qz_set_bolt_options(6, 7);
  qz_set_bolt_option(8);
  std::printf("screws=%d\n", qz_screws(l1, l2, 2, parts, grid));
  // Replaces the M16 attributes set above before qz_bolts runs, since that call takes no size
  // either.
  qz_screw_attributes_d("D", 20, 70, 1, 0, 0, 13);
  std::printf("bolts=%d\n", qz_bolts(l1, l2, 10, parts, grid));
  qz_stud_attributes_s stud;
  // Clears the whole record first, so that fields not assigned below are sent as zero instead of
  // stack contents.
  std::memset(&stud, 0, sizeof stud);
  stud.diameter = QZ_DEFAULT_DOUBLE;
  stud.length = 95;
  stud.group = 14;
  stud.assembly_type = 1;
  stud.stud_length = QZ_DEFAULT_DOUBLE;
  qz_stud_attributes(&stud);
  geo_point_s* line[2] = {l1, l2};
  std::printf("studs=%d\n", qz_studs(line, c->primary, &grid));
  // A stud standard given to qz_screws sends the stud values and no slots.
  qz_screw_attributes("M", 16, 50, "NELSON", 2, 3, 0, 4, 12, 110, 5, 0);
  std::printf("screws with stud standard=%d\n", qz_screws(l1, l2, 1, parts, grid));
  // Puts the standard back to 4.6, so that the calls after this one do not run with the stud
  // standard.
  qz_screw_attributes("M", 16, 50, "4.6", 2, 3, 0, 0, 12, 110, 5, 0);
  // A copy is changed so that grid keeps its two bolts for the calls further down.
  qz_screw_positions_s many = grid;
  many.number = 101;
  std::printf("too many bolts=%d\n", qz_screws(l1, l2, 11, parts, many));
  std::printf("too many parts=%d\n", qz_screws(l1, l2, 11, parts, grid));
  // The count passed is 2, so the zero id lies inside the range handed over, behind a valid
  // primary.
  const int with_zero[2] = {c->primary, 0};
  std::printf("part zero=%d\n", qz_screws(l1, l2, 2, with_zero, grid));
  // pos is a local copy, so the edits below reach only the qz_screws_core call, which takes its
  // position as an argument.
  qz_bolt_position_s pos = qz_current_bolt_position();
  pos.dly = QZ_DEFAULT_DOUBLE;
  pos.dlz = -2147383648.0;
  std::printf("unset dly=%d\n",
              qz_screws_core(l1, l2, "4.6", pos, 15, 1, parts, grid.number, grid.x, grid.y, 1));
  return 1;
}

// ints[0]: group id; ints[1]: structure; ints[2]: take settings; ints[3]:
// take position; text20a: standard.
int HarnessBoltModify182(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  // Set before the modify call, because ints[2] decides whether that call takes the settings.
  qz_screw_attributes("M", 24, 90, "10.9", 3, 4, 0, 0, 12, 110, 6, 1);
  qz_screw_info_s info{};
  std::printf("select=%d\n", qz_select_screw(p.ints[0], &info));
  std::printf("modify=%d\n", qz_modify_screw(p.ints[0], p.ints[1], p.text20a, p.ints[2], p.ints[3]));
  int ids[150];
  // Even indexes hold the secondary and odd ones the primary. The later call with count 1
  // therefore passes the secondary alone.
  for (int i = 0; i < 150; ++i) ids[i] = i % 2 ? c->primary : c->secondary[0];
  std::printf("parts 150=%d\n", qz_modify_bolt_parts(p.ints[0], 150, ids));
  std::printf("parts 1=%d\n", qz_modify_bolt_parts(p.ints[0], 1, ids));
  std::printf("missing=%d\n", qz_modify_screw(999999, 1, "X", 1, 1));
  char item[176] = {};
  std::printf("item=%d type=%d\n", qz_get_screw_item_from_screwdb(item, 20, "8.8XOX", 60),
              qz_get_screw_type(p.ints[0]));
  return 1;
}

// The spacing defaults with the factors of the joint run.
int HarnessBoltDefaults183(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s s, qz_weld_parameters_s) {
  // The factors are printed ahead of the defaults, so that the distances in the record can be
  // checked against them.
  const double* f = qz_screw_distance_factors();
  std::printf("factors=%g,%g,%g,%g,%g,%g\n", f[0], f[1], f[2], f[3], f[4], f[5]);
  std::printf("defaults=%d\n", qz_screw_default_distances(0, 2, &s));
  print_record(&s);
  return 1;
}

// Counterpart of entry 183 for a macro run. A macro brings no screw record, so one is built here
// for a two by two group of diameter 16.
int HarnessBoltDefaultsMacro95(qz_macro_s*) {
  const double* f = qz_screw_distance_factors();
  std::printf("macro factors=%g,%g,%g,%g,%g,%g\n", f[0], f[1], f[2], f[3], f[4], f[5]);
  qz_screw_parameters_s s;
  std::memset(&s, 0, sizeof s);
  qz_screw_nw(&s) = 2;
  qz_screw_nb(&s) = 2;
  qz_screw_diameter(&s) = 16;
  // Zero would count as a given distance, so the fields to be defaulted are marked with
  // QZ_DEFAULT_DOUBLE after the memset. lw[2] and lb[2] are not marked and go in as 0.
  s.lw[1] = s.lb[1] = QZ_DEFAULT_DOUBLE;
  s.rw[1] = s.rw[2] = s.rb[1] = s.rb[2] = QZ_DEFAULT_DOUBLE;
  qz_screw_w_extra(&s) = qz_screw_b_extra(&s) = QZ_DEFAULT_DOUBLE;
  qz_screw_w_offset(&s) = qz_screw_b_offset(&s) = QZ_DEFAULT_DOUBLE;
  qz_screw_lwtyp(&s) = qz_screw_lbtyp(&s) = 2;
  qz_screw_default_distances(0, 2, &s);
  print_record(&s);
  return 1;
}

// Part queries on the primary part, in the global plane.
int HarnessPartQueries184(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  qz_plane_s plane{};
  const int cs = qz_part_coord_system(c->primary, &plane);
  std::printf("coordsys=%d %.3f,%.3f,%.3f %.3f,%.3f,%.3f %.3f,%.3f,%.3f\n", cs, plane.origin->x, plane.origin->y,
              plane.origin->z, plane.x_point->x, plane.x_point->y, plane.x_point->z, plane.y_point->x,
              plane.y_point->y, plane.y_point->z);
  qz_plane_s bad{};
  std::printf("coordsys0=%d\n", qz_part_coord_system(0, &bad));
  geo_extrema_s box;
  const int e = qz_part_extrema(c->primary, &box);
  std::printf("extrema=%d %.3f,%.3f,%.3f %.3f,%.3f,%.3f\n", e, box.xmin, box.ymin, box.zmin, box.xmax, box.ymax,
              box.zmax);
  // box still holds the primary's extent from the call above, so the printed values show whether a
  // call with id -1 changes it.
  const int bad_box = qz_part_extrema(-1, &box);
  std::printf("extrema-1=%d %g %g\n", bad_box, box.xmin, box.xmax);
  qz_profile_data_s prof;
  std::memset(&prof, 0, sizeof prof);
  // A marker value: if 77 is printed as d88, the profile call did not write this slot.
  prof.dims[9] = 77;
  const int pd = qz_profile_data(c->primary, &prof);
  std::printf("profile=%d type=%d ref=%g h=%g b=%g d88=%g\n", pd, prof.type, prof.reference_length, prof.dims[0],
              prof.dims[1], prof.dims[9]);
  std::printf("section=%d\n", qz_section_data("NO-SUCH-PROFILE", &prof));
  // The status starts at -1, so a 0 in the output must have been written by the call.
  int type = 0, values_status = -1;
  double v[11] = {};
  qz_profile_values_by_name("IPE400", &type, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                            &v[10], &values_status);
  std::printf("values status=%d type=%d %g %g %g\n", values_status, type, v[0], v[1], v[2]);
  geo_point_s *a, *b;
  qz_point(&a, p.doubles[0], p.doubles[1], p.doubles[2]);
  qz_point(&b, p.doubles[3], p.doubles[4], p.doubles[5]);
  qz_polygon_s poly{};
  double flag = 0;
  const int cut = qz_part_with_line_cut(c->primary, a, b, &poly, &flag);
  std::printf("linecut=%d n=%d", cut, poly.count);
  for (int i = 0; i < poly.count; ++i) std::printf(" %.3f,%.3f,%.3f", poly.points[i]->x, poly.points[i]->y,
                                                   poly.points[i]->z);
  std::printf("\n");
  geo_point_s* box_points[5] = {};
  const int bp = qz_part_box_plane_intersection(c->primary, a, b, box_points);
  std::printf("boxplane=%d", bp);
  for (geo_point_s* q : box_points) std::printf(" %.3f,%.3f,%.3f", q->x, q->y, q->z);
  std::printf("\n");
  geo_point_s* section_points[5] = {};
  // The points are created before the call, unlike box_points, which is handed over as nulls. The
  // loop variable is a reference to the pointer, so qz_point stores into the array itself.
  for (geo_point_s*& q : section_points) qz_point(&q, 0, 0, 0);
  int status = 0, profile_type = 0;
  double width = 0, height = 0;
  // The outcome comes back through status, not a return value. type and v are reused from the
  // profile lookup above, whose results are already printed.
  qz_part_box_section_extent(c->primary, &profile_type, *a, *b, section_points, &type, &v[0], &v[1], &v[2], &v[3],
                             &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], nullptr, &status, &width, &height);
  std::printf("boxsection=%d width=%g height=%g", status, width, height);
  for (geo_point_s* q : section_points) std::printf(" %.3f,%.3f,%.3f", q->x, q->y, q->z);
  std::printf("\n");
  // A stack point not made by qz_point, so it is not on the user-point list. Reusing box_points is
  // fine because its contents were printed earlier.
  geo_point_s stray(0, 0, 0);
  std::printf("boxplane stray=%d\n", qz_part_box_plane_intersection(c->primary, &stray, b, box_points));
  return 1;
}

// Edge distances: ints[0] type, doubles 0..11 the section, doubles 12, 13:
// E1, E2; eo and eu as sent.
int HarnessBoltEdges185(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s s, qz_weld_parameters_s) {
  qz_set_global_plane();
  qz_screw_section_s sec = section_from(p);
  // The call gets a copy to write to. Because the copy starts with the request's eo and eu, a
  // value the call leaves alone is printed as it was sent.
  qz_joint_parameters_s params = p;
  const int r = qz_get_eo_eu(p.ints[0], c->primary, c->secondary[0], &s, &sec, p.doubles[12], &params,
                             p.doubles[13], nullptr);
  std::printf("eoeu=%d eo=%.6g eu=%.6g\n", r, qz_joint_eo(&params), qz_joint_eu(&params));
  return r;
}
