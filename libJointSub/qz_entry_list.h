// Entry lists: how a program puts its joint, detail and macro entries into
// the number and macro tables. libJointSub's tables hold only their own
// empty entries (qz_table_entries.def); before it serves, a program installs
// its lists in order: the shipped `joints` the application entries
// (applications/application_entries.def), the joints harness those and then
// its test entries. An entry of a later list replaces an earlier entry of the
// same table and number, so a test build may fill or override numbers that
// the shipped process leaves to the applications. libJointSub itself names
// no entry of any application or test.
#pragma once

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_number_tables.h"

enum class qz_table_id {
  none,     // ends a list
  joint,    // qz_user_joints, one bolt record
  joint_2,  // qz_user_joints_2, two bolt records
  joint_n,  // qz_user_joints_n_bolts, the bolt list
  detail,   // qz_user_details
  macro,    // qz_macro_table
};

// One entry: its table, its number there (n, d or the macro number 1 to 100)
// and the function of that table's kind; the other functions stay null.
struct qz_table_entry_s {
  qz_table_id table = qz_table_id::none;
  int number = 0;
  qz_joint_entry_fn joint = nullptr;  // joint and detail tables
  qz_joint_2_entry_fn joint_2 = nullptr;
  qz_joint_n_entry_fn joint_n = nullptr;
  qz_macro_entry_fn macro = nullptr;
};

constexpr qz_table_entry_s qz_joint_entry(int n, qz_joint_entry_fn f) {
  return {qz_table_id::joint, n, f, nullptr, nullptr, nullptr};
}
constexpr qz_table_entry_s qz_joint_2_entry(int n, qz_joint_2_entry_fn f) {
  return {qz_table_id::joint_2, n, nullptr, f, nullptr, nullptr};
}
constexpr qz_table_entry_s qz_joint_n_entry(int n, qz_joint_n_entry_fn f) {
  return {qz_table_id::joint_n, n, nullptr, nullptr, f, nullptr};
}
constexpr qz_table_entry_s qz_detail_entry(int d, qz_detail_entry_fn f) {
  return {qz_table_id::detail, d, f, nullptr, nullptr, nullptr};
}
constexpr qz_table_entry_s qz_macro_entry(int n, qz_macro_entry_fn f) {
  return {qz_table_id::macro, n, nullptr, nullptr, nullptr, f};
}

// Puts every entry of list (ended by an entry of table none) into its table.
// An entry outside its table's range or without a function is reported on
// standard error and left out. Answers the number of entries put.
int qz_install_entries(const qz_table_entry_s* list);
