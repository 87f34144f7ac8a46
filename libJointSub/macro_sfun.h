// The macro run: the served command mcmd_run_macro, the application macro
// table (numbers of 10,000,000 and above, n = 1 to 100 whatever the prefix)
// and the system-macro table (smaller numbers). An application macro number
// without an entry of a program's answers 0 and says so on standard error.
#pragma once

#include "hostlink/joint_records.h"

using qz_macro_entry_fn = int (*)(qz_macro_s*);
constexpr int QZ_MACRO_TABLE_SIZE = 100;

int mcmd_run_macro(qz_macro_s* macro);
int qz_run_system_macro(qz_macro_s* macro);
// The entry of application macro n (1 to 100).
qz_macro_entry_fn qz_macro_table(int n);
// Makes f the entry of application macro n; false, and no change, for an n
// outside 1 to 100 or a null f. Entry lists go through qz_install_entries.
bool qz_set_macro_entry(int n, qz_macro_entry_fn f);
// Whether a program installed an entry for application macro n (else its entry is the table's own, which makes
// nothing and answers 0).
bool qz_macro_built(int n);
