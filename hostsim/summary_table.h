// The summary of many runs: one row per request (model, request, title, exit status, joint status, objects made,
// files written, messages, why it made nothing, its picture), kept one line each in a tab-separated file that the
// runs append to, and shown as a text table and as an HTML page with the pictures side by side.
//
// Row file: one line per request, fields separated by a tab, in this order: model, request (from 1), title, exit
// status (0 answered, 1 no answer, 2 not run, 3 no such entry), joint status, objects made, files written, messages (joined
// with "; "), why nothing, explained (1 when a request that made nothing said why, else 0), picture path. Tabs and
// line ends in a field are written as blanks.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace hostsim {

// The exit status of a row whose request never ran: its model was made for a process that is not built, its
// hostsim refused the model or could not start the process, or the process stopped answering before it came to
// the request. Its why says what kept it from running; it has no joint status.
constexpr int kNotRun = 2;

struct SummaryRow {
  std::string model;
  size_t request = 0;
  std::string title;
  int exit_status = 0;
  int joint_status = 0;
  size_t made = 0, files = 0;
  std::string messages, why;
  bool explained = true;
  std::string picture;
};

std::string summary_line(const SummaryRow& row);
// False for a line that does not hold the fields.
bool parse_summary_line(const std::string& line, SummaryRow* row);

// Appends the rows to the file (made when missing); false with the reason.
bool append_summary_rows(const std::string& path, const std::vector<SummaryRow>& rows, std::string* error);
// The rows of a file; false with the reason when it cannot be read or holds a bad line.
bool read_summary_rows(const std::string& path, std::vector<SummaryRow>* rows, std::string* error);

// The status of a row in words: "not run" for a request that never ran, else the joint's status ("done",
// "warning", "failed").
std::string row_status(const SummaryRow& row);

// How many rows made nothing (of the requests that ran), how many of those without saying why, and how many
// requests never ran.
struct SummaryCounts {
  size_t requests = 0, made_nothing = 0, unexplained = 0, not_answered = 0, no_entry = 0, not_run = 0;
};
SummaryCounts count_rows(const std::vector<SummaryRow>& rows);

// A text table, one line per request, and the counts below it.
void write_summary_table(const std::vector<SummaryRow>& rows, std::ostream& out);
// The HTML page: the counts, an index of the families (by the request's joint, detail or macro) with links to
// their sections and to each sample's, then each family's samples with one card per request and its picture (the
// picture path taken relative to page_dir when it lies below it), side by side; long texts wrap. Once loaded, the page sets its body's "data-pictures-shown" to
// "<shown> of <all>": the pictures the browser could decode and show; "data-index-links" to "<landing> of <all>":
// the index's links whose section is on the page; "data-page-width" to "<page width> in <window width>"; and,
// when the address names a section, "data-landed" to "<section> at <its top in the window, px>".
void write_summary_page(const std::vector<SummaryRow>& rows, const std::string& page_dir, std::ostream& out);

}  // namespace hostsim
