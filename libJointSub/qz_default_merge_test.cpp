// The default merge fills exactly its listed fields: every field of an unset
// target is checked against a table of the merged fields of its record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "libJointSub/qz_default_merge.h"

namespace {

// Pins down which fields the default merge fills. The fixture prepares a target with everything
// unset and defaults with a recognisable value in nearly every field, then runs the merge once in
// SetUp. Each fixture test then walks one kind of record and demands that the listed fields have
// changed and the others have not. A last test without the fixture covers fields already set and
// defaults that are themselves unset.
std::set<int> range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// One complete set of records in the shape qz_merge_defaults expects, with ten bolt records in a
// row.
struct records_s {
  qz_joint_parameters_s parameters;
  qz_screw_parameters_s screws[10];
  qz_weld_parameters_s weld;
};

// Targets all unset (texts empty), defaults all set to values that are not unset.
struct MergeFixture : ::testing::Test {
  std::unique_ptr<records_s> target = std::make_unique<records_s>();
  std::unique_ptr<records_s> defaults = std::make_unique<records_s>();
  void SetUp() override {
    qz_initialize_joint_parameters(&target->parameters);
    // These texts are cleared after the initialisation so that they are empty whatever it puts
    // there; a text that is not empty would count as set and block the merge.
    std::memset(target->parameters.texts80, 0, sizeof target->parameters.texts80);
    std::memset(target->parameters.texts22, 0, sizeof target->parameters.texts22);
    for (auto& s : target->screws) qz_initialize_screw_parameters(&s);
    qz_initialize_weld_parameters(&target->weld);
    std::memset(defaults.get(), 0, sizeof *defaults);
    auto& d = defaults->parameters;
    // No default equals the unset value, so a target field that is still unset after the merge was
    // certainly not merged.
    for (int i = 0; i < 42; ++i) d.ints[i] = 1000 + i;
    for (int i = 0; i < 147; ++i) d.doubles[i] = 2000 + i;
    std::strcpy(d.text20a, "a");
    for (auto& t : d.texts80) std::strcpy(t, "t80");
    for (auto& t : d.texts22) std::strcpy(t, "t22");
    std::strcpy(d.text20b, "b");
    std::strcpy(d.text20c, "c");
    // The notch is not merged; this value is there to show up in the target if it ever were.
    d.notch[0].ints[0] = 5;
    for (auto& s : defaults->screws) {
      for (int& v : s.ints) v = 7;
      for (double& v : s.doubles) v = 8;
      for (double& v : s.lw) v = 9;
      for (double& v : s.lb) v = 9;
      for (double& v : s.rw) v = 9;
      for (double& v : s.rb) v = 9;
      std::strcpy(s.text10, "M16");
      std::strcpy(s.text80, "8.8");
      std::strcpy(s.text86, "no");
    }
    auto& w = defaults->weld;
    // Includes arrays the merge leaves out, such as stitch and placement. Without a value in them,
    // a wrongly merged field could go unnoticed.
    for (auto* a : {w.type, w.type2, w.ftype, w.ftype2, w.finish, w.finish2, w.wtype, w.reserved, w.around, w.stitch,
                    w.placement, w.preparation, w.inc_amount, w.inc_amount2})
      for (int i = 0; i < 10; ++i) a[i] = 3;
    for (auto* a : {w.size, w.size2, w.angle, w.angle2, w.root_face_thick, w.root_face_thck2, w.cc, w.cc2, w.length,
                    w.length2, w.effective_throat, w.eff_throat2, w.root_opening, w.root_opening2})
      for (int i = 0; i < 10; ++i) a[i] = 4;
    for (auto& t : w.text) std::memset(t, 'w', sizeof t);  // 24 characters, no zero: at most 23 are taken
    qz_merge_defaults(&target->parameters, target->screws, &target->weld, &defaults->parameters, defaults->screws,
                      &defaults->weld);
  }
};

TEST_F(MergeFixture, Parameters) {
  // Written out again rather than taken from the merge's own tables, so a change to the merged
  // fields fails here until both agree.
  const std::set<int> ints = {0, 1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20};
  std::set<int> doubles = range(0, 14);
  // Same layout as in the merge: the start index is element 0 and is left out, so 15 contributes
  // 16 and 17.
  for (int s : {15, 18, 21, 24})
    for (int k = 1; k <= 2; ++k) doubles.insert(s + k);
  for (int s : {27, 39, 51})
    for (int k = 1; k <= 10; ++k) doubles.insert(s + k);
  for (int s : {63, 69, 75, 81, 87, 93, 99, 105, 141})
    for (int k = 1; k <= 5; ++k) doubles.insert(s + k);
  const auto& p = target->parameters;
  // Comparing two truth values catches both errors: a listed field that was not filled and an
  // unlisted one that was.
  for (int i = 0; i < 42; ++i) EXPECT_EQ(p.ints[i] != QZ_DEFAULT, ints.count(i) == 1) << "int " << i;
  for (int i = 0; i < 147; ++i) EXPECT_EQ(p.doubles[i] != QZ_DEFAULT_DOUBLE, doubles.count(i) == 1) << "double " << i;
  EXPECT_EQ(p.doubles[15], QZ_DEFAULT_DOUBLE);  // element 0 of a list stays unset
  EXPECT_STREQ(p.text20a, "a");
  // Only the first four of the twelve texts are merged; the other eight stay empty although their
  // defaults hold "t80".
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(p.texts80[i], i < 4 ? "t80" : "") << "text80 " << i;
  for (int i = 0; i < 30; ++i) EXPECT_STREQ(p.texts22[i], "");
  EXPECT_STREQ(p.text20b, "b");
  EXPECT_STREQ(p.text20c, "c");
  EXPECT_EQ(p.notch[0].ints[0], QZ_DEFAULT);
}

TEST_F(MergeFixture, EachOfTheTenBoltRecords) {
  for (const auto& s : target->screws) {
    // Ints 9 and 10 had the default 7 and must still be unset.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(s.ints[i] != QZ_DEFAULT, i <= 8) << "int " << i;
    EXPECT_EQ(s.deletion_code, 0);
    for (double v : s.doubles) EXPECT_EQ(v, 8.0);
    for (int i = 0; i <= 100; ++i) {
      // The lists have 101 elements, and both ends, 0 and 100, stay unset.
      EXPECT_EQ(s.lw[i] != QZ_DEFAULT_DOUBLE, i >= 1 && i <= 99) << "lw " << i;
      EXPECT_EQ(s.lb[i] != QZ_DEFAULT_DOUBLE, i >= 1 && i <= 99) << "lb " << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.rw[i] != QZ_DEFAULT_DOUBLE && s.rb[i] != QZ_DEFAULT_DOUBLE, i >= 1);
    EXPECT_STREQ(s.text10, "M16");
    EXPECT_STREQ(s.text80, "8.8");
    // The default here is "no", so an empty text proves that the field is left out.
    EXPECT_STREQ(s.text86, "");
  }
}

TEST_F(MergeFixture, EachWeldSlot) {
  const auto& w = target->weld;
  for (int i = 0; i < 10; ++i) {
    for (const int* a : {w.type, w.type2, w.ftype, w.ftype2, w.wtype, w.around, w.finish, w.finish2})
      EXPECT_EQ(a[i], 3);
    // These six had the default 3 and must not take it.
    for (const int* a : {w.reserved, w.stitch, w.placement, w.preparation, w.inc_amount, w.inc_amount2})
      EXPECT_EQ(a[i], QZ_DEFAULT);
    for (const double* a : {w.size, w.size2, w.angle, w.angle2, w.root_face_thick}) EXPECT_EQ(a[i], 4.0);
    // root_face_thck2 stays unset although root_face_thick is merged; the two sides of a weld are
    // not treated alike here.
    for (const double* a : {w.root_face_thck2, w.cc, w.cc2, w.length, w.length2, w.effective_throat, w.eff_throat2,
                            w.root_opening, w.root_opening2})
      EXPECT_EQ(a[i], QZ_DEFAULT_DOUBLE);
    // The default fills all 24 characters without a zero. A length of 23 shows that the last place
    // was kept for the terminator.
    EXPECT_EQ(std::strlen(w.text[i]), 23u);
  }
}

// Covers the three cases of one field: 5 against 6 stays 5, unset against 8 becomes 8, and unset
// against unset stays unset. The null bolt and weld pointers also show that the parameters can be
// merged alone.
TEST(Merge, SetFieldsKeepTheirValuesAndAnUnsetDefaultIsCopied) {
  auto t = std::make_unique<qz_joint_parameters_s>();
  auto d = std::make_unique<qz_joint_parameters_s>();
  qz_initialize_joint_parameters(t.get());
  qz_initialize_joint_parameters(d.get());
  t->ints[0] = 5;
  d->ints[0] = 6;
  d->ints[1] = 8;
  qz_merge_defaults(t.get(), nullptr, nullptr, d.get(), nullptr, nullptr);
  EXPECT_EQ(t->ints[0], 5);
  EXPECT_EQ(t->ints[1], 8);
  EXPECT_EQ(t->ints[2], QZ_DEFAULT);
}

}  // namespace
