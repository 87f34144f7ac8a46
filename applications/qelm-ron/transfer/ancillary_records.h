// Production records of the members around the purlins (transfer methods 8
// and 11 to 14): struts, ties, rods, diagonals and stays. Each gets a
// finished length worked out from the transfer data's words (numbers, part
// attributes and the part's length), a size code on its section, a check of
// that length, and a list of further values; methods 12 and 13 as "CT"
// records, 8, 11 and 14 as "AN".
//
// Words of the row: 3 section, 4 category, 5 the attribute whose presence
// asks for a size code, 6 the finished length ("A+B", "A-B", "A B" where B
// counts 0 times, or "ONSECTIONDATA" for the finished-length table), 7 the
// length check ("=v", "<v", ">v", "!v"; the last of them found wins), 8 to 14
// further values. A value word is a number when it does not begin with a
// letter, else a part attribute read as a double; "LENGTH" that is no
// attribute is the part's length.
#pragma once

#include <vector>

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "libJointSub/qz_dynamic_list.h"

// One record for the group of like parts from *index on (left on the group's
// last part): methods 11 and 12 group by part mark, the others by assembly
// mark. rows is the whole transfer data table.
void TransferAncillaryRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                             int macro_object, const std::vector<TransferDataRow>& rows);
