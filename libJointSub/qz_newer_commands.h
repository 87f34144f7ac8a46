// The joint API over the host's newer (CamelCase) commands: forwarders that
// copy texts into buffers of the element's size, test pointers, translate a
// few codes and clamp counts; list and macro-input helpers; and small
// services on string lists and int lists. Nothing here prints except
// qz_create_rebar_mesh.
#pragma once

#include <cstdio>

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_dynamic_list.h"
#include "tools/interface/tool_string.h"
#include "tools/interface/tool_strlist.h"

// Forwarders that pass their arguments on unchanged (the command's result):
//   X(function, command, (parameters), (arguments))
#define QZ_PLAIN_FORWARDERS(X)                                                                                   \
  X(qz_add_object_to_macro_input, ucmdAddObjectToMacroInput, (int object_id, int value), (object_id, value))    \
  X(qz_add_position_to_macro_input, ucmdAddPositionToMacroInput, (geo_point_s p), (p))                           \
  X(qz_add_two_positions_to_macro_input, ucmdAddTwoPositionsToMacroInput, (geo_point_s p1, geo_point_s p2),      \
    (p1, p2))                                                                                                    \
  X(qz_add_to_cast_unit, ucmdAddToCastUnit, (int object_id, int member_id), (object_id, member_id))              \
  X(qz_combine_member, ucmdCombineMember, (int id1, int id2), (id1, id2))                                        \
  X(qz_compare_parts_or_assemblies, ucmdComparePartsOrAssemblies, (int id1, int id2), (id1, id2))                \
  X(qz_create_area_load, ucmdCreateAreaLoad, (void* record3176), (record3176))                                   \
  X(qz_modify_area_load, ucmdModifyAreaLoad, (void* record3176), (record3176))                                   \
  X(qz_select_area_load, ucmdSelectAreaLoad, (void* record3176), (record3176))                                   \
  X(qz_create_circular_rebar_group, ucmdCreateCircularRebarGroup, (void* group), (group))                        \
  X(qz_create_curved_rebar_group, ucmdCreateCurvedRebarGroup, (void* group), (group))                            \
  X(qz_create_rebar_group, ucmdCreateRebarGroup, (void* group), (group))                                         \
  X(qz_create_single_rebar, ucmdCreateSingleRebar, (void* single), (single))                                     \
  X(qz_create_strand_group, ucmdCreateStrandGroup, (void* strand), (strand))                                     \
  X(qz_modify_circular_rebar_group, ucmdModifyCircularRebarGroup, (void* group), (group))                        \
  X(qz_modify_curved_rebar_group, ucmdModifyCurvedRebarGroup, (void* group), (group))                            \
  X(qz_modify_rebar_group, ucmdModifyRebarGroup, (void* group), (group))                                         \
  X(qz_modify_rebar_mesh, ucmdModifyRebarMesh, (void* mesh), (mesh))                                             \
  X(qz_modify_single_rebar, ucmdModifySingleRebar, (void* single), (single))                                     \
  X(qz_modify_strand_group, ucmdModifyStrandGroup, (void* strand), (strand))                                     \
  X(qz_select_circular_rebar_group, ucmdSelectCircularRebarGroup, (void* group), (group))                        \
  X(qz_select_curved_rebar_group, ucmdSelectCurvedRebarGroup, (void* group), (group))                            \
  X(qz_select_rebar_group, ucmdSelectRebarGroup, (void* group), (group))                                         \
  X(qz_select_rebar_mesh, ucmdSelectRebarMesh, (void* mesh), (mesh))                                             \
  X(qz_select_single_rebar, ucmdSelectSingleRebar, (void* single), (single))                                     \
  X(qz_select_strand_group, ucmdSelectStrandGroup, (void* strand), (strand))                                     \
  X(qz_create_macro, ucmdCreateMacro, (int value), (value))                                                      \
  X(qz_explode_cast_unit, ucmdExplodeCastUnit, (int cast_unit_id), (cast_unit_id))                               \
  X(qz_remove_from_cast_unit, ucmdRemoveFromCastUnit, (int object_id), (object_id))                              \
  X(qz_get_assembly_id, ucmdGetAssemblyId, (int object_id), (object_id))                                         \
  X(qz_get_object_guid, ucmdGetObjectGuid, (int object_id, char* guid39, int value), (object_id, guid39, value)) \
  X(qz_set_object_guid, ucmdSetObjectGuid, (int object_id, char* guid39), (object_id, guid39))                   \
  X(qz_get_polygon_plate_corner_chamfer_data, ucmdGetPolygonPlateCornerChamferData,                              \
    (int plate_id, int corner, int* type, double* x, double* y), (plate_id, corner, type, x, y))                 \
  X(qz_get_rebar_db_data, ucmdGetRebarDbData, (void* record176), (record176))                                    \
  X(qz_get_rebar_geometry, ucmdGetRebarGeometry, (int rebar_id, int value, void* record32016),                   \
    (rebar_id, value, record32016))                                                                              \
  X(qz_get_wind_load_group_in_dir, ucmdGetWindLoadGroupInDir, (int value, void* record48), (value, record48))   \
  X(qz_highlight_objects, ucmdHighlightObjects, (qz_id_list_s * list, int value), (list, value))                 \
  X(qz_unhighlight_objects, ucmdUnHighlightObjects, (qz_id_list_s * list), (list))                               \
  X(qz_unselect_all_objects, ucmdUnselectAllObjects, (), ())                                                     \
  X(qz_insert_ad_result, ucmdInsertADResult,                                                                     \
    (int i1, int i2, char* text39, int i3, int i4, double d1, double d2, double d3, int i5, double d4),          \
    (i1, i2, text39, i3, i4, d1, d2, d3, i5, d4))                                                                \
  X(qz_is_polygon_orientation_enabled, ucmdIsPolygonOrientationEnabled, (), ())                                  \
  X(qz_select_welding_attributes, ucmdSelectWeldingAttributes, (int weld_id, qz_welding_attributes_s * record),  \
    (weld_id, record))                                                                                           \
  X(qz_split_member, ucmdSplitMember, (int member_id, geo_point_s * point), (member_id, point))

