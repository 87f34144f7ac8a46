// Stand-ins until the joint run, the number tables, user points, macros and
// the about and inquiry services are built: each answers 0 (or the result its
// callers rely on) and makes nothing.
#include "libJointSub/jointsub_pending.h"

#include <cstdio>
#include <deque>

namespace {
int g_prefix = 0;
double g_factors[6] = {0, 0, 0, 0, 0, 0};
std::deque<geo_point_s> g_points;
int g_scope_depth = 0;

void bounded_copy(char* dst, int size, const char* text) {
  if (dst && size > 0) std::snprintf(dst, static_cast<std::size_t>(size), "%s", text);
}
}  // namespace

int run_standard_joint(qz_joint_s*, int, int, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s,
                       geo_point_s*, geo_point_s*) {
  return 0;
}
int qz_joint(qz_joint_s*, int, int, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return qz_number_table_entry();
}
int qz_joint_2(qz_joint_s*, int, int, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
               qz_weld_parameters_s) {
  return qz_number_table_entry();
}
int qz_joint_n_bolts(qz_joint_s*, int, int, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) {
  return qz_number_table_entry();
}
int qz_detail(qz_joint_s*, int, int, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return qz_number_table_entry();
}

void qz_set_application_prefix(int prefix) { g_prefix = prefix; }
int qz_application_prefix() { return g_prefix; }

int qz_set_screw_distance_factors(double f1, double f2, double f3, double f4, double f5, double f6) {
  const double f[6] = {f1, f2, f3, f4, f5, f6};
  for (int i = 0; i < 6; ++i)
    if (f[i] > 0) g_factors[i] = f[i];
  return 1;
}
const double* qz_screw_distance_factors() { return g_factors; }

void qz_set_polygon_orientation(int) {}

int qz_number_table_entry() { return 0; }

int qz_point(geo_point_s** out, double x, double y, double z) {
  if (!out) {
    std::printf("\a\a\aError: Illegal pointer passed to function 'qz_point'\n");
    return 0;
  }
  g_points.emplace_back(x, y, z);
  *out = &g_points.back();
  return 1;
}

int qz_begin_user_points() {
  if (g_scope_depth == 0) g_points.clear();
  ++g_scope_depth;
  return 1;
}

int qz_end_user_points() {
  if (g_scope_depth > 0) --g_scope_depth;
  if (g_scope_depth == 0) g_points.clear();
  return 1;
}

int qz_run_system_macro(qz_macro_s*) { return 0; }
int qz_run_application_macro(int, qz_macro_s*) { return qz_number_table_entry(); }

int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size) {
  bounded_copy(title, title_size, "QELM-RON Cold-Rolled Connections");
  bounded_copy(version, version_size, "Version 1.0");
  bounded_copy(date, date_size, "14 December 2026");
  bounded_copy(rights, rights_size, "Copyright QELM-RON");
  return 1;
}

int InquireJointDesignInfo(int, int) { return 1; }
