// Test entries for the joint API's periphery.
#include "tests/harness/periphery_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "hostlink/vq_records.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_geometry_fetch.h"
#include "libJointSub/qz_newer_commands.h"
#include "libJointSub/qz_rebar.h"
#include "libJointSub/qz_search_path.h"
#include "libJointSub/qz_work_plane.h"
#include "libJointSub/vq_forwarders.h"
#include "tools/interface/tool_memory.h"

namespace {

// Exercises file lookup, variable-length fetches, rebar records, the vq forwarders and the paired
// text forms, and prints what each call returns. Most entries stand alone, but the fetch entry
// installs the tracking allocator below, whose size list and live count show how arrays grow and
// whether they are released. Fetched arrays, opened files and folder texts belong to the entry,
// which must give them back after printing. The rebar entry writes a record, reads it into a fresh
// one and compares them byte by byte.
const char* shown(const char* v) { return v ? v : "(null)"; }

// Takes over the file and closes it, so the caller must not use the handle afterwards. A null file
// and an empty one both give an empty text, and at most 255 characters are read.
std::string first_line(FILE* f) {
  if (!f) return "";
  char line[256] = {};
  if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
  std::fclose(f);
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Allocation tracking for the fetches: sizes asked and blocks still live.
std::string g_sizes;
// Counts blocks, not bytes: a first allocation adds one, a resize adds nothing and a release takes
// one off.
int g_live = 0;
// A null block means a first allocation. Asking for 100 bytes and then growing that block to 200
// records "100,200" but leaves one live block. A failed request changes neither record.
void* tracked_resize(void* block, int bytes, const char* file, int line) {
  void* p = block ? tool_realloc(block, bytes, file, line) : tool_calloc(bytes, file, line);
  if (p && !block) ++g_live;
  if (p) g_sizes += (g_sizes.empty() ? "" : ",") + std::to_string(bytes);
  return p;
}
void tracked_release(void* block, const char* file, int line) {
  if (block) --g_live;
  tool_free(block, file, line);
}
// Clears the list as it is read, so each fetch reports only its own requests.
std::string take_sizes() {
  std::string s = g_sizes;
  g_sizes.clear();
  return s;
}

}  // namespace

int HarnessSearchPaths190(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_environment_folders_s env;
  qz_get_environment_folders(&env);
  std::printf("folders system=%s firm=%s project=%s profdb=%s\n", shown(env.system), shown(env.firm),
              shown(env.project), shown(env.profdb));
  // The four folder texts are the caller's to free, and free accepts those that are null.
  std::free(env.system);
  std::free(env.firm);
  std::free(env.project);
  std::free(env.profdb);
  std::printf("systemfolder=%s\n", shown(qz_get_system_folder()));
  char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char second[QZ_DATABASE_SECOND_SIZE] = {};
  const int db = qz_get_database_directory(folder, second);
  std::printf("dbdir result=%d folder=%s second=%s\n", db, folder, second);
  // The found text is new for each name but shared by the two finders, so the order of the two
  // searches can matter to what a failed second one prints.
  for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "none.dat"}) {
    tools::DString found;
    const bool s = qz_find_file_in_system_path(name, &found);
    std::printf("system %s %d %s\n", name, s ? 1 : 0, found.c_str());
    const bool p = qz_find_file_in_profdb_path(name, &found);
    std::printf("profdb %s %d %s\n", name, p ? 1 : 0, found.c_str());
  }
  std::printf("open system d.dat line=%s\n", first_line(qz_open_file_in_system_path("d.dat", "r")).c_str());
  std::printf("open profdb e.dat line=%s\n", first_line(qz_open_file_in_profdb_path("e.dat", "r")).c_str());
  std::printf("open system e.dat null=%d\n", qz_open_file_in_system_path("e.dat", "r") == nullptr ? 1 : 0);
  for (const char* name : {"a.dat", "nothere.dat", ""}) {
    // The preset word shows whether a failed open writes to the path.
    char path[QZ_MODEL_FILE_PATH_SIZE] = "untouched";
    FILE* f = qz_open_model_file(name, path);
    // Must be noted before the print, because first_line closes the file within the same argument
    // list.
    const bool opened = f != nullptr;
    std::printf("model '%s' opened=%d path=%s line=%s\n", name, opened ? 1 : 0, path, first_line(f).c_str());
  }
  return 1;
}

