// Every hostsim command of the README's "stand-in host" block runs as written, from a folder outside the tree and
// without QZ_SOURCE_DIR (hostsim finds its catalogue and samples from where it lies), and does what its comment
// says: a request makes a connection or writes its files, never "made nothing", and the process reports no error
// on the sample data; the about texts are texts, not dictionary keys; --all runs (here on two of the samples) and
// makes its summary.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "tests/e2e_programs.h"

namespace readme_examples_e2e_test {

namespace fs = std::filesystem;

// The commands of the README's first sh block after "## The stand-in host": continued lines joined, comments cut,
// every word as written (a line pasted into a shell runs as it stands).
std::vector<std::string> readme_commands() {
  const std::string readme = e2e::slurp(e2e::source_dir() + "/README.md");
  const size_t section = readme.find("## The stand-in host");
  const size_t begin = readme.find("```sh\n", section);
  const size_t end = readme.find("```", begin + 6);
  if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) return {};
  std::vector<std::string> out;
  std::string command;
  std::istringstream lines(readme.substr(begin + 6, end - begin - 6));
  std::string line;
  while (std::getline(lines, line)) {
    const size_t hash = line.find(" #");
    if (hash != std::string::npos) line = line.substr(0, hash);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const bool continued = !line.empty() && line.back() == '\\';
    if (continued) line.pop_back();
    command += line;
    if (continued) continue;
    if (!command.empty()) out.push_back(command);
    command.clear();
  }
  return out;
}

// True when the title says why its request makes nothing: "nothing", "refuse", or the number of a message the
// request showed.
bool title_says_why(const std::string& title, const std::string& why) {
  if (title.find("nothing") != std::string::npos || title.find("refuse") != std::string::npos) return true;
  const std::string message = "message ";
  for (size_t at = why.find(message); at != std::string::npos; at = why.find(message, at + 1)) {
    const size_t from = at + message.size(), colon = why.find(':', from);
    if (colon != std::string::npos && colon > from && title.find(why.substr(from, colon - from)) != std::string::npos)
      return true;
  }
  return false;
}

// The requests of a console that made nothing while their title does not say why.
std::vector<std::string> unexpectedly_nothing(const std::string& said) {
  std::vector<std::string> out;
  const std::string heading = "\n--- request ";
  for (size_t at = said.find(heading); at != std::string::npos;) {
    const size_t next = said.find(heading, at + 1);
    const std::string section = said.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const std::string title = section.substr(0, section.find('\n'));
    const size_t nothing = section.find("\n  made nothing:");
    if (nothing != std::string::npos &&
        !title_says_why(title, section.substr(nothing, section.find('\n', nothing + 1) - nothing)))
      out.push_back(title);
    at = next;
  }
  return out;
}

// The lines of the process's errors (the sections hostsim heads "--- process errors ---") other than a refusal's
// cause, "<joint|detail|macro> <number>: <cause>: <outcome>", which a request refused on purpose may give.
std::vector<std::string> process_reports(const std::string& said) {
  std::vector<std::string> out;
  const std::string heading = "--- process errors ---\n";
  for (size_t at = said.find(heading); at != std::string::npos; at = said.find(heading, at + 1)) {
    std::istringstream lines(said.substr(at + heading.size()));
    std::string line;
    while (std::getline(lines, line) && line.rfind("---", 0) != 0) {
      const size_t blank = line.find(' ');
      const std::string kind = line.substr(0, blank);
      const bool cause = (kind == "joint" || kind == "detail" || kind == "macro") && blank != std::string::npos &&
                         std::isdigit(static_cast<unsigned char>(line[blank + 1])) &&
                         line.find(": ", blank) != std::string::npos;
      // hostsim's account of the request follows the errors: its answer line.
      if (line.find("): answered, result ") != std::string::npos) break;
      if (!cause) out.push_back(line);
    }
  }
  return out;
}

