// Writing the transfer report from the copy file.
#include "applications/qelm-ron/transfer/transfer_report.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_sub_joints.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"

namespace {

enum : int {
  kLineRead = 1535,  // a line is read again up to this many characters
  kReportWordSize = 30,
};

// Places in a copy-file line.
namespace at {
// These places follow from the widths in FormatTransferRecord's copy line and must change with
// them: 61 + 29 characters of report texts put the record code at 90, and the 82 characters from
// there put the status at 172. The status fills six places, so the quantity starts at 178, and the
// 13 characters of numbers end where the tail starts, at 191.
constexpr size_t kReportText = 0, kCategory = 61, kType = 90, kSection = 92, kMark = 166, kStatus = 172,
                 kQuantity = 178, kLength = 183, kAngle = 188, kSign = 190, kTail = 191, kCleatText = 197,
                 kSpecialEnd = 206;
}  // namespace at

const char kReportDashes[] = "----------------------------------------------------------\n";

// The characters [from, from + n) of the line, fewer where it ends.
std::string part(const std::string& line, size_t from, size_t n) {
  // substr throws when the start lies beyond the end, so a short line gives an empty text instead.
  return from < line.size() ? line.substr(from, n) : std::string();
}
// Leading zeros are dropped, "00012" giving 12, and a blank or absent field gives 0.
int number_at(const std::string& line, size_t from, size_t n) { return std::atoi(part(line, from, n).c_str()); }

// Without a blank, find returns npos and the text is kept whole.
std::string cut_at_blank(const std::string& text) { return text.substr(0, text.find(' ')); }

// The copy file's lines (without their line ends); false when it cannot be read.
bool read_copy_file(std::vector<std::string>* lines) {
  std::string text;
  if (!ReadTransferCopyFile(&text)) return false;
  size_t start = 0;
  // A last line without a line end is still kept, and a line end at the very end adds no empty
  // line: "a\nb" and "a\nb\n" both give two lines.
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines->push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return true;
}

// The row for sections that the report data does not name. It shows quantity, name and mark; the
// "NONE" words give empty columns, which end the line.
ReportDataRow default_row() {
  ReportDataRow row;
  std::memset(&row, 0, sizeof row);
  std::snprintf(row.columns[0], sizeof row.columns[0], "QUANTITY");
  std::snprintf(row.columns[1], sizeof row.columns[1], "REF");
  std::snprintf(row.columns[2], sizeof row.columns[2], "MARK");
  std::snprintf(row.columns[3], sizeof row.columns[3], "NONE");
  std::snprintf(row.columns[4], sizeof row.columns[4], "NONE");
  return row;
}

// One column of a report line: 'F' number, 'R' name, 'M' mark, 'S' special
// text, 'C' status, ' ' none (the line ends at the first of these).
struct Column {
  char kind = ' ';
  double number = 0.0;
  std::string text;
};

// A whole number as the report prints it: to the nearer side by 0.05.
int to_whole(double value) { return value < 0.0 ? -static_cast<int>(-value + 0.05) : static_cast<int>(value + 0.05); }

// Works out the columns of one copy-file line from the words of its report row. It holds
// references to the line and key and a pointer to the result, so these must outlive it.
class ReportLine {
 public:
  ReportLine(const std::string& line, const std::string& section_key, int* result)
      : line_(line), key_(section_key), result_(result) {}