int HarnessGeometryFetch191(qz_joint_s*, qz_joint_parameters_s parameters, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  // Installed before the first fetch, so every block of this entry is counted and is released by
  // the matching function.
  qz_fetch_set_allocator(tracked_resize, tracked_release);
  const int part = parameters.ints[0];  // the part under test

  geo_point_s* points = nullptr;
  int count = 0;
  int r = qz_get_part_polygon(part, 0, 0, 0, 0, &points, &count);
  std::printf("polygon result=%d count=%d sizes=%s\n", r, count, take_sizes().c_str());
  for (int i = 0; i < count; ++i) std::printf("pt %.3f %.3f %.3f\n", points[i].x, points[i].y, points[i].z);
  // The release takes the count first and the array second, the reverse of the polygon and edge
  // fetches. It gets both by address, and the print shows whether they were reset.
  int freed = qz_free_part_line_points(&count, &points);
  std::printf("polygon freed=%d count=%d null=%d live=%d\n", freed, count, points == nullptr ? 1 : 0, g_live);

  qz_solid_edge_s* edges = nullptr;
  int edge_count = 0;
  r = qz_get_solid_edges(part, 0, &edges, &edge_count);
  std::printf("edges result=%d count=%d sizes=%s\n", r, edge_count, take_sizes().c_str());
  freed = qz_free_solid_edges(&edge_count, &edges);
  std::printf("edges freed=%d live=%d\n", freed, g_live);

  r = qz_get_part_reference_line(part, 0, &count, &points);
  std::printf("reference result=%d count=%d sizes=%s\n", r, count, take_sizes().c_str());
  r = qz_get_part_center_line(part, 0, &count, &points);  // releases the reference line first
  std::printf("center result=%d count=%d live=%d\n", r, count, g_live);
  freed = qz_free_part_line_points(&count, &points);
  std::printf("center freed=%d live=%d\n", freed, g_live);
  // No part is expected under this id. It is asked after a release, so any points left over would
  // come from this call.
  r = qz_get_part_center_line(999999, 0, &count, &points);
  std::printf("unknown part result=%d count=%d null=%d\n", r, count, points == nullptr ? 1 : 0);

  qz_rebar_db_record_s* records = nullptr;
  int n = 0;
  r = qz_get_all_rebar_db_data(&n, &records);
  // The result r guards the reads: the first record needs r above 0 and the third needs r above 2.
  // "last" is the third record, whatever the count.
  std::printf("rebar db result=%d count=%d first=%s last=%s\n", r, n, r > 0 ? (const char*)records[0].bytes : "",
              r > 2 ? (const char*)records[2].bytes : "");
  freed = qz_free_rebar_db_data(&n, &records);
  std::printf("rebar db freed=%d count=%d live=%d\n", freed, n, g_live);

  r = qz_get_part_polygon(999999, 0, 0, 0, 0, &points, &count);
  std::printf("\npolygon unknown result=%d count=%d live=%d\n", r, count, g_live);
  // Puts the default allocator back for later fetches. It must come after the last release, since
  // blocks have to be freed by the pair that made them.
  qz_fetch_set_allocator(nullptr, nullptr);
  return 1;
}

