// The vq trace printers: one trace condition, then field-by-field lines.
#include "libJointSub/vq_pipetest.h"

#include <cstdio>

#include "libJointSub/qz_hostvar.h"

namespace {

// A text field printed up to its zero and never past its width.
void text_line(const char* label, const char* field, int width) { std::printf("%s: %.*s\n", label, width, field); }

// A null text still gives an empty line, so each trace keeps its opening line.
void begin(const char* text) { std::printf("%s\n", text ? text : ""); }
void end(int result) { std::printf("retval: %d\n", result); }

void point_line(const geo_point_s& p) { std::printf("x y z: %f  %f  %f\n", p.x, p.y, p.z); }

}  // namespace

// The variable is not cached, so a change on the host takes effect at the next printer call, even
// between the two traces of one command. The test is case-sensitive and looks at the first
// character only: "Yes" turns tracing on, "yes" does not.
bool vq_pipetest_on() {
  const char* value = qz_getenv("VQ_PIPETEST");
  return value && value[0] == 'Y';
}

// The line end belongs to the coordinates. With a null point only the label appears, and the next
// output continues on the same line.
void vq_pipetest_print_point(const char* label, const geo_point_s* point) {
  std::printf("%s", label ? label : "");
  if (point) std::printf(" x y z: %f  %f  %f\n", point->x, point->y, point->z);
}

// A null list prints its name alone, which tells it apart from a missing trace but not from an
// empty list.
void vq_pipetest_print_id_list(const char* name, const qz_id_list_s* list) {
  std::printf("%s\n", name ? name : "");
  if (!list) return;
  // The loop runs to the bounded count, not to list->count, so a wrong count from the host cannot
  // lead it past the ids array.
  const int n = qz_id_list_count(*list);
  for (int i = 0; i < n; ++i) std::printf("object[%d]: %d\n", i, list->ids[i]);
}

void vq_pipetest_print_polygon(const qz_point_list_s* list) {
  std::printf("Polygon:\n");
  if (!list) return;
  const int n = qz_point_list_count(*list);
  for (int i = 0; i < n; ++i) point_line(list->points[i]);
}

void vq_pipetest_print_bar_polygon(const vq_bar_polygon_s* record) {
  // A null record becomes a count of 0, so both headings are still printed. The one bounded count
  // serves both arrays, whose entries pair up by index.
  const int n = record ? qz_clamp_count(record->count, VQ_BAR_POLYGON_CAPACITY) : 0;
  std::printf("BARPolygon points:\n");
  for (int i = 0; i < n; ++i) point_line(record->points[i]);
  std::printf("BARPolygon picked points:\n");
  for (int i = 0; i < n; ++i) point_line(record->picked[i]);
}

void vq_pipetest_print_int_array(int count, const int* values) {
  if (!values) return;
  // The upper bound is inclusive: count 2 prints [0], [1] and [2]. The caller must therefore
  // provide count + 1 readable ints; a count of -1 prints nothing.
  for (int i = 0; i <= count; ++i) std::printf("[%d]: %d\n", i, values[i]);
}

// Prints just the text and the result, which also makes it the body of vq_pipetest_result.
void vq_pipetest_current_plane(const char* text, int result) {
  if (!vq_pipetest_on()) return;
  begin(text);
  end(result);
}

void vq_pipetest_result(const char* text, int result) { vq_pipetest_current_plane(text, result); }

void vq_pipetest_dummy(const char* text, int result, int dummy) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("dummy: %d\n", dummy);
  end(result);
}

// Differs from vq_pipetest_part_id only in the printed label, "id" instead of "part_id".
void vq_pipetest_get_part_assembly(const char* text, int result, int id) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("id: %d\n", id);
  end(result);
}

void vq_pipetest_part_id(const char* text, int result, int part_id) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("part_id: %d\n", part_id);
  end(result);
}

// Gives the same output as vq_pipetest_part_id; the trace test is made there, so it is not
// repeated here.
void vq_pipetest_part_id_result(const char* text, int result, int part_id) {
  vq_pipetest_part_id(text, result, part_id);
}

// The points may be null, in which case only their labels appear. Unlike the record printers with
// texts, this one changes nothing it is given.
void vq_pipetest_get_part_extrema(const char* text, int result, int part_id, const geo_point_s* min,
                                  const geo_point_s* max) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("part_id: %d\n", part_id);
  vq_pipetest_print_point("min_point: ", min);
  vq_pipetest_print_point("max_point: ", max);
  end(result);
}

