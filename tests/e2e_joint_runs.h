// A joint of the real process run end to end through hostsim on a sample model
// (or a variant of it written to a temporary folder), and the model after the
// run with what the joint made, for the joints' end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/host_records.h"
#include "hostsim/model_json.h"
#include "hostsim/model_motion.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace e2e {

// A value or a text into a record at a byte offset.
template <typename T>
void put(std::vector<uint8_t>* record, size_t at, T value) {
  ASSERT_LE(at + sizeof value, record->size());
  std::memcpy(record->data() + at, &value, sizeof value);
}
inline void put_text(std::vector<uint8_t>* record, size_t at, const char* text) {
  ASSERT_LE(at + 80, record->size());
  std::memset(record->data() + at, 0, 80);
  std::memcpy(record->data() + at, text, std::strlen(text));
}

// A point worked out by hand, compared within 1e-6.
struct Point {
  double x, y, z;
};
inline void expect_at(const hostsim::Vec& v, Point p, const std::string& what) {
  EXPECT_NEAR(v.x, p.x, 1e-6) << what;
  EXPECT_NEAR(v.y, p.y, 1e-6) << what;
  EXPECT_NEAR(v.z, p.z, 1e-6) << what;
}

// Where the line from a to b enters and leaves the part's solid in the model, in line order: which faces a leg of
// a cleat has, and so whether it lies against the face it is bolted to.
inline void expect_pierced(const hostsim::Model& m, int part, Point a, Point b, const std::vector<Point>& expected) {
  const std::vector<hostsim::Vec> got =
      m.pierce(part, hostsim::Vec(a.x, a.y, a.z), hostsim::Vec(b.x, b.y, b.z), hostsim::kMaxPiercePoints);
  ASSERT_EQ(got.size(), expected.size()) << "part " << part;
  for (size_t i = 0; i < got.size(); ++i) expect_at(got[i], expected[i], "crossing " + std::to_string(i));
}

// A member made along a line: its profile, name, defining points and position codes.
inline void expect_member(const hostsim::Part& p, const char* profile, const char* name, Point a, Point b, int in_plane,
                          int rotation, int depth) {
  EXPECT_EQ(p.profile, profile);
  EXPECT_EQ(p.name, name) << profile;
  ASSERT_EQ(p.points.size(), 2u) << profile;
  expect_at(p.points[0], a, std::string(profile) + " start");
  expect_at(p.points[1], b, std::string(profile) + " end");
  EXPECT_EQ(p.pos.in_plane, in_plane) << profile;
  EXPECT_EQ(p.pos.rotation, rotation) << profile;
  EXPECT_EQ(p.pos.depth, depth) << profile;
}

// What one run gave: hostsim's exit status and output, and the model it wrote.
struct JointRun {
  int status = -1;
  std::string out, err;
  std::unique_ptr<hostsim::Model> after;
  const hostsim::Joint* joint = nullptr;  // the last joint object of the run's number
  std::vector<const hostsim::Part*> parts;
  std::vector<const hostsim::BoltGroup*> groups;
  std::vector<const hostsim::Weld*> welds;

  bool saw(const std::string& text) const { return out.find(text) != std::string::npos; }
  // The messages hostsim's log holds about joint messages ("joint_msg_N").
  std::vector<std::string> joint_messages() const {
    std::vector<std::string> found;
    for (const std::string& line : after->messages())
      if (line.find("joint_msg_") != std::string::npos) found.push_back(line);
    return found;
  }
  // Whether the run showed joint message N.
  bool showed(int message) const {
    for (const std::string& line : joint_messages())
      if (line.find("joint_msg_" + std::to_string(message)) != std::string::npos) return true;
    return false;
  }
  // A text attribute of an object, "(none)" when it has none.
  std::string text_attribute(int id, const char* name) const {
    const hostsim::AttrValue* v = after->attribute(id, name);
    return v && v->kind == hostsim::AttrValue::Text ? v->s : "(none)";
  }
};

// Runs the joint of one number in the real process (number 0: the last joint object of the run counts, whatever
// its number).
class JointRunTest : public ::testing::Test {
 protected:
  explicit JointRunTest(int number) : number_(number) {}

