// Selection, model queries, default tables, joint defaults and macro input
// over the host commands.
#include "libJointSub/qz_selection.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"

namespace {

// At most width - 1 characters of text (null taken as empty), zeros to the end.
void put_field(char* field, size_t width, const char* text) {
  // Width must be at least 1, because width - 1 is unsigned. Clearing the whole field first
  // supplies the closing zero and keeps leftover stack bytes out of what the command receives.
  std::memset(field, 0, width);
  if (text) std::memcpy(field, text, strnlen(text, width - 1));
}

// A host text field into a destination of size bytes, never read past width.
void copy_out(char* destination, size_t size, const char* field, size_t width) {
  size_t n = strnlen(field, width);
  // Size must be at least 1 to leave room for the zero. A 60-character field without a zero,
  // copied to a size of 20, gives n = 60, which is cut to 19, and the zero goes to index 19.
  if (n > size - 1) n = size - 1;
  std::memcpy(destination, field, n);
  destination[n] = '\0';
}

// Stops at the first null, so a call with several null pointers makes one report.
bool pointers_ok(const char* function, std::initializer_list<const void*> pointers) {
  for (const void* p : pointers)
    if (!p) {
      qz_illegal_pointer(function);
      return false;
    }
  return true;
}

// Returns 0 from the function that uses it, after reporting that function by its __func__ name. It
// therefore fits only functions whose failure value is 0, and it must stand before the first use
// of the pointers.
#define QZ_NEED(...)                                   \
  do {                                                 \
    if (!pointers_ok(__func__, {__VA_ARGS__})) return 0; \
  } while (0)

// The macro input record as the host fills it for (macro, input).
qz_macro_input_s macro_input(int macro_id, int input, bool ex) {
  qz_macro_input_s record;
  // The commands' results are not looked at. The zeroed record stands in for them: if the host
  // writes nothing, kind stays 0, which none of the getters below accepts, so they return 0.
  std::memset(&record, 0, sizeof record);
  if (ex)
    ucmd_get_macro_input_ex(macro_id, input, &record);
  else
    ucmd_get_macro_input(macro_id, input, &record);
  return record;
}

// For these kinds the getters hand out the record's items as they are, as ids.
bool object_kind(const qz_macro_input_s& r) { return r.kind == 4 || r.kind == 5; }
// For these kinds an item is the id of a point, which still has to go through ucmd_select_point to
// give coordinates.
bool point_kind(const qz_macro_input_s& r) { return r.kind == 2 || r.kind == 3 || r.kind == 6 || r.kind == 12; }
// Item n (from 1) within the count and the record's room.
bool in_range(const qz_macro_input_s& r, int n) {
  return n >= 1 && n <= r.count && n <= QZ_MACRO_INPUT_ITEMS;
}

}  // namespace

// ---- Selection ----

int qz_select_object(int id, void* record64) {
  // The selection wrappers turn a nonzero answer into 1, whereas most of the model queries further
  // down pass the host's number through unchanged.
  QZ_NEED(record64);
  return ucmd_select_object(id, record64) ? 1 : 0;
}

int qz_select_part(int id, qz_part_info_s* info) {
  QZ_NEED(info);
  return ucmd_select_part(id, info) ? 1 : 0;
}

int qz_select_part_points(int id, geo_point_s* p1, geo_point_s* p2) {
  QZ_NEED(p1, p2);
  return ucmd_select_part_points(id, p1, p2) ? 1 : 0;
}

int qz_select_qzpoint(int id, void* record48) {
  QZ_NEED(record48);
  return ucmd_select_qzpoint(id, record48) ? 1 : 0;
}

int qz_select_fitting(int id, void* record88) {
  QZ_NEED(record88);
  // The host fills a local record, and the caller's 88 bytes are written only on success, so a
  // failed call leaves them as they were.
  unsigned char own[88] = {};
  if (!ucmd_select_fitting(id, own)) return 0;
  std::memcpy(record88, own, sizeof own);
  return 1;
}

int qz_select_fitting_record(int id, void* record88) {
  QZ_NEED(record88);
  // Unlike qz_select_fitting, this gives the caller's record straight to the host, so its contents
  // after a 0 are whatever the command left there.
  return ucmd_select_fitting(id, record88) ? 1 : 0;
}

