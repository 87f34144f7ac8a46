// Forwarders over the newer host commands, the list helpers and services.
#include "libJointSub/qz_newer_commands.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_weld.h"
#include "tools/interface/tool_dstring.h"

// Turns one row of QZ_PLAIN_FORWARDERS into a whole function by setting the command name directly
// before the parenthesised arguments. The row for qz_combine_member becomes int
// qz_combine_member(int id1, int id2) { return ucmdCombineMember(id1, id2); }. Null pointers and
// odd values go to the host as given, so a function that needs a test or a copy is written out
// below instead of being a row.
#define QZ_DEFINE_FORWARDER(function, command, parameters, arguments) \
  int function parameters { return command arguments; }
QZ_PLAIN_FORWARDERS(QZ_DEFINE_FORWARDER)
#undef QZ_DEFINE_FORWARDER

namespace {

// A zeroed buffer of exactly the element's size holding the text cut to size - 1.
template <int N>
struct Field {
  char text[N] = {};
  explicit Field(const char* s) { qz_copy_text_truncated(text, N, s); }
};

// Keeps a caller's count within a fixed array: with room 256, -3 gives 0, 40 stays 40 and 300
// gives 256. The surplus is dropped without a sign to the caller.
int clamp(int n, int room) { return n < 0 ? 0 : n > room ? room : n; }

// Longest list a host may hand out through repeated asks: a host that keeps
// answering must not hold the process forever.
constexpr int kMaxRepeatedAsks = 100000;

}  // namespace

// ---- texts ----

int qz_add_macro_attribute_double(const char* name, double value) {
  if (!name) return 0;
  Field<80> n(name);
  return ucmdAddMacroAttributeDouble(n.text, value);
}
int qz_add_macro_attribute_float(const char* name, float value) {
  if (!name) return 0;
  Field<80> n(name);
  return ucmdAddMacroAttributeFloat(n.text, value);
}
int qz_add_macro_attribute_int(const char* name, int value) {
  if (!name) return 0;
  Field<80> n(name);
  return ucmdAddMacroAttributeInt(n.text, value);
}
int qz_add_macro_attribute_string(const char* name, const char* value) {
  if (!name) return 0;
  Field<80> n(name), v(value);
  return ucmdAddMacroAttributeString(n.text, v.text);
}
// The four overloads only pick a typed function, so the null test and the cut stay in one place
// per type.
int qz_add_macro_attribute(const char* name, double value) { return qz_add_macro_attribute_double(name, value); }
int qz_add_macro_attribute(const char* name, float value) { return qz_add_macro_attribute_float(name, value); }
int qz_add_macro_attribute(const char* name, int value) { return qz_add_macro_attribute_int(name, value); }
int qz_add_macro_attribute(const char* name, const char* value) { return qz_add_macro_attribute_string(name, value); }

int qz_load_macro_attributes(int value, const char* name) {
  if (!name) return 0;
  Field<256> n(name);
  return ucmdLoadMacroAttributes(value, n.text);
}

int qz_load_user_macro_attributes(const char* name1, const char* name2) {
  if (!name1 || !name2) return 0;
  Field<256> a(name1), b(name2);
  return ucmdLoadUserMacroAttributes(a.text, b.text);
}
int qz_load_user_macro_attributes(const tools::DString& name1, const tools::DString& name2) {
  return qz_load_user_macro_attributes(name1.c_str(), name2.c_str());
}

int qz_create_user_macro(const char* name, int point_count, const geo_point_s* points) {
  // The range test also bounds the copy loop below: the buffer has room for 3 points.
  if (!name || point_count < 1 || point_count > 3 || !points) return 0;
  Field<256> n(name);
  geo_point_s buffer[3];
  for (int i = 0; i < point_count; ++i) buffer[i] = points[i];
  return ucmdCreateUserMacro(n.text, point_count, buffer);
}
int qz_create_user_macro(const tools::DString& name, int point_count, const geo_point_s* points) {
  return qz_create_user_macro(name.c_str(), point_count, points);
}