  std::string src = source_dir();
  std::string bin = bin_dir();
  std::string program = bin + "/joints";  // the process hostsim runs
  TempDirForTests tmp;
  std::string dir = tmp.path();
  hostsim::ProfileCatalogue cat;

  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    std::string err;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
  }

  std::string sample(const std::string& name) const { return src + "/testdata/models/" + name; }

  // A model to change before it is written as a variant.
  std::unique_ptr<hostsim::Model> load(const std::string& path) {
    auto m = std::make_unique<hostsim::Model>(&cat);
    std::string err;
    EXPECT_TRUE(hostsim::load_model_file(path, m.get(), &err)) << err;
    return m;
  }
  std::string write(const hostsim::Model& m, const std::string& name) {
    std::string err;
    EXPECT_TRUE(hostsim::write_model_file(m, dir + "/" + name, &err)) << err;
    return dir + "/" + name;
  }
  // The joint's default parameter record of the model, changed by edit.
  template <typename Edit>
  void edit_defaults(hostsim::Model* m, Edit edit) {
    const hostsim::JointAttrSet* set = m->joint_attr_set(number_, "default");
    ASSERT_NE(set, nullptr);
    hostsim::JointAttrSet copy = *set;
    if (copy.weld.empty()) copy.weld = hostsim::unset_weld_parameters();
    edit(&copy);
    m->set_joint_attr_set(number_, "default", copy);
  }

  // Runs hostsim on the model from the test's folder (the model's data folders are taken from the model
  // file's folder); what the run writes goes to <dir>/run unless extra names a folder.
  JointRun run(const std::string& model, const std::string& extra = "") {
    const std::string after = dir + "/after.json";
    std::filesystem::remove(after);
    const std::string cmd = "cd '" + dir + "' && '" + e2e::hostsim_program() + "' --program '" + program + "' --catalogue '" +
                            src + "/testdata/hostsim/profiles.txt' --model '" + model + "' --out-model '" + after +
                            "' " + run_folder_option(dir, extra) + extra + " >'" + dir + "/out.txt' 2>'" + dir +
                            "/err.txt'";
    const int rc = e2e::shell(cmd);
    JointRun r;
    r.status = rc;
    r.out = slurp(dir + "/out.txt");
    r.err = slurp(dir + "/err.txt");
    r.after = load(after);
    for (const auto& kv : r.after->joints())
      if (number_ == 0 || kv.second.number == number_) r.joint = &kv.second;
    if (!r.joint) return r;
    for (int id : r.joint->created) {
      if (const hostsim::Part* p = r.after->part(id)) r.parts.push_back(p);
      if (r.after->bolt_groups().count(id)) r.groups.push_back(&r.after->bolt_groups().at(id));
      if (r.after->welds().count(id)) r.welds.push_back(&r.after->welds().at(id));
    }
    return r;
  }

  // A model turned in plan by degrees and moved by shift, written as a variant and run with --check (which turns
  // it again and compares): the same connection wherever the building stands.
  JointRun run_turned(hostsim::Model* m, double degrees, hostsim::Vec shift) {
    hostsim::Motion motion;
    motion.degrees = degrees;
    motion.shift = shift;
    m->apply_motion(motion);
    return run(write(*m, "turned.json"), "--check");
  }
  // Request k (from 1) of a sample model alone, changed by edit, written as a variant and run.
  JointRun run_sample_request(const std::string& name, size_t k,
                              const std::function<void(hostsim::Model*)>& edit = nullptr,
                              const std::string& extra = "") {
    auto m = load(sample(name));
    const hostsim::Request q = m->requests().at(k - 1);
    m->requests() = {q};
    if (edit) edit(m.get());
    return run(write(*m, "request.json"), extra);
  }
  // A value into the parameter record of a variant's only request, unset fields first where it has none.
  template <typename T>
  static void set_request_param(hostsim::Model* m, size_t at, T value) {
    std::vector<uint8_t>& params = m->requests()[0].records.params;
    if (params.empty()) params = hostsim::unset_joint_parameters();
    put<T>(&params, at, value);
  }

  static void expect_clean(const JointRun& r) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("not modelled"), std::string::npos) << r.out;
    ASSERT_NE(r.joint, nullptr);
  }
  static void expect_result(const JointRun& r, int result) {
    EXPECT_TRUE(r.saw("answered, result " + std::to_string(result))) << r.out;
  }
  // A joint that ran cleanly, answered 1 and showed no message: built.
  static void expect_built(const JointRun& r) {
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_TRUE(r.joint_messages().empty());
  }

 private:
  int number_;
};

}  // namespace e2e
