// Test entries for part creation, host variables, rounding and cuts.
#include "tests/harness/part_creation_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libJointSub/qz_attr_text.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_part_settings.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Runs the joint API's creation, host variable, rounding and cut calls on fixed input inside a
// served joint and prints each result as text to compare. Entries that make parts first set the
// global plane, then the current attributes and position, because the creation calls take these
// from shared state and not as arguments. The helpers build the points and polygons, and the ids
// returned by creation feed the later fittings and cuts. Results are printed rather than checked,
// so a refused call does not stop an entry.
geo_point_s* point(double x, double y, double z) {
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  return p;
}

// Copies the pointers, not the points, into a fixed array whose unused slots stay null. The loop
// has no bound of its own, so a caller must pass at most QZ_POLYGON_MAX points.
qz_polygon_s polygon(std::initializer_list<geo_point_s*> points) {
  geo_point_s* list[QZ_POLYGON_MAX] = {};
  int n = 0;
  for (geo_point_s* p : points) list[n++] = p;
  qz_polygon_s poly;
  qz_polygon(n, list, &poly);
  return poly;
}

// Passing null to %s is undefined, so null becomes a visible word. Inside the brackets that
// callers print, an empty value shows as [] and a missing one as [(null)].
const char* shown(const char* v) { return v ? v : "(null)"; }

}  // namespace

int HarnessPartCreation170(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  qz_part_attributes("CL\\1", "", "Cleat", "", 99, 0);
  qz_part_finish("GALV");
  qz_position_with_offsets(10, 1, 2, -20, 3, 4, 1, 5, 2, 0, 1, 6);
  qz_part_class_extension(0.5, 1, 30);
  qz_set_part_double_settings(1.5, 2.5, 3.5, 4.5);
  qz_set_part_form_type_and_class(3, 4);
  qz_set_part_record_flag(7);
  geo_point_s* a = point(0, 0, 0);
  geo_point_s* b = point(2000, 0, 0);
  const int beam = qz_beam("IPE200", a, b);
  const int plate = qz_plate(105, 5, a, b);
  // The beam and plate above were created under the offsets of the first position call. This
  // second call comes before the polybeams and plates, so moving it changes which settings those
  // parts are made with.
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  qz_polygon_s three = polygon({point(0, 1000, 0), point(1000, 1000, 0), point(1000, 2000, 0)});
  const int polybeam = qz_polybeam("IPE200", &three);
  qz_polygon_s two = polygon({point(0, 3000, 0), point(1000, 3000, 0)});
  const int polybeam2 = qz_polybeam("IPE200", &two);
  qz_polygon_s square = polygon({point(0, 5000, 0), point(400, 5000, 0), point(400, 5300, 0), point(0, 5300, 0)});
  const int contour = qz_polygon_plate(10, &square);
  const int folded = qz_folded_plate(10, 200, &three);
  const int polyplate = qz_polyplate(10, 200, &three);
  const int surfacing = qz_create_surfacing(2, 12, &square);
  // Slot 0 keeps what list{} gives it. With the origin there, the other three corners close a 500
  // by 300 rectangle standing in the x-z plane, so the plate cannot simply use the global x-y
  // plane.
  qz_point_value_list_s list{};
  list.count = 4;
  list.points[1] = geo_point_s(500, 0, 0);
  list.points[2] = geo_point_s(500, 0, 300);
  list.points[3] = geo_point_s(0, 0, 300);
  const int own = qz_polygon_plate_in_own_plane(8, &list);
  // With the origin in slot 0 the points are x = 0, 100 and 200 on one line, which span no plane.
  // The result is printed as "inline".
  qz_point_value_list_s line{};
  line.count = 3;
  line.points[1] = geo_point_s(100, 0, 0);
  line.points[2] = geo_point_s(200, 0, 0);
  const int none = qz_polygon_plate_in_own_plane(8, &line);
  std::printf("created beam=%d plate=%d polybeam=%d polybeam2=%d contour=%d folded=%d polyplate=%d surfacing=%d "
              "own=%d inline=%d\n",
              beam, plate, polybeam, polybeam2, contour, folded, polyplate, surfacing, own, none);
  // The polygon claims two points but the second is null, which tests a gap inside the counted
  // range rather than a short list.
  geo_point_s* missing[2] = {a, nullptr};
  qz_polygon_s gap;
  qz_polygon(2, missing, &gap);
  std::printf("missing point polybeam=%d\n", qz_polybeam("IPE200", &gap));
  std::printf("unknown profile beam=%d\n", qz_beam("NOSUCH999", a, b));
  // Only the first beam and plate decide the answer, and any non-zero id counts as made. Failures
  // of the other parts show in the printed text alone.
  return beam && plate ? 1 : 0;
}

