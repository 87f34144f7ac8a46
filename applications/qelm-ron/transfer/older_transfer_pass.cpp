// The older transfer pass.
#include "applications/qelm-ron/transfer/older_transfer_pass.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/transfer/drawings_list.h"
#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/record_head.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_dispatch.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "applications/qelm-ron/transfer/transfer_report.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Runs one transfer from the selected objects to a result message and an issue level.
// RunFileTransfer has StartTransferFiles check the contract and start the outputs, lets
// numbered_parts sieve the selection, then sorts the parts and hands them to the dispatch. The
// outcome is judged from state shared with the log and the record writer: records written,
// messages counted and the fatal run flag. The record count must therefore be zeroed before the
// work, and all three read after it. When StartTransferFiles stops the pass, no output has been
// touched yet.
enum : int {
  kOlderPartType = 2,
  kLongestContract = 8,
  kLongestFileName = 12,
};

const std::string kDashes = std::string(58, '-') + "\n";

// The text is cut at 159 characters to fit the buffer. start_drawings_list joins the model name on
// outside this call, so the name is not subject to that limit.
std::string line(const char* format, const char* value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Starts an output of the run with its heading; one that cannot be written
// fails the run.
void start_output(const char* what, const char* name, const std::string& heading) {
  const std::string path = ModelFolderPath(name);
  std::string why;
  // An empty path skips the output without a log line; a failed write is logged with the reason
  // that ReplaceFile leaves in why.
  if (!path.empty() && !ReplaceFile(path, heading, &why)) LogOutputFailure(what, path, why);
}

void start_error_log(int macro_object) {
  TransferHeader head{};
  ReadProjectTexts(&head, macro_object);
  start_output("error log", kTransferErrorLog,
               kDashes + "\n" + line("Customer Name         : %s\n", head.customer) +
                   line("Project Name          : %s\n", head.project) +
                   line("Customer Order Number : %s\n", head.order) +
                   line("Contract Number       : %s\n", head.contract) + "\n" +
                   "Created On            : " + TransferDateText() + "\n" + kDashes + "\n");
}

void start_drawings_list(const std::string& model) {
  start_output("drawings list", kDrawingsList,
               kDashes + "\n" + line("%-12s\t\t: ", "Brannic Model") + model + "\n" +
                   line("%-12s\t\t: ", "File Created") + TransferDateText() + "\n" + kDashes + "\n");
}

// The selected parts, each with its numbering asked; other objects are left
// out. False at the first part whose numbering is not current.
bool numbered_parts(const qz_dynamic_list_s& selected, qz_dynamic_list_s* parts) {
  for (int i = 0; i < selected.count; ++i) {
    const int id = selected.items[i];
    int type = 0;
    qz_get_object_type(id, &type);
    if (type != kOlderPartType) continue;
    if (!qz_numbering_up_to_date(id)) {
      std::printf("ERROR: Numbering is not up to date!\n");
      // The outcome depends on this message: RunFileTransfer looks at its numbered flag once at
      // least one message is counted. Parts accepted before this one stay in the list, so the
      // caller must test the result before using it.
      LogTransferMessage(kTransferFatal, "Numbering is not up to date!\n", kTransferErrorLog);
      return false;
    }
    qz_dynamic_list_add(id, parts);
  }
  return true;
}

}  // namespace

int IsValidTransferFileName(const char* name) {
  if (!name || !name[0] || std::strlen(name) > kLongestFileName) return 0;
  int dots = 0;
  for (const char* c = name; *c; ++c) {
    // isalnum is undefined for negative values, which a plain char above 127 can be. The test
    // below 128 also keeps out letters that a locale would accept, such as the byte C4.
    const unsigned char u = static_cast<unsigned char>(*c);
    if (*c == '.') ++dots;
    else if (!(std::isalnum(u) && u < 128) && *c != '_' && *c != '-') return 0;
  }
  return dots <= 1 ? 1 : 0;
}