class ReadmeExamples : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = plat_make_temp_folder("readme_examples");
    ASSERT_FALSE(dir.empty());
  }
  // Two samples in dir/few, one made for the joints harness, their data folders anchored in the tree.
  std::string few_samples() {
    const std::string few = dir + "/few";
    fs::create_directories(few);
    for (const char* name : {"purlin_cleat_z.json", "hip_bracket.json"}) {
      nlohmann::json model = nlohmann::json::parse(e2e::slurp(e2e::source_dir() + "/testdata/models/" + name));
      e2e::anchor_sample_folders(&model);
      std::ofstream(few + "/" + name) << model.dump(2);
    }
    return few;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs the command's words in dir without QZ_SOURCE_DIR (and with binaries, when given, as QZ_BINARY_DIR),
  // output and errors to one file: the exit status.
  int run(const std::vector<std::string>& args, std::string* said, const std::string& binaries = "") {
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const std::string binary_dir = "QZ_BINARY_DIR=" + binaries;
    const char* env[] = {"QZ_SOURCE_DIR=", binaries.empty() ? nullptr : binary_dir.c_str(), nullptr};
    const std::string log = dir + "/said.txt";
    plat_process_s* p = plat_start_process(args[0].c_str(), argv.data(), env, log.c_str(), log.c_str(), dir.c_str());
    if (!p) return -1;
    int status = -1;
    while (plat_process_running(p, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    plat_close_process(p);
    *said = e2e::slurp(log);
    return status;
  }
};

TEST_F(ReadmeExamples, EveryHostsimCommandRunsAsWrittenFromAnotherFolderAndMakesWhatItSays) {
  const std::vector<std::string> commands = readme_commands();
  ASSERT_GE(commands.size(), 10u);
  const std::string few = few_samples();
  const std::string src = fs::absolute(e2e::source_dir()).lexically_normal().string();
  size_t ran = 0;
  bool harness_built_in_readme = false;
  for (const std::string& command : commands) {
    std::vector<std::string> words = e2e::words(command);
    if (words.empty()) continue;
    if (words[0] == "cmake") {
      harness_built_in_readme = harness_built_in_readme || command.find("--target joints_harness") != std::string::npos;
      continue;
    }
    if (words[0] != "build/bin/hostsim") continue;
    SCOPED_TRACE(command);
    words[0] = e2e::hostsim_program();
    for (std::string& w : words)
      if (w.rfind("testdata/", 0) == 0) w = src + "/" + w;
    const bool all = command.find("--all") != std::string::npos;
    if (all) words.insert(words.end(), {"--samples", few, "--jobs", "2"});
    std::string said;
    const int status = run(words, &said);
    ++ran;
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("hostsim: "), std::string::npos) << said;  // no error of hostsim's
    // The sample data holds no broken row: the process reports nothing wrong on any example, beyond the cause of
    // a request refused on purpose.
    EXPECT_EQ(process_reports(said), std::vector<std::string>{}) << said;
    for (const std::string& nothing : unexpectedly_nothing(said)) ADD_FAILURE() << "made nothing: " << nothing;
    const bool request = command.find("--model") != std::string::npos && command.find("--list") == std::string::npos;
    if (request) {
      EXPECT_TRUE(said.find("made:") != std::string::npos || said.find("wrote:") != std::string::npos ||
                  said.find("--- inquiry text ---") != std::string::npos) << said;
    }
    if (words.size() == 1) {
      EXPECT_NE(said.find("title:   QELM-RON cold-rolled connections"), std::string::npos) << said;
      EXPECT_NE(said.find("version: Cold-Rolled Connections 1.0 (build 1111)"), std::string::npos) << said;
    }
    if (all) {
      EXPECT_TRUE(harness_built_in_readme) << "the README builds the harness before --all";
      EXPECT_TRUE(fs::exists(dir + "/samples/summary.txt"));
      const std::string summary = e2e::slurp(dir + "/samples/summary.txt");
      EXPECT_NE(summary.find("hip_bracket"), std::string::npos) << summary;
      EXPECT_NE(summary.find(" 0 without a reason"), std::string::npos) << summary;
      EXPECT_EQ(summary.find("not run"), std::string::npos) << summary;
      // Nor does any sample's log, beyond the cause of a request refused on purpose.
      for (const auto& log : fs::directory_iterator(dir + "/samples/logs"))
        EXPECT_EQ(process_reports(e2e::slurp(log.path().string())), std::vector<std::string>{}) << log.path();
    }
  }
  EXPECT_GE(ran, 10u);
}

// The examples name files of their own: run one after another from one folder, as a reader pastes them, none
// writes over what an earlier one wrote (before: two of them wrote after.json).
TEST(ReadmeExamplesText, EachExampleWritesFilesOfItsOwn) {
  std::map<std::string, std::string> written;  // file -> the command that writes it
  for (const std::string& command : readme_commands()) {
    const std::vector<std::string> words = e2e::words(command);
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] != "--out-model" && words[i] != "--picture" && words[i] != "--summary" && words[i] != "--folder" &&
          words[i] != "--all")
        continue;
      const auto earlier = written.emplace(words[i + 1], command);
      EXPECT_TRUE(earlier.second) << words[i + 1] << " is written by\n  " << earlier.first->second << "\nand by\n  "
                                  << command;
    }
  }
  EXPECT_GE(written.size(), 5u);
}

