// The report of a request: each kind of object in one line, a sub-joint's objects under it, messages with their
// texts, and the reason a request that made nothing gives.
#include "hostsim/request_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/joint_on_rafter_for_tests.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

class RequestReport : public ::testing::Test {
 protected:
  Model m{&test_catalogue()};
  int rafter = 0, purlin = 0, joint = 0;
  RequestOutcome outcome;

  void SetUp() override {
    const JointOnRafter ids = add_joint_on_rafter(m, 200);
    rafter = ids.rafter;
    purlin = ids.purlin;
    joint = ids.joint;
    outcome.request.kind = Request::Joint;
    outcome.request.number = 230000004;
    outcome.request.primary = rafter;
    outcome.request.secondaries = {purlin};
    outcome.object = joint;
    outcome.replied = true;
    outcome.result = 1;  // a joint that did its work answers 1
    outcome.program = "joints";
  }
  // Runs make while the joint is the running one: what it adds is the joint's.
  template <typename Make>
  void as_joint(int id, const Make& make) {
    m.push_running_joint(id);
    make();
    m.pop_running_joint();
  }
  // A fresh model with the joint on its rafter, and that joint's outcome, as at the test's start.
  void start_again() {
    m = Model(&test_catalogue());
    outcome = RequestOutcome{};
    SetUp();
  }
  // The outcome made nothing, for the reason `why` (which the report's last line gives), `explained` or not.
  void expect_made_nothing(const std::string& name, const std::string& why, bool explained) {
    EXPECT_EQ(why_nothing(m, outcome), why) << name;
    EXPECT_EQ(nothing_explained(m, outcome), explained) << name;
    const std::vector<std::string> lines = report_lines(m, outcome);
    EXPECT_EQ(lines.back(), "made nothing: " + why) << name;
  }
  // An M16 8.8 bolt group of kind 110, 100 long in holes of 18, at `positions` through `parts`.
  static BoltGroup m16_group(std::vector<Vec> positions, std::vector<int> parts) {
    BoltGroup g;
    g.standard = "8.8XOX";
    g.diameter = 16;
    g.hole = 18;
    g.length = 100;
    g.kind = 110;
    g.positions = std::move(positions);
    g.parts = std::move(parts);
    return g;
  }
  int cleat() {
    Part c;
    c.profile = "L150*90*8";
    c.name = "CLEAT";
    c.points = {{-90, -75, 150}, {-90, 105, 150}};
    return m.add_part(c);
  }
};

TEST_F(RequestReport, EachObjectIsOneLineOfWhatAUserChecks) {
  int c = 0, bolts = 0, holes = 0, weld = 0;
  as_joint(joint, [&] {
    c = cleat();
    const BoltGroup g = m16_group({{0, -40, 150}, {0, 40, 150}}, {rafter, c});
    bolts = m.add_bolt_group(g);
    BoltGroup h = g;
    h.kind = kHolesOnlyKind;
    h.diameter = 12;
    h.hole = 14;
    h.positions = {{100, 0, 150}};
    h.parts = {purlin};
    holes = m.add_bolt_group(h);
    Weld w;
    w.main_part = c;
    w.secondary_part = rafter;
    w.size = 6;
    w.points = {{0, 0, 150}};
    weld = m.add_weld(w);
  });
  EXPECT_EQ(object_line(m, c), "part " + std::to_string(c) + " CLEAT L150*90*8, 180 mm");
  EXPECT_EQ(object_line(m, bolts), "bolt group " + std::to_string(bolts) + ": 2 x M16 8.8XOX, 100 mm, hole 18, through " +
                                       std::to_string(rafter) + ", " + std::to_string(c));
  EXPECT_EQ(object_line(m, holes), "holes " + std::to_string(holes) + ": 1 x 14 mm, through " + std::to_string(purlin));
  EXPECT_EQ(object_line(m, weld),
            "weld " + std::to_string(weld) + ": 6 mm, " + std::to_string(c) + " to " + std::to_string(rafter));
  const std::vector<int> made = objects_made(m, joint);
  EXPECT_EQ(made, (std::vector<int>{c, bolts, holes, weld}));
  const std::vector<std::string> lines = report_lines(m, outcome);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "status: done (0)");
  EXPECT_EQ(lines[1], "made:");
  EXPECT_EQ(lines[2], "  " + object_line(m, c));
  EXPECT_EQ(why_nothing(m, outcome), "");
}