int StartTransferFiles(int macro_object, int* result) {
  const ModelFolder model = GetModelFolder();
  char contract[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  if (!qz_get_attribute_string("contract", macro_object, contract, sizeof contract) || !contract[0]) {
    if (result) *result = kTransferMsgNoContract;
    return 1;
  }
  std::string name = contract;
  // Cutting first gives one ending in either case: "ABC" and "ABC.wdx" both become "ABC.wdx".
  // Without ".wdx" in the text, find returns npos and the whole contract is kept.
  name = name.substr(0, name.find(".wdx"));
  // This message does not stop the pass; the name check below does. A contract of 9 characters
  // makes a file name of 13, over the limit of 12.
  if (name.size() > kLongestContract) qz_joint_message(kTransferMsgLongContract, 1);
  name += ".wdx";
  if (!IsValidTransferFileName(name.c_str())) {
    if (result) *result = kTransferMsgInvalidName;
    return 1;
  }
  // The error log comes first, so that a failure of the others can be logged
  // in it; it replaces the earlier one as the heading of this run.
  start_error_log(macro_object);
  BeginTransferFile(name);
  StartTransferCopyFile();
  start_drawings_list(model.database);
  // The report is written later only if the dispatch returns 0, so without this removal a run that
  // writes none would leave the earlier one standing.
  RemoveOutputFile(ModelFolderPath(kTransferReport));
  return 0;
}

int RunFileTransfer(qz_macro_s* macro, int* issue_level) {
  int result = 0, level = kTransferIssueNone;
  // A null macro is read as object 0.
  const int macro_object = macro ? macro->id : 0;
  SetTransferRecordsWritten(0);
  RecordPlane plane;
  qz_dynamic_list_s selected{}, parts{};
  qz_get_all_selected_objects(&selected);
  std::printf("\nQelm-Ron File Transfer Started.\n\n");
  std::printf("Number of objects = %d\n", selected.count);

  if (StartTransferFiles(macro_object, &result) == 1) {
    level = kTransferIssueFailed;
    // Message 100907 names the attribute; the error log, not started, says nothing of it.
    if (result == kTransferMsgNoContract)
      ReportRunCause("macro", macro ? macro->number : 0, "nothing is transferred",
                     "the macro has no \"contract\" attribute, which names the transfer file");
  } else {
    const bool numbered = numbered_parts(selected, &parts);
    // An empty list skips the dispatch. If nothing is logged either, no record is counted and the
    // run ends as failed with kTransferMsgNothing.
    if (numbered && parts.count > 0) {
      SortPartsByMark(&parts);
      if (TransferPartsByMethod(&parts, macro_object) == 0) WriteTransferReport(macro_object);
    }
    const int total = CountTransferMessages();
    if (total < 1) {
      if (GetTransferRecordsWritten() > 0) {
        result = kTransferMsgDone;
      } else {
        level = kTransferIssueFailed;
        result = kTransferMsgNothing;
      }
    } else {
      plane.Restore();
      const bool fatal = GetTransferFatalRunFlag() != 0;
      if (fatal) DeleteTransferFile();
      // Tested before fatal because the numbering message is itself logged as fatal; in the other
      // order the user could get the general fatal message instead.
      if (!numbered) {
        level = kTransferIssueFailed;
        result = kTransferMsgNumbering;
      } else if (fatal) {
        level = kTransferIssueFailed;
        result = kTransferMsgFatal;
      } else {
        level = kTransferIssueMessages;
        result = kTransferMsgWithMessages;
      }
      // Cleared once it has been read, so that a later run in the same process does not inherit
      // it.
      SetTransferFatalRunFlag(0);
    }
  }
  plane.Restore();
  // Both lists start zeroed and are released on every path, also when the pass stopped before
  // parts was filled.
  qz_dynamic_list_destroy(&selected);
  qz_dynamic_list_destroy(&parts);
  std::printf("\nQelm-Ron File Transfer Finished.\n");
  std::fflush(stdout);
  if (issue_level) *issue_level = level;
  return result;
}
