// The joint run end to end: hostsim (with its model and the joint-run
// answers) drives the joints harness, whose test entries print what they see
// inside the served call; the transcript shows what the process asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"
#include "libJointSub/qz_joint_records.h"
#include "libRPC/rpclib.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_parts.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"

namespace joint_run_e2e_test {

using hostsim::JointHost;
using hostsim::JointRequest;

constexpr int kApp = 230000000;

class JointRun : public ::testing::Test {
 protected:
  // What a mode-1 run of the test entry asks of the host, in order.
  const std::vector<std::string> kModeOneCalls{
      "ucmdPushObjectConnectionLabel", "ucmd_get_joint_coord_system", "ucmd_ebene", "ucmd_get_current_system",
      "ucmd_get_joint_attr_by_attr_name", "ucmd_set_current_system", "ucmd_ebene", "ucmdPopObjectConnectionLabel",
      "ucmdDisablePolygonOrientation"};
  hostsim::Model model{&hostsim::test_catalogue()};
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<JointHost> host;
  int rafter = 0, purlin = 0;

  void start(const std::string& program) {
    hostsim::SessionOptions options;
    options.program = program;
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<JointHost>(model, *session);
    session->set_responder(hostsim::table_responder(host->responder(hostsim::model_responder(&model))));
    ASSERT_TRUE(session->start());
  }
  void SetUp() override {
    rafter = add_beam("IPE400", {0, 0, 3000}, {0, 6000, 3000});
    purlin = add_beam("QELM-RON-Z20016", {100, 2500, 3300}, {6100, 2500, 3300});
  }
  void TearDown() override {
    if (session) {
      EXPECT_EQ(session->stop(), 0);
    }
  }
  int add_beam(const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    return e2e::add_beam(model, profile, a, b);
  }
  std::unique_ptr<JointRequest> request(int number, int mode) {
    return e2e::joint_request(rafter, purlin, number, mode);
  }
  // A mode-1 run of the test entry with its "default" set: answered 1, with the calls of kModeOneCalls.
  void run_mode_one() {
    set_default(kApp + 150);
    const auto result = host->run(*request(kApp + 150, 1));
    ASSERT_TRUE(result.replied);
    EXPECT_EQ(result.result, 1);
    EXPECT_EQ(process_calls(), kModeOneCalls);
  }
  // Host commands the process called, in order, from the transcript.
  std::vector<std::string> process_calls() const {
    std::vector<std::string> names;
    for (const auto& t : session->transcript())
      if (!t.from_host && t.type == MESSAGE_CALL) names.push_back(t.name);
    return names;
  }
  std::string out() const { return session->process_stdout(); }
  bool printed(const std::string& text) const { return out().find(text) != std::string::npos; }
  void expect_plane_global() const {
    const auto& pl = model.plane();
    EXPECT_NEAR(hostsim::norm(pl.origin()), 0, 1e-6);
    EXPECT_NEAR(pl.x_axis().x, 1, 1e-9);
    EXPECT_NEAR(pl.y_axis().y, 1, 1e-9);
  }
  void set_default(int number) {
    auto p = std::make_unique<qz_joint_parameters_s>();
    auto s = std::make_unique<qz_screw_parameters_s[]>(10);
    auto w = std::make_unique<qz_weld_parameters_s>();
    hostsim::unset_parameters(p.get());
    p->ints[0] = 11;
    p->ints[4] = 44;  // not a merged field
    p->doubles[0] = 2.5;
    p->doubles[15] = 9;  // element 0 of a list: not merged
    p->doubles[16] = 16;
    std::strcpy(p->text20a, "DEF");
    std::strcpy(p->texts80[4], "NO");  // only the first four of these texts are merged
    for (int i = 0; i < 10; ++i) {
      hostsim::unset_screw(&s[i]);
      s[i].ints[0] = 100 + i;
      s[i].ints[8] = 8;
      s[i].ints[9] = 9;  // not merged
      s[i].lw[1] = 70;
      std::strcpy(s[i].text10, "M20");
    }
    hostsim::unset_weld(w.get());
    w->size[0] = 6;
    w->size2[0] = 7;
    w->root_face_thck2[0] = 8;  // not merged
    hostsim::JointAttrSet set;
    auto bytes = [](const void* d, size_t n) {
      const auto* b = static_cast<const uint8_t*>(d);
      return std::vector<uint8_t>(b, b + n);
    };
    set.params = bytes(p.get(), sizeof *p);
    set.bolts = bytes(s.get(), 10 * sizeof(qz_screw_parameters_s));
    set.weld = bytes(w.get(), sizeof *w);
    model.set_joint_attr_set(number, "default", set);
  }
};

TEST_F(JointRun, ModeOneRunsInTheJointSystemWithDefaultsAndRestoresEverything) {
  start(harness_program());
  ASSERT_NO_FATAL_FAILURE(run_mode_one());
  const auto& ev = host->events();
  ASSERT_GE(ev.size(), 9u);
  EXPECT_EQ(ev[0], "label +230000150");
  EXPECT_EQ(ev[1], "coordsys joint " + std::to_string(rafter) + " " + std::to_string(purlin) + " code 0 error 0");
  EXPECT_EQ(ev[4], "attributes 230000150 default found");
  EXPECT_EQ(ev[3].substr(11), ev[5].substr(11));  // the system asked is the one set back
  EXPECT_EQ(ev[7], "label -");
  EXPECT_TRUE(model.connection_labels().empty());
  EXPECT_FALSE(model.polygon_orientation());
  expect_plane_global();
  EXPECT_TRUE(printed("jcmd_run_standard_joint started \n"));
  EXPECT_TRUE(printed("jcmd_run_standard_joint result = 1\n"));
  // The joint system (origin on the purlin's axis above the rafter's centre
  // line, x along the purlin, y up) is the work plane inside the entry: the
  // global origin lies 3300 below it and 2500 along its z.
  EXPECT_TRUE(printed("probe primary=" + std::to_string(rafter) +
                      " origin=0.000,0.000,0.000 x=1000.000,0.000,0.000 refer=0.000,-3300.000,2500.000\n"))
      << out();
  EXPECT_TRUE(printed("probe merged p.int0=11 p.int4=-2147483648 p.dbl0=2.5 p.dbl15=-2.14748e+09 p.dbl16=16 "
                      "p.text1344=DEF p.text1684= s.int8=8 s.int9=-2147483648 s.lw1=70 s.text1792=M20 w.size0=6 "
                      "w.size2_0=7 w.rft2_0=-2.14748e+09\n"))
      << out();
  EXPECT_TRUE(printed("probe factors=1.5,1.5,2,2,3,3\n"));
  // refer, up, three saved plane points, twelve coordinate-system points.
  EXPECT_TRUE(printed("probe points=17 depth=1 prefix=23\n")) << out();
}

// A host told to keep no log (as the main command is: nothing there reads it) answers the same run alike: the
// same calls, the same result, the plane and labels set back, and no line kept.
TEST_F(JointRun, AHostThatKeepsNoLogAnswersTheRunAlike) {
  start(harness_program());
  host->keep_events(false);
  ASSERT_NO_FATAL_FAILURE(run_mode_one());
  EXPECT_TRUE(host->events().empty());
  EXPECT_TRUE(model.connection_labels().empty());
  EXPECT_FALSE(model.polygon_orientation());
  expect_plane_global();
  EXPECT_TRUE(printed("probe points=17 depth=1 prefix=23\n")) << out();
  // Told to keep it again, the next run's lines are kept from its first.
  host->keep_events(true);
  ASSERT_TRUE(host->run(*request(kApp + 150, 1)).replied);
  ASSERT_FALSE(host->events().empty());
  EXPECT_EQ(host->events()[0], "label +230000150");
}

TEST_F(JointRun, ModesChooseTheBoltFormAndTheBoltListComesBackFilled) {
  start(harness_program());
  set_default(kApp + 150);
  auto r9 = request(kApp + 150, 9);
  EXPECT_EQ(host->run(*r9).result, 9);
  EXPECT_TRUE(printed("bolt list s0.int8=8 s9.int8=8\n")) << out();
  EXPECT_EQ(r9->screws[9].ints[8], 8);  // merged in place, carried in the reply
  EXPECT_EQ(r9->screws[9].ints[9], QZ_DEFAULT);
  auto r0 = request(kApp + 150, 0);
  EXPECT_EQ(host->run(*r0).result, 2);
  EXPECT_TRUE(printed("two bolts s1.int0=100 s2.int0=101\n")) << out();
  EXPECT_EQ(r0->screws[0].ints[8], QZ_DEFAULT);  // copies were merged, the list goes back as sent
  auto calls = process_calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ucmd_get_joint_attr_by_attr_name_n_bolts"), calls.end());
  expect_plane_global();
}

TEST_F(JointRun, ForcedModeDetailsAndNumbersOutOfRange) {
  start(harness_program());
  auto forced = request(1001, 1);  // forced to mode 0: the detail placeholder
  EXPECT_EQ(host->run(*forced).result, 1);
  auto detail0 = request(kApp + 1050, 0);
  EXPECT_EQ(host->run(*detail0).result, 1);
  EXPECT_EQ(process_calls(),
            (std::vector<std::string>{"ucmdDisablePolygonOrientation", "ucmdDisablePolygonOrientation"}));
  EXPECT_TRUE(printed("jcmd_run_standard_joint started \nqz_detail2 not done yet !!!!!!!!!!!\n"
                      "jcmd_run_standard_joint result = 1\n"))
      << out();

  session->clear_transcript();
  host->clear_events();
  auto detail = request(kApp + 1050, 1);
  EXPECT_EQ(host->run(*detail).result, 7);
  EXPECT_EQ(process_calls(),
            (std::vector<std::string>{"ucmdPushObjectConnectionLabel", "ucmd_get_detail_coord_system", "ucmd_ebene",
                                      "ucmd_get_joint_attr_by_attr_name", "ucmd_ebene",
                                      "ucmdPopObjectConnectionLabel", "ucmdDisablePolygonOrientation"}));
  EXPECT_EQ(host->events()[0], "label +230000050");  // labelled and defaulted under the detail number itself
  EXPECT_EQ(host->events()[3], "attributes 230000050 default none");
  EXPECT_TRUE(printed("detail50 primary=" + std::to_string(rafter) + " origin=0.000,0.000,0.000\n")) << out();
  expect_plane_global();

  auto joint_out = request(kApp + 250, 1);
  EXPECT_EQ(host->run(*joint_out).result, 0);
  auto detail_out = request(kApp + 1061, 1);
  EXPECT_EQ(host->run(*detail_out).result, 0);
  EXPECT_TRUE(printed("Joint error: Unknown joint type 250\njcmd_run_standard_joint result = 0\n")) << out();
  EXPECT_TRUE(printed("Detail error: Unknown detail type 61\njcmd_run_standard_joint result = 0\n")) << out();
  EXPECT_TRUE(model.connection_labels().empty());
  expect_plane_global();
}

TEST_F(JointRun, IllegalUpDirectionEndsTheRunWithoutTheEntry) {
  start(harness_program());
  auto r = request(kApp + 150, 1);
  r->up = geo_point_s(0, 0, 0);
  EXPECT_EQ(host->run(*r).result, 0);
  EXPECT_TRUE(printed("  *** Joint error: illegal up direction\njcmd_run_standard_joint result = 0\n")) << out();
  EXPECT_FALSE(printed("probe"));
  EXPECT_TRUE(model.connection_labels().empty());
  expect_plane_global();
}

TEST_F(JointRun, AnotherApplicationsJointIsForwardedAndServedBackSharingTheUserPoints) {
  start(harness_program());
  auto r = request(kApp + 150, 1);
  r->parameters.ints[5] = 1;
  EXPECT_EQ(host->run(*r).result, 1);
  const auto& ev = host->events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "forward joint 7 151 selector 1"), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), "label +70000151"), ev.end());
  EXPECT_TRUE(printed("joint_in_other_application started \nforwarded primary=" + std::to_string(rafter)))
      << out();
  // The forwarded run works in the enclosing scope: its points join the list.
  EXPECT_TRUE(printed("forwarded points=35 depth=1 prefix=7\njoint_in_other_application result = 5\n")) << out();
  EXPECT_TRUE(printed("probe forwarded result=5\nprobe after points=35 depth=1 prefix=7\n")) << out();
  EXPECT_TRUE(model.connection_labels().empty());
  expect_plane_global();
}

