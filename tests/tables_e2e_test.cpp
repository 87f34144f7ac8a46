// The cold-rolled data tables end to end: hostsim runs the harness joint of
// the tables on the sample model two_rafters_purlins.json, whose variables
// name testdata's data folders, and every reader reads its row in the served
// call. Expected values are those of the fixture lines.
#include <gtest/gtest.h>


#include <cstdlib>
#include <memory>
#include <string>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace tables_e2e_test {

using hostsim::JointHost;
using hostsim::JointRequest;

// The model's folders are relative to the top of the tree, where hostsim is
// meant to run it; the process started below inherits this folder.
class InSourceFolder {
 public:
  InSourceFolder() {
    char here[4096];
    if (getcwd(here, sizeof here)) previous_ = here;
    const char* source = std::getenv("QZ_SOURCE_DIR");
    ok_ = source && chdir(source) == 0;
  }
  ~InSourceFolder() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::abort();
  }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

// The value after "key=" on the output line that starts with it.
std::string ValueOf(const std::string& output, const std::string& key) {
  const std::string k = "\n" + key + "=";
  const size_t at = ("\n" + output).find(k);
  if (at == std::string::npos) return "(none)";
  const size_t start = at + k.size() - 1;
  return output.substr(start, output.find('\n', start) - start);
}

TEST(DataTablesEndToEnd, EveryReaderReadsItsRowInAServedCallOnTheSampleModel) {
  InSourceFolder folder;
  ASSERT_TRUE(folder.ok());
  hostsim::Model model{&hostsim::test_catalogue()};
  std::string error;
  ASSERT_TRUE(hostsim::load_model_file("testdata/models/two_rafters_purlins.json", &model, &error)) << error;

  hostsim::SessionOptions options;
  options.program = harness_program();
  hostsim::Session session(options);
  JointHost host(model, session);
  session.set_responder(hostsim::table_responder(host.responder(hostsim::model_responder(&model))));
  ASSERT_TRUE(session.start());

  auto request = std::make_unique<JointRequest>();
  request->joint.ints[1] = 1001;  // rafter, IPE400
  request->joint.ints[2] = 1011;  // purlin, QELM-RON-Z20016
  request->joint.ints[12] = 1;
  request->number = 230000000 + 195;
  request->mode = 1;
  hostsim::unset_parameters(&request->parameters);
  for (auto& s : request->screws) hostsim::unset_screw(&s);
  hostsim::unset_weld(&request->weld);
  const auto result = host.run(*request);
  EXPECT_TRUE(result.replied);
  EXPECT_EQ(result.result, 1);
  const std::string out = session.process_stdout();
  const std::string err = session.process_stderr();
  EXPECT_EQ(session.stop(), 0);

  const struct {
    const char* reader;
    const char* values;
  } expected[] = {
      {"profiles", "QELM-RON-Z20016 IPE400"},
      // "QELM-RON-Z20016 305 QELM-RON-Z20016 ... 2.5 -1.5 CLT170 ... QELM-RON-LV K 600"
      {"ReadSleeveData", "0 3 5 QELM-RON-Z20016 2.5 -1.5 CLT170 QELM-RON-LV K"},
      {"LoadSleeveData", "0 3 5 QELM-RON-Z20016 2.5 -1.5 CLT170 QELM-RON-LV K"},
      // Code "0110": octal through %i, decimal through %d.
      {"ReadOverlapData", "0 0 72 CLT200 10500"},
      {"LoadOverlapData", "0 1 10"},
      // "CLT170 QELM-RON-WL170 90 45 16 2 8 1 10 25"
      {"ReadCleatData", "0 QELM-RON-WL170 1 25 25"},
      {"LoadCleatData", "0 QELM-RON-WL170 8"},
      // "QELM-RON-WL170 8 2 0 0 A 80 150 B"
      {"ReadStiffenerData", "0 2 150 B"},
      {"LoadStiffenerData", "0 2 8"},
      {"ReadStubData", "0 QELM-RON-Z20016 300 150"},
      {"LoadStubData", "0 QELM-RON-Z20016 300"},
      // "QELM-RON-LV 12 2 20 40 25 S DEF", asked as "QELM-RON-LV@12".
      {"ReadStayData", "0 QELM-RON-LV 12 20 40 S DEF 0"},
      {"LoadStayData", "0 25"},
      {"ReadHeavyEndBayData", "0 QELM-RON-Z20520 1500"},
      {"LoadHeavyEndBayData", "0 QELM-RON-Z20520"},
      {"ReadInnerEndBayData", "0 QELM-RON-Z20016 1300 10"},
      {"LoadInnerEndBayData", "0 1300"},
      {"ReadSpecialPurlinData", "0 1 5"},
      {"LoadSpecialPurlinData", "1 0 0"},
      {"ReadFirewallData", "0 15 40 1"},
      {"LoadFirewallData", "0 1 40 15"},
      {"LoadExtendedFirewallData", "0 2 QELM-RON-Z20520 1400 3 45"},
      // The purlin's depth, 200, within 1 of "2 200.4 TRN-DJ-150 ... TRN-DJ-120 2 120".
      {"LoadFirewallCleatData", "0 TRN-DJ-150 TRN-DJ-120 120"},
      {"ReadBackmarks", "0 31 0 60 80"},
      // IPE400 has no row: half of 180 and of 400 from hostsim's catalogue.
      {"LoadBackmarks", "500 90 0 200 0"},
  };
  for (const auto& e : expected) EXPECT_EQ(ValueOf(out, e.reader), e.values) << e.reader << "\n" << out;

  // The paths as built from the model's folders: the trailing backslash of
  // QZ_PROFDB doubles the separator, and "Zsleeve.dat" found "ZSleeve.dat".
  const std::string tree = e2e::host_source_dir() + "\\";
  for (const std::string& line : {"File Name = " + tree + "testdata\\profdb\\\\cr\\Zsleeve.dat\n",
                                  "\bFile Name = " + tree + "testdata\\profdb\\\\cr\\ZSleeve.dat\n",
                                  "File Name = " + tree + "testdata\\profdb\\\\cr\\IEndBay.dat\n"
                                  "File Name = " + tree + "testdata\\applications\\cold_rolled\\IEndBay.dat\n",
                                  "\bFile Name = " + tree + "testdata\\applications\\cold_rolled\\SpecPurlin.dat\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(err.find("not modelled"), std::string::npos) << err;
  // The only reports: the stiffener table's row 7, passed on the way to the
  // purlin cleat's entry by each reader, and the malformed line 3 of the
  // special purlin table, which the miss of IPE400 reaches.
  const std::string reports[] = {
      tree + "testdata\\profdb\\\\cr\\Stiffener.dat:7: a row that does not convert is skipped\n",
      tree + "testdata\\profdb\\\\cr\\Stiffener.dat:7: a row that does not convert is skipped\n",
      tree + "testdata\\applications\\cold_rolled\\SpecPurlin.dat:3: a record of 3 fields, 6 expected; the search "
             "stops here\n"};
  std::string others = err;
  for (const std::string& report : reports) {
    const size_t at = others.find(report);
    ASSERT_NE(at, std::string::npos) << report << err;
    others.erase(at, report.size());
  }
  EXPECT_EQ(others.find(".dat"), std::string::npos) << err;
}

}  // namespace