int qz_select_objects(int value, qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_select_objects(value, list) ? 1 : 0;
}

int qz_get_selected_objects(qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_get_selected_objects(list);
}

int qz_get_all_selected_objects(qz_dynamic_list_s* list) {
  // A null list returns 0 here without the report that QZ_NEED would make.
  if (!list) return 0;
  int cursor = 0;
  std::unique_ptr<qz_id_list_s> page(new qz_id_list_s());
  // The host hands out the selection page by page. The cursor carries the position from call to
  // call, so it must start at 0 and not be touched in the loop, which ends when the command
  // answers 0.
  while (ucmd_get_all_selected_objects(&cursor, page.get())) {
    const int n = qz_id_list_count(*page);
    for (int i = 0; i < n; ++i) qz_dynamic_list_add(page->ids[i], list);
    // Clears the count before the page is reused, so ids from the last page are not added twice if
    // the command leaves the page as it is.
    page->count = 0;
  }
  // The list is not emptied at the start, so this is the count of the whole list, with anything
  // the caller had in it before.
  return list->count;
}

// ---- Model queries ----

int qz_get_assembly_list(int value, qz_id_list_s* list1, qz_id_list_s* list2) {
  QZ_NEED(list1, list2);
  return ucmd_get_assembly_list(value, list1, list2);
}
int qz_get_assembly_primary_part(int assembly_id) { return ucmd_get_assembly_primary_part(assembly_id); }
int qz_get_master_connections(int part_id, int value, qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_get_master_connections(part_id, value, list);
}
int qz_get_connected_masters(int id, int value, qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_get_connected_masters(id, value, list);
}
int qz_get_object_children(int id, int value, qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_get_object_children(id, value, list);
}
int qz_get_object_father(int id, int value) { return ucmd_get_object_father(id, value); }
int qz_get_object_type(int id, int* type) {
  QZ_NEED(type);
  return ucmd_get_object_type(id, type);
}
int qz_get_object_modification_id(int id) { return ucmd_get_object_modification_id(id); }
int qz_get_part_joints(int part_id, int* value, qz_id_list_s* list) {
  QZ_NEED(value, list);
  return ucmd_get_part_joints(part_id, value, list);
}
int qz_get_subobjects(int id, int value, qz_id_list_s* list) {
  QZ_NEED(list);
  return ucmd_get_subobjects(id, value, list);
}
int qz_get_part_polygon_points(int id, int value, int* count, geo_point_s points[100]) {
  QZ_NEED(count, points);
  // No size is passed to the command, so the caller's array must have the full 100 points.
  return ucmd_get_part_polygon_points(id, value, count, points);
}
int qz_get_part_prefix_name_def(void* record96) {
  QZ_NEED(record96);
  return ucmd_get_part_prefix_name_def(record96);
}
int qz_get_curved_beam_values(int id, double* radius, int* value1, int* value2) {
  QZ_NEED(radius, value1, value2);
  return ucmd_get_curved_beam_values(id, radius, value1, value2);
}
int qz_get_project_attributes(void* record912) {
  QZ_NEED(record912);
  return ucmd_get_project_attributes(record912);
}
int qz_numbering_up_to_date(int value) { return ucmd_numbering_up_to_date(value); }
int qz_get_imaginary_switch() { return ucmd_get_imaginary_switch(); }
int qz_set_imaginary_switch(int value) { return ucmd_set_imaginary_switch(value); }
int qz_set_update_part_callback_status(int value) { return ucmd_set_update_part_callback_status(value); }
int qz_get_update_part_callback_status() { return ucmd_get_update_part_callback_status(0); }
int qz_send_message_part_modified(int id, int value) { return ucmd_send_message_part_modified(id, value); }
int qz_execute_plan(int value) { return ucmd_execute_plan(value); }
int qz_start_plan(int value) { return ucmd_start_plan(value); }
int qz_switch_database(int value) { return ucmd_switch_database(value); }
int qz_exp_cut_faces(int value1, int value2) { return ucmd_exp_cut_faces(value1, value2); }
int qz_clash_check(int value1, int value2) { return ucmd_clash_checking(value1, value2); }
int qz_set_temporary_object_status(int on) { return ucmd_set_current_temporary_keeped_object_status(on); }

