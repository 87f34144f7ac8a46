// Plenstrip records: flange edges and hole codes, the countersunk side of
// web holes and the drawing they ask for, the KanTrel edge distances of
// return holes, the standard notch length, corrupt KanTrel data, a cut that
// no joint made, and the Y-section's holes at its ends. Each member is alone
// in its group; the entries read "code/offset/position/hole".
#include "applications/qelm-ron/transfer/plenstrip_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "hostsim/host_conventions.h"

namespace plenstrip_records_test {

using hostsim::Vec;
using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kBack;
using transfer_test::kUp;

constexpr const char* kEdge = "FATAL    : Holes not available in section - refer to technical handbook.( %s). (SEC).";

struct Expected {
  std::string entries;
  char status;
  std::vector<std::string> log;  // "%s" is the mark
  bool copy_only = false;
};

class PlenstripRecords : public ::testing::Test {
 protected:
  transfer_test::TransferHost host;
  using Member = transfer_test::BuilderCase<Expected>;
  std::vector<Member> members;

  // A lipped C 200 x 65 along x at global y (its web at y + 31.7, its z toward -y), marked A<n>.
  int member(const Expected& expected, const char* profile = "QELM-RON-B20016", const char* standard_notch = "150") {
    const int n = 11 + static_cast<int>(members.size());
    const double y = 1000.0 * (n - 11);
    const int id = host.marked(profile, {0, y, 0}, {5000, y, 0}, n, "PLENSTRIP");
    members.push_back({id, "A" + std::to_string(n),
                       transfer_test::data_row(profile, 2, {"SEC", "CAT", "TWIN", "NONE", standard_notch}), expected});
    return id;
  }
  double y_of(int id) const { return host.model.part(id)->points[0].y; }
  // A flange hole at x, z across the member (top flange unless bottom).
  void flange(int id, double x, double z, double hole, double slot_along = 0, bool bottom = false) {
    host.bolts({id}, hole, {{x, y_of(id) - z, bottom ? -99.2 : 99.2}}, kAlong, kAcross, "4.6XOX", slot_along);
  }
  // A web hole at x, height y; toward global +y (the member's -z) unless turned.
  void web(int id, double x, double y, double hole, const char* standard = "4.6XOX", bool turned = false) {
    const Vec at{x, y_of(id) + 31.7, y};
    if (turned)
      host.bolts({id}, hole, {at}, kAlong, kUp, standard);
    else
      host.bolts({id}, hole, {at}, kUp, kAlong, standard);
  }
  // A hole in the end return at end 0, its distance from the flange edge side (-w/2) across the member.
  void return_hole(int id, double distance, const char* standard = "4.6XOX") {
    host.bolts({id}, 14, {{0.8, y_of(id) + 32.5 - distance, 0}}, kAcross, kUp, standard);
  }
  // End 0 formed by a notched end joint: a return of 60 bent in, its cut plate, and the notches given.
  void formed_end0(int id, double top_length = 0, double bottom_length = 0, bool plate = true) {
    hostsim::Joint j;
    j.number = 230000020;
    j.primary = id;
    const int joint = host.model.add_joint(j);
    host.number(id, "Point0Return", 60);
    host.number(id, "Point0InOut", 1.0);
    host.number(id, "Point0TopNotchDepth", 45);
    host.number(id, "Point0TopNotchLen", top_length);
    host.number(id, "Point0BottomNotchDe", 45);  // the host keeps 19 characters of a name
    host.number(id, "Point0BottomNotchLe", bottom_length);
    host.whole(id, "Joint ID 0", joint);
    if (!plate) return;
    hostsim::Part p;
    p.profile = "PL60*1.6";
    p.name = "PLATE";
    p.points = {{0.8, y_of(id), -55}, {0.8, y_of(id), 55}};
    p.pos.rotation = 2;
    const int cut = host.model.add_part(p);
    ASSERT_TRUE(host.model.add_part_cut(cut, id, hostsim::kObjUnion));
  }

