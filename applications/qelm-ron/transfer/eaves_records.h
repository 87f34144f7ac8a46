// Production records of two members that carry hole lists but are no
// purlins: the firm's eaves beams (transfer method 4, "AK") with their angle,
// length and hole rules, and the Vardelt angles of cladding rails (method 6,
// "CR"), whose word 3 names their kind, "UJ" or "UX".
#pragma once

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "libJointSub/qz_dynamic_list.h"

// Each builds one record for the group of like parts from *index on (left on
// the group's last part); section word 3, category word 4.
void TransferEavesBeamRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                             int macro_object);
void TransferVardeltRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object);