// ---- Default tables ----

#define QZ_DEFAULT_TABLE_BY_VALUE(function, command)  \
  int function(double value, void* record) {          \
    QZ_NEED(record);                                  \
    return command(value, record);                    \
  }
// QZ_NEED expands inside the generated function, so a null record is reported under that
// function's name, such as qz_get_diag_def_dim, and not under the macro's.
#define QZ_DEFAULT_TABLE(function, command) \
  int function(void* record) {              \
    QZ_NEED(record);                        \
    return command(record);                 \
  }
// Each line defines one function that checks the record for null and forwards it. The record is
// untyped, so the compiler cannot catch a table passed to the wrong function.
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_angleclip_def_boltpart, ucmd_get_angleclip_def_boltpart)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_def_bolt_by_height, ucmd_get_def_bolt_by_height)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_diag_def_boltpart, ucmd_get_diag_def_boltpart)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_endplate_def_boltpart, ucmd_get_endplate_def_boltpart)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_gusset_def_boltpart, ucmd_get_gusset_def_boltpart)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_shearplate_def_boltpart, ucmd_get_shearplate_def_boltpart)
QZ_DEFAULT_TABLE_BY_VALUE(qz_get_profile_bolt_dim, ucmd_get_profile_bolt_dim)
QZ_DEFAULT_TABLE(qz_get_diag_def_dim, ucmd_get_diag_def_dim)
QZ_DEFAULT_TABLE(qz_get_general_def_dim, ucmd_get_general_def_dim)
QZ_DEFAULT_TABLE(qz_get_gusset_def_dim, ucmd_get_gusset_def_dim)

// ---- Queries with texts ----

int qz_part_profile(int part_id, char* profile60) {
  // The id is tested before the pointer, so an illegal id with a null text returns 0 too. A text
  // that is given is emptied, so the caller does not go on with an old profile name.
  if (part_id <= 0) {
    if (profile60) profile60[0] = '\0';
    if (qz_trace_on()) {
      std::printf("qz_part_profile: %d\n", part_id);
      std::printf("  *** qz_part_profile: illegal part id\n");
    }
    return 0;
  }
  if (!profile60) return 0;
  // The command fills all of a part's values at once, so each one needs a place to go although
  // only the profile is kept. The order and sizes here have to match the call below.
  char material[20] = {}, name[22] = {}, profile[60] = {}, finish[20] = {}, in_plane[20] = {}, rotation[20] = {},
       depth[20] = {}, klass[20] = {};
  int type = 0, part_class = 0, codes[5] = {};
  double offsets[6] = {}, dly = 0, drot = 0, dlz = 0;
  ucmd_oldsau(part_id, material, name, profile, finish, &type, &part_class, &offsets[0], &offsets[1], &offsets[2],
              &offsets[3], &offsets[4], &offsets[5], in_plane, &dly, rotation, &drot, depth, &dlz, klass, &codes[0],
              &codes[1], &codes[2], &codes[3], &codes[4]);
  // The command's result is not passed on. If it writes no profile, the zeroed field gives the
  // caller an empty text, and the function still returns 1.
  copy_out(profile60, QZ_PROFILE_NAME_SIZE, profile, sizeof profile);
  return 1;
}

int qz_get_object_position_number(int id, int value1, int value2, char* text256) {
  QZ_NEED(text256);
  char field[QZ_POSITION_NUMBER_SIZE] = {};
  int result = ucmd_get_object_position_number(id, value1, value2, field);
  // Copied whatever the result is: when the host writes nothing, the caller's text becomes empty
  // instead of keeping its old contents.
  copy_out(text256, QZ_POSITION_NUMBER_SIZE, field, sizeof field);
  return result;
}

int qz_get_object_value_double(int id, const char* name, double* value) {
  // An id of 10 or less or a null pointer returns 0 with no host call and no report, and value is
  // left alone. The value getters below follow the same rule.
  if (id <= 10 || !name || !value) return 0;
  char field[80];
  // The command receives a full 80-byte field, not the caller's pointer, so a longer name is cut
  // to 79 characters.
  put_field(field, sizeof field, name);
  return ucmd_get_object_value_double(id, field, value);
}