  Column column(const char* word) const {
    Column c;
    // A word can carry a second term with a sign. For a number column it is added below: a length
    // of 6000 with sign -1 and second term "20" shows 5980.
    const SignedTerms terms = SplitSignedTerms(word);
    const int sign = terms.sign;
    const char *x = terms.first, *y = terms.second;
    if (!std::isalpha(static_cast<unsigned char>(x[0]))) return c;  // a number alone shows nothing
    const std::string type = part(line_, at::kType, 2);
    // Tried first because QUANTITY and FINISHED may also stand as the second term, where the same
    // lookup serves.
    if (field_number(x, &c.number)) {
      c.kind = 'F';
    } else if (std::strcmp(x, "REF") == 0) {
      c.kind = 'R';
      c.text = cut_at_blank(part(line_, at::kSection, 10));
      // Cleats show their length behind the name, and the second term changes that length here:
      // 150 with sign +1 and "10" appends "/160".
      if (part(line_, at::kCategory, 6) == "Cleats") {
        const double length = number_at(line_, at::kLength, 5);
        c.text += TransferText("/%.0f", y[0] ? sign * std::atof(y) + length : length);
      }
    } else if (std::strcmp(x, "MARK") == 0) {
      c.kind = 'M';
      c.text = part(line_, at::kMark, 6);
    } else if (std::strcmp(x, "STATUS") == 0) {
      c.kind = 'C';
      c.text = part(line_, at::kStatus, 1);
    } else if (std::strcmp(x, "SPECIAL") == 0) {
      // For other record codes the kind stays ' ', so the printed line ends at this column.
      if (type == "AN" || type == "CT") {
        c.kind = 'S';
        // An "AN" tail is text from its start. A "CT" tail opens with two numbers of three digits,
        // so its text begins six places later, at 197. Both are read up to place 206.
        const size_t from = type == "AN" ? at::kTail : at::kCleatText;
        c.text = part(line_, from, at::kSpecialEnd - from);
      }
    } else if (std::strcmp(x, "ANGLE") == 0) {
      c.kind = 'F';
      // The angle is stored without its sign; the character after its two digits tells whether it
      // was negative.
      c.number = number_at(line_, at::kAngle, 2) * (part(line_, at::kSign, 1) == "-" ? -1.0 : 1.0);
    } else if (std::strcmp(x, "CLEAT_WELDED") == 0) {
      c.kind = 'S';
      c.text = TransferText("      %3i", number_at(line_, at::kTail, 3));
    } else if (std::strcmp(x, "CLEAT_BOLTED") == 0) {
      c.kind = 'S';
      c.text = TransferText("      %3i        %3i", number_at(line_, at::kTail, 3), number_at(line_, at::kAngle, 3));
    } else if (std::strcmp(x, "CLADDING_CLEAT_BOLTED") == 0) {
      c.kind = 'S';
      // The two numbers at the head of a cleat tail, three digits each.
      c.text = TransferText("      %3i        %3i", number_at(line_, at::kTail, 3), number_at(line_, at::kTail + 3, 3));
    } else {
      // Returns with the kind still ' ', so the unknown word ends the printed line as well as
      // failing the run.
      not_valid(x);
      return c;
    }
    // Only numbers take the second term at this point; the name column has already used its own.
    if (c.kind == 'F' && y[0]) {
      double add = 0.0;
      if (!std::isalpha(static_cast<unsigned char>(y[0])))
        add = std::atof(y);
      else if (!field_number(y, &add))
        not_valid(y);
      c.number += sign * add;
    }
    return c;
  }

 private:
  // QUANTITY and FINISHED: the record's quantity and length.
  bool field_number(const char* word, double* number) const {
    // The number is written only when the word matches, so callers keep their value when this
    // returns false.
    if (std::strcmp(word, "QUANTITY") == 0) *number = number_at(line_, at::kQuantity, 5);
    else if (std::strcmp(word, "FINISHED") == 0) *number = number_at(line_, at::kLength, 5);
    else return false;
    return true;
  }
  void not_valid(const char* word) const {
    // Sets the result to 2, the highest value used, without looking at the old one. The method can
    // be const because it writes through a pointer.
    LogTransferFormatted(kTransferFatal, kTransferErrorLog, "'%s' is not a valid attribute for part '%s'\n", word,
                         key_.substr(0, 10).c_str());
    *result_ = 2;
  }