int HarnessHostVariables171(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  const char* set = qz_getenv("HARNESS_SET");
  std::printf("set=[%s]\n", shown(set));
  const char* empty = qz_getenv("HARNESS_EMPTY");
  std::printf("empty=[%s]\n", shown(empty));
  std::printf("unset=[%s]\n", shown(qz_getenv("HARNESS_UNSET")));
  // One buffer for every ask: the first value is gone after the next ask.
  const char* first = qz_getenv("HARNESS_SET");
  // The copy must be taken before HARNESS_OTHER is asked, while the buffer still holds the first
  // value. The caller owns it and frees it.
  char* copy = qz_getenv_copy("HARNESS_SET");
  const char* second = qz_getenv("HARNESS_OTHER");
  // Compares addresses, not texts. When shared=1, first and second are the same buffer, so first
  // prints the value of HARNESS_OTHER while copy still prints that of HARNESS_SET.
  std::printf("shared=%d first=[%s] copy=[%s]\n", first == second ? 1 : 0, shown(first), shown(copy));
  std::free(copy);
  char* unset_copy = qz_getenv_copy("HARNESS_UNSET");
  std::printf("unset copy=%s\n", unset_copy ? "value" : "null");
  std::free(unset_copy);
  // The name asked is 255 letters plus TAIL, 259 characters, so the answer shows how the lookup
  // treats a name longer than 255.
  std::string long_name(255, 'N');
  std::string longer = long_name + "TAIL";
  std::printf("long name=[%s]\n", shown(qz_getenv(longer.c_str())));
  std::printf("null name=%s\n", qz_getenv(nullptr) ? "value" : "null");
  std::printf("imperial=%d %d\n", qz_imperial_unit_used(), qz_is_imperial());
  return 1;
}

int HarnessRounding172(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  // 7 lies between the multiples 5 and 10, and 21 between 20 and 25, so the two results show the
  // rounding direction. 20 is already a multiple and tests a negative step.
  std::printf("round 7 by 5=%g\n", qz_round_to_step(7, 5));
  std::printf("round 21 by 5=%g\n", qz_round_to_step(21, 5));
  std::printf("round 20 by -5=%g\n", qz_round_to_step(20, -5));
  std::printf("thickness 9=%g 7=%g\n", qz_plate_thickness(9, QZ_DEFAULT_DOUBLE),
              qz_plate_thickness(7, QZ_DEFAULT_DOUBLE));
  // One static text: each value is copied before the next call.
  const std::string t1 = qz_plate_thickness_text(12.5);
  const std::string t2 = qz_plate_thickness_text(12.0);
  const std::string t3 = qz_plate_thickness_text(12.3456);
  std::printf("thickness text 12.5=%s 12.0=%s 12.3456=%s\n", t1.c_str(), t2.c_str(), t3.c_str());
  char separator[2];
  qz_parametric_profile_separator(separator);
  std::printf("separator=[%s]\n", separator);
  char flat[60];
  const int made = qz_flat_prefix(flat);
  std::printf("flat=%d [%s]\n", made, flat);
  // Read from the left the text holds 20, 60 and -5, so the result also shows whether the count
  // starts at 0 or 1.
  std::printf("number 2 of M20x60 -5=%g\n", qz_number_in_text(2, "M20x60 -5"));
  // The array starts uninitialised and the loop below prints four slots whatever n is, so a
  // changed spacing text must still yield at least four values.
  double v[8];
  std::printf("spacing n=%d", qz_parse_spacing_list("3*50 0 75", v, 8));
  for (int i = 0; i < 4; ++i) std::printf(" %g", v[i]);
  std::printf("\n");
  // Both lines carry the same key in different case, so the printed number tells which line the
  // reader takes.
  char lines[5][80] = {"nw=4", "NW=5"};  // the int reader looks at five lines
  int nw = 0;
  qz_read_int_value(&nw, "nw", lines[0]);
  std::printf("nw=%d\n", nw);
  int bad = 0;
  char bell[5][80] = {"NW=x"};
  std::printf("unreadable=%d\n", qz_read_int_value(&bad, "nw", bell[0]));
  return 1;
}

