// The main command end to end: hostsim loads a sample model, runs a joint or a macro in the real process and
// writes the resulting model and its picture.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/generated_model_for_tests.h"
#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/child_process.h"
#include "platform/environment.h"
#include "tests/e2e_programs.h"

namespace hostsim_main_e2e_test {

using e2e::slurp;

class HostsimMain : public ::testing::Test {
 protected:
  std::string src = e2e::source_dir();
  std::string bin = e2e::bin_dir();
  std::string dir;

  void SetUp() override {
    std::string err;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
    dir = plat_make_temp_folder("hostsim_main");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

#ifndef _WIN32
  // A shell script of that name in the test's folder running `body`, made executable: its path ("" if it could
  // not be made so).
  std::string shell_script(const std::string& name, const std::string& body) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    return chmod(path.c_str(), 0755) == 0 ? path : "";
  }
#endif

  // Runs hostsim with the arguments; its exit status, standard output and error in out.
  int run(const std::string& args, std::string* out) {
    std::string cmd = "'" + e2e::hostsim_program() + "' --program '" + bin + "/joints' --catalogue '" + src +
                      "/testdata/hostsim/profiles.txt' " + args + " >'" + dir + "/out.txt' 2>&1";
    int rc = e2e::shell(cmd);
    std::ifstream f(dir + "/out.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    *out = ss.str();
    return rc;
  }

  struct Ran {
    int status = -1;
    std::string out, err;  // standard output and error apart
    std::string first_line() const { return err.substr(0, err.find('\n')); }
  };
  // Runs hostsim with the arguments as they are (no program or catalogue added unless given).
  Ran exec(const std::string& args) {
    std::string cmd = "'" + e2e::hostsim_program() + "' " + args + " >'" + dir + "/o.txt' 2>'" + dir + "/e.txt'";
    int rc = e2e::shell(cmd);
    Ran r;
    r.status = rc;
    r.out = slurp(dir + "/o.txt");
    r.err = slurp(dir + "/e.txt");
    return r;
  }
  // exec for a run that must not wait on anything: ended after the seconds given (the test fails, the suite goes
  // on), status -2 then.
  Ran exec_within(const std::string& args, int seconds) {
    std::vector<std::string> words = e2e::words("'" + e2e::hostsim_program() + "' " + args);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const std::string out = dir + "/o.txt", err = dir + "/e.txt";
    plat_process_s* p = plat_start_process(argv[0], argv.data(), nullptr, out.c_str(), err.c_str(), dir.c_str());
    Ran r;
    if (!p) return r;
    const auto start = std::chrono::steady_clock::now();
    while (plat_process_running(p, &r.status)) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) {
        plat_kill_process(p);
        r.status = -2;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    plat_close_process(p);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }
  std::string with_process(const std::string& program) const {
    return "--program '" + program + "' --catalogue '" + src + "/testdata/hostsim/profiles.txt' ";
  }
  std::string model(const std::string& name) const { return "--model '" + src + "/testdata/models/" + name + "' "; }
  std::string harness() const { return bin + "/../tests/joints_harness"; }

  // A model file written by a run, read back with the sample catalogue (a failure is the test's).
  std::unique_ptr<hostsim::Model> written(const std::string& path) {
    auto m = std::make_unique<hostsim::Model>(&cat);
    std::string err;
    EXPECT_TRUE(hostsim::load_model_file(path, m.get(), &err)) << err;
    return m;
  }
  hostsim::ProfileCatalogue cat;
};

TEST_F(HostsimMain, RunsAJointOnTheSampleModelAndWritesModelAndPicture) {
  std::string out;
  int rc = run("--transcript --model '" + src + "/testdata/models/two_rafters_purlins.json' --joint 230000004 "
               "--primary 1001 --secondary 1011 --out-model '" + dir + "/after.json' --picture '" + dir + "/after.svg'",
               &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("User process started"), std::string::npos) << out;
  EXPECT_NE(out.find("jcmd_run_standard_joint started"), std::string::npos) << out;
  EXPECT_NE(out.find("User process stopped"), std::string::npos) << out;
  // Every host command on the joint's road is answered by the model.
  EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
  EXPECT_NE(out.find("ucmd_get_joint_coord_system"), std::string::npos) << out;

  const auto written_after = written(dir + "/after.json");
  const hostsim::Model& after = *written_after;
  EXPECT_EQ(after.parts().size(), 8u);  // the model's seven and the cleat the joint made
  ASSERT_EQ(after.joints().size(), 1u);
  const hostsim::Joint& j = after.joints().begin()->second;
  EXPECT_EQ(j.number, 230000004);
  EXPECT_EQ(j.primary, 1001);
  ASSERT_EQ(j.secondaries.size(), 1u);
  EXPECT_EQ(j.secondaries[0], 1011);
  ASSERT_FALSE(after.messages().empty());
  EXPECT_NE(after.messages().back().find("jcmd_run_standard_joint 230000004"), std::string::npos);
  std::string svg = slurp(dir + "/after.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("QELM-RON-Z20016"), std::string::npos);
}

// The model written after a run holds what it needs. One request of purlin_cleat_z.json leaves the joints'
// attribute sets the process saved in the model; written as the values that differ from the host's initial record
// they keep the written model near the original's size (whole, in hex, they made it some 70 times as large),
// while --full-model still writes them whole. Read back, the written model is the one written, in either form.
TEST_F(HostsimMain, AModelWrittenAfterARunStaysNearItsSizeAndReadsBackTheSame) {
  const std::string original = slurp(src + "/testdata/models/purlin_cleat_z.json");
  const std::string run_one = with_process(bin + "/joints") + model("purlin_cleat_z.json") + "--request 1 ";
  Ran r = exec(run_one + "--out-model '" + dir + "/needed.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  r = exec(run_one + "--full-model --out-model '" + dir + "/full.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string needed = slurp(dir + "/needed.json"), full = slurp(dir + "/full.json");
  EXPECT_LT(needed.size(), 3 * original.size());
  EXPECT_EQ(needed.find("\"hex\""), std::string::npos);
  EXPECT_NE(full.find("\"hex\""), std::string::npos);

  const auto again = written(dir + "/needed.json");
  EXPECT_FALSE(again->joint_attr_sets().empty());
  EXPECT_EQ(hostsim::model_to_json(*again), needed);
  EXPECT_EQ(hostsim::model_to_json(*again, hostsim::ModelFileForm::full), full);
}

TEST_F(HostsimMain, RunsAMacroWithInputs) {
  std::string out;
  int rc = run("--model '" + src + "/testdata/models/level_rafters_c_purlins.json' --macro 230000010 "
               "--input 4:1001 --input 4:1002 --input 4:1011,1012 --out-model '" + dir + "/after.json'",
               &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("mcmd_run_macro 230000010"), std::string::npos) << out;
  std::string json = slurp(dir + "/after.json");
  EXPECT_NE(json.find("\"MACRO\""), std::string::npos);
}

TEST_F(HostsimMain, RefusesBadModelsAndBadUsage) {
  std::ofstream(dir + "/bad.json") << R"({"parts":[{"profile":"NOT-IN-CATALOGUE","points":[[0,0,0],[1,0,0]]}]})";
  std::string out;
  EXPECT_EQ(run("--model '" + dir + "/bad.json' --joint 4 --primary 1", &out), 1);
  EXPECT_NE(out.find("NOT-IN-CATALOGUE"), std::string::npos) << out;
  EXPECT_EQ(run("--joint 4", &out), 2);  // a joint needs its primary part
  EXPECT_NE(out.find("usage"), std::string::npos);
  EXPECT_EQ(run("--joint 4 --primary 1 --macro 10", &out), 2);
  EXPECT_EQ(run("--input 4:x", &out), 2);
}

// Every mistake on the command line is named on the first line of standard error, with status 2, and the
// process is never started for it.
TEST_F(HostsimMain, EachWrongArgumentIsNamedWithStatusTwo) {
  std::ofstream(dir + "/missing.json") << R"({"parts": [{"id": 7, "profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]]}],
    "requests": [{"title": "names a part the model does not hold", "joint": 230000004, "primary": 4242}]})";
  // Each part once on the model's road too: the command line refuses both.
  std::ofstream(dir + "/twice.json") << R"({"parts": [{"id": 7, "profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]]},
    {"id": 8, "profile": "IPE400", "points": [[0, 0, 0], [6000, 0, 0]]}],
    "requests": [{"title": "a secondary twice", "joint": 230000004, "primary": 7, "secondaries": [8, 8]},
                 {"title": "the primary as a secondary", "joint": 230000004, "primary": 7, "secondaries": [7]}]})";
  const std::string two = model("two_rafters_purlins.json");
  struct Case {
    std::string args, first_line;
  };
  const Case cases[] = {
      {"--joint abc", "hostsim: --joint expects a number, got 'abc'"},
      {"--bogus", "hostsim: unknown option '--bogus'"},
      {"--joint", "hostsim: --joint expects a number, got nothing"},
      {"--joint 4 --primary 1 --up 1,2", "hostsim: --up expects three numbers x,y,z, got '1,2'"},
      {"--macro 10 --input 4:1001,", "hostsim: --input expects <kind>:<id>[,<id>...], got '4:1001,'"},
      {"--joint 99999999999 --primary 1", "hostsim: --joint expects a number, got '99999999999'"},
      {"--joint -5 --primary 1", "hostsim: --joint expects a joint number from 1, got '-5'"},
      {"--macro 0", "hostsim: --macro expects a macro number from 1, got '0'"},
      {"--joint 4 --primary 2147483648", "hostsim: --primary expects a number, got '2147483648'"},
      {"--joint 4 --primary -1", "hostsim: --primary expects an object id from 1, got '-1'"},
      {"--joint 4 --primary 1 --secondary 0", "hostsim: --secondary expects an object id from 1, got '0'"},
      {"--joint 4 --primary 1 --mode -2147483649", "hostsim: --mode expects a number, got '-2147483649'"},
      {"--joint 4 --primary 1 --up nan,0,0",
       "hostsim: --up expects a direction (three finite numbers, not all zero), got 'nan,0,0'"},
      {"--joint 4 --primary 1 --up 0,-inf,0",
       "hostsim: --up expects a direction (three finite numbers, not all zero), got '0,-inf,0'"},
      {"--joint 4 --primary 1 --up 0,0,0",
       "hostsim: --up expects a direction (three finite numbers, not all zero), got '0,0,0'"},
      {"--joint 4 --primary 1 --up 1e999,0,0",
       "hostsim: --up expects a direction (three finite numbers, not all zero), got '1e999,0,0'"},
      {"--macro 10 --input 4:", "hostsim: --input expects <kind>:<id>[,<id>...], got '4:'"},
      {"--macro 10 --input 4", "hostsim: --input expects <kind>:<id>[,<id>...], got '4'"},
      {"--macro 10 --input 4:1001,-3", "hostsim: --input expects ids from 1, got '4:1001,-3'"},
      {"--macro 10 --input", "hostsim: --input expects <kind>:<id>[,<id>...], got nothing"},
      {"--primary 5",
       "hostsim: no model was given: --primary and --secondary name parts of a model (--model FILE)"},
      {"--joint 230000004 --primary 1001",
       "hostsim: no model was given: --primary and --secondary name parts of a model (--model FILE)"},
      {two + "--primary 5", "hostsim: --primary belongs to --joint"},
      {"--macro 10 --input 7:1001", "hostsim: --input expects an input kind the host asks for (1, 2, 3, 4, 5, 6 or "
                                    "12), got '7:1001'"},
      {"--joint 4 --primary 1 --secondary 5 --secondary 5",
       "hostsim: --secondary 5: part 5 is already a secondary (each part once)"},
      {two + "--joint 230000004 --primary 1001 --secondary 1001",
       "hostsim: --secondary 1001: part 1001 is the primary (each part once)"},
      {two + "--joint 230000004 --secondary 1011 --secondary 1001 --primary 1001",
       "hostsim: --secondary 1001: part 1001 is the primary (each part once)"},
      {"--model '" + dir + "/twice.json'",
       "hostsim: request 1: secondary 8: part 8 is already a secondary (each part once)"},
      {"--model '" + dir + "/twice.json' --request 2",
       "hostsim: request 2: secondary 7: part 7 is the primary (each part once)"},
      {two + "--full-model", "hostsim: --full-model belongs to --out-model"},
      {two + "--list --check", "hostsim: --list runs nothing: it takes no --check"},
      {two + "--check-rules --list", "hostsim: --list runs nothing: it takes no --check-rules"},
      {two + "--list --out-model x.json", "hostsim: --list runs nothing: it takes no --out-model"},
      {two + "--name ''", "hostsim: --name expects a name, got ''"},
      {two + "--out-model ''", "hostsim: --out-model expects a file, got ''"},
      {"--all x --model m.json",
       "hostsim: --all runs the sample models: it takes no --model, --joint, --macro, --list or --request"},
      {"--jobs 2", "hostsim: --jobs belongs to --all"},
      {"--input 4:1", "hostsim: --input belongs to --macro"},
      {"--joint 4", "hostsim: --joint needs --primary <id>"},
      {"--joint 4 --primary 1 --macro 10", "hostsim: --joint and --macro exclude each other"},
      {"--wait-limit 1", "hostsim: --wait-limit expects a number of seconds from 2, got '1'"},
      {"--wait-limit 1.5", "hostsim: --wait-limit expects a number, got '1.5'"},
      {"--wait-limit 2147484", "hostsim: --wait-limit expects at most 2147483 seconds, got '2147484'"},
      {"--list", "hostsim: --list needs --model"},
      {two + "--list --request 1", "hostsim: --list and --request exclude each other"},
      {two + "--request 1 --joint 4 --primary 1001", "hostsim: --request and --joint exclude each other"},
      {two + "--request 0", "hostsim: --request expects a request number from 1, got '0'"},
      {two + "--request 2", "hostsim: --request 2: " + src + "/testdata/models/two_rafters_purlins.json names 1 request"},
      {two + "--joint 230000004 --primary 9999", "hostsim: --primary 9999: the model holds no object 9999"},
      {two + "--joint 230000004 --primary 1001 --secondary 1011 --secondary 8888",
       "hostsim: --secondary 8888: the model holds no object 8888"},
      {"--model '" + dir + "/missing.json'", "hostsim: request 1: primary 4242: the model holds no object 4242"},
      {two + "--macro 230000010 --input 4:1001 --input 4:1011,77777",
       "hostsim: --input 4:1011,77777: the model holds no object 77777"},
      {two + "--macro 230000010 --input 1:1001", "hostsim: --input 1:1001: the model holds no point 1001"},
      {"--macro 230000010 --input 4:1001",
       "hostsim: no model was given: --input names objects or points of a model (--model FILE)"},
  };
  for (const Case& c : cases) {
    const Ran r = exec(with_process(bin + "/joints") + c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.first_line(), c.first_line) << c.args;
    EXPECT_EQ(r.out.find("User process started"), std::string::npos) << c.args;
  }
}

