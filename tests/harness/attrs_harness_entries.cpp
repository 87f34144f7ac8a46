// Harness entries for attributes, welds, selection and macro input; each
// prints what it gets.
#include "tests/harness/attrs_harness_entries.h"

#include <cstdio>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_dynamic_list.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"

// Weld slot 0 of the request between the primary and the first secondary with
// direction code ints[0] and thicknesses doubles[0], doubles[1]; then the
// attribute "PurlinProf" written on the secondary and read back, and the
// position-number text of the primary.
int HarnessWeldAndAttributes160(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s,
                                qz_weld_parameters_s w) {
  qz_set_global_plane();
  const int weld = qz_create_welding(&w, 0, p.doubles[0], p.doubles[1], p.doubles[0], p.doubles[1], p.ints[0],
                                     c->primary, c->secondary[0]);
  std::printf("weld made=%d size=%g\n", weld > 0 ? 1 : 0, w.size[0]);
  qz_insert_attribute_string("PurlinProf", c->secondary[0], "Z20016");
  char text[21];
  const int r = qz_get_attribute_string("PurlinProf", c->secondary[0], text, sizeof text);
  std::printf("attribute read=%d text=%s\n", r, text);
  char position[80];
  qz_get_position_number_text("POS_PREFIX", "POS_START", c->primary, position);
  std::printf("position=%s\n", position);
  return weld > 0 ? 1 : 0;
}

int HarnessMacroInput92(qz_macro_s* macro) {
  const int id = macro->id;
  int count = 0, first = 0;
  qz_get_macro_input_count(id, 1, &count);
  qz_get_macro_input_first(id, 1, &first);
  geo_point_s point;
  const int picked = qz_get_macro_input_point(id, 2, &point);
  std::printf("macro92 objects=%d first=%d point=%d %g,%g,%g\n", count, first, picked, point.x, point.y, point.z);
  qz_dynamic_list_s all{0, nullptr};
  const int n = qz_get_all_selected_objects(&all);
  std::printf("macro92 selected=%d last=%d\n", n, n ? all.items[n - 1] : 0);
  qz_dynamic_list_destroy(&all);
  return n;
}
