// The application entries of application_entries.def as an entry list
// (libJointSub/qz_entry_list.h), for the programs that install it.
#pragma once

#include "libJointSub/qz_entry_list.h"

// Ended by an entry of table none.
extern const qz_table_entry_s qz_application_entries[];
