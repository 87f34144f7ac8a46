// Part modification, moving and deletion through the real link against
// hostsim: each flag changes only its group, the plate profile texts, the
// deletion status.
#include "libJointSub/qz_modify.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "libJointSub/qz_part_record.h"
#include "tests/support/qz_test_link.h"

namespace qz_modify_test {

using qz_test::value_of;

// The starting part differs from the values the tests set later in each field they check, so a
// group overwritten by mistake shows up.
class Modify : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Part p;
    p.profile = "IPE400";
    p.name = "RAFTER";
    p.material = "S355";
    p.finish = "GALV";
    p.klass = "3";
    p.part_prefix = "R";
    p.part_start = 7;
    p.assembly_prefix = "RA";
    p.assembly_start = 9;
    p.pos.dx1 = 11;
    p.pos.in_plane = 1;
    p.points = {{0, 0, 0}, {0, 6000, 0}};
    part = host.model.add_part(p);
    ASSERT_GT(part, 0);
    before = *host.model.part(part);
  }
  qz_test::ModelHost host;
  int part = 0;
  hostsim::Part before;
};

TEST_F(Modify, EachFlagChangesOnlyItsGroup) {
  const int id = part;
  qz_test::LinkRun run = host.run([id] {
    // Current attributes and position are filled with new values before the calls, so the
    // unchanged part below proves that the flags, not missing data, kept them out.
    qz_part_attributes("PA\\5", "PP\\6", "CLEAT", "S235", 8, 0);
    qz_part_finish("PAINT");
    qz_position(-20, 30, 2, 4, 2, 15, 1, 6);
    std::printf("none=%d\n", qz_modify_part(id, nullptr, 0, 0));
    // Flags of 2 count as not chosen, because the code compares with 1.
    std::printf("flag2=%d\n", qz_modify_part(id, nullptr, 2, 2));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "none"), "1");
  // Both calls reached the host, each with mask 0.
  EXPECT_EQ(host.parts.masks(), (std::vector<int>{0, 0}));
  const hostsim::Part& unchanged = *host.model.part(part);
  EXPECT_EQ(unchanged.profile, "IPE400");
  EXPECT_EQ(unchanged.name, "RAFTER");
  EXPECT_EQ(unchanged.pos.dx1, 11);

  // Attributes only.
  run = host.run([id] {
    qz_part_attributes("PA\\5", "PP\\6", "CLEAT", "S235", 8, 0);
    qz_part_finish("PAINT");
    qz_position(-20, 30, 2, 4, 2, 15, 1, 6);
    return qz_modify_part(id, nullptr, 1, 0);
  });
  ASSERT_EQ(run.result, 1) << run.output;
  hostsim::Part p = *host.model.part(part);
  EXPECT_EQ(p.name, "CLEAT");
  EXPECT_EQ(p.material, "S235");
  EXPECT_EQ(p.finish, "PAINT");
  EXPECT_EQ(p.klass, "8");
  // The second argument of qz_part_attributes ends up as the part numbering and the first as the
  // assembly numbering: "PP\6" becomes PP and 6, "PA\5" becomes PA and 5.
  EXPECT_EQ(p.part_prefix, "PP");
  EXPECT_EQ(p.part_start, 6);
  EXPECT_EQ(p.assembly_prefix, "PA");
  EXPECT_EQ(p.assembly_start, 5);
  EXPECT_EQ(p.profile, "IPE400");
  EXPECT_EQ(p.pos.dx1, 11);
  EXPECT_EQ(p.pos.in_plane, 1);

  // Position only.
  run = host.run([id] {
    qz_position(-20, 30, 2, 4, 2, 15, 1, 6);
    return qz_modify_part(id, nullptr, 0, 1);
  });
  ASSERT_EQ(run.result, 1) << run.output;
  p = *host.model.part(part);
  // The values arrive in the order of the qz_position call, with -20 and 30 as the two dx offsets;
  // the codes 2, 2 and 1 have passed through text and back.
  EXPECT_EQ(p.pos.dx1, -20);
  EXPECT_EQ(p.pos.dx2, 30);
  EXPECT_EQ(p.pos.in_plane, 2);
  EXPECT_EQ(p.pos.dly, 4);
  EXPECT_EQ(p.pos.rotation, 2);
  EXPECT_EQ(p.pos.drot, 15);
  EXPECT_EQ(p.pos.depth, 1);
  EXPECT_EQ(p.pos.dlz, 6);
  // CLEAT comes from the previous run: the model keeps its changes from one run to the next, so
  // the order of these steps matters.
  EXPECT_EQ(p.name, "CLEAT");
  EXPECT_EQ(p.profile, "IPE400");

  // Profile only, then a plate profile built from the host's prefix.
  run = host.run([id] {
    std::printf("profile=%d\n", qz_modify_part(id, "IPE300", 0, 0));
    std::printf("unknown=%d\n", qz_modify_part(id, "NO-SUCH", 0, 0));
    // Both flags are set, yet the answer is 0 because the host has no such part to select.
    std::printf("missing=%d\n", qz_modify_part(999999, "IPE300", 1, 1));
    return 1;
  });
  EXPECT_EQ(value_of(run.output, "profile"), "1");
  EXPECT_EQ(value_of(run.output, "unknown"), "0");
  EXPECT_EQ(value_of(run.output, "missing"), "0");
  // The refused NO-SUCH left the profile of the call before it in place.
  EXPECT_EQ(host.model.part(part)->profile, "IPE300");
  EXPECT_EQ(host.model.part(part)->pos.dx2, 30);
  // One mask for each modification sent: two empty, attributes 2, position 4, then 1 for IPE300
  // and 1 for NO-SUCH. The missing part adds none, since that call returns before sending.
  EXPECT_EQ(host.parts.masks(), (std::vector<int>{0, 0, 2, 4, 1, 1}));
}