void vq_pipetest_set_plane_d(const char* text, int result, const geo_point_s* p1, const geo_point_s* p2,
                             const geo_point_s* p3) {
  if (!vq_pipetest_on()) return;
  begin(text);
  vq_pipetest_print_point("p1: ", p1);
  vq_pipetest_print_point("p2: ", p2);
  vq_pipetest_print_point("p3: ", p3);
  end(result);
}

void vq_pipetest_select_coordsys(const char* text, int result, int object_id, const vq_coordsys_s* record) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("object_id: %d\n", object_id);
  static const char* const labels[4] = {"point 0: ", "point 1: ", "point 2: ", "point 3: "};
  // A null record still prints the four labels, without coordinates; the null is passed on so that
  // record->points is never touched.
  for (int i = 0; i < 4; ++i) vq_pipetest_print_point(labels[i], record ? &record->points[i] : nullptr);
  end(result);
}

void vq_pipetest_select_assembly(const char* text, int result, int assembly_id, vq_assembly_s* r) {
  // A null record suppresses the whole trace, text and result included, because the fields are
  // read without further tests. The variable is tested first, so it is looked up even when the
  // record is null.
  if (!vq_pipetest_on() || !r) return;
  begin(text);
  std::printf("assembly_id: %d\n", assembly_id);
  std::printf("id: %d\nobj_type: %d\n", r->id, r->obj_type);
  // sizeof gives the width of the field because prefix and name are arrays inside the record; with
  // a pointer it would give the pointer's size.
  text_line("prefix", r->prefix, sizeof r->prefix);
  text_line("name", r->name, sizeof r->name);
  std::printf("start_no: %d\npos_no: %d\n", r->start_no, r->pos_no);
  end(result);
  // Done after printing, so the trace shows the field at its full width while later readers find a
  // terminated string. A text that fills the field loses its last character in the caller's
  // record, and this happens only while tracing is on.
  r->prefix[sizeof r->prefix - 1] = '\0';
  r->name[sizeof r->name - 1] = '\0';
}

// Works like vq_pipetest_select_assembly: no output for a null record, texts printed up to their
// field width, and their last bytes zeroed at the end.
void vq_pipetest_select_part(const char* text, int result, int part_id, vq_part_s* r) {
  if (!vq_pipetest_on() || !r) return;
  begin(text);
  std::printf("part_id: %d\n", part_id);
  std::printf("id: %d\nobj_type: %d\nsysnum: %d\n", r->id, r->obj_type, r->sysnum);
  text_line("prof", r->prof, sizeof r->prof);
  text_line("mat", r->mat, sizeof r->mat);
  text_line("prefix", r->prefix, sizeof r->prefix);
  text_line("name", r->name, sizeof r->name);
  std::printf("start_no: %d\npos_no: %d\n", r->start_no, r->pos_no);
  end(result);
  // Every text printed above needs its line here; a new text field has to be added in both places.
  r->prof[sizeof r->prof - 1] = '\0';
  r->mat[sizeof r->mat - 1] = '\0';
  r->prefix[sizeof r->prefix - 1] = '\0';
  r->name[sizeof r->name - 1] = '\0';
}

void vq_pipetest_select_project(const char* text, int result, vq_project_s* r) {
  if (!vq_pipetest_on() || !r) return;
  // Labels and texts are paired by index, so the order here must follow the record. If
  // VQ_PROJECT_TEXTS grew without a new label, the added entries would be null pointers passed to
  // %s.
  static const char* const labels[VQ_PROJECT_TEXTS] = {"project_no", "name",       "builder",  "object",
                                                       "address",    "designer",   "start_date", "end_date",
                                                       "info1",      "info2",      "info3"};
  begin(text);
  std::printf("id: %d\nobj_type: %d\n", r->id, r->obj_type);
  for (int i = 0; i < VQ_PROJECT_TEXTS; ++i) text_line(labels[i], r->texts[i], VQ_PROJECT_TEXT_SIZE);
  end(result);
  // The reference matters: each t is the row in the caller's record, not a copy or a pointer to
  // it.
  for (auto& t : r->texts) t[VQ_PROJECT_TEXT_SIZE - 1] = '\0';
}

