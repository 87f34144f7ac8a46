// The older transfer pass end to end: hostsim runs each transfer sample model
// (testdata/models/transfer_*.json) as it names its requests, from the top of
// the tree, with the joints harness as the process (macro 96 runs the pass as
// the file transfer macro does) and a fresh model folder. The transfer file,
// the error log, the drawings list and the report in the folder must equal
// the goldens written by hand from the record layouts
// (testdata/transfer/golden/pass/<model>/; a golden that is absent means the
// file must be absent), the copy file (once the report was written) and the
// working files must be gone, and the result message, the issue level and
// the work plane are checked. Every run finds the outputs of an earlier run
// in the folder ("earlier run"), so that what it replaces, removes or leaves
// is seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace transfer_pass_e2e_test {

using e2e::slurp;
using e2e::source_dir;

bool exists(const std::string& path) { return std::ifstream(path).good(); }


struct PassCase {
  const char* model;     // testdata/models/<model>.json
  int request;           // its request, from 1
  const char* golden;    // testdata/transfer/golden/pass/<golden>/
  const char* transfer;  // the transfer file's name ("" when the contract names none)
  int result;            // the result message
  int level;             // the issue level
  std::vector<int> messages;  // every message shown, in order
  bool copy_file_stays;       // no report was written
};

const PassCase kCases[] = {
    {"transfer_purlins", 1, "purlins", "PURL1.wdx", 101302, 0, {101302}, false},
    {"transfer_refusals", 1, "no_contract", "", 100907, 2, {100907}, false},
    {"transfer_refusals", 2, "long_contract", "ABCDEFGHI.wdx", 130000, 2, {100908, 130000}, false},
    {"transfer_refusals", 3, "folder_in_contract", "", 130000, 2, {130000}, false},
    {"transfer_refusals", 4, "point_in_contract", "AB.CD.wdx", 130000, 2, {130000}, false},
    {"transfer_refusals", 5, "no_parts", "EMPTY.wdx", 100906, 2, {100906}, true},
    {"transfer_numbering", 1, "numbering", "NUMB.wdx", 101303, 2, {101303}, true},
    {"transfer_bad_data", 1, "bad_data", "BAD.wdx", 100905, 2, {100900, 100905}, true},
    {"transfer_methods", 1, "methods", "METH.wdx", 100902, 1, {100902}, false},
    {"transfer_plenstrip", 1, "plenstrip", "PLEN.wdx", 100905, 2, {100905}, false},
    {"transfer_twins", 1, "twins", "TWIN.wdx", 101302, 0, {101302}, false},
    {"transfer_cleats", 1, "cleats", "CLEAT.wdx", 100902, 1, {100902}, false},
    {"transfer_eaves", 1, "eaves", "EAVES.wdx", 100902, 1, {100902}, false},
    {"transfer_vardelts", 1, "vardelts", "VARD.wdx", 100905, 2, {100905}, false},
    {"transfer_ancillary", 1, "ancillary", "ANCIL.wdx", 100902, 1, {100902}, false},
};

const char* const kOutputs[] = {"QELM-RONError.log", "DrawingsRequired.dat", "QELM-RONReport.log"};
constexpr const char* kEarlier = "earlier run\n";

class TransferPass : public ::testing::TestWithParam<PassCase> {
 protected:
  TempDirForTests folder;
  std::string out;

  // hostsim from the top of the tree, so that the model's data folders resolve.
  int run(const PassCase& c) {
    const std::string cmd = "cd '" + source_dir() + "' && '" + e2e::hostsim_program() + "' --program '" +
                            harness_program() + "' --model testdata/models/" + c.model + ".json --request " +
                            std::to_string(c.request) + " --folder '" + folder.path() +
                            "' --out-model '" + folder.file("after.json") + "' >'" + folder.file("out.txt") +
                            "' 2>&1";
    const int rc = e2e::shell(cmd);
    out = slurp(folder.file("out.txt"));
    return rc;
  }
  std::string messages_shown() const { return e2e::messages_shown(slurp(folder.file("after.json"))); }
  // The text after "<key>" up to the line end.
  std::string value(const std::string& key) const {
    const size_t at = out.find(key);
    return at == std::string::npos ? "(none)" : out.substr(at + key.size(), out.find('\n', at) - at - key.size());
  }
};

