// The joint side of the host's vq commands: traced forwarders wrap each call
// between a BEFORE and an AFTER trace (printed only while VQ_PIPETEST begins
// with 'Y'); plain forwarders pass their arguments on without a trace.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"
#include "hostlink/vq_records.h"

int vq_current_plane(vq_plane_s* plane);
// The id of the part's assembly (its parent object of kind 2).
int vq_get_part_assembly(int part_id);
int vq_get_part_extrema(int part_id, geo_point_s* min, geo_point_s* max);
int vq_select_assembly(int assembly_id, vq_assembly_s* record);
int vq_select_assembly_parts(int assembly_id, qz_id_list_s* list);
int vq_select_coordsys(int object_id, vq_coordsys_s* record);
int vq_select_model_assemblies(qz_id_list_s* list);
int vq_select_model_parts(qz_id_list_s* list);
int vq_select_part(int part_id, vq_part_s* record);
int vq_select_part_polygon(int part_id, int polygon_type, qz_point_list_s* list);
int vq_set_plane_d(geo_point_s* origin, geo_point_s* x_point, geo_point_s* xy_point);

int vq_goto_plane(vq_plane_s* plane);
int vq_change_plane(geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, qz_point_list_s* list);
int vq_change_to_plane(vq_plane_s* plane, qz_point_list_s* list);
int vq_insert_crossec(char* name20, qz_point_list_s* list);
int vq_insert_profile(void* record12408);
int vq_save_profile_database(int value1, int value2);
