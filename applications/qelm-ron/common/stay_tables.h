// The stay table "Stay.dat": one entry a line,
//   name number tolerance acrossOffset endAllowance legOffset kind(%c) boltStandard [int(%d)]
// read as one token stream while at least the first 8 fields convert. A key
// asked for may end in '@' and a number: the entry must then also carry that
// number (its second field) exactly. 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// key (in and out): cut at the '@' it may end with. The record's StayInt
// starts at 0 and keeps the value of the last line that had a ninth field.
int ReadStayData(char* key, Stay* out);
int LoadStayData(ManufacturerCode code, char* key, Stay* out);

// The number after the last '@' of key (scanned from its last character to
// its second; leading digits, 0 when none), key cut there; while the number
// is 0 the scan goes on to the left and a further '@' cuts again.
int CutStayKey(char* key);