  const std::string& line_;
  const std::string& key_;
  int* result_;
};

std::string column_text(const Column& c) {
  // The widths are fixed per kind so that values line up over the lines of a category. Status
  // takes the default branch; a column of kind ' ' does not get here, as the caller stops at it.
  switch (c.kind) {
    case 'F':
      return TransferText("%8i", to_whole(c.number));
    case 'R':
      return TransferText("%-10.10s", c.text.c_str());
    case 'M':
      return TransferText("%-6.6s", c.text.c_str());
    case 'S':
      return TransferText("%-21.21s", c.text.c_str());
    default:
      return TransferText("   %-8.8s", c.text.c_str());
  }
}

std::string heading_block(int macro_object) {
  // Reads the texts through the function the records use, so an absent one shows as blanks here
  // too.
  TransferHeader head{};
  ReadProjectTexts(&head, macro_object);
  return std::string(kReportDashes) + "\n" + TransferText("Customer Name         : %s\n", head.customer) +
         TransferText("Project Name          : %s\n", head.project) +
         TransferText("Customer Order Number : %s\n", head.order) +
         TransferText("Contract Number       : %s\n", head.contract) + "\n" +
         "Created On            : " + TransferDateText() + "\n" + kReportDashes + "\n";
}

const ReportDataRow* row_for(const std::vector<ReportDataRow>& rows, const std::string& key) {
  // At most ten characters are compared, but a shorter key must match up to its end. The first
  // matching row wins.
  for (const ReportDataRow& row : rows)
    if (std::strncmp(row.key, key.c_str(), 10) == 0) return &row;
  return nullptr;
}

}  // namespace

// Orders by depth group, then category, then section, so that the lines of one heading stand
// together. The line number is left out: the stable sort keeps equal lines in copy-file order.
int CompareReportLines(const ReportKey& a, const ReportKey& b) {
  if (int c = a.group.compare(b.group)) return c;
  if (int c = a.category.compare(b.category)) return c;
  return a.section.compare(b.section);
}

void WriteReportHeadings(const ReportDataRow& row, std::string* report) {
  struct Heading {
    const char* keyword;
    const char* text;
    size_t width;  // the text cut or padded to it
  };
  // The first keyword a column word holds names its heading.
  static const Heading kHeadings[] = {
      {"QUANTITY", "Quantity", 8}, {"FINISHED", "  Length", 8}, {"REF", "Name", 10},
      {"MARK", "Mark", 8},         {"SPECIAL", "", 0},          {"ANGLE", "Angle", 8},
      {"CLEAT_WELDED", "Ext Length", 21}, {"CLEAT_BOLTED", "Ext Length  Hole Cnt", 21}, {"STATUS", "Status", 8}};
  *report += "    ";
  // A word that holds no keyword, such as "NONE", adds just the gap of four blanks. Words need
  // only contain the keyword, so "CLADDING_CLEAT_BOLTED" gets the heading of "CLEAT_BOLTED", and a
  // word with a second term still finds its own.
  for (const auto& word : row.columns) {
    for (const Heading& h : kHeadings) {
      if (!std::strstr(word, h.keyword)) continue;
      // The cut keeps the text within the width, so the subtraction for the padding cannot go
      // below zero: "Name" in 10 places gets six blanks.
      std::string text = std::string(h.text).substr(0, h.width);
      *report += text + std::string(h.width - text.size(), ' ');
      break;
    }
    *report += "    ";
  }
  *report += "\n";
}

namespace {

// The report replaces the earlier one whole; one that cannot be written fails
// the run.
void write_report(const std::string& report) {
  // An empty path skips the write.
  const std::string path = ModelFolderPath(kTransferReport);
  std::string why;
  if (!path.empty() && !ReplaceFile(path, report, &why)) LogOutputFailure("report", path, why);
}

}  // namespace

