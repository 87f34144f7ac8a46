// The transfer file, its working file and the record writer.
#include "applications/qelm-ron/transfer/transfer_file.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_attribute.h"
#include "libfilesystem/tool_sys_io.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"

namespace {

// The run's transfer file: set once per run, after the name is checked, and
// used by every writer of the run (never derived again from the attribute).
struct TransferRun {
  std::string name;
  std::string path;     // the transfer file in the model folder
  std::string working;  // beside it: where the run's records go
};
TransferRun g_run;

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
    if (g_run.working.empty() || !AppendToFile(g_run.working, text)) {
      written = false;
      LogTransferFormatted(kTransferFatal, kTransferErrorLog, "Unable to write the transfer file %s.\n",
                           g_run.name.empty() ? "(none)" : g_run.name.c_str());
    }
  }
  if (!lines.copy_line.empty() && !AppendToFile(kTransferCopyFile, lines.copy_line + "\n")) {
    written = false;
    LogTransferFormatted(kTransferFatal, kTransferErrorLog, "Unable to write the copy file %s.\n", kTransferCopyFile);
  }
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
  g_run = TransferRun();
  if (!plain_file_name(name)) return false;
  const std::string path = ModelFolderPath(name.c_str());
  if (path.empty()) return false;
  const std::string working = path + ".tmp";
  FILE* f = plat_fopen(working.c_str(), "w");
  if (!f || std::fclose(f) != 0) return false;
  g_run.name = name;
  g_run.path = path;
  g_run.working = working;
  return true;
}

const std::string& TransferFileName() { return g_run.name; }

bool CommitTransferFile() {
  if (g_run.working.empty()) return false;
  if (!tool_rename_replace(g_run.working.c_str(), g_run.path.c_str())) return false;
  g_run = TransferRun();
  return true;
}

void DiscardTransferFile() {
  if (!g_run.working.empty()) plat_remove(g_run.working.c_str());
  g_run = TransferRun();
}

void DeleteTransferFile() {
  if (!g_run.path.empty()) plat_remove(g_run.path.c_str());
  DiscardTransferFile();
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

bool AppendToTransferFile(const std::string& name, const std::string& text) {
  if (!g_run.working.empty() && name == g_run.name) return AppendToFile(g_run.working, text);
  const std::string path = ModelFolderPath(name.c_str());
  return !path.empty() && AppendToFile(path, text);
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
