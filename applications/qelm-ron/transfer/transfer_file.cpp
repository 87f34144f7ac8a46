// The transfer file, its working file and the record writer.
#include "applications/qelm-ron/transfer/transfer_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_attribute.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"
#include "platform/run_marker.h"
#include "platform/text_mode.h"

namespace {

// The run's transfer file: set once per run, after the name is checked, and
// used by every writer of the run (never derived again from the attribute).
// Its records go to the safe writer's file beside it until the run commits.
struct TransferRun {
  std::string name;
  std::string path;  // the transfer file in the model folder
  std::unique_ptr<PlatFileReplacement> file;
  FILE* stream = nullptr;  // the file's, while it can be written
};
TransferRun g_file_run;

// The run's copy file, while a run has one: its name in the current folder,
// the stream that made it and the marker held beside it while the run writes
// it (CopyFileMarker).
struct CopyFile {
  std::string name;
  FILE* stream = nullptr;
  PlatRunMarker marker;
};
CopyFile g_copy;

// The marker beside a copy file: ".<name>.writing". A run removes it when it
// ends, whether the copy file goes or stays (the older pass keeps it in some
// runs); one that nobody holds was left by a run that was killed while it
// wrote, and so was the copy file it names.
std::string CopyFileMarker(const std::string& name) {
  return "." + name + ".writing";
}

// Names tried for the run's copy file after its own.
constexpr int kCopyFileNames = 1000;

// Transfer-file lines written since the older pass set the count to 0.
int g_records_written = 0;

std::string cut_at(const std::string& text, const char* ending) {
  const size_t at = text.find(ending);
  return at == std::string::npos ? text : text.substr(0, at);
}

bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Appends text to an open stream; false, with why, when it did not reach it whole.
bool put(FILE* stream, const std::string& text, std::string* why) {
  errno = 0;
  if (std::fseek(stream, 0, SEEK_END) == 0 && std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
      std::fflush(stream) == 0)
    return true;
  *why = FileErrorText(errno);
  return false;
}

bool write_transfer_text(const std::string& text) {
  std::string why = "its file could not be made";
  if (g_file_run.stream && put(g_file_run.stream, text, &why)) return true;
  if (g_file_run.name.empty())
    LogTransferMessage(kTransferFatal, "Unable to write the transfer file (none).\n", kTransferErrorLog);
  else
    LogOutputFailure("transfer file", g_file_run.path, why);
  return false;
}

bool write_copy_text(const std::string& text) {
  std::string why;
  if (g_copy.stream ? put(g_copy.stream, text, &why) : AppendToFile(kTransferCopyFile, text, &why)) return true;
  LogOutputFailure("copy file", TransferCopyFileName(), why);
  return false;
}

int write_lines(TransferHeader* head, const RecordLines& lines, bool copy_only, bool counted) {
  bool written = true;
  if (!lines.overflow.empty())
    LogTransferFormatted(kTransferFatal, kTransferErrorLog,
                         "%s does not fit its field in the transfer record. ( %s). (%s).\n", lines.overflow.c_str(),
                         field(head->mark, sizeof head->mark).c_str(),
                         field(head->section, sizeof head->section).c_str());
  if (!copy_only) {
    std::string text = lines.line + "\n";
    if (!lines.continuation.empty()) text += lines.continuation + "\n";
    written = write_transfer_text(text);
  }
  if (!lines.copy_line.empty() && !write_copy_text(lines.copy_line + "\n")) written = false;
  if (written && counted) ++g_records_written;
  return written ? 1 : 0;
}

}  // namespace

