// A host refusal that the connection does not answer with a joint message fails the run, once for every connection:
// through hostsim, each way a run can meet a refusal, the status the host ends with and the line on standard error.
#include "libJointSub/qz_run_outcome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"
#include "tests/support/qz_test_link.h"

namespace {

// Runs small bodies against a simulated host and checks how QzHostRun judges them. Each Case goes
// through the link once; the statuses the host received and the refusal lines in the output are
// then compared with the case. A run is judged in its destructor, so the scope of the run object
// inside a body decides what counts towards it and when a status is sent. Two further tests cover
// the running tally and the table of model-changing commands.
const char kRefusedBeam[] = "  *** ucmd_create_beam: refused by the host (it answered 0); the run fails\n";

// A beam of the profile between two points.
int beam(const char* profile) {
  geo_point_s* a = nullptr;
  geo_point_s* b = nullptr;
  qz_point(&a, 0, 0, 0);
  qz_point(&b, 1000, 0, 0);
  return qz_beam(profile, a, b);
}

// One way a run can go, with what the host must have seen by its end.
struct Case {
  const char* name;
  std::function<void()> body;  // what the run does, inside a QzHostRun unless said
  std::vector<int> statuses;   // the statuses the host was sent, in order
  int lines;                   // refusal lines on standard error
};

// GoogleTest finds this overload by the argument's type and shows the case by its name instead of
// its bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RunOutcome : public ::testing::TestWithParam<Case> {};

TEST_P(RunOutcome, StatusAndLines) {
  const Case& c = GetParam();
  qz_test::ModelHost host;
  // A copy of its own, which the lambda then captures by value rather than reaching into the test
  // parameter.
  const std::function<void()> body = c.body;
  const qz_test::LinkRun run = host.run([body] {
    body();
    // Returned after the body, when its QzHostRun has already been judged; getting 7 back shows
    // that failing a run sets the status and leaves the result alone.
    return 7;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(run.result, 7) << "the result the connection gives is kept";
  // The number of status calls and the last status are compared together, so a status sent twice
  // is noticed even when both are 2.
  EXPECT_EQ(qz_test::calls_of(run, "ucmd_set_joint_status"), static_cast<int>(c.statuses.size())) << run.output;
  // The model answers 0 when no status was sent.
  EXPECT_EQ(host.model.last_status(), c.statuses.empty() ? 0 : c.statuses.back());
  int lines = 0;
  // Looks for the words shared by the refusal lines, whatever the command. The lines for a failed
  // sub-joint, an error or a lost output are worded differently and do not count.
  for (size_t at = run.output.find("refused by the host"); at != std::string::npos;
       at = run.output.find("refused by the host", at + 1))
    ++lines;
  EXPECT_EQ(lines, c.lines) << run.output;
  if (c.lines > 0) {
    // A case that expects lines must therefore refuse at least one beam, whatever else it refuses.
    EXPECT_NE(run.output.find(kRefusedBeam), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, RunOutcome,
                         ::testing::Values(Case{"ARefusedBeamFailsTheRun",
                                                [] {
                                                  // Needs a name: an unnamed temporary would be judged
                                                  // at the end of its own statement, before the beam
                                                  // is asked for.
                                                  const QzHostRun run;
                                                  beam("NOSUCH999");
                                                },
                                                {2},
                                                1},
                                           Case{"AMessageAfterTheRefusalIsThePartsAnswer",
                                                [] {
                                                  const QzHostRun run;
                                                  beam("NOSUCH999");
                                                  // The message empties the list of unanswered
                                                  // refusals, so the destructor finds nothing to name
                                                  // and sends no status.
                                                  qz_joint_message(553, 1);
                                                },
                                                {},
                                                0},
                                           Case{"AMessageBeforeTheRefusalAnswersNothing",
                                                [] {
                                                  const QzHostRun run;
                                                  // There is nothing to clear yet; the refusal that
                                                  // follows is still on the list when the run ends.
                                                  qz_joint_message(553, 1);
                                                  beam("NOSUCH999");
                                                },
                                                {2},
                                                1},
                                           Case{"AWarningSetAfterTheRefusalIsRaisedToFailed",
                                                [] {
                                                  const QzHostRun run;
                                                  beam("NOSUCH999");
                                                  // The last status is then 1, not 2, so the
                                                  // destructor still sends its own: 1, then 2.
                                                  qz_set_joint_status(1);
                                                },
                                                {1, 2},
                                                1},
                                           Case{"AFailureTheRunSetItselfIsNotSentAgain",
                                                [] {
                                                  const QzHostRun run;
                                                  beam("NOSUCH999");
                                                  // The destructor sends 2 only when the last status
                                                  // is something else, so the host sees one call. The
                                                  // refusal still gets its line.
                                                  qz_set_joint_status(2);
                                                },
                                                {2},
                                                1},
                                           Case{"EveryUnansweredRefusalHasItsLine",
                                                [] {
                                                  const QzHostRun run;
                                                  beam("NOSUCH999");
                                                  beam("NOSUCH998");
                                                  // The third refusal comes from another command, so
                                                  // three lines are expected but still a single
                                                  // status.
                                                  qz_part_union(90001, 90002);  // parts the host does not know
                                                },
                                                {2},
                                                3},
                                           Case{"ACreationTheHostMakesIsNoFailure",
                                                [] {
                                                  const QzHostRun run;
                                                  // A non-zero answer counts as a change and leaves
                                                  // the unanswered list empty.
                                                  beam("IPE200");
                                                },
                                                {},
                                                0},
                                           Case{"ARefusalOutsideARunIsOnlyTheCall", [] { beam("NOSUCH999"); }, {}, 0},
                                           // The sub-joint fails, then the run around it (which made its own
                                           // beam): before, it stood as done.
                                           Case{"ASubRunsFailureFailsTheRunAroundIt",
                                                [] {
                                                  const QzHostRun run;
                                                  {
                                                    // The inner braces end this run before the outer one
                                                    // goes on. Its destructor sends the first 2, marks
                                                    // the outer run and makes that one current again.
                                                    const QzHostRun nested;
                                                    beam("NOSUCH999");
                                                  }
                                                  // Succeeds and belongs to the outer run, so the
                                                  // second 2 can come only from the failed sub-run.
                                                  // The refusal stays on the nested run's list and is
                                                  // named once.
                                                  beam("IPE200");
                                                },
                                                {2, 2},
                                                1},
                                           Case{"ASubRunThatSetsFailedItselfFailsTheRunAroundIt",
                                                [] {
                                                  const QzHostRun run;
                                                  {
                                                    const QzHostRun nested;
                                                    // Remembered as the sub-run's last message; the
                                                    // outer run, having no failure of its own, shows 553
                                                    // again when it ends.
                                                    qz_joint_message(553, 1);
                                                    // The nested destructor has nothing to add to this
                                                    // 2, and the outer run sends the second. No command
                                                    // was refused, hence no refusal line.
                                                    qz_set_joint_status(2);
                                                  }
                                                },
                                                {2, 2},
                                                0},
                                           Case{"ASubRunsWarningLeavesTheRunAroundItAsItIs",
                                                [] {
                                                  const QzHostRun run;
                                                  {
                                                    const QzHostRun nested;
                                                    // Only a last status of 2, or a failure by the rule,
                                                    // is passed outwards, so the outer run sends
                                                    // nothing.
                                                    qz_set_joint_status(1);
                                                  }
                                                  beam("IPE200");
                                                },
                                                {1},
                                                0},
                                           Case{"AnErrorThatEndsTheRunFailsIt",
                                                [] {
                                                  // The try block stands outside the run, so unwinding
                                                  // destroys the run while the exception is still in
                                                  // flight: one uncaught exception against none at its
                                                  // start. Catching it here lets the body return and
                                                  // the 7 come back.
                                                  try {
                                                    const QzHostRun run;
                                                    beam("IPE200");
                                                    throw std::bad_alloc();
                                                  } catch (const std::bad_alloc&) {
                                                  }
                                                },
                                                {2},
                                                0},
                                           Case{"ALostOutputFailsTheRun",
                                                [] {
                                                  const QzHostRun run;
                                                  // Marks the current run as failed at once, so the
                                                  // call has to come while the run is alive. The
                                                  // destructor then sends 2 without a refusal line.
                                                  qz_run_output_lost(
                                                      "Kantrel.log",
                                                      "a symbolic link stands at its name and is not followed");
                                                },
                                                {2},
                                                0}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What the current run has come to so far, as code inside it reads it: the changes the host made and refused, the
// messages shown and the failures set, each counted for the innermost run alone; nothing outside a run.
TEST(RunOutcomeTally, CountsWhatTheInnermostRunHasComeTo) {
  // The expected counts must stay below 10, as each becomes one decimal digit of the result.
  const struct {
    const char* name;
    std::function<void()> body;  // inside a run
    int changes, refusals, messages, failures;
  } cases[] = {
      {"nothing", [] {}, 0, 0, 0, 0},
      {"a beam made", [] { beam("IPE200"); }, 1, 0, 0, 0},
      {"a beam refused, then a message", [] {
         beam("NOSUCH999");
         // Answers the refusal for the run's verdict but does not take it out of the tally, which
         // still holds 1 refusal beside the 1 message.
         qz_joint_message(553, 1);
       }, 0, 1, 1, 0},
      {"failed, and a warning", [] {
         // A warning is not counted; the failures rise by the 2 that follows.
         qz_set_joint_status(1);
         qz_set_joint_status(2);
       }, 0, 0, 0, 1},
      {"a sub-run's own beam and message", [] {
         // Its tally goes with it when the body returns, so the outer run, read afterwards, still
         // shows zeros.
         const QzHostRun nested;
         beam("IPE200");
         qz_joint_message(553, 1);
       }, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    const std::function<void()> body = c.body;
    // The body runs in the process the link serves: the tally comes back as its result, a decimal digit each.
    const qz_test::LinkRun run = host.run([body] {
      const QzHostRun run;
      body();
      // Taken as a copy while the run is still current; its destructor deletes the state that
      // holds the counts.
      const QzRunTally t = qz_run_tally();
      // A refused beam followed by a message gives 0 * 1000 + 1 * 100 + 1 * 10 + 0 = 110.
      return t.changes * 1000 + t.refusals * 100 + t.messages * 10 + t.failures;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(run.result, c.changes * 1000 + c.refusals * 100 + c.messages * 10 + c.failures) << run.output;
  }
  // No run is current in the test itself, so this is a default tally with its four counts at 0.
  const QzRunTally outside = qz_run_tally();
  EXPECT_EQ(outside.changes + outside.refusals + outside.messages + outside.failures, 0);
}

// Every command of the rule's table is one of the host's (a name spelled wrong would never match), and the
// commands that only read or set what is not the model are not in it.
TEST(RunOutcomeTable, NamesOnlyHostCommandsThatChangeTheModel) {
  std::vector<std::string> commands;
// The three entry macros turn each entry of the included list into its name as text, so the names
// come from the list itself and not from a second copy here.
#define HOST_COMMAND(name, result, ...) commands.push_back(#name);
#define HOST_COMMAND0(name, result) commands.push_back(#name);
#define HOST_COMMAND_VARIABLE(name, result) commands.push_back(#name);
// The parameter macros expand to nothing, since the entry macros drop the parameters and keep the
// name.
#define HC_V(bytes, type)
#define HC_S(bytes, type)
#define HC_P(bytes, type)
#include "hostlink/host_commands.def"
  int changing = 0;
  for (const std::string& c : commands) changing += qz_command_changes_model(c.c_str()) ? 1 : 0;
  // The number of entries in the rule's table. A misspelt entry matches no host command and lowers
  // the count, and a command added to the table needs this number raised.
  EXPECT_EQ(changing, 39);
  for (const char* c : {"ucmd_create_beam", "ucmd_create_part_cut", "ucmd_modify_part_object", "ucmd_move_object",
                        "ucmd_create_joint", "ucmd_modify_bolt_parts", "ucmdModifyWelding"})
    EXPECT_TRUE(qz_command_changes_model(c)) << c;
  for (const char* c : {"ucmd_set_joint_status", "ucmd_insert_attribute", "ucmd_update_attribute", "ucmd_delobj",
                        "ucmd_select_part", "ucmd_ebene", "ucmdCreateMacro", "no_such_command"})
    EXPECT_FALSE(qz_command_changes_model(c)) << c;
}

}  // namespace
