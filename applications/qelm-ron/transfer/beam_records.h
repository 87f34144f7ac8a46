// Production records of the firm's purlins and side rails (transfer method
// 1): the list of their holes, each placed on a face of the section and
// checked against the firm's standard hole positions. "WK" for a single
// section, "VB" for a twin section.
#pragma once

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "libJointSub/qz_dynamic_list.h"

// One record for the group of like parts from *index on (left on the group's
// last part). The section is word 3 of the row ("WK") or word 5 ("VB"), the
// category word 4. Every finding is a FATAL line of the error log; the record
// is written with status 'N' then.
void TransferBeamRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                        const char* record_code);
