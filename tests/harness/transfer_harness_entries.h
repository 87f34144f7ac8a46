// Test entries of the joints harness for the production transfer: its
// foundations (hole lists, position checks, part groups and record writes)
// and the older pass from the selection to its outputs.
#pragma once

#include "libJointSub/macro_sfun.h"
#include "tests/harness/harness_answers.h"

// For every selected part, in mark order: the group of like parts (mode 1),
// the hole list, the position check of every hole, the KanTrel end data of
// compound sections, and one record of the code in the part's attribute
// "TransferRecord" ("WK", "VB", "WJ", ...), written to the transfer file
// named by the macro object's "contract" in the model folder (which is also
// made the current folder, so the copy file lands there). The date is fixed
// at 14/12/26 10:22:05. Answers the records written, 0 when the host names
// no model folder or the transfer file cannot be started. An output that
// could not be written (a folder at the transfer file's name, ...) is named
// on standard error and fails the run, as the file transfer macro's are.
int HarnessTransferRecords97(qz_macro_s* macro);

// The older pass on the selection as the file transfer macro runs it: the
// counters reset, RunFileTransfer, its result message shown, the working
// transfer file committed and the summary appended to the error log. The
// model folder is the current folder (the copy file goes there); data folders
// that the model names relative to the folder hostsim runs in are taken from
// there. The date is fixed at Mon Dec 14 10:22:05 2026. Prints
// "older pass result=<message> level=<issue level>"; answers the issue level.
// As the file transfer macro: a pass that failed (issue level 2) shows its
// message and fails the run; an output that could not be written is named on
// standard error and fails it.
int HarnessOlderTransferPass96(qz_macro_s* macro);

// Their output is files: each answers what its pass came to as it reads it.
HARNESS_ANSWERS_AS_IT_GIVES(HarnessOlderTransferPass96);
HARNESS_ANSWERS_AS_IT_GIVES(HarnessTransferRecords97);

#define QZ_TRANSFER_HARNESS_MACRO_ENTRIES(X) X(96, HarnessOlderTransferPass96) X(97, HarnessTransferRecords97)