TEST_F(JointRun, ForwardedRunsOnTheirOwnKeepTheirPointsUntilTheNextRequest) {
  start(harness_program());
  for (int i = 0; i < 2; ++i) {
    std::vector<hostsim::Arg> args = hostsim::served_args("scmd_joint_in_other_application");
    const geo_point_s up(0, 0, 1000);
    std::memcpy(args[0].bytes.data(), &up, sizeof up);
    auto r = request(0, 0);
    std::memcpy(args[3].bytes.data(), &r->joint, sizeof r->joint);
    const int number[2] = {7, 151};
    std::memcpy(args[4].bytes.data(), number, sizeof number);
    const int selector = 1;
    std::memcpy(args[8].bytes.data(), &selector, 4);
    EXPECT_EQ(session->call("scmd_joint_in_other_application", args).result, 5);
  }
  // Three points and the run's 17 per call, none freed: no scope of their own.
  EXPECT_TRUE(printed("forwarded points=18 depth=0 prefix=7\n")) << out();
  EXPECT_TRUE(printed("forwarded points=36 depth=0 prefix=7\n")) << out();
  auto r = request(kApp + 150, 1);
  EXPECT_EQ(host->run(*r).result, 1);
  EXPECT_TRUE(printed("probe points=17 depth=1 prefix=23\n")) << out();
}

