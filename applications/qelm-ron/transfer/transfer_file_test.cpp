// The record writer: every record kind against golden files written by hand
// from the record layouts, the number quirks of the head, overflowing
// numbers, copy-only records, files that cannot be written, the transfer
// file's name and its working file.
#include "applications/qelm-ron/transfer/transfer_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_clock_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "platform/file_status.h"

namespace transfer_file_test {

using transfer_test::TransferHost;

// Cuts the text to the field's size and ends it with a zero. N comes from the array itself, so the
// helper takes a real char array and no pointer.
template <size_t N>
void put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// The one section text fills section, report_text and section_text, and the mark fills both mark
// fields. What is not set here stays zero, such as the project texts, until ReadProjectTexts fills
// them.
TransferHeader head(const char* type, const char* section, const char* mark, int quantity, double length, double angle,
                    const char* second, char status = kStatusTransferred) {
  TransferHeader h{};
  put(h.type, type);
  put(h.section, section);
  put(h.mark, mark);
  put(h.mark2, mark);
  h.quantity = quantity;
  h.length = length;
  h.angle = angle;
  put(h.report_text, section);
  put(h.second_text, second);
  put(h.section_text, section);
  h.status = status;
  return h;
}

// An unused entry has zero numbers and a hole code of two blanks, not an empty string. The memset
// clears whole entries, so Entry must be a plain struct without constructors or owned memory.
template <class Entry>
void blank_codes(Entry* entries, int n) {
  for (int i = 0; i < n; ++i) {
    std::memset(&entries[i], 0, sizeof entries[i]);
    put(entries[i].hole_code, "  ");
  }
}

// The holes fill the tail from its front and the entries after them stay blank, so the list may
// hold at most kBeamEntries holes. An empty list gives a tail without holes.
BeamData beam(std::initializer_list<BeamEntry> holes) {
  BeamData d;
  blank_codes(d.entries, kBeamEntries);
  // Beam entries carry a second code that blank_codes does not set, because Vardelt entries, which
  // it also blanks, have a hole code alone.
  for (BeamEntry& e : d.entries) put(e.code, "  ");
  int i = 0;
  for (const BeamEntry& e : holes) d.entries[i++] = e;
  return d;
}

// A macro object with the project attributes.
int project_object(hostsim::Model& model, const std::string& contract) {
  // A joint stands in for the macro object: the attributes hang on its id, which the tests hand to
  // TransferFileNameFor and ReadProjectTexts.
  hostsim::Joint holder;
  holder.name = "MACRO";
  const int id = model.add_joint(holder);
  const std::pair<const char*, std::string> texts[] = {{"name", "ACME STEEL LTD"},
                                                       {"project", "NORTH SHED EXTENSION PHASE 2"},
                                                       {"order", "PO-88123"},
                                                       {"contract", contract}};
  for (const auto& t : texts) {
    // An empty contract is left out altogether instead of being stored as empty text;
    // TransferFileNameFor then takes the database name.
    if (t.second.empty()) continue;
    hostsim::AttrValue v;
    v.kind = hostsim::AttrValue::Text;
    v.s = t.second;
    model.set_attribute(id, t.first, v);
  }
  return id;
}

TEST(TransferFile, EveryRecordKindEqualsTheGoldenLines) {
  TransferHost host;
  const int macro = project_object(host.model, "ABC.wdx");
  auto run = host.run_in_folder([macro] {
    // The "AA" record prints the local date and time, so the clock must stand still for the file
    // to equal the golden one.
    SetTransferClock(FixedTransferTime);
    SetTransferRecordsWritten(0);
    if (!BeginTransferFile(TransferFileNameFor(macro))) return 0;
    WriteTransferHeaderRecord();
    // The head is taken by value: ReadProjectTexts fills it and formatting moves its angle, and
    // neither change reaches another record.
    auto write = [macro](TransferHeader h, const RecordTail& tail) {
      ReadProjectTexts(&h, macro);
      WriteTransferRecord(&h, tail, false);
    };
    write(head("WK", "Z20016", "P1", 2, 5999.96, 0.0, "PURLIN"), beam({}));
    // The angle of -0.03 rounds to 0 without a minus sign, and the status is a warning, so the
    // copy line shows a status other than transferred.
    write(head("WK", "Z20016", "P2", 1, 7500.0, -0.03, "PURLIN", kStatusWarning),
          beam({{"WC", 45.0, "14"}, {"HT", 45.0, "14"}, {"FT", 3749.96, "14"}, {"HB", 7454.94, "S2"}}));
    write(head("VB", "Z20016TW", "P3", 4, 6000.04, 12.96, "TWIN PURLIN"), beam({{"WC", 100.0, "18"}}));
    write(head("AK", "EB275", "E1", 1, 12000.0, -5.0, "EAVES BEAM"), beam({{"WE", 92.5, "18"}, {"FB", 500.0, "18"}}));
    VardeltTail vardelt;
    blank_codes(vardelt.entries, kBeamEntries);
    vardelt.entries[0] = {30.0, "18"};
    vardelt.entries[1] = {2370.0, "18"};
    write(head("CR", "VA100", "V1", 3, 2400.0, 0.0, "VARDELT"), vardelt);
    CleatTail cleat{60.0, 75.04, "CLEAT 150 BOLTED"};
    write(head("CT", "CL150", "C1", 8, 150.0, 0.0, "CLEAT"), cleat);
    AncillaryTail rod{"M12 TIE ROD"};
    write(head("AN", "TR12", "R1", 20, 1750.5, 0.0, "ANCILLARY"), rod);
    PlenstripTail strip;
    std::memset(&strip, 0, sizeof strip);
    for (PlenstripEntry& e : strip.entries) {
      put(e.code, "  ");
      put(e.hole_code, "  ");
    }
    strip.end0_return = 60.0;
    strip.end0_flag = 'I';
    strip.end1_flag = ' ';
    strip.end0_top = {45.0, 120.0};
    strip.end0_bottom = {45.0, 120.0};
    strip.entries[0] = {"FT", 20.0, 300.0, "14"};
    strip.entries[1] = {"WB", 95.0, 300.0, "18"};
    strip.entries[2] = {"A1", 60.0, 25.0, "14"};
    // Entries 3 to 110 stay blank before this one, so an entry's place in the record must come
    // from its index and not from the number of filled entries.
    strip.entries[111] = {"FB", 20.0, 6200.0, "14"};
    write(head("WJ", "PS240", "J1", 1, 6500.0, 0.0, "PLENSTRIP"), strip);
    // The name has to be printed before the commit, which resets the run and leaves
    // TransferFileName empty.
    std::printf("written=%d name=%s\n", GetTransferRecordsWritten(), TransferFileName().c_str());
    const bool committed = CommitTransferFile();
    std::printf("hidden=%d\n", transfer_test::hidden_files("."));
    return committed ? 1 : 0;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(run.result, 1) << run.output;
  // Eight calls of write give eight records: "WJ" counts once although it takes two lines, and the
  // "AA" record is not counted.
  EXPECT_EQ(qz_test::value_of(run.output, "written"), "8 name=ABC.wdx");
  EXPECT_EQ(host.file("ABC.wdx"), transfer_test::testdata("transfer/golden/records.wdx"));
  // No StartTransferCopyFile ran here, so the copy lines were appended to the file of the fixed
  // name and nothing removed it.
  EXPECT_EQ(host.file(kTransferCopyFile), transfer_test::testdata("transfer/golden/records_copy.tmp"));
  EXPECT_EQ(qz_test::value_of(run.output, "hidden"), "0") << "nothing left beside the transfer file";
  EXPECT_FALSE(host.exists(kTransferErrorLog));
}

// Head characters 87-91 length, 92-93 angle, 94 sign; the same in the copy line at 183-190.
struct NumberCase {
  double length, angle;
  const char* numbers;  // length, angle and sign as printed
};

// The results fit a shift of 0.05 before the decimals are cut, not rounding to the nearest whole:
// 5999.96 becomes 6000.01 and prints 06000, while 5999.94 becomes 5999.99 and prints 05999. An
// angle of -12.96 becomes -13.01 and prints 13 with a minus. At -0.06 the digits are 00 but the
// minus stays; at -0.03 the shift goes upwards and the sign is blank.
const NumberCase kNumbers[] = {
    {5999.96, 0.0, "0600000 "},  {5999.94, 0.0, "0599900 "},  {0.94, 0.0, "0000000 "},      {1000.0, -0.03, "0100000 "},
    {1000.0, -0.06, "0100000-"}, {1000.0, 12.96, "0100013 "}, {1000.0, -12.96, "0100013-"}, {1000.0, 99.94, "0100099 "},
};

TEST(TransferRecordFormat, LengthAndAngleRoundingAndSign) {
  for (const NumberCase& c : kNumbers) {
    TransferHeader h = head("CT", "CL150", "C1", 1, c.length, c.angle, "CLEAT");
    const RecordLines lines = FormatTransferRecord(&h, CleatTail{1.0, 2.0, ""});
    EXPECT_EQ(lines.line.substr(87, 8), c.numbers) << c.length << " " << c.angle;
    EXPECT_EQ(lines.copy_line.substr(183, 8), c.numbers) << c.length << " " << c.angle;
    EXPECT_EQ(lines.copy_line.substr(172, 6), "T     ");
    EXPECT_EQ(lines.overflow, "");
    EXPECT_EQ(lines.line.size(), 1536u);
    // The tail starts right after the sign at 94: the two cleat numbers take three digits each,
    // and the empty text is filled with blanks.
    EXPECT_EQ(lines.line.substr(95, 27), "001002                     ");
  }
}

// Formatting writes the shifted angle back to the caller's head: -0.06 less 0.05 is -0.11, and
// -0.03 plus 0.05 is 0.02. A head formatted twice would be shifted twice, which is why the angle
// is set anew before the second call.
TEST(TransferRecordFormat, AnAngleMovesByItsRoundingInTheHead) {
  TransferHeader h = head("CT", "CL150", "C1", 1, 10.0, -0.06, "CLEAT");
  FormatTransferRecord(&h, RecordTail());
  EXPECT_DOUBLE_EQ(h.angle, -0.11);
  h.angle = -0.03;
  FormatTransferRecord(&h, RecordTail());
  EXPECT_DOUBLE_EQ(h.angle, 0.02);
}

struct OverflowCase {
  const char* what;
  double length;
  int quantity;
  double position;
  // The name of the field and its number as rounded, not as given.
  const char* overflow;
};

const OverflowCase kOverflows[] = {
    {"length of 99999.95", 99999.95, 1, 10.0, "Length 100000"},
    {"negative length", -2.0, 1, 10.0, "Length -1"},
    {"quantity", 1000.0, 100000, 10.0, "Quantity 100000"},
    {"negative hole position", 1000.0, 1, -2.0, "Hole position -1"},
    {"hole position", 1000.0, 1, 123456.0, "Hole position 123456"},
};

TEST(TransferRecordFormat, ANumberWiderThanItsFieldFailsTheRecordButKeepsTheFormat) {
  for (const OverflowCase& c : kOverflows) {
    TransferHeader h = head("WK", "Z20016", "P1", c.quantity, c.length, 0.0, "PURLIN");
    const RecordLines lines = FormatTransferRecord(&h, beam({{"WC", c.position, "14"}}));
    EXPECT_EQ(lines.overflow, c.overflow) << c.what;
    EXPECT_EQ(h.status, kStatusFailed) << c.what;
    // The copy line carries the status at 172, so the overflow must be found and the status failed
    // before that line is put together.
    EXPECT_EQ(lines.copy_line[172], 'N') << c.what;
  }
  // The shifted line as the record's format prints it.
  TransferHeader h = head("WK", "Z20016", "P1", 1, 99999.96, 0.0, "PURLIN");
  const RecordLines lines = FormatTransferRecord(&h, beam({}));
  // Quantity 00001, then the six digits of 100000, then angle 00 and a blank sign: the extra digit
  // pushes what follows one place to the right.
  EXPECT_EQ(lines.line.substr(82, 14), "0000110000000 ");
  // The line keeps its full length of 1536 in spite of the extra digit.
  EXPECT_EQ(lines.line.size(), 1536u);
}

TEST(TransferFile, OverflowLogsAFatalLineAndTheRecordIsStillWritten) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    SetTransferRecordsWritten(0);
    if (!BeginTransferFile("ABC.wdx")) return 0;
    TransferHeader h = head("WK", "Z20016", "P7", 1, 123456.0, 0.0, "PURLIN");
    // An overflow fails the status but not the write, so the call still returns 1 and the record
    // is counted.
    const int r = WriteTransferRecord(&h, beam({}), false);
    std::printf("r=%d written=%d fatal=%d status=%c\n", r, GetTransferRecordsWritten(), GetTransferFatalCount(),
                h.status);
    return CommitTransferFile() ? 1 : 0;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "r"), "1 written=1 fatal=1 status=N");
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : Length 123456 does not fit its field in the transfer record. ( P7). "
            "(Z20016).\r\n");
  // 1536 characters of the record and a line end of two, CR and LF.
  EXPECT_EQ(host.file("ABC.wdx").size(), 1537u + 1u);
}

