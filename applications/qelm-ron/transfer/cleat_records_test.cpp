// Cleat records: the standard length of methods 7 and 10, bolt centres and
// Dim A of bolted cleats, method 15's centres, Dim A, height and finish
// texts, a cleat that names no purlin, and the grouping of methods 10 and 7.
// Cleats stand upright (their x up, y along global x, z along global y),
// each alone in its group; the tail reads "first/second/text".
#include "applications/qelm-ron/transfer/cleat_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace cleat_records_test {

using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kUp;

struct CleatCase {
  std::string name;
  int method;
  const char* profile;
  double length;   // upright
  int bolts;       // in one group, `centres` apart
  double centres;
  double dim_a;    // of the first bolt from the cleat's -z face
  const char* finish;
  bool purlin;     // names QELM-RON-Z20016 (200 deep)
  std::string tail;
  double head_length;
  char status;
  std::vector<const char*> log;  // "%s" the mark
};

constexpr const char* kOut = "FATAL    : Cleat C/CRS is out of bounds. ( %s ).(Z20016).";
constexpr const char* kPair = "WARNING  : Bolt Centres and Dim A not correct. ( %s ). ( QELM-RON-Z20016)";
constexpr const char* kLong = "WARNING  : Cleat is longer than 450mm. ( %s ).(Z20016)";
constexpr const char* kBolted = "QELM-RON-FN235XP5B";  // 100 x 50, its -z face at -25
constexpr const char* kFinished = "QELM-RON-WL120";    // a 120 x 60 angle, its -z face at -30

const CleatCase kCases[] = {
    {"206 is the standard length", 7, kBolted, 206.4, 0, 0, 0, "", true, "0/0/", 0, 'T', {}},
    {"207 is not", 7, kBolted, 207, 0, 0, 0, "", true, "207/0/", 0, 'T', {}},
    {"centres 70 expect Dim A 50", 7, kBolted, 206, 2, 70, 50, "", true, "0/70/", 0, 'T', {}},
    {"centres 69.9 expect 55", 7, kBolted, 206, 2, 69.9, 50, "", true, "0/69/", 0, 'W', {kPair}},
    {"centres 50 are in bounds", 7, kBolted, 206, 2, 50, 55, "", true, "0/50/", 0, 'T', {}},
    {"centres 100 too", 7, kBolted, 206, 2, 100, 50, "", true, "0/100/", 0, 'T', {}},
    {"centres 49 are not", 7, kBolted, 206, 2, 49, 55, "", true, "0/49/", 0, 'N', {kOut}},
    {"three bolts: no centres, Dim A 50", 7, kBolted, 206, 3, 40, 60, "", true, "0/0/", 0, 'W',
     {"WARNING  : Dim A not correct. ( %s ).( QELM-RON-Z20016)."}},
    {"a cleat not bolted", 10, "QELM-RON-FN235XP5A", 206, 2, 30, 0, "", true, "0/0/", 0, 'T', {}},
    {"no purlin: height 0", 7, kBolted, 206, 0, 0, 0, "", false, "206/0/", 0, 'T', {}},
    {"longer than 450", 10, kBolted, 460, 0, 0, 0, "", true, "460/0/", 0, 'W', {kLong}},
    {"method 15: standard", 15, kFinished, 380, 2, 80, 35, "GALVANISED", true, "120/80/YESygnnn", 380, 'T', {}},
    {"method 15: centres off", 15, kFinished, 380, 2, 85, 35, "POWDER COAT", true, "120/85/YESycnnn", 380, 'W',
     {"WARNING  : Base Hole Centres NON-STANDARD. ( %s ). ( QELM-RON-Z20016 )"}},
    {"method 15: both off", 15, kFinished, 380, 2, 85, 40, "", true, "120/85/YESybnnn", 380, 'W',
     {"WARNING  : Base Hole Centres and Dim A NON-STANDARD. ( %s ). ( QELM-RON-Z20016 )"}},
    {"method 15: Dim A off", 15, kFinished, 380, 2, 80, 36.02, "", true, "120/80/YESybnnn", 380, 'W',
     {"WARNING  : Dim A NON-STANDARD. ( %s ). ( QELM-RON-Z20016 )"}},
    {"method 15: taller than 450", 15, "QELM-RON-WL460", 380, 0, 0, 0, "", true, "460/0/YESybnnn", 380, 'W',
     {kLong}},
};

