// Summary rows: the row file round trip, the counts, the table and the page.
#include "hostsim/summary_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/temp_dir_for_tests.h"

namespace hostsim {
namespace {

SummaryRow row(const std::string& model, size_t k, size_t made, const std::string& why, bool explained = true) {
  SummaryRow r;
  r.model = model;
  r.request = k;
  r.title = "joint 230000004, primary 1001";
  r.made = made;
  r.why = why;
  r.explained = explained;
  r.messages = why.empty() ? "" : "message 505: purlin\t1 upside down";
  r.picture = "/out/pictures/" + model + "." + std::to_string(k) + ".svg";
  return r;
}

TEST(SummaryTable, ARowSurvivesItsLineWithTabsAndLineEndsFlattened) {
  SummaryRow r = row("purlin_cleat_z", 2, 0, "message 505: purlin 1\nupside down");
  r.exit_status = 3;
  r.joint_status = 2;
  r.files = 4;
  const std::string line = summary_line(r);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  SummaryRow back;
  ASSERT_TRUE(parse_summary_line(line, &back)) << line;
  EXPECT_EQ(back.model, "purlin_cleat_z");
  EXPECT_EQ(back.request, 2u);
  EXPECT_EQ(back.exit_status, 3);
  EXPECT_EQ(back.joint_status, 2);
  EXPECT_EQ(back.files, 4u);
  EXPECT_EQ(back.messages, "message 505: purlin 1 upside down");
  EXPECT_EQ(back.why, "message 505: purlin 1 upside down");
  EXPECT_EQ(back.picture, r.picture);
  for (const char* bad : {"", "a\t1", "a\tx\tt\t0\t0\t1\t0\tm\tw\t1\tp", "a\t1\tt\t0\t0\t-1\t0\tm\tw\t1\tp"})
    EXPECT_FALSE(parse_summary_line(bad, &back)) << bad;
}

TEST(SummaryTable, RowsAppendedByRunsAreReadBackInOrder) {
  TempDirForTests tmp;
  std::string error;
  ASSERT_TRUE(append_summary_rows(tmp.file("rows.tsv"), {row("a", 1, 5, "")}, &error)) << error;
  ASSERT_TRUE(append_summary_rows(tmp.file("rows.tsv"), {row("a", 2, 0, "no reason", false), row("b", 1, 3, "")},
                                  &error));
  std::vector<SummaryRow> rows;
  ASSERT_TRUE(read_summary_rows(tmp.file("rows.tsv"), &rows, &error)) << error;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].model + std::to_string(rows[1].request), "a2");
  EXPECT_FALSE(read_summary_rows(tmp.file("none.tsv"), &rows, &error));
  EXPECT_EQ(error, "cannot read the summary " + tmp.file("none.tsv") + ": No such file or directory");
#ifndef _WIN32
  // A pipe put at a row file's name is refused at once, never waited on for a writer.
  ASSERT_EQ(mkfifo(tmp.file("pipe.tsv").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(read_summary_rows(tmp.file("pipe.tsv"), &rows, &error));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(error, "cannot read the summary " + tmp.file("pipe.tsv") + ": it is not a plain file (a pipe, device or socket)");
#endif
}

TEST(SummaryTable, TheTableAndThePageCountWhatMadeNothingAndWhy) {
  std::vector<SummaryRow> rows = {row("a", 1, 5, ""), row("a", 2, 0, "message 505: upside down"),
                                  row("b", 1, 0, "the process gave no reason", false)};
  rows[2].exit_status = 3;
  const SummaryCounts c = count_rows(rows);
  EXPECT_EQ(c.requests, 3u);
  EXPECT_EQ(c.made_nothing, 2u);
  EXPECT_EQ(c.unexplained, 1u);
  EXPECT_EQ(c.no_entry, 1u);
  std::ostringstream table;
  write_summary_table(rows, table);
  EXPECT_NE(table.str().find("NOTHING MADE: message 505: upside down"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("NOTHING MADE, NO REASON GIVEN"), std::string::npos);
  EXPECT_NE(table.str().find("3 requests: 1 made objects or wrote files, 2 made nothing (1 saying why, 1 without a "
                             "reason); 0 not answered, 1 with no such entry"),
            std::string::npos)
      << table.str();
  std::ostringstream page;
  write_summary_page(rows, "/out", page);
  // Pictures below the page's folder are linked relative to it, so the folder can move; the page's script loads
  // each as it comes near the window (a page of hundreds opens at once), without a script they show all the same.
  EXPECT_NE(page.str().find("<img data-src=\"pictures/a.1.svg\""), std::string::npos) << page.str();
  EXPECT_NE(page.str().find("<noscript><img src=\"pictures/a.1.svg\""), std::string::npos) << page.str();
  EXPECT_EQ(page.str().find("loading=\"eager\""), std::string::npos);
  EXPECT_NE(page.str().find("class=\"card unexplained\""), std::string::npos);
  EXPECT_NE(page.str().find("made nothing: message 505: upside down"), std::string::npos);
}

// A request that never ran says so, with why, wherever its row is shown, and is counted apart from those that ran
// and made nothing; one the process never answered is failed. Before, a model whose hostsim ended before its run
// showed "no answer", "done" in the table and "status 0" on the page.
TEST(SummaryTable, ARequestThatNeverRanIsNotRunWithWhy) {
  SummaryRow not_run = row("bad_primary", 1, 0, "hostsim ended with exit status 2: request 1: primary 99999");
  not_run.exit_status = kNotRun;
  not_run.messages.clear();
  SummaryRow no_answer = row("silent", 1, 0, "the process did not answer");
  no_answer.exit_status = 1;
  no_answer.joint_status = 2;
  no_answer.messages.clear();
  const struct {
    SummaryRow row;
    std::string status;  // row_status
    std::string table;   // the row's line in the table, from its exit status on
    std::string card;    // the card's status paragraph
  } cases[] = {
      {not_run, "not run", "not run       not run          0     0  NOT RUN: " + not_run.why,
       "<p class=\"nothing\">not run: hostsim ended with exit status 2: request 1: primary 99999</p>"},
      {no_answer, "failed", "no answer     failed           0     0  NOTHING MADE: the process did not answer",
       "<p>no answer, status 2, made 0 objects</p>"},
      {row("a", 1, 5, ""), "done", "answered      done             5     0  ", "<p>answered, status 0, made 5 objects</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(row_status(c.row), c.status);
    std::ostringstream table, page;
    write_summary_table({c.row}, table);
    write_summary_page({c.row}, "/out", page);
    EXPECT_NE(table.str().find(c.table), std::string::npos) << table.str();
    EXPECT_NE(page.str().find(c.card), std::string::npos) << page.str();
  }
  std::ostringstream page;
  write_summary_page({not_run}, "/out", page);
  EXPECT_EQ(page.str().find("status 0"), std::string::npos);
  EXPECT_EQ(page.str().find("made nothing:"), std::string::npos);
  // Counted apart: the requests that ran are those left.
  const SummaryCounts c = count_rows({not_run, no_answer, row("a", 1, 5, "")});
  EXPECT_EQ(c.requests, 3u);
  EXPECT_EQ(c.not_run, 1u);
  EXPECT_EQ(c.made_nothing, 1u);
  EXPECT_EQ(c.not_answered, 1u);
  std::ostringstream table;
  write_summary_table({not_run, no_answer, row("a", 1, 5, "")}, table);
  EXPECT_NE(table.str().find("3 requests: 1 made objects or wrote files, 1 made nothing (1 saying why, 0 without a "
                             "reason); 1 not answered, 0 with no such entry, 1 not run\n"),
            std::string::npos)
      << table.str();
}

// A picture's place is held by its size, read from the file (the viewBox's, as hostsim writes its pictures, or the
// root's width and height); a picture that cannot be read gets none. The restraint joints' samples (harness entry
// 178) are listed with the eaves.
TEST(SummaryTable, ThePageHoldsEachPicturesPlaceAndListsTheRestraintsWithTheEaves) {
  TempDirForTests tmp;
  std::vector<SummaryRow> rows = {row("a", 1, 5, ""), row("b", 1, 5, ""), row("c", 1, 5, "")};
  rows[0].picture = tmp.file("a.1.svg");
  rows[1].picture = tmp.file("b.1.svg");
  rows[2].title = "joint 230000178, primary 1001, secondaries 1011";
  {
    std::ofstream(rows[0].picture) << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" "
                                      "height=\"100%\" viewBox=\"0 0 1800.0 1143.4\">\n</svg>\n";
    std::ofstream(rows[1].picture) << "<svg width=\"640\" height=\"480\"></svg>\n";
  }
  std::ostringstream page;
  write_summary_page(rows, tmp.path(), page);
  const std::string html = page.str();
  EXPECT_NE(html.find("<img data-src=\"a.1.svg\" aria-label=\"a request 1\" width=\"1800\" height=\"1143\">"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<img data-src=\"b.1.svg\" aria-label=\"b request 1\" width=\"640\" height=\"480\">"),
            std::string::npos);
  EXPECT_NE(html.find("<img data-src=\"/out/pictures/c.1.svg\" aria-label=\"c request 1\">"), std::string::npos);
  const size_t eaves = html.find("<section class=\"family\" id=\"family-eaves\">");
  ASSERT_NE(eaves, std::string::npos);
  EXPECT_LT(eaves, html.find("id=\"sample-c\""));
  EXPECT_NE(html.find("eaves stanchion, eaves strut and purlin restraints"), std::string::npos);
}

}  // namespace
}  // namespace hostsim