TEST_F(Modify, PlateProfilesMoveAndDelete) {
  const int plate = host.add_part("PL150*10", {0, 0, 0}, {0, 500, 0});
  ASSERT_GT(plate, 0);
  const int point = host.model.add_point({1, 2, 3});
  qz_test::LinkRun run = host.run([plate, point] {
    // 200 and 12 replace the 150 and 10 of the starting profile, giving PL200*12 below.
    std::printf("plate=%d\n", qz_modify_plate(plate, 200, 12, 0, 0));
    std::printf("move=%d\n", qz_move_object(point, 10, 20, 30));
    std::printf("move_missing=%d\n", qz_move_object(999999, 1, 1, 1));
    std::printf("delete=%d\n", qz_delete_object(point));
    // The point is already gone, so the host's status is not 0 and the result is 0.
    std::printf("delete_again=%d\n", qz_delete_object(point));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "plate"), "1");
  EXPECT_EQ(host.model.part(plate)->profile, "PL200*12");
  EXPECT_EQ(value_of(run.output, "move"), "1");
  EXPECT_EQ(value_of(run.output, "move_missing"), "0");
  EXPECT_EQ(value_of(run.output, "delete"), "1");
  EXPECT_EQ(value_of(run.output, "delete_again"), "0");
  EXPECT_EQ(host.model.points().count(point), 0u);
}

TEST(PartInfoText, BoundedByTheFieldAndByTheDestination) {
  qz_part_info_s info{};
  std::memset(info.bytes + QZ_PART_INFO_MATERIAL, 'S', 22);  // no zero within the field
  char wide[40];
  qz_part_info_text(&info, QZ_PART_INFO_MATERIAL, 22, wide, sizeof wide);
  // 21 characters, not 22: the last byte of the field is left out even when it holds a character.
  EXPECT_EQ(std::string(wide), std::string(21, 'S'));
  char narrow[5];
  qz_part_info_text(&info, QZ_PART_INFO_MATERIAL, 22, narrow, sizeof narrow);
  // The destination of 5 bytes is now the tighter limit: 4 characters and the closing zero.
  EXPECT_STREQ(narrow, "SSSS");
  // Seven bytes take the closing zero along with the six characters, so the read stops there and
  // not at the field's width.
  std::memcpy(info.bytes + QZ_PART_INFO_PROFILE, "IPE400", 7);
  qz_part_info_text(&info, QZ_PART_INFO_PROFILE, 62, wide, sizeof wide);
  EXPECT_STREQ(wide, "IPE400");
  // A field reaching past the record gives an empty text.
  qz_part_info_text(&info, QZ_PART_INFO_SIZE - 4, 22, wide, sizeof wide);
  EXPECT_STREQ(wide, "");
}

}  // namespace