// A bolt group that was there before the run and that the run's parts joined is shown with what the run added,
// so a request that bolts only through groups it found does not look boltless; a group left alone is not shown.
TEST_F(RequestReport, GroupsTheRunAddedPartsToAreShownWithWhatItAdded) {
  BoltGroup g = m16_group({{0, -40, 150}}, {rafter});
  const int found = m.add_bolt_group(g);
  g.positions = {{0, 40, 150}};
  const int untouched = m.add_bolt_group(g);
  const std::map<int, std::vector<int>> before = group_parts(m);
  int c = 0;
  as_joint(joint, [&] { c = cleat(); });
  m.bolt_group(found)->parts.push_back(c);
  outcome.joined = groups_joined(before, m);
  ASSERT_EQ(outcome.joined.size(), 1u);
  EXPECT_EQ(outcome.joined[0].first, found);
  EXPECT_EQ(outcome.joined[0].second, std::vector<int>{c});
  const std::vector<std::string> lines = report_lines(m, outcome);
  const auto at = std::find(lines.begin(), lines.end(), "joined:");
  ASSERT_NE(at, lines.end());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "  " + object_line(m, found) + "; added " + std::to_string(c));
  for (const std::string& line : lines) EXPECT_EQ(line.find("bolt group " + std::to_string(untouched)), std::string::npos);
  // Joining a group is doing something: the run is not reported as having made nothing.
  RequestOutcome only_joined = outcome;
  only_joined.object = 0;
  EXPECT_EQ(why_nothing(m, only_joined), "");
}

// What a sub-joint made is listed under it, indented, and counts as the request's.
TEST_F(RequestReport, ASubJointsObjectsFollowItIndented) {
  int sub = 0, inner = 0, after = 0;
  as_joint(joint, [&] {
    Joint s;
    s.number = 230000023;
    s.primary = purlin;
    sub = m.add_joint(s);
    as_joint(sub, [&] { inner = cleat(); });
    after = cleat();
  });
  EXPECT_EQ(objects_made(m, joint), (std::vector<int>{sub, inner, after}));
  const std::vector<std::string> lines = report_lines(m, outcome);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].rfind("  joint " + std::to_string(sub) + ": 230000023 on " + std::to_string(purlin), 0), 0u)
      << lines[2];
  EXPECT_EQ(lines[3], "    " + object_line(m, inner));
  EXPECT_EQ(lines[4], "  " + object_line(m, after));
}

