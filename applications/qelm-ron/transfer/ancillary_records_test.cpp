// Ancillary member records: finished-length expressions and the deduction,
// the finished-length table, tie length codes, size codes, the length-check
// operators, further values, finish codes, the eaves stay's angle, the
// cleats of an XQS strut and the drawing of a strut cleat no joint made.
// Each member lies along global x, alone in its group, with a row of its own.
#include "applications/qelm-ron/transfer/ancillary_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "hostsim/host_conventions.h"

namespace ancillary_records_test {

using hostsim::Vec;
using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kUp;

struct Expected {
  std::string section;  // as written (10 characters)
  int length;
  std::string text;  // the tail's text, its trailing blanks cut
  char status;
  std::vector<std::string> log;  // "%s" the mark
};

class AncillaryRecords : public ::testing::Test {
 protected:
  transfer_test::TransferHost host;
  using Member = transfer_test::BuilderCase<Expected>;
  std::vector<Member> members;

  AncillaryRecords() {
    host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\transfer\\tables\\");
  }
  // A member of the profile and length, part mark C<n> and assembly mark A<n> (methods 11 and 12 group by the
  // first, the others by the second), with its row (words 3 on) and the purlin it serves.
  int member(const char* profile, double length, int method, std::vector<const char*> words, const Expected& expected,
             const char* purlin = "QELM-RON-Z30025") {
    const int n = 11 + static_cast<int>(members.size());
    const double y = 1000.0 * (n - 11);
    const int id = host.marked(profile, {0, y, 0}, {length, y, 0}, n);
    if (purlin[0]) host.text(id, "PurlinProf", purlin);
    const char* mark = method == 11 || method == 12 ? "C" : "A";
    members.push_back({id, mark + std::to_string(n), transfer_test::data_row(profile, method, words), expected});
    return id;
  }
  double y_of(int id) const { return host.model.part(id)->points[0].y; }

  void run_and_check() {
    std::vector<int> ids;
    for (const Member& m : members) ids.push_back(m.id);
    const std::vector<Member>* list = &members;
    auto run = transfer_test::build_each(&host, ids, [list](qz_dynamic_list_s* one, int* index, size_t i) {
      const std::vector<TransferDataRow> rows = {transfer_test::data_row("QELM-RON-Z30025", 1, {"Z30025", "Purlins"})};
      TransferAncillaryRecord(one, index, (*list)[i].row, 0, rows);
    });
    ASSERT_EQ(run.result, 1) << run.output;
    for (const Member& m : members) {
      const transfer_test::Built b = transfer_test::built(host, m.mark);
      ASSERT_FALSE(b.line.empty()) << m.mark;
      EXPECT_EQ(b.field(2, 10), (m.expected.section + "          ").substr(0, 10)) << m.mark;
      EXPECT_EQ(std::stoi(b.field(87, 5)), m.expected.length) << m.mark;
      const bool cleat = b.field(0, 2) == "CT";
      std::string text = cleat ? b.field(101, 21) : b.field(95, 99);
      text.erase(text.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, m.expected.text) << m.mark;
      EXPECT_EQ(b.status(), m.expected.status) << m.mark;
      EXPECT_EQ(b.log, transfer_test::with_mark(m.expected.log, m.mark)) << m.mark;
    }
  }
};

constexpr const char* kXQ = "QELM-RON-XQ";

TEST_F(AncillaryRecords, FinishedLengthsFromTheirExpressions) {
  const int a = member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "LENGTH+Dim_A"}, {"LX", 3050, "", 'T', {}});
  host.number(a, "Dim_A", 50);
  member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "LENGTH-25"}, {"LX", 2975, "", 'T', {}});
  // A strut on a purlin above 299 deep loses 20, unless its length is LENGTH.
  member(kXQ, 3000, 8, {"XQ", "CAT", "NONE", "LENGTH"}, {"XQ", 3000, "", 'T', {}});
  const int d = member(kXQ, 3000, 8, {"XQ", "CAT", "NONE", "Dim_A"}, {"XQ", 1480, "", 'T', {}});
  host.number(d, "Dim_A", 1500);
  member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "500 300"}, {"LX", 500, "", 'T', {}});  // B counts 0 times
  member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "Dim_Q+10"},
         {"LX", 10, "", 'N', {"FATAL    : 'Dim_Q' is not a valid attribute for part %s. (Z30025)."}});
  member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "NONE"},
         {"LX", 0, "", 'N', {"FATAL    : No finished length for part %s. (Z30025)."}});
  // From the finished-length table: XQS on a purlin of 300 takes the row of 350, LENGTH-25.
  member(kXQ, 3000, 8, {"XQS", "CAT", "NONE", "ONSECTIONDATA"}, {"XQS", 2975, "", 'T', {}});
  member(kXQ, 3000, 8, {"LR", "CAT", "NONE", "ONSECTIONDATA"},
         {"LR", 0, "", 'N', {"FATAL    : No finished length for part %s. (Z30025)."}});
  run_and_check();
}

