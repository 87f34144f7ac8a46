// The tree's one-way layering, checked on every test run: each folder includes
// only headers of the folders below it, the process's code includes no test or
// hostsim header, and every source of the process's libraries is compiled
// once (the shipped joints and the joints harness link the same objects).
//
// Layers, lowest first; a folder may include its own headers and those of the
// folders listed for it:
//   platform
//   tools                                  platform
//   libfilesystem, libRPC, geometry        tools, platform (not each other)
//   hostlink                               the three above
//   libJointSub                            hostlink and below
//   applications/qelm-ron/common           libJointSub and below
//   applications/qelm-ron/<area>           common and below (not each other)
//   applications (the entry list, main)    every area and below
// Consumers that nothing includes: hostsim (hostlink and below, never the
// joint side) and tests (anything). Unit tests, fuzz targets and benchmarks
// beside a library (foo_test.cpp, foo_fuzz.cpp, foo_bench.cpp) may also
// include hostsim, tests/support and the *_for_tests.h helpers; the library's
// own code never does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_dir_for_tests.h"

namespace layering_test {

namespace fs = std::filesystem;

const std::vector<std::string> kAreas = {"common", "purlin", "transfer", "ties", "eaves", "cleats", "cladding"};

// The layer a file belongs to: its folder, or "applications/qelm-ron/<area>"
// for an area, "applications" for the files above the areas.
std::string layer_of(const std::string& relative) {
  const std::string area_root = "applications/qelm-ron/";
  if (relative.rfind(area_root, 0) == 0) {
    const std::string rest = relative.substr(area_root.size());
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) return area_root + rest.substr(0, slash);
  }
  const size_t slash = relative.find('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// The layers a layer may include besides its own; empty for a folder that is
// not checked.
std::set<std::string> allowed_below(const std::string& layer) {
  static const std::map<std::string, std::set<std::string>> rules = [] {
    std::map<std::string, std::set<std::string>> r;
    r["platform"] = {};
    r["tools"] = {"platform"};
    r["libfilesystem"] = r["libRPC"] = r["geometry"] = {"tools", "platform"};
    r["hostlink"] = {"libfilesystem", "libRPC", "geometry", "tools", "platform"};
    r["libJointSub"] = r["hostlink"];
    r["libJointSub"].insert("hostlink");
    r["hostsim"] = r["libJointSub"];
    const std::string common = "applications/qelm-ron/common";
    r[common] = r["libJointSub"];
    r[common].insert("libJointSub");
    r["applications"] = r[common];
    for (const std::string& area : kAreas) {
      const std::string layer = "applications/qelm-ron/" + area;
      r["applications"].insert(layer);
      if (area == "common") continue;
      r[layer] = r[common];
      r[layer].insert(common);
    }
    return r;
  }();
  auto it = rules.find(layer);
  return it == rules.end() ? std::set<std::string>{} : it->second;
}

bool is_checked(const std::string& layer) { return layer == "platform" || !allowed_below(layer).empty(); }

bool is_test_source(const std::string& relative) {
  // A *_for_tests.h helper and its *_for_tests.cpp are test code too: only tests use them.
  static const std::regex test_file(R"((_test|_fuzz|_bench|_for_tests)\.cpp$|_for_tests\.h$)");
  return std::regex_search(relative, test_file);
}

// Headers that only tests may include: hostsim's, the test-support library's
// and the *_for_tests.h helpers beside the code they serve.
bool is_test_support(const std::string& header) {
  return layer_of(header) == "hostsim" || header.rfind("tests/support/", 0) == 0 ||
         header.find("_for_tests.h") != std::string::npos;
}

// What is wrong with one include of a file (empty when nothing is).
std::string judge(const std::string& relative, const std::string& header) {
  if (header.find('/') == std::string::npos) return "names no folder";
  const std::string layer = layer_of(relative);
  if (layer == "tests") return "";
  const std::string target = layer_of(header);
  const bool helper = header.find("_for_tests.h") != std::string::npos;
  if (target == layer && !helper) return "";
  if (is_test_support(header)) return is_test_source(relative) ? "" : "is test support, kept out of library code";
  if (target == "tests" || target == "hostsim") return "belongs to a consumer";
  if (!allowed_below(layer).count(target)) return "belongs to " + target + ", which is not below " + layer;
  return "";
}

std::vector<std::string> layering_violations(const fs::path& root) {
  static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".def")) continue;
    const std::string relative = fs::relative(it->path(), root).generic_string();
    const std::string layer = layer_of(relative);
    if (!is_checked(layer) && layer != "tests") continue;
    std::ifstream in(it->path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      // std::regex is slow, above all in a sanitizer build: only a line that names "include" can be one.
      if (line.find("include") == std::string::npos) continue;
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string why = judge(relative, m[1]);
      if (!why.empty()) found.push_back(relative + ":" + std::to_string(n) + ": \"" + m[1].str() + "\" " + why);
    }
  }
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string source_dir() {
  const char* dir = std::getenv("QZ_SOURCE_DIR");
  return dir ? dir : ".";
}