std::string TransferFileNameFor(int macro_object) {
  char contract[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  if (qz_get_attribute_string("contract", macro_object, contract, sizeof contract) && contract[0])
    return cut_at(contract, ".wdx") + ".wdx";
  return cut_at(GetModelFolder().database, ".db1") + ".wdx";
}

bool BeginTransferFile(const std::string& name) {
  DiscardTransferFile();
  if (!plain_file_name(name)) return false;
  const std::string path = ModelFolderPath(name.c_str());
  if (path.empty()) return false;
  g_file_run.name = name;
  g_file_run.path = path;
  g_file_run.file = std::make_unique<PlatFileReplacement>(path, PlatFileReplacement::Named::kByProcess);
  g_file_run.stream = g_file_run.file->stream();
  if (g_file_run.stream) return true;
  LogOutputFailure("transfer file", path, g_file_run.file->error());
  g_file_run.file.reset();
  return false;
}

const std::string& TransferFileName() { return g_file_run.name; }

bool CommitTransferFile() {
  if (!g_file_run.file) return false;
  const bool committed = g_file_run.file->commit();
  if (!committed) LogOutputFailure("transfer file", g_file_run.path, g_file_run.file->error());
  g_file_run = TransferRun();
  return committed;
}

void DiscardTransferFile() {
  g_file_run = TransferRun();
}

void DeleteTransferFile() {
  RemoveOutputFile(g_file_run.path);
  DiscardTransferFile();
}

bool StartTransferCopyFile() {
  EndTransferCopyFile();
  const std::string name = kTransferCopyFile;
  const size_t dot = name.rfind('.');
  int error = 0;
  for (int n = 0; n <= kCopyFileNames; ++n) {
    const std::string candidate = n == 0 ? name : name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
    // A killed run's copy file goes (the name is then free); another run's,
    // or one a run kept, stays.
    const std::string marker = CopyFileMarker(candidate);
    PlatRunMarker::check(marker, [&] { plat_remove(candidate.c_str()); });
    if (FILE* f = plat_fopen(candidate.c_str(), "w+x")) {
      g_copy.name = candidate;
      g_copy.stream = f;
      // Without its marker (a folder that takes no more files) the run still
      // writes; a kill then leaves the copy file, as any file it writes.
      g_copy.marker.make(marker);
      return true;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  LogOutputFailure("copy file", name, FileErrorText(error));
  return false;
}

const std::string& TransferCopyFileName() {
  static const std::string part_name = kTransferCopyFile;
  return g_copy.stream ? g_copy.name : part_name;
}

bool ReadTransferCopyFile(std::string* text) {
  FILE* f = g_copy.stream;
  if (f ? std::fseek(f, 0, SEEK_SET) != 0 : !(f = plat_fopen(kTransferCopyFile, "r"))) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  if (f != g_copy.stream) std::fclose(f);
  return true;
}

void RemoveTransferCopyFile() {
  plat_remove(TransferCopyFileName().c_str());
  EndTransferCopyFile();
}

void EndTransferCopyFile() {
  g_copy.marker.remove();
  if (g_copy.stream) std::fclose(g_copy.stream);
  g_copy.stream = nullptr;
  g_copy.name.clear();
}

int WriteTransferRecord(TransferHeader* head, const RecordTail& tail, bool copy_only) {
  if (!head) return 0;
  return write_lines(head, FormatTransferRecord(head, tail), copy_only, true);
}

int WriteTransferHeaderRecord() {
  TransferHeader head{};
  std::strcpy(head.type, "AA");
  std::snprintf(head.section, sizeof head.section, "%s", kTransferVersionLabel);
  const std::tm now = TransferLocalTime();
  std::strftime(head.customer, sizeof head.customer, "%d/%m/%y %H:%M:%S ", &now);
  return write_lines(&head, FormatHeaderRecord(head), false, false);
}

bool AppendToTransferFile(const std::string& name, const std::string& text, std::string* why) {
  if (!g_file_run.name.empty() && name == g_file_run.name) {
    std::string reason = "its file could not be made";
    if (g_file_run.stream && put(g_file_run.stream, text, &reason)) return true;
    if (why) *why = reason;
    return false;
  }
  return AppendToFile(ModelFolderPath(name.c_str()), text, why);
}

int GetTransferRecordsWritten() { return g_records_written; }
void SetTransferRecordsWritten(int count) { g_records_written = count; }

bool HolesFitTail(int holes, int room, const char* mark, const char* section, char* status) {
  if (holes <= room) return true;
  LogTransferFormatted(kTransferFatal, kTransferErrorLog,
                       "Too many holes for the transfer record: %d of %d written. ( %s). (%s).\n", room, holes,
                       mark ? mark : "", section ? section : "");
  if (status) *status = kStatusFailed;
  return false;
}