TEST(TransferFile, ACopyOnlyRecordReachesOnlyTheCopyFile) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    SetTransferRecordsWritten(0);
    if (!BeginTransferFile("ABC.wdx")) return 0;
    TransferHeader h = head("WK", "Z20016", "P1", 1, 1000.0, 0.0, "PURLIN");
    WriteTransferRecord(&h, beam({}), true);
    std::printf("written=%d\n", GetTransferRecordsWritten());
    return CommitTransferFile() ? 1 : 0;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // A record that goes to the copy file alone still counts as written.
  EXPECT_EQ(qz_test::value_of(run.output, "written"), "1");
  EXPECT_EQ(host.file("ABC.wdx"), "");
  // The copy line's head is 191 characters, its sign being at 190. The tail of 1441 is as long as
  // in the transfer line, 1536 less 95, and the line end adds 2.
  EXPECT_EQ(host.file(kTransferCopyFile).size(), 90u + 101u + 1441u + 2u);
}

TEST(TransferFile, ARecordThatCannotBeWrittenIsNotCountedAndNamesTheFile) {
  TransferHost host;
  // A folder at the copy file's name makes each append to it fail, while the transfer file can
  // still be made.
  ASSERT_EQ(plat_mkdir(host.folder.file(kTransferCopyFile).c_str()),
            0);  // the copy file cannot be opened
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    SetTransferRecordsWritten(0);
    TransferHeader h = head("WK", "Z20016", "P1", 1, 1000.0, 0.0, "PURLIN");
    // Without a run there is neither stream nor name, hence the "(none)" line. The copy file is
    // tried all the same, so this one call logs two FATAL lines.
    const int before_begin = WriteTransferRecord(&h, beam({}), false);
    BeginTransferFile("ABC.wdx");
    // The transfer line is written here and the copy line is lost; one lost part is enough for a
    // return of 0 and no count.
    const int copy_lost = WriteTransferRecord(&h, beam({}), false);
    std::printf("r=%d %d written=%d fatal=%d\n", before_begin, copy_lost, GetTransferRecordsWritten(),
                GetTransferFatalCount());
    return CommitTransferFile() ? 1 : 0;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "r"), "0 0 written=0 fatal=3");
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : Unable to write the transfer file (none).\r\n"
            "FATAL    : Unable to write the copy file QELM-RONData.tmp: it is a folder.\r\n"
            "FATAL    : Unable to write the copy file QELM-RONData.tmp: it is a folder.\r\n");
  // The uncounted second record is in the transfer file nonetheless: 1536 characters and the line
  // end.
  EXPECT_EQ(host.file("ABC.wdx").size(), 1538u);
}

