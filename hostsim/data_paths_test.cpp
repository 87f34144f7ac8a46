// Where hostsim's data is found: under the tree QZ_SOURCE_DIR names (as ctest sets it), and when it is nowhere,
// an error that names every place looked in and the option or variable that gives it.
#include "hostsim/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hostsim {
namespace {

TEST(DataPaths, FoundInTheTreeOrNamedWithWhereItWasLookedForAndHowToGiveIt) {
  const char* tree = std::getenv("QZ_SOURCE_DIR");
  if (!tree || !*tree) GTEST_SKIP() << "run by ctest, which names the tree in QZ_SOURCE_DIR";
  const DataPath catalogue = find_data("testdata/hostsim/profiles.txt");
  EXPECT_TRUE(catalogue.found);
  EXPECT_EQ(catalogue.path, std::string(tree) + "/testdata/hostsim/profiles.txt");

  std::string error;
  EXPECT_EQ(data_path_or_error("testdata/no_such_file.txt", "the profile catalogue", "--catalogue FILE", &error), "");
  EXPECT_EQ(error.rfind("cannot find the profile catalogue (testdata/no_such_file.txt) beside this hostsim: looked in " +
                            std::string(tree) + "/testdata/no_such_file.txt, ",
                        0),
            0u)
      << error;
  EXPECT_NE(error.find("/../share/qelm-ron/testdata/no_such_file.txt"), std::string::npos) << error;
  EXPECT_NE(error.find("; give --catalogue FILE, or set QZ_SOURCE_DIR to the source tree"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace hostsim
