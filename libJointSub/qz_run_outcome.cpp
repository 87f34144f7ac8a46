// Host refusals and lost outputs fail the run; see qz_run_outcome.h.
#include "libJointSub/qz_run_outcome.h"

#include <cstdio>
#include <cstring>
#include <exception>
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
  int last_message = 0;  // the last joint message shown (number, type; 0: none)
  int last_message_type = 0;
  bool sub_failed = false;  // a nested run (a sub-joint) ended failed
  int sub_message = 0;      // the last message that sub-joint showed
  int sub_message_type = 0;
  QzRunTally tally;  // what the run has come to so far
};

namespace {

QzHostRun::State* g_run = nullptr;

// The host's joint message "joint_msg_<number>" shown for the run that is ending.
void ShowJointMessageAgain(int number, int type) {
  char group[132] = "joint";
  char key[132] = {};
  std::snprintf(key, sizeof key, "joint_msg_%d", number);
  ucmd_display_message_by_text(group, key, type);
}

void observe(const char* command, int answer) {
  if (!g_run || !qz_command_changes_model(command)) return;
  if (answer == 0) {
    g_run->unanswered.push_back(command);
    ++g_run->tally.refusals;
  } else {
    ++g_run->tally.changes;
  }
}

}  // namespace

QzHostRun::QzHostRun() : state_(new State), outer_(g_run), exceptions_(std::uncaught_exceptions()) {
  g_run = state_;
  hc_set_answer_observer(observe);
}

QzHostRun::~QzHostRun() {
  for (const std::string& command : state_->unanswered) {
    std::fprintf(stderr, "  *** %s: refused by the host (it answered 0); the run fails\n", command.c_str());
    state_->failed = true;
  }
  if (std::uncaught_exceptions() > exceptions_) {
    std::fprintf(stderr, "  *** the run was ended by an error before it finished; the run fails\n");
    state_->failed = true;
  }
  const bool ownFailure = state_->failed || state_->last_status == kStatusFailed;
  if (state_->sub_failed && !ownFailure) {
    std::fprintf(stderr, "  *** a sub-joint of the run failed; the run fails\n");
    if (state_->sub_message) ShowJointMessageAgain(state_->sub_message, state_->sub_message_type);
    state_->failed = true;
  }
  std::fflush(stderr);
  if (state_->failed && state_->last_status != kStatusFailed) ucmd_set_joint_status(kStatusFailed);
  if (outer_ && (state_->failed || state_->last_status == kStatusFailed)) {
    outer_->sub_failed = true;
    // The sub-joint's own message, or the one its own failed sub-joint passed on.
    outer_->sub_message = state_->last_message ? state_->last_message : state_->sub_message;
    outer_->sub_message_type = state_->last_message ? state_->last_message_type : state_->sub_message_type;
  }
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

QzRunTally qz_run_tally() {
  return g_run ? g_run->tally : QzRunTally{};
}

void qz_run_message_shown(int number, int type) {
  if (!g_run) return;
  ++g_run->tally.messages;
  g_run->unanswered.clear();
  g_run->last_message = number;
  g_run->last_message_type = type;
}

void qz_run_status_set(int status) {
  if (!g_run) return;
  g_run->last_status = status;
  if (status == kStatusFailed) ++g_run->tally.failures;
}