TEST(TransferFile, NameFromTheContractOrTheModelDatabase) {
  // The cut is at the first ending, so "AB.wdx.wdx" gives "AB" and then "AB.wdx". The blanks
  // around "C12" must be gone when the attribute is read, since TransferFileNameFor trims nothing.
  struct Case {
    const char* contract;
    const char* database;
    const char* name;
  } cases[] = {
      {"ABC.wdx", "Shed.db1", "ABC.wdx"}, {"ABC", "Shed.db1", "ABC.wdx"}, {"AB.wdx.wdx", "Shed.db1", "AB.wdx"},
      {"  C12  ", "Shed.db1", "C12.wdx"}, {"", "Shed.db1", "Shed.wdx"},   {"", "Shed.db1.db1", "Shed.wdx"},
  };
  for (const Case& c : cases) {
    // A new host for each case, so that no contract or database name carries over from the case
    // before.
    TransferHost host;
    host.model.set_database(c.database);
    const int macro = project_object(host.model, c.contract);
    auto run = host.run_in_folder([macro] {
      std::printf("name=%s\n", TransferFileNameFor(macro).c_str());
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "name"), c.name) << c.contract;
  }
}

TEST(TransferFile, OnlyAPlainNameBecomesTheTransferFile) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    // "C:x.wdx" has no slash but still names a place on a drive, so the colon is refused as well.
    // The good name comes last because each BeginTransferFile first discards the run before it.
    const char* names[] = {"", ".", "..", "..\\up.wdx", "sub/x.wdx", "C:x.wdx", "ok.wdx"};
    for (const char* n : names) std::printf("begin %s=%d\n", n, BeginTransferFile(n) ? 1 : 0);
    DiscardTransferFile();
    std::printf("hidden=%d\n", transfer_test::hidden_files("."));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const char* refused : {"", ".", "..", "..\\up.wdx", "sub/x.wdx", "C:x.wdx"})
    EXPECT_NE(run.output.find(std::string("begin ") + refused + "=0\n"), std::string::npos) << refused;
  EXPECT_NE(run.output.find("begin ok.wdx=1\n"), std::string::npos);
  EXPECT_EQ(qz_test::value_of(run.output, "hidden"), "0") << "the discarded run's file is gone";
  // Beginning a run makes a file beside the name, not at it, so nothing stands there without a
  // commit.
  EXPECT_FALSE(host.exists("ok.wdx"));
}

