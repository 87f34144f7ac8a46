// The transfer's foundations end to end on testdata/models/transfer_parts.json:
// the harness macro groups the selected parts, builds their hole lists,
// checks every hole's position, reads the KanTrel ends of the compound
// section and writes one record per group. The transfer file, its copy file
// and the error log in the model folder must equal the goldens written by
// hand from the record layouts, and the stale end attributes must be gone
// from the model.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/model_svg.h"
#include "hostsim/part_creation.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/harness/joints_harness_path.h"

namespace transfer_e2e_test {

// Reads in binary mode, so line ends reach the comparison byte for byte. A file that cannot be
// opened gives an empty string, not a failure of its own.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Member order matters: the hosts keep pointers to the model and the joint host is built on the
// session, so each is declared after what it uses and destroyed before it.
class TransferOnSample : public ::testing::Test {
 protected:
  TempDirForTests folder;
  hostsim::Model model{&hostsim::test_catalogue()};
  hostsim::AttributeHost attributes{&model};
  hostsim::SelectionHost selection{&model};
  hostsim::PartCreationHost parts{&model};
  // The lambda reaches the parts host through this fixture, so a profile name is resolved for a
  // modified part by the same code as for a created one.
  hostsim::PartModifyHost modify{&model, [this](const std::string& p) { return parts.resolve_profile(p); }};
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<hostsim::JointHost> host;
  int macro_object = 0;

  // The model, its folder and the macro object are set up first, then the session, then the joint
  // host that needs both. The responder is set before the process starts, so its first call
  // already finds an answer.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(
        hostsim::load_model_file(hostsim::source_dir() + "/testdata/models/transfer_parts.json", &model, &error))
        << error;
    model.set_folder(folder.path());
    hostsim::Joint holder;
    holder.name = "MACRO";
    // Must equal the number run_macro(97) sends: 230000000 + 97.
    holder.number = 230000097;
    macro_object = model.add_joint(holder);
    // The contract "ABC" reappears in the name of the transfer file the tests open, ABC.wdx;
    // changing it means changing those names and the goldens.
    const std::pair<const char*, const char*> texts[] = {{"name", "ACME STEEL LTD"},
                                                         {"project", "NORTH SHED EXTENSION PHASE 2"},
                                                         {"order", "PO-88123"},
                                                         {"contract", "ABC"}};
    for (const auto& t : texts) {
      hostsim::AttrValue v;
      v.kind = hostsim::AttrValue::Text;
      v.s = t.second;
      model.set_attribute(macro_object, t.first, v);
    }
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    // Each responder takes the next one as its argument: the table responder is outermost, the
    // plain model responder innermost.
    session->set_responder(hostsim::table_responder(host->responder(attributes.responder(
        selection.responder(modify.responder(parts.responder(hostsim::model_responder(&model))))))));
    ASSERT_TRUE(session->start());
  }
  // The stop is a check too: a test whose own expectations hold still fails if the session does
  // not end with 0.
  void TearDown() override { EXPECT_EQ(session->stop(), 0); }

  // Returns the macro's own result, which the tests compare with the number of records written: 4
  // for a full run, 0 when the transfer file cannot be written.
  int run_macro(int n) {
    std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
    const int number = 230000000 + n;
    // The first argument is a raw byte block: the object's id goes in bytes 0 to 3, the macro
    // number in bytes 16 to 19.
    std::memcpy(args[0].bytes.data(), &macro_object, 4);
    std::memcpy(args[0].bytes.data() + 16, &number, 4);
    // The macro object is the running joint just for the length of the call; the pop must stay
    // paired with the push, or a later run would start with a stale entry.
    model.push_running_joint(macro_object);
    const int result = session->call("mcmd_run_macro", args).result;
    model.pop_running_joint();
    return result;
  }
  std::string golden(const std::string& name) const {
    return slurp(hostsim::source_dir() + "/testdata/transfer/golden/harness/" + name);
  }
  // Joins both streams, so a match here does not tell which one held the text; a test that cares
  // asks for process_stderr() itself.
  std::string out() const { return session->process_stdout() + session->process_stderr(); }
};

