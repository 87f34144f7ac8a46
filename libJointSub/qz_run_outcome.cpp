// Host refusals and lost outputs fail the run; see qz_run_outcome.h.
#include "libJointSub/qz_run_outcome.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hostlink/host_commands.h"

namespace {

constexpr int kStatusFailed = 2;

// The host's commands that create, change or join model objects; each answers 0 when the host refused.
const char* const kChangingCommands[] = {
    // creation
    "ucmd_create_beam",
    "ucmd_create_polybeam",
    "ucmd_create_contour_plate",
    "ucmd_create_folded_plate",
    "ucmdCreateSurfacing",
    "ucmd_create_bolt",
    "ucmd_create_screw",
    "ucmd_create_welding",
    "ucmd_create_point",
    "ucmd_create_joint",
    "ucmd_create_fitting",
    "ucmd_create_line_cut",
    "ucmdChamferPolygonVertex",
    "ucmd_chamfer_polygon_vertex",
    "ucmdCreateModelLine",
    "ucmdCopyObjectByVector",
    "ucmdCopyObjectByThreePoints",
    "ucmdCopyObjectsByVectors",
    "ucmdCreateRebarGroup",
    "ucmdCreateCircularRebarGroup",
    "ucmdCreateCurvedRebarGroup",
    "ucmdCreateSingleRebar",
    "ucmdCreateStrandGroup",
    "ucmdCreateRebarMesh",
    // cuts and unions (one command: cut 11, union 38, weld cut 39)
    "ucmd_create_part_cut",
    "ucmdCombineMember",
    "ucmdCombineAssemblies",
    "ucmdSplitMember",
    // modification and moving
    "ucmd_modify_part_object",
    "ucmd_modify_screw_object",
    "ucmd_modify_bolt_parts",
    "ucmdModifyWelding",
    "ucmd_move_object",
    "ucmdModifyRebarGroup",
    "ucmdModifyCircularRebarGroup",
    "ucmdModifyCurvedRebarGroup",
    "ucmdModifySingleRebar",
    "ucmdModifyStrandGroup",
    "ucmdModifyRebarMesh",
};

}  // namespace

bool qz_command_changes_model(const char* command) {
  for (const char* c : kChangingCommands)
    if (command && std::strcmp(c, command) == 0) return true;
  return false;
}

struct QzHostRun::State {
  std::vector<std::string> unanswered;  // the refused commands since the last joint message
  bool failed = false;
  int last_status = 0;  // the last status the run set (0: none)
};

namespace {

QzHostRun::State* g_run = nullptr;

void observe(const char* command, int answer) {
  if (g_run && answer == 0 && qz_command_changes_model(command)) g_run->unanswered.push_back(command);
}

}  // namespace

QzHostRun::QzHostRun() : state_(new State), outer_(g_run) {
  g_run = state_;
  hc_set_answer_observer(observe);
}

QzHostRun::~QzHostRun() {
  for (const std::string& command : state_->unanswered) {
    std::fprintf(stderr, "  *** %s: refused by the host (it answered 0); the run fails\n", command.c_str());
    state_->failed = true;
  }
  std::fflush(stderr);
  if (state_->failed && state_->last_status != kStatusFailed) ucmd_set_joint_status(kStatusFailed);
  g_run = outer_;
  delete state_;
}

int QzHostRun::UnansweredRefusals() const {
  return static_cast<int>(state_->unanswered.size());
}

bool QzHostRun::Failed() const {
  return state_->failed || !state_->unanswered.empty();
}

void qz_run_output_lost(const char* file, const char* why) {
  std::fprintf(stderr, "  *** %s cannot be written (%s); the run fails\n", file ? file : "", why ? why : "");
  std::fflush(stderr);
  if (g_run) g_run->failed = true;
}

void qz_run_message_shown() {
  if (g_run) g_run->unanswered.clear();
}

void qz_run_status_set(int status) {
  if (g_run) g_run->last_status = status;
}