TEST_P(TransferPass, OutputsEqualTheGoldensAndTheRunEndsAsItShould) {
  const PassCase& c = GetParam();
  std::vector<std::string> files(std::begin(kOutputs), std::end(kOutputs));
  if (c.transfer[0]) files.push_back(c.transfer);
  for (const std::string& name : files) std::ofstream(folder.file(name), std::ios::binary) << kEarlier;
  ASSERT_EQ(run(c), 0) << out;
  const std::string golden = source_dir() + "/testdata/transfer/golden/pass/" + c.golden + "/";
  for (const std::string& name : files) {
    if (exists(golden + name))
      EXPECT_EQ(slurp(folder.file(name)), slurp(golden + name)) << name << "\n" << out;
    else
      EXPECT_FALSE(exists(folder.file(name))) << name << " should be absent";
  }
  for (const std::string& gone : {std::string(c.transfer) + ".tmp", std::string("QELM-RONReport.log.tmp")})
    EXPECT_FALSE(exists(folder.file(gone))) << gone;
  EXPECT_EQ(exists(folder.file("QELM-RONData.tmp")), c.copy_file_stays);
  EXPECT_EQ(value("older pass result="), std::to_string(c.result) + " level=" + std::to_string(c.level)) << out;
  // A pass that failed (issue level 2) fails the run, as the file transfer macro's does; one that went through is
  // done, whatever it logged.
  EXPECT_EQ(value("  status: "), c.level > 1 ? "failed (2)" : "done (0)") << out;
  std::string expected;
  for (int m : c.messages) expected += std::to_string(m) + " ";
  EXPECT_EQ(messages_shown(), expected) << out;
  const std::string plane = value("plane before=");
  EXPECT_EQ(plane.substr(0, plane.find(" after=")), plane.substr(plane.find(" after=") + 7)) << plane;
  EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
}

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.model << " request " << c.request; }

INSTANTIATE_TEST_SUITE_P(Models, TransferPass, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                           return std::string(info.param.golden);
                         });

// A damaged report data table on the ancillary sample: the XQ row's fourth column cut short ("FINI" for
// "FINISHED"). The reader names the table's file, line and column on standard error; the writer follows its own
// rule for a word it cannot show (logged as not valid, the report failed), so the run ends with 100905 and no
// transfer file, as before, but now with the line that says where the damage is.
TEST(TransferPassDamagedTable, AReportColumnCutShortIsNamedAndFailsTheRun) {
  TempDirForTests folder;
  TempDirForTests tables;
  const std::string cr = tables.file("cr");
  std::filesystem::create_directories(cr);
  for (const char* name : {"QELM-RONReport.dat", "QELM-RONTransfer.dat", "QELM-RONTransSize.dat", "Sizes.dat"})
    std::filesystem::copy_file(source_dir() + "/testdata/transfer/tables/cr/" + name, cr + "/" + name);
  std::string report = slurp(cr + "/QELM-RONReport.dat");
  const std::string row = "XQ         QUANTITY  REF     MARK   FINISHED       SPECIAL            STATUS";
  ASSERT_NE(report.find(row), std::string::npos);
  report.replace(report.find(row), row.size(), "XQ         QUANTITY  REF     MARK   FINI");
  std::ofstream(cr + "/QELM-RONReport.dat", std::ios::binary) << report;
  nlohmann::json model = nlohmann::json::parse(slurp(source_dir() + "/testdata/models/transfer_ancillary.json"));
  e2e::anchor_sample_folders(&model);
  model["variables"]["QZ_PROFDB"] = tables.path() + "/";
  std::ofstream(folder.file("model.json")) << model.dump();
  const std::string cmd = "cd '" + folder.path() + "' && '" + e2e::hostsim_program() + "' --program '" +
                          harness_program() + "' --model model.json --request 1 --folder '" + folder.path() +
                          "' --out-model after.json >out.txt 2>&1";
  ASSERT_EQ(e2e::shell(cmd), 0);
  const std::string out = slurp(folder.file("out.txt"));
  EXPECT_NE(out.find("QELM-RONReport.dat:24: column 4 \"FINI\" is none the report can show"), std::string::npos)
      << out;
  EXPECT_EQ(e2e::messages_shown(slurp(folder.file("after.json"))), "100905 ") << out;
  EXPECT_NE(slurp(folder.file("QELM-RONError.log")).find("'FINI' is not a valid attribute for part 'XQ'"),
            std::string::npos);
  EXPECT_FALSE(exists(folder.file("ANCIL.wdx")));
}

}  // namespace
