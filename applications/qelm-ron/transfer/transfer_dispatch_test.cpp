// The dispatch by transfer method on the fixture table: one part of every
// method reaches its builder (the record kinds in order), 43 and 45 give
// nothing, a negative method and an invalid one, the first row of a profile
// listed twice in the main list and every row of it in the twin list, parts
// of a failed notched end joint, and an unreadable table.
#include "applications/qelm-ron/transfer/transfer_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"

namespace transfer_dispatch_test {

using hostsim::Vec;

class Dispatch : public ::testing::Test {
 protected:
  transfer_test::TransferHost host;
  std::vector<int> selected;

  Dispatch() {
    host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\transfer\\tables\\");
    host.model.set_variable("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED", "FALSE");
  }
  // A part of the profile, marked C<n> (assembly A<n>) in the order made; along x unless upright. A twin lies
  // back to back with the part made before it, that far beside it and drawn the other way.
  int add(const char* profile, double length = 3000, bool upright = false, double twin_at = 0) {
    const int n = 11 + static_cast<int>(selected.size());
    const double y = twin_at > 0 ? host.model.part(selected.back())->points[0].y + twin_at : 1000.0 * (n - 11);
    Vec a{0, y, 0}, b = upright ? Vec{0, y, length} : Vec{length, y, 0};
    if (twin_at > 0) std::swap(a, b);
    const int id = host.marked(profile, a, b, n);
    selected.push_back(id);
    return id;
  }
  // A notched end joint on the part that made nothing on it.
  void failed_joint(int part) {
    hostsim::Joint j;
    j.number = 230000020;
    j.primary = part;
    host.model.add_joint(j);
  }
  std::string run_dispatch(int* result) {
    auto run = host.run_in_folder([this, result] {
      if (!BeginTransferFile("T.wdx")) return 0;
      qz_dynamic_list_s parts{};
      for (int id : selected) qz_dynamic_list_add(id, &parts);
      SortPartsByMark(&parts);
      *result = TransferPartsByMethod(&parts, 0);
      std::printf("dispatch=%d\n", *result);
      qz_dynamic_list_destroy(&parts);
      return CommitTransferFile() ? 1 : 0;
    });
    EXPECT_EQ(run.result, 1) << run.output;
    *result = std::stoi(qz_test::value_of(run.output, "dispatch"));
    return run.output;
  }
  // Every record's code and mark, continuation lines left out.
  std::vector<std::string> records() const {
    std::vector<std::string> codes;
    for (const std::string& line : transfer_test::lines_of(host.file("T.wdx")))
      if (line.substr(82, 5) != "99999")
        codes.push_back(line.substr(0, 2) + " " + line.substr(70, 6).substr(0, line.substr(70, 6).find(' ')));
    return codes;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : transfer_test::lines_of(host.file("QELM-RONError.log")))
      if (l == line) return true;
    return false;
  }
};

