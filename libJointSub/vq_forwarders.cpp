// vq forwarders: printer before, command, printer after with its result.
#include "libJointSub/vq_forwarders.h"

#include "hostlink/host_commands.h"
#include "libJointSub/vq_pipetest.h"

// Passes joint-side calls on to host commands and hands each command's return value back
// unchanged. The functions down to vq_set_plane_d show their arguments to a trace printer on both
// sides of the command, except that vq_current_plane leaves its record out of the trace. With
// tracing on, the two printouts therefore show the data as the caller gave it and as the command
// left it. The first printout carries 0 as its result only because no command has run yet. Each
// printer looks up the trace variable itself, so a traced call asks twice even with tracing off.
int vq_current_plane(vq_plane_s* plane) {
  vq_pipetest_current_plane("BEFORE (SLAVE): vq_current_plane", 0);
  const int r = ucmd_vq_current_plane(plane);
  vq_pipetest_current_plane("AFTER (SLAVE): vq_current_plane", r);
  return r;
}

int vq_get_part_assembly(int part_id) {
  vq_pipetest_get_part_assembly("BEFORE (SLAVE): vq_get_part_assembly", 0, part_id);
  // The host command is a general father lookup; the fixed 2 narrows it to the assembly, and the
  // trace shows only part_id.
  const int r = ucmd_vq_get_object_father(2, part_id);
  vq_pipetest_get_part_assembly("AFTER (SLAVE): vq_get_part_assembly", r, part_id);
  return r;
}

int vq_get_part_extrema(int part_id, geo_point_s* min, geo_point_s* max) {
  vq_pipetest_get_part_extrema("BEFORE (SLAVE): vq_get_part_extrema", 0, part_id, min, max);
  const int r = ucmd_vq_get_part_extrema(part_id, min, max);
  vq_pipetest_get_part_extrema("AFTER (SLAVE): vq_get_part_extrema", r, part_id, min, max);
  return r;
}

// While tracing is on, the printer also writes to the record: it zeroes the last byte of each
// text, both before and after the command. A null record gives no printout at all.
int vq_select_assembly(int assembly_id, vq_assembly_s* record) {
  vq_pipetest_select_assembly("BEFORE (SLAVE): vq_select_assembly", 0, assembly_id, record);
  const int r = ucmd_vq_select_assembly(assembly_id, record);
  vq_pipetest_select_assembly("AFTER (SLAVE): vq_select_assembly", r, assembly_id, record);
  return r;
}

// The first trace reads the list before the command has filled it, so the caller should set its
// count beforehand, for example with vq_id_list_reset; otherwise old entries are printed.
int vq_select_assembly_parts(int assembly_id, qz_id_list_s* list) {
  vq_pipetest_select_assembly_parts("BEFORE (SLAVE): vq_select_assembly_parts", 0, assembly_id, list);
  const int r = ucmd_vq_select_assembly_parts(assembly_id, list);
  vq_pipetest_select_assembly_parts("AFTER (SLAVE): vq_select_assembly_parts", r, assembly_id, list);
  return r;
}

int vq_select_coordsys(int object_id, vq_coordsys_s* record) {
  vq_pipetest_select_coordsys("BEFORE (SLAVE): vq_select_coordsys", 0, object_id, record);
  const int r = ucmd_vq_select_coordsys(object_id, record);
  vq_pipetest_select_coordsys("AFTER (SLAVE): vq_select_coordsys", r, object_id, record);
  return r;
}

int vq_select_model_assemblies(qz_id_list_s* list) {
  vq_pipetest_select_model_assemblies("BEFORE (SLAVE): vq_select_model_assemblies", 0, list);
  const int r = ucmd_vq_select_model_assemblies(list);
  vq_pipetest_select_model_assemblies("AFTER (SLAVE): vq_select_model_assemblies", r, list);
  return r;
}

int vq_select_model_parts(qz_id_list_s* list) {
  vq_pipetest_select_model_parts("BEFORE (SLAVE): vq_select_model_parts", 0, list);
  const int r = ucmd_vq_select_model_parts(list);
  vq_pipetest_select_model_parts("AFTER (SLAVE): vq_select_model_parts", r, list);
  return r;
}

// As in vq_select_assembly, the printers end the record's texts with a zero byte, but only while
// tracing is on.
int vq_select_part(int part_id, vq_part_s* record) {
  vq_pipetest_select_part("BEFORE (SLAVE): vq_select_part", 0, part_id, record);
  const int r = ucmd_vq_select_part(part_id, record);
  vq_pipetest_select_part("AFTER (SLAVE): vq_select_part", r, part_id, record);
  return r;
}

// The list is read by the first trace too, so its count needs a value before the call.
int vq_select_part_polygon(int part_id, int polygon_type, qz_point_list_s* list) {
  vq_pipetest_select_part_polygon("BEFORE (SLAVE): vq_select_part_polygon", 0, part_id, polygon_type, list);
  const int r = ucmd_vq_select_part_polygon(part_id, polygon_type, list);
  vq_pipetest_select_part_polygon("AFTER (SLAVE): vq_select_part_polygon", r, part_id, polygon_type, list);
  return r;
}

int vq_set_plane_d(geo_point_s* origin, geo_point_s* x_point, geo_point_s* xy_point) {
  vq_pipetest_set_plane_d("BEFORE (SLAVE): vq_set_plane_d", 0, origin, x_point, xy_point);
  const int r = ucmd_vq_set_plane_d(origin, x_point, xy_point);
  vq_pipetest_set_plane_d("AFTER (SLAVE): vq_set_plane_d", r, origin, x_point, xy_point);
  return r;
}

// From here on the calls are plain pass-through: no trace, no check of the arguments, and the
// host's result is returned directly.
int vq_goto_plane(vq_plane_s* plane) { return ucmd_vq_goto_plane(plane); }
int vq_change_plane(geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, qz_point_list_s* list) {
  return ucmd_vq_change_plane(p1, p2, p3, list);
}
int vq_change_to_plane(vq_plane_s* plane, qz_point_list_s* list) { return ucmd_change_to_plane(plane, list); }
int vq_insert_crossec(char* name20, qz_point_list_s* list) { return ucmd_insert_crossec(name20, list); }
// The untyped pointer goes on as it is, so the compiler cannot check that the caller passes the
// right kind of record.
int vq_insert_profile(void* record12408) { return ucmd_insert_profile(record12408); }
int vq_save_profile_database(int value1, int value2) { return ucmd_save_profile_database(value1, value2); }