namespace {

// Sets only the fields that the kind uses and leaves the rest as the clear left them. The caller
// compares whole records, so a value set in a field its kind does not carry would make the
// comparison fail.
void fill_rebar(qz_rebar_s* b, int kind) {
  qz_rebar_clear(b);
  b->kind = kind;
  b->value2 = 2;
  std::strcpy(b->text41, "T41");
  std::strcpy(b->text21a, "T21A");
  b->value6 = 6;
  std::strcpy(b->text21b, "T21B");
  std::strcpy(b->text162, "T162");
  b->value9 = 9;
  b->point_count = 3;
  // Each coordinate gets its own fraction, so swapped axes show up: point 2 is (2, 2.5, 2.25).
  for (int i = 0; i < 3; ++i) b->points[i] = geo_point_s(i, i + 0.5, i + 0.25);
  b->first_count = 5;
  for (int i = 0; i < 5; ++i) b->first[i] = 0.5 * (i + 1);
  if (kind != QZ_REBAR_MESH)
    for (int i = 0; i < 8; ++i) b->doubles8[i] = i + 1;
  if (kind == QZ_REBAR_GROUP) {
    b->value15 = 15;
    b->value17 = 17;
  }
  // Group and mesh share this block. A single bar has no second list or end points, and the mesh
  // adds a third list below.
  if (kind != QZ_REBAR_SINGLE) {
    b->value16 = 16;
    b->first_point = geo_point_s(1, 2, 3);
    b->second_point = geo_point_s(4, 5, 6);
    b->second_count = 4;
    for (int i = 0; i < 4; ++i) b->second[i] = 10 + i;
  }
  if (kind == QZ_REBAR_MESH) {
    b->value22 = 22;
    b->third_count = 2;
    for (int i = 0; i < 2; ++i) b->third[i] = 20 + i;
  }
}

}  // namespace

int HarnessRebars192(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  // Indexed by the kind constant, so the order must follow the constants' values.
  static const char* const names[3] = {"single", "group", "mesh"};
  for (int kind : {QZ_REBAR_GROUP, QZ_REBAR_MESH, QZ_REBAR_SINGLE}) {
    auto made = std::make_unique<qz_rebar_s>();
    fill_rebar(made.get(), kind);
    const int id = qz_create_rebar(made.get());
    // The id is known only after creation, and must be stored here because the record read back
    // carries it too.
    made->id = id;
    auto back = std::make_unique<qz_rebar_s>();
    qz_rebar_clear(back.get());
    // Only id and kind are given, so every other matching field must have come from the select.
    back->id = id;
    back->kind = kind;
    const int selected = qz_select_rebar(back.get());
    const bool same = std::memcmp(made.get(), back.get(), sizeof *back) == 0;
    back->value6 = 60;
    const int modified = qz_modify_rebar(back.get());
    // A third, cleared record proves that the 60 was stored. Reading it from back would only show
    // the value set locally.
    auto again = std::make_unique<qz_rebar_s>();
    qz_rebar_clear(again.get());
    again->id = id;
    again->kind = kind;
    qz_select_rebar(again.get());
    std::printf("rebar %s id=%d selected=%d same=%d modified=%d value6=%d\n", names[kind], id, selected,
                same ? 1 : 0, modified, again->value6);
  }
  auto odd = std::make_unique<qz_rebar_s>();
  qz_rebar_clear(odd.get());
  // The name table covers kinds 0 to 2, so 3 is the first value past them.
  odd->kind = 3;
  const int created = qz_create_rebar(odd.get());
  const int selected = qz_select_rebar(odd.get());
  std::printf("rebar kind3 create=%d select=%d null=%d\n", created, selected, qz_select_rebar(nullptr));
  return 1;
}

