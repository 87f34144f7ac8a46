// The macro run: the served command mcmd_run_macro, the application macro
// table (numbers of 10,000,000 and above, n = 1 to 100 whatever the prefix)
// and the system-macro table (smaller numbers).
#pragma once

// The macro request record (448 bytes): the macro's id in the host at byte
// 0, the macro number at byte 16; every other byte is the host's.
struct qz_macro_s {
  int id;
  int head[3];
  int number;
  unsigned char rest[428];
};
static_assert(sizeof(qz_macro_s) == 448, "macro request record");

using qz_macro_entry_fn = int (*)(qz_macro_s*);
constexpr int QZ_MACRO_TABLE_SIZE = 100;

int mcmd_run_macro(qz_macro_s* macro);
int qz_run_system_macro(qz_macro_s* macro);
// The entry of application macro n (1 to 100).
qz_macro_entry_fn qz_macro_table(int n);