int qz_display_message_with_subtext(int type, const char* text, const char* subtext1, const char* subtext2,
                                    const char* subtext3, const char* subtext4, const char* subtext5) {
  if (!text || !subtext1) return 0;
  // The main text is cut at 127 characters, the subtexts at 255.
  Field<128> t(text);
  Field<256> s1(subtext1), s2(subtext2), s3(subtext3), s4(subtext4), s5(subtext5);
  return ucmdDisplayMessageWithSubtext(type, t.text, s1.text, s2.text, s3.text, s4.text, s5.text);
}

int qz_display_report(const char* text) {
  Field<256> t(text);
  return ucmdDisplayReport(t.text);
}

int qz_print_to_log(const char* text) {
  Field<512> t(text);
  return ucmdPrintToLog(t.text);
}

int qz_set_object_label(const char* label) {
  if (!label) return 0;
  Field<80> l(label);
  return ucmdSetObjectLabel(l.text);
}

int qz_get_drawing_id_by_name(const char* name) {
  Field<80> n(name);
  return ucmdGetDrawingIdByName(n.text);
}

int qz_set_presentation_color(int color, const char* text1, const char* text2) {
  Field<256> a(text1), b(text2);
  return ucmdSetPresentationColor(color, a.text, b.text);
}

int qz_get_joint_stud_length(const char* standard, double length, double* result) {
  // Written as !(length > 0) and not as length <= 0, so that a NaN is refused along with zero and
  // negative lengths.
  if (!standard || !(length > 0) || !result) return 0;
  Field<80> s(standard);
  return ucmdGetJointStudLength(s.text, length, result) ? 1 : 0;
}

int qz_get_joint_stud_size(const char* standard, double* result) {
  if (!standard || !result) return 0;
  Field<80> s(standard);
  return ucmdGetJointStudSize(s.text, result) ? 1 : 0;
}

int qz_get_joint_stud_standard(char* standard, int value) {
  if (!standard) return 0;
  const int r = ucmdGetJointStudStandard(standard, value) ? 1 : 0;
  // Runs after a failed ask as well, so the buffer must have all 80 bytes in either case; the text
  // in it ends even if the host filled it whole.
  standard[79] = '\0';
  return r;
}

// name is both input and output: a cut copy goes to the host in a larger work buffer, and the text
// found there afterwards is copied back whatever r is.
int qz_format_parametric_profile_name_to_imperial(int value, char* name, int size) {
  // The command carries the first 60 bytes of the 1024-byte buffer.
  std::vector<char> buffer(1024, 0);
  qz_copy_text_truncated(buffer.data(), 60, name);
  const int r = ucmdFormatParametricProfileNameToImperial(value, buffer.data());
  // Ends the answer after 59 characters, however much the host wrote; with size 20 the copy below
  // shortens it further to 19.
  buffer[59] = '\0';
  if (name && size > 0) qz_copy_text_truncated(name, size, buffer.data());
  return r;
}

// ---- pointer and value tests ----

int qz_copy_object_by_vector(int object_id, const geo_point_s* vector) {
  if (!vector) return 0;
  geo_point_s v = *vector;
  return ucmdCopyObjectByVector(object_id, &v);
}

