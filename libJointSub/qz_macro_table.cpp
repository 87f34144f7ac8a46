// The application macro table: its own empty entries at start, then whatever
// entry lists the program installs (qz_entry_list.h).
#include "libJointSub/macro_sfun.h"

namespace {

int empty_macro(qz_macro_s*) { return 0; }

struct macro_table_s {
  qz_macro_entry_fn entries[QZ_MACRO_TABLE_SIZE];
  bool built[QZ_MACRO_TABLE_SIZE];  // an entry that a program installed (not the table's own empty one)
};

constexpr macro_table_s make_macro_table() {
  macro_table_s t{};
  for (auto& e : t.entries) e = empty_macro;
  return t;
}

macro_table_s g_macro_table = make_macro_table();

}  // namespace

qz_macro_entry_fn qz_macro_table(int n) {
  return n >= 1 && n <= QZ_MACRO_TABLE_SIZE ? g_macro_table.entries[n - 1] : nullptr;
}

bool qz_set_macro_entry(int n, qz_macro_entry_fn f) {
  if (n < 1 || n > QZ_MACRO_TABLE_SIZE || !f) return false;
  g_macro_table.entries[n - 1] = f;
  g_macro_table.built[n - 1] = true;
  return true;
}

bool qz_macro_built(int n) { return n >= 1 && n <= QZ_MACRO_TABLE_SIZE && g_macro_table.built[n - 1]; }
