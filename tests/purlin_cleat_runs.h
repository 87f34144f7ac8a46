// Test support for the purlin cleat joint end to end: a case is one of the
// sample models purlin_cleat_z*.json with the joint's "default" attribute set
// changed as the case asks and its requests replaced by the case's; hostsim
// runs it with the shipped process from the case's temporary folder (the
// model's data folders are taken from the model file's folder) and writes the
// model after the run and its picture there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_shafts.h"

namespace purlin_test {

constexpr int kApp = 230000000;

// One field of the parameter record the case sets in the joint's "default" set.
struct Field {
  int at;
  enum Kind { Int, Double, Text } kind;
  double value = 0;
  std::string text;
};
inline Field I(int at, int v) { return {at, Field::Int, static_cast<double>(v), {}}; }
inline Field D(int at, double v) { return {at, Field::Double, v, {}}; }
inline Field T(int at, const std::string& v) { return {at, Field::Text, 0, v}; }

struct Request {
  int joint;  // n of prefix 23
  std::vector<int> secondaries;
  std::vector<Field> fields;  // into the set of this joint number
  int primary = 1001;
};

using e2e::slurp;

using e2e::ShaftHits;

class CaseRun {
 public:
  CaseRun() {
    std::string error;
    EXPECT_TRUE(catalogue_.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &error)) << error;
  }

  // Runs the requests in order on the sample model (one process, one model).
  void Go(const std::string& sample, const std::vector<Request>& requests) {
    nlohmann::json model = nlohmann::json::parse(slurp(e2e::source_dir() + "/testdata/models/" + sample));
    nlohmann::json list = nlohmann::json::array();
    for (const Request& r : requests) {
      for (nlohmann::json& set : model["joint_attribute_sets"]) {
        if (set["number"] != kApp + r.joint) continue;
        nlohmann::json& entries = set["params"]["set"];
        for (const Field& f : r.fields) {
          nlohmann::json e = {{"at", f.at}};
          if (f.kind == Field::Int) e["int"] = static_cast<int>(f.value);
          if (f.kind == Field::Double) e["double"] = f.value;
          if (f.kind == Field::Text) e["text"] = f.text, e["width"] = f.at == 1344 || f.at >= 2984 ? 20 : 80;
          bool replaced = false;
          for (nlohmann::json& old : entries)
            if (old["at"] == f.at) old = e, replaced = true;
          if (!replaced) entries.push_back(e);
        }
      }
      list.push_back({{"title", "case"}, {"joint", kApp + r.joint}, {"primary", r.primary},
                      {"secondaries", r.secondaries}, {"mode", 1}});
    }
    model["requests"] = list;
    e2e::anchor_sample_folders(&model);
    std::ofstream(folder_.file("case.json")) << model.dump(1);
    Run(folder_.file("case.json"));
  }

  // Runs the sample model as it stands, with the requests it names.
  void GoAsIs(const std::string& sample) { Run(e2e::source_dir() + "/testdata/models/" + sample); }

