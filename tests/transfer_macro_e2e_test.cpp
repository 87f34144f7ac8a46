// The file transfer macro (macro 18) end to end: hostsim runs it by number on
// the sample models testdata/models/transfer_macro*.json, with the joints
// harness as the process (the shipped entries, with the transfer dated by the
// tests' fixed clock). Each run works in a fresh model folder that is also the
// process's current folder (the copy file lies there); the model's data
// folder is given as an absolute path for it. The main model's four files
// must equal the goldens written by hand (testdata/transfer/golden/macro/);
// the other models pin which result message each pairing of the two passes
// shows, and show single cases (a "FIXED_MARK" row, wildcard and negative
// rows, a rail with a notch or an extra bolt, a standard '-' rail) against
// lines worked out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/transfer_macro_run.h"

namespace transfer_macro_e2e_test {

using e2e::slurp;

using e2e::kSummaryNothing;
using TransferMacro = e2e::TransferMacroTest;

std::string golden(const char* name) {
  return e2e::transfer_golden(name);
}

// Two runs of the macro, then one without a contract, in one process: the
// second run rewrites every file as the first wrote it; the refused third run
// only appends its summary to the error log. The rail of H3 has no
// "FACING_DIRECTION": it reads as unset, so its record is right-handed (DIM D
// 10 before DIM C 72, DIM E from the end cleat: its lowest hole 30 above the
// rail's bottom, the start cleat's name first).
TEST_F(TransferMacro, TheOutputsOfBothPassesEqualTheGoldensAndASecondRunRewritesThemAlike) {
  run("transfer_macro", 0);
  EXPECT_EQ(messages(), "100902 100902 100907 ") << out;
  EXPECT_EQ(results(), "0 0 1 ") << out;
  EXPECT_EQ(file("PURL1.wdx"), golden("PURL1.wdx"));
  EXPECT_EQ(file("DrawingsRequired.dat"), golden("DrawingsRequired.dat"));
  EXPECT_EQ(file("QELM-RONReport.log"), golden("QELM-RONReport.log"));
  EXPECT_EQ(file("QELM-RONError.log"), golden("QELM-RONError.log") + kSummaryNothing);
  EXPECT_FALSE(exists("QELM-RONData.tmp"));
  EXPECT_FALSE(exists("PURL1.wdx.tmp"));
}

TEST_F(TransferMacro, OneRunWritesTheGoldens) {
  run("transfer_macro", 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  for (const char* name : {"PURL1.wdx", "DrawingsRequired.dat", "QELM-RONReport.log", "QELM-RONError.log"})
    EXPECT_EQ(file(name), golden(name)) << name;
}

// The run fails (the older pass's failure): before, it ended with status done. Message 100907 names the missing
// attribute; the error log holds the summary only, so the process names the cause on standard error too.
TEST_F(TransferMacro, WithoutAContractNothingIsWrittenButTheSummary) {
  run("transfer_macro", 3);
  EXPECT_EQ(messages(), "100907 ") << out;
  EXPECT_EQ(results(), "1 ");
  EXPECT_NE(out.find("  status: failed (2)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("--- process errors ---\nmacro 230000018: the macro has no \"contract\" attribute, which names "
                     "the transfer file: nothing is transferred\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(exists("PURL1.wdx"));
  EXPECT_EQ(file("QELM-RONError.log"), kSummaryNothing);
}

// Kept as the older pass's rules give it: parts that only the newer pass
// records leave the older pass with nothing transferred, so the newer pass
// does not run; the run fails.
TEST_F(TransferMacro, ASelectionOfNewerMethodsOnlyEndsAsNothingTransferred) {
  run("transfer_macro_rails", 1);
  EXPECT_EQ(messages(), "100906 ") << out;
  EXPECT_EQ(results(), "1 ");
  EXPECT_NE(out.find("  status: failed (2)\n"), std::string::npos) << out;
  EXPECT_EQ(file("PURL1.wdx").find("VA"), std::string::npos);
  const std::string log = file("QELM-RONError.log");
  EXPECT_EQ(log.substr(log.size() - kSummaryNothing.size()), kSummaryNothing);
  EXPECT_EQ(log.find("WARNING  :"), std::string::npos);
}

// The older pass warns (a firm part without transfer data) and the newer pass
// writes its standard records cleanly: the older message stands.
TEST_F(TransferMacro, OlderWarningsWithACleanNewerPassShowTheOlderMessage) {
  run("transfer_macro_warning", 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  EXPECT_EQ(results(), "0 ");
  const std::string wdx = file("PURL1.wdx");
  EXPECT_NE(wdx.find("VAJE1307    ACME STEEL LTD      NORTH SHED          PO-88123  PURL1   H1    H1    "
                     "0000203050   0305003000060010080000KIJ       DJ100     LEFT 000\r\n\r\n"),
            std::string::npos)
      << wdx;
  EXPECT_NE(file("QELM-RONError.log").find("Number of Warning              :          1\r\n"), std::string::npos);
}

// A rail without standard data: the newer pass logs a fatal error, and the
// summary counts both passes' messages. The fatal run fails: its transfer
// file does not reach production (the earlier one stays as it was), while
// the log, the report and the drawings list are the run's.
TEST_F(TransferMacro, AFatalNewerPassShowsItsMessageAndTheCountsAreMerged) {
  std::ofstream(folder.file("PURL1.wdx"), std::ios::binary) << "an earlier transfer\r\n";
  run("transfer_macro_fatal", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "0 ");
  EXPECT_NE(out.find("  status: failed (2)\n"), std::string::npos) << out;
  EXPECT_EQ(file("PURL1.wdx"), "an earlier transfer\r\n");
  EXPECT_EQ(file("QELM-RONReport.log").rfind("--------", 0), 0u);
  const std::string log = file("QELM-RONError.log");
  EXPECT_NE(log.find("FATAL    : Part K1 can not get back Minimum and Maximum lengths\r\n"), std::string::npos);
  EXPECT_NE(log.find("Number of Fatal Errors         :          1\r\n"
                     "Number of Warning              :          2\r\n\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Number of Errors"), std::string::npos);
  EXPECT_NE(file("DrawingsRequired.dat").find("Assembly Drawing 'FIXMK' is required\r\n"), std::string::npos);
}

// A vertical countersunk bolt in rail H1 (its line runs inside the rail's
// plate and misses the plate far off that it also joins): no cleat sees its
// hole (its axis runs along the cleats' x), so the rail stays standard, but
// the order along the bolt is asked, and fails, each time the rail's holes
// are collected: for each cleat's details and each cleat's DIM E, four
// warnings of the newer pass, which make its result 100902.
TEST_F(TransferMacro, WarningsOfTheOrderAlongABoltCountInTheNewerResult) {
  run("transfer_macro_countersunk", 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  EXPECT_EQ(results(), "0 ");
  EXPECT_NE(file("PURL1.wdx")
                .find("VAJE1307    ACME STEEL LTD      NORTH SHED          PO-88123  PURL1   H1    H1    "
                      "0000103050   0305003000060010080000KIJ       DJ100     LEFT 000\r\n\r\n"),
            std::string::npos);
  const std::string warning = "WARNING  : Unable to Determine Order of Parts.\r\n";
  EXPECT_NE(file("QELM-RONError.log")
                .find("----------\r\n\r\n" + warning + warning + warning + warning +
                      "\r\nNumber of Fatal Errors         :          0\r\n"
                      "Number of Warning              :          4\r\n"),
            std::string::npos)
      << file("QELM-RONError.log");
}

// A newer pass that logs a fatal error but writes no record does not let the
// older pass's message stand.
TEST_F(TransferMacro, AFatalNewerPassWithoutRecordsShowsTheFatalMessage) {
  run("transfer_macro_discontinued", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "0 ");
  EXPECT_NE(file("QELM-RONError.log").find("FATAL    : Profile ED12 (QELM-RON-ED) no longer manufactured\r\n"),
            std::string::npos);
}

// Kept on purpose: a compound section is listed by both passes, each
// logging its message and asking for its assembly's drawing.
TEST_F(TransferMacro, BothPassesAskForTheDrawingOfACompoundSection) {
  run("transfer_macro_compound", 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  const std::string log = file("QELM-RONError.log");
  const std::string compound = "WARNING  : Compound PlenStrip4 Require Drawings\r\n";
  ASSERT_NE(log.find(compound), std::string::npos) << log;
  EXPECT_NE(log.find(compound, log.find(compound) + 1), std::string::npos) << log;
  const std::string drawings = file("DrawingsRequired.dat");
  const std::string line = "Assembly Drawing 'CR1' is required\r\n";
  EXPECT_NE(drawings.find(line + line), std::string::npos) << drawings;
}

// Two rails of a "FIXED_MARK" row in two assemblies: each fails its checks
// (no standard data), and both become one record under the row's mark with
// the summed quantity: one report row of quantity 2 and one drawing line. The
// fatal run fails and its transfer file does not reach production.
TEST_F(TransferMacro, FixedMarkRailsOfTwoAssembliesMakeOneRecord) {
  run("transfer_macro_fixed", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "0 ");
  EXPECT_NE(out.find("  status: failed (2)\n"), std::string::npos) << out;
  EXPECT_FALSE(exists("PURL1.wdx"));
  const std::string log = file("QELM-RONError.log");
  EXPECT_NE(log.find("FATAL    : Part K1 can not get back Minimum and Maximum lengths\r\n"
                     "FATAL    : Part K2 can not get back Minimum and Maximum lengths\r\n"
                     "WARNING  : A drawing of 'FIXMK' is required: it is listed in DrawingsRequired.dat\r\n\r\n"
                     "Number of Fatal Errors         :          2\r\n"
                     "Number of Warning              :          2\r\n"),
            std::string::npos)
      << log;
  const std::string drawings = file("DrawingsRequired.dat");
  const std::string line = "Assembly Drawing 'FIXMK' is required\r\n";
  ASSERT_NE(drawings.find(line), std::string::npos) << drawings;
  EXPECT_EQ(drawings.find(line, drawings.find(line) + 1), std::string::npos) << drawings;
  const std::string report = file("QELM-RONReport.log");
  const std::string row = "\tFIXMK                2  JE100";
  ASSERT_NE(report.find(row), std::string::npos) << report;
  EXPECT_EQ(report.find("FIXMK", report.find(row) + row.size()), std::string::npos) << report;
}

// A wildcard row reports only: its negative method warns once for the run
// (the row then acts with the positive method), and nothing is recorded.
TEST_F(TransferMacro, AWildcardRowOfANegativeMethodWarnsOnceAndRecordsNothing) {
  run("transfer_macro_wildcard", 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  EXPECT_EQ(results(), "0 ");
  EXPECT_EQ(file("PURL1.wdx").find("VA"), std::string::npos);
  const std::string log = file("QELM-RONError.log");
  EXPECT_NE(log.find("WARNING  : Section not transfered. ( X6). (JLJ300) ID = (6206)\r\n"
                     "WARNING  : Section not transfered. ( X7). (JLJ350) ID = (6207)\r\n"
                     "WARNING  : Profile JLJ3 (QELM-RON-JLJ300) is a Non-Preferred Profile\r\n\r\n"
                     "Number of Fatal Errors         :          0\r\n"
                     "Number of Warning              :          4\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("(QELM-RON-JLJ350) is a Non-Preferred"), std::string::npos);
}

// Kept as the older pass's rules give it: a row of method -45 is "no longer
// manufactured" there, a fatal error, so the transfer file is removed and the
// newer pass (which would warn and record the rail) does not run.
TEST_F(TransferMacro, ARowOfMethodMinus45EndsInTheOlderPass) {
  run("transfer_macro_nonpreferred", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "1 ");
  EXPECT_FALSE(exists("PURL1.wdx"));
  const std::string log = file("QELM-RONError.log");
  EXPECT_NE(log.find("FATAL    : Profile QELM-RON-JLJ145 no longer manufactured\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Non-Preferred"), std::string::npos) << log;
  EXPECT_NE(log.find("Number of Fatal Errors         :          1\r\n"), std::string::npos) << log;
}

// The rail of H2 again, changed in one way each: its VA line under its own
// type and mark; a non-standard rail (a ',' record) logs why and asks for its
// drawing, a standard one logs nothing of its own.
struct RailCase {
  const char* model;
  const char* section;  // section code and cleat-pair type
  const char* mark;
  const char* dims;     // quantity, DIM A (twice) and B, C, D, E, F
  const char* log;      // the rail's own lines, then the summary's warning count
};

class TransferMacroRails : public TransferMacro, public ::testing::WithParamInterface<RailCase> {};

TEST_P(TransferMacroRails, WriteTheirRecordAndMessages) {
  const RailCase& c = GetParam();
  run(c.model, 1);
  EXPECT_EQ(messages(), "100902 ") << out;
  EXPECT_EQ(results(), "0 ");
  const std::string line = std::string("VA") + c.section + "    ACME STEEL LTD      NORTH SHED          PO-88123  PURL1   " +
                           c.mark + "    " + c.mark + "    " + c.dims + "KIJ       DJ100     LEFT 000\r\n\r\n";
  EXPECT_NE(file("PURL1.wdx").find(line), std::string::npos) << file("PURL1.wdx");
  const std::string log = file("QELM-RONError.log");
  EXPECT_NE(log.find(std::string("WARNING  : Section not transfered. ( X1). (JLJ175) ID = (6201)\r\n") + c.log),
            std::string::npos)
      << log;
  const std::string drawing = std::string("Assembly Drawing '") + c.mark + "' is required\r\n";
  const bool standard = std::string(c.log).find("Non Standard") == std::string::npos;
  EXPECT_EQ(file("DrawingsRequired.dat").find(drawing) == std::string::npos, standard);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, TransferMacroRails,
    ::testing::Values(
        // A notch cut into the rail's top: the first cleat's check sees the
        // rail's notch and fails (the second is then not checked).
        RailCase{"transfer_macro_notch", "JE1307", "H9", "0000103050   0305003000060010080000",
                 "WARNING  : 'TRN-DJX-100' of 'H9' has Notches\r\n"
                 "WARNING  : 'TRN-DJX-100' of 'H9' is Non Standard\r\n"
                 "WARNING  : A drawing of 'H9' is required: it is listed in DrawingsRequired.dat\r\n\r\n"
                 "Number of Fatal Errors         :          0\r\n"
                 "Number of Warning              :          4\r\n"},
        // An extra bolt group of size 18 halfway along: the first cleat's
        // check sees a web hole that no standard hole of its row matches.
        RailCase{"transfer_macro_bolt", "JE1307", "H8", "0000103050   0305003000060010080000",
                 "WARNING  : 'TRN-DJX-100' of 'H8' has MarkAndDrill\r\n"
                 "WARNING  : 'TRN-DJX-100' of 'H8' is Non Standard\r\n"
                 "WARNING  : A drawing of 'H8' is required: it is listed in DrawingsRequired.dat\r\n\r\n"
                 "Number of Fatal Errors         :          0\r\n"
                 "Number of Warning              :          4\r\n"},
        // A standard '-' rail of a "WRITE_NOW" row: type 5 of its row's pairs.
        RailCase{"transfer_macro_minus", "JE1455", "M5", "0000103050   0305003000060010080000",
                 "\r\nNumber of Fatal Errors         :          0\r\n"
                 "Number of Warning              :          1\r\n"},
        // The start cleat lies across the rail (type 2, its x along the
        // rail's z, its z up): the clearance is still 10 + 100 / 2 = 60, and
        // DIM E is measured from the rail's bottom (-55) to the lowest hole
        // below the cleat, the vertical bolt at the rail's axis: 55.
        RailCase{"transfer_macro_across", "JE1307", "H7", "0000103050   0305003000060010055000",
                 "\r\nNumber of Fatal Errors         :          0\r\n"
                 "Number of Warning              :          1\r\n"},
        // The start cleat lies along the rail (type 3, x -60 to 90): DIM A
        // from -60 to the end cleat's 3010 is 3070, the clearance is the
        // 60 it overhangs, DIM E is not set for it, and DIM F, set for each
        // cleat in turn (100 - 1 for this one), is the end cleat's 0.
        RailCase{"transfer_macro_along", "JE1307", "H6", "0000103070   0307003000060010000000",
                 "\r\nNumber of Fatal Errors         :          0\r\n"
                 "Number of Warning              :          1\r\n"}),
    [](const ::testing::TestParamInfo<RailCase>& info) { return std::string(info.param.model).substr(15); });

}  // namespace