int qz_get_object_value_int(int id, const char* name, int* value) {
  if (id <= 10 || !name || !value) return 0;
  char field[80];
  put_field(field, sizeof field, name);
  return ucmd_get_object_value_int(id, field, value);
}

int qz_get_object_value_string(int id, const char* name, char* text80) {
  if (id <= 10 || !name || !text80) return 0;
  char field[80], answer[QZ_OBJECT_VALUE_TEXT_SIZE] = {};
  put_field(field, sizeof field, name);
  int result = ucmd_get_object_value_string(id, field, answer);
  // Once the arguments are accepted, the text is replaced even if the host answers 0. The zeroed
  // answer makes it empty when nothing was written.
  copy_out(text80, QZ_OBJECT_VALUE_TEXT_SIZE, answer, sizeof answer);
  return result;
}

int qz_get_object_values(int id, int count, const char* const* names, char* values) {
  if (id <= 10 || !names || !values) return 0;
  // All names are checked before the array goes to the host, so one null refuses the whole
  // request. The names are passed as they are, without the 80-byte fields used for a single value.
  for (int i = 0; i < count; ++i)
    if (!names[i]) return 0;
  return ucmd_get_object_values(id, count, const_cast<char**>(names), values);
}

namespace {

// Shared by the double, int and text getters: T follows the type of value, and command is the
// matching host call. A null argument returns 0 before the host is asked.
template <class T, class Command>
int material_query(const char* material, const char* property, T* value, Command command) {
  if (!material || !property || !value) return 0;
  // The two fields differ in width: the material is cut to 19 characters and the property to 79.
  char m[20], p[80];
  put_field(m, sizeof m, material);
  put_field(p, sizeof p, property);
  return command(m, p, value);
}

// The same pattern as material_query, but with a much wider field for the name.
template <class T, class Command>
int profile_query(const char* profile, const char* property, T* value, Command command) {
  if (!profile || !property || !value) return 0;
  // The host reads the first 62 characters of the name.
  char name[1024];
  char p[80];
  put_field(name, sizeof name, profile);
  put_field(p, sizeof p, property);
  return command(name, p, value);
}

}  // namespace

int qz_get_material_property_double(const char* material, const char* property, double* value) {
  return material_query(material, property, value, ucmd_get_material_property_double);
}
int qz_get_material_property_int(const char* material, const char* property, int* value) {
  return material_query(material, property, value, ucmd_get_material_property_int);
}
int qz_get_material_property_string(const char* material, const char* property, char* text80) {
  if (!text80) return 0;
  char answer[QZ_OBJECT_VALUE_TEXT_SIZE] = {};
  int result = material_query(material, property, answer, ucmd_get_material_property_string);
  // With a null name the query never ran, so the caller's text is left alone. Otherwise it is
  // replaced, even when the result is 0.
  if (material && property) copy_out(text80, QZ_OBJECT_VALUE_TEXT_SIZE, answer, sizeof answer);
  return result;
}
int qz_get_profile_property_double(const char* profile, const char* property, double* value) {
  return profile_query(profile, property, value, ucmd_get_profile_property_double);
}
int qz_get_profile_property_int(const char* profile, const char* property, int* value) {
  return profile_query(profile, property, value, ucmd_get_profile_property_int);
}
int qz_get_profile_property_string(const char* profile, const char* property, char* text80) {
  if (!text80) return 0;
  char answer[QZ_OBJECT_VALUE_TEXT_SIZE] = {};
  int result = profile_query(profile, property, answer, ucmd_get_profile_property_string);
  // The same rule as for the material text: only a null name leaves the caller's text unchanged.
  if (profile && property) copy_out(text80, QZ_OBJECT_VALUE_TEXT_SIZE, answer, sizeof answer);
  return result;
}

