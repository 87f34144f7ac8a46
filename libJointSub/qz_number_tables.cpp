// The four joint and detail tables, built from the entry list.
//
// A test build of the process (QZ_JOINTS_HARNESS) also reads the harness's
// list of test entries, which take numbers whose entries are empty here.
#include "libJointSub/qz_number_tables.h"

#include <cstdio>

#include "libJointSub/qz_joint_run.h"

#ifdef QZ_JOINTS_HARNESS
#include "tests/harness/joints_harness_entries.h"
#endif

namespace {

int empty_joint(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { return 0; }
int empty_joint_2(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                  qz_weld_parameters_s) {
  return 0;
}
int empty_joint_n(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) { return 0; }

template <class F, int N>
struct table_s {
  F entries[N];
};

template <class F, int N>
constexpr table_s<F, N> filled(F empty) {
  table_s<F, N> t{};
  for (auto& e : t.entries) e = empty;
  return t;
}

constexpr table_s<qz_joint_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_table() {
  auto t = filled<qz_joint_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint);
#define QZ_JOINT_ENTRY(n, f) t.entries[(n) - 1] = f;
#define QZ_EMPTY_JOINT(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
#ifdef QZ_HARNESS_JOINT_ENTRIES
#define QZ_HARNESS_ENTRY(n, f) t.entries[(n) - 1] = f;
  QZ_HARNESS_JOINT_ENTRIES(QZ_HARNESS_ENTRY)
#undef QZ_HARNESS_ENTRY
#endif
  return t;
}

constexpr table_s<qz_joint_2_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_2_table() {
  auto t = filled<qz_joint_2_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint_2);
#define QZ_JOINT_2_ENTRY(n, f) t.entries[(n) - 1] = f;
#define QZ_EMPTY_JOINT_2(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
#ifdef QZ_HARNESS_JOINT_2_ENTRIES
#define QZ_HARNESS_ENTRY(n, f) t.entries[(n) - 1] = f;
  QZ_HARNESS_JOINT_2_ENTRIES(QZ_HARNESS_ENTRY)
#undef QZ_HARNESS_ENTRY
#endif
  return t;
}

constexpr table_s<qz_joint_n_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_n_table() {
  auto t = filled<qz_joint_n_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint_n);
#define QZ_JOINT_N_ENTRY(n, f) t.entries[(n) - 1] = f;
#define QZ_EMPTY_JOINT_N(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
#ifdef QZ_HARNESS_JOINT_N_ENTRIES
#define QZ_HARNESS_ENTRY(n, f) t.entries[(n) - 1] = f;
  QZ_HARNESS_JOINT_N_ENTRIES(QZ_HARNESS_ENTRY)
#undef QZ_HARNESS_ENTRY
#endif
  return t;
}

constexpr table_s<qz_detail_entry_fn, QZ_DETAIL_TABLE_SIZE> make_detail_table() {
  auto t = filled<qz_detail_entry_fn, QZ_DETAIL_TABLE_SIZE>(empty_joint);
#define QZ_DETAIL_ENTRY(d, f) t.entries[(d) - 1] = f;
#include "libJointSub/qz_table_entries.def"
#ifdef QZ_HARNESS_DETAIL_ENTRIES
#define QZ_HARNESS_ENTRY(n, f) t.entries[(n) - 1] = f;
  QZ_HARNESS_DETAIL_ENTRIES(QZ_HARNESS_ENTRY)
#undef QZ_HARNESS_ENTRY
#endif
  return t;
}

constexpr auto k_joint_table = make_joint_table();
constexpr auto k_joint_2_table = make_joint_2_table();
constexpr auto k_joint_n_table = make_joint_n_table();
constexpr auto k_detail_table = make_detail_table();

bool joint_in_range(int n) {
  if (n >= 1 && n <= QZ_JOINT_TABLE_SIZE) return true;
  std::printf("Joint error: Unknown joint type %d\n", n);
  return false;
}

}  // namespace

#define QZ_EMPTY_JOINT(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { return 0; }
#define QZ_EMPTY_JOINT_2(n, f)                                                                                   \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { \
    return 0;                                                                                                    \
  }
#define QZ_EMPTY_JOINT_N(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) { return 0; }
#include "libJointSub/qz_table_entries.def"

int qz_user_joints(int, int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                   qz_weld_parameters_s weld) {
  if (qz_dispatch_trace()) std::printf("qz_user_joints started:joint_type %d\n", n);
  int result = joint_in_range(n) ? k_joint_table.entries[n - 1](context, parameters, screw, weld) : 0;
  if (qz_dispatch_trace()) std::printf("qz_user_joints ended \n");
  return result;
}

int qz_user_joints_2(int, int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
                     qz_screw_parameters_s screw2, qz_weld_parameters_s weld) {
  return joint_in_range(n) ? k_joint_2_table.entries[n - 1](context, parameters, screw1, screw2, weld) : 0;
}

int qz_user_joints_n_bolts(int, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                           qz_screw_parameters_s* screws, qz_weld_parameters_s weld) {
  if (qz_dispatch_trace()) std::printf("qz_user_joints started:joint_type %d\n", n);
  int result = joint_in_range(n) ? k_joint_n_table.entries[n - 1](context, parameters, screws, weld) : 0;
  if (qz_dispatch_trace()) std::printf("qz_user_joints ended \n");
  return result;
}

int qz_user_details(int, int d, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                    qz_weld_parameters_s weld) {
  if (d < 1 || d > QZ_DETAIL_TABLE_SIZE) {
    std::printf("Detail error: Unknown detail type %d\n", d);
    return 0;
  }
  return k_detail_table.entries[d - 1](context, parameters, screw, weld);
}

int qz_detail2(qz_joint_s*, int, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
               qz_weld_parameters_s) {
  std::printf("qz_detail2 not done yet !!!!!!!!!!!\n");
  return 1;
}

int qz_user_details2() {
  std::printf("qz_user_details2 not done yet !!!!!!!!!!!\n");
  return 1;
}

int qz_unprefixed_detail(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint_2(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                          qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint_n_bolts(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*,
                                qz_weld_parameters_s) {
  return 0;
}
