// The four joint and detail tables: their own empty entries at start, then
// whatever entry lists the program installs (qz_entry_list.h).
#include "libJointSub/qz_number_tables.h"

#include <cstdio>
#include <string>

#include "libJointSub/qz_entry_list.h"
#include "libJointSub/qz_joint_run.h"

namespace {

// What a table holds where nothing was installed: functions with the full argument list that
// return 0, so a dispatcher can call any slot in range without a null test. An out-of-range number
// gives 0 as well. empty_joint serves both the joint and the detail table.
int empty_joint(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { return 0; }
int empty_joint_2(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                  qz_weld_parameters_s) {
  return 0;
}
int empty_joint_n(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) { return 0; }

// A table and its record of installed entries side by side; index i belongs to number i + 1 in
// both arrays.
template <class F, int N>
struct table_s {
  F entries[N];
  bool built[N];  // an entry that a program installed (not the table's own empty one)
};

// t{} sets the built flags to false before the loop puts empty in place of the null entries.
template <class F, int N>
constexpr table_s<F, N> filled(F empty) {
  table_s<F, N> t{};
  for (auto& e : t.entries) e = empty;
  return t;
}

// Starts with the shared empty entry everywhere, then the rows of the .def file replace single
// slots: a row with n = 25 sets entries[24]. built stays false, since the functions in these rows
// make nothing either; they are defined further down from the same rows.
constexpr table_s<qz_joint_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_table() {
  auto t = filled<qz_joint_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint);
#define QZ_EMPTY_JOINT(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
  return t;
}

constexpr table_s<qz_joint_2_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_2_table() {
  auto t = filled<qz_joint_2_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint_2);
#define QZ_EMPTY_JOINT_2(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
  return t;
}

constexpr table_s<qz_joint_n_entry_fn, QZ_JOINT_TABLE_SIZE> make_joint_n_table() {
  auto t = filled<qz_joint_n_entry_fn, QZ_JOINT_TABLE_SIZE>(empty_joint_n);
#define QZ_EMPTY_JOINT_N(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
  return t;
}

// No rows of the .def file are read for details, so each slot starts with empty_joint.
constexpr table_s<qz_detail_entry_fn, QZ_DETAIL_TABLE_SIZE> make_detail_table() {
  return filled<qz_detail_entry_fn, QZ_DETAIL_TABLE_SIZE>(empty_joint);
}

// Shared state of the process, changed only by installs. The initial values are constant
// expressions, so the tables are filled before any static constructor runs, and an install made
// from one is not overwritten. There is no lock, so installs belong before any dispatch from
// another thread.
auto g_joint_table = make_joint_table();
auto g_joint_2_table = make_joint_2_table();
auto g_joint_n_table = make_joint_n_table();
auto g_detail_table = make_detail_table();

// Puts f at number n of table t (1 to N); false when n is outside or f null.
template <class F, int N>
bool put(table_s<F, N>& t, int n, F f) {
  // Number 1 goes to index 0 and N to N - 1. A second install at the same number replaces the
  // first and still returns true.
  if (n < 1 || n > N || !f) return false;
  t.entries[n - 1] = f;
  t.built[n - 1] = true;
  return true;
}

// The table id decides which function member is read; joint and detail both use e.joint. A macro
// entry goes to qz_set_macro_entry instead of a table here.
bool put_entry(const qz_table_entry_s& e) {
  switch (e.table) {
    case qz_table_id::joint:
      return put(g_joint_table, e.number, e.joint);
    case qz_table_id::joint_2:
      return put(g_joint_2_table, e.number, e.joint_2);
    case qz_table_id::joint_n:
      return put(g_joint_n_table, e.number, e.joint_n);
    case qz_table_id::detail:
      return put(g_detail_table, e.number, e.joint);
    case qz_table_id::macro:
      return qz_set_macro_entry(e.number, e.macro);
    case qz_table_id::none:
      break;
  }
  return false;
}

const char* table_name(qz_table_id t) {
  switch (t) {
    case qz_table_id::joint:
      return "joint";
    case qz_table_id::joint_2:
      return "two-bolt joint";
    case qz_table_id::joint_n:
      return "bolt-list joint";
    case qz_table_id::detail:
      return "detail";
    case qz_table_id::macro:
      return "macro";
    case qz_table_id::none:
      break;
  }
  return "no";
}

// Prints its own message, so callers only have to stop. It must come before any use of n - 1 as an
// index.
bool joint_in_range(int n) {
  if (n >= 1 && n <= QZ_JOINT_TABLE_SIZE) return true;
  std::printf("Joint error: Unknown joint type %d\n", n);
  return false;
}

// The three joint tables by the modes that reach them, for the line that names a missing entry.
struct joint_table_mode_s {
  qz_table_id table;
  const char* records;  // what the entries of the table take
  const char* modes;    // the request modes that run it
};
constexpr joint_table_mode_s kJointTableModes[] = {
    {qz_table_id::joint, "one bolt record", "mode 1"},
    {qz_table_id::joint_2, "two bolt records", "the modes other than 1 and 9"},
    {qz_table_id::joint_n, "the bolt list", "mode 9"},
};

