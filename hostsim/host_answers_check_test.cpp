// What hostsim will answer, checked before a run: a text that would fill its field of the link is named (the
// process would take it as cut), one a character shorter passes; a data folder that is not there is warned of.
#include "hostsim/host_answers_check.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"

namespace hostsim {
namespace {

TEST(HostAnswersCheck, ATextThatWouldFillItsFieldIsNamedAndOneShorterPasses) {
  struct Case {
    const char* what;
    std::string folder, database, variable;
    std::string starts;  // the start of the refusal; empty when every text fits
  } cases[] = {
      {"all fit", "/" + std::string(1021, 'f'), std::string(249, 'n') + ".db1", std::string(2046, 'v'), ""},
      {"a folder of 1023", "/" + std::string(1022, 'f'), "model.db1", "v", "the model folder /fff"},
      {"a database name of 254", "/f", std::string(250, 'n') + ".db1", "v", "the model's database name nnn"},
      {"a variable of 2047", "/f", "model.db1", std::string(2047, 'v'), "the host variable XS_TEXT = vvv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m(&test_catalogue());
    m.set_folder(c.folder);
    m.set_database(c.database);
    m.set_variable("XS_TEXT", c.variable);
    const std::string why = answer_not_fitting(m);
    if (c.starts.empty()) {
      EXPECT_EQ(why, "");
      continue;
    }
    EXPECT_EQ(why.rfind(c.starts, 0), 0u) << why;
    const size_t length = c.folder.size() > 1000 ? c.folder.size() : c.database.size() > 200 ? c.database.size()
                                                                                              : c.variable.size();
    const size_t most = c.folder.size() > 1000 ? 1022 : c.database.size() > 200 ? 253 : 2046;
    EXPECT_NE(why.find(" has " + std::to_string(length) + " characters; the process takes at most " +
                       std::to_string(most) + " there, and would read it cut"),
              std::string::npos)
        << why;
  }
}

TEST(HostAnswersCheck, ADataFolderThatIsNotThereIsWarnedOf) {
  TempDirForTests tmp;
  Model m(&test_catalogue());
  m.set_variable("QZ_PROFDB", tmp.path() + "/");
  m.set_variable("QZ_APPLICATIONS", tmp.file("missing"));
  m.set_variable("XS_TEXT", tmp.file("missing"));  // no data folder
  EXPECT_EQ(missing_data_folders(m),
            std::vector<std::string>{"the model's data folder QZ_APPLICATIONS = " + tmp.file("missing") +
                                     " is no folder here: the process finds no table there"});
}

}  // namespace
}  // namespace hostsim