int qz_normprof(char* profile80, int* value) {
  QZ_NEED(profile80, value);
  char field[80];
  char source[80];
  // profile80 is both input and output. It is read up to 80 bytes at most, so it may lack a
  // closing zero, and then its first 79 characters are used.
  copy_out(source, sizeof source, profile80, 80);
  put_field(field, sizeof field, source);
  ucmd_normprof(field, value);
  // The text goes back over the caller's whole 80-byte field, and the 1 returned does not depend
  // on what the command answered.
  copy_out(profile80, 80, field, sizeof field);
  return 1;
}

int qz_get_screw_ass_by_ass_standard(const char* standard, void* record360) {
  if (!record360) return 0;
  char field[31];
  // A null standard is sent as an empty text, and a longer one is cut to 30 characters.
  put_field(field, sizeof field, standard);
  return ucmd_get_screw_ass_by_ass_standard(field, record360);
}

int qz_get_face_edge_points(int id, geo_point_s* p1, geo_point_s* p2, int value1, int value2,
                            qz_point_list_s* list) {
  QZ_NEED(list);
  geo_point_s scratch;
  // The two points are taken together: if either is null, both go to one scratch point, and a
  // caller who passes just one gets nothing in it. The list is filled either way.
  if (!p1 || !p2) p1 = p2 = &scratch;
  return ucmd_get_face_edge_points(id, p1, p2, value1, value2, list);
}

int qz_convert_metric_value_to_imperial(char* result30, const char* text, double value, int flag) {
  QZ_NEED(result30);
  char answer[QZ_IMPERIAL_TEXT_SIZE] = {}, second[QZ_IMPERIAL_TEXT_SIZE];
  put_field(second, sizeof second, text);
  // The answer goes to a local field, so result30 keeps its old text when the conversion fails. A
  // null text is sent as an empty one.
  if (!ucmd_convert_metric_value_to_imperial(answer, second, value, flag)) return 0;
  copy_out(result30, QZ_IMPERIAL_TEXT_SIZE, answer, sizeof answer);
  return 1;
}

int qz_get_market_size(const char* name, double* value, int flag) {
  QZ_NEED(value);
  char field[22];
  put_field(field, 21, name);  // 20 characters in the 22-byte element
  // put_field cleared only the first 21 bytes, so the last byte is set here to keep the whole
  // element defined.
  field[21] = '\0';
  int answer = ucmdGetMarketSize(field, value, flag);
  switch (answer) {
    // The one negative answer that counts as success: a message is shown, but the caller gets 1.
    // The other cases listed show their message and return 0, and an answer outside the list is
    // returned unchanged without a message.
    case -1: qz_joint_message(200103, 1); return 1;
    case 0: qz_joint_message(200102, 1); return 0;
    case -2: qz_joint_message(200100, 1); return 0;
    case -3: qz_joint_message(104609, 1); return 0;
    case -4: qz_joint_message(200101, 1); return 0;
    default: return answer;
  }
}

int qz_add_info_text(const char* text) {
  if (qz_trace_on()) std::printf("qz_add_info_text started\n");
  char field[256];
  // The text is cut to 255 characters, and a null is sent as an empty text.
  put_field(field, sizeof field, text);
  return ucmd_add_info_text(field);
}

// ---- Joint defaults ----

int qz_get_joint_material(char* text20) {
  QZ_NEED(text20);
  // Zeroed first because the command's result is not used: if it writes nothing, the caller gets
  // an empty text and still 1. The two functions after this work the same way.
  char field[QZ_JOINT_DEFAULT_TEXT_SIZE] = {};
  ucmd_get_joint_material(field);
  copy_out(text20, QZ_JOINT_DEFAULT_TEXT_SIZE, field, sizeof field);
  return 1;
}

int qz_get_joint_pos4_parameter(char* text20) {
  QZ_NEED(text20);
  char field[QZ_JOINT_DEFAULT_TEXT_SIZE] = {};
  ucmd_get_joint_pos4_parameter(field);
  copy_out(text20, QZ_JOINT_DEFAULT_TEXT_SIZE, field, sizeof field);
  return 1;
}

