// Test entries of the joints harness for the production transfer's
// foundations: hole lists, position checks, part groups and record writes.
#pragma once

#include "libJointSub/macro_sfun.h"

// For every selected part, in mark order: the group of like parts (mode 1),
// the hole list, the position check of every hole, the KanTrel end data of
// compound sections, and one record of the code in the part's attribute
// "TransferRecord" ("WK", "VB", "WJ", ...), written to the transfer file
// named by the macro object's "contract" in the model folder (which is also
// made the current folder, so the copy file lands there). The date is fixed
// at 14/12/26 10:22:05. Answers the records written.
int HarnessTransferRecords97(qz_macro_s* macro);

#define QZ_TRANSFER_HARNESS_MACRO_ENTRIES(X) X(97, HarnessTransferRecords97)
