// Bolt-record defaults: the fields the clearing and the group defaults set
// (and those they leave), the default standard and the default tolerance.
#include "applications/qelm-ron/common/bolt_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A record whose every byte is 0x5a, so that a field left alone shows.
qz_screw_parameters_s Scribbled() {
  qz_screw_parameters_s r;
  std::memset(&r, 0x5a, sizeof r);
  return r;
}

TEST(BoltRecords, ClearingSetsItsFieldsAndLeavesTheRest) {
  // Both functions need the same signature here, since the braced list deduces a single pointer
  // type.
  for (auto clear : {&ClearBoltRecord, &ClearBoltRecordCr}) {
    qz_screw_parameters_s r = Scribbled();
    // Taken before the call, so the fields that must stay untouched can be compared byte for byte
    // with what they held.
    const qz_screw_parameters_s before = r;
    EXPECT_EQ(clear(&r), &r);
    EXPECT_STREQ(BoltSizeType(&r), "M");
    EXPECT_EQ(BoltAssemblyType(&r), QZ_DEFAULT);
    EXPECT_EQ(BoltKind(&r), QZ_DEFAULT);
    EXPECT_EQ(BoltThreadIn(&r), QZ_DEFAULT);
    EXPECT_EQ(BoltSlot1(&r), QZ_DEFAULT_DOUBLE);
    EXPECT_EQ(BoltSlot2(&r), QZ_DEFAULT_DOUBLE);
    EXPECT_EQ(BoltOtherLength(&r), QZ_DEFAULT_DOUBLE);
    // A field left alone would still hold the 0x5a pattern, so reading 0 shows that it was
    // written.
    EXPECT_EQ(BoltCleared32(&r), 0);
    // Byte 48 (diameter), 72 (tolerance), 88 and 96 (offsets) and the counts are the caller's.
    EXPECT_EQ(std::memcmp(&r.doubles[0], &before.doubles[0], 8), 0);
    // The doubles start at byte 48, so index 3 is byte 72 (48 + 3 * 8).
    EXPECT_EQ(std::memcmp(&r.doubles[3], &before.doubles[3], 8), 0);
    // Sixteen bytes from index 5 take in both offsets, at bytes 88 and 96.
    EXPECT_EQ(std::memcmp(&r.doubles[5], &before.doubles[5], 16), 0);
    // Twenty bytes are ints[0] to ints[4], which include the two types at bytes 12 and 16.
    EXPECT_EQ(std::memcmp(r.ints, before.ints, 20), 0);
  }
}

TEST(BoltRecords, GroupDefaultsAndTheMarker) {
  qz_screw_parameters_s r = Scribbled();
  const qz_screw_parameters_s before = r;
  InitBoltRecord(&r, 16.0);
  EXPECT_EQ(qz_screw_nw(&r), 1);
  EXPECT_EQ(qz_screw_nb(&r), 1);
  EXPECT_EQ(qz_screw_lwtyp(&r), 2);  // byte 12
  EXPECT_EQ(qz_screw_lbtyp(&r), 1);  // byte 16
  EXPECT_EQ(BoltAssemblyType(&r), QZ_DEFAULT);
  EXPECT_EQ(BoltKind(&r), kOrdinaryBoltKind);
  EXPECT_EQ(BoltThreadIn(&r), QZ_DEFAULT);
  EXPECT_EQ(qz_screw_diameter(&r), 16.0);
  EXPECT_EQ(BoltTolerance(&r), 2.0);
  // Index 2 of lw and rw is absent from this list because the group defaults leave it alone,
  // unlike index 2 of lb and rb.
  for (double v : {BoltSlot1(&r), BoltSlot2(&r), BoltOtherLength(&r), qz_screw_w_offset(&r), qz_screw_b_offset(&r),
                   r.lw[1], r.lb[1], r.lb[2], r.rw[1], r.rb[1], r.rb[2]})
    EXPECT_EQ(v, 0.0);
  EXPECT_STREQ(BoltSizeType(&r), "M");
  // Byte 32, byte 1760 and the second spacing of the w list stay the caller's.
  EXPECT_EQ(BoltCleared32(&r), before.ints[8]);
  EXPECT_EQ(std::memcmp(&r.rw[2], &before.rw[2], 8), 0);
  EXPECT_EQ(std::memcmp(&r.lw[2], &before.lw[2], 8), 0);
  // The record is reused with a new diameter, so 12.0 below can only come from this second call,
  // not from the 16.0 set before.
  EXPECT_EQ(BoltKind(InitBoltRecordWithMarker(&r, 12.0)), kMarkedBoltKind);
  EXPECT_EQ(qz_screw_diameter(&r), 12.0);
}

TEST(BoltRecords, DefaultStandardAndTolerance) {
  const struct {
    const char* given;
    int grade;
    const char* standard;
  } standards[] = {{"", 1, "4.6XOX"},      {"7990", 1, "4.6XOX"}, {"7990", 2, "8.8XOX"},
                   {"", 0, "8.8XOX"},      {"8.8XOX", 1, "8.8XOX"}, {"4.6CSK", 2, "4.6CSK"}};
  for (const auto& c : standards) {
    // The standard is replaced in place, so each literal is first copied into a writable buffer;
    // the longest here needs 7 of the 20 characters.
    char text[20];
    std::strcpy(text, c.given);
    DefaultBoltStandard(text, c.grade);
    EXPECT_STREQ(text, c.standard) << "'" << c.given << "' " << c.grade;
  }
  // Only QZ_DEFAULT_DOUBLE asks for a default: the step from 2 to 3 falls between 24.49 and 24.5,
  // while a given tolerance is kept, even 0.0.
  const struct {
    double diameter, tolerance, expected;
  } tolerances[] = {{24.0, QZ_DEFAULT_DOUBLE, 2.0}, {24.49, QZ_DEFAULT_DOUBLE, 2.0}, {24.5, QZ_DEFAULT_DOUBLE, 3.0},
                    {30.0, 1.5, 1.5},              {12.0, 0.0, 0.0}};
  for (const auto& c : tolerances) {
    EXPECT_EQ(DefaultTwoOrThree(c.diameter, c.tolerance), c.expected) << c.diameter << " " << c.tolerance;
    EXPECT_EQ(DefaultTwoOrThreeCr(c.diameter, c.tolerance), c.expected) << c.diameter << " " << c.tolerance;
  }
}

}  // namespace
