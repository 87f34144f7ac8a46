// `hostsim --all`: every request of two samples (a joint of the shipped process, a harness entry) runs with the
// program its model names, the summary counts what each made and why not, and a real browser (headless
// Chromium) shows every picture of the page.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace summary_page_e2e_test {

namespace fs = std::filesystem;

#ifndef _WIN32
// The browser on the search path: Debian's chromium; empty when there is none.
std::string chromium() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path p = fs::path(dir) / name;
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return "";
}

// The browser's command line sets a variable first, which only the shell does.
int browser_shell(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Width and height of a PNG file (its IHDR chunk), 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> png_size(const std::string& path) {
  const std::string bytes = e2e::slurp(path);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto be = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be(16), be(20)};
}
#endif

TEST(SummaryPage, EveryRequestOfTheSamplesRunsAndABrowserShowsEveryPicture) {
  TempDirForTests tmp;
  const std::string src = e2e::source_dir(), bin = e2e::bin_dir();
  // Two samples as a user's own copies elsewhere: written there, they still name the tree's data folders.
  hostsim::ProfileCatalogue cat;
  std::string error;
  ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &error)) << error;
  fs::create_directories(tmp.file("samples"));
  for (const char* name : {"purlin_cleat_z.json", "hip_bracket.json"}) {
    hostsim::Model m(&cat);
    ASSERT_TRUE(hostsim::load_model_file(src + "/testdata/models/" + name, &m, &error)) << error;
    ASSERT_TRUE(hostsim::write_model_file(m, tmp.file("samples/") + name, &error)) << error;
  }
  const std::string out = tmp.file("all");
  ASSERT_EQ(e2e::shell("cd '" + tmp.path() + "' && '" + e2e::hostsim_program() + "' --catalogue '" + src +
                  "/testdata/hostsim/profiles.txt' --all '" + out + "' --samples '" + tmp.file("samples") +
                  "' --jobs 2 >'" + tmp.file("sweep.txt") + "' 2>&1"),
            0)
      << e2e::slurp(tmp.file("sweep.txt"));
  const std::string summary = e2e::slurp(out + "/summary.txt");
  EXPECT_NE(summary.find("7 requests: 5 made objects or wrote files, 2 made nothing (2 saying why, 0 without a "
                         "reason); 0 not answered, 0 with no such entry"),
            std::string::npos)
      << summary;
  // The hip bracket is a harness entry: its model names the harness, so it made its bracket.
  EXPECT_NE(e2e::slurp(out + "/logs/hip_bracket.txt").find("program joints_harness"), std::string::npos);
  for (const char* picture : {"purlin_cleat_z.1", "purlin_cleat_z.2", "purlin_cleat_z.3", "hip_bracket.1",
                              "hip_bracket.2"})
    EXPECT_TRUE(fs::exists(out + "/pictures/" + picture + ".svg")) << picture;
  // Nothing was written where the sweep ran or next to the samples.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(tmp.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"all", "samples", "sweep.txt"}));

#ifdef _WIN32
  GTEST_SKIP() << "the page is shown by Debian's chromium, on Linux only";
