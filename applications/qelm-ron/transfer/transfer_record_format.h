// The fixed-width lines of the transfer file and of its copy file, formatted
// from a record head and its tail, apart from any file. Numbers are the
// integer part of (value + 0.05) with leading zeros.
#pragma once

#include <string>

#include "applications/qelm-ron/transfer/transfer_records.h"

// The tail of a record; the head's record code says which one is read
// ("WK", "VB", "AK" beam; "CR" vardelt; "WJ", "JW" plenstrip; "CT" cleat;
// "AN" ancillary). A code with no tail, or a tail not given, prints nothing.
struct RecordTail {
  RecordTail() = default;
  RecordTail(const BeamData& t) : beam(&t) {}  // NOLINT: every tail kind converts
  RecordTail(const VardeltTail& t) : vardelt(&t) {}
  RecordTail(const PlenstripTail& t) : plenstrip(&t) {}
  RecordTail(const CleatTail& t) : cleat(&t) {}
  RecordTail(const AncillaryTail& t) : ancillary(&t) {}

  const BeamData* beam = nullptr;
  const VardeltTail* vardelt = nullptr;
  const PlenstripTail* plenstrip = nullptr;
  const CleatTail* cleat = nullptr;
  const AncillaryTail* ancillary = nullptr;
};

struct RecordLines {
  std::string line;          // head, tail and blanks up to 1536 characters (longer when a number overflowed)
  std::string continuation;  // the second line of "WJ" and "JW"; empty for other kinds
  std::string copy_line;     // the copy file's line; empty for "AA"
  // The first number that did not fit its field (negative or too wide), as
  // "<field> <value>"; empty when every number fitted.
  std::string overflow;
};

// The record's lines. Moves the head's angle 0.05 toward its sign (the
// changed angle stays in the head); when a number overflows its field the
// head's status becomes kStatusFailed before the copy line is made.
RecordLines FormatTransferRecord(TransferHeader* head, const RecordTail& tail);

// The "AA" header record: its head with blanks for quantity, length and
// angle, and blanks to 1536 characters.
RecordLines FormatHeaderRecord(const TransferHeader& head);
