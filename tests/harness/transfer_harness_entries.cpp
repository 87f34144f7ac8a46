// Test entries for the transfer's foundations.
#include "tests/harness/transfer_harness_entries.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/transfer/bolt_position.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/kantrel_notches.h"
#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/older_transfer_pass.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_clock_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_run_outcome.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"
#include "platform/file_status.h"

namespace {

template <size_t N>
void put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text);
}

bool is_compound(const char* code) { return std::strcmp(code, "WJ") == 0 || std::strcmp(code, "JW") == 0; }

// One part's record: its group, holes, faces and (for compound sections) its ends.
void write_record(qz_dynamic_list_s* parts, int* index, int macro) {
  const int part = parts->items[*index];
  char code[8] = {};
  qz_get_attribute_string("TransferRecord", part, code, sizeof code);
  TransferHeader head{};
  put(head.type, code);
  ReadProjectTexts(&head, macro);
  char mark[kTransferMarkSize] = {};
  head.quantity = CountPartsWithMark(parts, index, 1, mark, code);
  put(head.mark, mark);
  put(head.mark2, mark);
  const HostPartRecord record = ReadPartRecord(part);
  const char* section = record.profile.size() > 9 ? record.profile.c_str() + 9 : "";
  put(head.section, section);
  put(head.report_text, section);
  put(head.section_text, section);
  put(head.second_text, record.name.c_str());
  head.status = kStatusTransferred;

  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(part, groups.get());
  std::vector<HoleEntry> holes;
  BuildHoleList(*groups, &holes, mark, part, head, &head.status, head.section);

  HostPlaneScope plane;
  plane.SetToObject(part);
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  head.length = std::fabs(box.xmax - box.xmin);
  geo_point_s system[3];
  HostObjectSystem(part, system);
  for (HoleEntry& h : holes) CheckBoltPosition(part, &h, mark, &head.status, head.section);
  std::printf("record %s %s holes=%zu quantity=%d\n", code, mark, holes.size(), head.quantity);

  // The tail: every hole's face as its code, its place along the part and its hole code.
  auto fill = [&](auto& tail, int room) {
    for (auto& e : tail.entries) {
      put(e.code, "  ");
      put(e.hole_code, "  ");
    }
    const int n = HolesFitTail(static_cast<int>(holes.size()), room, mark, head.section, &head.status)
                      ? static_cast<int>(holes.size())
                      : room;
    for (int i = 0; i < n; ++i) {
      const HoleEntry& h = holes[static_cast<size_t>(i)];
      put(tail.entries[i].code, h.face);
      tail.entries[i].position = h.centre.x - box.xmin;
      put(tail.entries[i].hole_code, h.code);
    }
  };
  if (is_compound(code)) {
    PlenstripTail tail{};
    fill(tail, kPlenstripEntries);
    std::printf("kantrel %d\n", ReadKantrelNotches(part, system, &tail));
    plane.Restore();
    WriteTransferRecord(&head, tail, false);
  } else {
    BeamData tail{};
    fill(tail, kBeamEntries);
    plane.Restore();
    WriteTransferRecord(&head, tail, false);
  }
}

// The folder the process started in, in Windows form with a closing
// backslash, and a data-folder variable that the model gives relative to it.
std::string g_started_in;
std::string g_variable;

const char* data_folder_from_start(const char* name) {
  const char* value = qz_getenv(name);
  if (!value) return nullptr;
  const bool relative = value[0] && value[0] != '\\' && value[0] != '/' && !(value[0] && value[1] == ':');
  g_variable = relative ? g_started_in + value : value;
  return g_variable.c_str();
}

// The current work plane's origin, x point and y point in global coordinates, as the host has it.
std::string plane_in_global() {
  qz_point_list_s list{};
  list.count = 3;
  list.points[1].x = 1000;
  list.points[2].y = 1000;
  qz_transform_points_to_global(&list);
  char text[256];
  std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f %.3f,%.3f,%.3f %.3f,%.3f,%.3f", list.points[0].x,
                list.points[0].y, list.points[0].z, list.points[1].x, list.points[1].y, list.points[1].z,
                list.points[2].x, list.points[2].y, list.points[2].z);
  return text;
}