TEST_F(Dispatch, EveryMethodReachesItsBuilder) {
  add("QELM-RON-Z20016");                // 1
  add("QELM-RON-B17516");                // 2
  add("QELM-RON-E17016");                // 4
  add("QELM-RON-LV", 4000);              // 6
  add("QELM-RON-FN235XP5B", 206, true);  // 7, grouped by assembly mark
  add("QELM-RON-WK1E", 150, true);       // 9
  add("QELM-RON-FN205XP5B", 206, true);  // 10, by part mark
  add("QELM-RON-WL120", 380, true);      // 15
  add("QELM-RON-XQ");                    // 8
  add("QELM-RON-LR");                    // 11, by part mark
  add("QELM-RON-XQS", 800);              // 12, by part mark
  add("QELM-RON-JLJ235", 100, true);     // 13
  add("QELM-RON-DXFM");                  // 14
  add("QELM-RON-DXLG");                  // 010
  add("QELM-RON-JE130", 110, true);      // 43
  add("QELM-RON-JE145", 125, true);      // 45
  const int gone = add("QELM-RON-Z14514");   // -1
  const int invalid = add("QELM-RON-Z17516");  // 5
  add("QELM-RON-B20016");                     // listed twice: the first row
  const int failed = add("QELM-RON-B23518");  // 2, from a failed joint
  failed_joint(failed);
  const int unlisted = add("QELM-RON-Z26520");  // no row
  add("IPE200");                                // no row, not the firm's
  int result = -1;
  const std::string output = run_dispatch(&result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(records(), (std::vector<std::string>{"AA ", "WK A11", "WJ A12", "AK A13", "CR A14", "CT A15", "CT A16",
                                                 "CT C17", "CT A18", "AN A19", "AN C20", "CT C21", "CT A22", "AN A23",
                                                 "AN A24", "WK A29"}));
  EXPECT_EQ(transfer_test::built(host, "A29").field(2, 10), "B20016    ");
  EXPECT_TRUE(logged("FATAL    : Profile QELM-RON-Z14514 no longer manufactured"));
  for (const auto& n : {std::make_pair(gone, "Z14514"), std::make_pair(invalid, "Z17516"),
                        std::make_pair(unlisted, "Z26520")}) {
    char line[128];
    const int mark = 11 + static_cast<int>(std::find(selected.begin(), selected.end(), n.first) - selected.begin());
    std::snprintf(line, sizeof line, "WARNING  : Section not transfered. ( A%d). (%s) ID = (%d)", mark, n.second,
                  n.first);
    EXPECT_TRUE(logged(line)) << line;
  }
  char line[128];
  std::snprintf(line, sizeof line, "FATAL    : Section not transfered. ( A30). (B23518) ID = (%d)", failed);
  EXPECT_TRUE(logged(line)) << line;
  EXPECT_NE(output.find("ERROR: Invalid Method 5!\n"), std::string::npos) << output;
  for (const char* quiet : {"JE130", "JE145", "IPE200"})
    EXPECT_EQ(host.file("QELM-RONError.log").find(quiet), std::string::npos) << quiet;
}

// A part stopped by its row's method (a negative one: no longer made; one outside the method table) is not
// transferred by the rule of the table; the row that stops it is named on standard error with the table's file
// and line (lines 33 and 34 of testdata/transfer/tables/cr/QELM-RONTransfer.dat), so a damaged method is found.
TEST_F(Dispatch, TheRowWhoseMethodStopsAPartIsNamedWithItsLine) {
  add("QELM-RON-Z14514");  // -1
  add("QELM-RON-Z17516");  // 5
  add("QELM-RON-Z20016");  // 1: its row is not named
  int result = -1;
  const std::string output = run_dispatch(&result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(output.find("QELM-RONTransfer.dat:33: method -1: profile QELM-RON-Z14514 is no longer manufactured, "
                        "which fails the transfer\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("QELM-RONTransfer.dat:34: the method 5 of profile QELM-RON-Z17516 is no transfer method; "
                        "its parts are not transferred\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("QELM-RONTransfer.dat:5:"), std::string::npos) << output;
  EXPECT_EQ(records(), (std::vector<std::string>{"AA ", "WK A13"}));
}

TEST_F(Dispatch, TwinsTakeEveryRowOfTheirProfile) {
  add("QELM-RON-B20016");                     // with its twin: both rows, "VB"
  add("QELM-RON-B20016", 3000, false, 65);
  const int failed = add("QELM-RON-B23518");  // with its twin, from a failed joint
  add("QELM-RON-B23518", 3000, false, 70);
  failed_joint(failed);
  int result = -1;
  run_dispatch(&result);
  EXPECT_EQ(records(), (std::vector<std::string>{"AA ", "VB A11", "VB A11"}));
  EXPECT_EQ(transfer_test::built(host, "A11").field(2, 10), "VB20016   ");
  const std::vector<std::string> log = transfer_test::lines_of(host.file("QELM-RONError.log"));
  EXPECT_EQ(log, (std::vector<std::string>{"FATAL    : Plenstrip wasn't transferred as it comes from a failed joint"}));
}

TEST_F(Dispatch, AnUnreadableTableWritesNothing) {
  host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\transfer\\bad\\");
  add("QELM-RON-Z20016");
  int result = -1;
  run_dispatch(&result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(host.file("T.wdx"), "");
  EXPECT_EQ(transfer_test::lines_of(host.file("QELM-RONError.log")),
            (std::vector<std::string>{"FATAL    : Unable to read Transfer Data File."}));
  EXPECT_EQ(host.model.messages().back(), "ucmd_display_message_by_text: joint joint_msg_100900 1");
}

}  // namespace