int HarnessVqForwarders193(qz_joint_s*, qz_joint_parameters_s parameters, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  const int part = parameters.ints[0];  // the part under test
  vq_plane_s plane{};
  // Saved first, so that the last forwarder call can return to this plane after the others have
  // run.
  const int saved = vq_current_plane(&plane);
  const int assembly_id = vq_get_part_assembly(part);
  vq_assembly_s assembly{};
  const int a = vq_select_assembly(assembly_id, &assembly);
  vq_part_s info{};
  const int p = vq_select_part(part, &info);
  auto list = std::make_unique<qz_id_list_s>();
  list->count = 0;
  const int m = vq_select_model_parts(list.get());
  vq_coordsys_s cs{};
  const int c = vq_select_coordsys(part, &cs);
  geo_point_s lo, hi;
  const int e = vq_get_part_extrema(part, &lo, &hi);
  const int g = vq_goto_plane(&plane);
  std::printf("vq saved=%d assembly=%d select=%d name=%s part=%d prof=%s parts=%d count=%d coordsys=%d extrema=%d "
              "goto=%d\n",
              saved, assembly_id, a, assembly.name, p, info.prof, m, qz_id_list_count(*list), c, e, g);
  return 1;
}

namespace {

// Prints both forms side by side without judging them. Results are reduced to 1 or 0 because one
// form answers with an int and the other with a bool.
void compare(const char* name, int field_result, const char* field_text, bool form_result, const char* form_text) {
  std::printf("form %s field=%d:%s|dstring=%d:%s\n", name, field_result ? 1 : 0, field_text, form_result ? 1 : 0,
              form_text);
}

}  // namespace

int HarnessStringForms194(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  {
    char f[60] = {};
    tools::DString s;
    const int r = qz_flat_prefix(f);
    const bool b = qz_flat_prefix_dstring(s);
    compare("flat_prefix", r, f, b, s.c_str());
  }
  {
    char f[60] = {};
    tools::DString s;
    const int r = qz_get_plate_name(f);
    const bool b = qz_get_plate_name_dstring(s);
    compare("plate_name", r, f, b, s.c_str());
  }
  {
    char f[60] = {};
    tools::DString s;
    const int r = qz_get_folded_plate_name(f);
    const bool b = qz_get_folded_plate_name_dstring(s);
    compare("folded_plate_name", r, f, b, s.c_str());
  }
  {
    char f[QZ_DATABASE_DIRECTORY_SIZE] = {}, g[QZ_DATABASE_SECOND_SIZE] = {};
    tools::DString s, t;
    const int r = qz_get_database_directory(f, g);
    const bool b = qz_get_database_directory_dstring(s, t);
    // The two output texts are joined with a comma to fit one argument. The temporary strings live
    // until the call ends, so their pointers stay valid inside it.
    compare("database_directory", r, (std::string(f) + "," + g).c_str(), b,
            (std::string(s.c_str()) + "," + t.c_str()).c_str());
  }
  {
    char f[80] = {};
    // Starts from a known word. If the lookup fails the field side prints "kept" as well, so the
    // sides agree when the string form leaves its text alone.
    tools::DString s("kept");
    const int r = qz_get_joint_stud_standard(f, 0);
    const bool b = qz_get_joint_stud_standard_dstring(s);
    compare("joint_stud_standard", r, r ? f : "kept", b, s.c_str());
  }
  {
    char f[60] = "P100*10";
    tools::DString s("P100*10");
    const int r = qz_format_parametric_profile_name_to_imperial(1, f, sizeof f);
    const bool b = qz_format_parametric_profile_name_to_imperial_dstring(1, s);
    compare("format_parametric", r, r ? f : "P100*10", b, s.c_str());
  }
  {
    char path[QZ_MODEL_FILE_PATH_SIZE] = {};
    FILE* f = qz_open_model_file("a.dat", path);
    tools::DString p("kept");
    FILE* g = qz_open_model_file_dstring(tools::DString("a.dat"), p);
    compare("open_model_file", f != nullptr, f ? path : "kept", g != nullptr, p.c_str());
    if (f) std::fclose(f);
    if (g) std::fclose(g);
    // The path still holds the result of the open above, so the print shows what a failed open
    // does to an earlier value.
    FILE* h = qz_open_model_file_dstring(tools::DString("missing.dat"), p);
    std::printf("form open_model_file missing opened=%d path=%s\n", h ? 1 : 0, p.c_str());
    if (h) std::fclose(h);
  }
  return 1;
}
