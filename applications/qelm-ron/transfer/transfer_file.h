// The transfer file that the firm's production receives: its name, the
// run's file that the records go to until the run is complete (the safe
// writer's, platform/file_replacement.h), and the record writer through
// which every record builder writes. Every record also goes to the copy
// file in the current folder, which the transfer report reads: the run's
// own (StartTransferCopyFile), else "QELM-RONData.tmp" by its name.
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
// the model folder (no folder part, not "." or ".."). Records go to a file of
// the run's own beside it, made empty here, so that an earlier transfer file
// stays as it was until the run commits (and a link planted at either name
// is never written through). False when the name is refused or the host
// names no model folder; false with a FATAL line naming the file when its
// file cannot be made (a folder at the name, a folder that takes no file).
bool BeginTransferFile(const std::string& name);
// The run's transfer file name, empty before BeginTransferFile.
const std::string& TransferFileName();
// The completed run: its file replaces the transfer file. False when there
// is no run; false with a FATAL line when the file cannot be put in place
// (its file is then removed and the earlier transfer file stays).
bool CommitTransferFile();
// A run that must not reach production: its file is removed, an earlier
// transfer file stays.
void DiscardTransferFile();
// A run whose transfer must not stand: its file is removed, and the transfer
// file of the run's name with the run's other outputs (RemoveOutputFile; a
// folder at the name stays).
void DeleteTransferFile();

// Makes the run's copy file in the current folder, new and empty: the name
// "QELM-RONData.tmp" when it is free, else "QELM-RONData-<n>.tmp" with the
// first n from 1 that is. Made exclusively ("wx"), so two runs started from
// one folder never share it, and nothing that stands at a name (an earlier
// run's file, a planted link) is ever opened. Its records go to it through
// the stream that made it until the report consumes it. While the run writes
// it, a marker that the run holds stands beside it (".<name>.writing",
// platform/run_marker.h) and goes when the run ends its hold; a copy file
// whose marker nobody holds is a leftover of a killed run and is removed
// here before its name is tried. False, with a FATAL line, when no name can
// be made.
bool StartTransferCopyFile();
// The copy file's name: the run's, or "QELM-RONData.tmp" when no run has one.
const std::string& TransferCopyFileName();
// The copy file's whole text (line ends as text mode reads them); false when
// it cannot be read.
bool ReadTransferCopyFile(std::string* text);
// Deletes the copy file and ends the run's hold of it.
void RemoveTransferCopyFile();
// Ends the run's hold of its copy file; the file stays.
void EndTransferCopyFile();

// Writes one record: its line (and the second line of "WJ" and "JW") to the
// run's transfer file unless copy_only, and its copy line to the copy file.
// The head's angle changes (see FormatTransferRecord). A number wider than
// its field logs a FATAL line and fails the record's status. A file that
// cannot be written logs a FATAL line naming it and why (once in a run), and
// the record is then not counted as written. 1 when the record was written
// and counted.
// The tail is any tail record (RecordTail converts from each).
int WriteTransferRecord(TransferHeader* head, const RecordTail& tail, bool copy_only);

// The "AA" record that heads the transfer file: the version label and the
// local date and time. It is not a production record and is not counted.
int WriteTransferHeaderRecord();

// Appends text to the named transfer file: to the run's file while a run of
// that name is open, else to the file in the model folder (AppendToFile).
// True when the text reached it whole; otherwise why says why.
bool AppendToTransferFile(const std::string& name, const std::string& text, std::string* why = nullptr);

// Records written since the older pass set the count to 0.
int GetTransferRecordsWritten();
void SetTransferRecordsWritten(int count);

// A tail holds `room` holes: further holes log a FATAL line ("( mark).
// (section)") and fail the status; the first `room` are kept. True when all fit.
bool HolesFitTail(int holes, int room, const char* mark, const char* section, char* status);