int qz_get_joint_default_pos_numbers_and_material(char* t1, char* t2, char* t3, char* t4, char* t5) {
  QZ_NEED(t1, t2, t3, t4, t5);
  char f[5][QZ_JOINT_DEFAULT_TEXT_SIZE] = {};
  ucmd_get_joint_default_pos_numbers_and_material(f[0], f[1], f[2], f[3], f[4]);
  char* out[5] = {t1, t2, t3, t4, t5};
  // The fields go out in the order of the arguments, each cut to its own width, so t1 to t5 must
  // each have room for QZ_JOINT_DEFAULT_TEXT_SIZE characters.
  for (int i = 0; i < 5; ++i) copy_out(out[i], QZ_JOINT_DEFAULT_TEXT_SIZE, f[i], sizeof f[i]);
  return 1;
}

int qz_get_joint_dial_attr_by_attr_name(int number, const char* name, qz_joint_attributes_s* attributes) {
  QZ_NEED(attributes);
  char field[80];
  // A null name is not refused here. It reaches the host as an empty field.
  put_field(field, sizeof field, name);
  return ucmd_get_joint_dial_attr_by_attr_name(number, field, attributes);
}

// Drops the prefix by keeping the remainder, so two numbers that differ only in their prefix give
// the same answer.
int qz_joint_number_in_application(int number) { return number % QZ_PREFIX_FACTOR; }

int qz_get_saved_points(std::intptr_t pointers[101], int values[3]) {
  QZ_NEED(pointers, values);
  const qz_saved_points_s& saved = qz_saved_points();
  // Held to 0..100 because the caller's array has 101 entries and the first one is taken by the
  // count.
  int count = saved.count < 0 ? 0 : saved.count > 100 ? 100 : saved.count;
  pointers[0] = count;
  // With a count of 3, entry 0 holds 3 and entries 1 to 3 hold addresses, while the rest are not
  // written. These are addresses and not copies, so they can be used only as long as the saved
  // points exist.
  for (int i = 0; i < count; ++i) pointers[1 + i] = reinterpret_cast<std::intptr_t>(saved.points[i]);
  for (int i = 0; i < 3; ++i) values[i] = saved.values[i];
  return 1;
}

// ---- Macro input ----

int qz_get_macro_input_count(int macro_id, int input, int* count) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  // The kind is tested before the pointer: for an input of another kind the function returns 0
  // quietly, even with a null count, and writes nothing.
  if (!object_kind(r)) return 0;
  QZ_NEED(count);
  *count = r.count;
  return 1;
}

int qz_get_macro_input_first(int macro_id, int input, int* id) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  // Stricter than the count and item getters: kind 5 is refused here, and its items have to be
  // read through qz_get_macro_input_item.
  if (r.kind != 4) return 0;
  QZ_NEED(id);
  *id = r.items[0];
  return 1;
}

int qz_get_macro_input_item(int macro_id, int input, int n, int* id) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  // Items count from 1, so n = 1 reads items[0]. The count getter gives the host's number as it
  // is, so a loop up to that number can still get 0 here for an n beyond QZ_MACRO_INPUT_ITEMS.
  if (!object_kind(r) || !in_range(r, n)) return 0;
  QZ_NEED(id);
  *id = r.items[n - 1];
  return 1;
}

int qz_get_macro_input_item_ex(int macro_id, int input, int n, int* id, int* second) {
  qz_macro_input_s r = macro_input(macro_id, input, true);
  if (!object_kind(r) || !in_range(r, n)) return 0;
  // In the _ex getters either output may be null when the caller does not want it. It is then
  // skipped, with no report and no failure.
  if (id) *id = r.items[n - 1];
  if (second) *second = r.second[n - 1];
  return 1;
}

int qz_get_macro_input_first_ex(int macro_id, int input, int* id, int* second) {
  qz_macro_input_s r = macro_input(macro_id, input, true);
  if (r.kind != 4) return 0;
  if (id) *id = r.items[0];
  if (second) *second = r.second[0];
  return 1;
}

int qz_get_macro_input_point(int macro_id, int input, geo_point_s* point) {
  // The pointer is checked before the kind, unlike in the other getters, because the point is
  // written on the failing path as well: an input of another kind gives 0, 0, 0.
  QZ_NEED(point);
  qz_macro_input_s r = macro_input(macro_id, input, false);
  if (r.kind != 1) {
    *point = geo_point_s(0, 0, 0);
    return 0;
  }
  ucmd_select_point(r.items[0], point);
  return 1;
}

