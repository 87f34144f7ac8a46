// Formatting of the transfer's record lines.
#include "applications/qelm-ron/transfer/transfer_record_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The whole numbers of one record, remembering the first that does not fit
// its field: the line keeps the record's format even then, and the record
// fails (so the shifted line never reaches production).
class RecordNumbers {
 public:
  // The integer part of (value + 0.05).
  int Field(double value, int digits, const char* what) { return Whole(value + 0.05, digits, what); }
  // A count is already whole and gets no 0.05; an int passes through double exactly, so the range
  // check of Whole serves here too.
  int Count(int value, int digits, const char* what) { return Whole(value, digits, what); }
  // The integer part of the value (toward zero).
  int Whole(double value, int digits, const char* what) {
    // The bounds accept a value whose integer part fits an int: -2147483648.5 is cut to
    // -2147483648. A NaN fails both comparisons and counts as not fitting.
    const bool fits = value > -2147483649.0 && value < 2147483648.0;
    // Casting a double outside the range of int is undefined, so such a value becomes the nearest
    // limit, and a NaN the upper one.
    const int n = fits ? static_cast<int>(value) : value < 0 ? -2147483647 - 1 : 2147483647;
    // Ten to the power of digits: 5 digits give 100000, so 99999 still fits and 100000 does not.
    long long limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    // A negative number fails as well, since the fields have no place for a sign. Once a text is
    // stored, later misfits leave it alone.
    if ((!fits || n < 0 || n >= limit) && overflow_.empty()) overflow_ = std::string(what) + " " + std::to_string(n);
    return n;
  }
  const std::string& overflow() const { return overflow_; }

 private:
  std::string overflow_;
};

std::string blanks(size_t n) { return std::string(n, ' '); }

// A text of at most n characters from a field that may lack its zero.
std::string bounded(const char* field, size_t n) { return std::string(field, strnlen(field, n)); }

std::string head_texts(const TransferHeader& h, const char* section) {
  char buffer[128];
  // The widths add up to 82 characters, and the precisions cut longer texts, so what follows
  // starts at a fixed place. With the 13 characters of quantity, length, angle and sign the head
  // is kTransferHeadLength, 95.
  std::snprintf(buffer, sizeof buffer, "%2.2s%-10.10s%-20.20s%-20.20s%-10.10s%-8.8s%-6.6s%-6.6s", h.type, section,
                h.customer, h.project, h.order, h.contract, h.mark, h.mark2);
  return buffer;
}

std::string beam_tail(const BeamData& tail, RecordNumbers* numbers) {
  std::string text;
  char entry[64];
  // Unfilled entries are printed too, which keeps the tail at a fixed length: 150 entries of 9
  // characters are 1350, and with the head 1445 of the 1536.
  for (const BeamEntry& e : tail.entries) {
    std::snprintf(entry, sizeof entry, "%-2.2s%.5d%-2.2s", e.code, numbers->Field(e.position, 5, "Hole position"),
                  e.hole_code);
    text += entry;
  }
  return text;
}

std::string vardelt_tail(const VardeltTail& tail, RecordNumbers* numbers) {
  std::string text;
  char entry[64];
  for (const VardeltEntry& e : tail.entries) {
    // Seven characters an entry, as this kind has no position code in front.
    std::snprintf(entry, sizeof entry, "%.5d%-2.2s", numbers->Field(e.position, 5, "Hole position"), e.hole_code);
    text += entry;
  }
  return text;
}

std::string plenstrip_entries(const PlenstripTail& tail, int first, int last, RecordNumbers* numbers) {
  std::string text;
  char entry[64];
  // The range excludes last, so the two calls with 0 to 110 and 110 to 220 share no entry. Each
  // entry takes 12 characters when its numbers fit.
  for (int i = first; i < last; ++i) {
    const PlenstripEntry& e = tail.entries[i];
    std::snprintf(entry, sizeof entry, "%-2.2s%.3d%.5d%-2.2s", e.code, numbers->Field(e.offset, 3, "Hole offset"),
                  numbers->Field(e.position, 5, "Hole position"), e.hole_code);
    text += entry;
  }
  return text;
}

std::string plenstrip_end_block(const PlenstripTail& t, RecordNumbers* numbers) {
  char block[128];
  // When the numbers fit, the block is 36 characters: two returns with their flags take 8, four
  // notches of 3 + 4 digits take 28. The continuation line leaves the same 36 blank.
  std::snprintf(
      block, sizeof block, "%.3d%c%.3d%c%.3d%.4d%.3d%.4d%.3d%.4d%.3d%.4d", numbers->Field(t.end0_return, 3, "Return"),
      t.end0_flag, numbers->Field(t.end1_return, 3, "Return"), t.end1_flag,
      numbers->Field(t.end0_top.depth, 3, "Notch depth"), numbers->Field(t.end0_top.length, 4, "Notch length"),
      numbers->Field(t.end1_top.depth, 3, "Notch depth"), numbers->Field(t.end1_top.length, 4, "Notch length"),
      numbers->Field(t.end0_bottom.depth, 3, "Notch depth"), numbers->Field(t.end0_bottom.length, 4, "Notch length"),
      numbers->Field(t.end1_bottom.depth, 3, "Notch depth"), numbers->Field(t.end1_bottom.length, 4, "Notch length"));
  return block;
}

