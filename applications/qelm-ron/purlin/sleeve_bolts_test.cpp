// The generic sleeve class's member flange bolts, by the member bolting mode
// that a firm's step may set: the left and right members, and one bolt in
// each member's bottom flange 30 from its end away from the joint, on the
// sleeve sample's tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"
#include "libJointSub/qz_work_plane.h"

namespace {

class MemberBoltSleeve : public Qelmron_Sleeve {
 public:
  explicit MemberBoltSleeve(qz_joint_s* joint)
      : Qelmron_Sleeve(joint, qz_weld_parameters_s{}, qz_joint_parameters_s{}) {}
  using cr_Sleeve::GetLeftRightMembers;
};

// Two QELM-RON-B20016 purlins (lipped C, h 200, b 65; their web on their -z
// face, global +y) meet at x 0, at y 7000, z 3250; the global plane is
// current. The first purlin (-4000 to 0) has |smallest x| 4000 >= |largest x|
// 0: the second is the near one; its largest x 0 is not negative: left = the
// near (second), right = the far (first). Mode 3 with two purlins bolts both.
// Each bolt: at x 30 from the member's end away from the joint (|smallest x|
// >= |largest x| puts it at the start), z = smallest z -32.5 + the flange back
// mark of its sleeve row, b / 2 = 32.5: 0, in the bottom flange (y -100):
// global (+-3970, 7000, 3150); through the member alone (kind 100000), the
// data provider's flange bolt diameter 12, "8.8XOX".
TEST(SleeveMemberBolts, ModeThreeBoltsBothMembersNearTheirFarEnds) {
  cr_test::SampleHost host("sleeve_joint_120.json");
  const int first = host.add_part("QELM-RON-B20016", {-4000, 7000, 3250}, {0, 7000, 3250});
  const int second = host.add_part("QELM-RON-B20016", {0, 7000, 3250}, {4000, 7000, 3250});
  const size_t groupsBefore = host.model.bolt_groups().size();
  qz_test::LinkRun run = host.run([first, second] {
    qz_set_global_plane();
    qz_joint_s joint{};
    joint.primary = 1001;
    joint.secondary_count = 2;
    joint.secondary[0] = first;
    joint.secondary[1] = second;
    MemberBoltSleeve sleeve(&joint);
    int left = 0, right = 0;
    sleeve.GetLeftRightMembers(&left, &right);
    auto which = [&](int id) { return id == first ? 1 : id == second ? 2 : 0; };
    std::printf("members=%d %d\n", which(left), which(right));
    sleeve.SetMemberBoltingMode(3);
    std::printf("made=%d\n", sleeve.CreateMemberBolts() ? 1 : 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "members"), "2 1");
  EXPECT_EQ(qz_test::value_of(run.output, "made"), "1");
  ASSERT_EQ(host.model.bolt_groups().size(), groupsBefore + 2);
  std::vector<const hostsim::BoltGroup*> made;
  for (const auto& kv : host.model.bolt_groups())
    if (kv.second.parts == std::vector<int>{first} || kv.second.parts == std::vector<int>{second})
      made.push_back(&kv.second);
  ASSERT_EQ(made.size(), 2u);
  qz_test::expect_bolt_group(*made[0], {100000, 12, 14, made[0]->length, {second}, {{3970, 7000, 3150}}});
  qz_test::expect_bolt_group(*made[1], {100000, 12, 14, made[1]->length, {first}, {{-3970, 7000, 3150}}});
  EXPECT_EQ(made[0]->standard, "8.8XOX");
}

}  // namespace
