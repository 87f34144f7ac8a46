// The end-bay tables, "HEndBay.dat" (heavier end bay) and "IEndBay.dat"
// (inner end bay): for a purlin profile the end-bay sleeve profile and two
// values, "%s %s %lf %lf", read as one token stream while all four fields
// convert; the key is matched exactly. 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

int ReadHeavyEndBayData(const char* profile, EndBay* out);
int ReadInnerEndBayData(const char* profile, EndBay* out);
int LoadHeavyEndBayData(ManufacturerCode code, const char* profile, EndBay* out);
int LoadInnerEndBayData(ManufacturerCode code, const char* profile, EndBay* out);