TEST_F(HostsimMain, HelpDescribesEveryOptionTheRequestModesAndTheExitStatuses) {
  const Ran r = exec("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: hostsim", 0), 0u) << r.out;
  for (const char* text : {"--name", "-name", "--program", "--catalogue", "--model", "--list", "--request", "--joint",
                           "--macro", "--primary", "--secondary", "--mode", "--up", "--input", "--out-model",
                           "--picture", "--transcript", "--wait-limit", "--help", "--folder", "--all", "--summary",
                           "--samples", "--jobs", "detail n - 1000", "4 and 5 object lists",
                           "Exit status: 0", "1 when", "2 when", "3 when"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// Model files and catalogues that are broken or hostile: each refused with its message on the first line of
// standard error and status 1, before the process starts.
TEST_F(HostsimMain, BadModelFilesAndCataloguesAreRefusedWithTheirMessageAndStatus) {
  const std::string part = R"("profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]])";
  const std::string whole = "a whole number from -2147483648 to 2147483647, got ";
  struct Case {
    std::string option, text, first_line;  // text empty: the option names a folder
  };
  const Case cases[] = {
      {"--model", "{\"parts\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
       "nested deeper than 64 levels on line 1"},
      {"--model", R"({"parts": [{"id": 2147483647, )" + part + "}]}",
       "parts[0].id: an object id from 1 to 2000000000, got 2147483647"},
      {"--model", R"({"parts": [{"id": 1001, )" + part + R"(, "assembly_start": 1e20}]})",
       "parts[0].assembly_start: " + whole + "1e+20"},
      {"--model", R"({"parts": [{"id": 1001, )" + part + R"(, "part_start": 4294967297}]})",
       "parts[0].part_start: " + whole + "4294967297"},
      {"--model", R"({"parts": [{"id": 1001, )" + part + R"(, "part_start": 1.5}]})",
       "parts[0].part_start: " + whole + "1.5"},
      {"--model", R"({"parts": [{"id": 1001, )" + part + R"(, "part_start": true}]})",
       "parts[0].part_start: " + whole + "true"},
      {"--model", R"({"parts": [{"id": 1001, )" + part + R"(, "material": 355}]})",
       "parts[0].material: a text, got 355"},
      {"--model", R"({"parts": {}})", "parts: a list [...], got {}"},
      {"--model", R"({"requests": [{"joint": 230000004, "primary": 1001, "secondaries": {"a": 1011}}]})",
       "requests[0].secondaries: a list [...], got {\"a\":1011}"},
      {"--model", "{\"variables\": {\"FIRM\": \"Tr\xe4ger\"}}", "[json.exception.parse_error.101] parse error"},
      {"--model", "[1, 2]",
       "the file holds [1,2], not a model: a model is one JSON object {...} of named lists (hostsim/model_json.h)"},
      {"--model", "", "it is a folder"},
      {"--catalogue", "IPE400 1e300 400 180 8.6 13.5 21\n", "1: bad type code '1e300'"},
      {"--catalogue", "IPE400 2147483648 400 180 8.6 13.5 21\n", "1: bad type code '2147483648'"},
      {"--catalogue", "", "it is a folder"},
      {"--catalogue", "# no profile in it\n\n",
       " the profile catalogue holds no profile (a line \"NAME TYPE d16 d24 d32 d40 d48 ...\" each, "
       "hostsim/profile_catalogue.h)"},
  };
  int k = 0;
  for (const Case& c : cases) {
    std::string path = dir + "/folder";
    if (c.text.empty()) {
      std::filesystem::create_directories(path);
    } else {
      path = dir + "/case" + std::to_string(++k);
      std::ofstream(path, std::ios::binary) << c.text;
    }
    std::string args = "--program '" + bin + "/joints' ";
    args += c.option == "--model" ? with_process(bin + "/joints") + "--model '" + path + "'"
                                  : "--catalogue '" + path + "' " + model("two_rafters_purlins.json");
    const Ran r = exec(args);
    SCOPED_TRACE(c.text.substr(0, 120));
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string what = c.option == "--model" ? "model" : "profile catalogue";
    const std::string expected = c.text.empty() ? "hostsim: cannot read " + what + " " + path + ": " + c.first_line
                                 : c.option == "--model" ? "hostsim: " + path + ": " + c.first_line
                                                         : "hostsim: " + path + ":" + c.first_line;
    EXPECT_EQ(r.first_line().substr(0, expected.size()), expected);
    EXPECT_EQ(r.out.find("User process started"), std::string::npos);
  }
}

