// The class-based transfer pass: construction, the run sequence, the
// message log, output names and headings, and the drawing lines.
#include "applications/qelm-ron/transfer/file_transfer.h"

#include <cstdarg>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_search_path.h"
#include "libJointSub/qz_selection.h"

namespace {

// Runs one transfer pass over the selected parts: the outputs get their headings, the selection is
// prepared, parts become records and the report follows, in the order Run fixes. Output paths come
// from ModelPath, which asks for the model folder at first use and gives an empty path when it is
// unknown. Messages meet in LogMessage, whose counts help decide Run's result. The base class
// supplies default steps, and the firm's class sets its own output names and section names on top.
// The drawing-line count is shared by all passes of the process, while the set of lines already
// written belongs to one pass.
enum : int { kPartType = 2 };

// Drawing lines made since the last closing line: one count for the process.
int g_drawing_lines = 0;

const std::string kDashLine = std::string(58, '-') + "\n";
// The host version label of the transfer file's heading.
constexpr const char* kHostVersionLabel = "Dorvak9.2";

// Pads the label to 12 characters; a longer one such as "Brannic Version" (15) is kept whole. The
// value is added outside the fixed buffer, so its length is not limited by it.
std::string labelled(const char* label, const std::string& value) {
  char head[64];
  std::snprintf(head, sizeof head, "%-12s\t\t: ", label);
  return head + value + "\n";
}

}  // namespace

// Falls back to 0 when AddDrawingLine writes its closing line (type 2), so it does not give a
// total for the process.
int GetDrawingLineCount() { return g_drawing_lines; }

cr_fileTransfer::cr_fileTransfer(const qz_macro_s* macro)
    : macroObject(macro ? macro->id : 0),
      reportFileName("FileTranReport.dat"),
      errorLogName("FileTranError.log"),
      extension("wdx"),
      drawingsListName("DrawingsRequired.dat") {
  // Zeroing first leaves the last two column types 0 and the attribute names empty; only three
  // columns are filled below.
  std::memset(&defaultColumns, 0, sizeof defaultColumns);
  std::snprintf(defaultColumns.category, sizeof defaultColumns.category, "Default");
  defaultColumns.columnTypes[0] = 1;   // REF
  defaultColumns.columnTypes[1] = 10;  // MARK
  defaultColumns.columnTypes[2] = 2;   // QUANTITY
}

cr_fileTransfer::~cr_fileTransfer() {
  FreeStandardData();
  FreeReportData();
  FreeReportRows();
  FreeHeldRecords();
  qz_dynamic_list_destroy(&selection);
}

// The flag is set whatever the answer, so an empty folder is remembered too and not asked for
// again by this object.
void cr_fileTransfer::AskModelFolder() const {
  if (haveFolder_) return;
  const ModelFolder model = GetModelFolder();
  modelFolder_ = model.folder;
  database_ = model.database;
  haveFolder_ = true;
}

std::string cr_fileTransfer::ModelPath(const tools::DString& name) const {
  AskModelFolder();
  if (modelFolder_.empty()) return std::string();
  return modelFolder_ + "/" + name.c_str();
}

// A name that was set wins over the extension. Otherwise "hall.db1" with extension "wdx" gives
// "hall.wdx"; a database name without ".db1" is kept whole, since find then returns npos.
std::string cr_fileTransfer::TransferFileNameText() const {
  if (transferFileName.has_text()) return transferFileName.c_str();
  AskModelFolder();
  return database_.substr(0, database_.find(".db1")) + "." + extension.c_str();
}

// Counts before writing, so the totals hold even when the log line cannot be written. Any level
// other than fatal or warning goes to the unknown count, which does not affect Run's result.
void cr_fileTransfer::LogMessage(int level, const char* text) {
  if (level == kTransferFatal)
    ++fatalCount;
  else if (level == kTransferWarning)
    ++warningCount;
  else
    ++unknownCount;
  WriteLogText(errorLogName.c_str(), TransferLogLine(level, text));
}

