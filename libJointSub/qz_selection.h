// What joints and macros learn of the model through the host: the selection,
// selected-object records, object relations, property and catalogue queries,
// the host's default tables and joint defaults, and the inputs picked for a
// macro. Nearly every operation is one host command.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_dynamic_list.h"

enum : int {
  QZ_MACRO_INPUT_ITEMS = 100,
  QZ_PROFILE_NAME_SIZE = 60,
  QZ_OBJECT_VALUE_TEXT_SIZE = 80,  // text answers of the object and property queries
  QZ_OBJECT_VALUES_SLOT_SIZE = 104,
  QZ_POSITION_NUMBER_SIZE = 256,
  QZ_JOINT_DEFAULT_TEXT_SIZE = 20,
  QZ_IMPERIAL_TEXT_SIZE = 30,
};

// Macro input record (812 bytes), filled by the host.
struct qz_macro_input_s {
  int kind;  // 1 one point; 2 two points; 2, 3, 6, 12 point lists; 4, 5 object lists
  int unused;
  int count;
  int items[QZ_MACRO_INPUT_ITEMS];
  int second[QZ_MACRO_INPUT_ITEMS];
};
static_assert(sizeof(qz_macro_input_s) == 812 && offsetof(qz_macro_input_s, items) == 12 &&
                  offsetof(qz_macro_input_s, second) == 412,
              "macro input record layout");

struct qz_part_info_s;

// Selection and selected-object records: 1 when the host answers nonzero.
int qz_select_object(int id, void* record64);
int qz_select_part(int id, qz_part_info_s* info);
int qz_select_part_points(int id, geo_point_s* p1, geo_point_s* p2);
int qz_select_qzpoint(int id, void* record48);
// The caller's 88-byte record changes only when the host gives the fitting.
int qz_select_fitting(int id, void* record88);
int qz_select_fitting_record(int id, void* record88);
int qz_select_objects(int value, qz_id_list_s* list);
// The host's answer as it comes.
int qz_get_selected_objects(qz_id_list_s* list);
// Appends the whole selection, page by page; the list's count (0 for null).
int qz_get_all_selected_objects(qz_dynamic_list_s* list);

// Model queries: the host's answer.
int qz_get_assembly_list(int value, qz_id_list_s* list1, qz_id_list_s* list2);
int qz_get_assembly_primary_part(int assembly_id);
int qz_get_master_connections(int part_id, int value, qz_id_list_s* list);
int qz_get_connected_masters(int id, int value, qz_id_list_s* list);
int qz_get_object_children(int id, int value, qz_id_list_s* list);
int qz_get_object_father(int id, int value);
int qz_get_object_type(int id, int* type);
int qz_get_object_modification_id(int id);
int qz_get_part_joints(int part_id, int* value, qz_id_list_s* list);
int qz_get_subobjects(int id, int value, qz_id_list_s* list);
int qz_get_part_polygon_points(int id, int value, int* count, geo_point_s points[100]);
int qz_get_part_prefix_name_def(void* record96);
int qz_get_curved_beam_values(int id, double* radius, int* value1, int* value2);
int qz_get_project_attributes(void* record912);
int qz_numbering_up_to_date(int value);
int qz_get_imaginary_switch();
int qz_set_imaginary_switch(int value);
int qz_set_update_part_callback_status(int value);
int qz_get_update_part_callback_status();
int qz_send_message_part_modified(int id, int value);
int qz_execute_plan(int value);
int qz_start_plan(int value);
int qz_switch_database(int value);
int qz_exp_cut_faces(int value1, int value2);
int qz_clash_check(int value1, int value2);
int qz_set_temporary_object_status(int on);

// The host's default tables, passed through whole.
int qz_get_angleclip_def_boltpart(double value, void* record184);
int qz_get_def_bolt_by_height(double value, void* record88);
int qz_get_diag_def_boltpart(double value, void* record200);
int qz_get_endplate_def_boltpart(double value, void* record152);
int qz_get_gusset_def_boltpart(double value, void* record200);
int qz_get_shearplate_def_boltpart(double value, void* record152);
int qz_get_profile_bolt_dim(double value, void* record96);
int qz_get_diag_def_dim(void* record144);
int qz_get_general_def_dim(void* record368);
int qz_get_gusset_def_dim(void* record224);

// Queries with texts; every destination is bounded by the size named.
int qz_part_profile(int part_id, char* profile60);
int qz_get_object_position_number(int id, int value1, int value2, char* text256);
// 0 without a host round trip for an id of 10 or below or a null argument.
int qz_get_object_value_double(int id, const char* name, double* value);
int qz_get_object_value_int(int id, const char* name, int* value);
int qz_get_object_value_string(int id, const char* name, char* text80);
// values receives 104 bytes per name.
int qz_get_object_values(int id, int count, const char* const* names, char* values);
int qz_get_material_property_double(const char* material, const char* property, double* value);
int qz_get_material_property_int(const char* material, const char* property, int* value);
int qz_get_material_property_string(const char* material, const char* property, char* text80);
int qz_get_profile_property_double(const char* profile, const char* property, double* value);
int qz_get_profile_property_int(const char* profile, const char* property, int* value);
int qz_get_profile_property_string(const char* profile, const char* property, char* text80);
// profile (80 bytes) is replaced by the host's normalised name.
int qz_normprof(char* profile80, int* value);
int qz_get_screw_ass_by_ass_standard(const char* standard, void* record360);
int qz_get_face_edge_points(int id, geo_point_s* p1, geo_point_s* p2, int value1, int value2,
                            qz_point_list_s* list);
int qz_convert_metric_value_to_imperial(char* result30, const char* text, double value, int flag);
// Shows the joint message of the host's refusals; see the source for the table.
int qz_get_market_size(const char* name, double* value, int flag);
int qz_add_info_text(const char* text);

// Joint defaults.
int qz_get_joint_material(char* text20);
int qz_get_joint_pos4_parameter(char* text20);
int qz_get_joint_default_pos_numbers_and_material(char* text1, char* text2, char* text3, char* text4, char* text5);
int qz_get_joint_dial_attr_by_attr_name(int number, const char* name, qz_joint_attributes_s* attributes);
// The number without its application prefix.
int qz_joint_number_in_application(int number);
// pointers[0] = count, pointers[1..count] = the saved user points (as
// pointer-sized ints); values = the three ints kept beside them. 1.
int qz_get_saved_points(std::intptr_t pointers[101], int values[3]);

// Macro input of macro object `macro_id`, input `input`; 0 for another kind or
// an item out of range, the destinations then left alone.
int qz_get_macro_input_count(int macro_id, int input, int* count);
int qz_get_macro_input_first(int macro_id, int input, int* id);
int qz_get_macro_input_item(int macro_id, int input, int n, int* id);
int qz_get_macro_input_item_ex(int macro_id, int input, int n, int* id, int* second);
int qz_get_macro_input_first_ex(int macro_id, int input, int* id, int* second);
int qz_get_macro_input_point(int macro_id, int input, geo_point_s* point);
int qz_get_macro_input_two_points(int macro_id, int input, geo_point_s* p1, geo_point_s* p2);
int qz_get_macro_input_point_count(int macro_id, int input, int* count);
int qz_get_macro_input_point_item(int macro_id, int input, int n, geo_point_s* point);

// Box side distances (no host command); 1.
int qz_side_distances(int p, int q, int s, double x1, double y1, double x2, double y2, double* d1, double* d2);
int qz_side_distances_ex(int p, int q, int s, double x1, double y1, double x2, double y2, double a, double b,
                         double* d1, double* d2, double* o1, double* o2, int* code);
