// Macro 18.
#include "applications/qelm-ron/transfer/file_transfer_macro.h"

#include <string>

#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/older_transfer_pass.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "libJointSub/qz_run_outcome.h"
#include "libJointSub/qz_sub_joints.h"

int FileTransferMacro18(qz_macro_s* macro) {
  const ModelFolderForRun folder;
  ResetTransferCounters();
  int level = kTransferIssueNone, result = 0;
  const int older = RunFileTransfer(macro, &level);
  Qelmron_NewFileTransfer pass(macro);
  pass.SetWriteErrorLogHeader(false);
  pass.SetStartNewReport(false);
  pass.SetWriteTransferHeader(false);
  pass.SetWriteDrawingsHeader(false);
  int shown = older;
  if (level > kTransferIssueMessages) {
    result = 1;
  } else {
    const int newer = pass.Run();
    SetTransferFatalCount(GetTransferFatalCount() + pass.GetFatalCount());
    SetTransferErrorCount(GetTransferErrorCount() + pass.GetUnknownCount());
    SetTransferWarningCount(GetTransferWarningCount() + pass.GetWarningCount());
    shown = newer == kTransferMsgDone || newer == kTransferMsgNothing ? older : newer;
    // Fatal messages of a pass that wrote nothing must not leave the older
    // pass's clean result standing.
    if (newer == kTransferMsgNothing && pass.GetFatalCount() > 0) shown = kTransferMsgFatal;
  }
  // Every output is put in place before the user is told, so that a failure
  // of any counts: a run that could not write one of its outputs is a
  // failure, never a success. A fatal run leaves the earlier transfer file as
  // it was. The error log goes last, with the summary of everything.
  const std::string log = pass.GetErrorLogName().c_str();
  PutOutputsInPlaceBeforeTheLog(log.c_str());
  if (AnyOutputFailed() || shown == kTransferMsgFatal)
    DiscardTransferFile();
  else
    CommitTransferFile();
  EndTransferCopyFile();
  AppendTransferSummary(log.c_str());
  PutLogInPlace(log.c_str());
  if (AnyOutputFailed()) shown = kTransferMsgFatal;
  // A run whose older pass failed (no contract, an invalid file name, numbering not up to date, nothing
  // transferred) answers 1 and fails, as a fatal run does.
  if (shown != kTransferMsgFatal && result == 0) {
    qz_joint_message(shown, 1);
    return result;
  }
  if (shown != kTransferMsgFatal) {
    SetJointFailed(shown);
    return result;
  }
  // A fatal run fails: its transfer file did not reach production.
  SetJointFailed(shown);
  for (const LostOutput& lost : FailedRunOutputs()) qz_run_output_lost(lost.path.c_str(), lost.why.c_str());
  return result;
}
