// The transfer file that the firm's production receives: its name, the
// run's working file that the records go to until the run is complete, and
// the record writer through which every record builder writes. Every record
// also goes to the copy file "QELM-RONData.tmp" in the current folder, which
// the transfer report reads.
#pragma once

#include <string>

#include "applications/qelm-ron/transfer/transfer_record_format.h"
#include "applications/qelm-ron/transfer/transfer_records.h"

constexpr const char* kTransferCopyFile = "QELM-RONData.tmp";
// The version label that heads the transfer file ("AA" record).
constexpr const char* kTransferVersionLabel = "Dorvak9.2 ";

// The transfer file's name for the macro object: its "contract" cut at the
// first ".wdx", else the model's database name cut at the first ".db1"; then
// ".wdx".
std::string TransferFileNameFor(int macro_object);

// Starts the run's transfer file under a checked name: a plain file name in
// the model folder (no folder part, not "." or ".."). Records go to a working
// file beside it, created empty here, so that an earlier transfer file stays
// as it was until the run commits. False when the name is refused, the host
// names no model folder or the working file cannot be made.
bool BeginTransferFile(const std::string& name);
// The run's transfer file name, empty before BeginTransferFile.
const std::string& TransferFileName();
// The completed run: the working file replaces the transfer file. False when
// there is no run or the rename fails (the working file then stays).
bool CommitTransferFile();
// A run that must not reach production: the working file is removed.
void DiscardTransferFile();
// A run whose transfer must not stand: the working file and the transfer
// file of the run's name are both removed.
void DeleteTransferFile();

// Writes one record: its line (and the second line of "WJ" and "JW") to the
// run's transfer file unless copy_only, and its copy line to the copy file.
// The head's angle changes (see FormatTransferRecord). A number wider than
// its field logs a FATAL line and fails the record's status. A file that
// cannot be opened or written logs a FATAL line naming it, and the record is
// then not counted as written. 1 when the record was written and counted.
// The tail is any tail record (RecordTail converts from each).
int WriteTransferRecord(TransferHeader* head, const RecordTail& tail, bool copy_only);

// The "AA" record that heads the transfer file: the version label and the
// local date and time. It is not a production record and is not counted.
int WriteTransferHeaderRecord();

// Appends text to the named transfer file: to the run's working file while a
// run of that name is open, else to the file in the model folder. True when
// the text reached it whole.
bool AppendToTransferFile(const std::string& name, const std::string& text);

// Records written since the older pass set the count to 0.
int GetTransferRecordsWritten();
void SetTransferRecordsWritten(int count);

// A tail holds `room` holes: further holes log a FATAL line ("( mark).
// (section)") and fail the status; the first `room` are kept. True when all fit.
bool HolesFitTail(int holes, int room, const char* mark, const char* section, char* status);