// The README's count of the sample models is today's: one sample_check test each, as many as testdata/models holds.
TEST(ReadmeExamplesText, TheSampleCountIsTodays) {
  size_t models = 0;
  for (const auto& e : fs::directory_iterator(e2e::source_dir() + "/testdata/models"))
    models += e.is_regular_file() && e.path().extension() == ".json";
  const std::string readme = e2e::slurp(e2e::source_dir() + "/README.md");
  const std::string said = " sample models today";
  const size_t at = readme.find(said);
  ASSERT_NE(at, std::string::npos) << "the README says how many sample models there are (\"N sample models today\")";
  const size_t from = readme.find_last_not_of("0123456789,", at - 1) + 1;
  std::string digits;
  for (char c : readme.substr(from, at - from))
    if (c != ',') digits += c;
  EXPECT_EQ(digits, std::to_string(models)) << "testdata/models holds " << models
                                            << " models: say so in the README (\"" << models << said << "\")";
}

// Without the joints harness --all runs the other models, leaves out those made for it and says so once, with the
// command that builds it; the summary names each model left out.
TEST_F(ReadmeExamples, AllWithoutTheHarnessRunsTheRestAndSaysOnceHowToBuildIt) {
#ifdef _WIN32
  GTEST_SKIP() << "the build folder of joints alone is made with a symbolic link";
#endif
  const std::string few = few_samples();
  // A build folder with joints alone.
  const std::string binaries = dir + "/build";
  fs::create_directories(binaries + "/bin");
  fs::create_symlink(e2e::bin_dir() + "/joints", binaries + "/bin/joints");
  std::string said;
  const int status =
      run({e2e::hostsim_program(), "--all", dir + "/out", "--samples", few, "--jobs", "2"}, &said, binaries);
  EXPECT_EQ(status, 1) << said;
  const std::string once = "cmake --build build --target joints_harness";
  ASSERT_NE(said.find(once), std::string::npos) << said;
  EXPECT_EQ(said.find(once, said.find(once) + 1), std::string::npos) << said;
  EXPECT_NE(said.find("1 of the models were not run"), std::string::npos) << said;
  const std::string summary = e2e::slurp(dir + "/out/summary.txt");
  EXPECT_NE(summary.find("hip_bracket"), std::string::npos) << summary;
  EXPECT_NE(summary.find("not run"), std::string::npos) << summary;
  EXPECT_NE(summary.find("purlin_cleat_z"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("no answer"), std::string::npos) << summary;
  // Each of its requests is a row, not run with why, never done (before: one row, "not run" and "done").
  size_t rows = 0;
  for (size_t at = summary.find("\nhip_bracket "); at != std::string::npos;
       at = summary.find("\nhip_bracket ", at + 1), ++rows) {
    const std::string line = summary.substr(at + 1, summary.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("  not run       not run "), std::string::npos) << line;
    EXPECT_NE(line.find("NOT RUN: made for the joints harness, which is not built"), std::string::npos) << line;
  }
  EXPECT_GE(rows, 1u) << summary;
  const std::string page = e2e::slurp(dir + "/out/index.html");
  EXPECT_NE(page.find("<p class=\"nothing\">not run: made for the joints harness, which is not built"),
            std::string::npos);
}

}  // namespace readme_examples_e2e_test
