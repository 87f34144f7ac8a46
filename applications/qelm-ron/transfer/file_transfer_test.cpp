// The class-based transfer pass apart from its checks: the firm's "VA"
// record (rounding, left and right order), hole codes, the message log's
// line forms, the held-record merge (kinds apart, "FIXED_MARK" summed,
// "WRITE_NOW" first and never merged), the firm's section names, the
// standard hole match, and the report data table read good, malformed and
// missing.
#include "applications/qelm-ron/transfer/file_transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "platform/file_status.h"

namespace {

TransferGroupRecord group(const char* mark, int quantity, double dimC = 0) {
  TransferGroupRecord r;
  std::memset(&r, 0, sizeof r);
  std::snprintf(r.mark, sizeof r.mark, "%s", mark);
  std::snprintf(r.section, sizeof r.section, "JE130");
  r.quantity = quantity;
  r.sectionNumber = 7;
  r.dimA = 2999.5;
  r.dimB = 3000.4;
  r.dimC = dimC;
  return r;
}

TEST(FileTransfer, TheFirmsRecordRoundsByHalfAndOrdersBySide) {
  TransferGroupRecord r = group("H1", 2);
  r.dimC = 2.5;
  r.dimD = -0.6;
  r.dimE = -1.6;
  r.dimERight = 2.4;
  r.dimF = -0.1;
  r.endValue = 12.6;
  const std::string left = FormatFirmPartRecord(r, "ACME", "SHED", "PO-1", "C1", "DJ100", "KIJ");
  EXPECT_EQ(left,
            "VAJE1307    ACME                SHED                PO-1      C1      H1    H1    "
            "0000203000   0300003000003000-001000KIJ       DJ100     LEFT 013\n");
  EXPECT_EQ(left.size(), 147u);  // 145 characters, one more for the sign of -001, and the line end
  r.direction = 1;
  const std::string right = FormatFirmPartRecord(r, "ACME", "SHED", "PO-1", "C1", "DJ100", "KIJ");
  EXPECT_EQ(right.substr(105), "000003002000DJ100     KIJ       RIGHT013\n");
}

TEST(FileTransfer, HoleCodes) {
  EXPECT_EQ(HoleSizeCode(18, 0, 0), "18");
  EXPECT_EQ(HoleSizeCode(0, 22, 60), "22*60");
  EXPECT_EQ(HoleSizeCode(18, 30, 30), "48");
  EXPECT_EQ(HoleSizeCode(18, 22, 60), "18D(22*60)");
  EXPECT_EQ(HoleSizeCode(18.9, 0, 0), "18");
}

TEST(FileTransfer, HolePositionCodesByKind) {
  auto hole = [](const char* face, double y, const char* code) {
    HoleRecord h{};
    std::snprintf(h.face, sizeof h.face, "%s", face);
    std::snprintf(h.code, sizeof h.code, "%s", code);
    h.code[sizeof h.code - 1] = 'M';
    h.point = geo_point_s(400, y, 0);
    return h;
  };
  const struct {
    int kind;
    HoleRecord hole;
    const char* code;
  } cases[] = {
      {'0', hole("W ", 30, "18"), "NNENN"},      // above the axis: web at 2
      {'0', hole("F ", 30, "18C"), "NNNCN"},     // countersunk: C, flange at 3
      {'0', hole("W ", -30, "14"), "NFNNN"},     // below: web at 1
      {'0', hole("F ", -30, "14C"), "BNNNN"},    // flange at 0
      {'0', hole("W ", 0.0005, "25"), "NNNNT"},  // on the axis: the 25 hole at 4
      {'0', hole("W ", 0, "32*72"), "NNNNS"},    // the 32*72 slot at 4
      {'0', hole("F ", 0, "25"), "NNNNN"},       // only web holes
      {'0', hole("W ", 0, "22"), "NNNNN"},
      {'1', hole("W ", 0, "25"), "NNNN"},        // no middle case
      {'1', hole("W ", 30, "22"), "NNYN"},       // another size: Y
      {'3', hole("F ", -30, "18"), "ENNN"},
      {'2', hole("W ", 30, "18"), "EN"},
      {'2', hole("F ", -30, "18"), "NE"},
      {4, hole("F ", 30, "18C"), "NX"},          // other kinds: X or Y
      {4, hole("W ", 30, "18"), "YN"},
      {'!', hole("W ", 0, "18"), "NYNN"},        // y 0 counts as below
      {'+', hole("F ", 0.0005, "18C"), "NNNX"},
  };
  for (const auto& c : cases) {
    std::vector<HolePosition> positions;
    EXPECT_EQ(cr_fileTransfer::BuildHolePositions(c.kind, {c.hole}, 100, 3100, &positions), 1);
    EXPECT_STREQ(positions[0].code, c.code) << c.kind << " " << c.hole.face << c.hole.code << " " << c.hole.point.y;
    EXPECT_DOUBLE_EQ(positions[0].along, 300);  // side M: from the near end
  }
  HoleRecord far = hole("W ", 30, "18");
  far.code[sizeof far.code - 1] = 'X';
  HoleRecord empty = hole("W ", 30, "");
  std::vector<HolePosition> positions;
  EXPECT_EQ(cr_fileTransfer::BuildHolePositions('+', {far, empty}, 100, 3100, &positions), 1);
  EXPECT_DOUBLE_EQ(positions[0].along, 2700);
  EXPECT_EQ(cr_fileTransfer::BuildHolePositions('+', {}, 100, 3100, &positions), 0);
  EXPECT_TRUE(positions.empty());
}

// Runs the body on a firm transfer object in a fresh model folder (in the
// process at the other end of the link); what it prints after "value=".
template <typename Body>
std::string with_transfer(transfer_test::TransferHost& host, Body body) {
  auto run = host.run_in_folder([&] {
    Qelmron_NewFileTransfer pass(nullptr);
    body(pass);
    std::fflush(stdout);
    return 1;
  });
  EXPECT_TRUE(run.replied) << run.output;
  const size_t at = run.output.find("value=");
  return at == std::string::npos ? run.output : run.output.substr(at + 6, run.output.find('\n', at) - at - 6);
}

// Hole codes of countersunk bolts in a Z member along global x (its z toward
// global -y), each group through the member alone unless said: the letter
// after "C" is the bolt axis's sense across the face.
TEST(FileTransfer, CountersinkLettersFollowTheBoltAxisAcrossTheFace) {
  transfer_test::TransferHost host;
  using transfer_test::kAlong;
  using transfer_test::kUp;
  const int m = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  const int above = host.part("PL200*8", {1900, 4.8, 0}, {2100, 4.8, 0});  // on the +y side of the web
  // Axis +y global, the member's -z: direction 1, "O".
  const int out = host.bolts({m}, 14, {{500, 0, 0}}, kUp, kAlong, "4.6CSK");
  // Axis -y global, the member's +z: direction -1, "I".
  const int in = host.bolts({m}, 14, {{1000, 0, 0}}, kAlong, kUp, "4.6CSK");
  // Axis across both the member's x and z: no face, so nothing after "C".
  const double r = std::sqrt(0.5);
  const int slant = host.bolts({m}, 14, {{1500, 0, 0}}, kUp, {r, r, 0}, "4.6CSK");
  // The plate comes first along the bolt (+y): the countersink is in it.
  const int other = host.bolts({m, above}, 14, {{2000, 0, 0}}, kUp, kAlong, "4.6CSK");
  // Not countersunk.
  const int plain = host.bolts({m}, 18, {{2500, 0, 0}}, kUp, kAlong);
  const std::string codes = with_transfer(host, [&](Qelmron_NewFileTransfer& pass) {
    std::vector<HoleRecord> holes;
    pass.CollectHoleRecords(m, &holes);
    std::printf("value=");
    for (int bolt : {out, in, slant, other, plain})
      for (const HoleRecord& h : holes)
        if (h.boltId == bolt) std::printf("%s ", h.code);
    std::printf("%d\n", pass.GetWarningCount());
  });
  EXPECT_EQ(codes, "14CO 14CI 14C 14 18 0");
}

// A countersunk group of two bolts through the member and a plate that its
// bolt line misses: the order along the bolt is asked for each bolt, and each
// failure is a warning of the pass's own log, counted by the pass.
TEST(FileTransfer, EachCountersunkBoltWithoutAnOrderWarnsInThePassLog) {
  transfer_test::TransferHost host;
  const int m = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  const int far = host.part("PL200*8", {4000, 500, 0}, {4200, 500, 0});
  host.bolts({m, far}, 14, {{500, 0, 40}, {500, 0, -40}}, transfer_test::kUp, transfer_test::kAlong, "4.6CSK");
  const std::string result = with_transfer(host, [&](Qelmron_NewFileTransfer& pass) {
    std::vector<HoleRecord> holes;
    pass.CollectHoleRecords(m, &holes);
    std::printf("value=%s %s %d %d\n", holes.at(0).code, holes.at(1).code, pass.GetWarningCount(),
                GetTransferWarningCount());
  });
  EXPECT_EQ(result, "14 14 2 0");
  EXPECT_EQ(host.file("QELM-RONError.log"),
            "WARNING  : Unable to Determine Order of Parts.\r\n"
            "WARNING  : Unable to Determine Order of Parts.\r\n");
}

TEST(FileTransfer, LogLinesAndCounts) {
  transfer_test::TransferHost host;
  const std::string counts = with_transfer(host, [&](Qelmron_NewFileTransfer& pass) {
    pass.LogMessage(2, "A\n");
    pass.LogMessage(1, "B");
    pass.LogMessage(5, "C\n");
    std::printf("value=%d %d %d\n", pass.GetFatalCount(), pass.GetWarningCount(), pass.GetUnknownCount());
  });
  EXPECT_EQ(host.file("QELM-RONError.log"), "FATAL    : A\r\nWARNING  : B\r\nUNKNOWN  : C\r\n\r\n");
  EXPECT_EQ(counts, "1 1 1");
}

TEST(FileTransfer, HeldRecordsMergeByKindAndMarkAfterTheRecordsWrittenAtOnce) {
  transfer_test::TransferHost host;
  const char none[10][30] = {"NONE"};
  const char now[10][30] = {"NONE", "WRITE_NOW"};
  const char fixed[10][30] = {"NONE", "FIXED_MARK"};
  const std::string written = with_transfer(host, [&](Qelmron_NewFileTransfer& pass) {
    TransferGroupRecord a = group("A1", 2), b = group("A1", 3), c = group("B1", 1), d = group("A1", 4);
    pass.HoldRecord(kKindPlus, &a, 0, "HCSY", none);
    pass.HoldRecord(kKindPlusFailed, &d, 0, "HCSY", none);  // another kind: its own record
    pass.HoldRecord(kKindPlus, &c, 0, "HCSY", none);
    pass.HoldRecord(kKindPlus, &b, 0, "HCSY", none);
    pass.HoldRecord(kKindPlus, &c, 0, "HCSY", now);  // written at once, never merged
    pass.HoldRecord(kKindPlus, &c, 0, "HCSY", now);
    TransferGroupRecord e = group("E1", 5), f = group("E2", 6);
    pass.HoldRecord(kKindMinus, &e, 0, "FIX", fixed);  // one mark for both: summed
    pass.HoldRecord(kKindMinus, &f, 0, "FIX", fixed);
    pass.WriteHeldRecords();
    std::printf("value=%d\n", pass.GetRecordsWritten());
  });
  EXPECT_EQ(written, "6");
  const std::string wdx = host.file("model.wdx");
  std::vector<std::string> marks;
  for (size_t at = wdx.find("VA"); at != std::string::npos; at = wdx.find("VA", at + 1))
    marks.push_back(wdx.substr(at + 70, 6) + wdx.substr(at + 82, 5));
  EXPECT_EQ(marks, (std::vector<std::string>{"B1    00001", "B1    00001", "A1    00005", "B1    00001",
                                              "A1    00004", "FIX   00011"}))
      << wdx;
  EXPECT_NE(host.file("DrawingsRequired.dat").find("Assembly Drawing 'A1' is required\r\n"), std::string::npos);
}

TEST(FileTransfer, TheFirmsSectionNames) {
  transfer_test::TransferHost host;
  EXPECT_EQ(with_transfer(host,
                          [](Qelmron_NewFileTransfer& pass) {
                            std::printf("value=%s|%s|%s\n", pass.GetSectionName("QELM-RON-JE130").c_str(),
                                        pass.GetSectionName("QELM-RON-").c_str(),
                                        pass.GetSectionName("L50*50*5").c_str());
                          }),
            "JE130||L50*50*5");
}

TEST(FileTransfer, StandardHoleMatch) {
  transfer_test::TransferHost host;
  const std::string found = with_transfer(host, [](Qelmron_NewFileTransfer& pass) {
    auto hole = [](double x, double y, const char* code) {
      HoleRecord h{};
      std::snprintf(h.code, sizeof h.code, "%s", code);
      h.point = geo_point_s(x, y, 0);
      return h;
    };
    const StandardHole far{1, "18", 'X', 20, 45};
    const StandardHole either{1, "18", 'E', 0, 45};
    const struct {
      const StandardHole* standard;
      HoleRecord hole;
    } cases[] = {
        {&far, hole(3000 - 46.0, -55 + 20, "18")},   // 1.0 off along: matches
        {&far, hole(3000 - 46.02, -55 + 20, "18")},  // 1.02 off: does not
        {&far, hole(3000 - 45, -55 + 21.02, "18")},  // 1.02 off across
        {&far, hole(45, -55 + 20, "18")},            // from the near end: not side X
        {&either, hole(45, -55 + 20, "18")},         // E from either end, any across
        {&either, hole(3000 - 45, 99, "18")},
        {&either, hole(3000 - 45, 99, "22")},        // another code
    };
    std::printf("value=");
    for (auto c : cases) std::printf("%d", pass.MatchStandardHole(*c.standard, &c.hole, -55, 3000, 0) ? 1 : 0);
    std::printf("\n");
  });
  EXPECT_EQ(found, "1000110");
}

// The report data read from a table of the fixture's text.
int report_entries(const char* fixture, std::string* output) {
  transfer_test::TransferHost host;
  TempDirForTests tables;
  plat_mkdir(tables.file("cr").c_str());
  if (fixture[0])
    std::ofstream(tables.file("cr/QelmronReport.dat"), std::ios::binary)
        << transfer_test::testdata(std::string("transfer/standard/") + fixture);
  host.model.set_variable("QZ_PROFDB", tables.path() + "/");
  const std::string entries = with_transfer(host, [](Qelmron_NewFileTransfer& pass) {
    if (!pass.ReadReportDataFile()) {
      std::printf("value=-2\n");
      return;
    }
    const ReportColumn* hcsy = pass.FindReportColumns(',', 0);
    std::printf("value=%d\n", 10 * hcsy->columnTypes[0] + hcsy->columnTypes[3]);
  });
  *output = entries;
  return std::atoi(entries.c_str());
}

TEST(FileTransfer, ReportDataTable) {
  std::string output;
  // HCSY: MARK (10), then the attribute column "Colour" (12).
  EXPECT_EQ(report_entries("QelmronReport.dat", &output), 112) << output;
  EXPECT_EQ(report_entries("report_five_words.dat", &output), -2) << output;
  // Missing: no entries, the default columns (REF first, NONE fourth).
  EXPECT_EQ(report_entries("", &output), 10) << output;
}

}  // namespace