int HarnessCuts173(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  qz_part_attributes("M\\1", "m\\1", "Member", "S355", 1, 0);
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  geo_point_s* a = point(0, 0, 0);
  geo_point_s* b = point(3000, 0, 0);
  const int member = qz_beam("IPE200", a, b);
  const int other = qz_beam("IPE200", point(0, 1000, 0), point(1000, 1000, 0));
  std::printf("member=%d other=%d\n", member, other);
  // The two points span the line x = 2500 across the member, which runs from x = 0 to 3000.
  std::printf("fitting=%d\n", qz_fitting(member, point(2500, -500, 0), point(2500, 500, 0)));
  std::printf("fitting on 7=%d\n", qz_fitting(7, a, b));
  std::printf("line cut=%d\n", qz_line_cut(other, point(900, 500, 0), point(900, 1500, 0)));
  // All three points have x = 100, so their plane stands square to this part's axis.
  std::printf("3d fitting=%d\n", qz_3d_fitting(other, point(100, 0, 0), point(100, 0, 100), point(100, 100, 0)));
  std::printf("cut with plate=%d\n",
              qz_cut_with_plate(member, point(1000, -300, 0), point(1000, 300, 0), 150, 20, 0, 0, 0, 0, 1, 0, 0, 0));
  // This is a reference to the current record, read after the cut to show whether "Member" and
  // class 1 survived the attributes the cutting plate needed.
  const qz_current_part_attributes_s& attributes = qz_current_part_attributes();
  std::printf("after cut name=%s class=%d\n", attributes.name, attributes.part_class);
  std::printf("bad cut=%d\n", qz_cut(0, member));
  std::printf("bad union=%d\n", qz_part_union(12, -1));
  std::printf("refused union=%d\n", qz_part_union(member, 999999));
  std::printf("weld cut=%d\n", qz_weld_cut(member, other));
  qz_part_attributes("P\\1", "p\\1", "Plate", "S355", 2, 0);
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  qz_polygon_s square = polygon({point(0, 3000, 0), point(200, 3000, 0), point(200, 3200, 0), point(0, 3200, 0)});
  const int plate = qz_polygon_plate(10, &square);
  std::printf("chamfer=%d\n", qz_chamfer_polygon_vertex(plate, 1, 1, 20, 20, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, &square));
  std::printf("chamfer vertex 0=%d\n", qz_chamfer_polygon_vertex(plate, 0, 1, 20, 20, 0, 0, &square));
  std::printf("chamfer type 0=%d\n", qz_chamfer_polygon_vertex_xy(plate, 2, 0, 20, 20, &square));
  const int round = qz_round_plate(10, point(5000, 0, 0), point(5100, 0, 0), point(5000, 100, 0));
  std::printf("round=%d plate=%d\n", round, plate);
  // Three points on one line: the host refuses their plane.
  std::printf("refused round=%d\n", qz_round_plate(10, point(6000, 0, 0), point(6100, 0, 0), point(6200, 0, 0)));
  qz_polygon_s two = polygon({point(0, 4000, 0), point(200, 4000, 0)});
  std::printf("two-point plate=%d\n", qz_polygon_plate(7, &two));
  return 1;
}

