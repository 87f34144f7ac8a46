// The record writer of the class-based pass: every record reaches the
// transfer file through WriteRecord, which counts it, asks for a drawing
// when a check failed and adds its report row. The base class writes a
// labelled block under a member-type heading; the firm writes its "VA" line.
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/member_type_names.h"

namespace {

// The code formats one group record as text and appends it to the transfer file. WriteRecord
// drives this: it builds the heading and the body in one string, appends that string in a single
// call, and only then updates the count, the drawings list and the report. The body comes from
// WritePartRecord, which a derived class replaces with a line of fixed columns. Dimensions printed
// as whole numbers go through this helper, which adds a half and truncates, so 5999.6 becomes
// 6000.
int rounded(double value) { return static_cast<int>(value + 0.5); }

}  // namespace

std::string FormatFirmPartRecord(const TransferGroupRecord& r, const char* customer, const char* project,
                                 const char* order, const char* contract, const std::string& startCleat,
                                 const std::string& endCleat) {
  char section[120];
  // The section text and its number are joined first, so the ten-column field pads or cuts the
  // combined text.
  std::snprintf(section, sizeof section, "%s%i", r.section, r.sectionNumber);
  // The text fields use the same width and precision, so short text is padded and long text is
  // cut, and the columns after it keep their place.
  std::string line = "VA" + TransferText("%-10.10s", section);
  line += TransferText("%-20.20s%-20.20s", customer, project);
  line += TransferText("%-10.10s%-8.8s%-6.6s%-6.6s", order, contract, r.mark, r.mark);
  // Numbers are padded with zeros to five digits, so a quantity of 3 reads 00003. The precision is
  // only a minimum: a longer number is not cut and would shift the columns after it.
  line += TransferText("%.5d%.5d   ", r.quantity, rounded(r.dimA));
  line += TransferText("%.5d%.5d", rounded(r.dimA), rounded(r.dimB));
  // The direction decides the order: for 0, C comes before D and the end cleat before the start
  // cleat. Any other value swaps both pairs and takes dimERight in place of dimE.
  if (r.direction == 0) {
    line += TransferText("%.3d%.3d%.3d%.3d", rounded(r.dimC), rounded(r.dimD), rounded(r.dimE), rounded(r.dimF));
    line += TransferText("%-10.10s%-10.10s", endCleat.c_str(), startCleat.c_str());
    // The blank after LEFT makes it as long as RIGHT, so the last number starts in the same column
    // either way.
    line += "LEFT ";
  } else {
    line += TransferText("%.3d%.3d%.3d%.3d", rounded(r.dimD), rounded(r.dimC), rounded(r.dimERight), rounded(r.dimF));
    line += TransferText("%-10.10s%-10.10s", startCleat.c_str(), endCleat.c_str());
    line += "RIGHT";
  }
  line += TransferText("%.3d\n", rounded(r.endValue));
  return line;
}

void cr_fileTransfer::WriteTypeHeading(std::string* out, int kind, const char* text) {
  *out += MemberTypeHeading(kind, text) + "\n";
}

void cr_fileTransfer::WritePartRecord(std::string* out, const TransferGroupRecord* r) {
  // Any nonzero direction counts as right-hand, which swaps C with D and the two cleats and
  // selects dimERight, as in the firm's line.
  const bool right = r->direction != 0;
  *out += TransferText("Quantity       %i\n", r->quantity);
  *out += TransferText("Length         %i\n", rounded(r->dimA));
  *out += TransferText("Mark           %s\n", r->mark);
  *out += TransferText("Section        %s%i\n", r->section, r->sectionNumber);
  *out += TransferText("DIM A          %i\n", rounded(r->dimA));
  *out += TransferText("DIM B          %i\n", rounded(r->dimB));
  *out += TransferText("DIM Ca         %i\n", rounded(right ? r->dimD : r->dimC));
  *out += TransferText("DIM D          %i\n", rounded(right ? r->dimC : r->dimD));
  *out += TransferText("DIM E          %.1lf\n", right ? r->dimERight : r->dimE);
  *out += TransferText("DIM F          %.1lf\n", r->dimF);
  *out += TransferText("Top Cleat      %s\n", GetSectionName(right ? r->startCleatName : r->endCleatName).c_str());
  *out += TransferText("Bottom Cleat   %s\n", GetSectionName(right ? r->endCleatName : r->startCleatName).c_str());
  *out += right ? "Direction      Right\n" : "Direction      Left\n";
}

void Qelmron_NewFileTransfer::WritePartRecord(std::string* out, const TransferGroupRecord* r) {
  *out += FormatFirmPartRecord(*r, customerName.c_str(), projectName.c_str(), orderNumber.c_str(),
                               contractNumber.c_str(), GetSectionName(r->startCleatName).c_str(),
                               GetSectionName(r->endCleatName).c_str());
}

void cr_fileTransfer::WriteRecord(int kind, const TransferGroupRecord* data, int partId, const char* mark,
                                  const char* words) {
  std::string text;
  WriteTypeHeading(&text, kind, words);
  // Only these kinds have a body. Other kinds, or a call without data, write just the heading and
  // a blank line.
  const bool part_record = kind == kKindPlus || kind == kKindPlusFailed || kind == kKindMinus ||
                           kind == kKindMinusFailed;
  if (part_record && data) WritePartRecord(&text, data);
  text += "\n";
  const std::string name = TransferFileNameText();
  std::string why;
  // A failed append is logged and ends the call, so the counter, the drawings list and the report
  // cover only records that reached the file.
  if (!AppendToTransferFile(name, text, &why)) {
    const std::string path = ModelPath(name.c_str());
    LogOutputFailure("transfer file", path.empty() ? name : path, why);
    return;
  }
  ++recordsWritten;
  if ((kind == kKindPlusFailed || kind == kKindMinusFailed) && data) {
    AddDrawingLine(1, data->mark);
    LogFormatted(kTransferWarning, "A drawing of '%s' is required: it is listed in %s\n", data->mark,
                 drawingsListName.c_str());
  }
  char given[50] = {};
  // A missing mark becomes empty text, and a long one is cut to 49 characters.
  std::snprintf(given, sizeof given, "%s", mark ? mark : "");
  AddReportRow(partId, kind, given, data);
}
