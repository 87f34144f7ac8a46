// Message-then-status helpers and the extent check.
#include "applications/qelm-ron/common/joint_messages.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_running_request.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

constexpr int kMessageType = 1;  // every message of the cold-rolled connections
constexpr double kNoExtent = 0.01;

}  // namespace

void ShowJointMessage(JointMessageId message) { qz_joint_message(message, kMessageType); }

// Builds one line from three writes and flushes it at the end. The format must match the values it
// is given. vfprintf consumes the va_list, so a caller must not read from it again and still has
// to call va_end itself, as ReportRunCause does.
void ReportRunCauseV(const char* kind, int number, const char* outcome, const char* format, va_list values) {
  std::fprintf(stderr, "%s %d: ", kind ? kind : "request", number);
  std::vfprintf(stderr, format, values);
  std::fprintf(stderr, ": %s\n", outcome ? outcome : "nothing is made");
  std::fflush(stderr);
}

void ReportRunCause(const char* kind, int number, const char* outcome, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportRunCauseV(kind, number, outcome, format, args);
  va_end(args);
}

void ReportMessageCause(JointMessageId message, const char* outcome, const char* format, ...) {
  // Kind and number come from the request running at this moment, so inside a nested detail the
  // line names the detail, not the joint that called it.
  std::fprintf(stderr, "%s %d: message %d: ", qz_running_request_kind(), qz_running_request_number(), message);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  // Null and empty differ here: null prints the default outcome, while "" ends the line right
  // after the cause. ReportRunCauseV makes no such exception for an empty outcome.
  if (!outcome)
    std::fputs(": nothing is made\n", stderr);
  else if (*outcome)
    std::fprintf(stderr, ": %s\n", outcome);
  else
    std::fputc('\n', stderr);
  std::fflush(stderr);
}

int RunningRequestNumber(int n) { return qz_full_joint_number(qz_application_prefix(), n); }

void SetJointFailed(JointMessageId message) {
  qz_joint_message(message, kMessageType);
  qz_set_joint_status(CR_STATUS_FAILED);
}

int SetJointWarning(JointMessageId message) {
  qz_joint_message(message, kMessageType);
  return qz_set_joint_status(CR_STATUS_WARNING);
}

int CheckPartHasExtent(int part_id) {
  geo_extrema_s box;
  qz_part_extrema(part_id, &box);
  const double values[6] = {box.xmin, box.xmax, box.ymin, box.ymax, box.zmin, box.zmax};
  // The coordinates themselves are tested, not the differences between them: -0.0099 to 0.0099
  // counts as no extent, while a single 0.01 is enough to pass. The negated comparison also lets a
  // NaN pass.
  for (double v : values)
    if (!(std::fabs(v) < kNoExtent)) return 1;
  qz_joint_message(CR_MSG_PART_NOT_USABLE, kMessageType);
  return 0;
}