// A request that made nothing says why; each case alone, as the user would meet it.
TEST_F(RequestReport, ARequestThatMadeNothingSaysWhy) {
  const struct {
    const char* name;
    void (*set)(RequestOutcome*, Model*);
    const char* why;
  } cases[] = {
      {"a message with its listed text",
       [](RequestOutcome* o, Model*) { o->log = {"message joint joint_msg_505 1", "status 2"}; },
       "message 505: the second purlin (purlin 1) is upside down where the joint does not allow it"},
      {"the model's own text of the message",
       [](RequestOutcome* o, Model* m) {
         m->set_translation("joint", "joint_msg_505", "purlin 2 is upside down");
         o->log = {"message joint joint_msg_505 1"};
       },
       "message 505: purlin 2 is upside down"},
      {"a message hostsim's list lacks",
       [](RequestOutcome* o, Model*) { o->log = {"message joint joint_msg_999999 1"}; },
       "message 999999: (no text in hostsim's list: hostsim/joint_message_list.def)"},
      {"no such entry in the shipped joints",
       [](RequestOutcome* o, Model*) { o->no_entry = true; },
       "the process (joints) has no such joint"},
      {"no such entry in the shipped joints, a number of the harness's range",
       [](RequestOutcome* o, Model*) {
         o->no_entry = true;
         o->request.number = 230000160;
       },
       "the process (joints) has no such joint; the test entries (joints 150 to 199, details 40 to 60, macros 90 "
       "to 100) are in the joints harness: a model names it with \"program\": \"joints_harness\", or run with "
       "--program <build>/tests/joints_harness"},
      {"no such entry in the harness",
       [](RequestOutcome* o, Model*) {
         o->no_entry = true;
         o->program = "joints_harness";
       },
       "the process (joints_harness) has no such joint"},
      {"a harness test entry's number to the shipped process",
       [](RequestOutcome* o, Model*) {
         o->request.number = 230000157;
         o->result = 0;  // the empty entry's answer
       },
       "joint 230000157 is a number the shipped process leaves empty for the harness's test entries; the test "
       "entries (joints 150 to 199, details 40 to 60, macros 90 to 100) are in the joints harness: a model names it "
       "with \"program\": \"joints_harness\", or run with --program <build>/tests/joints_harness"},
      {"a joint number without its prefix",
       [](RequestOutcome* o, Model*) { o->request.number = 4; },
       "joint 4 has no prefix: the process hands a joint of prefix 0 to the host's own application (the firm's "
       "joints are 23 x 10,000,000 + n, such as 230000004)"},
      {"a refusal of the host",
       [](RequestOutcome* o, Model*) { o->refusals = {"ucmd_create_beam: unknown profile 'X'"}; },
       "the host refused ucmd_create_beam: unknown profile 'X'"},
      {"no answer", [](RequestOutcome* o, Model*) { o->replied = false; }, "the process did not answer"},
      {"a failed status without a message",
       [](RequestOutcome*, Model* m) { m->set_joint_status(m->joints().begin()->first, 2); },
       "status failed (2) without a message"},
      {"the process's own error line",
       [](RequestOutcome* o, Model*) {
         o->errors = "plate cleat joint: secondary 5011 has no twin: nothing made\n";
         o->output = "jcmd_run_standard_joint started \nkind=3\n";
       },
       "the process reported: plate cleat joint: secondary 5011 has no twin: nothing made"},
      {"the last lines the process printed of its own",
       [](RequestOutcome* o, Model*) {
         o->output = "jcmd_run_standard_joint started \nFile Name = a\\cr\\b.dat\norder=1011 1012\n\n"
                     "same_depth=3\nPart Profile OK\t\t\njcmd_run_standard_joint result = 1\n";
       },
       "the process printed: order=1011 1012 / same_depth=3"},
      {"an error line printed before the last lines",
       [](RequestOutcome* o, Model*) {
         o->output = "mcmd_run_macro 230000096\nERROR: Invalid Tie Angle\nangle=0.000\nclear=80.000\n";
       },
       "the process reported: ERROR: Invalid Tie Angle"},
      {"a test entry of the harness that prints what it works out",
       [](RequestOutcome* o, Model*) {
         o->program = "joints_harness";
         o->request.number = 230000166;
         o->output = "jcmd_run_standard_joint started \nsame_depth=3\neaves_beam=0\n";
       },
       "joint 230000166 is a test entry of the joints harness, which prints what it works out and makes nothing; it "
       "printed: same_depth=3 / eaves_beam=0"},
      {"a failed status and the process's words",
       [](RequestOutcome* o, Model* m) {
         m->set_joint_status(m->joints().begin()->first, 2);
         o->errors = "tie end: no bay\n";
       },
       "the process reported: tie end: no bay"},
      {"a joint handed to the host's own application",
       [](RequestOutcome* o, Model*) { o->forwarded = {103}; },
       "the process handed joint 103 to the host's own application, which hostsim keeps as received and does "
       "not build"},
      {"what the model says of a case the process leaves silent",
       [](RequestOutcome* o, Model*) {
         o->output = "Part Profile OK\n";
         o->request.nothing_because = "type 0: the section does not cross the rail";
       },
       "the process gave no reason; the model expects that: type 0: the section does not cross the rail"},
      {"the process says it has no entry for the mode",
       [](RequestOutcome* o, Model*) {
         o->request.mode = 2;
         o->errors = "joint 230000004: this process has no entry for the joint with two bolt records (the modes "
                     "other than 1 and 9); it is built with one bolt record (mode 1): nothing is made\n";
       },
       "the process reported: joint 230000004: this process has no entry for the joint with two bolt records (the "
       "modes other than 1 and 9); it is built with one bolt record (mode 1): nothing is made"},
      {"the shipped process says it has no entry for a harness number: where the entry is",
       [](RequestOutcome* o, Model*) {
         o->request.number = 230000157;
         o->result = 0;
         o->errors = "joint 230000157: this process has no entry for the joint: nothing is made\n";
       },
       "the process reported: joint 230000157: this process has no entry for the joint: nothing is made; the test "
       "entries (joints 150 to 199, details 40 to 60, macros 90 to 100) are in the joints harness: a model names it "
       "with \"program\": \"joints_harness\", or run with --program <build>/tests/joints_harness"},
      {"a table row too long to be a row",
       [](RequestOutcome* o, Model*) {
         o->errors = "P\\cr\\TERNIK_Restraint.dat:2: a line of 1126441 characters is too long to be a row (a row "
                     "holds at most 16384): it is not read\n";
       },
       "the process reported: P\\cr\\TERNIK_Restraint.dat:2: a line of 1126441 characters is too long to be a row "
       "(a row holds at most 16384): it is not read"},
      {"mode 9: the bolt-list entry",
       [](RequestOutcome* o, Model*) {
         o->request.mode = 9;
         o->output = "jcmd_run_standard_joint started \njcmd_run_standard_joint result = 0\n";
       },
       "mode 9 runs the joint's bolt-list entry, which makes nothing; mode 1 (one bolt record) or another mode (two "
       "bolt records) builds the joint"},
      {"nothing at all", [](RequestOutcome*, Model*) {}, "the process gave no reason"},
  };
  for (const auto& c : cases) {
    start_again();
    c.set(&outcome, &m);
    expect_made_nothing(c.name, c.why, std::string(c.name) != "nothing at all");
  }
}