// Turns one row of the list into a prototype; the command and arguments columns are unused here.
// The .cpp file expands the same rows into definitions, so a new row gives both and the two
// signatures cannot drift apart.
#define QZ_DECLARE_FORWARDER(function, command, parameters, arguments) int function parameters;
QZ_PLAIN_FORWARDERS(QZ_DECLARE_FORWARDER)
#undef QZ_DECLARE_FORWARDER

// ---- texts into buffers of the element's size (a longer text arrives cut) ----
int qz_add_macro_attribute_double(const char* name, double value);  // null name: 0
// Name as above: null sends nothing and gives 0. More than 79 characters are cut, so two long
// names that differ only later reach the host as the same name.
int qz_add_macro_attribute_float(const char* name, float value);
int qz_add_macro_attribute_int(const char* name, int value);
// The value is cut at 79 characters, like the name.
int qz_add_macro_attribute_string(const char* name, const char* value);  // null value: sent empty
// These four choose by the type of value: 2.0 goes out as a double, 2.0f as a float, 2 as an int.
// A long or unsigned value fits several equally well and does not compile without a cast.
int qz_add_macro_attribute(const char* name, double value);
int qz_add_macro_attribute(const char* name, float value);
int qz_add_macro_attribute(const char* name, int value);
int qz_add_macro_attribute(const char* name, const char* value);
// name is cut at 255 characters; null sends nothing and gives 0.
int qz_load_macro_attributes(int value, const char* name);
// Both names are required: if one is null, nothing is sent and the answer is 0.
int qz_load_user_macro_attributes(const char* name1, const char* name2);
// Same rules; the characters are copied during the call, so the strings need not outlive it.
int qz_load_user_macro_attributes(const tools::DString& name1, const tools::DString& name2);
// 1 to 3 points, else 0 and nothing sent.
int qz_create_user_macro(const char* name, int point_count, const geo_point_s* points);
int qz_create_user_macro(const tools::DString& name, int point_count, const geo_point_s* points);
// text (128) and the first subtext (256) required; the other four empty when null.
int qz_display_message_with_subtext(int type, const char* text, const char* subtext1, const char* subtext2,
                                    const char* subtext3, const char* subtext4, const char* subtext5);
// Unlike the label below, a null text does not stop the command; up to 255 characters are sent.
int qz_display_report(const char* text);
// Up to 511 characters; a longer message is cut, not split over several calls.
int qz_print_to_log(const char* text);
int qz_set_object_label(const char* label);  // null: 0
// The host's answer comes back unchanged, and the command is sent even for a null name.
int qz_get_drawing_id_by_name(const char* name);
int qz_set_presentation_color(int color, const char* text1, const char* text2);
// 1 or 0; the standard, a length above 0 and the result are required.
int qz_get_joint_stud_length(const char* standard, double length, double* result);
// 1 for a nonzero answer of the host, else 0; standard and result are required, and result holds
// whatever the host left there.
int qz_get_joint_stud_size(const char* standard, double* result);
// standard: the caller's 80-byte buffer, filled by the host; 1 or 0.
int qz_get_joint_stud_standard(char* standard, int value);
// The answer goes back into name (at most size - 1 characters and a zero).
int qz_format_parametric_profile_name_to_imperial(int value, char* name, int size);

// ---- forwarders that test pointers or values first (0 when a test fails) ----
int qz_copy_object_by_vector(int object_id, const geo_point_s* vector);
// The six points are required and go to the host in this order, the three from points before the
// three to points.
int qz_copy_object_by_three_points(int object_id, const geo_point_s* from1, const geo_point_s* from2,
                                   const geo_point_s* from3, const geo_point_s* to1, const geo_point_s* to2,
                                   const geo_point_s* to3);