// Raises fatalCount through LogMessage, so a failed output can change the result of Run. With no
// separator in the path, npos + 1 wraps to 0 and the whole path is the name.
void cr_fileTransfer::LogOutputFailure(const char* what, const std::string& path, const std::string& why) {
  if (!FirstFailureOf(path, why)) return;
  LogMessage(kTransferFatal, OutputFailureText(what, path.substr(path.find_last_of("/\\") + 1), why).c_str());
}

void cr_fileTransfer::StartOutput(const char* what, const std::string& path, const std::string& heading) {
  std::string why;
  if (!path.empty() && !ReplaceFile(path, heading, &why)) LogOutputFailure(what, path, why);
}

void cr_fileTransfer::LogFormatted(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = TransferTextV(format, args);
  va_end(args);
  LogMessage(level, text.c_str());
}

// The order of the tests sets the priority: a run with no records reports "nothing" even if fatal
// messages were logged, and a fatal message outranks warnings.
int cr_fileTransfer::Run() {
  OpenOutputFiles();
  PrepareSelection();
  TransferSelectedParts();
  WriteReport();
  if (recordsWritten == 0) return kTransferMsgNothing;
  if (fatalCount > 0) return kTransferMsgFatal;
  if (warningCount > 0) return kTransferMsgWithMessages;
  return kTransferMsgDone;
}

// Calls the pure virtual GetData, so it must not be reached from the base constructor or
// destructor. AskModelFolder comes first because database_ is empty until then.
std::string cr_fileTransfer::HeadingBlock(bool fullDatabaseName, bool emptyLineAtEnd) {
  AskModelFolder();
  ICrData* data = GetData();
  std::string block = kDashLine + "\n";
  block += labelled("Brannic Version", data->GetVersionText().c_str());
  block += labelled("Code Build Date", data->GetDateText().c_str());
  block += labelled("Brannic Model", fullDatabaseName ? database_ : database_.substr(0, database_.find(".db1")));
  block += labelled("File Created", TransferDateText());
  block += kDashLine;
  if (emptyLineAtEnd) block += "\n";
  return block;
}

void cr_fileTransfer::OpenOutputFiles() {
  WriteTransferFileHeader();
  WriteErrorLogHeader();
  WriteDrawingsListHeader();
  DeleteReportFile();
}

// With the switch off, an existing transfer file keeps its content, as nothing here replaces it.
void cr_fileTransfer::WriteTransferFileHeader() {
  if (!writeTransferHeader) return;
  StartOutput("transfer file", ModelPath(TransferFileNameText().c_str()),
              kDashLine + labelled("File Created", TransferDateText()) + "\n" +
                  labelled("Product Version", std::string("Brannic Structures ") + kHostVersionLabel) + kDashLine);
}

void cr_fileTransfer::WriteErrorLogHeader() {
  if (writeErrorLogHeader) StartOutput("error log", ModelPath(errorLogName), HeadingBlock(true, true));
}

void cr_fileTransfer::WriteDrawingsListHeader() {
  if (writeDrawingsHeader) StartOutput("drawings list", ModelPath(drawingsListName), HeadingBlock(true, true));
}

void cr_fileTransfer::DeleteReportFile() {
  if (!startNewReport) return;
  RemoveOutputFile(ModelPath(reportFileName));
}

bool cr_fileTransfer::AcceptsWebHoles(const char*) { return false; }

tools::DString cr_fileTransfer::GetSectionName(const tools::DString& name) { return name; }

bool cr_fileTransfer::HandlesTransferMethod(int method) { return method == 1; }

void cr_fileTransfer::ApplyTransferMethod(int*, TransferDataEntry*, int) {}