// What the process said of why it made nothing, before the message it led to or as that message's own account.
TEST_F(RequestReport, TheProcesssAccountOfWhyNothingWasMadeIsShownWithItsMessage) {
  const struct {
    const char* name;
    std::vector<std::string> log;
    int macro;   // the macro request's number; 0: the fixture's joint
    int result;  // the process's answer
    const char* errors;
    const char* why;
  } cases[] = {
      {"the cause before the message it led to: a data folder not set",
       {"message joint joint_msg_506 1"}, 0, 1,
       "Zsleeve.dat: no data folder is set (QZ_PROFDB, QZ_APPLICATIONS)\n",
       "the process reported: Zsleeve.dat: no data folder is set (QZ_PROFDB, QZ_APPLICATIONS); message 506: a "
       "purlin's profile (or the lipped-C rafter's, for the stays) is not in the sleeve table Zsleeve.dat"},
      {"the cause before the message it led to: a table that cannot be opened, said once",
       {"message joint joint_msg_506 1"}, 0, 1,
       "x\\cr\\Zsleeve.dat:3: a line of 2 fields, 24 expected, is skipped\n"
       "x\\cold_rolled\\Zsleeve.dat: the table cannot be opened (No such file or directory)\n"
       "x\\cold_rolled\\Zsleeve.dat: the table cannot be opened (No such file or directory)\n",
       "the process reported: x\\cold_rolled\\Zsleeve.dat: the table cannot be opened (No such file or directory); "
       "message 506: a purlin's profile (or the lipped-C rafter's, for the stays) is not in the sleeve table "
       "Zsleeve.dat"},
      {"the cause before the message it led to: a table without the member's row, after its not opening",
       {"message joint joint_msg_101152 1"}, 230000006, 1,
       "x\\cold_rolled\\NormRoof.dat: the table cannot be opened (No such file or directory)\n"
       "x\\cold_rolled\\NormRoof.dat: no usable row for the purlin profile 'Z1': no tie is made\n",
       "the process reported: x\\cold_rolled\\NormRoof.dat: the table cannot be opened (No such file or directory); "
       "the process reported: x\\cold_rolled\\NormRoof.dat: no usable row for the purlin profile 'Z1': no tie is "
       "made; message 101152: the tie tables give the purlin no row or the bay no tie count, or more tie positions "
       "than fit"},
      {"the cause before the message it led to: a refusal that says its own cause, ending in \"nothing made\"",
       {"message joint joint_msg_100752 1"}, 230000009, 0,
       "Macro Bolt Id1011\n"
       "tie rod macro: 1011 and 1012 are purlins, not the bolt groups the bolt form takes: nothing made\n",
       "the process reported: tie rod macro: 1011 and 1012 are purlins, not the bolt groups the bolt form takes: "
       "nothing made; message 100752: a bolt of the tie rod's end is missing"},
      // The process's account naming the request itself first, where the run showed one message: the cause of
      // that message, which names a wider case (before: the cause, then the message with its own text).
      {"the cause of the one message, as the process's account naming the request first gives it",
       {"message joint joint_msg_23359 1"}, 230000016, 0,
       "joint x: not a cause\nmacro : not a cause either\n"
       "macro 230000016: the \"selectiontype\" attribute is not set: no strut is made\n",
       "message 23359: the \"selectiontype\" attribute is not set: no strut is made"},
      {"an account naming another request, or beside two messages, is a cause of its own",
       {"message joint joint_msg_23359 1", "message joint joint_msg_23360 1"}, 230000016, 0,
       "macro 230000016: the picks are one: no strut is made\n"
       "joint 230000016: not this request: nothing is made\n",
       "the process reported: macro 230000016: the picks are one: no strut is made; the process reported: joint "
       "230000016: not this request: nothing is made; message 23359: the macro's inputs are of the wrong kind, "
       "missing, or without a point; message 23360: spread along the bay: the eaves member is the longer"},
      {"an account naming a number that only ends as the request's does",
       {"message joint joint_msg_23359 1"}, 230000016, 0,
       "macro 1230000016: another macro: nothing is made\n",
       "the process reported: macro 1230000016: another macro: nothing is made; message 23359: the macro's inputs are "
       "of the wrong kind, missing, or without a point"},
      // A number shown for a case its text does not name: the process's account of the message is its text, once
      // however often it is shown, and is not told again as a cause of its own.
      {"the message's cause as the process gave it, for a number whose text names another case",
       {"message joint joint_msg_25315 1", "message joint joint_msg_25315 1"}, 0, 0,
       "joint 230000004: message 25315: purlin 1011, fitted at its end gap, reaches x -4000.0 to -8.0, "
       "short of the WL170 cleat's bolt: the bolt at x 0.0 would miss it by 8.0 mm: no cleat\n",
       "message 25315: purlin 1011, fitted at its end gap, reaches x -4000.0 to -8.0, short of the WL170 cleat's "
       "bolt: the bolt at x 0.0 would miss it by 8.0 mm: no cleat"},
      {"several causes of one message, each once; another message keeps its own text",
       {"message joint joint_msg_554 1", "message joint joint_msg_505 1"}, 0, 1,
       "joint 230000004: message 554: no stay on side 1: a bolt under its leg\n"
       "joint 230000004: message 554: no stay on side 2: a bolt under its leg\n"
       "joint 230000004: message 554: no stay on side 1: a bolt under its leg\n",
       "message 554: no stay on side 1: a bolt under its leg; no stay on side 2: a bolt under its leg; message 505: "
       "the second purlin (purlin 1) is upside down where the joint does not allow it"},
      {"an account of a message the run did not show is a cause of its own",
       {"message joint joint_msg_505 1"}, 0, 1,
       "joint 230000004: message 504: the webs face apart: nothing is made\n",
       "the process reported: joint 230000004: message 504: the webs face apart: nothing is made; message 505: the "
       "second purlin (purlin 1) is upside down where the joint does not allow it"},
  };
  for (const auto& c : cases) {
    start_again();
    outcome.log = c.log;
    if (c.macro != 0) {
      outcome.request.kind = Request::Macro;
      outcome.request.number = c.macro;
    }
    outcome.result = c.result;
    outcome.errors = c.errors;
    expect_made_nothing(c.name, c.why, true);
  }
}

