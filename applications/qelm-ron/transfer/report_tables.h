// Two tables the firm keeps for the transfer, found by the data-folder rule:
// the report data table "QELM-RONReport.dat" (per kind of report line, the
// six columns the transfer report shows) and the size table "Sizes.dat" (per
// item, the sizes production supplies, so a required value can be rounded up).
//
// QELM-RONReport.dat: a key word and six column words a line (missing ones
// empty), lines read up to 254 characters; "#" starts a comment; a line with
// no word is no row. A column word the report writer cannot show, and a row
// of a key alone, are reported on standard error with the file and line and
// kept (the writer follows its own rule for them).
// Sizes.dat: an item name (at most 49 characters) and its sizes as C integers
// ("0x" hexadecimal, a leading "0" octal) in ascending order, a line of up to
// 1023 characters; "#" starts a comment. A size below 0 or that is no whole
// number ends its row, reported on standard error with the file and line.
#pragma once

#include <vector>

constexpr const char* kReportDataTable = "QELM-RONReport.dat";
constexpr const char* kSizeTable = "Sizes.dat";

enum : int { kReportColumns = 6 };

struct ReportDataRow {
  char key[80];
  char columns[kReportColumns][30];  // "NONE", a number, or a keyword with an optional +/- offset
};

// 0 and the rows when the table was read, 1 when no data folder yields it
// ("Can Not find QZ_PROFDB or QZ_APPLICATIONS" on standard output).
int ReadReportData(std::vector<ReportDataRow>* rows);

// The first size of the item's row that is at least the required value.
// 0 when the item has no row; 0 and a WARNING line of the error log when the
// table cannot be found or no size on the row is large enough.
int FindRequiredSize(const char* item, double required);
