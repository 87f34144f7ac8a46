// The transfer error log and its process-wide counters.
#include "applications/qelm-ron/transfer/transfer_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/transfer/drawings_list.h"
#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_report.h"

namespace {

// Fatal, warning and other-error counts, and the fatal-run flag of the older
// pass: process-wide, reset by the transfer macro at its start.
struct TransferCounters {
  // Each logged message raises exactly one of fatal, warning and other. A log's first write
  // failure within a run raises fatal once more, through LogLost.
  int fatal = 0;
  int warning = 0;
  int other = 0;
  // A copy of fatal taken by CountTransferMessages, not a live count: fatal lines logged later
  // leave it unchanged until the next call.
  int fatal_run = 0;
};
TransferCounters g_counters;

}  // namespace

// Formats twice: the first pass only measures, the second fills a string of exactly that size. The
// caller still owns args and must call va_end on it.
std::string TransferTextV(const char* format, va_list args) {
  va_list again;
  // vsnprintf uses up the list it is given, so the measuring pass gets a copy and args stays fresh
  // for the second pass.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  // Zero is an empty result and a negative value a formatting error; both give an empty string.
  if (n <= 0) return std::string();
  // The extra byte holds the terminating null that vsnprintf writes; the resize below drops it
  // again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string TransferText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = TransferTextV(format, args);
  va_end(args);
  return text;
}

std::string TransferLogLine(int level, const char* message) {
  const char* text = message ? message : "";
  const char* tag = level == kTransferWarning ? "WARNING" : level == kTransferFatal ? "FATAL" : "UNKNOWN";
  char head[16];
  // Level 2 gives "FATAL", padded to 8, then " : ", 11 characters in all, which fits head with its
  // null.
  std::snprintf(head, sizeof head, "%-8.8s : ", tag);
  std::string line = std::string(head) + text;
  // Warnings and fatal errors that already hold a line end get none added.
  const bool counted_level = level == kTransferWarning || level == kTransferFatal;
  if (!counted_level || !std::strchr(text, '\n')) line += "\n";
  return line;
}

namespace {

std::string summary_line(const char* label, int count) {
  char line[64];
  std::snprintf(line, sizeof line, "%-30.30s : %10i\n", label, count);
  return line;
}

}  // namespace

int LogTransferMessage(int level, const char* message, const char* log_name) {
  // Counting comes before the write, so the outcome of the run does not depend on whether the log
  // could be written.
  if (level == kTransferWarning)
    ++g_counters.warning;
  else if (level == kTransferFatal)
    ++g_counters.fatal;
  else
    ++g_counters.other;
  WriteLogText(log_name, TransferLogLine(level, message));
  return 0;
}

namespace {

// The outputs by name, as the failure lines call them.
struct OutputKind {
  const char* name;
  const char* what;
};
const OutputKind kOutputKinds[] = {
    {kTransferErrorLog, "error log"},
    {kTransferReport, "report"},
    {kDrawingsList, "drawings list"},
};

const char* OutputWhat(const std::string& path) {
  // Either kind of slash ends the folder part, so paths written in both styles yield the bare file
  // name.
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (const OutputKind& k : kOutputKinds)
    if (name == k.name) return k.what;
  return "file";
}

// The log lost text: within a run its own fatal line, counted once, goes where its lines go (alone, the log loses
// lines as it always did), and so does the text.
void LogLost(const char* log_name, const std::string& path, const std::string& why, const std::string& text) {
  // FirstFailureOf stands first, so it is called outside a run as well; only the fatal line and
  // its count depend on InTransferRun.
  if (FirstFailureOf(path, why) && InTransferRun()) {
    // Counted by hand because LogTransferMessage would write to the same failing log and come back
    // here through WriteLogText.
    ++g_counters.fatal;
    std::fputs(TransferLogLine(kTransferFatal, OutputFailureText("error log", log_name, why).c_str()).c_str(), stderr);
  }
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

void WriteLogText(const char* log_name, const std::string& text) {
  const std::string path = ModelFolderPath(log_name);
  std::string why;
  // Without a model folder there is no log to write: the text is lost.
  if (path.empty() || AppendToFile(path, text, &why)) return;
  LogLost(log_name, path, why, text);
}

void PutOutputsInPlaceBeforeTheLog(const char* log_name) {
  // Passing the log's path holds that file back, so the failures found here can still be added to
  // it.
  for (const LostOutput& lost : PutRunOutputsInPlace(ModelFolderPath(log_name)))
    LogOutputFailure(OutputWhat(lost.path), lost.path, lost.why);
}

void PutLogInPlace(const char* log_name) {
  const std::string path = ModelFolderPath(log_name);
  for (const LostOutput& lost : PutRunOutputsInPlace())
    if (lost.path == path)
      LogLost(log_name, path, lost.why, lost.text);
    else
      LogOutputFailure(OutputWhat(lost.path), lost.path, lost.why);
}

std::string OutputFailureText(const char* what, const std::string& name, const std::string& why) {
  // The closing line end keeps TransferLogLine from adding a second one at level FATAL.
  return TransferText("Unable to write the %s %s: %s.\n", what, name.c_str(), why.c_str());
}

void LogOutputFailure(const char* what, const std::string& path, const std::string& why) {
  // Returning here skips the count too, so a repeated failure of one file does not raise the fatal
  // total.
  if (!FirstFailureOf(path, why)) return;
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  LogTransferMessage(kTransferFatal, OutputFailureText(what, name, why).c_str(), kTransferErrorLog);
}

int LogTransferFormatted(int level, const char* log_name, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int r = LogTransferFormattedV(level, log_name, format, args);
  va_end(args);
  return r;
}

int LogTransferFormattedV(int level, const char* log_name, const char* format, va_list args) {
  return LogTransferMessage(level, TransferTextV(format, args).c_str(), log_name);
}

// Goes straight to WriteLogText, so the block itself is not counted as a message.
void AppendTransferSummary(const char* log_name) {
  std::string block = "\n";
  block += summary_line("Number of Fatal Errors", g_counters.fatal);
  block += summary_line("Number of Warning", g_counters.warning);
  if (g_counters.other > 0) block += summary_line("Number of Errors", g_counters.other);
  block += "\n";
  WriteLogText(log_name, block);
}

int CountTransferMessages() {
  // With 2 fatal, 3 warning and 1 other, the flag becomes 2 and the answer is 6.
  g_counters.fatal_run = g_counters.fatal;
  return g_counters.fatal + g_counters.warning + g_counters.other;
}

int GetTransferFatalRunFlag() { return g_counters.fatal_run; }
void SetTransferFatalRunFlag(int flag) { g_counters.fatal_run = flag; }

// Leaves fatal_run as it is; SetTransferFatalRunFlag or CountTransferMessages must change it.
void ResetTransferCounters() {
  g_counters.fatal = 0;
  g_counters.warning = 0;
  g_counters.other = 0;
}

int GetTransferFatalCount() { return g_counters.fatal; }
int GetTransferWarningCount() { return g_counters.warning; }
int GetTransferErrorCount() { return g_counters.other; }
// Replaces the count rather than adding to it; later messages count on from the new value.
void SetTransferFatalCount(int count) { g_counters.fatal = count; }
void SetTransferWarningCount(int count) { g_counters.warning = count; }
void SetTransferErrorCount(int count) { g_counters.other = count; }