int qz_get_macro_input_two_points(int macro_id, int input, geo_point_s* p1, geo_point_s* p2) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  // Only kind 2 is read as a pair. The point count and point item getters take it too, along with
  // kinds 3, 6 and 12.
  if (r.kind != 2) return 0;
  QZ_NEED(p1, p2);
  // Items hold point ids, and the host turns each into coordinates. The 1 returned tells that the
  // kind matched, not what the command answered.
  ucmd_select_point(r.items[0], p1);
  ucmd_select_point(r.items[1], p2);
  return 1;
}

int qz_get_macro_input_point_count(int macro_id, int input, int* count) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  if (!point_kind(r)) return 0;
  QZ_NEED(count);
  *count = r.count;
  return 1;
}

int qz_get_macro_input_point_item(int macro_id, int input, int n, geo_point_s* point) {
  qz_macro_input_s r = macro_input(macro_id, input, false);
  // Kind 1 is not among the point kinds, so a single point has to be read with
  // qz_get_macro_input_point even for n = 1.
  if (!point_kind(r) || !in_range(r, n)) return 0;
  QZ_NEED(point);
  ucmd_select_point(r.items[n - 1], point);
  return 1;
}

// ---- Box side distances ----

int qz_side_distances(int p, int q, int s, double x1, double y1, double x2, double y2, double* d1, double* d2) {
  QZ_NEED(d1, d2);
  // The differences keep their sign, so swapping the two corners negates the distances.
  const double dx = x2 - x1, dy = y2 - y1;
  *d1 = 0;
  *d2 = 0;
  // An odd s can set only d1, chosen by p. From (0, 0) to (300, 100) with s = 1, p = 1 gives d1 =
  // 100 and p = 2 gives d1 = 300, while d2 stays 0.
  if (p == 1 && s == 1) *d1 = dy;
  if (p == 1 && s == 3) *d1 = dx;
  if (p == 2 && s == 1) *d1 = dx;
  if (p == 2 && s == 3) *d1 = dy;
  // An even s can set only d2, chosen by q. With the same corners and s = 2, q = 1 gives 100 and q
  // = 2 gives 300. Values of p or q other than 1 and 2 leave the distance 0.
  if (q == 1 && s == 2) *d2 = dy;
  if (q == 1 && s == 0) *d2 = dx;
  if (q == 2 && s == 2) *d2 = dx;
  if (q == 2 && s == 0) *d2 = dy;
  return 1;
}

int qz_side_distances_ex(int p, int q, int s, double x1, double y1, double x2, double y2, double a, double b,
                         double* d1, double* d2, double* o1, double* o2, int* code) {
  QZ_NEED(d1, d2, o1, o2, code);
  // The distances come from the plain version, which also zeroes d1 and d2, so both functions
  // agree on them. Only the offsets and the code are worked out here.
  qz_side_distances(p, q, s, x1, y1, x2, y2, d1, d2);
  *o1 = 0;
  *o2 = 0;
  *code = 0;
  // Half the difference of a and b, used when p or q is 0. With a = 300 and b = 200, h is 50, so s
  // = 0 gives o1 = 50 for p = 0 and 0 for p = 2.
  const double h = 0.5 * a - 0.5 * b;
  // Offsets use the selector that the distance does not: for an even s, q picks d2 and p picks o1,
  // and for an odd s, p picks d1 and q picks o2. The code pairs 0 with 1 and 2 with 3.
  switch (s) {
    case 0:
      *o1 = p == 0 ? h : p == 2 ? 0 : a - b;
      *code = 1;
      break;
    case 1:
      *o2 = q == 0 ? h : q == 2 ? 0 : a - b;
      *code = 0;
      break;
    case 2:
      *o1 = p == 0 ? -h : p == 1 ? 0 : a - b;
      *code = 3;
      break;
    case 3:
      *o2 = q == 0 ? -h : q == 1 ? 0 : a - b;
      *code = 2;
      break;
    default:
      // An s outside 0..3 leaves distances, offsets and code at 0 and still returns 1. As s = 1
      // also gives code 0, the code alone does not tell the two apart.
      break;
  }
  return 1;
}