// The count rises for each request of type 0 or 1, including one whose line is already in the
// file.
void cr_fileTransfer::AddDrawingLine(int type, const char* name) {
  const std::string path = ModelPath(drawingsListName);
  char line[160] = {};
  if (type == 0) {
    std::snprintf(line, sizeof line, "Single Part Drawing '%s' is required\n", name);
    ++g_drawing_lines;
  } else if (type == 1) {
    std::snprintf(line, sizeof line, "Assembly Drawing '%s' is required\n", name);
    ++g_drawing_lines;
  } else if (type == 2) {
    // After at least one request the closing line is just an empty line; with none it says that no
    // drawings are required.
    std::snprintf(line, sizeof line, "%s", g_drawing_lines != 0 ? "\n" : "No Drawings Required\n");
    g_drawing_lines = 0;
  }
  // Types 0 and 1 have just raised the count, so their lines are written once per pass. Type 2 has
  // just cleared it, which forces the closing line out even if the same text was written before.
  AppendLineOnce(&writtenLines, line, path, g_drawing_lines == 0);
}

bool ListContains(const std::unordered_set<std::string>& list, const std::string& text) {
  return list.count(text) > 0;
}

void AppendLineOnce(std::unordered_set<std::string>* list, const std::string& line, const std::string& path,
                    bool always) {
  if (!always) {
    if (ListContains(*list, line)) return;
    // Remembered before the write, with its line end as part of the key.
    list->insert(line);
  }
  std::string why;
  if (!path.empty() && !AppendToFile(path, line, &why)) LogOutputFailure("drawings list", path, why);
}

// The text may stand anywhere in the profile name, not only at its start. The warning is logged at
// each call, but a repeated assembly mark adds no second drawing line.
void cr_fileTransfer::CheckCompoundDrawings(int partId, const char* profile) {
  if (!std::strstr(profile, "QELM-RON-R")) return;
  LogMessage(kTransferWarning, "Compound PlenStrip4 Require Drawings");
  char mark[kTransferMarkSize] = {};
  AssemblyMark(partId, mark);
  AddDrawingLine(1, mark);
}

// The base constructor has already set macroObject and the general names, which are replaced here.
// The transfer file name is always set from the project, so the "dat" extension plays no part in
// it.
Qelmron_NewFileTransfer::Qelmron_NewFileTransfer(const qz_macro_s* macro) : cr_fileTransfer(macro) {
  ReadProjectAttributes(macroObject);
  SetErrorLogName("QELM-RONError.log");
  SetReportFileName("QELM-RONReport.log");
  SetExtension("dat");
  SetTransferFileNameFromProject(macroObject);
}

void Qelmron_NewFileTransfer::ReadProjectAttributes(int macroObjectId) {
  qz_get_attribute_dstring("name", macroObjectId, customerName);
  qz_get_attribute_dstring("project", macroObjectId, projectName);
  qz_get_attribute_dstring("order", macroObjectId, orderNumber);
  qz_get_attribute_dstring("contract", macroObjectId, contractNumber);
}

// Reads the contract itself, so it does not depend on ReadProjectAttributes. Contract "J12" gives
// "J12.wdx" and "J12.wdx" stays as it is; without a contract, "hall.db1" gives "hall.wdx".
void Qelmron_NewFileTransfer::SetTransferFileNameFromProject(int macroObjectId) {
  tools::DString contract;
  std::string name;
  if (qz_get_attribute_dstring("contract", macroObjectId, contract) && contract.has_text()) {
    name = contract.c_str();
    // The size test must come first: for a name under 4 characters, size() - 4 would wrap and
    // compare would throw.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wdx") != 0) name += ".wdx";
  } else {
    tools::DString folder, database;
    qz_get_database_directory_dstring(folder, database);
    name = database.c_str();
    name = name.substr(0, name.find(".db1")) + ".wdx";
  }
  SetTransferFileName(name.c_str());
}

// Cuts the 9-character prefix, so "QELM-RON-E17016" becomes "E17016"; a name without it at the
// start is returned unchanged.
tools::DString Qelmron_NewFileTransfer::GetSectionName(const tools::DString& name) {
  const char* text = name.c_str();
  if (std::strncmp(text, "QELM-RON-", 9) == 0) return tools::DString(text + 9);
  return name;
}