TEST_F(JointRun, PrefixZeroIsTheHostsOwnJoint) {
  start(harness_program());
  host->set_host_joint_result(1);
  auto r = request(kApp + 150, 1);
  r->parameters.ints[5] = 2;
  EXPECT_EQ(host->run(*r).result, 1);
  const auto& ev = host->events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "forward joint 0 103 selector 1"), ev.end());
  EXPECT_TRUE(printed("probe forwarded result=1\n")) << out();
}

TEST_F(JointRun, SubJointsAreCreatedWithTheirRecordAndRunNested) {
  start(harness_program());
  auto r = request(kApp + 152, 1);
  EXPECT_EQ(host->run(*r).result, 1);
  std::vector<const hostsim::Joint*> made;
  std::vector<int> numbers;
  for (const auto& j : model.joints()) {
    numbers.push_back(j.second.number);
    if (j.second.number == kApp + 153) made.push_back(&j.second);
  }
  EXPECT_EQ(numbers, (std::vector<int>{kApp + 153, kApp + 153, 1005, -1}));
  ASSERT_EQ(made.size(), 2u);
  for (const auto* j : made) {
    EXPECT_EQ(j->number, kApp + 153);
    EXPECT_EQ(j->primary, rafter);
    EXPECT_EQ(j->secondaries, std::vector<int>{purlin});
    EXPECT_EQ(j->name, "Internal");
    EXPECT_EQ(j->position_type, 2);
    ASSERT_EQ(j->record.size(), sizeof(jt_joint_struct));
    // Up (0, 0, 1000) of the creator's joint plane, whose z runs along global -y.
    EXPECT_NEAR(j->up.y, -1000, 1e-6);
    EXPECT_EQ(j->attributes.size(), sizeof(qz_joint_attributes_s));
  }
  // Each sub-joint shows its message by key in the group "joint" and sets its status; the joint that made them
  // fails with them and shows the message once more for itself.
  const auto& ev = host->events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "message joint joint_msg_30054 1"), 3);
  EXPECT_EQ(made[1]->status, 2);
  jt_joint_struct first, second;
  std::memcpy(&first, made[0]->record.data(), sizeof first);
  std::memcpy(&second, made[1]->record.data(), sizeof second);
  EXPECT_STREQ(first.oneshot_text, "oneshot");  // only the first creation carries the text
  EXPECT_STREQ(second.oneshot_text, "");
  EXPECT_EQ(first.ints[13], 9);  // group
  EXPECT_TRUE(printed("creator joints=" + std::to_string(made[0]->id) + "," + std::to_string(made[1]->id) +
                      " text=''\n"))
      << out();
  EXPECT_TRUE(printed("subjoint id=" + std::to_string(made[0]->id) + " primary=" + std::to_string(rafter) +
                      " count=1 group=9 name=Internal material=S355 part=WK\\1 cut=1 position=2"))
      << out();
}

