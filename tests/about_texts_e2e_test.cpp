// The about texts of the shipped process through the served command
// mcmdDeveloperAboutInfo, with and without the host's dictionary entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"

namespace about_texts_e2e_test {

using hostsim::Arg;

// Each test fills a simulated model, has a fresh session make one call for the about texts and
// checks the buffers that come back. The arguments alternate, a buffer at each even index and its
// size after it, so text i lies at args[2 * i]. A result still at -1 means that the session did
// not start or the call got no reply.
struct About {
  std::vector<Arg> args;
  int result = -1;
  std::string text(int i) const { return args[2 * i].text(); }
};

// Asks the process for its about texts with the given buffer sizes; the
// buffers start filled with '#'.
About ask(hostsim::Model& model, const int sizes[4]) {
  hostsim::AttributeHost attributes(&model);
  hostsim::Session session;
  session.set_responder(hostsim::table_responder(attributes.responder(hostsim::model_responder(&model))));
  About about;
  if (!session.start()) return about;
  about.args = hostsim::served_args("mcmdDeveloperAboutInfo");
  for (int i = 0; i < 4; ++i) {
    // The filler shows afterwards which bytes the process wrote, which zeros could not: a
    // terminator would look like an untouched byte.
    std::fill(about.args[2 * i].bytes.begin(), about.args[2 * i].bytes.end(), '#');
    // The size told to the process is set apart from the buffer's real length, so a test can claim
    // less room than there is.
    about.args[2 * i + 1] = Arg::value_of(sizes[i]);
  }
  hostsim::CallResult r = session.call("mcmdDeveloperAboutInfo", about.args);
  if (r.replied) about.result = r.result;
  EXPECT_EQ(session.stop(), 0);
  return about;
}

TEST(AboutTexts, DictionaryTitleAndBuildWordWithTheApplicationsConstants) {
  hostsim::Model model(&hostsim::test_catalogue());
  model.set_translation("j_d", "j_About_cold_rolled", "QELM-RON cold-rolled connections");
  // This word is looked up separately from the title and ends up inside the version line, before
  // the number.
  model.set_translation("j_d", "j_Build", "build");
  const int sizes[4] = {128, 64, 32, 128};
  About about = ask(model, sizes);
  EXPECT_EQ(about.result, 1);
  EXPECT_EQ(about.text(0), "QELM-RON cold-rolled connections");
  EXPECT_EQ(about.text(1), "Cold-Rolled Connections 1.0 (build 1111)");
  EXPECT_EQ(about.text(2), "10/10/2016 00:00:00");
  EXPECT_EQ(about.text(3), "All rights reserved.");
}

TEST(AboutTexts, WithoutTheDictionaryTheKeysStandInAndSizeZeroLeavesABufferAlone) {
  hostsim::Model model(&hostsim::test_catalogue());
  const int sizes[4] = {128, 64, 0, 128};
  About about = ask(model, sizes);
  EXPECT_EQ(about.result, 1);
  EXPECT_EQ(about.text(0), "j_About_cold_rolled");
  EXPECT_EQ(about.text(1), "Cold-Rolled Connections 1.0 (j_Build 1111)");
  // Index 4 is the third buffer, the one told size 0: all its 32 bytes must still be filler.
  EXPECT_EQ(about.args[4].bytes, std::vector<unsigned char>(32, '#'));
  EXPECT_EQ(about.text(3), "All rights reserved.");
}

TEST(AboutTexts, ALongTitleIsCutTo127CharactersAndTerminated) {
  hostsim::Model model(&hostsim::test_catalogue());
  const std::string title(200, 'T');
  model.set_translation("j_d", "j_About_cold_rolled", title);
  const int sizes[4] = {128, 10, 32, 128};
  About about = ask(model, sizes);
  EXPECT_EQ(about.text(0), title.substr(0, 127));
  // Size 128 counts the terminator: 127 characters at 0 to 126, then the zero at 127.
  EXPECT_EQ(about.args[0].bytes[127], 0);
  // The version line is cut to its size the same way.
  EXPECT_EQ(about.text(1), "Cold-Roll");
  // Size 10 leaves nine characters and a zero at index 9; the filler at 10 shows that nothing was
  // written past the size.
  EXPECT_EQ(about.args[2].bytes[9], 0);
  EXPECT_EQ(about.args[2].bytes[10], '#');
}

}  // namespace
