// The transfer error log: one tagged line per finding of a transfer check,
// appended to a log file in the model folder, and the process-wide counts
// of those lines, which decide the outcome of the transfer and close the log
// with a summary block.
#pragma once

#include <cstdarg>
#include <string>

// Levels of a line; any other value is an other error ("UNKNOWN").
enum : int {
  kTransferWarning = 1,
  kTransferFatal = 2,
};

// The log of the file transfer.
constexpr const char* kTransferErrorLog = "QELM-RONError.log";

// Appends "TAG      : message" to the named file in the model folder and
// counts it: a warning or fatal message that holds a line end anywhere gets
// none added, every other message one. The count changes even when the file
// cannot be written; the line then goes to standard error with the log's
// name and why (WriteLogText). Answers 0.
int LogTransferMessage(int level, const char* message, const char* log_name);
// The same with the message formatted by printf rules.
int LogTransferFormatted(int level, const char* log_name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int LogTransferFormattedV(int level, const char* log_name, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// Text formatted by printf rules, of any length.
std::string TransferText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string TransferTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// The line of a message as the log holds it: the tag padded to 8, " : " and
// the text; a warning or fatal text that holds a line end gets none added,
// every other text one.
std::string TransferLogLine(int level, const char* message);

// Appends a log's text (lines or the summary) to the named file in the model
// folder. A log that cannot be written fails the run like any output: the
// first time in a run, a FATAL line that names it and says why is counted;
// that line and every text the log loses go to standard error instead, so
// that nothing the user must see is lost. Without a model folder the text
// is lost.
void WriteLogText(const char* log_name, const std::string& text);

// The line of an output that the transfer could not write: "Unable to write
// the <what> <name>: <why>.\n".
std::string OutputFailureText(const char* what, const std::string& name, const std::string& why);
// Logs it at level FATAL to the transfer's error log, once in the run for the
// file at path (FirstFailureOf, model_folder.h); later failures of the same
// file are not logged again. An output that cannot be written fails the run.
void LogOutputFailure(const char* what, const std::string& path, const std::string& why);

// Puts the run's outputs that wait (model_folder.h) in place, all but the
// named log: each that cannot be is logged as an output failure (a FATAL
// line in that log, which stays to be put in place).
void PutOutputsInPlaceBeforeTheLog(const char* log_name);
// Puts the named log in place, and whatever else still waits: when the log
// cannot be, its FATAL line and every line of the run it loses go to
// standard error instead.
void PutLogInPlace(const char* log_name);

// Appends the summary block (the fatal and warning counts, and the other-error
// count when above 0) to the named file in the model folder.
void AppendTransferSummary(const char* log_name);

// Sets the fatal-run flag to the fatal count; answers the sum of the counts.
int CountTransferMessages();
int GetTransferFatalRunFlag();
void SetTransferFatalRunFlag(int flag);

// The counts live for the whole process; the transfer macro resets them.
void ResetTransferCounters();
int GetTransferFatalCount();
int GetTransferWarningCount();
int GetTransferErrorCount();
void SetTransferFatalCount(int count);
void SetTransferWarningCount(int count);
void SetTransferErrorCount(int count);
