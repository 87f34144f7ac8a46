// Production records of the firm's Plenstrip sections (transfer method 2):
// members whose ends the KanTrel process forms (end returns, notches) and
// whose holes lie in the web, the flanges and the returns. "WJ" for a single
// section, "JW" for a twin section (both parts' holes in one record).
#pragma once

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "libJointSub/qz_dynamic_list.h"

// One record for the group of like parts from *index on (left on the group's
// last part). The section is word 3 of the row ("WJ") or word 5 ("JW"), the
// category word 4, the standard notch length word 7 ("NONE" or empty: none).
// A part with a cut that no joint made reaches the report only (the copy
// file), and the drawings list.
void TransferPlenstripRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                             const char* record_code);