TEST_F(JointRun, PlaneRoundTripInsideARun) {
  start(harness_program());
  auto r = request(kApp + 154, 1);
  EXPECT_EQ(host->run(*r).result, 1);
  EXPECT_TRUE(printed("roundtrip turned=1 p=200.000,-50.000,300.000\n")) << out();
  EXPECT_TRUE(printed("roundtrip back=1 p=100.000,200.000,300.000 o=0.000,0.000,0.000 x=1000.000,0.000,0.000 "
                      "y=0.000,1000.000,0.000\n"))
      << out();
  expect_plane_global();
}

TEST_F(JointRun, MacroNumbersWithTheirExactTexts) {
  start(harness_program());
  struct Case {
    int number;
    int result;
    std::string printed;
  };
  const Case cases[] = {
      {kApp + 90, 3, "mcmd_run_macro 230000090\nmacro90 points=3 depth=1 prefix=0\n"},
      {kApp + 50, 0, "mcmd_run_macro 230000050\n"},  // an empty entry of the table
      {kApp + 101, 0, "mcmd_run_macro 230000101\nMacro 230000101 not found\n"},
      {45, 0, "mcmd_run_macro 45\n"},
      {62, 0, "mcmd_run_macro 62\n\a\aWarning: Illegal system macro number 62 (File: macro_sfun.cpp, line "},
  };
  for (const Case& c : cases) {
    std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
    std::memcpy(args[0].bytes.data() + 16, &c.number, 4);
    EXPECT_EQ(session->call("mcmd_run_macro", args).result, c.result) << c.number;
    EXPECT_EQ(args[0].get<int>(16), c.number);
    EXPECT_TRUE(printed(c.printed)) << out();
  }
  EXPECT_FALSE(model.polygon_orientation());
}