TEST_F(TransferOnSample, RecordsOfEveryGroupEqualTheGoldens) {
  // Four records, one for each of B1, K1, A1 and A2 below. The five fatal messages counted in the
  // summary do not lower this result.
  EXPECT_EQ(run_macro(97), 4) << out();
  EXPECT_EQ(slurp(folder.file("ABC.wdx")), golden("ABC.wdx")) << out();
  EXPECT_EQ(slurp(folder.file("QELM-RONData.tmp")), golden("QELM-RONData.tmp")) << out();
  EXPECT_EQ(slurp(folder.file("QELM-RONError.log")), golden("QELM-RONError.log")) << out();
  // A name starting with a dot would be a working file the run had not cleared away.
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left beside the transfer file: " << e.path();
  EXPECT_NE(out().find("record VB B1 holes=0 quantity=2\n"), std::string::npos) << out();
  EXPECT_NE(out().find("record WJ K1 holes=4 quantity=1\nkantrel 1\n"), std::string::npos) << out();
  EXPECT_NE(out().find("record WK A1 holes=8 quantity=1\n"), std::string::npos) << out();
  EXPECT_NE(out().find("record WK A2 holes=6 quantity=1\n"), std::string::npos) << out();
  EXPECT_NE(out().find("transfer records=4 fatal=5 warnings=0 total=5\n"), std::string::npos) << out();
  EXPECT_EQ(out().find("not modelled"), std::string::npos) << out();
}

// A folder planted at the transfer file's name: no record is written, the file is named with why on standard error
// and the run fails, as the file transfer macro's does; the error log holds the FATAL line.
TEST_F(TransferOnSample, ATransferFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
  // A folder of that name blocks the write whatever rights the test's user has.
  ASSERT_TRUE(std::filesystem::create_directory(folder.file("ABC.wdx")));
  EXPECT_EQ(run_macro(97), 0) << out();
  // The text starts at the slash because the folder before it is a temporary one whose path
  // varies.
  EXPECT_NE(session->process_stderr().find("/ABC.wdx cannot be written (it is a folder); the run fails\n"),
            std::string::npos)
      << out();
  // Status 2 is a failed run.
  EXPECT_EQ(model.joints().at(macro_object).status, 2) << out();
  EXPECT_NE(slurp(folder.file("QELM-RONError.log")).find("FATAL    : Unable to write the transfer file ABC.wdx: it is a "
                                                          "folder."),
            std::string::npos)
      << slurp(folder.file("QELM-RONError.log"));
  // The run must leave what it found in place, neither deleting nor replacing it.
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("ABC.wdx")));
}

TEST_F(TransferOnSample, TheEndWhoseJointIsGoneLosesItsAttributes) {
  ASSERT_EQ(run_macro(97), 4) << out();
  // Some names are cut short, such as "Point1BottomNotchDe" at 19 characters, and must stay so. A
  // misspelt name would pass this check unnoticed, as it is absent anyway; the list for end 0
  // below, spelled alike, guards against that.
  const char* gone[] = {"Point1Return",        "Point1InOut",         "Point1TopNotchDepth", "Point1TopNotchLen",
                        "Point1BottomNotchDe", "Point1BottomNotchLe", "Joint ID 1"};
  for (const char* name : gone) EXPECT_EQ(model.attribute(1021, name), nullptr) << name;
  const char* kept[] = {"Point0Return",        "Point0InOut",         "Point0TopNotchDepth", "Point0TopNotchLen",
                        "Point0BottomNotchDe", "Point0BottomNotchLe", "Joint ID 0",          "TransferRecord"};
  for (const char* name : kept) EXPECT_NE(model.attribute(1021, name), nullptr) << name;
  // The model must still be drawable after attributes were removed from it.
  std::string error;
  EXPECT_TRUE(hostsim::write_model_svg(model, "transfer parts", folder.file("after.svg"), &error)) << error;
}

}  // namespace
