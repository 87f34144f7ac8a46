// The model folder and the host's variables as the process takes them: a text that fills its field (the host may
// have cut it there) is never used, so no file is read or written under a folder cut short; one that fits is used
// whole. Driven over the real link against a host that answers texts of any length.
#include "libJointSub/qz_search_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "libJointSub/qz_hostvar.h"
#include "tests/support/qz_test_link.h"

namespace {

// A host that answers the model folder, the database name and QZ_PROFDB with the given texts, each written over
// the whole field when it is as long (no zero left), as a host that cuts a text to its field may.
hostsim::Responder answering(const std::string& folder, const std::string& database, const std::string& profdb) {
  return [=](hostsim::HostCall& c, hostsim::HostReply& r) {
    auto put = [](hostsim::Element& e, const std::string& text) {
      std::memset(e.data, 0, static_cast<size_t>(e.size));
      std::memcpy(e.data, text.data(), std::min(text.size(), static_cast<size_t>(e.size)));
    };
    if (c.name == "ucmd_get_database_directory") {
      put(c.elements[0], folder);
      put(c.elements[1], database);
      r.result = 1;
      return true;
    }
    if (c.name == "ucmdGetEnvironmentVariable") {
      const bool profdb_asked = c.elements[0].text() == "QZ_PROFDB";
      if (profdb_asked) put(c.elements[1], profdb);
      r.result = profdb_asked ? 1 : 0;
      return true;
    }
    return false;
  };
}

// What the process took: "result|folder length|database|QZ_PROFDB length or unset".
std::string taken(const std::string& folder, const std::string& database, const std::string& profdb,
                  std::string* output) {
  const qz_test::LinkRun run = qz_test::run_linked(
      [] {
        char f[QZ_DATABASE_DIRECTORY_SIZE], s[QZ_DATABASE_SECOND_SIZE];
        std::memset(f, 'x', sizeof f);
        std::memset(s, 'x', sizeof s);
        const int result = qz_get_database_directory(f, s);
        const char* profdb = qz_getenv("QZ_PROFDB");
        char* copy = qz_getenv_copy("QZ_PROFDB");
        std::printf("taken=%d|%zu|%s|%s|%s\n", result, strnlen(f, sizeof f), s,
                    profdb ? std::to_string(std::strlen(profdb)).c_str() : "unset",
                    copy ? std::to_string(std::strlen(copy)).c_str() : "unset");
        std::free(copy);
        return 1;
      },
      answering(folder, database, profdb));
  *output = run.output;
  return qz_test::value_of(run.output, "taken");
}

TEST(ModelFolder, ATextThatFillsItsFieldIsNotTakenAndIsReported) {
  const std::string fits(1022, 'f'), fills(1023, 'f'), over(1024, 'f'), cut_at_slash = std::string(1010, 'f') + "/g";
  const std::string name_fits(253, 'n'), name_fills(254, 'n');
  const std::string var_fits(2046, 'v'), var_fills(2047, 'v'), var_over(2048, 'v');
  struct Case {
    std::string folder, database, profdb, expected, reported;
  } cases[] = {
      {fits, "model.db1", var_fits, "1|1022|model.db1|2046|2046", ""},
      {fills, "model.db1", var_fits, "0|0||2046|2046", "the model folder ffff"},
      {over, "model.db1", var_fits, "0|0||2046|2046", "the model folder ffff"},
      {cut_at_slash, name_fits, var_fits, "1|1012|" + name_fits + "|2046|2046", ""},
      {fits, name_fills, var_fits, "0|0||2046|2046", "the model's database name nnnn"},
      {fits, "model.db1", var_fills, "1|1022|model.db1|unset|unset", "the host variable QZ_PROFDB vvvv"},
      {fits, "model.db1", var_over, "1|1022|model.db1|unset|unset", "the host variable QZ_PROFDB vvvv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string output;
    EXPECT_EQ(taken(c.folder, c.database, c.profdb, &output), c.expected) << output;
    const size_t at = output.find(" does not fit in the process's field of ");
    if (c.reported.empty()) {
      EXPECT_EQ(at, std::string::npos) << output;
    } else {
      EXPECT_NE(output.find(c.reported), std::string::npos) << output;
      EXPECT_NE(at, std::string::npos) << output;
      // Said once, however often the run asks.
      EXPECT_EQ(output.find(" does not fit in the process's field of ", at + 1), std::string::npos) << output;
    }
  }
}

// A model file's path is opened whole or not at all: a name that does not fit beside the folder is not tried cut.
TEST(ModelFolder, AModelFilePathThatDoesNotFitIsNotOpened) {
  const std::string folder(1000, 'f');
  const qz_test::LinkRun run = qz_test::run_linked(
      [] {
        char path[QZ_MODEL_FILE_PATH_SIZE];
        const std::string fits(200, 'a'), over(400, 'a');
        FILE* f = qz_open_model_file(fits.c_str(), path);
        std::printf("fits=%s|%zu\n", f ? "opened" : "none", std::strlen(path));
        if (f) std::fclose(f);
        f = qz_open_model_file(over.c_str(), path);
        std::printf("over=%s|%zu\n", f ? "opened" : "none", std::strlen(path));
        if (f) std::fclose(f);
        return 1;
      },
      answering(folder, "model.db1", ""));
  // 1000 + 1 + 200 fits in 1278: tried beside the folder, then alone (the last path tried).
  EXPECT_EQ(qz_test::value_of(run.output, "fits"), "none|200") << run.output;
  // 1000 + 1 + 400 does not: reported, and only the name alone is tried.
  EXPECT_EQ(qz_test::value_of(run.output, "over"), "none|400") << run.output;
  EXPECT_NE(run.output.find("the model file's path ffff"), std::string::npos) << run.output;
}

}  // namespace
