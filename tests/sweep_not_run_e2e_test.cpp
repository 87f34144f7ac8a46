// `hostsim --all` over sample models whose hostsim refuses them before any request runs (a request naming object
// 99999, which the model does not hold): every request of such a model is "not run" with what kept it from running,
// in summary.txt, on the page and on the console, never "done" or "status 0"; a model beside them runs as always.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace sweep_not_run_e2e_test {

namespace fs = std::filesystem;

// One sample: a copy of a sample model, changed so.
struct Sample {
  const char* name;
  const char* copy_of;
  std::function<void(nlohmann::json*)> change;
  size_t requests;
  const char* why;  // what hostsim said kept it from running; empty: it runs
};

// The lines of text that hold the needle.
std::vector<std::string> lines_with(const std::string& text, const std::string& needle) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = text.find(needle, at)) != std::string::npos) {
    const size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    const size_t end = text.find('\n', at);
    out.push_back(text.substr(begin, end - begin));
    at = end == std::string::npos ? text.size() : end;
  }
  return out;
}

TEST(SweepNotRun, AModelWhoseHostsimRefusesItIsNotRunInTheSummaryThePageAndTheConsole) {
  TempDirForTests tmp;
  const std::string src = e2e::source_dir();
  // Before: the row "bad_primary 0 no answer done 0 0 NOTHING MADE: hostsim ended with exit status 2 ...", and
  // the page's "no answer, status 0".
  const Sample samples[] = {
      {"bad_primary", "purlin_cleat_z.json",
       [](nlohmann::json* m) { (*m)["requests"][0]["primary"] = 99999; }, 5,
       "hostsim: request 1: primary 99999: the model holds no object 99999"},
      {"bad_input", "bay_ties_roof.json",
       [](nlohmann::json* m) { (*m)["requests"][2]["inputs"][2]["items"].push_back(99999); }, 10,
       "hostsim: request 3: input 4:"},
      {"bad_inquiry", "inquiry_joint.json", [](nlohmann::json* m) { (*m)["requests"][1]["inquire"] = 99999; }, 2,
       "hostsim: request 2: object 99999: the model holds no object 99999"},
      {"runs", "two_rafters_purlins.json", nullptr, 1, ""},
  };
  fs::create_directories(tmp.file("samples"));
  for (const Sample& s : samples) {
    nlohmann::json m = nlohmann::json::parse(e2e::slurp(src + "/testdata/models/" + s.copy_of));
    e2e::anchor_sample_folders(&m);
    if (s.change) s.change(&m);
    std::ofstream(tmp.file("samples/") + s.name + ".json") << m.dump(1);
  }
  const std::string out = tmp.file("all");
  const int rc = e2e::shell("'" + e2e::hostsim_program() + "' --catalogue '" + src +
                            "/testdata/hostsim/profiles.txt' --all '" + out + "' --samples '" + tmp.file("samples") +
                            "' --jobs 2 >'" + tmp.file("sweep.txt") + "' 2>&1");
  const std::string console = e2e::slurp(tmp.file("sweep.txt"));
  const std::string table = e2e::slurp(out + "/summary.txt");
  const std::string page = e2e::slurp(out + "/index.html");
  EXPECT_EQ(rc, 1) << console;  // not every model ran
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.name);
    const std::string name = s.name;
    const std::vector<std::string> rows = lines_with(table, name + " ");
    const std::vector<std::string> said = lines_with(console, " " + name + ": exit status ");
    ASSERT_EQ(said.size(), 1u) << console;
    if (!*s.why) {
      ASSERT_EQ(rows.size(), s.requests) << table;
      EXPECT_NE(rows[0].find(" answered "), std::string::npos) << rows[0];
      EXPECT_NE(said[0].find(": exit status 0"), std::string::npos) << said[0];
      continue;
    }
    // Each request its row, numbered, not run with why; none done, none said to have made nothing.
    ASSERT_EQ(rows.size(), s.requests) << table;
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].rfind(name, 0), 0u) << rows[k];
      EXPECT_NE(rows[k].find(" " + std::to_string(k + 1) + "  not run       not run "), std::string::npos) << rows[k];
      EXPECT_NE(rows[k].find("NOT RUN: hostsim ended with exit status 2: " + std::string(s.why)), std::string::npos)
          << rows[k];
      EXPECT_EQ(rows[k].find("done"), std::string::npos) << rows[k];
      EXPECT_EQ(rows[k].find("NOTHING MADE"), std::string::npos) << rows[k];
    }
    // The console says it at once, with why.
    EXPECT_NE(said[0].find(": exit status 2, not run: hostsim ended with exit status 2: " + std::string(s.why)),
              std::string::npos)
        << said[0];
    // The page: the sample's every card not run with why, no status.
    const size_t at = page.find("<section class=\"sample\" id=\"sample-" + name + "\">");
    ASSERT_NE(at, std::string::npos) << page;
    const std::string section = page.substr(at, page.find("</section>", at) - at);
    EXPECT_EQ(lines_with(section, "<p class=\"nothing\">not run: hostsim ended with exit status 2: " +
                                      std::string(s.why))
                  .size(),
              s.requests)
        << section;
    EXPECT_EQ(section.find("status 0"), std::string::npos) << section;
    EXPECT_EQ(section.find("made nothing"), std::string::npos) << section;
  }
  // The counts: the requests not run apart from those that ran and made nothing.
  const std::string counts = "0 made nothing (0 saying why, 0 without a reason); 0 not answered, 0 with no such "
                             "entry, 17 not run";
  EXPECT_NE(table.find("18 requests: 1 made objects or wrote files, " + counts), std::string::npos) << table;
  EXPECT_NE(page.find("18 requests: 1 made objects or wrote files, 0 made nothing (0 without a reason), 0 not "
                      "answered, 0 with no such entry, 17 not run."),
            std::string::npos);
  EXPECT_NE(console.find("18 requests of 4 models: 0 made nothing (0 without a reason), 0 not answered, 0 with no "
                         "such entry, 17 not run\n"),
            std::string::npos)
      << console;
}

}  // namespace sweep_not_run_e2e_test
