// The transfer report "QELM-RONReport.log" in the model folder: the copy
// file's records (one line each) sorted and grouped by the first 10
// characters of their report text (headed "Purlin Depth") and by category,
// one report line per record whose six columns the report data table picks
// for its section. The copy file is deleted afterwards.
#pragma once

#include <string>

#include "applications/qelm-ron/transfer/report_tables.h"

constexpr const char* kTransferReport = "QELM-RONReport.log";

// 0 when every section had its row, 1 when one took the default columns
// (QUANTITY, REF, MARK), 2 when a column word was not known or memory ran
// out. An unreadable report data table: message 100900, no report, and the
// copy file stays (answer 0). The report is written whole or not at all: one
// that cannot be written logs a FATAL line naming it and why.
int WriteTransferReport(int macro_object);

// The heading line of a row's columns.
void WriteReportHeadings(const ReportDataRow& row, std::string* report);

// Sort key of a copy-file line: its group (report text, 10 characters), its
// category (28) and its section (9); the line's place in the file.
struct ReportKey {
  std::string group, category, section;
  size_t line = 0;
};
// By group, then category, then section, each as bytes.
int CompareReportLines(const ReportKey& a, const ReportKey& b);
