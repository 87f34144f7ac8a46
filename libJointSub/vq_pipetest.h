// Trace printers of the vq command family: each prints its text, the
// command's arguments and "retval" on standard output, but only while the
// host's variable VQ_PIPETEST begins with a capital Y (asked anew at every
// call). Printers of records with texts zero the texts' last bytes after
// printing. Beside them, small operations on id and point lists.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"
#include "hostlink/vq_records.h"

// True when VQ_PIPETEST is set and begins with 'Y' (one host call).
bool vq_pipetest_on();

void vq_pipetest_current_plane(const char* text, int result);
void vq_pipetest_result(const char* text, int result);
void vq_pipetest_dummy(const char* text, int result, int dummy);
void vq_pipetest_get_part_assembly(const char* text, int result, int id);
void vq_pipetest_part_id(const char* text, int result, int part_id);
void vq_pipetest_part_id_result(const char* text, int result, int part_id);
void vq_pipetest_get_part_extrema(const char* text, int result, int part_id, const geo_point_s* min,
                                  const geo_point_s* max);
void vq_pipetest_set_plane_d(const char* text, int result, const geo_point_s* p1, const geo_point_s* p2,
                             const geo_point_s* p3);
void vq_pipetest_select_coordsys(const char* text, int result, int object_id, const vq_coordsys_s* record);
void vq_pipetest_select_assembly(const char* text, int result, int assembly_id, vq_assembly_s* record);
void vq_pipetest_select_part(const char* text, int result, int part_id, vq_part_s* record);
void vq_pipetest_select_project(const char* text, int result, vq_project_s* record);
void vq_pipetest_select_reinf(const char* text, int result, int reinf_id, vq_reinf_s* record);
void vq_pipetest_select_bar(const char* text, int result, int bar_id, vq_bar_s* record);
void vq_pipetest_set_bar_settings(const char* text, int result, int bar_type, char* steel, double diam, double dx,
                                  double dy, double dz, double enddist, double stirrup, double radius, double anch1,
                                  double anch2, double weldl, int tie, int fix_type);
void vq_pipetest_set_bar_color(const char* text, int result, int bar_id, int color);
void vq_pipetest_update_net_id(const char* text, int result, int net_id, char* user_id);
void vq_pipetest_display_message(const char* text, int result, int type, char* message_class, char* message);
void vq_pipetest_select_assembly_parts(const char* text, int result, int assembly_id, const qz_id_list_s* list);
void vq_pipetest_select_model_assemblies(const char* text, int result, const qz_id_list_s* list);
void vq_pipetest_select_model_parts(const char* text, int result, const qz_id_list_s* list);
void vq_pipetest_select_part_reinfs(const char* text, int result, int part_id, const qz_id_list_s* list);
void vq_pipetest_select_reinf_bars(const char* text, int result, int reinf_id, const qz_id_list_s* list);
void vq_pipetest_select_part_polygon(const char* text, int result, int part_id, int polytype,
                                     const qz_point_list_s* list);
void vq_pipetest_select_bar_polygon(const char* text, int result, int bar_id, const qz_point_list_s* list);
void vq_pipetest_select_bar_corner_polygon(const char* text, int result, int bar_id,
                                           const vq_bar_polygon_s* record);
// ints holds the 100 ints of the command's 400-byte buffer.
void vq_pipetest_create_bar(const char* text, int result, const qz_point_list_s* list, const int* ints);

// The shared printing pieces (unconditional). Counts from the host are
// bounded by the lists' room.
void vq_pipetest_print_id_list(const char* name, const qz_id_list_s* list);
void vq_pipetest_print_polygon(const qz_point_list_s* list);
void vq_pipetest_print_bar_polygon(const vq_bar_polygon_s* record);
// count + 1 lines, indices 0 to count.
void vq_pipetest_print_int_array(int count, const int* values);
void vq_pipetest_print_point(const char* label, const geo_point_s* point);

// List operations; 1 unless said otherwise.
int vq_id_list_reset(qz_id_list_s* list);
int vq_point_list_reset(qz_point_list_s* list);
// 0 and no change when the list already holds 10000 ids.
int vq_id_list_add(qz_id_list_s* list, int id);
int vq_id_list_print(const char* label, const qz_id_list_s* list);
int vq_point_list_print(const char* label, const qz_point_list_s* list);