// As the file transfer macro ends: each output of the run that could not be written so far is named on standard
// error and fails the run (the ones that fail when the run's end puts them in place, ModelFolderForRun names).
void NameLostOutputs() {
  for (const LostOutput& lost : FailedRunOutputs()) qz_run_output_lost(lost.path.c_str(), lost.why.c_str());
}

}  // namespace

int HarnessOlderTransferPass96(qz_macro_s* macro) {
  char here[1024] = {};
  const ModelFolder folder = GetModelFolder();
  if (!plat_getcwd(here, sizeof here) || folder.folder.empty() || plat_chdir(folder.folder.c_str()) != 0) return -1;
  g_started_in = std::string(here) + "\\";
  SetHostVariableSourceForTests(data_folder_from_start);
  SetTransferClock(FixedTransferTime);
  ResetTransferCounters();
  // A plane of its own, which the pass must leave as it found it.
  geo_point_s *origin = nullptr, *x_point = nullptr, *y_point = nullptr;
  qz_point(&origin, 500, -200, 100);
  qz_point(&x_point, 500 + 600, -200 + 800, 100);
  qz_point(&y_point, 500 - 800, -200 + 600, 100);
  qz_set_plane(origin, x_point, y_point);
  const std::string before = plane_in_global();
  int level = 0, result = 0;
  {
    // The run's outputs, put in place at its end in the model folder (the current one until then).
    const ModelFolderForRun run;
    result = RunFileTransfer(macro, &level);
    std::printf("plane before=%s after=%s\n", before.c_str(), plane_in_global().c_str());
    qz_set_global_plane();
    // As the file transfer macro shows it: a pass that failed (no valid contract, numbering not current, nothing
    // transferred, fatal errors) fails the run.
    if (level > kTransferIssueMessages)
      SetJointFailed(result);
    else
      qz_joint_message(result, 1);
    CommitTransferFile();
    EndTransferCopyFile();
    AppendTransferSummary(kTransferErrorLog);
    NameLostOutputs();
  }
  std::printf("older pass result=%d level=%d\n", result, level);
  SetTransferClock(nullptr);
  SetHostVariableSourceForTests(nullptr);
  plat_chdir(here);
  return level;
}

int HarnessTransferRecords97(qz_macro_s* macro) {
  const ModelFolder folder = GetModelFolder();
  if (folder.folder.empty() || plat_chdir(folder.folder.c_str()) != 0) {
    ReportRunCause("macro", macro->number, "nothing is written", "the host names no model folder to write into");
    return 0;
  }
  const ModelFolderForRun run;
  SetTransferClock(FixedTransferTime);
  ResetTransferCounters();
  SetTransferRecordsWritten(0);
  const std::string name = TransferFileNameFor(macro->id);
  if (!BeginTransferFile(name)) {
    // A file that could not be made (a folder at its name) is named with why; a name that is no plain file name
    // (a folder in it) is refused.
    if (!AnyOutputFailed())
      ReportRunCause("macro", macro->number, "nothing is written", "the transfer file name '%s' is no plain file name",
                     name.c_str());
    NameLostOutputs();
    return 0;
  }
  WriteTransferHeaderRecord();
  qz_dynamic_list_s parts{};
  qz_get_all_selected_objects(&parts);
  SortPartsByMark(&parts);
  for (int i = 0; i < parts.count; ++i) write_record(&parts, &i, macro->id);
  qz_dynamic_list_destroy(&parts);
  const int total = CountTransferMessages();
  std::printf("transfer records=%d fatal=%d warnings=%d total=%d\n", GetTransferRecordsWritten(),
              GetTransferFatalCount(), GetTransferWarningCount(), total);
  CommitTransferFile();
  NameLostOutputs();
  return GetTransferRecordsWritten();
}
