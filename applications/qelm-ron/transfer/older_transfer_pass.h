// The older pass of the file transfer: from the user's selection to the
// transfer file, its report, the drawings list and the error log. It keeps
// the selected parts whose numbering is current, orders them by mark,
// starts the outputs, hands the parts to the dispatch by transfer method,
// writes the report, and turns what was logged into one result message and
// an issue level.
//
// The records go to the run's working transfer file (BeginTransferFile),
// which the file transfer macro commits at its end; after fatal errors the
// pass removes it and any earlier transfer file of the same name.
#pragma once

#include "hostlink/joint_records.h"

// Issue levels of the run.
enum : int {
  kTransferIssueNone = 0,      // nothing logged
  kTransferIssueMessages = 1,  // messages logged, none fatal
  kTransferIssueFailed = 2,    // no valid contract, numbering not current, nothing transferred, or fatal errors
};

// The result message (transfer_messages.h) and the issue level. The macro
// object is the record's first word. The work plane is the same afterwards.
int RunFileTransfer(qz_macro_s* macro, int* issue_level);

// Starts the outputs: the working transfer file named by the "contract" (cut
// at ".wdx", then ".wdx"), the copy file in the current folder, the error
// log and the drawings list with their headings; the earlier report is
// removed. 1 with the result message set when the pass must stop (no
// contract, an invalid name): nothing is then created or removed. An output
// that cannot be made is skipped.
int StartTransferFiles(int macro_object, int* result);

// 1 for at most 12 characters of a-z, A-Z, 0-9, '.', '_' and '-' with at
// most one '.'; else 0.
int IsValidTransferFileName(const char* name);
