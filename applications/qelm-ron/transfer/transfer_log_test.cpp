// The error log's line forms, summary block and counts, written by a body in
// the process against hostsim's model folder.
#include "applications/qelm-ron/transfer/transfer_log.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>

#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace transfer_log_test {

using transfer_test::TransferHost;

// What the file holds: the text with its line ends as CR LF.
std::string crlf(const std::string& text) {
  std::string out;
  // Both arms are std::string so that the conditional has one type. The text must come with bare
  // LF line ends: a CR already in it would be kept and stand twice before the LF.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// One call and what it must leave in the log: the level and message as passed, then the exact text
// with LF line ends, which the test turns into CR LF before it compares.
struct LineCase {
  int level;
  const char* message;
  const char* line;
};

// The rows pin who supplies the line end. At level 1 a break anywhere in the message is enough, so
// "Breaks\nwithin" stays open and the next FATAL line follows it directly; at level 2 a break at
// the end is not doubled; at the other levels one is added regardless, so "Other\n" leaves an
// empty line.
const LineCase kLines[] = {
    {1, "Holes wrong", "WARNING  : Holes wrong\n"},
    {1, "Ends in one\n", "WARNING  : Ends in one\n"},
    {1, "Breaks\nwithin", "WARNING  : Breaks\nwithin"},
    {2, "Bad shape", "FATAL    : Bad shape\n"},
    {2, "Bad shape\n", "FATAL    : Bad shape\n"},
    {2, "Two\nlines\n", "FATAL    : Two\nlines\n"},
    {3, "Other", "UNKNOWN  : Other\n"},
    {3, "Other\n", "UNKNOWN  : Other\n\n"},
    {0, "Level 0", "UNKNOWN  : Level 0\n"},
    {-7, "", "UNKNOWN  : \n"},
};

TEST(TransferLog, LineFormsByLevelAndLineEnds) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    for (const LineCase& c : kLines) LogTransferMessage(c.level, c.message, "test.log");
    std::printf("counts=%d %d %d\n", GetTransferFatalCount(), GetTransferWarningCount(), GetTransferErrorCount());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  std::string expected;
  // The expected text is joined in table order, the order of the calls, because each call appends
  // to the same file.
  for (const LineCase& c : kLines) expected += c.line;
  EXPECT_EQ(host.file("test.log"), crlf(expected));
  // Printed as fatal, warning, other: three rows of level 2, three of level 1, and four with
  // levels 3, 3, 0 and -7.
  EXPECT_EQ(qz_test::value_of(run.output, "counts"), "3 3 4");
}

// Both logs share one set of counters. A summary prints those and not what its own log holds, so
// the two warnings written to a.log show up again in the block of b.log.
TEST(TransferLog, SummaryBlockShowsOtherErrorsOnlyWhenThereAreSome) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    LogTransferFormatted(kTransferFatal, "a.log", "Shape %d x %d\n", 14, 18);
    LogTransferMessage(kTransferWarning, "Look", "a.log");
    LogTransferMessage(kTransferWarning, "Look again", "a.log");
    AppendTransferSummary("a.log");
    // A count of seven digits checks the right alignment: it takes up six of the ten blanks that
    // stand before a one-digit count.
    SetTransferFatalCount(1234567);
    // Level 7 is neither fatal nor warning, so it raises the third count from 0 to 1 and brings
    // the "Number of Errors" line that a.log does not have.
    LogTransferMessage(7, "Odd", "b.log");
    AppendTransferSummary("b.log");
    const int total = CountTransferMessages();
    std::printf("total=%d flag=%d\n", total, GetTransferFatalRunFlag());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(host.file("a.log"), crlf("FATAL    : Shape 14 x 18\n"
                                     "WARNING  : Look\n"
                                     "WARNING  : Look again\n"
                                     "\n"
                                     "Number of Fatal Errors         :          1\n"
                                     "Number of Warning              :          2\n"
                                     "\n"));
  EXPECT_EQ(host.file("b.log"), crlf("UNKNOWN  : Odd\n"
                                     "\n"
                                     "Number of Fatal Errors         :    1234567\n"
                                     "Number of Warning              :          2\n"
                                     "Number of Errors               :          1\n"
                                     "\n"));
  // 1234567 + 2 + 1 = 1234570. The run flag is the fatal count itself here, not 0 or 1; it is
  // compared too because the value runs to the end of the printed line.
  EXPECT_EQ(qz_test::value_of(run.output, "total"), "1234570 flag=1234567");
}

