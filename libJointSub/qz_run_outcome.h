// What a run of the host's request (a joint, a detail or a macro it asked for) comes to beyond what its connection code says:
// a host refusal or a lost output is not a success.
//
// The rule, once for every connection: a creation, modification or union that the host refuses (one of the
// commands of the table in the source, to which the host answers 0) and that the connection does not handle itself
// fails the run. A connection handles a refusal by telling the user: a joint message shown after the refusal, before the
// run ends, answers every refusal since the last one. At the end of the run each refusal left unanswered is named
// on standard error in one line (the command and the host's answer: the link carries no reason of the host's), and
// the run's status is set to failed (2), unless the last status the run set was that already; the result the
// connection gives is kept. An output file that the run could not write (qz_run_output_lost) fails it the same way.
//
// Every served request runs inside a QzHostRun; a sub-joint that the host runs nested inside the creation of it
// has its own, and calls made outside any run (a test driving the joint API alone) are only the calls. A nested run
// that ends failed (its last status 2, or failed by the rule) fails the run around it too, whether or not that run
// explodes the sub-joint afterwards: at the end of the outer run one line on standard error says so and the last
// joint message the sub-joint showed is shown again for the outer run, unless the outer run failed on its own. A
// run left by an exception (one that the served command's boundary then catches) fails likewise, with its line.
#pragma once

class QzHostRun {
 public:
  QzHostRun();
  ~QzHostRun();  // judges the run as above
  QzHostRun(const QzHostRun&) = delete;
  QzHostRun& operator=(const QzHostRun&) = delete;

  // Refusals of the run not answered by a joint message so far.
  int UnansweredRefusals() const;
  // Whether the run has failed so far by this rule.
  bool Failed() const;

  struct State;

 private:
  State* state_;
  State* outer_;
  int exceptions_;  // exceptions in flight when the run began
};

// What the current run (the innermost) has come to so far, for code inside it that drives a flow whose own result
// does not tell (a flow that returns nothing, or an id of what it found): the model-changing commands of the table
// below that the host carried out and that it refused, the joint messages shown and the times the status failed (2)
// was set. All 0 outside any run. A sub-joint's run keeps its own; the run around it counts the sub-joint's
// creation.
struct QzRunTally {
  int changes = 0;
  int refusals = 0;
  int messages = 0;
  int failures = 0;
};
QzRunTally qz_run_tally();

// Whether the command is one of the table's: it creates, changes or joins model objects.
bool qz_command_changes_model(const char* command);

// An output file of the run that could not be written: named on standard error with why, and the run fails.
void qz_run_output_lost(const char* file, const char* why);

// Kept up to date by the joint API: a joint message was shown; a status was set.
void qz_run_message_shown(int number, int type);
void qz_run_status_set(int status);