TEST_F(JointRun, TheShippedProcessAnswersEmptyEntriesWithZero) {
  start("");
  auto r = request(kApp + 150, 1);
  EXPECT_EQ(host->run(*r).result, 0);
  EXPECT_FALSE(printed("probe"));
  EXPECT_TRUE(printed("jcmd_run_standard_joint result = 0\n"));
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  const int number = kApp + 90;
  std::memcpy(args[0].bytes.data() + 16, &number, 4);
  EXPECT_EQ(session->call("mcmd_run_macro", args).result, 0);
  EXPECT_FALSE(printed("macro90"));
}

// The section of hostsim's output about request k of n (its heading to the next one).
std::string RequestSection(const std::string& out, int k, int n) {
  const std::string heading = "--- request " + std::to_string(k) + " of " + std::to_string(n) + ":";
  const size_t begin = out.find(heading);
  if (begin == std::string::npos) return "";
  const size_t end = out.find("--- request " + std::to_string(k + 1) + " of ", begin);
  return out.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Purlin cleat joint 4 on the rafter 1001 and the purlins 1011 and 1012 of purlin_cleat_z.json, called through the
// joint API by the harness entry 169 (a route past hostsim, which refuses a request that names a part twice): as
// given it builds its connection; with the second purlin given as the first again, or as the rafter, the joint run
// refuses it before anything is made (before, one purlin given twice was built as a pair, its fitting made twice and
// the second purlin's bolts put through it where it does not reach), and the joint fails.
TEST(JointRunPartGivenTwice, PurlinCleatJoint4IsRefusedBeforeAnythingIsMade) {
  hostsim::ProfileCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(catalogue.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &error)) << error;
  nlohmann::json model =
      nlohmann::json::parse(e2e::slurp(e2e::source_dir() + "/testdata/models/purlin_cleat_z.json"));
  nlohmann::json requests = nlohmann::json::array();
  for (int choice : {0, 1, 2}) {
    nlohmann::json request = nlohmann::json::object();
    request["title"] = "joint 4 through the joint API, choice " + std::to_string(choice);
    request["joint"] = kApp + 169;
    request["primary"] = 1001;
    request["secondaries"] = nlohmann::json::array({1011, 1012});
    nlohmann::json field = nlohmann::json::object();
    field["at"] = 0;
    field["int"] = choice;
    request["params"] = nlohmann::json::object();
    request["params"]["base"] = "unset";
    request["params"]["set"] = nlohmann::json::array({field});
    requests.push_back(request);
  }
  model["requests"] = requests;
  e2e::anchor_sample_folders(&model);
  TempDirForTests dir;
  std::ofstream(dir.file("twice.json")) << model.dump(1);
  const e2e::SampleRun run = e2e::run_model(catalogue, dir.path(), dir.file("twice.json"), harness_program());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string given = RequestSection(run.out, 1, 3);
  EXPECT_NE(given.find("part twice: joint 4 on 1001 with 1011 1012\n"), std::string::npos) << given;
  EXPECT_EQ(given.find("part twice: result=0\n"), std::string::npos) << given;
  EXPECT_NE(given.find("status: done (0)"), std::string::npos) << given;
  EXPECT_EQ(given.find(", made 0 objects"), std::string::npos) << given;
  EXPECT_NE(given.find("fitting"), std::string::npos) << given;

  const struct {
    int request;
    const char* secondaries;
    const char* console;
    const char* cause;
  } refused[] = {
      {2, "1011 1011", "  *** Joint error: part 1011 is given twice\n",
       "joint 230000004: part 1011 is given twice, as secondaries 1 and 2: nothing is made"},
      {3, "1011 1001", "  *** Joint error: part 1001 is given twice\n",
       "joint 230000004: part 1001 is given twice, as the primary and secondary 2: nothing is made"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.secondaries);
    const std::string section = RequestSection(run.out, c.request, 3);
    EXPECT_NE(section.find(std::string("part twice: joint 4 on 1001 with ") + c.secondaries + "\n"), std::string::npos)
        << section;
    EXPECT_NE(section.find("part twice: result=0\n"), std::string::npos) << section;
    EXPECT_NE(section.find(c.console), std::string::npos) << section;
    EXPECT_NE(section.find(c.cause), std::string::npos) << section;
    EXPECT_NE(section.find("answered, result 0, made 0 objects"), std::string::npos) << section;
    EXPECT_NE(section.find("status: failed (2)"), std::string::npos) << section;
  }
  // The model keeps only what the run as given made: the refused runs made no part, bolt group or fitting.
  ASSERT_NE(run.after, nullptr);
  hostsim::Model before(&catalogue);
  ASSERT_TRUE(hostsim::load_model_file(dir.file("twice.json"), &before, &error)) << error;
  int made = 0;
  for (const auto& joint : run.after->joints())
    if (!before.joint(joint.first)) made += joint.second.created.empty() ? 0 : 1;
  EXPECT_EQ(made, 1);
}

}  // namespace
