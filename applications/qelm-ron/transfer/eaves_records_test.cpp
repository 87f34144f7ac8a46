// Eaves beam and Vardelt angle records beyond the sample models: angles of
// 5 and 349 (-11) degrees, the eaves beam's hole positions and sizes, and a
// UX angle too short or holed in neither leg. Each member is alone in its
// group.
#include "applications/qelm-ron/transfer/eaves_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace eaves_records_test {

using hostsim::Vec;
using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kUp;

struct MemberCase {
  std::string name;
  const char* profile;  // E17016: h 170, width 90 (its bottom flange: the gauge 60 - 45 = 15); web at y + 44.2
  const char* kind;     // word 3
  double length, angle;
  std::vector<std::pair<Vec, double>> holes;  // (x, height, across), hole
  bool web_holes;                             // through the web, else through a flange
  std::string entries;
  char status;
  std::vector<const char*> log;  // "%s" the mark
};

const MemberCase kCases[] = {
    {"5 degrees", "QELM-RON-E17016", "E17016", 3000, 5.0, {}, true, "", 'T', {}},
    {"349 degrees is -11", "QELM-RON-E17016", "E17016", 3000, 349, {}, true, "", 'W',
     {"WARNING  : Invalid Angle for a Eaves Beam. ( %s).( E17016). "}},
    {"a web hole 2 below its line", "QELM-RON-E17016", "E17016", 3000, 0, {{{500, -5.5, 0}, 18}}, true, "W /500/18",
     'W', {"WARNING  : Invalid Web Bolt Position (off by -2.000000). ( %s).( E17016)"}},
    {"a 14 web hole", "QELM-RON-E17016", "E17016", 3000, 0, {{{500, -7.5, 0}, 14}}, true, "WE/500/14", 'N',
     {"FATAL    : Eaves Beam Holes can only be 18mm diameter ( %s ). ( E17016)."}},
    {"a bottom flange hole 1.5 off", "QELM-RON-E17016", "E17016", 3000, 0, {{{800, -84.1, 16.5}, 18}}, false,
     "F /800/18", 'W', {"WARNING  : Invalid Flange Bolt Position (off by 1.500000). ( %s). ( E17016)."}},
    {"a flange hole at height 0", "QELM-RON-E17016", "E17016", 3000, 0, {{{800, 0, 25}, 18}}, false, "F /800/18",
     'W', {"WARNING  : Invalid Flange Bolt Position. ( %s),( E17016)."}},
    {"a UX angle of 99", "QELM-RON-WK1K", "UX", 99, 0, {}, true, "", 'N',
     {"FATAL    : UX vardelt angle has been detailed over maxumum length (8m). ( %s). (UX)."}},
    // WK1K, 65 x 65: its legs at y = -2.5 and z = -2.5 when 30 from the corner; this hole is in neither.
    {"a UX hole in neither leg", "QELM-RON-WK1K", "UX", 3000, 0, {{{700, 10, 29.5}, 18}}, true, "00000/18", 'N',
     {"FATAL    : Invalid Bolt Position. ( %s). (UX)."}},
};

TEST(EavesAndVardeltRecords, AnglesHolesAndLengths) {
  transfer_test::TransferHost host;
  std::vector<int> ids;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const MemberCase& c = kCases[i];
    const double y = 1000.0 * static_cast<double>(i);
    const int n = 11 + static_cast<int>(i);
    const int id = host.marked(c.profile, {0, y, 0}, {c.length, y, 0}, n);
    host.model.part(id)->pos.drot = c.angle;
    const double web = std::string(c.kind) == "UX" ? 0 : 44.2;
    for (const auto& h : c.holes) {
      // The member's z runs toward global -y.
      if (c.web_holes)
        host.bolts({id}, h.second, {{h.first.x, y + web - h.first.z, h.first.y}}, kUp, kAlong);
      else
        host.bolts({id}, h.second, {{h.first.x, y - h.first.z, h.first.y}}, kAlong, kAcross);
    }
    ids.push_back(id);
  }
  auto run = transfer_test::build_each(&host, ids, [](qz_dynamic_list_s* one, int* index, size_t i) {
    const TransferDataRow row = transfer_test::data_row(kCases[i].profile, 4, {kCases[i].kind, "CAT"});
    if (std::string(kCases[i].kind) == "UX")
      TransferVardeltRecord(one, index, row, 0);
    else
      TransferEavesBeamRecord(one, index, row, 0);
  });
  ASSERT_EQ(run.result, 1) << run.output;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const MemberCase& c = kCases[i];
    const std::string mark = "A" + std::to_string(11 + i);
    const transfer_test::Built b = transfer_test::built(host, mark);
    ASSERT_FALSE(b.line.empty()) << c.name;
    if (std::string(c.kind) == "UX")
      EXPECT_EQ(b.field(95, 7) == "00000  " ? "" : b.field(95, 7).substr(0, 5) + "/" + b.field(100, 2), c.entries)
          << c.name;
    else
      EXPECT_EQ(b.beam_entries(), c.entries) << c.name;
    EXPECT_EQ(b.status(), c.status) << c.name;
    EXPECT_EQ(b.log, transfer_test::with_mark(c.log, mark)) << c.name;
  }
  // 349 is written as -11: the angle field and its sign.
  EXPECT_EQ(transfer_test::built(host, "A12").field(92, 3), "11-");
}

}  // namespace