TEST(Layering, EveryIncludeOfTheTreeKeepsToItsLayer) {
  ASSERT_TRUE(fs::exists(fs::path(source_dir()) / "libJointSub")) << source_dir();
  const std::vector<std::string> found = layering_violations(source_dir());
  EXPECT_TRUE(found.empty()) << joined(found);
}

// The checker itself, on a small tree: each line is one include that it must
// refuse, or (ok) one that it must let pass.
TEST(Layering, TheCheckFindsIncludesAboveBesideAndIntoTestCode) {
  struct Case {
    std::string file, header;
    bool ok;
  };
  const Case cases[] = {
      {"hostlink/a.h", "libJointSub/b.h", false},          // above
      {"libRPC/a.cpp", "libfilesystem/b.h", false},        // beside
      {"tools/a.cpp", "platform/b.h", true},               // below
      {"libJointSub/a.cpp", "hostlink/b.h", true},
      {"libJointSub/a.h", "tests/harness/b.h", false},     // a consumer
      {"libJointSub/a.h", "hostsim/model.h", false},
      {"libJointSub/a_test.cpp", "hostsim/model.h", true},  // a unit test may use the stand-in host
      {"libJointSub/a_test.cpp", "tests/support/b.h", true},
      {"libJointSub/a_test.cpp", "applications/b.h", false},
      {"geometry/a.cpp", "geometry/b_for_tests.h", false},  // test helpers stay out of the process
      {"geometry/a_test.cpp", "geometry/b_for_tests.h", true},
      {"geometry/a_for_tests.h", "tests/support/b.h", true},  // a test helper may use test support
      {"geometry/a_for_tests.cpp", "geometry/a_for_tests.h", true},
      {"hostsim/a.cpp", "hostlink/joint_records.h", true},
      {"hostsim/a.cpp", "libJointSub/b.h", false},
      {"hostsim/a.cpp", "hostsim/test_catalogue.h", true},
      {"hostsim/a.cpp", "tests/support/b.h", false},
      {"applications/qelm-ron/common/a.cpp", "libJointSub/b.h", true},
      {"applications/qelm-ron/purlin/a.cpp", "applications/qelm-ron/common/b.h", true},
      {"applications/qelm-ron/purlin/a.cpp", "applications/qelm-ron/ties/b.h", false},
      {"applications/qelm-ron/common/a.cpp", "applications/qelm-ron/purlin/b.h", false},
      {"applications/a.cpp", "applications/qelm-ron/purlin/b.h", true},
      {"libJointSub/a.cpp", "applications/a.h", false},
      {"tests/a.cpp", "applications/a.h", true},
      {"platform/a.cpp", "b.h", false},                     // no folder: cannot be checked
  };
  TempDirForTests dir;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const fs::path file = fs::path(dir.path()) / ("case" + std::to_string(i)) / cases[i].file;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "// case\n#include <vector>\n  #include \"" << cases[i].header << "\"\n";
    const std::vector<std::string> found = layering_violations(fs::path(dir.path()) / ("case" + std::to_string(i)));
    EXPECT_EQ(found.empty(), cases[i].ok) << cases[i].file << " -> " << cases[i].header << "\n" << joined(found);
  }
}

// Every source of the process's libraries is compiled once in this build: a
// second program never compiles them again with other settings.
TEST(Layering, EverySourceOfTheProcessIsCompiledOnce) {
  const char* binary = std::getenv("QZ_BINARY_DIR");
  ASSERT_NE(binary, nullptr);
  std::ifstream in(std::string(binary) + "/compile_commands.json");
  ASSERT_TRUE(in) << "no compile_commands.json in " << binary;
  const nlohmann::json commands = nlohmann::json::parse(in);
  const fs::path root = fs::weakly_canonical(source_dir());
  std::map<std::string, int> count;
  // A library compiled in unity batches compiles its sources through the batch files, which include them.
  auto sources_of = [](const fs::path& file) {
    std::vector<fs::path> sources;
    if (file.parent_path().filename() != "Unity") return std::vector<fs::path>{file};
    std::ifstream batch(file);
    std::string line;
    while (std::getline(batch, line))
      if (line.rfind("#include \"", 0) == 0) sources.push_back(line.substr(10, line.size() - 11));
    EXPECT_FALSE(sources.empty()) << file << " includes no source";
    return sources;
  };
  for (const auto& c : commands) {
    fs::path file = c.at("file").get<std::string>();
    if (file.is_relative()) file = fs::path(c.at("directory").get<std::string>()) / file;
    for (const fs::path& source : sources_of(file)) {
      const std::string relative = fs::relative(fs::weakly_canonical(source), root).generic_string();
      const std::string layer = layer_of(relative);
      if ((is_checked(layer) && layer != "hostsim") && !is_test_source(relative)) ++count[relative];
    }
  }
  EXPECT_GT(count.count("libJointSub/qz_number_tables.cpp"), 0u);
  for (const auto& [file, n] : count) EXPECT_EQ(n, 1) << file << " is compiled " << n << " times";
}

}  // namespace