int qz_copy_object_by_three_points(int object_id, const geo_point_s* from1, const geo_point_s* from2,
                                   const geo_point_s* from3, const geo_point_s* to1, const geo_point_s* to2,
                                   const geo_point_s* to3) {
  if (!from1 || !from2 || !from3 || !to1 || !to2 || !to3) return 0;
  geo_point_s p[6] = {*from1, *from2, *from3, *to1, *to2, *to3};
  return ucmdCopyObjectByThreePoints(object_id, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
}

int qz_create_model_line(const geo_point_s* p1, const geo_point_s* p2) {
  if (!p1 || !p2) return 0;
  geo_point_s a = *p1, b = *p2;
  return ucmdCreateModelLine(&a, &b);
}

int qz_copy_objects_by_vectors(const int* ids, int id_count, const double* values, int value_count,
                               const geo_point_s* p1, const geo_point_s* p2) {
  if (!ids || !values) return 0;
  int id_buffer[256] = {};
  double value_buffer[256] = {};
  // The two counts are clamped separately and are not compared, so 300 ids with 10 values go out
  // as 256 ids and 10 values.
  const int n_ids = clamp(id_count, 256), n_values = clamp(value_count, 256);
  for (int i = 0; i < n_ids; ++i) id_buffer[i] = ids[i];
  for (int i = 0; i < n_values; ++i) value_buffer[i] = values[i];
  geo_point_s a = p1 ? *p1 : geo_point_s(), b = p2 ? *p2 : geo_point_s();
  return ucmdCopyObjectsByVectors(id_buffer, n_ids, value_buffer, n_values, &a, &b);
}

int qz_combine_assemblies(qz_id_list_s* list) {
  if (!list || list->count <= 0) return 0;
  return ucmdCombineAssemblies(list);
}

int qz_re_execute_macro(int macro_id) { return macro_id ? ucmdReExecuteMacro(macro_id) : 0; }

int qz_get_object_creation_time(int object_id, int* date, int* time) {
  if (!object_id || !date || !time) return 0;
  return ucmdGetObjectCreationTime(object_id, date, time);
}

int qz_get_object_presentation(int object_id, int value, int* color, int* transparency) {
  if (!color || !transparency) return 0;
  return ucmdGetObjectPresentation(object_id, value, color, transparency);
}

int qz_get_rgb_by_color(int color, int* red, int* green, int* blue, int* alpha) {
  if (!red || !green || !blue || !alpha) return 0;
  return ucmdGetRGBByColor(color, red, green, blue, alpha);
}

int qz_get_solid_loop_points(int object_id, int value1, int value2, qz_point_list_s* list) {
  if (!list) return 0;
  return ucmdGetSolidLoopPoints(object_id, value1, value2, list);
}

int qz_get_solid_loop_points_with_accuracy(int object_id, int value1, int value2, int accuracy,
                                           qz_point_list_s* list) {
  if (!list) return 0;
  return ucmdGetSolidLoopPointsWithAccuracy(object_id, value1, value2, accuracy, list);
}

int qz_is_imperial_date() { return ucmdIsImperialDate() ? 1 : 0; }
int qz_is_imperial_time() { return ucmdIsImperialTime() ? 1 : 0; }

int qz_get_inner_contours_excluded(int* excluded) {
  // Starts from the caller's own value: if the host leaves the flag alone, the caller gets back
  // what it passed in. With a null pointer the host is still asked and its answer dropped.
  int flag = excluded ? *excluded : 0;
  ucmdGetInnerContoursExcluded(&flag);
  if (excluded) *excluded = flag;
  return 1;
}

int qz_set_inner_contours_excluded(int excluded) {
  ucmdSetInnerContoursExcluded(excluded);
  return 1;
}

// ---- code translations ----

int qz_get_part_form_type_and_class(int part_id, int* form_type, int* part_class) {
  // Both start at 0, which is a valid code: if the host writes nothing, the outs become 0 and are
  // not left untouched.
  int form = 0, klass = 0;
  const int r = ucmdGetPartFormTypeAndClass(part_id, &form, &klass);
  if (form_type && form >= 0 && form <= 4) *form_type = form;
  if (part_class && klass >= 0 && klass <= 90 && klass % 10 == 0) *part_class = klass / 10;
  return r;
}

namespace {
// The index is this API's type and the element the host's code, so type 2 stands for host code
// 135263. Both functions below read the table, one by search and one by index; reordering it
// changes what callers' numbers mean.
const int kSolidTypes[4] = {1, 3, 135263, 4191};
}

int qz_get_solid_type(int* type) {
  if (!type) return 0;
  // 0 is not in the table, so a host that writes nothing ends in the 0 result below, with *type
  // unchanged.
  int host = 0;
  ucmd_get_solid_type(&host);
  for (int i = 0; i < 4; ++i)
    if (host == kSolidTypes[i]) {
      *type = i;
      return 1;
    }
  return 0;
}

int qz_set_solid_type(int type) {
  if (type < 0 || type > 3) return 0;
  ucmd_set_solid_type(kSolidTypes[type]);
  return 1;
}

// ---- lists and macro input ----

int qz_add_objects_to_macro_input(int count, const int* ids, const int* second) {
  // Null ids count as an empty list, and the command is still sent with count 0. Of 130 ids the
  // first 100 are sent.
  const int n = ids ? clamp(count, 100) : 0;
  int a[100] = {}, b[100] = {};
  for (int i = 0; i < n; ++i) {
    a[i] = ids[i];
    if (second) b[i] = second[i];
  }
  return ucmdAddObjectsToMacroInput(n, a, b);
}

int qz_add_polygon_to_macro_input(int count, const geo_point_s* points) {
  const int n = points ? clamp(count, 100) : 0;
  geo_point_s buffer[100];
  for (int i = 0; i < n; ++i) buffer[i] = points[i];
  return ucmdAddPolygonToMacroInput(n, buffer);
}

int qz_add_polygon_to_macro_input(int count, geo_point_s* const* points) {
  const int n = points ? clamp(count, 100) : 0;
  geo_point_s buffer[100];
  // A null pointer keeps its place: with points[1] null, buffer[1] stays a default geo_point_s and
  // points[2] still lands in buffer[2].
  for (int i = 0; i < n; ++i)
    if (points[i]) buffer[i] = *points[i];
  return ucmdAddPolygonToMacroInput(n, buffer);
}

// Creates the unit from the first five ids and adds the rest one at a time: for 8 ids the create
// command carries ids[0] to ids[4], then ids[5], ids[6] and ids[7] are added singly, with ids[0]
// as the second argument. An answer of 10 or less from the create command skips the rest.
int qz_create_cast_unit(int count, const int* ids) {
  // A zero count makes first 0 and also closes the branch below that reads ids[0] and ids[i].
  if (!ids) count = 0;
  const int first = clamp(count, 5);
  int buffer[5] = {};
  for (int i = 0; i < first; ++i) buffer[i] = ids[i];
  const int answer = ucmdCreateCastUnit(first, buffer);
  if (answer > 10 && count > 5)
    for (int i = 5; i < count; ++i) ucmdAddToCastUnit(ids[i], ids[0]);
  return 1;
}

int qz_create_rebar_mesh(void* mesh) {
  if (!mesh) return 0;
  auto* record = static_cast<unsigned char*>(mesh);
  int points = 0;
  // The record is an untyped block, so the int at byte 304 is read with memcpy, which needs no
  // alignment. The block must hold at least 308 bytes.
  std::memcpy(&points, record + 304, sizeof points);
  if (points > 100) {
    std::printf("Too many points in rebar mesh polygon.\n");
    points = 100;
    std::memcpy(record + 304, &points, sizeof points);
  }
  return ucmdCreateRebarMesh(mesh);
}

// Collects the answer batch by batch. continuation starts at 0 and goes by address into every ask,
// so the host can keep its place between batches. The loop ends on a 0 answer, on an empty batch
// or after kMaxRepeatedAsks asks.
int qz_select_object_ids(int value, qz_dynamic_list_s* list) {
  if (!list) return 0;
  int continuation = 0;
  std::vector<qz_id_list_s> buffer(1);
  for (int asks = 0; asks < kMaxRepeatedAsks; ++asks) {
    qz_id_list_s& ids = buffer[0];
    // Reset before each ask, or a batch the host leaves unfilled would be read as the previous one
    // again.
    ids.count = 0;
    if (!ucmdSelectObjectIds(&continuation, value, &ids)) break;
    const int n = qz_id_list_count(ids);
    for (int i = 0; i < n; ++i) qz_dynamic_list_add(ids.ids[i], list);
    if (n == 0) break;  // nothing more to come; asking again would not end
  }
  return list->count;
}

int qz_get_attribute_names(tool_strlist* names) {
  if (!names) return 0;
  tool_strlist_free(names);
  for (int index = 0; index < kMaxRepeatedAsks; ++index) {
    // Fresh and zeroed for each index, so nothing of a longer earlier name remains.
    char name[256] = {};
    if (ucmdGetAttributeName(index, name) <= 0) break;
    name[255] = '\0';
    tool_strlist_add(names, name);
  }
  return 1;
}

int qz_get_cast_unit_ids(int cast_unit_id, int* value, qz_id_list_s* concrete, qz_id_list_s* other_main_parts,
                         qz_id_list_s* components) {
  if (cast_unit_id <= 0 || !value || !concrete || !other_main_parts || !components) return 0;
  // The three asks are separate statements because || stops at the first nonzero answer: joined in
  // one expression, the later commands could be skipped and their lists left unfilled.
  const int a = ucmdGetCastUnitConcreteObjectIds(cast_unit_id, value, concrete);
  const int b = ucmdGetCastUnitOtherMaterialAssemblyMainPartIds(cast_unit_id, other_main_parts);
  const int c = ucmdGetCastUnitComponentIds(cast_unit_id, components);
  return a || b || c ? 1 : 0;
}

int qz_get_concrete_part_rebar_ids(int part_id, qz_id_list_s* list) {
  if (part_id > 0 && list) umcdGetConcretePartRebarIds(part_id, list);
  return 0;
}

// ---- weld settings ----

int qz_set_weld_root_opening_and_throat(double root_opening, double effective_throat) {
  // The lowest 32-bit integer, which a double holds exactly, so the comparison with == works.
  const double unset = -2147483648.0;
  // A reference, so the two assignments change the current attributes themselves; the other fields
  // keep their values.
  qz_welding_attributes_s& w = qz_current_weld_attributes();
  w.root_opening = root_opening == unset ? 0.0 : root_opening;
  w.effective_throat = effective_throat == unset ? 0.0 : effective_throat;
  return 1;
}

int qz_get_weld_slot_attributes(const qz_weld_parameters_s* weld, int slot, qz_welding_attributes_s* out) {
  if (!weld || !out) return 0;
  // Filled first and copied to out only on success, so a failed slot leaves out unchanged.
  qz_welding_attributes_s record;
  if (!qz_weld_slot_attributes(&record, weld, slot)) return 0;
  *out = record;
  return 1;
}

// ---- services ----

int qz_convert_profile_name_from_current_units(const char* name, char** converted) {
  if (!converted) return 0;
  if (name) {
    tool_strcpy(converted, name);
  } else {
    tool_strfree(converted);
  }
  if (!name || !*name) return 0;
  std::vector<char> asked(1024, 0);
  qz_copy_text_truncated(asked.data(), 1024, name);
  if (!ucmdIsSketchedOrParametricProfileWithoutCaching(asked.data())) return 0;
  // The conversion gets its own copy taken from name, not the buffer that was handed to the check.
  std::vector<char> in(1024, 0), out(1024, 0);
  qz_copy_text_truncated(in.data(), 1024, name);
  ucmdConvertInputParamProfFromCurrentUnits(in.data(), out.data());
  out[1023] = '\0';
  tool_strcpy(converted, out.data());
  return 1;
}

int qz_organize_seam_points(const char* text, double* record6, int value) {
  if (!text || !record6) return 0;
  Field<256> t(text);
  double copy[6];
  std::memcpy(copy, record6, sizeof copy);
  const int r = ucmdOrganizeSeamPoints(t.text, copy, value);
  std::memcpy(record6, copy, sizeof copy);
  return r;
}

int qz_string_list_add(tool_strlist* list, const char* text) { return tool_strlist_add(list, text); }
int qz_string_list_append(tool_strlist* to, const tool_strlist* from) { return tool_strlist_append(to, from); }
int qz_string_list_contains(const tool_strlist* list, const char* text) {
  return tool_strlist_contains(list, text);
}
int qz_sort_string_list(tool_strlist* list) { return tool_strlist_sort(list); }
int qz_sort_string_list_natural(tool_strlist* list) { return tool_strlist_sort_natural(list); }
// Does the same work on the list as qz_string_list_free below, but skips a null list and gives 1
// in place of the tool's own result.
int qz_string_list_clear(tool_strlist* list) {
  if (list) tool_strlist_free(list);
  return 1;
}
int qz_string_list_free(tool_strlist* list) { return tool_strlist_free(list); }
int qz_free_int_list(qz_dynamic_list_s* list) { return qz_dynamic_list_destroy(list); }
