// One request of a sample model run by hostsim as the sample sweep runs it, for the tests of hostsim's run check:
// the model after the run, the record of what the request made, and the check's findings that no rule allows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/model.h"
#include "hostsim/model_check.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_check_union.h"
#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace e2e {

inline const hostsim::ProfileCatalogue& check_catalogue() {
  static const hostsim::ProfileCatalogue cat = [] {
    hostsim::ProfileCatalogue c;
    std::string error;
    if (!c.load(source_dir() + "/testdata/hostsim/profiles.txt", &error)) ADD_FAILURE() << error;
    return c;
  }();
  return cat;
}

// A sample's request as the product ran it: the model after the run and the record of what the request made.
struct CheckedRun {
  hostsim::Model model{&check_catalogue()};
  hostsim::RunRecord record;
};

// Runs request `request` of testdata/models/`sample`.json with hostsim, as the sample sweep does (in a folder of
// its own that links the test data), and loads what it wrote. Each request is run once for the whole program.
inline const CheckedRun& checked_run(const std::string& sample, int request) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<CheckedRun>> runs;
  std::unique_ptr<CheckedRun>& run = runs[{sample, request}];
  if (run) return *run;
  run = std::make_unique<CheckedRun>();
  static TempDirForTests work;
  const std::string dir = work.file(sample + "." + std::to_string(request));
  std::filesystem::create_directories(dir + "/folder");
  std::filesystem::create_directory_symlink(source_dir() + "/testdata", dir + "/testdata");
  const std::string path = source_dir() + "/testdata/models/" + sample + ".json";
  const nlohmann::json json = nlohmann::json::parse(slurp(path));
  const std::string program = json.value("program", "joints") == "joints" ? bin_dir() + "/joints" : harness_program();
  const std::string folder = json.contains("folder") ? "" : " --folder '" + dir + "/folder'";
  const std::string cmd = "cd '" + dir + "' && '" + hostsim_program() + "' --program '" + program + "' --catalogue '" +
                          source_dir() + "/testdata/hostsim/profiles.txt' --model '" + path + "' --request " +
                          std::to_string(request) + folder + " --out-model '" + dir + "/after.json' --check-record '" +
                          dir + "/runs.json' >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
  EXPECT_EQ(shell(cmd), 0) << cmd << "\n" << slurp(dir + "/err.txt");
  std::string error;
  std::vector<hostsim::RunRecord> records;
  EXPECT_TRUE(hostsim::load_model_file(dir + "/after.json", &run->model, &error)) << error;
  EXPECT_TRUE(hostsim::RunCheck::read_records(dir + "/runs.json", &records, &error)) << error;
  if (records.size() == 1) run->record = records[0];
  run->record.request = request;
  return *run;
}

// Every finding of the check on the run (bolts, unlisted parts, plies, nearness, welds, clashes, unions) that no rule
// of the model allows, as "rule: text".
inline std::vector<std::string> unallowed_findings(const hostsim::Model& m, const hostsim::RunRecord& r) {
  std::vector<std::string> out;
  for (const auto& rule : {hostsim::check_run, hostsim::union_rule})
    for (const hostsim::CheckFinding& f : rule(m, r, r.request))
      if (f.allowed.empty()) out.push_back(f.rule + ": " + f.text);
  for (const hostsim::CheckFinding& f : hostsim::clash_rule(m, r, r.request))
    if (f.allowed.empty()) out.push_back(f.rule + ": " + f.text);
  return out;
}

// The run as built passes the check; the unallowed findings on a copy of its model after `slip` changed it.
inline std::vector<std::string> slipped_findings(const CheckedRun& run,
                                                 const std::function<void(hostsim::Model*)>& slip) {
  const std::vector<std::string> built = unallowed_findings(run.model, run.record);
  EXPECT_TRUE(built.empty()) << built.front();
  hostsim::Model slipped = run.model;
  slip(&slipped);
  return unallowed_findings(slipped, run.record);
}

// A part's frame; a zero frame when it has none.
inline hostsim::PartFrame frame_of(const hostsim::Model& m, int id) {
  hostsim::PartFrame f;
  EXPECT_TRUE(m.part_frame(id, &f)) << "part " << id;
  return f;
}

}  // namespace e2e
