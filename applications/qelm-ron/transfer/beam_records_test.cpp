// Purlin and rail records: the position code of every hole (centre line,
// 30 off it, the standard lines, the flanges), the section depths and hole
// codes each place allows, the error log's lines and the status, as one
// table of members, each alone in its group.
#include "applications/qelm-ron/transfer/beam_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"

namespace beam_records_test {

using hostsim::Vec;
using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kUp;
using transfer_test::TransferHost;

// with_mark puts the member's mark in place of %s, and SEC is the section that the test's row
// gives.
constexpr const char* kNotAvailable =
    "FATAL    : Holes not available in section - refer to technical handbook. ( %s). (SEC).";
constexpr const char* kInvalid = "FATAL    : Invalid Bolt Position. ( %s). (SEC).";

// One member with its holes and everything its record should show. The cases share no state except
// the host, so a new row needs only its own values.
struct BeamCase {
  std::string name;
  const char* profile;
  double web;  // the web's global y offset from the member's line
  // holes: (x, height, across, hole, slot across, flange hole)
  struct Hole {
    double x, y, z, hole, slot;
    bool flange;
  };
  // Heights are measured from the member's line, and across is the part's own z, which the test
  // turns into a global y.
  std::vector<Hole> holes;
  const char* code;  // the record code
  // Each entry reads place code, position, hole code, with a blank between entries. The place code
  // keeps its two characters, so a refused web hole shows as "W ".
  std::string entries;
  char status;
  std::vector<const char*> log;  // formats of the mark
  bool reversed;
};

const BeamCase kCases[] = {
    {"S1 on the centre line of a 175 deep section", "QELM-RON-B17516", 31.7,
     {{1000, 0, 0, 14, 14, false}, {1100, 0, 0, 14, 14, false}}, "WK", "WC/1050/S1", 'T', {}, false},
    {"S1 on a 170 deep one", "QELM-RON-E17016", 44.2, {{1000, 0, 0, 14, 14, false}, {1100, 0, 0, 14, 14, false}}, "WK",
     "W /1050/S1", 'N', {kNotAvailable}, false},
    {"18 on the centre line", "QELM-RON-Z20016", 0, {{2000, 0, 0, 18, 0, false}}, "WK", "WC/2000/18", 'T', {}, false},
    {"1.05 counts as the centre line", "QELM-RON-Z20016", 0, {{2000, 1.05, 0, 14, 0, false}}, "WK", "WC/2000/14", 'T',
     {}, false},
    {"1.2 is checked against the top line", "QELM-RON-Z20016", 0, {{2000, 1.2, 0, 14, 0, false}}, "WK",
     "W /2000/14", 'N', {kInvalid}, false},
    {"14 30 off the centre on 235", "QELM-RON-Z23518", 0, {{3000, 30, 0, 14, 0, false}, {3000, -30, 0, 14, 0, false}},
     "WK", "WP/3000/14", 'T', {}, false},
    {"14 30 off the centre on 200", "QELM-RON-Z20016", 0, {{3000, 30, 0, 14, 0, false}, {3000, -30, 0, 14, 0, false}},
     "WK", "W /3000/14", 'N', {kNotAvailable}, false},
    {"18 30 off the centre on 235", "QELM-RON-Z23518", 0, {{3000, 30, 0, 18, 0, false}, {3000, -30, 0, 18, 0, false}},
     "WK", "W /3000/18 W /3000/18", 'N', {kNotAvailable, kNotAvailable}, false},
    {"14 on the standard lines", "QELM-RON-Z20016", 0, {{500, 80, 0, 14, 0, false}, {500, -80, 0, 14, 0, false}}, "WK",
     "HT/500/14 HB/500/14", 'T', {}, false},
    {"18 on the standard lines", "QELM-RON-Z20016", 0, {{500, 80, 0, 18, 0, false}, {500, -80, 0, 18, 0, false}},
     "WK", "W /500/18 W /500/18", 'N', {kNotAvailable, kNotAvailable}, false},
    {"flange hole 29 from the edge", "QELM-RON-B20016", 0, {{1500, 99.2, -1.5, 14, 0, true}}, "WK", "FT/1500/14", 'T',
     {}, false},
    {"flange hole 28.8 from the edge", "QELM-RON-B20016", 0, {{1500, 99.2, -1.3, 14, 0, true}}, "WK", "F /1500/14",
     'N', {kInvalid}, false},
    {"18 in a flange", "QELM-RON-B20016", 0, {{1500, -99.2, -2.5, 18, 0, true}}, "WK", "FB/1500/18", 'N',
     {kNotAvailable}, false},
    {"a flange hole at height 0 is a bottom one", "QELM-RON-B20016", 0, {{1500, 0, -2.5, 14, 0, true}}, "WK",
     "FB/1500/14", 'T', {}, false},
    {"drawn from its far end", "QELM-RON-Z20016", 0, {{500, 80, 0, 14, 0, false}, {500, -80, 0, 14, 0, false}}, "WK",
     "HT/5500/14 HB/5500/14", 'T', {}, true},
    {"a twin record's section is word 5", "QELM-RON-B20016", 31.7, {{700, 0, 0, 14, 0, false}}, "VB", "WC/700/14",
     'T', {}, false},
};

// All members are modelled first, then built one by one in a single run, and only then compared.
// The index i ties a case to its member, its record code and its mark, so the three loops have to
// keep the same order.
TEST(BeamRecords, EveryHoleGetsItsPositionCodeOrTheReasonWhyNot) {
  TransferHost host;
  std::vector<int> members;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const BeamCase& c = kCases[i];
    // Members lie 1000 apart and their numbers start at 11, so case 0 is read back as A11 and case
    // 3 as A14. A number of its own keeps each member alone in its group.
    const double y = 1000.0 * static_cast<double>(i);
    const int start = 11 + static_cast<int>(i);
    const int m = c.reversed ? host.marked(c.profile, {6000, y, 0}, {0, y, 0}, start)
                             : host.marked(c.profile, {0, y, 0}, {6000, y, 0}, start);
    // The part's z runs toward global -y (toward +y when drawn from its far end).
    const double z_sign = c.reversed ? 1.0 : -1.0;
    // A flange bolt is shifted across by the hole's z, while a web bolt is shifted by the web's
    // offset so that it passes through the web. The height goes into the global z in both cases,
    // and the two directions handed over span the face that is drilled.
    for (const BeamCase::Hole& h : c.holes) {
      if (h.flange)
        host.bolts({m}, h.hole, {{h.x, y + z_sign * h.z, h.y}}, kAlong, kAcross);
      else
        host.bolts({m}, h.hole, {{h.x, y - z_sign * c.web, h.y}}, kUp, kAlong, "4.6XOX", h.slot, 0);
    }
    members.push_back(m);
  }
  // The words given start at word 3, so SEC is word 3, CAT word 4 and TWIN word 5.
  auto run = transfer_test::build_each(&host, members, [](qz_dynamic_list_s* one, int* index, size_t i) {
    const TransferDataRow row = transfer_test::data_row("QELM-RON-ANY", 1, {"SEC", "CAT", "TWIN"});
    TransferBeamRecord(one, index, row, 0, kCases[i].code);
  });
  // Without a successful run there are no records to read, so the test stops here and shows the
  // run's output.
  ASSERT_EQ(run.result, 1) << run.output;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const BeamCase& c = kCases[i];
    const std::string mark = "A" + std::to_string(11 + i);
    const transfer_test::Built b = transfer_test::built(host, mark);
    // The first twelve characters are the two-letter record code and the section padded to ten.
    // Only "VB" takes its section from word 5, so TWIN shows that the right word was read.
    EXPECT_EQ(b.field(0, 12), std::string(c.code) + (std::string(c.code) == "VB" ? "TWIN      " : "SEC       "))
        << c.name;
    EXPECT_EQ(b.beam_entries(), c.entries) << c.name;
    EXPECT_EQ(b.status(), c.status) << c.name;
    // The whole log is compared, so a case with an empty list also proves that nothing was
    // reported for its member.
    EXPECT_EQ(b.log, transfer_test::with_mark(c.log, mark)) << c.name;
  }
}

}  // namespace