// Prints the numbers of the record from one flat array, values, which three loops divide into
// named groups.
void vq_pipetest_select_reinf(const char* text, int result, int reinf_id, vq_reinf_s* r) {
  if (!vq_pipetest_on() || !r) return;
  begin(text);
  std::printf("reinf_id: %d\n", reinf_id);
  std::printf("id: %d\nobj_type: %d\ncc: %d\n", r->id, r->obj_type, r->cc);
  text_line("bend", r->bend, sizeof r->bend);
  text_line("steel", r->steel, sizeof r->steel);
  text_line("name", r->name, sizeof r->name);
  text_line("type_", r->type_, sizeof r->type_);
  text_line("user_id", r->user_id, sizeof r->user_id);
  // Indices 0 to 11 are printed as fii1 to fii12; the label counts from 1, the array from 0.
  for (int i = 0; i < 12; ++i) std::printf("fii%d: %f\n", i + 1, r->values[i]);
  static const char* const d[6] = {"dx1", "dy1", "dz1", "dx2", "dy2", "dz2"};
  // Indices 12 to 17 hold two x, y, z triples, so i = 3 prints values[15] as dx2.
  for (int i = 0; i < 6; ++i) std::printf("%s: %f\n", d[i], r->values[12 + i]);
  // Indices 18 to 28 become dist1 to dist11. The three groups follow each other without a gap, so
  // changing the length of one shifts the start of those after it.
  for (int i = 0; i < 11; ++i) std::printf("dist%d: %f\n", i + 1, r->values[18 + i]);
  end(result);
  r->bend[sizeof r->bend - 1] = '\0';
  r->steel[sizeof r->steel - 1] = '\0';
  r->name[sizeof r->name - 1] = '\0';
  r->type_[sizeof r->type_ - 1] = '\0';
  r->user_id[sizeof r->user_id - 1] = '\0';
}

void vq_pipetest_select_bar(const char* text, int result, int bar_id, vq_bar_s* r) {
  if (!vq_pipetest_on() || !r) return;
  begin(text);
  std::printf("bar_id: %d\n", bar_id);
  std::printf("id: %d\nobj_type: %d\ntype: %d\nbar_type: %d\nfix_type: %d\n", r->id, r->obj_type, r->type,
              r->bar_type, r->fix_type);
  text_line("steel", r->steel, sizeof r->steel);
  std::printf("fii: %f\nenddist: %f\nstirrup: %f\nradius: %f\nanch1: %f\nanch2: %f\nweldl: %f\n", r->fii, r->enddist,
              r->stirrup, r->radius, r->anch1, r->anch2, r->weldl);
  end(result);
  // steel is the record's only text, so it is the only field changed by the trace.
  r->steel[sizeof r->steel - 1] = '\0';
}

// Takes the settings as separate arguments instead of a record. When tracing is on and steel is
// not null, it must point to at least 21 writable bytes, since byte 20 is set at the end; a string
// literal will not do.
void vq_pipetest_set_bar_settings(const char* text, int result, int bar_type, char* steel, double diam, double dx,
                                  double dy, double dz, double enddist, double stirrup, double radius, double anch1,
                                  double anch2, double weldl, int tie, int fix_type) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("bar_type: %d\n", bar_type);
  // The width is written out because steel is a pointer here and sizeof would not give the
  // buffer's length. It must stay one more than the index zeroed below.
  text_line("steel", steel ? steel : "", 21);
  std::printf("diam: %f\ndx: %f\ndy: %f\ndz: %f\nenddist: %f\nstirrup: %f\nradius: %f\nanch1: %f\nanch2: %f\n"
              "weldl: %f\ntie: %d\nfix_type: %d\n",
              diam, dx, dy, dz, enddist, stirrup, radius, anch1, anch2, weldl, tie, fix_type);
  end(result);
  if (steel) steel[20] = '\0';
}

void vq_pipetest_set_bar_color(const char* text, int result, int bar_id, int color) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("bar_id: %d\ncolor: %d\n", bar_id, color);
  end(result);
}

// A non-null user_id needs 20 writable bytes while tracing is on: up to 20 are printed, then byte
// 19 becomes zero.
void vq_pipetest_update_net_id(const char* text, int result, int net_id, char* user_id) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("net_id: %d\n", net_id);
  text_line("user_id", user_id ? user_id : "", 20);
  end(result);
  if (user_id) user_id[19] = '\0';
}

// Either text may be null and is then printed as empty. Otherwise message_class needs 10 writable
// bytes and message needs 30, matching the widths printed and the last bytes zeroed below.
void vq_pipetest_display_message(const char* text, int result, int type, char* message_class, char* message) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("type: %d\n", type);
  text_line("class", message_class ? message_class : "", 10);
  text_line("mess", message ? message : "", 30);
  end(result);
  if (message_class) message_class[9] = '\0';
  if (message) message[29] = '\0';
}

namespace {
// Common body of the five id list traces that follow. A null id_label leaves out the id line, for
// commands that ask about the whole model and have no object id. The list is only read.
void id_list_printer(const char* text, int result, const char* id_label, int id, const char* list_name,
                     const qz_id_list_s* list) {
  if (!vq_pipetest_on()) return;
  begin(text);
  if (id_label) std::printf("%s: %d\n", id_label, id);
  vq_pipetest_print_id_list(list_name, list);
  end(result);
}
}  // namespace