std::string cleat_tail(const CleatTail& t, RecordNumbers* numbers) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3d%.3d%-21.21s", numbers->Field(t.first, 3, "First value"),
                numbers->Field(t.second, 3, "Second value"), bounded(t.text, sizeof t.text).c_str());
  return text;
}

std::string ancillary_tail(const AncillaryTail& t) {
  const std::string text = bounded(t.text, sizeof t.text - 1);
  return text.empty() ? blanks(21) : text;
}

// The compared size takes in the terminating zero, so the whole code must match and not just its
// beginning.
bool is(const TransferHeader& h, const char* code) { return std::strncmp(h.type, code, sizeof h.type) == 0; }

// Only lengthens: a line beyond the room, as after an overflow, is returned uncut.
std::string padded(const std::string& text) {
  const size_t room = static_cast<size_t>(kTransferLineLength);
  return text.size() < room ? text + blanks(room - text.size()) : text;
}

}  // namespace

RecordLines FormatTransferRecord(TransferHeader* head, const RecordTail& tail) {
  RecordLines lines;
  RecordNumbers numbers;
  char sign = ' ';
  // An angle of 10 becomes 10.05 and prints as "10 ", while -10 becomes -10.05 and prints as
  // "10-". Zero takes the first branch and gets no minus. The change stays in the head, so
  // formatting the same head twice moves the angle twice.
  if (head->angle + 0.05 > 0.0) {
    head->angle += 0.05;
  } else {
    sign = '-';
    head->angle -= 0.05;
  }
  // These three are checked before the tail, so a misfit among them is the one reported even when
  // a hole position fails too.
  const int quantity = numbers.Count(head->quantity, 5, "Quantity");
  const int length = numbers.Field(head->length, 5, "Length");
  // The changed angle already holds its 0.05: only its size is cut.
  const int angle = numbers.Whole(std::fabs(head->angle), 2, "Angle");
  char numbers_text[64];
  std::snprintf(numbers_text, sizeof numbers_text, "%.5d%.5d%.2d%c", quantity, length, angle, sign);

  std::string tail_text;
  bool plenstrip = false;
  if ((is(*head, "WK") || is(*head, "VB") || is(*head, "AK")) && tail.beam) {
    tail_text = beam_tail(*tail.beam, &numbers);
  } else if (is(*head, "CR") && tail.vardelt) {
    tail_text = vardelt_tail(*tail.vardelt, &numbers);
  } else if ((is(*head, "WJ") || is(*head, "JW")) && tail.plenstrip) {
    plenstrip = true;
    tail_text = plenstrip_end_block(*tail.plenstrip, &numbers) +
                plenstrip_entries(*tail.plenstrip, 0, kPlenstripFirstLine, &numbers);
  } else if (is(*head, "CT") && tail.cleat) {
    tail_text = cleat_tail(*tail.cleat, &numbers);
  } else if (is(*head, "AN") && tail.ancillary) {
    tail_text = ancillary_tail(*tail.ancillary);
  }

  const std::string texts = head_texts(*head, head->section);
  lines.line = padded(texts + numbers_text + tail_text);
  // The copy takes the tail with its padding. The start comes from the real text lengths and not
  // from 95, because an overflowed number makes the head longer.
  std::string copy_tail = lines.line.substr(std::min(lines.line.size(), texts.size() + std::strlen(numbers_text)));
  // Entries that no hole fills hold two blanks, so a compound section always
  // has its second line.
  if (plenstrip && tail.plenstrip->entries[kPlenstripFirstLine].code[0] != '\0') {
    // The 36 blanks stand where the first line has its end block, so the entries of both lines
    // share the same columns. The copy line then carries this tail in place of the first one.
    copy_tail = blanks(36) + plenstrip_entries(*tail.plenstrip, kPlenstripFirstLine, kPlenstripEntries, &numbers);
    lines.continuation = texts + "99999        " + copy_tail;
  }

  lines.overflow = numbers.overflow();
  // Must come before copy_head is made, which prints the status for the report to read.
  if (!lines.overflow.empty()) head->status = kStatusFailed;
  char copy_head[160];
  std::snprintf(copy_head, sizeof copy_head,
                "%2.2s%-10.10s%-20.20s%-20.20s%-10.10s%-8.8s%-6.6s%-6.6s%-6c%.5d%.5d%.2d%c", head->type,
                head->section_text, head->customer, head->project, head->order, head->contract, head->mark, head->mark2,
                head->status, quantity, length, angle, sign);
  char texts_copy[128];
  // 61 + 29 characters put the record code at place 90 of the copy line; the places used by the
  // report count on these widths.
  std::snprintf(texts_copy, sizeof texts_copy, "%-61.61s%-29.29s", bounded(head->report_text, 61).c_str(),
                bounded(head->second_text, 29).c_str());
  lines.copy_line = std::string(texts_copy) + copy_head + copy_tail;
  return lines;
}

RecordLines FormatHeaderRecord(const TransferHeader& head) {
  RecordLines lines;
  char numbers_text[32];
  // Blanks of widths 5, 5, 2 and 1 fill the 13 places that hold the numbers in other records.
  std::snprintf(numbers_text, sizeof numbers_text, "%-5.5s%-5.5s%-2.2s%c", " ", " ", " ", ' ');
  lines.line = padded(head_texts(head, head.section) + numbers_text);
  return lines;
}