// A model saved over its own input reads back as it was, texts that are not UTF-8 included; a save that fails
// (here: a file-size limit smaller than the model) leaves the input byte for byte and says why.
TEST_F(HostsimMain, SavingOverTheInputNeverLosesIt) {
  std::string text = slurp(src + "/testdata/models/two_rafters_purlins.json");
  const size_t at = text.rfind('}');
  ASSERT_NE(at, std::string::npos);
  // Texts that are not UTF-8, as a model file holds them, and a dictionary that makes the file 400 kB.
  std::string dictionary = R"(, "variables": {"\u0000hex:54e4": "\u0000hex:ff"}, "dictionary": {"g": {)";
  for (int i = 0; i < 4000; ++i) dictionary += (i ? ", " : "") + ("\"key" + std::to_string(i) + "\": \"") + std::string(80, 'x') + "\"";
  text = text.substr(0, at) + dictionary + "}}}\n";
  const std::string input = dir + "/model.json";
  std::ofstream(input, std::ios::binary) << text;

  Ran r = exec(with_process(bin + "/joints") + "--model '" + input + "' --out-model '" + input + "'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string saved = slurp(input);
  ASSERT_GT(saved.size(), 400000u);
  const auto back = written(input);
  ASSERT_NE(back->variable("T\xe4"), nullptr);
  EXPECT_EQ(*back->variable("T\xe4"), "\xff");
  EXPECT_EQ(back->joints().size(), 1u);  // the sample's request ran

#ifdef _WIN32
  GTEST_SKIP() << "a limit on the size of the files a process writes (ulimit -f) is the shell's, not Windows'";
#else
  // Files up to 400 blocks of 512 bytes: the link's shared block and the outputs fit, the model does not.
  const std::string limited = "ulimit -f 400; trap '' XFSZ; exec '" + e2e::hostsim_program() + "' " +
                              with_process(bin + "/joints") + "--model '" + input + "' --out-model '" + input +
                              "' >'" + dir + "/o.txt' 2>'" + dir + "/e.txt'";
  const int rc = std::system(("sh -c \"" + limited + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_NE(slurp(dir + "/o.txt").find("--- the process's exit status: 0 ---"), std::string::npos);  // the run itself went well
  EXPECT_EQ(slurp(dir + "/e.txt"), "hostsim: cannot write model " + input + ": File too large\n");
  EXPECT_EQ(slurp(input), saved);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"e.txt", "model.json", "o.txt"}));
#endif
}