TEST(TransferFile, AnEarlierTransferFileStaysUntilTheRunCommits) {
  TransferHost host;
  {
    // Binary mode keeps the CR and LF as given, so the later comparison is byte for byte.
    std::FILE* f = std::fopen(host.folder.file("ABC.wdx").c_str(), "wb");
    std::fputs("earlier\r\n", f);
    std::fclose(f);
  }
  auto run = host.run_in_folder([] {
    BeginTransferFile("ABC.wdx");
    TransferHeader h = head("WK", "Z20016", "P1", 1, 1000.0, 0.0, "PURLIN");
    // A record is written before the discard, so the run's own file has content that must not
    // reach the earlier file.
    WriteTransferRecord(&h, beam({}), false);
    DiscardTransferFile();
    std::printf("hidden=%d\n", transfer_test::hidden_files("."));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(host.file("ABC.wdx"), "earlier\r\n");
  EXPECT_EQ(qz_test::value_of(run.output, "hidden"), "0") << "the discarded run's file is gone";
}

TEST(TransferFile, HolesBeyondTheTailAreRefused) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    char status = kStatusTransferred;
    // Exactly 150 holes fill the tail and leave the status alone; the 151st makes the second call
    // log the FATAL line and set the status to N.
    const bool all = HolesFitTail(150, kBeamEntries, "P1", "Z20016", &status);
    const bool more = HolesFitTail(151, kBeamEntries, "P1", "Z20016", &status);
    std::printf("fit=%d %d status=%c\n", all, more, status);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "fit"), "1 0 status=N");
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : Too many holes for the transfer record: 150 of 151 written. ( P1). "
            "(Z20016).\r\n");
}

}  // namespace