// n must have passed joint_in_range, as there is no bound check here.
bool joint_built(qz_table_id table, int n) {
  switch (table) {
    case qz_table_id::joint:
      return g_joint_table.built[n - 1];
    case qz_table_id::joint_2:
      return g_joint_2_table.built[n - 1];
    case qz_table_id::joint_n:
      return g_joint_n_table.built[n - 1];
    default:
      return false;
  }
}

// A joint number within range whose entry in the table is one that makes nothing: one line on standard error
// saying so, and by which records (modes) the joint is built where another table has its entry. Standard output
// keeps what it has always printed.
void say_no_joint_entry(int prefix, int n, qz_table_id table) {
  const int number = qz_full_joint_number(prefix, n);
  const char* records = "";
  const char* modes = "";
  std::string built;
  // One pass does both jobs: the table asked for gives its own wording, and the others are listed
  // if they have an entry. With joint_2 and joint_n built, the text reads "two bolt records (the
  // modes other than 1 and 9) or the bolt list (mode 9)".
  for (const joint_table_mode_s& t : kJointTableModes) {
    if (t.table == table) {
      records = t.records;
      modes = t.modes;
    } else if (joint_built(t.table, n)) {
      built += std::string(built.empty() ? "" : " or ") + t.records + " (" + t.modes + ")";
    }
  }
  if (built.empty())
    std::fprintf(stderr, "joint %d: this process has no entry for the joint: nothing is made\n", number);
  else
    std::fprintf(stderr, "joint %d: this process has no entry for the joint with %s (%s); it is built with %s: nothing is made\n",
                 number, records, modes, built.c_str());
  std::fflush(stderr);
}

}  // namespace

// The rows that filled slots above now define the functions themselves, outside the unnamed
// namespace so that they have external linkage.
#define QZ_EMPTY_JOINT(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { return 0; }
#define QZ_EMPTY_JOINT_2(n, f)                                                                                   \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) { \
    return 0;                                                                                                    \
  }
#define QZ_EMPTY_JOINT_N(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) { return 0; }
#include "libJointSub/qz_table_entries.def"

int qz_user_joints(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                   qz_weld_parameters_s weld) {
  if (qz_dispatch_trace()) std::printf("qz_user_joints started:joint_type %d\n", n);
  // Kept in a variable instead of returning early, so the closing trace line is printed for an
  // unknown number too.
  const bool in_range = joint_in_range(n);
  // Only a message: the empty entry is still called on the next line and gives the 0.
  if (in_range && !g_joint_table.built[n - 1]) say_no_joint_entry(prefix, n, qz_table_id::joint);
  int result = in_range ? g_joint_table.entries[n - 1](context, parameters, screw, weld) : 0;
  if (qz_dispatch_trace()) std::printf("qz_user_joints ended \n");
  return result;
}

// Prints no trace lines, unlike the one-record and list variants, so it can return at once for an
// unknown number.
int qz_user_joints_2(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s screw1, qz_screw_parameters_s screw2, qz_weld_parameters_s weld) {
  if (!joint_in_range(n)) return 0;
  if (!g_joint_2_table.built[n - 1]) say_no_joint_entry(prefix, n, qz_table_id::joint_2);
  return g_joint_2_table.entries[n - 1](context, parameters, screw1, screw2, weld);
}

// screws points at the caller's records, while parameters and weld arrive as copies; an entry that
// writes through screws changes the caller's data.
int qz_user_joints_n_bolts(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                           qz_screw_parameters_s* screws, qz_weld_parameters_s weld) {
  if (qz_dispatch_trace()) std::printf("qz_user_joints started:joint_type %d\n", n);
  const bool in_range = joint_in_range(n);
  if (in_range && !g_joint_n_table.built[n - 1]) say_no_joint_entry(prefix, n, qz_table_id::joint_n);
  int result = in_range ? g_joint_n_table.entries[n - 1](context, parameters, screws, weld) : 0;
  if (qz_dispatch_trace()) std::printf("qz_user_joints ended \n");
  return result;
}

int qz_user_details(int prefix, int d, qz_joint_s* context, qz_joint_parameters_s parameters,
                    qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  if (d < 1 || d > QZ_DETAIL_TABLE_SIZE) {
    std::printf("Detail error: Unknown detail type %d\n", d);
    return 0;
  }
  // The printed number is the full joint number for d + 1000: detail 12 asks qz_full_joint_number
  // for 1012. The empty entry is called all the same.
  if (!g_detail_table.built[d - 1]) {
    std::fprintf(stderr, "detail %d: this process has no entry for the detail: nothing is made\n",
                 qz_full_joint_number(prefix, d + 1000));
    std::fflush(stderr);
  }
  return g_detail_table.entries[d - 1](context, parameters, screw, weld);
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

// This function and the three after it look nothing up and print nothing; they give 0 whatever the
// number.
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

// Walks the list up to the entry marked none, so the list must end with one; a null list installs
// nothing. A refused entry is named on standard error and the walk goes on, so a result below the
// length of the list shows that something was left out.
int qz_install_entries(const qz_table_entry_s* list) {
  int put_count = 0;
  for (const qz_table_entry_s* e = list; e && e->table != qz_table_id::none; ++e) {
    if (put_entry(*e))
      ++put_count;
    else
      std::fprintf(stderr, "Error: %s entry %d left out: no such number or no function\n", table_name(e->table),
                   e->number);
  }
  return put_count;
}