// An output that cannot be written is found before the process starts, not after the run.
TEST_F(HostsimMain, UnwritableOutputsAreRefusedBeforeTheRun) {
  const std::string two = with_process(bin + "/joints") + model("two_rafters_purlins.json");
  Ran r = exec(two + "--out-model '" + dir + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.first_line(), "hostsim: cannot write model " + dir + ": it is a folder");
  EXPECT_EQ(r.out.find("User process started"), std::string::npos);
  r = exec(two + "--picture '" + dir + "/no/such/folder/p.svg'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.first_line(), "hostsim: cannot write picture " + dir +
                                "/no/such/folder/p.svg: cannot make a file in " + dir +
                                "/no/such/folder: No such file or directory");
  EXPECT_EQ(r.out.find("User process started"), std::string::npos);
}

// An output named by the user that stands as a pipe (behind a link too) or a device is refused before the run, as a
// folder is, and so is a summary or check record whose folder is missing. A pipe that nothing reads would hold the
// run at its end for ever (before: the whole run, then a wait on the open); each run here must end within a minute.
TEST_F(HostsimMain, OutputsThatAreNoPlainFileOrLackTheirFolderAreRefusedBeforeTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "pipes and symbolic links made by an ordinary account are this system's";
#else
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe", (dir + "/to_pipe").c_str()), 0);
  const std::string not_plain = "it is not a plain file (a pipe, device or socket)";
  const struct {
    std::string option, said;
  } cases[] = {
      {"--out-model pipe", "hostsim: cannot write model pipe: " + not_plain},
      {"--out-model to_pipe", "hostsim: cannot write model to_pipe: " + not_plain},
      {"--picture pipe", "hostsim: cannot write picture pipe: " + not_plain},
      {"--picture /dev/null", "hostsim: cannot write picture /dev/null: " + not_plain},
      {"--summary pipe", "hostsim: cannot write the summary pipe: " + not_plain},
      {"--summary to_pipe", "hostsim: cannot write the summary to_pipe: " + not_plain},
      {"--summary .", "hostsim: cannot write the summary .: it is a folder"},
      {"--summary no/such/rows.tsv", "hostsim: cannot write the summary no/such/rows.tsv: there is no folder no/such"},
      {"--check-record pipe", "hostsim: cannot write the check record pipe: " + not_plain},
      {"--check-record no/such/runs.json",
       "hostsim: cannot write the check record no/such/runs.json: there is no folder no/such"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const Ran r = exec_within(with_process(bin + "/joints") + model("two_rafters_purlins.json") + c.option, 60);
    EXPECT_EQ(r.status, 1) << (r.status == -2 ? "still running after 60 s: ended" : r.err);
    EXPECT_EQ(r.first_line(), c.said);
    EXPECT_EQ(r.out.find("--- request"), std::string::npos) << r.out;
  }
  struct stat st;
  ASSERT_EQ(lstat((dir + "/pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}

// A pipe put at an output's name once the run has started (after hostsim's checks before it) is refused at once,
// naming it, never waited on: the process hostsim starts is a script that makes the pipe, then runs joints. Nothing
// reads or writes the pipe, so a run that waited on it would wait for ever; each run here must end within a minute.
//  - --check-record: written at the run's end;
//  - --all: a model's row file, which its hostsim appends to and --all reads back.
TEST_F(HostsimMain, APipeMadeAtAnOutputDuringTheRunIsRefusedAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "pipes made at a file's name are this system's";
#else
  // The process: makes the pipe at its first argument after "--", then runs joints with hostsim's arguments.
  const std::string script =
      shell_script("pipe_then_joints.sh", "mkfifo \"$QZ_TEST_PIPE\" || exit 9\nexec '" + bin + "/joints' \"$@\"\n");
  ASSERT_FALSE(script.empty());
  const std::string not_plain = "it is not a plain file (a pipe, device or socket)";
  auto is_pipe = [](const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  };

  const std::string record = dir + "/runs.json";
  plat_set_env("QZ_TEST_PIPE", record.c_str());
  Ran r = exec_within(with_process(script) + model("two_rafters_purlins.json") + "--check-record '" + record + "'", 60);
  EXPECT_EQ(r.status, 1) << (r.status == -2 ? "still running after 60 s: ended" : r.err);
  EXPECT_NE(r.out.find("--- request 1 of 1"), std::string::npos) << r.out;  // the run went on before the pipe
  EXPECT_EQ(r.err, "hostsim: cannot write the check record " + record + ": " + not_plain + "\n");
  EXPECT_TRUE(is_pipe(record));

  // --all over one sample: its row file becomes a pipe while its hostsim runs. That hostsim cannot append its rows
  // and says so; --all reads the pipe as no row file, and tells why in the summary.
  ASSERT_TRUE(std::filesystem::create_directory(dir + "/samples"));
  nlohmann::json sample = nlohmann::json::parse(slurp(src + "/testdata/models/two_rafters_purlins.json"));
  e2e::anchor_sample_folders(&sample);
  std::ofstream(dir + "/samples/two.json") << sample.dump();
  const std::string rows = dir + "/all/rows/two.tsv";
  plat_set_env("QZ_TEST_PIPE", rows.c_str());
  r = exec_within("--all '" + dir + "/all' --samples '" + dir + "/samples' " + with_process(script), 60);
  plat_unset_env("QZ_TEST_PIPE");
  EXPECT_EQ(r.status, 1) << (r.status == -2 ? "still running after 60 s: ended" : r.err);
  EXPECT_TRUE(is_pipe(rows));
  const std::string summary = slurp(dir + "/all/index.html");
  EXPECT_NE(summary.find("hostsim ended with exit status 1: hostsim: cannot write the summary " + rows + ": " +
                         not_plain),
            std::string::npos)
      << summary << r.out << r.err;

  // A log --all cannot make (a folder stands at its name): that model's hostsim is not started, the log named.
  const std::string log = dir + "/all_again/logs/two.txt";
  ASSERT_TRUE(std::filesystem::create_directories(log));
  r = exec_within("--all '" + dir + "/all_again' --samples '" + dir + "/samples' " + with_process(bin + "/joints"), 60);
  EXPECT_EQ(r.status, 1) << (r.status == -2 ? "still running after 60 s: ended" : r.err);
  EXPECT_NE(r.err.find(" for two: its log " + log + ": it is a folder\n"),
            std::string::npos)
      << r.err;
#endif
}

// hostsim tells what happened as it is: a sample folder that is not there is said to be missing (not to hold no
// samples), and a program that ends at once without answering (/bin/true) ends hostsim with 1 beside its own exit
// status 0, which is shown as the process's.
TEST_F(HostsimMain, AMissingSampleFolderAndAProcessThatNeverAnsweredAreToldAsTheyAre) {
  const std::string give = ": give --samples DIR, the folder that holds the sample models\n";
  Ran r = exec("--all '" + dir + "/all' --samples '" + dir + "/nosuch'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "hostsim: --all: there is no folder " + dir + "/nosuch" + give);
  std::ofstream(dir + "/plain.txt") << "not a folder\n";
  r = exec("--all '" + dir + "/all' --samples '" + dir + "/plain.txt'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "hostsim: --all: " + dir + "/plain.txt is no folder" + give);
#ifndef _WIN32
  r = exec_within(with_process("/bin/true") + model("two_rafters_purlins.json"), 60);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("  made nothing: the process did not answer\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n--- the process's exit status: 0 ---\n"), std::string::npos) << r.out;
#endif
}

// --summary follows a link as the other names the user gives do: it appends to the file the link names, and through
// a link that leads nowhere makes that file.
TEST_F(HostsimMain, TheSummaryAppendsThroughALinkAndMakesTheFileADanglingOneNames) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege an ordinary Windows account lacks";
#else
  std::ofstream(dir + "/rows.tsv") << "earlier\t1\tt\t0\t0\t1\t0\t\t\t1\t\n";
  ASSERT_EQ(symlink("rows.tsv", (dir + "/link.tsv").c_str()), 0);
  ASSERT_EQ(symlink("made.tsv", (dir + "/dangling.tsv").c_str()), 0);
  for (const char* name : {"link.tsv", "dangling.tsv"}) {
    const Ran r = exec_within(with_process(bin + "/joints") + model("two_rafters_purlins.json") + "--summary " + name, 120);
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
  }
  const std::string rows = slurp(dir + "/rows.tsv"), made = slurp(dir + "/made.tsv");
  EXPECT_EQ(rows.rfind("earlier\t", 0), 0u) << rows;
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
  EXPECT_EQ(made.rfind("two_rafters_purlins\t1\t", 0), 0u) << made;
  struct stat st;
  ASSERT_EQ(lstat((dir + "/dangling.tsv").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
#endif
}

// A macro that answers 0 and makes nothing is shown failed, as a joint that answers 0 is (before: "status: done (0)"
// above "made nothing: message 100752 ..."); the model written after the run keeps the status the macro set.
TEST_F(HostsimMain, AMacroThatAnsweredZeroAndMadeNothingIsShownFailed) {
  const Ran r = exec(with_process(bin + "/joints") + model("tie_rods.json") + "--request 5 --out-model '" + dir +
                     "/after.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The cause the process gave for its one message is that message's text (before: the cause, then the message
  // with its own text, "a bolt of the tie rod's end is missing").
  EXPECT_NE(r.out.find(": answered, result 0, made 0 objects\n  status: failed (2)\n  made nothing: message 100752: "
                       "the picks 1011 (a part) and 1012 (a part) are not bolt groups, which \"selectiontype\" 0 "
                       "takes for the rod's two ends: no rod is made\n"),
            std::string::npos)
      << r.out;
  const auto after = written(dir + "/after.json");
  ASSERT_EQ(after->joints().size(), 1u);
  EXPECT_EQ(after->joints().begin()->second.status, 0);
  // The transfer answers 0 when done, and wrote its files: done.
  const Ran transfer = exec(with_process(bin + "/joints") + model("transfer_macro.json") + "--request 1 --folder '" +
                            dir + "/run'");
  ASSERT_EQ(transfer.status, 0) << transfer.out << transfer.err;
  EXPECT_NE(transfer.out.find(": answered, result 0, made 0 objects\n  status: done (0)\n"), std::string::npos)
      << transfer.out;
}

// A number the process has no entry for is answered 0; hostsim says so after the run, with status 3.
TEST_F(HostsimMain, AnUnknownJointDetailOrMacroIsReportedAfterTheRunWithStatusThree) {
  struct Case {
    std::string request, line;
  } cases[] = {
      {"--joint 230000999 --primary 1001", "hostsim: joint 230000999: the process answered 0: no such entry"},
      {"--joint 230099999 --primary 1001",
       "hostsim: detail 98999 (230099999): the process answered 0: no such entry"},
      {"--macro 230000999", "hostsim: macro 230000999: the process answered 0: no such entry"},
      {"--macro 97", "hostsim: macro 97: the process answered 0: no such entry"},
  };
  for (const Case& c : cases) {
    const Ran r = exec(with_process(bin + "/joints") + model("two_rafters_purlins.json") + c.request);
    EXPECT_EQ(r.status, 3) << c.request << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find(c.line + "\n"), std::string::npos) << r.err;
  }
}

// A big model stays quick to draw and lean: on a model of 50,000 parts with one joint, the picture (the untouched
// parts as outlines in the overview) stays under 20 MB and hostsim's whole run under 200 MiB of memory.
TEST_F(HostsimMain, ThePictureOfA50000PartModelStaysSmallAndTheRunLean) {
// hostsim carries the sanitizers in a sanitizer build (QZ_SANITIZED_BUILD), whether or not this file does.
#if defined(QZ_SANITIZED_BUILD) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory and quarantine make memory figures meaningless";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' shadow memory and quarantine make memory figures meaningless";
#endif
#endif
#ifdef _WIN32
  GTEST_SKIP() << "the peak memory of a child (wait4's rusage) is measured on this system's road only";
#else
  std::ofstream(dir + "/big.json") << hostsim::generated_model_json(50000);
  const std::string picture = dir + "/big.svg";
  const std::string hostsim = e2e::hostsim_program(), joints = bin + "/joints", catalogue = src + "/testdata/hostsim/profiles.txt",
                    big = dir + "/big.json", out = dir + "/o.txt", folder = dir + "/run";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen(out.c_str(), "w", stdout)) _exit(127);
    // Purlin cleat joint 4 of purlin 1002 on rafter 1003, where the purlin starts.
    execl(hostsim.c_str(), hostsim.c_str(), "--program", joints.c_str(), "--catalogue", catalogue.c_str(), "--model",
          big.c_str(), "--joint", "230000004", "--primary", "1003", "--secondary", "1002", "--picture",
          picture.c_str(), "--folder", folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << slurp(out);
  const double peak = usage.ru_maxrss * 1024.0;  // kB
  const double size = static_cast<double>(std::filesystem::file_size(picture));
  EXPECT_NE(slurp(picture).find("The model: 50000 parts, "), std::string::npos);
  EXPECT_LT(size, 20e6) << "picture " << size / 1e6 << " MB";
  EXPECT_LT(peak, 200.0 * 1024 * 1024) << "peak " << peak / 1024 / 1024 << " MiB";
#endif
}

// A misspelt key does not silently give an empty model: it is named.
TEST_F(HostsimMain, AnUnknownTopLevelKeyOfAModelIsAWarning) {
  std::ofstream(dir + "/typo.json") << R"({"partz": [], "requests": [], "selection": []})";
  const Ran r = exec(with_process(bin + "/joints") + "--model '" + dir + "/typo.json' --list");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.first_line(), "hostsim: warning: " + dir + "/typo.json: unknown key 'partz' ignored");
  EXPECT_NE(r.out.find("names 0 requests"), std::string::npos) << r.out;
}

// The link name reaches the process as "-name <base>", whichever spelling hostsim was given.
TEST_F(HostsimMain, TheLinkNameOptionIsSpeltLikeTheOthersAndTheOldSpellingStays) {
#ifdef _WIN32
  GTEST_SKIP() << "the stand-in process is a shell script, which Windows does not start";
#else
  const std::string fake = shell_script("fake.sh", "echo \"$*\" >> '" + dir + "/args.txt'\n");
  ASSERT_FALSE(fake.empty());
  exec(with_process(fake) + "--name first");
  exec(with_process(fake) + "-name second");
  EXPECT_EQ(slurp(dir + "/args.txt"), "-name first\n-name second\n");
#endif
}

TEST_F(HostsimMain, TheSampleModelsNameTheirRequestsAndRunThemAlone) {
  Ran r = exec(with_process(bin + "/joints") + model("two_rafters_purlins.json") + "--list");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n1. joint 230000004, primary 1001, secondaries 1011, mode 1: Purlin cleat joint 4"),
            std::string::npos)
      << r.out;
  r = exec(with_process(bin + "/joints") + model("level_rafters_c_purlins.json") + "--list");
  EXPECT_NE(r.out.find("\n1. macro 230000010, inputs 4:1001 4:1002 4:1011,1012: Bay ties macro 10"),
            std::string::npos)
      << r.out;

  r = exec(with_process(bin + "/joints") + model("two_rafters_purlins.json") + "--out-model '" + dir + "/a.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("joint 230000004 (id "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("jcmd_run_standard_joint started"), std::string::npos) << r.out;
  r = exec(with_process(bin + "/joints") + model("level_rafters_c_purlins.json") + "--out-model '" + dir + "/b.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("mcmd_run_macro 230000010"), std::string::npos) << r.out;

  const auto written_after = written(dir + "/b.json");
  const hostsim::Model& after = *written_after;
  ASSERT_EQ(after.joints().size(), 1u);
  EXPECT_EQ(after.joints().begin()->second.number, 230000010);
  ASSERT_EQ(after.macro_inputs().size(), 3u);  // the request's inputs were the ones asked
  EXPECT_EQ(after.macro_inputs()[2].items, (std::vector<int>{1011, 1012}));
  ASSERT_EQ(after.requests().size(), 1u);  // the model after the run still names its request
  EXPECT_EQ(after.requests()[0].kind, hostsim::Request::Macro);
}

// Requests run in order on one model, each on what the one before left; --request K runs the K-th alone.
TEST_F(HostsimMain, RequestsRunInOrderOnTheModelAsTheOneBeforeLeftIt) {
  std::string text = slurp(src + "/testdata/models/two_rafters_purlins.json");
  const std::string requests = R"("requests": [
    {"title": "a cleat on purlin 1011", "joint": 230000155, "primary": 1001, "secondaries": [1011]},
    {"title": "a cleat on purlin 1013", "joint": 230000155, "primary": 1001, "secondaries": [1013]}])";
  const size_t at = text.find("\"requests\"");
  ASSERT_NE(at, std::string::npos);
  text = text.substr(0, at) + requests + "\n}\n";
  std::ofstream(dir + "/two.json") << text;
  Ran r = exec(with_process(harness()) + "--model '" + dir + "/two.json' --out-model '" + dir + "/all.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const size_t first = r.out.find("--- request 1 of 2: joint 230000155, primary 1001, secondaries 1011");
  const size_t second = r.out.find("--- request 2 of 2: joint 230000155, primary 1001, secondaries 1013");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);

  const auto written_all = written(dir + "/all.json");
  const hostsim::Model& all = *written_all;
  ASSERT_EQ(all.joints().size(), 2u);
  EXPECT_EQ(all.parts().size(), 9u);  // seven given parts and one cleat per request
  EXPECT_EQ(all.bolt_groups().size(), 2u);
  EXPECT_EQ(all.joints().begin()->second.secondaries, std::vector<int>{1011});
  EXPECT_EQ(all.joints().rbegin()->second.secondaries, std::vector<int>{1013});
  // The second joint and its cleat come after everything the first made.
  EXPECT_GT(all.joints().rbegin()->second.id, all.joints().begin()->second.created.back());

  r = exec(with_process(harness()) + "--model '" + dir + "/two.json' --request 2 --out-model '" + dir + "/one.json'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const auto written_one = written(dir + "/one.json");
  const hostsim::Model& one = *written_one;
  ASSERT_EQ(one.joints().size(), 1u);
  EXPECT_EQ(one.joints().begin()->second.secondaries, std::vector<int>{1013});
}

// The mm per px of the picture's panel whose caption begins with caption, from its scale bar: the bar's length
// in px ("M x y V y H x2") and in mm (the text after it).
double scale_of(const std::string& svg, const std::string& caption) {
  const size_t at = svg.find(">" + caption);
  if (at == std::string::npos) return -1;
  const std::string bar = "stroke-width=\"1.5\" d=\"M";
  const size_t b = svg.find(bar, at);
  if (b == std::string::npos) return -1;
  double x = 0, y = 0, v = 0, x2 = 0, mm = 0;
  if (std::sscanf(svg.c_str() + b + bar.size(), "%lf %lfV%lfH%lf", &x, &y, &v, &x2) != 4) return -1;
  const std::string label = "font-size=\"12\">";
  const size_t text = svg.find(label, b);
  if (text == std::string::npos || std::sscanf(svg.c_str() + text + label.size(), "%lf mm", &mm) != 1 || x2 <= x)
    return -1;
  return mm / (x2 - x);
}

// A 150 mm cleat on a 6 m model: the close-up shows it large, in the joint's frame, with its bolts.
TEST_F(HostsimMain, ThePictureHasACloseUpOfWhatTheRunMade) {
  const Ran r = exec(with_process(harness()) + model("two_rafters_purlins.json") +
                     "--joint 230000155 --primary 1001 --secondary 1011 --picture '" + dir + "/p.svg'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string svg = slurp(dir + "/p.svg");
  const double plan = scale_of(svg, "Plan");
  const double close = scale_of(svg, "Close-up of what the run made, in the joint 230000155's frame");
  EXPECT_GT(plan, 10) << svg.substr(0, 2000);
  ASSERT_GT(close, 0) << svg.substr(0, 2000);
  EXPECT_LT(close, 2);  // the cleat spans at least 75 px
  const std::string panel = svg.substr(svg.find("clip-path=\"url(#close-up)\""));
  EXPECT_EQ(svg.find("mm per px"), std::string::npos);
  EXPECT_NE(panel.find("#2e7d32"), std::string::npos);  // the cleat
  EXPECT_NE(panel.find("stroke=\"#c00\""), std::string::npos);  // its bolts
  EXPECT_NE(panel.find("#1f4e79"), std::string::npos);  // the parts it meets

  // Nothing made: the close-up shows the joint's surroundings and says so.
  const Ran none = exec(with_process(bin + "/joints") + model("purlin_cleat_z.json") + "--request 3 --picture '" +
                        dir + "/q.svg'");
  ASSERT_EQ(none.status, 0) << none.out << none.err;
  EXPECT_GT(scale_of(slurp(dir + "/q.svg"), "Close-up: the run made nothing"), 0);
}

// A sample runs as it is meant with the model alone: the model names the program (here the joints harness), its
// data folders are the model file's, and what the run made is listed under the request.
TEST_F(HostsimMain, ASampleRunsWithTheModelAloneFromAnyFolderAndSaysWhatItMade) {
  std::filesystem::create_directories(dir + "/here");
  const std::string cd = "cd '" + dir + "/here' && '" + e2e::hostsim_program() + "' --catalogue '" + src +
                         "/testdata/hostsim/profiles.txt' ";
  const auto shell = [&](const std::string& args) {
    Ran r;
    r.status = e2e::shell(cd + args + " >'" + dir + "/o.txt' 2>'" + dir + "/e.txt'");
    r.out = slurp(dir + "/o.txt");
    r.err = slurp(dir + "/e.txt");
    return r;
  };
  Ran r = shell("--model '" + src + "/testdata/models/hip_bracket.json' --request 1");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(", program joints_harness\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  made:\n    part "), std::string::npos) << r.out;

  r = shell("--model '" + src + "/testdata/models/purlin_cleat_z.json' --request 1");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The process's output under its request, then what the joint made and its status.
  const size_t heading = r.out.find("\n--- request 1 of 1: joint 230000004");
  const size_t started = r.out.find("jcmd_run_standard_joint started");
  const size_t made = r.out.find("\n  made:\n");
  ASSERT_NE(heading, std::string::npos) << r.out;
  EXPECT_LT(heading, started);
  EXPECT_LT(started, made);
  EXPECT_NE(r.out.find("  status: done (0)\n"), std::string::npos);
  EXPECT_NE(r.out.find(" SLEEVE QELM-RON-Z20520, 1200 mm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" CLEAT L150*90*8, 180 mm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": 2 x M16 8.8XOX, 100 mm, hole 18, through 1001, "), std::string::npos) << r.out;
  // hostsim prints no addresses of its own: the only ones are the process's, at its start-up.
  const size_t start_up = r.out.find("--- process start-up ---");
  ASSERT_NE(start_up, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("send_event"), r.out.find("send_event", start_up));
  EXPECT_EQ(r.out.rfind("send_event"), r.out.find("send_event", start_up));
  // Nothing was written in the current folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/here"));
}

// A request that made nothing says why: its message with the text, a joint number without its prefix, an entry
// the shipped process lacks with where it is. Where the process shows a message for a case its number's text does
// not name, the cause it gives is the message's text (before: "message 25315: the cleat is taller than 450 mm" for a
// purlin short of the long cleat's bolt; "message 504: the two purlins are not level ..." for level purlins whose
// webs face apart; "message 554: the stay profile is not in the stay table Stay.dat: no stays" for a stay refused
// over a bolt); a mode the joint has no entry for says so (before: "the process gave no reason").
TEST_F(HostsimMain, ARequestThatMadeNothingSaysWhy) {
  struct Case {
    std::string args, why;
  } cases[] = {
      {model("purlin_cleat_z_upside_down.json") + "--request 1",
       "  made nothing: message 505: the second purlin (purlin 1) is upside down where the joint does not allow it"},
      {model("two_rafters_purlins.json") + "--joint 4 --primary 1001 --secondary 1011",
       "  made nothing: joint 4 has no prefix: the process hands a joint of prefix 0 to the host's own application "
       "(the firm's joints are 23 x 10,000,000 + n, such as 230000004)"},
      {model("hip_bracket.json") + "--program '" + bin + "/joints' --request 1",
       "  made nothing: the process reported: joint 230000157: this process has no entry for the joint: nothing is "
       "made; the test entries (joints 150 to 199, details 40 to 60, macros 90 to 100) are in the joints harness"},
      {model("purlin_cleat_z_long_cleat.json") + "--request 1",
       "  made nothing: message 25315: purlin 1011, fitted at its end gap, reaches x -4000.0 to -8.0, short of the "
       "QELM-RON-WL170 cleat's bolt: the bolt at x 0.0 would miss it by 8.0 mm: no cleat\n"},
      {model("purlin_pairs_drawn_either_way.json") + "--request 3",
       "  made nothing: message 504: purlin 1132 is drawn the other way from purlin 1131, so its Z is the other's "
       "mirror and its flanges point the other way: the webs face apart, and no sleeve or cleat bolt line lies on "
       "both: nothing is made\n"},
      {model("purlin_cleat_z_stays_over_sleeve_bolts.json") + "--request 3",
       "\n  message 554: no stay on side 1: its leg, up to its purlin end 570.0 out from the rafter centre, would lie "
       "over the bolt of group "},
      {model("purlin_cleat_z.json") + "--joint 230000004 --primary 1001 --secondary 1011 --secondary 1012 --mode 2",
       "  made nothing: the process reported: joint 230000004: this process has no entry for the joint with two bolt "
       "records (the modes other than 1 and 9); it is built with one bolt record (mode 1): nothing is made\n"},
      {model("two_rafters_purlins.json") + "--joint 230000999 --primary 1001",
       "  made nothing: the process (joints) has no such joint\n"},
      {model("single_tie_refusals.json") + "--request 2",
       "  made nothing: message 101510: this macro cannot connect to an eaves beam"},
  };
  for (const Case& c : cases) {
    const Ran r = exec("--catalogue '" + src + "/testdata/hostsim/profiles.txt' --folder '" + dir + "/run' " + c.args);
    EXPECT_TRUE(r.status == 0 || r.status == 3) << c.args << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.why), std::string::npos) << c.args << "\n" << r.out;
  }
}

// The transfer writes its files into a new folder that hostsim names, never the current one; each request of a
// model gets its own picture.
TEST_F(HostsimMain, WhatARunWritesGoesToANewFolderItNamesAndEachRequestHasItsPicture) {
  const std::string tmp = dir + "/tmp";
  std::filesystem::create_directories(tmp);
  // The variable that names the temporary folder: TMPDIR, or TMP on Windows.
#ifdef _WIN32
  const char* const temp_variable = "TMP";
#else
  const char* const temp_variable = "TMPDIR";
#endif
  const char* was = std::getenv(temp_variable);
  const std::string before = was ? was : "";
  plat_set_env(temp_variable, tmp.c_str());
  const int rc = e2e::shell("cd '" + dir + "' && '" + e2e::hostsim_program() + "' --catalogue '" + src +
                            "/testdata/hostsim/profiles.txt' --model '" + src +
                            "/testdata/models/transfer_macro.json' --request 1 >o.txt 2>e.txt");
  if (was) plat_set_env(temp_variable, before.c_str());
  else plat_unset_env(temp_variable);
  const std::string out = slurp(dir + "/o.txt");
  ASSERT_EQ(rc, 0) << out << slurp(dir + "/e.txt");
  const std::string said = "files the run wrote are in " + tmp + "/hostsim-transfer_macro";
  ASSERT_NE(out.find(said), std::string::npos) << out;
  EXPECT_NE(out.find("\n  wrote:\n"), std::string::npos) << out;
  size_t written = 0;
  for (const auto& folder : std::filesystem::directory_iterator(tmp))
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) written += e.is_regular_file();
  EXPECT_GT(written, 0u);

  const Ran r = exec(with_process(bin + "/joints") + model("purlin_cleat_z.json") + "--picture '" + dir + "/p.svg'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/p.svg"));
  for (int k = 1; k <= 3; ++k)
    EXPECT_NE(slurp(dir + "/p." + std::to_string(k) + ".svg").find("purlin_cleat_z, request " + std::to_string(k) +
                                                                   ": joint 2300000"),
              std::string::npos)
        << k;
  // A folder given as the picture holds the pictures, named after the model; nothing is written beside it.
  std::filesystem::create_directories(dir + "/pics");
  const Ran in_folder =
      exec(with_process(bin + "/joints") + model("purlin_cleat_z.json") + "--picture '" + dir + "/pics'");
  ASSERT_EQ(in_folder.status, 0) << in_folder.out << in_folder.err;
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(std::filesystem::exists(dir + "/pics/purlin_cleat_z." + std::to_string(k) + ".svg")) << k;
  EXPECT_FALSE(std::filesystem::exists(dir + "/pics.1"));
  const Ran one = exec(with_process(bin + "/joints") + model("purlin_cleat_z.json") + "--request 2 --picture '" + dir +
                       "/pics/'");
  ASSERT_EQ(one.status, 0) << one.out << one.err;
  EXPECT_NE(slurp(dir + "/pics/purlin_cleat_z.svg").find("<svg"), std::string::npos);
}

// A misspelt key of a part (or of any object of the model) is named, with where it stands.
TEST_F(HostsimMain, AnUnknownKeyOfAPartIsNamed) {
  std::ofstream(dir + "/part.json") << R"({"parts": [{"id": 7, "profile": "IPE400", "colour": "red",
    "points": [[0, 0, 0], [0, 6000, 0]], "position": {"in_plan": "MI"}}]})";
  const Ran r = exec(with_process(bin + "/joints") + "--model '" + dir + "/part.json' --list");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("hostsim: warning: " + dir + "/part.json: parts[0]: unknown key 'colour' ignored\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("parts[0].position: unknown key 'in_plan' ignored\n"), std::string::npos) << r.err;
}

}  // namespace
