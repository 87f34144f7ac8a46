// The manufacturers' purlin restraint and eaves restraint tables.
//   restraint (FileTools::RestraintFileName; 11 fields for codes 3, 10 and
//   12, else 10), one token stream of groups: a header value, then rows
//     text1 text2 text3 int4(%d) v5 v6 v7 v8 v9 v10 [v11]
//   eaves restraint (codes 2 and 3; any other code has no table), line by
//   line (at most 254 characters, cut at the first '#'), 16 fields:
//     value1 depthKey sideWord text4 text5 text6 text7 int8(%d) v9 ... v16
// A hit fills the caller's fields; a miss leaves them. 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/table_records.h"

// Rows are counted from 0 in each group; the hit is row `row` of a group
// whose header is within 1 of the depth. A group ends after rowsPerGroup rows
// or at a row that does not convert whole (reported), and the next header
// follows it in the stream. A hit whose text 1 is "INVALID" answers 1 with
// its fields filled.
int LoadRestraintRecord(ManufacturerCode code, double depth, int row, int rowsPerGroup, RestraintRecord* out);
// The same into separate fields: values[0..6] are values 5 to 11 (value 11
// only from an 11-field table).
int LoadRestraintData(ManufacturerCode code, double depth, int row, int rowsPerGroup, char (&text1)[kRestraintTextSize],
                      char (&text2)[kRestraintTextSize], char (&text3)[kRestraintLongTextSize], int32_t* int4,
                      double values[7]);

// The group course of both restraint readers over the table's token stream,
// each row scanned into the given fields: true when row `row` of a group whose
// header is within 1 of the depth was reached (the fields then hold it; on
// false they hold the last row read).
bool ScanRestraintGroups(TableFile& table, const TableField* fields, int fieldCount, double depth, int row,
                         int rowsPerGroup);

// The first line whose depth key holds a '?' or reads as a number within 1 of
// the depth, whose side word is "Under_Purlin" in any case when side is 1,
// and whose value 1 is within 1 of value. A hit whose text 4 is "INVALID"
// answers 1 (its fields filled). Code 5 and the others without a table print
// "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n" and answer 1.
int LoadEavesRestraintData(ManufacturerCode code, int side, double value, double depth, EavesRestraintRecord* out);
