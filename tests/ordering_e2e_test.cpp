// Member ordering, the tie and further tables and the design-file inquiry end
// to end: hostsim runs the harness joints 196 to 199 on the sample models
// rails_on_column.json, purlins_facing_alternately.json and
// purlins_facing_one_way.json, and sends mcmd_inquire_object_info to the
// shipped process on inquiry_joint.json. Expected values are worked out from
// the models' points and the fixture tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_creation.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_parts.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/e2e_programs.h"
#include "tests/support/qz_test_link.h"

namespace ordering_e2e_test {

using qz_test::value_of;

// Each key's line of the output holds its value.
struct Expected {
  const char* key;
  // The whole value must match, inner blanks included: in "0 0 -   0 0   -" the runs of blanks are
  // where names are empty.
  const char* value;
};
// N is deduced from the braced table, so rows can be added without a count. A wrong row is
// reported under its key and the remaining rows are still compared.
template <std::size_t N>
void ExpectValues(const std::string& out, const Expected (&expected)[N]) {
  for (const Expected& e : expected) EXPECT_EQ(value_of(out, e.key), e.value) << e.key;
}

// A sample model in hostsim with the joints harness; its data folders are
// the fixture folders of the tree.
class HarnessOnSample {
 public:
  // gtest's ASSERT macros return from the function and so cannot be used in a constructor. A model
  // that fails to load is therefore recorded as a failure and the set-up still goes on to start
  // the session.
  explicit HarnessOnSample(const std::string& name) {
    std::string error;
    EXPECT_TRUE(hostsim::load_model_file(hostsim::source_dir() + "/testdata/models/" + name, &model, &error)) << error;
    // Both variables are set before the session starts, so they are in place for the first joint
    // run. This one ends in a separator and the next does not.
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
    model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\applications");
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    // The responders nest from model_responder at the core out to the joint host, with
    // table_responder around them. They share the one model, and the chain is set before start()
    // so that the process's first call finds it.
    session->set_responder(hostsim::table_responder(
        host->responder(selection.responder(parts.responder(creation.responder(hostsim::model_responder(&model)))))));
    EXPECT_TRUE(session->start());
  }
  // The session is stopped in the destructor's body, before any member is destroyed, so the model
  // and the hosts still exist while the process ends.
  ~HarnessOnSample() { EXPECT_EQ(session->stop(), 0); }

  // Runs harness joint n; the output it printed.
  std::string Run(int n, int primary, const std::vector<int>& secondaries, double d0 = 0, double d1 = 0,
                  int* result = nullptr) {
    // The first secondary goes in through joint_request, or 0 when there is none; the others
    // follow from ints[3]. For {3013, 3012, 3011}, ints[3] = 3012, ints[4] = 3011 and ints[12] =
    // 3. Ten secondaries fill up to ints[11]; an eleventh would land on the count. Joint 197 is
    // requested as number 230000197.
    auto r = e2e::joint_request(primary, secondaries.empty() ? 0 : secondaries[0], 230000000 + n, 1);
    for (size_t i = 1; i < secondaries.size(); ++i) r->joint.ints[2 + i] = secondaries[i];
    r->joint.ints[12] = static_cast<int>(secondaries.size());
    r->parameters.doubles[0] = d0;
    r->parameters.doubles[1] = d1;
    // The session gathers the output of its whole life, so the length before the run marks where
    // this run's part begins.
    const size_t before = session->process_stdout().size();
    const auto answer = host->run(*r);
    EXPECT_TRUE(answer.replied);
    if (result) *result = answer.result;
    return session->process_stdout().substr(before);
  }
  // Counts messages holding the key, a message once however often it has it, over all runs made so
  // far on this model.
  int Shown(const std::string& key) const {
    int n = 0;
    for (const std::string& m : model.messages()) n += m.find(key) != std::string::npos;
    return n;
  }

