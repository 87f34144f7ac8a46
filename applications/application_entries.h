// The application entries of application_entries.def as an entry list
// (libJointSub/qz_entry_list.h), for the programs that install it.
#pragma once

#include "libJointSub/qz_entry_list.h"

// Ended by an entry of table none.
extern const qz_table_entry_s qz_application_entries[];

// Hands the application's own services (the about texts, the design-file
// inquiry) to the served-command handlers; both programs call it after
// qz_install_served_handlers.
void qz_install_application_services();
