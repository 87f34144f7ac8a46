// The run that names a line; see qz_running_request.h.
#include "libJointSub/qz_running_request.h"

#include "libJointSub/qz_joint_run.h"

namespace {

// The innermost run is one pair for the whole process. Each object saves the pair when built and
// puts it back when destroyed, so nested runs must end in the reverse order of their start.
int g_number = 0;
bool g_macro = false;

}  // namespace

QzRunningRequest::QzRunningRequest(int number, bool macro) : outer_number_(g_number), outer_macro_(g_macro) {
  g_number = number;
  g_macro = macro;
}

QzRunningRequest::~QzRunningRequest() {
  g_number = outer_number_;
  g_macro = outer_macro_;
}

int qz_running_request_number() { return g_number; }

const char* qz_running_request_kind() {
  if (g_number == 0) return "request";
  if (g_macro) return "macro";
  return qz_detail_number(g_number) > 0 ? "detail" : "joint";
}
