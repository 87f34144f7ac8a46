// The joint design file of the notch analysis: written in the model folder the host names, and nowhere when it
// names none (or one the process could not take whole): "%s/j%i.txt" of an empty folder would be a file at the
// root of the file system.
#include "applications/qelm-ron/cleats/notch_analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/temp_dir_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

hostsim::Responder naming_folder(const std::string& folder) {
  return [folder](hostsim::HostCall& c, hostsim::HostReply& r) {
    if (c.name != "ucmd_get_database_directory") return false;
    c.elements[0].set_text(folder);
    c.elements[1].set_text(folder.empty() ? "" : "model.db1");
    r.result = folder.empty() ? 0 : 1;
    return true;
  };
}

TEST(NotchDesignFile, WrittenInTheModelFolderAndNowhereWhenTheHostNamesNone) {
  TempDirForTests tmp;
  const int kJoint = 987651;
  const std::string root_file = "/j" + std::to_string(kJoint) + ".txt";
  struct Case {
    std::string folder;
    const char* opened;
  } cases[] = {{tmp.path(), "opened=1"}, {"", "opened=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const qz_test::LinkRun run = qz_test::run_linked(
        [] {
          int id = kJoint;
          FILE* f = OpenJointDesignFile(&id);
          std::printf("opened=%d\n", f ? 1 : 0);
          if (f) {
            std::fputs("design\n", f);
            CloseJointDesignFile(f);
          }
          return 1;
        },
        naming_folder(c.folder));
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_NE(run.output.find(c.opened), std::string::npos) << run.output;
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(root_file, ec));
    std::filesystem::remove(root_file, ec);
    if (c.folder.empty()) {
      EXPECT_NE(run.output.find("the host names no model folder"), std::string::npos) << run.output;
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(tmp.file("j" + std::to_string(kJoint) + ".txt")));
    }
  }
}

}  // namespace