TEST(TransferLog, LinesAreCountedWhenTheLogCannotBeOpened) {
  TransferHost host;
  // The folder is named but not created, so a log cannot be opened in it.
  host.model.set_folder(host.folder.file("missing"));
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    LogTransferMessage(kTransferFatal, "Lost", kTransferErrorLog);
    LogTransferMessage(kTransferWarning, "Lost too", kTransferErrorLog);
    AppendTransferSummary(kTransferErrorLog);
    std::printf("counts=%d %d %d\n", GetTransferFatalCount(), GetTransferWarningCount(), GetTransferErrorCount());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "counts"), "1 1 0");
  // Logging must not create the missing folder to make room for its file.
  EXPECT_FALSE(host.exists("missing/QELM-RONError.log"));
}

TEST(TransferLog, NothingIsWrittenWhenTheHostNamesNoModelFolder) {
  TransferHost host;
  host.model.set_folder("");
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    LogTransferMessage(kTransferFatal, "Nowhere", kTransferErrorLog);
    std::printf("fatal=%d\n", GetTransferFatalCount());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The count does not depend on the line reaching a file, so the caller still learns of the fatal
  // error.
  EXPECT_EQ(qz_test::value_of(run.output, "fatal"), "1");
  EXPECT_FALSE(host.exists(kTransferErrorLog));
}

#ifndef _WIN32  // a link needs a privilege an ordinary Windows account lacks
// Within a run, a link planted at the log's name is not followed: what it names keeps its bytes, the first lost
// line brings one counted FATAL line naming the log and why, and that line and every lost line go to standard
// error instead. A list the run appends to is refused the same way, with its FATAL line logged once.
TEST(TransferLog, ALinkAtTheLogsNameIsRefusedAndItsLinesGoToStandardError) {
  TransferHost host;
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the body runs.
  std::ofstream(host.folder.file("victim.txt")) << "victim";
  // The link target is relative and resolves from the folder of the link, where victim.txt stands.
  for (const char* name : {kTransferErrorLog, "DrawingsRequired.dat"})
    std::filesystem::create_symlink("victim.txt", host.folder.file(name));
  auto run = host.run_in_folder([] {
    const ModelFolderForRun folder;
    ResetTransferCounters();
    LogTransferMessage(kTransferWarning, "one", kTransferErrorLog);
    LogTransferMessage(kTransferWarning, "two", kTransferErrorLog);
    // Both appends are refused, but the second failure for the same list must add neither a line
    // nor a count.
    for (int i = 0; i < 2; ++i) {
      std::string why;
      if (!AppendToFile(ModelFolderPath("DrawingsRequired.dat"), "a line\n", &why))
        LogOutputFailure("drawings list", ModelFolderPath("DrawingsRequired.dat"), why);
    }
    std::printf("counts=%d %d failed=%d\n", GetTransferFatalCount(), GetTransferWarningCount(), AnyOutputFailed());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // Two fatal errors: one for the link at the log's name, one for the list. The two warnings count
  // although their lines never reached the log.
  EXPECT_EQ(qz_test::value_of(run.output, "counts"), "2 2 failed=1");
  const std::string link = "a symbolic link stands at its name and is not followed.";
  // The three lines are searched for as one piece, which also checks their order: the reason comes
  // before the first lost line.
  EXPECT_NE(run.output.find(std::string("FATAL    : Unable to write the error log QELM-RONError.log: ") + link +
                            "\nWARNING  : one\nWARNING  : two\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(
      run.output.find(std::string("FATAL    : Unable to write the drawings list DrawingsRequired.dat: ") + link + "\n"),
      std::string::npos)
      << run.output;
  EXPECT_EQ(host.file("victim.txt"), "victim");
}
#endif

}  // namespace
