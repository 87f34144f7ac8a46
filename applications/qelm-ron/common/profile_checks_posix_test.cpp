// Profile checks over catalogue profiles: the verdicts, the exact console
// lines, the colours on a terminal (back to normal after each check) and no
// escape sequence at all into a pipe. (On Windows the colours are the console's
// attributes, which only a real console shows; an unattended run has none.)
#include "applications/qelm-ron/common/profile_checks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/support/qz_test_link.h"

namespace {

// What f writes to standard output while that is a terminal, escapes spelt out.
std::string on_terminal(const std::function<void()>& f) {
  std::fflush(stdout);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const int saved = dup(STDOUT_FILENO);
  dup2(slave, STDOUT_FILENO);
  f();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(slave);
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string got;
  char buf[256];
  ssize_t n;
  while ((n = read(master, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  close(master);
  std::string spelt;
  for (char c : got) spelt += c == '\033' ? std::string("<ESC>") : c == '\t' ? std::string("<TAB>") : c == '\n' ? std::string("<NL>") : std::string(1, c);
  return spelt;
}

TEST(ProfileChecks, VerdictsAndLinesOverCatalogueProfiles) {
  qz_test::ModelHost host;
  struct Case {
    const char* profile;
    int allowed, not_excluded;
  } cases[] = {
      {"QELM-RON-B20016", 1, 1},  // the firm's code
      {"ZL20016", 1, 1},          // the second family's prefix
      {"qelm-c20016", 0, 1},      // the firm's code in lower case
      {"HALV-G", 0, 0},           // the excluded maker
  };
  std::vector<int> ids;
  for (const Case& c : cases) ids.push_back(host.add_part(c.profile, {0, 0, 0}, {5000, 0, 0}));
  ids.push_back(999999);  // unknown: an empty name
  qz_test::LinkRun run = host.run([ids] {
    for (int id : ids) {
      const int allowed = CheckPartProfileAllowed(id);
      const int not_excluded = CheckProfileNotExcluded(id);
      std::printf("verdict%d=%d%d\n", id, allowed, not_excluded);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(qz_test::value_of(run.output, "verdict" + std::to_string(ids[i])),
              std::to_string(cases[i].allowed) + std::to_string(cases[i].not_excluded))
        << cases[i].profile;
  EXPECT_EQ(qz_test::value_of(run.output, "verdict999999"), "01");
  const std::string ok = "Part Profile OK\t\t\n";
  const std::string refused = "Part Profile not allowed for this manufacturer\t\t\n";
  const std::string halv = "Part Profile HALV-G not allowed for this manufacturer ID = " + std::to_string(ids[3]) + "\t\t\n";
  const std::string expected = ok + ok + "verdict" + std::to_string(ids[0]) + "=11\n" + ok + ok + "verdict" +
                               std::to_string(ids[1]) + "=11\n" + refused + ok + "verdict" + std::to_string(ids[2]) +
                               "=01\n" + refused + halv + "verdict" + std::to_string(ids[3]) + "=00\n" + refused + ok +
                               "verdict999999=01\n";
  EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
  // Into a pipe no escape sequence is written.
  EXPECT_EQ(run.output.find('\033'), std::string::npos);
}

TEST(ProfileChecks, OnATerminalTheLinesAreColouredAndTheColourGoesBackToNormal) {
  qz_test::ModelHost host;
  const int firm = host.add_part("QELM-RON-B20016", {0, 0, 0}, {5000, 0, 0});
  const int halv = host.add_part("HALV-G", {0, 0, 500}, {5000, 0, 500});
  qz_test::LinkRun run = host.run([firm, halv] {
    std::printf("firm_allowed=%s\n", on_terminal([firm] { CheckPartProfileAllowed(firm); }).c_str());
    std::printf("halv_allowed=%s\n", on_terminal([halv] { CheckPartProfileAllowed(halv); }).c_str());
    std::printf("halv_excluded=%s\n", on_terminal([halv] { CheckProfileNotExcluded(halv); }).c_str());
    std::printf("colour=%d\n", SetConsoleColour(CR_COLOUR_BRIGHT_RED));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "firm_allowed"), "<ESC>[0;92mPart Profile OK<TAB><TAB><NL><ESC>[0m");
  EXPECT_EQ(qz_test::value_of(run.output, "halv_allowed"),
            "<ESC>[0;92mPart Profile not allowed for this manufacturer<TAB><TAB><NL><ESC>[0m");
  EXPECT_EQ(qz_test::value_of(run.output, "halv_excluded"),
            "<ESC>[0;92m<ESC>[0;91mPart Profile HALV-G not allowed for this manufacturer ID = " +
                std::to_string(halv) + "<TAB><TAB><NL><ESC>[0m");
  // Standard output of the process is a pipe: no colour.
  EXPECT_EQ(qz_test::value_of(run.output, "colour"), "0");
}

}  // namespace