int qz_create_model_line(const geo_point_s* p1, const geo_point_s* p2);
// At most 256 ids and 256 doubles are sent.
int qz_copy_objects_by_vectors(const int* ids, int id_count, const double* values, int value_count,
                               const geo_point_s* p1, const geo_point_s* p2);
// A null list, or one whose count is 0 or less, gives 0 and nothing is sent.
int qz_combine_assemblies(qz_id_list_s* list);
// Id 0 gives 0 without asking; a negative id is passed on to the host.
int qz_re_execute_macro(int macro_id);
// An object id of 0 or a null out gives 0 without asking the host.
int qz_get_object_creation_time(int object_id, int* date, int* time);
// Only the two outs are tested; an object id of 0 goes to the host.
int qz_get_object_presentation(int object_id, int value, int* color, int* transparency);
// The four outs are required even when the caller wants just one of the channels.
int qz_get_rgb_by_color(int color, int* red, int* green, int* blue, int* alpha);
int qz_get_solid_loop_points(int object_id, int value1, int value2, qz_point_list_s* list);
int qz_get_solid_loop_points_with_accuracy(int object_id, int value1, int value2, int accuracy,
                                           qz_point_list_s* list);
// A nonzero answer of the host becomes exactly 1, here and in the next function, so callers may
// compare with 1.
int qz_is_imperial_date();
int qz_is_imperial_time();
int qz_get_inner_contours_excluded(int* excluded);  // 1 whatever the host says
int qz_set_inner_contours_excluded(int excluded);   // 1

// ---- code translations ----
// Form type 0..4 as is, class 0, 10, ... 90 as 0..9; other values leave the out untouched.
int qz_get_part_form_type_and_class(int part_id, int* form_type, int* part_class);
// Host 1, 3, 135263, 4191 <-> 0, 1, 2, 3.
int qz_get_solid_type(int* type);
// 0 for a type outside 0 to 3, with nothing sent. 1 means that the command was sent, not that the
// host took the value.
int qz_set_solid_type(int type);

// ---- lists and macro input ----
int qz_add_objects_to_macro_input(int count, const int* ids, const int* second);
int qz_add_polygon_to_macro_input(int count, const geo_point_s* points);
// The same from an array of pointers; a null pointer inside it is sent as a default point and
// still counts.
int qz_add_polygon_to_macro_input(int count, geo_point_s* const* points);
// Answers 1 whatever the host said, so the result is no proof that a unit exists.
int qz_create_cast_unit(int count, const int* ids);
// Above 100 polygon points the count in the caller's own record is lowered to 100 and a line is
// printed; a null mesh gives 0.
int qz_create_rebar_mesh(void* mesh);
// Answers the whole count of the list, ids from before the call included; empty it first to get
// the count of this selection alone.
int qz_select_object_ids(int value, qz_dynamic_list_s* list);
// Replaces the content of names. The answer is 1 even when the host has no names, and 0 only for a
// null list.
int qz_get_attribute_names(tool_strlist* names);
// The unit id must be above 0 and the four outs set, else 0. 1 means that at least one of the
// three asks gave a nonzero answer, so one list may be filled and another not.
int qz_get_cast_unit_ids(int cast_unit_id, int* value, qz_id_list_s* concrete, qz_id_list_s* other_main_parts,
                         qz_id_list_s* components);
// Sends its command when the id is above 0 and the list set; answers 0.
int qz_get_concrete_part_rebar_ids(int part_id, qz_id_list_s* list);

// ---- weld settings ----
// Into the current weld attributes; the unset value -2147483648.0 is stored as 0.0. 1.
int qz_set_weld_root_opening_and_throat(double root_opening, double effective_throat);
// The weld attributes of one slot of a weld record; 0 for a null record or out.
int qz_get_weld_slot_attributes(const qz_weld_parameters_s* weld, int slot, qz_welding_attributes_s* out);

// ---- services ----
int qz_convert_profile_name_from_current_units(const char* name, char** converted);
// record6 is read and written: six doubles go in, and six are stored back whatever the result. A
// null text or record gives 0.
int qz_organize_seam_points(const char* text, double* record6, int value);
// The string list calls go straight to the list tools and return their result; only
// qz_string_list_clear differs.
int qz_string_list_add(tool_strlist* list, const char* text);
int qz_string_list_append(tool_strlist* to, const tool_strlist* from);
int qz_string_list_contains(const tool_strlist* list, const char* text);
int qz_sort_string_list(tool_strlist* list);
int qz_sort_string_list_natural(tool_strlist* list);
// Empties the list and answers 1, also for a null list, where qz_string_list_free passes the null
// on.
int qz_string_list_clear(tool_strlist* list);
int qz_string_list_free(tool_strlist* list);
// Takes the kind of list that qz_select_object_ids fills, not a string list.
int qz_free_int_list(qz_dynamic_list_s* list);