// Files written and an inquiry's text are what such a run makes.
TEST_F(RequestReport, FilesWrittenOrAnInquiryAreNotNothing) {
  outcome.files = {"CONTRACT.wdx", "QELM-RONReport.log"};
  EXPECT_EQ(why_nothing(m, outcome), "");
  const std::vector<std::string> lines = report_lines(m, outcome);
  EXPECT_EQ(lines, (std::vector<std::string>{"status: done (0)", "wrote:", "  CONTRACT.wdx", "  QELM-RONReport.log"}));
  RequestOutcome inquiry;
  inquiry.request.kind = Request::Inquire;
  inquiry.request.number = rafter;
  inquiry.replied = true;
  EXPECT_EQ(why_nothing(m, inquiry), "");
  EXPECT_TRUE(report_lines(m, inquiry).empty());
}

// Every message and refusal is on the console whatever the run made or wrote, and a failed status says why: the
// messages and refusals shown, else the process's own error line.
TEST_F(RequestReport, EveryMessageIsShownAndAFailedStatusSaysWhy) {
  const std::string message = "message 505: the second purlin (purlin 1) is upside down where the joint does not allow it";
  const std::string refusal = "the host refused ucmd_create_beam: unknown profile 'X'";
  const struct {
    const char* name;
    bool made, wrote, failed;
    std::vector<std::string> log, refusals;
    std::string errors;
    std::vector<std::string> shown;  // the lines after the status line and what was made or written
    std::string why_failed;
  } cases[] = {
      {"files written and a message", false, true, false, {"message joint joint_msg_505 1"}, {}, "",
       {message}, ""},
      {"objects made, a refusal and a failed status", true, false, true, {}, {"ucmd_create_beam: unknown profile 'X'"},
       "", {refusal}, refusal},
      {"objects made, a failed status and an error line", true, false, true, {}, {},
       "ERROR: no cleat table\nrow 7\n", {"failed: the process reported: ERROR: no cleat table"},
       "the process reported: ERROR: no cleat table"},
      {"files written, a failed status and no reason", false, true, true, {}, {}, "",
       {"failed: the process gave no message and printed no reason"},
       "the process gave no message and printed no reason"},
      {"objects made, done, no message", true, false, false, {}, {}, "", {}, ""},
  };
  for (const auto& c : cases) {
    start_again();
    if (c.made) as_joint(joint, [&] { cleat(); });
    if (c.wrote) outcome.files = {"CONTRACT.wdx"};
    if (c.failed) m.set_joint_status(joint, 2);
    outcome.log = c.log;
    outcome.refusals = c.refusals;
    outcome.errors = c.errors;
    std::vector<std::string> lines = report_lines(m, outcome);
    // The status line, then "made:" or "wrote:" and its one line.
    ASSERT_GE(lines.size(), 3u) << c.name;
    EXPECT_EQ(lines[0], "status: " + status_text(c.failed ? 2 : 0)) << c.name;
    std::vector<std::string> rest;
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i] != "made:" && lines[i] != "wrote:" && lines[i].rfind("  ", 0) != 0) rest.push_back(lines[i]);
    EXPECT_EQ(rest, c.shown) << c.name;
    EXPECT_EQ(why_nothing(m, outcome), "") << c.name;
    EXPECT_EQ(why_failed(m, outcome), c.why_failed) << c.name;
  }
}

