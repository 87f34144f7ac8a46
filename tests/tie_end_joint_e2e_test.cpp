// The tie-end sub-joint end to end: hostsim runs the harness macro 99
// (CreateTieEndJoint with the purlin, ties, cleat and bay of its attributes,
// tests/harness/ties_harness_entries.h) for each request of
// testdata/models/tie_end_joints.json, and each joint 230000023 the model keeps
// is read back: its secondaries and the attribute record it was created with.
//
// Purlins: 1011 QELM-RON-C17516 (type 17, 175 deep), 1012 QELM-RON-C14514
// (type 17, 145), 1013 QELM-RON-B17516 (type 16). Every request gives
// "boltgrade" 10.9 (one gives it empty), "clampgrade" S275, "tieassem" TA with
// 3, offset 150, inset 35.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"

namespace {

struct TieEndCase {
  const char* label;
  int purlin;
  std::vector<int> ties;
  int clamp;
  const char* standard;
  int cleat, wire;
  char kind;
  const char* partPrefix;
  int partStart;
};

template <typename T>
T At(const std::vector<uint8_t>& record, size_t at) {
  T v{};
  if (at + sizeof v <= record.size()) std::memcpy(&v, record.data() + at, sizeof v);
  return v;
}
std::string TextAt(const std::vector<uint8_t>& record, size_t at) {
  if (at >= record.size()) return "(outside)";
  const char* p = reinterpret_cast<const char*>(record.data() + at);
  return std::string(p, strnlen(p, record.size() - at));
}

TEST(TieEndJoint, EachRequestCreatesOneJointWithItsAttributeRecord) {
  const TieEndCase cases[] = {
      // First purlin of a run, type 17 175 deep: the countersunk rule, which condition 1 leaves alone.
      {"175 type 17 first, bay 2", 1011, {1021}, 0, "10.9", 0, 1, 'T', "WK", 1},
      // The same as the last: the condition (1 when absent) asks for a clamp.
      {"175 type 17 last", 1011, {1021}, 1, "10.9", 1022, 1, 'T', "WK", 1},
      {"another section first", 1013, {1022}, 1, "10.9", 0, 1, 'T', "CP", 7},
      {"another section last", 1013, {1022}, 0, "10.9", 0, 1, 'T', "WK", 1},
      {"another section last, condition 2, bay 3", 1013, {1022}, 0, "4.6CSK", 0, 1, 'T', "WK", 1},
      // 145 deep type 17 alone on a bay of kind 3: always a clamp.
      {"145 type 17 first, condition 0, bay 3", 1012, {1022}, 1, "10.9", 0, 1, 'T', "WK", 1},
      {"145 type 17 last, condition 0, bay 3", 1012, {1021}, 1, "10.9", 0, 1, 'T', "WK", 1},
      {"between two ties", 1012, {1021, 1022}, 0, "10.9", 0, 0, 'M', "WK", 1},
      // Condition 2 on type 17 reads as 1: a clamp, no countersunk standard.
      {"175 type 17 last, condition 2, bay 3", 1011, {1021}, 1, "10.9", 0, 1, 'T', "WK", 1},
      // "boltgrade" empty: 8.8XOX, then the countersunk default 8.8CSK on the wall pair.
      {"another section last, condition 2, bay 4", 1013, {1022}, 0, "8.8CSK", 0, 1, 'T', "WK", 1},
  };
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  const e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), "tie_end_joints.json", harness_program());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Joint FAILED."), std::string::npos) << r.out;

  // Each macro object made exactly one joint 230000023, which the model keeps.
  std::vector<std::pair<int, const hostsim::Joint*>> made;  // macro object id, its joint
  for (const auto& kv : r.after->joints()) {
    if (kv.second.number != 230000099) continue;
    ASSERT_EQ(kv.second.created.size(), 1u) << kv.first;
    const auto joint = r.after->joints().find(kv.second.created[0]);
    ASSERT_NE(joint, r.after->joints().end());
    made.emplace_back(kv.first, &joint->second);
  }
  ASSERT_EQ(made.size(), std::size(cases));
  for (size_t i = 0; i < made.size(); ++i) {
    const TieEndCase& c = cases[i];
    SCOPED_TRACE(c.label);
    const hostsim::Joint& j = *made[i].second;
    EXPECT_EQ(j.number, 230000023);
    EXPECT_EQ(j.primary, c.purlin);
    EXPECT_EQ(j.secondaries, c.ties);
    EXPECT_EQ(j.name, "Internal");
    EXPECT_EQ(j.position_type, 2);
    const std::vector<uint8_t>& a = j.attributes;
    ASSERT_EQ(a.size(), 13320u);
    EXPECT_EQ(At<int32_t>(a, 0), c.clamp);
    EXPECT_EQ(At<int32_t>(a, 4), 0);
    EXPECT_EQ(At<int32_t>(a, 16), made[i].first);
    EXPECT_EQ(At<int32_t>(a, 24), c.partStart);
    EXPECT_EQ(At<int32_t>(a, 36), 3);
    EXPECT_EQ(At<int32_t>(a, 116), c.cleat);
    EXPECT_EQ(At<int32_t>(a, 120), c.wire);
    EXPECT_EQ(At<double>(a, 2888), 150.0);
    EXPECT_EQ(At<double>(a, 2896), 35.0);
    EXPECT_EQ(At<double>(a, 3328), 0.0);
    EXPECT_EQ(At<double>(a, 3336), 0.0);
    EXPECT_EQ(TextAt(a, 5876).substr(0, 1), std::string(1, c.kind));
    EXPECT_EQ(TextAt(a, 6796), "S275");
    EXPECT_EQ(TextAt(a, 7456), c.partPrefix);
    EXPECT_EQ(TextAt(a, 7516), "TA");
    EXPECT_EQ(TextAt(a, 10506), c.standard);
  }
}

}  // namespace
