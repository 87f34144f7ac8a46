// The sample sweep, one sample model a run: `sample_check_sweep NAME.json` runs every request of
// testdata/models/NAME.json with hostsim --check (the turned copy included; `sample_check_sweep NAME.json
// --check-rules` leaves it out, as the sanitizer build's sweep does), under the program the model names
// ("program": "joints_harness" for the joints harness, else joints), from a folder of its own that links the
// tree's testdata (so the model's data folders resolve and what the run writes stays there). Exit status 0 when
// the check finds nothing (and for a model that names no requests), 1 when it finds anything or a request fails to
// run: every finding is printed.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/temp_dir_for_tests.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string source_dir() {
  if (const char* d = std::getenv("QZ_SOURCE_DIR")) return d;
  const std::string f = __FILE__;
  return f.substr(0, f.rfind("/tests/sample_check/"));
}

std::string binary_dir() {
  if (const char* d = std::getenv("QZ_BINARY_DIR")) return d;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// Joints 150-199, details 40-60 and macros 90-100 are the harness's test entries
// (tests/harness/joints_harness_entries.h).
bool test_entry(const nlohmann::json& request) {
  if (request.contains("macro")) {
    const int n = request["macro"].get<int>() % 10000000;
    return n >= 90 && n <= 100;
  }
  if (!request.contains("joint")) return false;
  const int n = request["joint"].get<int>() % 10000000;
  return (n >= 150 && n <= 199) || (n >= 1040 && n <= 1060);
}

int fail(const std::string& model, const std::string& why) {
  std::printf("%s: %s\n", model.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check-rules")) {
    std::fprintf(stderr, "usage: sample_check_sweep NAME.json [--check-rules] (a sample model of testdata/models)\n");
    return 2;
  }
  const std::string name = argv[1], src = source_dir(), bin = binary_dir();
  const std::string path = src + "/testdata/models/" + name;
  nlohmann::json model;
  try {
    model = nlohmann::json::parse(slurp(path));
  } catch (const nlohmann::json::exception& e) {
    return fail(name, std::string("cannot read the model: ") + e.what());
  }
  if (!model.contains("requests") || model["requests"].empty()) {
    std::printf("%s names no requests\n", name.c_str());
    return 0;
  }
  const std::string program = model.value("program", "joints");
  if (program != "joints" && program != "joints_harness")
    return fail(name, "\"program\" names " + program + ": joints or joints_harness");
  if (program == "joints")
    for (const nlohmann::json& q : model["requests"])
      if (test_entry(q))
        return fail(name,
                    "a request names a test entry of the joints harness: the model must name "
                    "\"program\": \"joints_harness\"");
  TempDirForTests work;
  fs::create_directory_symlink(src + "/testdata", work.file("testdata"));
  std::string options = argc == 3 ? " --check-rules" : " --check";
  if (!model.contains("folder")) {
    fs::create_directory(work.file("folder"));
    options += " --folder '" + work.file("folder") + "'";
  }
  const std::string process = program == "joints" ? bin + "/bin/joints" : bin + "/tests/joints_harness";
#ifdef QZ_TEST_HOSTSIM
  const std::string hostsim = QZ_TEST_HOSTSIM;  // the test host the build names (tests/CMakeLists.txt)
#else
  const std::string hostsim = bin + "/bin/hostsim";
#endif
  const std::string cmd = "cd '" + work.path() + "' && '" + hostsim + "' --program '" + process +
                          "' --catalogue '" + src + "/testdata/hostsim/profiles.txt' --model '" + path + "'" + options +
                          " >'" + work.file("out.txt") + "' 2>'" + work.file("err.txt") + "'";
  const int rc = std::system(cmd.c_str());
  const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  const std::string out = slurp(work.file("out.txt")), err = slurp(work.file("err.txt"));
  const size_t check = out.find("--- check ---");
  std::printf("%s (%s): hostsim exit status %d\n%s", name.c_str(), program.c_str(), status,
              check == std::string::npos ? "" : out.substr(check).c_str());
  if (status == 4) return fail(name, "the check found what is printed above");
  if (status != 0)
    return fail(name, "hostsim did not run every request (exit status " + std::to_string(status) + ")\n" + err);
  std::printf("%s: every request passes the check\n", name.c_str());
  return 0;
}