  // The order of the members matters: the hosts take the model's address and the lambda in parts
  // uses creation, so the model is built first and destroyed last. For the same reason host, which
  // refers to *session, comes after it.
  hostsim::Model model{&hostsim::test_catalogue()};
  hostsim::PartCreationHost creation{&model};
  hostsim::SelectionHost selection{&model};
  hostsim::PartModifyHost parts{&model, [this](const std::string& p) { return creation.resolve_profile(p); }};
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<hostsim::JointHost> host;
};

TEST(OrderingOnSamples, RailsAlongTheColumnInLevelPairsAndOnTheNearlyUprightMember) {
  HarnessOnSample sample("rails_on_column.json");
  int result = -1;
  // 3012 repeated at the end of the list (parameter double 0: the second secondary).
  std::string out = sample.Run(197, 3001, {3013, 3012, 3011}, 2, 0, &result);
  EXPECT_EQ(result, 1);
  // Angle 0: upright; the repeat dropped; 3011 and 3012 (0.005 apart) one level.
  EXPECT_NE(out.find("\nAngle from Vertical = 0.000000\nalong=1 3011,3012,3013\n"), std::string::npos) << out;
  EXPECT_EQ(value_of(out, "heights"), "3011,3012,3013");
  // The second number is the count of pairs. 3011 and 3012 share a level and make the first pair;
  // 3013 is alone on its level and fills both places of the second.
  EXPECT_EQ(value_of(out, "pairs"), "1 2 3011,3012,3013,3013");
  EXPECT_EQ(value_of(out, "column_after"), "0.000 0.000 0.000 / 6000.000 0.000 0.000");
  EXPECT_EQ(value_of(out, "cleat_names_1"), "Bottomboltgrade topboltgrade");
  out = sample.Run(197, 3001, {3013}, 0, 0, &result);
  EXPECT_EQ(result, 0);
  // A single rail still gives one pair, with itself in both places, although the joint's result is
  // 0.
  EXPECT_EQ(value_of(out, "pairs"), "0 1 3013,3013");
  EXPECT_EQ(value_of(out, "column_after"), "0.000 0.000 0.000 / 6000.000 0.000 0.000");
  // The count covers both runs of joint 197 above, so the message came up in one of them and not
  // in the other.
  EXPECT_EQ(sample.Shown("joint_msg_125059"), 1);

  // 3 degrees from vertical: result 1 and 87 degrees, no facing test.
  out = sample.Run(196, 3002, {3017, 3015, 3016});
  // Joint 196 gives the angle from the horizontal and joint 197 the one from the vertical: 90 - 3
  // = 87 here, against the 3.000000 expected from joint 197 below.
  EXPECT_EQ(value_of(out, "rafter_order"), "1 87.000000 3015,3016,3017");
  EXPECT_EQ(value_of(out, "face_one_side"), "1");
  EXPECT_EQ(value_of(out, "same_height"), "1");
  EXPECT_NE(sample.Run(197, 3002, {3017, 3015}).find("\nAngle from Vertical = 3.000000\nalong=1 3015,3017\n"),
            std::string::npos);
  // Two rails at one level on the column: -1.
  EXPECT_EQ(value_of(sample.Run(196, 3001, {3012, 3011}), "rafter_order"), "-1 90.000000 3011,3012");
}

TEST(OrderingOnSamples, PurlinsUpRisingAndFallingRaftersAndHowTheyFace) {
  {
    // The inner block ends this sample's session before the next sample's is started.
    HarnessOnSample sample("purlins_facing_alternately.json");
    // +, -, +, - along 1001.
    EXPECT_EQ(value_of(sample.Run(196, 1001, {1014, 1012, 1013, 1011}), "rafter_order"),
              "3 9.462322 1011,1012,1013,1014");
    EXPECT_EQ(value_of(sample.Run(196, 1002, {1014, 1012, 1013, 1011}), "rafter_order"),
              "3 9.462322 1011,1012,1013,1014");
    // Without 1014 the three left still alternate (+, -, +), but the answer is 0, not the 3 that
    // four purlins give.
    EXPECT_EQ(value_of(sample.Run(196, 1002, {1013, 1011, 1012}), "rafter_order"), "0 9.462322 1011,1012,1013");
    const std::string out = sample.Run(197, 1001, {1013, 1011, 1012});
    // 90 - 9.462322 = 80.537678 on the rising rafter; the falling one below gives 90 + 9.462322 =
    // 99.462322. Joint 196 reports 9.462322 for both, so the direction of the slope shows in joint
    // 197's angle alone. Both are far from upright, hence along=0, where the column and the member
    // 3 degrees off it gave along=1.
    EXPECT_NE(out.find("\nAngle from Vertical = 80.537678\nalong=0 1011,1012,1013\n"), std::string::npos) << out;
    EXPECT_NE(
        sample.Run(197, 1002, {1013, 1011, 1012}).find("\nAngle from Vertical = 99.462322\nalong=0 1011,1012,1013\n"),
        std::string::npos);
  }
  HarnessOnSample sample("purlins_facing_one_way.json");
  // Five purlins listed out of order are sorted along the rafter, and the answer is 2, against 3
  // for the four alternating ones.
  EXPECT_EQ(value_of(sample.Run(196, 1001, {1015, 1011, 1013, 1012, 1014}), "rafter_order"),
            "2 9.462322 1011,1012,1013,1014,1015");
  EXPECT_EQ(value_of(sample.Run(196, 1002, {1015, 1011, 1013, 1012, 1014}), "rafter_order"),
            "2 9.462322 1011,1012,1013,1014,1015");
}

TEST(OrderingOnSamples, TieTablesForAPurlinAndARail) {
  {  // one session at a time
    // Joint 198 is run without secondaries, so its request carries 0 as the secondary and a count
    // of 0; the two doubles are the bay and the roof's slope in degrees.
    HarnessOnSample purlins("purlins_facing_alternately.json");
    // Purlin 1011, QELM-RON-Z20016 (size 200); bay 4500 at the sample's slope.
    const std::string out = purlins.Run(198, 1011, {}, 4500, 9.462322);
    const Expected expected[] = {
        {"normal_roof", "0 0 B QELM-RON-DXFM QELM-RON-ME 40 350   -"},
        {"flat_roof", "0 0 F QELM-RON-DXFMP QELM-RON-MKP 30 250   -"},
        {"kind_2", "0 0 B QELM-RON-DXFM QELM-RON-ME 40 350   -"},
        {"kind_5", "0 0 -   0 0   -"},
        {"anti_sag", "1 2 -   0 0   S"},
        {"flat_anti_sag", "1 2 -   0 0   -"},
        {"purlin_ties", "1 [QELM-RON-ME] 1200 QELM-RON-JE130"},
    };
    ExpectValues(out, expected);
    // In a C++ string \b is a single backspace character, and the output has to hold that byte
    // right before the words.
    EXPECT_NE(out.find("\bFile Name = "), std::string::npos);
  }
  HarnessOnSample rails("rails_on_column.json");
  // Rail 3011, QELM-RON-W20516 (size 205), on a level roof.
  const std::string out = rails.Run(198, 3011, {}, 4500, 0);
  // Same bay as the purlin but slope 0. The wall, kind_1 and kind_4 answers are one and the same,
  // and the brackets in purlin_ties make a cleared name visible as [].
  const Expected expected[] = {
      {"wall", "0 0 S QELM-RON-DXFM  30 220 QELM-RON-MKJS QELM-RON-MEJS -"},
      {"kind_1", "0 0 S QELM-RON-DXFM  30 220 QELM-RON-MKJS QELM-RON-MEJS -"},
      {"kind_4", "0 0 S QELM-RON-DXFM  30 220 QELM-RON-MKJS QELM-RON-MEJS -"},
      {"kind_3", "1 0     0 0   -"},
      {"anti_sag", "1 2 -   0 0   M"},
      // No line for the rail: the second profile cleared, the rest as the last whole line left it.
      {"purlin_ties", "1 [] 1200 QELM-RON-JE130"},
  };
  ExpectValues(out, expected);
}

TEST(OrderingOnSamples, FurtherTablesTangentPointsAndTexts) {
  HarnessOnSample sample("purlins_facing_one_way.json");
  const std::string out = sample.Run(199, 1001, {1011});
  // The two tangent points mirror each other across the x axis, and both lie 80 from the origin:
  // 64 squared plus 48 squared is 6400.
  const Expected expected[] = {
      {"bolt_strength", "0 420 16.04 201"},
      {"pypbs", "0 1.1 1.2 0 1.6"},
      {"beam", "0 14 175"},
      {"restraint", "0 SLOT-F 75"},
      {"eaves_restraint", "0 A2 18"},
      {"stanchion", "0 QELM-RON-HK5"},
      {"cleat_holes", "0 S BOT 10"},
      {"z_cleat", "0 QELM-RON-WL200 120"},
      {"tangents", "1 64.000 48.000 / 64.000 -48.000"},
      {"texts", "0 1"},
  };
  ExpectValues(out, expected);
  // These lines are not key=value pairs, so they are searched for as text, with the line end
  // included so that a longer number does not match.
  EXPECT_NE(out.find("result = 2\n"), std::string::npos);
  EXPECT_NE(out.find("B235 14.000000 150.000000\n"), std::string::npos);
}

// Binary mode keeps \r\n as it is in the file, which the comparisons of line ends below rely on. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The sample's design files copied into a model folder of the test's own.
void CopySampleFolder(const std::string& to) {
  // The recursive option brings the DesignFiles subfolder along. The target folder is created if
  // needed, and a failed copy throws, which ends the test there.
  std::filesystem::copy(hostsim::source_dir() + "/testdata/models/inquiry_joint", to,
                        std::filesystem::copy_options::recursive);
}

TEST(InquiryOnSample, TheShippedProcessRewritesTheMarksLineByLine) {
  TempDirForTests folder;
  CopySampleFolder(folder.file("model"));
  // One data file lies in DesignFiles and the other directly in the model folder, so the inquiries
  // have to find both places. j5001.dat is overwritten after the copy with old marks, while
  // j5002.txt keeps the sample's, which covers a file that changes and one that does not.
  const std::string dat = folder.file("model/DesignFiles/j5001.dat");
  const std::string txt = folder.file("model/j5002.txt");
  // Marks from an earlier numbering.
  std::ofstream(dat, std::ios::binary | std::ios::trunc)
      << "QELM-RON purlin cleat joint 4: design check\r\nMain member   : IPE400\r\nGrade         : S355\r\n"
         "Mark          : RA/1\r\nSecondaries   : QELM-RON-Z20016 QELM-RON-Z20016\r\nGrade         : S450 S390\r\n"
         "Mark          : PU/1 PUR/1\r\nCleat         : CLT200, bearing 0.62 of 1.00\r\n";

  hostsim::Model model{&hostsim::test_catalogue()};
  std::string error;
  ASSERT_TRUE(hostsim::load_model_file(hostsim::source_dir() + "/testdata/models/inquiry_joint.json", &model, &error))
      << error;
  model.set_folder(folder.file("model"));
  // This is what puts "Numbering Not Up to date." ahead of both files' text below.
  model.set_numbering_up_to_date(false);
  hostsim::SelectionHost selection(&model);
  hostsim::PartCreationHost creation(&model);
  hostsim::PartModifyHost parts(&model, [&creation](const std::string& p) { return creation.resolve_profile(p); });
  hostsim::Session session;
  session.set_responder(hostsim::table_responder(
      selection.responder(parts.responder(creation.responder(hostsim::model_responder(&model))))));
  ASSERT_TRUE(session.start());
  std::vector<int> answers;
  // served_args supplies the call's argument list, of which the object's id and the inquiry type
  // are replaced. The results are collected and compared after the process has stopped.
  const auto inquire = [&](int id, int type) {
    std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_inquire_object_info");
    args[0] = hostsim::Arg::value_of(id);
    args[1] = hostsim::Arg::value_of(type);
    const hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
    EXPECT_TRUE(r.replied);
    answers.push_back(r.result);
  };
  inquire(5001, 3);
  inquire(5002, 3);
  // This inquiry answers 1 but adds no text: the snapshot taken next must hold the two joints'
  // texts and nothing more.
  inquire(4001, 2);
  // A copy, not a reference: the model's text goes on growing, and the size of this snapshot later
  // marks where the fourth inquiry's lines begin.
  const std::vector<std::string> first = model.info_text();
  // The second purlin's grade changes: the joint must be reapplied, its file stays.
  model.part(4012)->material = "S460";
  // S460 no longer agrees with the S390 that the design file gives as the second grade of its
  // secondaries. The answer is still 1, but the two messages come in place of the file's text.
  inquire(5001, 3);
  EXPECT_EQ(session.stop(), 0);
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(
      std::vector<std::string>(model.info_text().begin() + static_cast<long>(first.size()), model.info_text().end()),
      (std::vector<std::string>{"", "One or More members has changed grade.", "", "Joint Must Be reapplied"}));

  // Just the two Mark lines differ from what was written above: RA/1 becomes RA/3, and PU/1 PUR/1
  // becomes PU/101 and PUR/12, padded with blanks after the unchanged label and colon.
  const std::vector<std::string> j5001 = {"QELM-RON purlin cleat joint 4: design check",
                                          "Main member   : IPE400",
                                          "Grade         : S355",
                                          "Mark          :        RA/3",
                                          "Secondaries   : QELM-RON-Z20016 QELM-RON-Z20016",
                                          "Grade         : S450 S390",
                                          "Mark          :        PU/101             PUR/12",
                                          "Cleat         : CLT200, bearing 0.62 of 1.00"};
  // The second grade, S999, goes beyond the one purlin in the title, and the text is still shown
  // without a message about grades.
  const std::vector<std::string> j5002 = {"QELM-RON purlin cleat joint 4: one purlin", "Grade : S355",
                                          "Grade : S450 S999", "Mark :        RA/3", "Mark :        PU/101"};
  std::vector<std::string> text = {"", "Numbering Not Up to date.", ""};
  text.insert(text.end(), j5001.begin(), j5001.end());
  text.insert(text.end(), {"", "Numbering Not Up to date.", ""});
  text.insert(text.end(), j5002.begin(), j5002.end());
  EXPECT_EQ(first, text);
  // The rewritten file must end each line in \r\n, the last one included, like the text it was
  // made from.
  std::string expected;
  for (const std::string& line : j5001) expected += line + "\r\n";
  EXPECT_EQ(ReadBytes(dat), expected);
  // The sample's own files hold the current marks already: a run leaves them as they are.
  EXPECT_EQ(ReadBytes(dat), ReadBytes(hostsim::source_dir() + "/testdata/models/inquiry_joint/DesignFiles/j5001.dat"));
  EXPECT_EQ(ReadBytes(txt), ReadBytes(hostsim::source_dir() + "/testdata/models/inquiry_joint/j5002.txt"));
  // No .tmp file may stay behind after the marks are rewritten, neither beside the data files nor,
  // for j5001, in the model folder above it.
  for (const char* left : {"model/j5001.tmp", "model/DesignFiles/j5001.tmp", "model/j5002.tmp"})
    EXPECT_FALSE(std::filesystem::exists(folder.file(left))) << left;
  for (const std::string& m : model.messages()) EXPECT_EQ(m.find("joint_msg"), std::string::npos) << m;
}

// The directory of the build's programs: beside this test program's folder (build/tests -> build/bin).
std::string BinDir() {
  // QZ_BINARY_DIR comes first when set. Otherwise the parent of this program's folder is used, so
  // build/tests gives build/bin; a trailing slash on that folder would make it build/tests/bin.
  if (const char* v = std::getenv("QZ_BINARY_DIR")) return std::string(v) + "/bin";
  return std::filesystem::path(plat_program_folder()).parent_path().string() + "/bin";
}

// The sample names its folder beside the model file; hostsim copies what it holds into the folder the run works
// in, so the inquiries read it from any current folder and the sample's own files stay as they are.
TEST(InquiryOnSample, HostsimRunsTheInquiriesTheSampleNamesOnACopyOfItsFolder) {
  TempDirForTests here;
  const std::string sample = hostsim::source_dir() + "/testdata/models/inquiry_joint";
  // Read before the run, so the comparisons at the end show whether the sample's own files were
  // touched.
  const std::string dat = ReadBytes(sample + "/DesignFiles/j5001.dat"), txt = ReadBytes(sample + "/j5002.txt");
  const std::string bin = BinDir();
  // The command changes into the temporary folder first, so "run" and out.txt land there and the
  // other paths must be absolute. The single quotes allow blanks in paths, but not a single quote.
  // Both output streams go to out.txt.
  const std::string cmd = "cd '" + here.path() + "' && '" + e2e::hostsim_program() + "' --program '" + bin +
                          "/joints' --catalogue '" + hostsim::source_dir() + "/testdata/hostsim/profiles.txt' --model '" +
                          sample + ".json' --folder run >out.txt 2>&1";
  const int rc = e2e::shell(cmd);
  EXPECT_EQ(rc, 0);
  const std::string out = ReadBytes(here.file("out.txt"));
  // The title follows straight after one blank line: the numbering message of the test above must
  // not appear here.
  EXPECT_NE(out.find("inquiry of object 5001 (type 3): answered, result 1\n--- inquiry text ---\n\n"
                     "QELM-RON purlin cleat joint 4: design check\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("--- inquiry text ---\n\nQELM-RON purlin cleat joint 4: one purlin\nGrade : S355\n"),
            std::string::npos);
  EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
  EXPECT_EQ(ReadBytes(sample + "/DesignFiles/j5001.dat"), dat);
  EXPECT_EQ(ReadBytes(sample + "/j5002.txt"), txt);
  // The sample's marks are already current, so the copy that the inquiry worked on ends up with
  // the same bytes.
  EXPECT_EQ(ReadBytes(here.file("run/DesignFiles/j5001.dat")), dat);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(here.path())) left.push_back(e.path().filename().string());
  // directory_iterator gives entries in no set order, so they are sorted before the comparison.
  // Anything besides the output and the run folder fails the test.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"out.txt", "run"}));
}

}  // namespace
