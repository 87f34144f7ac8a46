// The application macro table, built from the entry list.
//
// A test build of the process (QZ_JOINTS_HARNESS) also reads the harness's
// list of test macros, which take numbers whose entries are empty here.
#include "libJointSub/macro_sfun.h"

#ifdef QZ_JOINTS_HARNESS
#include "tests/harness/joints_harness_entries.h"
#endif

namespace {

int empty_macro(qz_macro_s*) { return 0; }

struct macro_table_s {
  qz_macro_entry_fn entries[QZ_MACRO_TABLE_SIZE];
};

constexpr macro_table_s make_macro_table() {
  macro_table_s t{};
  for (auto& e : t.entries) e = empty_macro;
#define QZ_MACRO_ENTRY(n, f) t.entries[(n) - 1] = f;
#include "libJointSub/qz_table_entries.def"
#ifdef QZ_HARNESS_MACRO_ENTRIES
#define QZ_HARNESS_ENTRY(n, f) t.entries[(n) - 1] = f;
  QZ_HARNESS_MACRO_ENTRIES(QZ_HARNESS_ENTRY)
#undef QZ_HARNESS_ENTRY
#endif
  return t;
}

constexpr macro_table_s k_macro_table = make_macro_table();

}  // namespace

qz_macro_entry_fn qz_macro_table(int n) {
  return n >= 1 && n <= QZ_MACRO_TABLE_SIZE ? k_macro_table.entries[n - 1] : nullptr;
}