// The message of a sub-joint reads as its family says when the request's family has no row for it.
TEST_F(RequestReport, MessagesReadAsTheRequestsOwnEntryOrItsSubJointsSay) {
  outcome.request.kind = Request::Macro;
  outcome.request.number = 230000006;
  as_joint(joint, [&] {
    Joint s;
    s.number = 230000023;
    s.primary = purlin;
    m.add_joint(s);
  });
  outcome.log = {"message joint joint_msg_504 1", "message joint joint_msg_100507 1", "ucmd_message: Pick a purlin",
                 "ucmd_create_screw: bolt group 1050 8.8XOX with 1 bolts"};
  EXPECT_EQ(message_lines(m, outcome),
            (std::vector<std::string>{"message 504: no strut for the bay: the strut type or case is refused",
                                      "message 100507: a strut cleat without the wire flag: a listed wire pair meets a "
                                      "side-rail strut cleat",
                                      "host message: Pick a purlin"}));
}

TEST_F(RequestReport, TheAnswerLineStaysAsHostsimHasAlwaysPrintedIt) {
  as_joint(joint, [&] { cleat(); });
  outcome.result = 1021;
  EXPECT_EQ(answer_line(m, outcome, 0), "joint 230000004 (id " + std::to_string(joint) +
                                            ", mode 1, primary " + std::to_string(rafter) +
                                            ", 1 secondaries): answered, result 1021, made 1 objects");
  outcome.request.kind = Request::Macro;
  outcome.request.number = 230000018;
  outcome.replied = false;
  EXPECT_EQ(answer_line(m, outcome, 2),
            "macro 230000018 (object " + std::to_string(joint) + ", 2 inputs): no answer, result 1021, made 1 objects");
}