TEST(CleatRecords, MeasuresAndChecksOfEveryMethod) {
  transfer_test::TransferHost host;
  std::vector<int> cleats;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const CleatCase& c = kCases[i];
    const double y = 1000.0 * static_cast<double>(i);
    const int n = 11 + static_cast<int>(i);
    const int id = host.marked(c.profile, {0, y, 0}, {0, y, c.length}, n, "CLEAT");
    // Drawn up a plane whose x is global -x, so the frame's y runs along global +x.
    host.model.part(id)->plane_x = {-1, 0, 0};
    if (c.purlin) host.text(id, "PurlinProf", "QELM-RON-Z20016");
    if (c.finish[0]) host.model.part(id)->finish = c.finish;
    std::vector<hostsim::Vec> bolts;
    if (c.method == 15) {
      // Along the cleat's y, spaced up its x.
      for (int b = 0; b < c.bolts; ++b) bolts.push_back({-57, y + c.dim_a - 30, 100 + b * c.centres});
      if (!bolts.empty()) host.bolts({id}, 14, bolts, kUp, kAcross);
    } else {
      // Up the cleat's x through its foot, spaced along its y.
      for (int b = 0; b < c.bolts; ++b) bolts.push_back({b * c.centres, y + c.dim_a - 25, 5});
      if (!bolts.empty()) host.bolts({id}, 14, bolts, kAlong, kAcross);
    }
    cleats.push_back(id);
  }
  auto run = transfer_test::build_each(&host, cleats, [](qz_dynamic_list_s* one, int* index, size_t i) {
    const std::vector<TransferDataRow> rows = {transfer_test::data_row("QELM-RON-Z20016", 1, {"Z20016", "Purlins"})};
    const TransferDataRow row = transfer_test::data_row(kCases[i].profile, kCases[i].method, {"SEC", "Cleats"});
    if (row.method == 15)
      TransferFinishCleatRecord(one, index, row, 0, rows);
    else
      TransferCleatRecord(one, index, row, 0, rows);
  });
  ASSERT_EQ(run.result, 1) << run.output;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const CleatCase& c = kCases[i];
    // Methods 7 and 15 are marked by assembly, 10 by part.
    const std::string mark = (c.method == 10 ? "C" : "A") + std::to_string(11 + i);
    const transfer_test::Built b = transfer_test::built(host, mark);
    ASSERT_FALSE(b.line.empty()) << c.name;
    const std::string text = b.field(101, 21);
    const std::string tail = std::to_string(std::stoi(b.field(95, 3))) + "/" +
                             std::to_string(std::stoi(b.field(98, 3))) + "/" +
                             text.substr(0, text.find_last_not_of(' ') + 1);
    EXPECT_EQ(tail, c.tail) << c.name;
    EXPECT_EQ(std::stoi(b.field(87, 5)), static_cast<int>(c.head_length)) << c.name;
    EXPECT_EQ(b.copy.substr(0, 10), c.purlin ? "Z20016    " : "          ") << c.name;  // the report text
    EXPECT_EQ(b.status(), c.status) << c.name;
    EXPECT_EQ(b.log, transfer_test::with_mark(c.log, mark)) << c.name;
  }
}

// Method 10 groups like cleats by part mark, method 7 by assembly mark too.
TEST(CleatRecords, Method10GroupsByPartMarkAndMethod7ByAssemblyMark) {
  transfer_test::TransferHost host;
  std::vector<int> ids;
  for (int i = 0; i < 2; ++i) {
    ids.push_back(host.part(kBolted, {0, 1000.0 * i, 0}, {0, 1000.0 * i, 206}, "CL", 9, "CLEAT"));
    host.assembly("A", 11 + i, {ids.back()});
  }
  auto run = host.run_in_folder([&ids] {
    if (!BeginTransferFile("T.wdx")) return 0;
    for (int method : {10, 7}) {
      qz_dynamic_list_s both{2, ids.data()};
      const TransferDataRow row = transfer_test::data_row(kBolted, method, {"SEC", "Cleats"});
      for (int i = 0; i < both.count; ++i) TransferCleatRecord(&both, &i, row, 0, {});
    }
    return CommitTransferFile() ? 1 : 0;
  });
  ASSERT_EQ(run.result, 1) << run.output;
  std::vector<std::string> groups;
  for (const std::string& line : transfer_test::lines_of(host.file("T.wdx")))
    groups.push_back(line.substr(70, 6) + "x" + std::to_string(std::stoi(line.substr(82, 5))));
  EXPECT_EQ(groups, (std::vector<std::string>{"CL9   x2", "A11   x1", "A12   x1"}));
}

}  // namespace