 private:
  void Run(const std::string& model) {
    before_ = std::make_unique<hostsim::Model>(&catalogue_);
    std::string error;
    ASSERT_TRUE(hostsim::load_model_file(model, before_.get(), &error)) << error;
    const std::string command = "cd '" + folder_.path() + "' && '" + e2e::hostsim_program() + "' --catalogue '" +
                                e2e::source_dir() + "/testdata/hostsim/profiles.txt' --model '" + model +
                                "' --out-model '" + folder_.file("after.json") + "' --picture '" +
                                folder_.file("after.svg") + "'" + e2e::run_folder_option(folder_.path(), "") + ">'" +
                                folder_.file("out.txt") + "' 2>&1";
    const int rc = e2e::shell(command);
    out_ = slurp(folder_.file("out.txt"));
    ASSERT_EQ(rc, 0) << out_;
    EXPECT_EQ(out_.find("not modelled"), std::string::npos) << out_;
    // The picture after the last request.
    const size_t n = before_->requests().size();
    const std::string picture = e2e::picture_of(folder_.file("after.svg"), n, n);
    EXPECT_NE(slurp(picture).find("<svg"), std::string::npos);
    if (const char* keep = std::getenv("QZ_KEEP_PICTURES")) {
      std::filesystem::copy_file(picture, std::string(keep) + "/" + Name() + ".svg",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    after_ = std::make_unique<hostsim::Model>(&catalogue_);
    ASSERT_TRUE(hostsim::load_model_file(folder_.file("after.json"), after_.get(), &error)) << error;
  }

 public:

  const std::string& out() const { return out_; }
  const hostsim::Model& before() const { return *before_; }
  const hostsim::Model& after() const { return *after_; }

  // The results of the joint runs, in order ("joint N (...): answered, result R, ...").
  std::vector<int> Results() const {
    std::vector<int> r;
    for (size_t at = out_.find(", result "); at != std::string::npos; at = out_.find(", result ", at + 1))
      r.push_back(std::atoi(out_.c_str() + at + 9));
    return r;
  }
  // The joint messages shown, by number, in order.
  std::vector<int> Messages() const {
    std::vector<int> m;
    for (const std::string& line : after_->messages())
      if (line.rfind("message joint joint_msg_", 0) == 0) m.push_back(std::atoi(line.c_str() + 24));
    return m;
  }
  // The status of the k-th joint of the runs (the joints the model did not hold before).
  int Status(size_t k = 0) const {
    size_t seen = 0;
    for (const auto& kv : after_->joints())
      if (!before_->joint(kv.first) && seen++ == k) return kv.second.status;
    return -1;
  }
  // Objects the runs made, in id order.
  std::vector<int> MadeParts() const {
    std::vector<int> ids;
    for (const auto& kv : after_->parts())
      if (!before_->part(kv.first)) ids.push_back(kv.first);
    return ids;
  }
  std::vector<const hostsim::BoltGroup*> MadeGroups() const {
    std::vector<const hostsim::BoltGroup*> made;
    for (const auto& kv : after_->bolt_groups())
      if (!before_->bolt_groups().count(kv.first)) made.push_back(&kv.second);
    return made;
  }
  std::vector<const hostsim::Weld*> MadeWelds() const {
    std::vector<const hostsim::Weld*> made;
    for (const auto& kv : after_->welds()) made.push_back(&kv.second);
    return made;
  }

 private:
  static std::string Name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
  }

  TempDirForTests folder_;
  hostsim::ProfileCatalogue catalogue_;
  std::unique_ptr<hostsim::Model> before_, after_;
  std::string out_;
};

// How many of the group's bolts pass through the part (each bolt's shaft line, well beyond the bolt).
inline int Hits(const hostsim::Model& m, const hostsim::BoltGroup& g, int part) {
  int hits = 0;
  for (const hostsim::Vec& p : g.positions) hits += !m.pierce_global(part, p - g.axis * 1000.0, p + g.axis * 1000.0).empty();
  return hits;
}

// Which listed parts each bolt of the group pierces (its shaft's line).
inline std::string Pierce(const hostsim::Model& m, const hostsim::BoltGroup& g) {
  std::string s;
  for (int part : g.parts)
    s += " " + std::to_string(part) + ":" + std::to_string(Hits(m, g, part)) + "/" + std::to_string(g.positions.size());
  return s;
}

// The made part of that name (the first in id order), or null.
inline const hostsim::Part* MadePart(const CaseRun& r, const std::string& name) {
  for (int id : r.MadeParts())
    if (r.after().part(id)->name == name) return r.after().part(id);
  return nullptr;
}

// The sleeve and the cleat a run made (each null where missing), checking that the cleat is the run's one result
// and that it gave no message.
struct SleeveAndCleat {
  const hostsim::Part* sleeve = nullptr;
  const hostsim::Part* cleat = nullptr;
};
inline SleeveAndCleat SleeveAndCleatAlone(const CaseRun& r) {
  const SleeveAndCleat made{MadePart(r, "SLEEVE"), MadePart(r, "CLEAT")};
  if (made.cleat) {
    EXPECT_EQ(r.Results(), std::vector<int>{made.cleat->id});
  }
  EXPECT_TRUE(r.Messages().empty());
  return made;
}

// The parts the runs made of that name, in id order.
inline std::vector<const hostsim::Part*> MadeNamed(const CaseRun& r, const std::string& name) {
  std::vector<const hostsim::Part*> parts;
  for (int id : r.MadeParts())
    if (r.after().part(id)->name == name) parts.push_back(r.after().part(id));
  return parts;
}

// The stay runs from `low` to `high` (drawn from either end), its "StayLen" their distance.
inline void ExpectStayEnds(const CaseRun& r, const hostsim::Part& stay, e2e::Point low, e2e::Point high) {
  auto near = [](const hostsim::Vec& v, e2e::Point p) {
    return std::fabs(v.x - p.x) < 1e-6 && std::fabs(v.y - p.y) < 1e-6 && std::fabs(v.z - p.z) < 1e-6;
  };
  ASSERT_EQ(stay.points.size(), 2u);
  const bool fromLow = near(stay.points[0], low);
  e2e::expect_at(stay.points[fromLow ? 0 : 1], low, "the stay's rafter end");
  e2e::expect_at(stay.points[fromLow ? 1 : 0], high, "the stay's purlin end");
  const hostsim::AttrValue* length = r.after().attribute(stay.id, "StayLen");
  ASSERT_NE(length, nullptr);
  EXPECT_NEAR(length->d, std::hypot(high.x - low.x, high.y - low.y, high.z - low.z), 1e-6);
}

// A stay's two ends as worked out by hand: the bolt at its rafter end (`low`) lists the stay and then the
// landing whose defining line starts at `landing`, and the stay runs from `low` to `high` (drawn from either
// end), its "StayLen" their distance; the bolt passes through both parts it lists, the stay bearing on the landing.
inline void ExpectStayOnLanding(const CaseRun& r, e2e::Point low, e2e::Point landing, e2e::Point high) {
  SCOPED_TRACE("stay landing at " + std::to_string(low.x) + ", " + std::to_string(low.y) + ", " +
               std::to_string(low.z));
  auto near = [](const hostsim::Vec& v, e2e::Point p) {
    return std::fabs(v.x - p.x) < 1e-6 && std::fabs(v.y - p.y) < 1e-6 && std::fabs(v.z - p.z) < 1e-6;
  };
  const hostsim::BoltGroup* bolt = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 1 && near(g->positions[0], low)) bolt = g;
  ASSERT_NE(bolt, nullptr);
  ASSERT_EQ(bolt->parts.size(), 2u);
  const hostsim::Part* stay = r.after().part(bolt->parts[0]);
  const hostsim::Part* plate = r.after().part(bolt->parts[1]);
  ASSERT_TRUE(stay && plate);
  EXPECT_EQ(stay->name, "STAY");
  ASSERT_FALSE(plate->points.empty());
  e2e::expect_at(plate->points[0], landing, "the landing's line start");
  ExpectStayEnds(r, *stay, low, high);
  for (int part : bolt->parts) EXPECT_EQ(e2e::ShaftHits(r.after(), *bolt, part), 1) << part;
  // The bolt clamps the stay on its landing: no air between the two along its shaft.
  const std::vector<double> gaps = e2e::ShaftGaps(r.after(), *bolt, stay->id, plate->id);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_NEAR(gaps[0], 0.0, 1e-6) << "the stay stands off its landing";
}

}  // namespace purlin_test