// A joint answers 1 when done and 0 when it made nothing or failed: the status line and the summary take an answer
// of 0 as failed whatever status the joint set (before: "done (0)" after its messages 550/551, and "warning (1)" for a
// joint that set 1 and answered 0). A macro that made something keeps the status it set whatever it answered (the
// transfer answers 0 when done); one that answered 0 and made nothing is shown failed below.
TEST_F(RequestReport, AJointThatAnswersZeroFailed) {
  const struct {
    const char* name;
    Request::Kind kind;
    bool replied;
    int result, own, shown;
  } cases[] = {
      {"joint answered 1, done", Request::Joint, true, 1, 0, 0},
      {"joint answered 1, warning", Request::Joint, true, 1, 1, 1},
      {"joint answered 0, no status of its own", Request::Joint, true, 0, 0, 2},
      {"joint answered 0 after a warning", Request::Joint, true, 0, 1, 2},
      {"joint answered 0, failed", Request::Joint, true, 0, 2, 2},
      {"joint never answered (the host failed it)", Request::Joint, false, 0, 2, 2},
      {"macro answered 0, done", Request::Macro, true, 0, 0, 0},
      {"macro answered 0, failed", Request::Macro, true, 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    as_joint(joint, [&] { cleat(); });
    outcome.request.kind = c.kind;
    outcome.replied = c.replied;
    outcome.result = c.result;
    m.set_joint_status(joint, c.own);
    EXPECT_EQ(run_status(m, outcome), c.shown);
    EXPECT_EQ(report_lines(m, outcome).front(), "status: " + status_text(c.shown));
  }
}

// A macro that answers 0 and makes nothing refused, most often with a message: shown failed as a joint that answered
// 0 is (before: "status: done (0)" above "made nothing: message 23354 ..."), while the model keeps the status the
// macro set. The transfer answers 0 when done and writes its files; a macro that answered 1 keeps its own status.
TEST_F(RequestReport, AMacroThatAnswersZeroAndMakesNothingFailed) {
  const struct {
    const char* name;
    int result;
    bool made, wrote;
    int own, shown;
  } cases[] = {
      {"answered 0 after a message, made nothing", 0, false, false, 0, 2},
      {"answered 0 with a warning, made nothing", 0, false, false, 1, 2},
      {"answered 0, wrote its files (the transfer, done)", 0, false, true, 0, 0},
      {"answered 0, made parts", 0, true, false, 0, 0},
      {"answered 1, made nothing", 1, false, false, 0, 0},
      {"answered 1, made nothing, failed by its own status", 1, false, false, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_again();
    outcome.request.kind = Request::Macro;
    outcome.request.number = 230000016;
    outcome.request.primary = 0;
    outcome.request.secondaries.clear();
    outcome.result = c.result;
    outcome.log = {"message joint joint_msg_23354 1"};
    if (c.made) as_joint(joint, [&] { cleat(); });
    if (c.wrote) outcome.files = {"PURL1.wdx"};
    m.set_joint_status(joint, c.own);
    EXPECT_EQ(run_status(m, outcome), c.shown);
    const std::vector<std::string> lines = report_lines(m, outcome);
    EXPECT_EQ(lines.front(), "status: " + status_text(c.shown));
    if (!c.made && !c.wrote) {
      EXPECT_EQ(lines.back(), "made nothing: message 23354: the eaves member lies on the purlin's far side");
    }
    EXPECT_EQ(m.joints().at(joint).status, c.own);  // the macro's own status, as the model file keeps it
  }
}

}  // namespace
}  // namespace hostsim
