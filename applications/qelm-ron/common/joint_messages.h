// Joint messages and status of the cold-rolled connections: the user sees a
// numbered message (the host owns its text, "joint_msg_<N>" of the group
// "joint") and the running joint gets a status, 2 failed or 1 warning.
// The message always comes first; nothing here reads what the host answers.
#pragma once

#include <cstdarg>

using JointMessageId = int;

enum : int {
  CR_STATUS_WARNING = 1,
  CR_STATUS_FAILED = 2,
  CR_MSG_GALVANISING_NOT_ALLOWED = 555,
  CR_MSG_PART_NOT_USABLE = 30051,
};

// Shows the message; the status stays as it is.
void ShowJointMessage(JointMessageId message);
// Shows the message, then sets status 2.
void SetJointFailed(JointMessageId message);
// Shows the message, then sets status 1. The int carries no meaning.
int SetJointWarning(JointMessageId message);
// The cause of a refusal where the joint message shows a wider case or another one (the message stays as the
// user knows it): one line on standard error, "<kind> <number>: <cause>: <outcome>", kind "joint", "detail" or
// "macro" and the request's full number (23 x 10,000,000 + n; a detail's n is its number + 1000).
void ReportRunCause(const char* kind, int number, const char* outcome, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
// The same with the cause's values taken as a va_list, for a refusal helper that passes on a format of its own
// callers (so the compiler checks each caller's format against its values).
void ReportRunCauseV(const char* kind, int number, const char* outcome, const char* format, va_list values)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 0)))
#endif
    ;
// The cause of a joint message that the run shows for a case its number's text does not name (a refusal of the
// product's own that keeps the number the host and the firm's files know): one line on standard error,
// "<kind> <number>: message <M>: <cause>: <outcome>", naming the joint, detail or macro running now
// (qz_running_request.h); an empty outcome leaves ": <outcome>" out (the cause says it), a null one is "nothing is
// made". hostsim shows the cause as that message's text. The message itself is shown as always, by the caller.
void ReportMessageCause(JointMessageId message, const char* outcome, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
// The full number of the running request's joint or detail n of the current application.
int RunningRequestNumber(int n);
// 1 when the part's box in the current plane has any value of 0.01 or more in
// size; otherwise message 30051 and 0, the status left as it was. A part the
// host does not know has an all-zero box.
int CheckPartHasExtent(int part_id);
