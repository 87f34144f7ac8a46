// The stub table "Stub.dat": one entry a line, "%s %s %lf %lf" (the member's
// profile as key, the stub profile, two values), read as a token stream while
// all four fields convert; the key is matched exactly. 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

int ReadStubData(const char* profile, Stub* out);
int LoadStubData(ManufacturerCode code, const char* profile, StubTableRow* out);