TEST_F(AncillaryRecords, LengthChecksByTheLastOperatorFound) {
  auto checked = [this](const char* finished, const char* check, const Expected& e) {
    member(kXQ, 3000, 8, {"LX", "CAT", "NONE", finished, check}, e);
  };
  constexpr const char* kRange = "FATAL    : Finished Lenth is NOT in Range ( %s ).( LX).";
  checked("6000.02", "<=6000", {"LX", 6000, "", 'N', {std::string(kRange) + "( 6000 > 6000 "}});
  checked("6000", "<=6000", {"LX", 6000, "", 'T', {}});
  checked("6000", "!6000", {"LX", 6000, "", 'N', {std::string(kRange) + "( 6000 == 6000 "}});
  checked("6000.1", "!6000", {"LX", 6000, "", 'T', {}});
  checked("3000.1", "=3000", {"LX", 3000, "", 'N', {std::string(kRange) + "( 3000 != 3000 )"}});
  checked("400", ">500", {"LX", 400, "", 'N', {std::string(kRange) + "( 400 < 500 "}});
  checked("400", "500", {"LX", 400, "", 'N', {"WARNING  : Invalid Check In the datafile for %s, (LX)"}});
  run_and_check();
}

TEST_F(AncillaryRecords, TieLengthAndSizeCodesGrowTheSection) {
  auto tie = [this](double a, double b, const Expected& e) {
    const int id = member("QELM-RON-DXFM", 2000, 8, {"DXFM", "CAT", "NONE", "LENGTH"}, e);
    host.number(id, "Dim_A", a);
    host.number(id, "Dim_B", b);
  };
  tie(1000, 1000, {"DXFM1550", 2000, "", 'T', {}});  // 1414.2
  tie(3000, 1200, {"DXFM3500", 2000, "", 'T', {}});  // 3231.1
  tie(3000, 2008, {"DXFM", 2000, "", 'T', {}});      // 3610
  // Sizes.dat "XQ" rounds 1520 up to 2000.
  const int sized = member(kXQ, 1520, 8, {"XQ", "CAT", "Size", "LENGTH"}, {"XQ2000", 1520, "", 'T', {}});
  host.whole(sized, "Size", 1);
  member(kXQ, 1520, 8, {"XQ", "CAT", "Size", "LENGTH"},
         {"XQ", 1520, "", 'W', {"WARNING  : Unable to get 'Size' for ancillary Member ( XQ, %s ) "}});
  // Method 14: no size row, so the size is the length, 1550: code 2, and the purlin's third piece cut to 4.
  const int rod = member("QELM-RON-DXFM", 1550, 14, {"DXFMX", "CAT", "Size", "LENGTH"},
                         {"DXFMX2Z200", 1550, "", 'T', {}}, "QELM-RON-Z20016");
  host.whole(rod, "Size", 1);
  const int odd =
      member("QELM-RON-DXFM", 1600, 14, {"DXFMX", "CAT", "Size", "LENGTH"},
             {"DXFMX", 1600, "", 'W', {"WARNING  : Unable to get 'Size' for ancillary Member ( DXFMX, %s ) "}},
             "QELM-RON-Z20016");
  host.whole(odd, "Size", 1);
  run_and_check();
}

