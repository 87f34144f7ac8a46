// The joint, detail or macro that the process is running now, so that a line it prints about the run can name it
// the way the host knows it ("joint 230000004", "detail 230001005", "macro 230000009"). A run that runs another (a
// joint's sub-joint or detail, a detail a macro asks for) names the inner one until it ends.
#pragma once

// Marks a run for as long as the object lives: the number as the host asked for it (prefix x 10,000,000 + n; a
// detail's n is its number + 1000), and whether it is a macro.
class QzRunningRequest {
 public:
  QzRunningRequest(int number, bool macro);
  ~QzRunningRequest();
  QzRunningRequest(const QzRunningRequest&) = delete;
  QzRunningRequest& operator=(const QzRunningRequest&) = delete;

 private:
  int outer_number_;
  bool outer_macro_;
};

// The innermost run's number; 0 outside every run.
int qz_running_request_number();
// How a line names the innermost run: "joint", "detail" or "macro" ("request" outside every run).
const char* qz_running_request_kind();
