// The special purlin table "SpecPurlin.dat": five values for a purlin
// profile, "%s %lf %lf %lf %lf %lf", read as one token stream while all six
// fields convert; the key is matched exactly. 0 found; 1 not found, the five
// values then 0.0 (the record's name is the caller's and stays untouched).
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

int ReadSpecialPurlinData(const char* profile, SpecialPurlin* out);
int LoadSpecialPurlinData(ManufacturerCode code, const char* profile, SpecialPurlin* out);
