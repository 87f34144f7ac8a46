// Production records of purlin cleats ("CT"): a head with the cleat group
// and a tail of up to two measured values and a text, checked against the
// firm's standard cleat dimensions. The cleat names the purlin it serves
// through its attribute "PurlinProf"; the report groups it under that
// purlin's word 3 in the transfer data table.
#pragma once

#include <vector>

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "libJointSub/qz_dynamic_list.h"

// Each builds one record for the group of like cleats from *index on (left on
// the group's last cleat); rows is the whole transfer data table.
//
// Methods 7 and 10: the cleat's length when it is not the standard one (the
// purlin's height + 6), and the bolt centres of a bolted cleat (its profile
// ending in 'B'), checked with Dim A. Method 10 groups by part mark, 7 by
// assembly mark.
void TransferCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row, int macro_object,
                         const std::vector<TransferDataRow>& rows);
// Method 15: the cleat's length and height, its bolt centres and Dim A, and
// a finish text.
void TransferFinishCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                               int macro_object, const std::vector<TransferDataRow>& rows);
// Method 9: the record without measures or checks.
void TransferPlainCleatRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                              int macro_object, const std::vector<TransferDataRow>& rows);
