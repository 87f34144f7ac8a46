// Runs that the host refuses part of, and tables that give what no table can mean, end to end on variants of the
// sample models whose data folder is a copy with one table taken away or spoilt. A creation the host refuses and
// the Part does not answer with a joint message fails the run: its status ends as failed (2), one line on standard
// error names the command, and the result the Part gives is kept. A number no table can mean is reported with its
// file and line and never reaches the host; a short record taken is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"

namespace {

namespace fs = std::filesystem;

const char kRefusedBeam[] = "  *** ucmd_create_beam: refused by the host (it answered 0); the run fails\n";

class HostRefusals : public e2e::JointRunTest {
 protected:
  HostRefusals() : JointRunTest(0) {}

  // Request k of the sample with its data folder (testdata/<folder>) copied and changed by spoil, as QZ_PROFDB.
  e2e::JointRun run_spoilt(const std::string& sample_name, size_t k, const std::string& folder,
                           const std::function<void(const std::string& copy)>& spoil) {
    const std::string copy = dir + "/" + folder;
    fs::remove_all(copy);
    fs::copy(src + "/testdata/" + folder, copy, fs::copy_options::recursive);
    spoil(copy);
    return run_sample_request(sample_name, k,
                              [&copy](hostsim::Model* m) { m->set_variable("QZ_PROFDB", copy + "\\"); });
  }
  // The object the run's request made (a joint or a macro object) of that number.
  static const hostsim::Joint* object(const e2e::JointRun& r, int number) {
    const hostsim::Joint* found = nullptr;
    for (const auto& kv : r.after->joints())
      if (kv.second.number == number) found = &kv.second;
    return found;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static void rewrite(const std::string& path, const std::function<std::string(const std::string&)>& change) {
    std::string text = e2e::slurp(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << change(text);
  }
};

// The single tie macro without its tie table ("NormRoof.dat" for a roof, "Wall.dat" for the wall of request 7):
// no tie section, and no "section" of the user's. The macro does not ask the host for a tie of no profile: it ends
// before anything is made with the tie macros' table answer ("Ties File Problems.", 101152, result 0), and the
// host refuses nothing.
TEST_F(HostRefusals, ASingleTieWithoutItsTieTableIsRefusedBeforeTheHostIsAsked) {
  const std::pair<size_t, const char*> cases[] = {{1, "NormRoof.dat"}, {7, "Wall.dat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    const e2e::JointRun r = run_spoilt("single_tie.json", c.first, "single_tie_profdb",
                                       [&](const std::string& copy) { fs::remove(copy + "/cr/" + c.second); });
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.saw("Ties File Problems.\n")) << r.out;
    EXPECT_EQ(count(r.out, kRefusedBeam), 0) << r.out;
    EXPECT_TRUE(r.showed(101152));
    EXPECT_EQ(r.joint_messages().size(), 1u);
    const hostsim::Joint* macro = object(r, 230000006);
    ASSERT_NE(macro, nullptr);
    EXPECT_TRUE(macro->created.empty());
    EXPECT_NE(macro->status, 2);
  }
}

// Joint 24 without "Strut.dat": the strut end cleat's profile is the fallback the host does not make, and the
// screw through it is refused too; the joint answers 1 and fails.
TEST_F(HostRefusals, AStrutEndWithoutItsStrutTableFails) {
  const e2e::JointRun r =
      run_spoilt("strut_ends.json", 1, "profdb", [](const std::string& copy) { fs::remove(copy + "/cr/Strut.dat"); });
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.saw("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n")) << r.out;
  EXPECT_EQ(count(r.out, kRefusedBeam), 1) << r.out;
  EXPECT_EQ(count(r.out, "  *** ucmd_create_screw: refused by the host"), 1) << r.out;
  const hostsim::Joint* joint = object(r, 230000024);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->status, 2);
}

// Macro 34 with every number of "HorizontalCladding.xml" made a word: each is reported with its line and read as 0
// (as its Part reads an element without a number); the cleats of 0 size that follow are refused by the host and
// the run fails.
TEST_F(HostRefusals, CladdingSettingsWithoutNumbersAreReportedAndTheRunFails) {
  const e2e::JointRun r = run_spoilt("cladding_topbottom.json", 2, "profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/HorizontalCladding.xml",
            [](const std::string& text) { return std::regex_replace(text, std::regex(">-?[0-9.]+<"), ">x<"); });
  });
  expect_clean(r);
  EXPECT_NE(r.out.find("HorizontalCladding.xml:"), std::string::npos) << r.out;
  EXPECT_GT(count(r.out, " holds no number (\"x\"): read as 0\n"), 0) << r.out;
  EXPECT_GT(count(r.out, "refused by the host"), 0) << r.out;
  const hostsim::Joint* macro = object(r, 230000034);
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->status, 2);
}

// A stay's end allowance of 1e308, nan or inf in "Stay.dat": the number is reported and not read, so the record
// is short and the stay rows are not found; both stays of joint 4 show message 554 as for a missing row, nothing is
// refused, and every point of what the joint made is a number.
TEST_F(HostRefusals, AStayNumberNoTableCanMeanNeverReachesTheHost) {
  for (const char* bad : {"1e308", "nan", "inf"}) {
    SCOPED_TRACE(bad);
    const e2e::JointRun r = run_spoilt("purlin_cleat_z_stays.json", 1, "purlin_profdb", [bad](const std::string& copy) {
      rewrite(copy + "/cr/Stay.dat", [bad](const std::string& text) {
        return std::regex_replace(text, std::regex(" 0 10 10 "), std::string(" 0 ") + bad + " 10 ");
      });
    });
    expect_clean(r);
    EXPECT_GT(count(r.out, std::string("Stay.dat:1: the number ") + bad + " is out of range and is not read\n"), 0)
        << r.out;
    EXPECT_EQ(count(r.out, "refused by the host"), 0) << r.out;
    EXPECT_EQ(r.joint_messages().size(), 2u);
    EXPECT_TRUE(r.showed(554));
    for (const hostsim::Part* p : r.parts)
      for (const hostsim::Vec& v : p->points)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << p->id;
  }
}

// "Cleat.dat" of the Y-section sample with every line cut to its first half of words: the cleat's head takes the
// rest of its fields from the lines after it (as the Parts read a stream of words) and its count becomes -60. The
// short record taken and the count are both reported.
TEST_F(HostRefusals, AShortCleatRecordTakenIsReported) {
  const e2e::JointRun r = run_spoilt("ysection.json", 1, "ysection_profdb", [](const std::string& copy) {
    rewrite(copy + "/cr/Cleat.dat", [](const std::string& text) {
      std::string out;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        for (size_t i = 0; i < std::max<size_t>(1, w.size() / 2) && i < w.size(); ++i) out += (i ? " " : "") + w[i];
        out += "\n";
      }
      return out;
    });
  });
  expect_clean(r);
  EXPECT_GT(count(r.out, "Cleat.dat:1: a record of 4 fields, 8 expected, on its line is taken"), 0) << r.out;
  EXPECT_GT(count(r.out, "Cleat.dat:1: the entry declares -60 rows: it has none\n"), 0) << r.out;
}

}  // namespace