#else
  const std::string browser = chromium();
  if (browser.empty()) GTEST_SKIP() << "chromium is not installed: scripts/setup.sh --browser installs it, as CI does";
  fs::create_directories(tmp.file("profile"));
  const std::string run_browser = "HOME='" + tmp.path() + "' '" + browser +
                                  "' --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
                                  "--disable-background-networking --disable-component-update --disable-sync "
                                  "--disable-dev-shm-usage --user-data-dir='" +
                                  tmp.file("profile") + "' ";
  const std::string page = "'file://" + out + "/index.html'";
  // The page at `address` (after the page's own) as the browser leaves it in a window `size` wide and high. The
  // browser writes the page out once its load event has been handled, and the page asks for the pictures near the
  // window before that event, which waits for them: the page says so ("data-pictures-near") however slowly the
  // browser runs.
  const auto dump = [&](const std::string& size, const std::string& address, const std::string& file,
                        std::string* dom) {
    ASSERT_EQ(browser_shell(run_browser + "--window-size=" + size + " --dump-dom 'file://" + out + "/index.html" +
                            address + "' >'" + tmp.file(file) + "' 2>'" + tmp.file("browser.txt") + "'"),
              0)
        << e2e::slurp(tmp.file("browser.txt"));
    *dom = e2e::slurp(tmp.file(file));
    ASSERT_NE(dom->find("data-pictures-near=\"all loaded\""), std::string::npos) << dom->substr(0, 3000);
  };
  // A window as tall as the page shows every picture.
  std::string tall;
  ASSERT_NO_FATAL_FAILURE(dump("1400,6000", "", "tall.html", &tall));
  EXPECT_NE(tall.find("data-pictures-shown=\"7 of 7\""), std::string::npos) << tall.substr(0, 2000);
  std::string dom;
  ASSERT_NO_FATAL_FAILURE(dump("1400,400", "", "dom.html", &dom));
  // The page opens with the pictures near its top alone: those further down (the hip bracket's, the last sample)
  // wait until they come near the window.
  int shown = 0, all = 0;
  const size_t pictures = dom.find("data-pictures-shown=\"");
  ASSERT_NE(pictures, std::string::npos) << dom.substr(0, 2000);
  ASSERT_EQ(std::sscanf(dom.c_str() + pictures + 21, "%d of %d", &shown, &all), 2);
  EXPECT_EQ(all, 7);
  EXPECT_LT(shown, 7);
  // Those near the top asked for (their address moved from data-src to src), the rest waiting.
  const std::string asked_for_later = "data-src=\"pictures/";
  size_t waiting = 0;
  for (size_t at = dom.find(asked_for_later); at != std::string::npos; at = dom.find(asked_for_later, at + 1))
    ++waiting;
  EXPECT_GT(waiting, 0u);
  EXPECT_LT(waiting, 7u);
  EXPECT_NE(dom.find("<img data-src=\"pictures/hip_bracket.1.svg\""), std::string::npos);
  // The index: the two families, each with its sample, every link naming a section of the page; no line of the
  // page wider than the window.
  EXPECT_NE(dom.find("data-index-links=\"4 of 4\""), std::string::npos) << dom.substr(0, 3000);
  const size_t width = dom.find("data-page-width=\"");
  ASSERT_NE(width, std::string::npos) << dom.substr(0, 3000);
  int page_width = 0, window_width = 0;
  ASSERT_EQ(std::sscanf(dom.c_str() + width + 17, "%d in %d", &page_width, &window_width), 2);
  EXPECT_LE(page_width, window_width);
  const size_t index = dom.find("<nav id=\"index\">"), cleats = dom.find("id=\"family-purlin-cleats\""),
               brackets = dom.find("id=\"family-rafter-cleats\""), hip = dom.find("id=\"sample-hip_bracket\"");
  ASSERT_NE(index, std::string::npos);
  EXPECT_LT(index, cleats);
  EXPECT_LT(cleats, brackets);
  EXPECT_LT(brackets, hip);
  EXPECT_NE(dom.find("<a href=\"#sample-hip_bracket\">hip_bracket</a>", index), std::string::npos);
  // A link of the index followed: its section stands at the top of the window.
  std::string landed;
  ASSERT_NO_FATAL_FAILURE(dump("1400,900", "#sample-purlin_cleat_z", "landed.html", &landed));
  EXPECT_NE(landed.find("data-landed=\"sample-purlin_cleat_z at 0\""), std::string::npos) << landed.substr(0, 3000);
  // Scrolled to the hip bracket (its link followed), its pictures load.
  std::string scrolled;
  ASSERT_NO_FATAL_FAILURE(dump("1400,900", "#sample-hip_bracket", "scrolled.html", &scrolled));
  EXPECT_EQ(scrolled.find("data-src=\"pictures/hip_bracket."), std::string::npos) << scrolled.substr(0, 3000);
  for (const char* picture : {"hip_bracket.1", "hip_bracket.2"})
    EXPECT_NE(scrolled.find(std::string("src=\"pictures/") + picture + ".svg\""), std::string::npos) << picture;
  ASSERT_EQ(browser_shell(run_browser + "--window-size=1400,1800 --screenshot='" + tmp.file("page.png") + "' " + page +
                  " 2>'" + tmp.file("browser.txt") + "'"),
            0)
      << e2e::slurp(tmp.file("browser.txt"));
  EXPECT_EQ(png_size(tmp.file("page.png")), std::make_pair(1400u, 1800u));
  // A page of pictures is no blank page: a white screenshot of this size compresses to a few kB.
  EXPECT_GT(fs::file_size(tmp.file("page.png")), 60000u);
#endif
}

}  // namespace
