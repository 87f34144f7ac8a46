// mcmd_run_macro and the system macros.
#include "libJointSub/macro_sfun.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_run_outcome.h"
#include "libJointSub/qz_running_request.h"
#include "libJointSub/qz_user_points.h"

namespace {

// Runs a macro by its number. Numbers below QZ_PREFIX_FACTOR go through a slot table built at
// compile time to a system-macro function; the others go to the entry that qz_macro_table gives.
// mcmd_run_macro wraps both paths in the same setup and cleanup. Each system slot holds
// empty_system_macro, so a number with a slot answers 0 without a warning, and one without a slot
// answers 0 after the warning.
int empty_system_macro(qz_macro_s*) { return 0; }

constexpr int k_system_macro_slots = 62;
constexpr qz_macro_entry_fn k_system_macros[k_system_macro_slots] = {
#define QZ_SLOT empty_system_macro
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
    QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT, QZ_SLOT,
#undef QZ_SLOT
};

// The system-macro numbers 1 to 99 that have a slot; every other number
// leads to the warning.
constexpr bool has_slot(int n) {
  return n == 1 || n == 2 || n == 3 || n == 6 || n == 9 || n == 10 || n == 13 || n == 21 || n == 22 || n == 32 ||
         n == 33 || n == 35 || n == 40 || (n >= 43 && n <= 61) || (n >= 63 && n <= 79) || (n >= 81 && n <= 86) ||
         (n >= 90 && n <= 94) || n == 98 || n == 99;
}

// Byte table: the slot of each number 0 to 99, or -1 for the warning.
struct slot_table_s {
  signed char slot[100];
};
// Slots are dealt out in rising order of number: 1, 2 and 3 get 0, 1 and 2, 4 and 5 get -1, and 6
// gets 3. Letting one more number through has_slot therefore shifts the slot of every later one.
constexpr slot_table_s make_slot_table() {
  slot_table_s t{};
  int next = 0;
  for (int n = 0; n < 100; ++n) t.slot[n] = static_cast<signed char>(n >= 1 && has_slot(n) ? next++ : -1);
  return t;
}
constexpr slot_table_s k_slot_table = make_slot_table();
// 99 is the last number and has a slot, so its index of 61 shows that has_slot accepts exactly as
// many numbers as k_system_macros has entries.
static_assert(k_slot_table.slot[99] == k_system_macro_slots - 1, "62 system-macro slots");

const char* base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

int qz_run_system_macro(qz_macro_s* macro) {
  const int number = macro ? macro->number : 0;
  // The range test must come first, because the number indexes a table of 100 elements.
  if (number >= 1 && number <= 99 && k_slot_table.slot[number] >= 0)
    return k_system_macros[k_slot_table.slot[number]](macro);
  std::printf("\a\aWarning: Illegal system macro number %d (File: %s, line %d)\n", number, base_name(__FILE__),
              __LINE__);
  return 0;
}

int mcmd_run_macro(qz_macro_s* macro) {
  qz_user_point_scope scope;
  const QzHostRun run;
  const int number = macro ? macro->number : 0;
  const QzRunningRequest running(number, true);
  std::printf("mcmd_run_macro %d\n", number);
  int pair[2];
  const int n = qz_split_joint_number(number, pair);
  int result = 0;
  // A null macro counts as number 0 and takes this branch, so the entry call below is not reached
  // with a null pointer.
  if (number < QZ_PREFIX_FACTOR) {
    result = qz_run_system_macro(macro);
  } else {
    qz_macro_entry_fn entry = qz_macro_table(n);
    if (!entry) {
      std::printf("Macro %d not found\n", number);
      result = 0;
    } else {
      // The message does not end the run: the table's own entry is still called and gives the
      // answer.
      if (!qz_macro_built(n)) {
        std::fprintf(stderr, "macro %d: this process has no entry for the macro: nothing is made\n", number);
        std::fflush(stderr);
      }
      result = entry(macro);
    }
    std::fflush(nullptr);
  }
  scope.close();
  qz_set_polygon_orientation(0);
  return result;
}
