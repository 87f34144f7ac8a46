// hostsim run as a program on a sample model of testdata/models, from the test's
// own folder (the samples' data folders are taken from the model file's folder),
// and the model it wrote after the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace e2e {

struct SampleRun {
  int status = -1;
  std::string out, err;  // hostsim's standard output (with the process's) and standard error
  std::unique_ptr<hostsim::Model> after;
};

// Runs every request of the model file (a variant of a sample, say) with the
// process program; extra options (a picture, one request) follow. Outputs go
// to dir.
inline SampleRun run_model(const hostsim::ProfileCatalogue& cat, const std::string& dir, const std::string& path,
                           const std::string& program, const std::string& extra = "") {
  const std::string src = source_dir(), after = dir + "/after.json";
  const std::string cmd = "cd '" + dir + "' && '" + e2e::hostsim_program() + "' --program '" + program + "' --catalogue '" +
                          src + "/testdata/hostsim/profiles.txt' --model '" + path + "' --out-model '" + after + "' " +
                          run_folder_option(dir, extra) + extra + " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
  const int rc = shell(cmd);
  SampleRun r;
  r.status = rc;
  r.out = slurp(dir + "/out.txt");
  r.err = slurp(dir + "/err.txt");
  r.after = std::make_unique<hostsim::Model>(&cat);
  std::string error;
  EXPECT_TRUE(hostsim::load_model_file(after, r.after.get(), &error)) << error;
  return r;
}

// The same for a sample of testdata/models by its name.
inline SampleRun run_sample(const hostsim::ProfileCatalogue& cat, const std::string& dir, const std::string& model,
                            const std::string& program, const std::string& extra = "") {
  return run_model(cat, dir, source_dir() + "/testdata/models/" + model, program, extra);
}

// One run of a sample, with its pictures (picture.svg, one per request, in its
// folder), kept for the tests of a suite: its folder, the catalogue and what the
// run gave.
struct KeptSample {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  SampleRun run;
  size_t requests = 0;
  std::string picture() const { return tmp.path() + "/picture.svg"; }
  // The picture after request k (from 1).
  std::string picture(size_t k) const { return picture_of(picture(), k, requests); }
  // Every request's picture, one after another: what the run drew of each.
  std::string pictures() const {
    std::string all;
    for (size_t k = 1; k <= std::max<size_t>(requests, 1); ++k) all += slurp(picture(k));
    return all;
  }
};
inline std::unique_ptr<KeptSample> run_and_keep_sample(const std::string& model, const std::string& program) {
  auto s = std::make_unique<KeptSample>();
  std::string error;
  EXPECT_TRUE(s->cat.load(source_dir() + "/testdata/hostsim/profiles.txt", &error)) << error;
  s->run = run_sample(s->cat, s->tmp.path(), model, program, "--picture '" + s->picture() + "'");
  hostsim::Model before(&s->cat);
  EXPECT_TRUE(hostsim::load_model_file(source_dir() + "/testdata/models/" + model, &before, &error)) << error;
  s->requests = before.requests().size();
  return s;
}

}  // namespace e2e