  void run_and_check() {
    std::vector<int> ids;
    for (const Member& m : members) ids.push_back(m.id);
    const std::vector<Member>* list = &members;
    auto run = transfer_test::build_each(&host, ids, [list](qz_dynamic_list_s* one, int* index, size_t i) {
      TransferPlenstripRecord(one, index, (*list)[i].row, 0, "WJ");
    });
    ASSERT_EQ(run.result, 1) << run.output;
    output = run.output;
    for (const Member& m : members) {
      const transfer_test::Built b = transfer_test::built(host, m.mark);
      EXPECT_EQ(b.line.empty(), m.expected.copy_only) << m.mark;
      if (!m.expected.copy_only) {
        EXPECT_EQ(b.plenstrip_entries(), m.expected.entries) << m.mark;
      }
      EXPECT_EQ(b.status(), m.expected.status) << m.mark;
      EXPECT_EQ(b.log, transfer_test::with_mark(m.expected.log, m.mark)) << m.mark;
    }
  }
  std::string output;
};

TEST_F(PlenstripRecords, FlangeHolesKeepTwentyFromTheEdgeAndTakeFourteenOVOrS2) {
  // The flange edge lies at |z| = 32.5: a hole at |z| = 12.497 is 20.003 from it.
  flange(member({"FT/45/1000/14", 'T', {}}), 1000, 12.497, 14);
  flange(member({"FT/45/1000/14", 'N', {kEdge}}), 1000, 12.6, 14);  // 19.9
  flange(member({"FT/40/1000/14", 'T', {}}), 1000, 7.5, 14);         // 25
  flange(member({"FB/45/1000/18", 'N', {kEdge}}), 1000, 12.5, 18, 0, true);
  // 14 across and 18 along is "OA" in these records, which the flanges do not take.
  flange(member({"FT/45/1000/OA", 'N', {kEdge}}), 1000, 12.5, 14, 4);
  run_and_check();
}

TEST_F(PlenstripRecords, CountersunkWebHolesTakeTheirSideAndAskForOneDrawing) {
  const std::string drawing =
      "WARNING  : Part mark has countersunk holes. Please supply a drawing. %s. (SEC).";
  // 18: 'X' for a bolt toward the member's -z (direction +1), 'Z' for one toward its +z; 14: 'I' and 'O'.
  const int a = member({"WB/100/1000/CX WB/100/2000/CZ", 'W', {drawing}});
  web(a, 1000, 0, 18, "4.6CSK");
  web(a, 2000, 0, 18, "4.6CSK", true);
  const int b = member({"WB/100/1000/CI WB/100/2000/CO", 'W', {drawing}});
  web(b, 1000, 0, 14, "4.6CSK");
  web(b, 2000, 0, 14, "4.6CSK", true);
  run_and_check();
  const std::string list = host.file("DrawingsRequired.dat");
  EXPECT_EQ(list, "Assembly Drawing 'A11' is required\r\nAssembly Drawing 'A12' is required\r\n");
}

TEST_F(PlenstripRecords, ReturnHolesKeepTheirKantrelEdgeDistance) {
  constexpr const char* kClose = "FATAL    : Bolts too close to the edge of KanTrel ( SEC, %s )";
  const int a = member({"A1/100/19/14 A1/100/41/14", 'T', {}});
  formed_end0(a);
  return_hole(a, 18.99);
  return_hole(a, 41.01);
  const int b = member({"A1/100/18/14 A1/100/30/14", 'N', {kClose}});
  formed_end0(b);
  return_hole(b, 18.9);  // too close: the flag stays false for the rest of the record
  return_hole(b, 30);
  // A countersunk hole needs 25; bent in at end 0 and bolted toward +x, its side is out.
  const int c = member({"A1/100/23/CO", 'N', {kClose}});
  formed_end0(c);
  return_hole(c, 23.9, "4.6CSK");
  run_and_check();
}

TEST_F(PlenstripRecords, NotchesShorterThanTheStandardAreWarnedAbout) {
  constexpr const char* kShort = "WARNING  : Notch %d is a Non Standard Notch. ( SEC, %s )( 45, %d )";
  char top[128], bottom[128];
  std::snprintf(top, sizeof top, kShort, 1, "%s", 149);
  std::snprintf(bottom, sizeof bottom, kShort, 3, "%s", 120);
  formed_end0(member({"", 'W', {top, bottom}}), 149, 120);
  formed_end0(member({"", 'T', {}}), 150, 0);                        // standard, and none
  formed_end0(member({"", 'T', {}}, "QELM-RON-B20016", "NONE"), 90, 90);  // no standard length
  // A formed end without its cut plate: corrupt, the end block cleared, the status left.
  formed_end0(member({"", 'T', {"FATAL    : KanTrel data corrupt ( SEC, %s )"}}), 90, 90, false);
  run_and_check();
  EXPECT_NE(output.find("INFO: KanTrel data found in SEC A14 but no kantrel detail is found.\n"), std::string::npos)
      << output;
  const transfer_test::Built corrupt = transfer_test::built(host, "A14");
  EXPECT_EQ(corrupt.field(95, 36), "000 000 0000000000000000000000000000");
  EXPECT_EQ(transfer_test::built(host, "A11").field(95, 36), "060I000 0450149000000004501200000000");
}

TEST_F(PlenstripRecords, ACutThatNoJointMadeKeepsTheRecordOutOfTheTransferFile) {
  const int a = member({"", 'W',
                        {"WARNING  : %s - NOTCH/CUT INFORMATION NOT TRANSFERED. PLEASE SUPPLY DRAWING TO RQT."},
                        true});
  const double y = y_of(a);
  const Vec skewed[3] = {{4990, y, 100}, {5010, y, -100}, {4990, y - 100, 100}};
  ASSERT_TRUE(host.model.add_fitting(a, skewed, true));
  // A square end fitting is no interactive cut.
  const int b = member({"", 'T', {}});
  const Vec square[3] = {{5000, y_of(b), 0}, {5000, y_of(b) + 1000, 0}, {5000, y_of(b), 1000}};
  ASSERT_TRUE(host.model.add_fitting(b, square, false));
  run_and_check();
  EXPECT_NE(output.find("WARNING: Interactive notch/cut found on CAT SEC.\n"), std::string::npos) << output;
  EXPECT_EQ(host.file("DrawingsRequired.dat"), "Assembly Drawing 'A11' is required\r\n");
}

TEST_F(PlenstripRecords, AYSectionWithHolesAtItsEndsOnlyNeedsNoDrawing) {
  // Y140/150, a channel 140 x 150: web on its -z face (global y + 73.5); positions from its end.
  auto holes_at = [this](int id, std::vector<double> xs) {
    for (double x : xs) host.bolts({id}, 14, {{x, y_of(id) + 73.5, 0}}, kUp, kAlong);
  };
  holes_at(member({"WB/70/4900/14 WB/70/4900/14 WB/70/100/14", 'T', {}}, "QELM-RON-Y140/150"), {100, 100, 4900});
  holes_at(member({"WB/70/4900/14 WB/70/2500/14 WB/70/100/14", 'W',
                   {"WARNING  : Part %s (Y140/150) requires drawings."}},
                  "QELM-RON-Y140/150"),
           {100, 2500, 4900});
  run_and_check();
}

}  // namespace