int HarnessBounds174(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  std::string long_text(200, 'L');
  qz_part_attributes(long_text.c_str(), long_text.c_str(), long_text.c_str(), long_text.c_str(), 5, 0);
  qz_part_finish(long_text.c_str());
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  geo_point_s* a = point(0, 0, 0);
  geo_point_s* b = point(1000, 0, 0);
  // The text is 106 characters long but only blanks follow the name, so cutting it short after
  // IPE200 loses nothing that matters.
  std::string profile = "IPE200" + std::string(100, ' ');
  std::printf("long profile beam=%d\n", qz_beam(profile.c_str(), a, b));
  char flat[60];
  // Filling the buffer with x leaves no terminator in it, so the length shows whether the call
  // wrote one. strnlen stops at 60 if it did not.
  memset(flat, 'x', sizeof flat);
  const int made = qz_flat_prefix(flat);
  std::printf("flat=%d length=%zu\n", made, strnlen(flat, sizeof flat));
  char word[80];
  // The item has 125 characters and the line holds 80. With a terminator inside those 80 bytes, at
  // most 74 letters can follow NAME=.
  std::string item = "NAME=" + std::string(120, 'w');
  char lines[4][80] = {};
  qz_copy_text(lines[0], item.c_str(), 80);
  qz_read_text_value(word, "name", lines[0]);
  std::printf("word length=%zu\n", std::strlen(word));
  std::printf("null beam=%d\n", qz_beam(nullptr, a, b));
  std::printf("null attributes=%d\n", qz_part_attributes(nullptr, "", "x", "", 1, 0));
  std::printf("null flat=%d\n", qz_flat_prefix(nullptr));
  std::printf("null polybeam=%d\n", qz_polybeam(nullptr, nullptr));
  std::printf("null plate point=%d\n", qz_plate(10, 10, nullptr, b));
  std::printf("null getenv=%s\n", qz_getenv(nullptr) ? "value" : "null");
  std::printf("null polygon plate=%d\n", qz_polygon_plate(10, nullptr));
  std::printf("null fitting=%d\n", qz_fitting(1001, nullptr, b));
  std::printf("null copy=%d\n", qz_copy_text(nullptr, "x", 5));
  return 1;
}

int HarnessHeldVariable175(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s s, qz_weld_parameters_s w) {
  const char* held = qz_getenv("HARNESS_SET");
  // The string takes its own copy before the nested call. If that call refills the buffer, held
  // prints the new value and kept the old one.
  const std::string kept = held ? held : "";
  const int nested = qz_joint(c, 7, 176, p, s, w);
  std::printf("nested=%d held=[%s] kept=[%s]\n", nested, shown(held), kept.c_str());
  return 1;
}

int HarnessNestedAsker176(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  std::printf("nested asks=[%s]\n", shown(qz_getenv("HARNESS_OTHER")));
  // The 5 differs from the 1 that a normal entry returns, so the caller's nested= value can be
  // told apart.
  return 5;
}

int HarnessWarnings177(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  qz_part_attributes("", "", "Cleat", "", 99, 0);
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  std::printf("numbering=[%s] [%s] material=[%s]\n", a.assembly_position, a.part_position, a.material);
  qz_position_with_offsets(QZ_DEFAULT_DOUBLE, 0, 0, 0, 0, 0, 0, 0, 1, QZ_DEFAULT_DOUBLE, 0, QZ_DEFAULT_DOUBLE);
  // Prints 1 or 0 instead of the id, so the text does not depend on the number the host gives.
  std::printf("unset beam=%d\n", qz_beam("IPE200", point(0, 0, 0), point(1000, 0, 0)) > 0 ? 1 : 0);
  qz_polygon_s square = polygon({point(0, 0, 500), point(100, 0, 500), point(100, 100, 500), point(0, 100, 500)});
  std::printf("thin plate=%d\n", qz_polygon_plate(0, &square));
  std::printf("unset drot plate=%d\n", qz_polygon_plate(6, &square) > 0 ? 1 : 0);
  // Repeats the zero thickness with tracing on, then a cut with a negative id. Tracing is switched
  // off again so that later calls do not add trace output.
  qz_set_trace(1);
  std::printf("traced thin plate=%d\n", qz_polygon_plate(0, &square));
  std::printf("traced cut=%d\n", qz_cut(-1, 5));
  qz_set_trace(0);
  return 1;
}
