// Conversions of the host joint record and the record initialisers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

namespace {

TEST(JointRecords, FullWidthTextsArriveCutAndCountsCarryOver) {
  jt_joint_struct joint;
  // Leaves no text in the record with a terminating zero, the hardest input for the bounded
  // copies.
  std::memset(&joint, 'A', sizeof joint);
  // Each int gets a value that tells its slot: ints[11] holds 111, which must turn up as the tenth
  // secondary.
  for (int i = 0; i < 15; ++i) joint.ints[i] = 100 + i;
  // More than the ten secondaries there is room for, to show that the count is carried over
  // without a limit.
  joint.ints[12] = 12;
  joint.field7 = 77;
  joint.position_type = 4;
  qz_joint_s context;
  std::memset(&context, 0, sizeof context);
  ASSERT_EQ(qz_convert_joint_request(&joint, &context), 1);
  EXPECT_EQ(context.secondary_count, 12);
  EXPECT_EQ(context.secondary[9], 111);
  EXPECT_EQ(context.field7, 77);
  // The lengths are the field widths less one for the zero: 82 gives 81, 256 gives 255 and 20
  // gives 19.
  EXPECT_EQ(std::strlen(context.name), 81u);
  EXPECT_EQ(std::strlen(context.text256), 255u);
  EXPECT_EQ(std::strlen(context.texts20[23]), 19u);
  EXPECT_EQ(context.position_type, 4);
  EXPECT_EQ(qz_convert_joint_request(nullptr, &context), 0);

  // Back: the joint number and the one-shot text stay as prepared.
  geo_point_s up(1, 2, 3);
  // The copy only reads the coordinates, so a plain local point will do here in place of a user
  // point.
  context.up = &up;
  jt_joint_struct back;
  std::memset(&back, 0, sizeof back);
  // Set before the call to prove that the reverse copy leaves it alone; the one-shot text is
  // checked against the zero fill in the same way.
  back.joint_number = 5;
  ASSERT_EQ(jt_construct_joint_struct(&context, &back), 1);
  EXPECT_EQ(back.joint_number, 5);
  EXPECT_EQ(back.field7, 77);
  EXPECT_EQ(back.oneshot_text[0], 0);
  EXPECT_EQ(back.up[2], 3.0);
  // Comparing all 15 ints at once proves that the two slot maps are mirror images, the count of 12
  // included.
  EXPECT_EQ(std::memcmp(back.ints, joint.ints, sizeof back.ints), 0);
}

TEST(JointRecords, ScrewInitialiserZeroesTextsAndReservedParametersKeepOtherBytes) {
  qz_screw_parameters_s screw;
  // The fill makes every byte the initialiser misses visible as an 'x'.
  std::memset(&screw, 'x', sizeof screw);
  qz_initialize_screw_parameters(&screw);
  EXPECT_EQ(screw.ints[10], QZ_DEFAULT);
  // The one field checked here that ends as zero and not as the unset marker, since it is covered
  // by the memset alone.
  EXPECT_EQ(screw.deletion_code, 0);
  EXPECT_EQ(screw.lw[100], QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(screw.rb[0], QZ_DEFAULT_DOUBLE);
  for (char c : screw.text86) EXPECT_EQ(c, 0);

  qz_joint_parameters_s p;
  std::memset(&p, 'x', sizeof p);
  qz_initialize_joint_parameters(&p);
  EXPECT_EQ(p.ints[41], QZ_DEFAULT);
  EXPECT_EQ(p.doubles[146], QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(p.texts80[11][0], 0);
  EXPECT_EQ(p.texts80[11][1], 'x');  // only the first character of a text
  EXPECT_EQ(p.notch[1].doubles[7], QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(p.design.value, QZ_DEFAULT);
  // The rest bytes are zeroed through index 179, unlike the texts, where one character is enough.
  EXPECT_EQ(p.design.rest[179], 0);
  // Four untouched 'x' bytes, 0x78 each in ASCII: the misc initialiser must not write the reserved
  // int.
  EXPECT_EQ(p.misc.reserved, 0x78787878);

  qz_weld_parameters_s w;
  std::memset(&w, 'x', sizeof w);
  qz_initialize_weld_parameters(&w);
  EXPECT_EQ(w.reserved_head[1], 0);
  // The last of the ten elements in the last array of each list, so a loop that stops short or an
  // entry dropped there is noticed.
  EXPECT_EQ(w.inc_amount2[9], QZ_DEFAULT);
  EXPECT_EQ(w.root_opening2[9], QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(w.text[9][0], 0);

  // Captures the reports of the three null calls; the expected text has only two lines because the
  // misc initialiser prints nothing. Changing a message means changing it here too.
  testing::internal::CaptureStdout();
  qz_initialize_screw_parameters(nullptr);
  qz_initialize_weld_parameters(nullptr);
  EXPECT_EQ(qz_initialize_misc_parameters(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Who the hell calls 'qz_initialize_screw_parameters' with null pointer?\n"
            "Calling 'qz_initialize_weld_parameters' with null pointer?\n");
}

TEST(JointRecords, FillContextDefaultsEmptyTextsAndDropsAZeroDirection) {
  // Opened before the context is filled, because the filler creates user points, and closed only
  // after the last check that looks at them.
  qz_begin_user_points();
  qz_joint_s c;
  std::memset(&c, 0, sizeof c);
  const int ids[1] = {42};
  geo_point_s up(0, 0, 1000), zero, ref(1, 2, 3);
  // One call covers the three kinds of text: empty takes the default, null stays empty and "X" is
  // kept.
  ASSERT_EQ(qz_fill_joint_context(&c, 7, ids, 0, 9, 0, "", nullptr, "", "X", "", &up, &zero, &ref, 2), 1);
  EXPECT_STREQ(c.text80, "7990");
  EXPECT_STREQ(c.texts20[0], "");  // a null text stays empty
  EXPECT_STREQ(c.texts20[1], "1001");
  EXPECT_STREQ(c.texts20[2], "X");
  EXPECT_STREQ(c.texts20[3], "3001");
  EXPECT_STREQ(c.name, "JOINT");
  EXPECT_EQ(c.secondary[0], 42);  // count 0 takes the list's first id
  // The zero direction passed in must not become a point at the origin.
  EXPECT_EQ(c.xdir, nullptr);
  EXPECT_TRUE(qz_point_exists(c.up) && qz_point_exists(c.refer_point));
  qz_end_user_points();
}

// The parts a context names: the primary and the first secondary_count secondaries (ten at most).
TEST(JointRecords, APartNamedTwiceIsFoundWithItsTwoPlaces) {
  // Each row gives a context and the expected answer; in the rows where twice is 0 the last two
  // columns are not compared.
  const struct {
    const char* what;
    int primary;
    std::vector<int> secondaries;
    int count;  // secondary_count
    int twice, first, second;
  } cases[] = {
      {"each part once", 1001, {1011, 1012}, 2, 0, 0, 0},
      {"one secondary twice", 1001, {1011, 1011}, 2, 1011, 1, 2},
      {"the primary as a secondary", 1001, {1011, 1001}, 2, 1001, 0, 2},
      {"the first pair met", 1001, {1012, 1011, 1012, 1011}, 4, 1012, 1, 3},
      {"beyond the count: not named", 1001, {1011, 1011}, 1, 0, 0, 0},
      {"no part: ids of 0 or less", 1001, {0, 0, -1, -1}, 4, 0, 0, 0},
      {"a count beyond ten reads ten", 1001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1001}, 12, 1001, 0, 10},
  };
  for (const auto& c : cases) {
    // Puts the row's description into a failure message, which otherwise would not tell which case
    // failed.
    SCOPED_TRACE(c.what);
    qz_joint_s context;
    std::memset(&context, 0, sizeof context);
    context.primary = c.primary;
    // Writes every listed id, also those beyond the count, so that the row "beyond the count"
    // really has a repeated id that must be ignored.
    for (size_t k = 0; k < c.secondaries.size(); ++k) context.secondary[k] = c.secondaries[k];
    context.secondary_count = c.count;
    int first = -1, second = -1;
    EXPECT_EQ(qz_part_named_twice(&context, &first, &second), c.twice);
    // Without a pair the function leaves first and second at -1, so only the found pairs are
    // compared.
    if (c.twice) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(second, c.second);
    }
  }
  EXPECT_EQ(qz_part_named_twice(nullptr, nullptr, nullptr), 0);

  // A macro's picks, as a list: places from 0.
  const int picks[] = {1001, 0, 1011, 0, 1011};
  int first = -1, second = -1;
  EXPECT_EQ(qz_id_given_twice(picks, 5, &first, &second), 1011);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 4);
  // Four entries leave out the second 1011, so the pair of zeros is the only repetition left.
  EXPECT_EQ(qz_id_given_twice(picks, 4, nullptr, nullptr), 0) << "the zeros name nothing";
  EXPECT_EQ(qz_id_given_twice(nullptr, 5, nullptr, nullptr), 0);
}

}  // namespace