// Gives 2 when a column word is not valid or memory runs out, 1 when a section had to use the
// default row, and otherwise 0. It also gives 0 when the report data cannot be read: the user is
// told by message, and the copy file is left as it was.
int WriteTransferReport(int macro_object) {
  std::vector<ReportDataRow> rows;
  if (ReadReportData(&rows) != 0) {
    qz_joint_message(kTransferMsgDataUnreadable, 1);
    return 0;
  }
  std::vector<std::string> lines;
  // When nothing can be read the list stays empty, and the report consists of its heading block.
  read_copy_file(&lines);
  std::string report = heading_block(macro_object);
  int result = 0;
  std::vector<ReportKey> keys;
  try {
    // Room for the keys is taken before the loop, so a shortage here still leaves a report with
    // its heading block.
    keys.reserve(lines.size() + 1);
  } catch (const std::bad_alloc&) {
    LogTransferMessage(kTransferFatal, "Unable to Allocate Memory.", kTransferErrorLog);
    write_report(report);
    return 2;
  }
  // Each key keeps the index of its line, because sorting moves the keys and not the lines.
  for (size_t i = 0; i < lines.size(); ++i)
    keys.push_back({part(lines[i], at::kReportText, 10), part(lines[i], at::kCategory, 28),
                    part(lines[i], at::kSection, 9), i});
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ReportKey& a, const ReportKey& b) { return CompareReportLines(a, b) < 0; });

  const ReportDataRow fallback = default_row();
  // Points into keys, which must not grow or be sorted again while the loop runs.
  const ReportKey* previous = nullptr;
  for (const ReportKey& key : keys) {
    const std::string line = lines[key.line].substr(0, kLineRead);
    bool new_category = !previous || key.category != previous->category;
    // A new depth forces the category line and the column headings again, even when the category
    // has the same name as the one before.
    if (!previous || key.group != previous->group) {
      report += "\nPurlin Depth : " + key.group;
      const std::string type = part(line, at::kType, 2);
      // Only the first line of a depth group is asked, so its record code decides the note for the
      // group.
      if (type == "VB" || type == "JW") report += "   - Compound";
      report += "\n\n";
      new_category = true;
    }
    if (new_category) {
      std::string category = key.category;
      // Replaced in a copy, since the next line is compared with the unchanged category in the
      // key.
      std::replace(category.begin(), category.end(), '_', ' ');
      report += TransferText("%2.2s%-29.29s\n", "", category.c_str());
    }
    // The section is padded with blanks in the copy line; cut at the first one, it can match the
    // key of a report row.
    const std::string section_key = cut_at_blank(part(line, at::kSection, 10));
    const ReportDataRow* row = row_for(rows, section_key);
    if (!row) {
      row = &fallback;
      LogTransferFormatted(kTransferWarning, kTransferErrorLog, "No Reference to '%s' in Report File using Default\n",
                           section_key.substr(0, 10).c_str());
      // Keeps a 2 set by an earlier line.
      result = std::max(result, 1);
    }
    // The headings come from the row of the first line in the category. Later lines print by their
    // own rows without new headings.
    if (new_category) WriteReportHeadings(*row, &report);
    // Every column is worked out; the line shows them up to the first empty one.
    const ReportLine line_columns(line, section_key, &result);
    Column columns[kReportColumns];
    for (int i = 0; i < kReportColumns; ++i) {
      const char* word = row->columns[i];
      // Skipped words leave their column at kind ' ', so the words after a "NONE" are checked and
      // may fail the run but are not printed.
      if (word[0] && std::strcmp(word, "NONE") != 0) columns[i] = line_columns.column(word);
    }
    report += "    ";
    for (const Column& c : columns) {
      if (c.kind == ' ') break;
      report += column_text(c) + "    ";
    }
    report += "\n";
    previous = &key;
  }
  write_report(report);
  // The lines were taken into memory at the start, so the copy file is no longer needed; it goes
  // only after the report has been handled.
  RemoveTransferCopyFile();
  return result;
}