TEST_F(AncillaryRecords, FurtherValuesAndFinishCodes) {
  const int a = member(kXQ, 3000, 8, {"LX", "CAT", "NONE", "LENGTH", "NONE", "Dim_A", "NONE", "12.4", "Bad"},
                       {"LX", 3000, "1500 12 0", 'N',
                        {"FATAL    : 'Bad' is not a valid attribute for part %s, ( Z30025)"}});
  host.number(a, "Dim_A", 1500);
  auto finished = [this](int method, const char* finish, const Expected& e) {
    const int id = member("QELM-RON-FN235XP5B", 800, method, {"LX", "CAT", "NONE", "LENGTH", "NONE", "Dim_A"}, e);
    host.number(id, "Dim_A", 75);
    if (finish[0]) host.model.part(id)->finish = finish;
  };
  // The code replaces the values: 34 characters in an "AN" record, the last 2 of a cleat record's 21.
  finished(8, "GALVANISED", {"LX", 800, std::string(32, ' ') + "g", 'T', {}});
  finished(12, "POWDER COATED", {"LX", 800, std::string(19, ' ') + "c", 'T', {}});
  finished(13, "PAINT", {"LX", 800, std::string(19, ' ') + "b", 'T', {}});
  finished(8, "", {"LX", 800, "75", 'T', {}});  // no finish: the values stay
  // Values too long for a cleat record are refused.
  member(kXQ, 800, 12, {"LX", "CAT", "NONE", "LENGTH", "NONE", "1000", "2000", "3000", "4000", "5000"},
         {"LX", 800, "1000 2000 3000 4000 5", 'N',
          {"FATAL    : Values do not fit the cleat record: 1000 2000 3000 4000 5000. ( %s). (Z30025)."}});
  run_and_check();
}

TEST_F(AncillaryRecords, StaysStrutCleatsAndStrutCleatMarks) {
  // An eaves stay whose two 14 holes rise 15 over 0 across: 90 degrees (the message names the section only).
  const int steep = member("QELM-RON-XHKP", 1400, 8, {"XHK2", "CAT", "NONE", "LENGTH"}, {"XHK2", 1400, "", 'N', {}});
  host.bolts({steep}, 14, {{100, y_of(steep) - 19, 0}}, kUp, kAlong);
  host.bolts({steep}, 14, {{1300, y_of(steep) - 19, -15}}, kUp, kAlong);
  // With three such holes it is not checked.
  const int three = member("QELM-RON-XHKP", 1400, 8, {"XHK2", "CAT", "NONE", "LENGTH"}, {"XHK2", 1400, "", 'T', {}});
  for (double x : {100.0, 700.0, 1300.0}) host.bolts({three}, 14, {{x, y_of(three) - 19, x / 100}}, kUp, kAlong);
  // XQS struts: two cleats square to them pass; three do not; nor does one along the strut.
  auto cleat = [this](int strut, double x, bool along) {
    const double y = y_of(strut);
    const int id = along ? host.part("QELM-RON-XQKG1", {x - 30, y, 0}, {x + 30, y, 0}, "KG", 1)
                         : host.part("QELM-RON-XQKG1", {x, y - 30, 0}, {x, y + 30, 0}, "KG", 1);
    ASSERT_TRUE(host.model.add_part_cut(id, strut, hostsim::kObjUnion));
  };
  constexpr const char* kCleats = "FATAL    : %s' has Non Standard Cleats";
  const int two = member("QELM-RON-XQS", 800, 12, {"XQS", "CAT", "NONE", "LENGTH"}, {"XQS", 800, "", 'T', {}});
  cleat(two, 100, false);
  cleat(two, 700, false);
  const int more = member("QELM-RON-XQS", 800, 12, {"XQS", "CAT", "NONE", "LENGTH"}, {"XQS", 800, "", 'N', {kCleats}});
  for (double x : {100.0, 400.0, 700.0}) cleat(more, x, false);
  const int along = member("QELM-RON-XQS", 800, 12, {"XQS", "CAT", "NONE", "LENGTH"}, {"XQS", 800, "", 'N', {kCleats}});
  cleat(along, 100, true);
  // A strut cleat's length is its Dim_X; one that a joint made needs no drawing.
  const int made = member("QELM-RON-JLJ235", 100, 13, {"JLJ235", "CAT", "NONE", "Dim_X"}, {"JLJ235", 240, "", 'T', {}});
  host.number(made, "Dim_X", 240);
  hostsim::Joint joint;
  joint.number = 230000024;
  joint.primary = made;
  joint.created = {made};
  host.model.add_joint(joint);
  run_and_check();
  EXPECT_EQ(transfer_test::lines_of(host.file("QELM-RONError.log")).front(),
            "FATAL    : Angle of strut XHK2 is too shallow/steep at 90.000000. The normal range is 17.0 to 45.0 "
            "degrees.");
  EXPECT_EQ(host.file("DrawingsRequired.dat"), "");
}

}  // namespace