void vq_pipetest_select_assembly_parts(const char* text, int result, int assembly_id, const qz_id_list_s* list) {
  id_list_printer(text, result, "assembly_id", assembly_id, "part_list", list);
}
void vq_pipetest_select_model_assemblies(const char* text, int result, const qz_id_list_s* list) {
  // The 0 is a filler that is never printed, because the label is null.
  id_list_printer(text, result, nullptr, 0, "assembly_list", list);
}
void vq_pipetest_select_model_parts(const char* text, int result, const qz_id_list_s* list) {
  id_list_printer(text, result, nullptr, 0, "part_list", list);
}
void vq_pipetest_select_part_reinfs(const char* text, int result, int part_id, const qz_id_list_s* list) {
  id_list_printer(text, result, "part_id", part_id, "reinf_list", list);
}
void vq_pipetest_select_reinf_bars(const char* text, int result, int reinf_id, const qz_id_list_s* list) {
  id_list_printer(text, result, "reinf_id", reinf_id, "bar_list", list);
}

// A null list still gives the ids, the polygon heading and the result; only the points are
// missing.
void vq_pipetest_select_part_polygon(const char* text, int result, int part_id, int polytype,
                                     const qz_point_list_s* list) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("part_id : %d\npolytype: %d\n", part_id, polytype);
  vq_pipetest_print_polygon(list);
  end(result);
}

void vq_pipetest_select_bar_polygon(const char* text, int result, int bar_id, const qz_point_list_s* list) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("bar_id: %d\n", bar_id);
  vq_pipetest_print_polygon(list);
  end(result);
}

// Passes a null record on without a test of its own, since vq_pipetest_print_bar_polygon then
// prints its two headings without points.
void vq_pipetest_select_bar_corner_polygon(const char* text, int result, int bar_id,
                                           const vq_bar_polygon_s* record) {
  if (!vq_pipetest_on()) return;
  begin(text);
  std::printf("bar_id: %d\n", bar_id);
  vq_pipetest_print_bar_polygon(record);
  end(result);
}

// Prints the polygon first and then the ints that belong to it, their number being derived from
// the point count and not passed in.
void vq_pipetest_create_bar(const char* text, int result, const qz_point_list_s* list, const int* ints) {
  if (!vq_pipetest_on()) return;
  begin(text);
  vq_pipetest_print_polygon(list);
  // One int per point and one more, never past the buffer's 100 ints.
  const int n = list ? qz_point_list_count(*list) : 0;
  // The printer includes the index it is given, so n yields n + 1 ints: 3 points print [0] to [3].
  // From 100 points on, the index is held at 99, the last one in the buffer. A null list counts as
  // 0 points and prints just [0], provided ints is not null.
  vq_pipetest_print_int_array(n < VQ_BAR_INT_CAPACITY ? n : VQ_BAR_INT_CAPACITY - 1, ints);
  end(result);
}

// Empties the list by its count alone; the old ids stay in the array and are overwritten by later
// additions. A null list is accepted and also returns 1.
int vq_id_list_reset(qz_id_list_s* list) {
  if (list) list->count = 0;
  return 1;
}

int vq_point_list_reset(qz_point_list_s* list) {
  if (list) list->count = 0;
  return 1;
}

int vq_id_list_add(qz_id_list_s* list, int id) {
  // A null list is refused in the same way as a full one, so the caller cannot tell the two apart
  // by the 0.
  if (!list || list->count >= QZ_ID_LIST_CAPACITY) return 0;
  // A negative count passes the capacity test above, so it is set to 0 before it serves as an
  // index. The first id then goes to ids[0] and the count becomes 1.
  if (list->count < 0) list->count = 0;
  list->ids[list->count++] = id;
  return 1;
}

// Prints whether or not tracing is on. The label is repeated before each id, so an empty or null
// list prints nothing.
int vq_id_list_print(const char* label, const qz_id_list_s* list) {
  if (!list) return 1;
  const int n = qz_id_list_count(*list);
  for (int i = 0; i < n; ++i) std::printf("%s %d\n", label ? label : "", list->ids[i]);
  return 1;
}

// Here the label is a heading, printed once and even for a null list, unlike in vq_id_list_print.
// The trace variable is not consulted either.
int vq_point_list_print(const char* label, const qz_point_list_s* list) {
  std::printf("%s\n", label ? label : "");
  if (!list) return 1;
  const int n = qz_point_list_count(*list);
  for (int i = 0; i < n; ++i) std::printf("%f %f %f\n", list->points[i].x, list->points[i].y, list->points[i].z);
  return 1;
}
