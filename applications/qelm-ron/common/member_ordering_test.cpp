// Member ordering and pairing in served calls of the linked test host, on the
// sample models purlins_facing_alternately.json (rafter 1001 rising from its
// origin, 1002 falling; purlins 300, 1800, 3300, 4800 and 5900 along 1001,
// facing +, -, +, -, + along it), purlins_facing_one_way.json (all +) and
// rails_on_column.json (column 3001 upright from the origin with rails 3011 at
// height 1000, 3012 at 1000.005 and 3013 at 2000; member 3002 3 degrees from
// vertical with rails 3015, 3016, 3017 at 1009.66, 2511.72 and 4013.78 along
// it). Expected orders and angles are worked out from the models' points.
#include "applications/qelm-ron/common/member_ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_part_query.h"

namespace {

// Runs the ordering, pairing and list functions on sample models and checks what they return,
// print and leave behind. Calls that need the model run inside a lambda served by the host, which
// prints label=value lines; after the run the test looks those labels up in the captured output.
// Changes to a model, such as turned or added parts, are made before the run that depends on them.
// The duplicate and cleat name tests work on plain arrays and need no host.
struct SampleModelHost : cr_test::SampleHost {
  using cr_test::SampleHost::SampleHost;
  // Turns the part end for end, so it faces the other way.
  void Reverse(int id) {
    hostsim::Part* p = model.part(id);
    ASSERT_NE(p, nullptr);
    std::swap(p->points.front(), p->points.back());
  }
};

// Commas go only between ids, so a count of 0 gives an empty string.
std::string Ids(const int* ids, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(ids[i]);
  return s;
}

// OrderPurlinsOnRafter on a dynamic list of the ids; prints the result, the
// angle, the caller's count and the first items in the order written.
void PrintPurlinOrder(const char* label, int rafter, std::vector<int> ids, int facingTest) {
  qz_dynamic_list_s list{};
  for (int id : ids) qz_dynamic_list_add(id, &list);
  double angle = -1;
  // The list goes in by value but its items are shared, so the new order shows up here while
  // list.count does not change. The ids are therefore counted again without repeats: 1013, 1011,
  // 1012, 1011 keeps the count 4, but only three items are printed.
  const int r = OrderPurlinsOnRafter(rafter, list, facingTest, &angle);
  std::vector<int> unique(ids);
  std::sort(unique.begin(), unique.end());
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  std::printf("%s=%d %.6f %d %s\n", label, r, angle, list.count,
              Ids(list.items, static_cast<int>(unique.size())).c_str());
  qz_dynamic_list_destroy(&list);
}

TEST(MemberOrdering, PurlinsUpARisingAndAFallingRafterAndHowTheyFace) {
  SampleModelHost host("purlins_facing_alternately.json");
  qz_test::LinkRun run = host.run([] {
    // A repeated id is dropped for the order; the caller's count stays 4.
    PrintPurlinOrder("rising", 1001, {1013, 1011, 1012, 1011}, 1);
    // On the falling rafter x runs downhill, so the order found by x has to be turned round to
    // start at the lower end.
    PrintPurlinOrder("falling", 1002, {1013, 1011, 1012}, 1);
    PrintPurlinOrder("alternate_rising", 1001, {1014, 1012, 1013, 1011}, 1);
    PrintPurlinOrder("alternate_falling", 1002, {1014, 1012, 1013, 1011}, 1);
    // Five purlins facing +, -, +, -, + do alternate, but an odd count never gives 3, so the
    // result is 0.
    PrintPurlinOrder("alternate_odd", 1001, {1015, 1014, 1013, 1012, 1011}, 1);
    // The facings alternate here too; with the test switched off the result stays at the 0 of a
    // rafter that is not vertical.
    PrintPurlinOrder("no_facing_test", 1001, {1014, 1012, 1013, 1011}, 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // atan(1000 / 6000) = 9.462322 degrees from the horizontal on both rafters; the lists run up the rafter.
  EXPECT_EQ(qz_test::value_of(run.output, "rising"), "0 9.462322 4 1011,1012,1013");
  EXPECT_EQ(qz_test::value_of(run.output, "falling"), "0 9.462322 3 1011,1012,1013");
  // +, -, +, - along 1001; along 1002 (its x the other way) the lowest first: the same alternation.
  EXPECT_EQ(qz_test::value_of(run.output, "alternate_rising"), "3 9.462322 4 1011,1012,1013,1014");
  EXPECT_EQ(qz_test::value_of(run.output, "alternate_falling"), "3 9.462322 4 1011,1012,1013,1014");
  EXPECT_EQ(qz_test::value_of(run.output, "alternate_odd"), "0 9.462322 5 1011,1012,1013,1014,1015");
  EXPECT_EQ(qz_test::value_of(run.output, "no_facing_test"), "0 9.462322 4 1011,1012,1013,1014");
}

TEST(MemberOrdering, FacingsTwoAndTwoOneWayAndTwoAtOnePlace) {
  SampleModelHost pairs("purlins_facing_alternately.json");
  // Turning the two middle purlins breaks the alternation at the first pair of neighbours. The
  // count of four is even, so the 0 comes from the neighbours and not from the odd count rule.
  pairs.Reverse(1012);  // +, +, -, -
  pairs.Reverse(1013);
  hostsim::Part twin = *pairs.model.part(1014);
  twin.id = 1016;  // where 1014 is
  ASSERT_GT(pairs.model.add_part(twin), 0);
  qz_test::LinkRun run = pairs.run([] {
    PrintPurlinOrder("two_and_two", 1001, {1011, 1012, 1013, 1014}, 1);
    // After the sort by id the list is 1011, 1014, 1016. The search for a larger x finds 1014
    // second and nothing beyond it, so 1016 keeps its own third slot. The two then lie 0 apart,
    // below 0.1, and -1 replaces the facing result.
    PrintPurlinOrder("same_place", 1001, {1016, 1011, 1014}, 1);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "two_and_two"), "0 9.462322 4 1011,1012,1013,1014");
  EXPECT_EQ(qz_test::value_of(run.output, "same_place"), "-1 9.462322 3 1011,1014,1016");

  SampleModelHost oneWay("purlins_facing_one_way.json");
  run = oneWay.run([] {
    // Equal facings are tested before the odd count, so five purlins can still give 2.
    PrintPurlinOrder("one_way_rising", 1001, {1015, 1014, 1013, 1012, 1011}, 1);
    // Seen along the falling rafter each sign is the opposite one, but they still agree with each
    // other.
    PrintPurlinOrder("one_way_falling", 1002, {1015, 1014, 1013, 1012, 1011}, 1);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "one_way_rising"), "2 9.462322 5 1011,1012,1013,1014,1015");
  EXPECT_EQ(qz_test::value_of(run.output, "one_way_falling"), "2 9.462322 5 1011,1012,1013,1014,1015");
}

// A value to 3 decimals, a tiny negative shown as 0.
double Rounded(double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; }

// The column's system in the current plane: its origin and x-axis point.
void PrintColumnSystem(const char* label) {
  geo_point_s c[3];
  // The values come back in the current work plane, so the same column shows which plane is set:
  // its x point is at z 6000 in the global plane and at x 6000 in the column's own.
  qz_part_coord_values(3001, c);
  std::printf("%s=%.3f %.3f %.3f / %.3f %.3f %.3f\n", label, Rounded(c[0].x), Rounded(c[0].y), Rounded(c[0].z),
              Rounded(c[1].x), Rounded(c[1].y), Rounded(c[1].z));
}

TEST(MemberOrdering, RailsAlongAColumnByHeightInPairsAndOnANearlyUprightMember) {
  SampleModelHost host("rails_on_column.json");
  qz_test::LinkRun run = host.run([] {
    PrintPurlinOrder("upright_member", 3002, {3017, 3015, 3016}, 1);
    // The column is vertical, which alone would give 1; the check for neighbours at one place runs
    // last and overrides it.
    PrintPurlinOrder("one_level", 3001, {3012, 3011}, 1);
    // The repeated 3012 is dropped and the count in along[0] becomes 3, so the ids must be printed
    // with the new count.
    int along[] = {4, 3013, 3012, 3011, 3012};
    // The ids are printed by a second call because the order in which arguments are evaluated is
    // unspecified: in a single call the list could be read before it is sorted. The function
    // prints its angle line while the argument is evaluated, so that line comes before "along=".
    std::printf("along=%d", OrderPartsAlongMember(3001, along));
    std::printf(" %s\n", Ids(along + 1, along[0]).c_str());
    int tilted[] = {2, 3017, 3015};
    std::printf("tilted=%d", OrderPartsAlongMember(3002, tilted));
    std::printf(" %s\n", Ids(tilted + 1, tilted[0]).c_str());
    int heights[] = {4, 3013, 3011, 3013, 3012};
    std::printf("heights=%d", OrderRailsByHeight(heights));
    std::printf(" %s\n", Ids(heights + 1, heights[0]).c_str());
    // Printed after the ordering calls to show that each of them put the global plane back.
    PrintColumnSystem("global_before_pairing");
    int rails[] = {3, 3013, 3011, 3012};
    // Room for the count and two ids for each of three rails, the most that pairing can write. In
    // order the rails lie at 1000, 1000.005 and 2000: the first two are 0.005 apart, under 0.01,
    // and form a pair, and 3013 is left to pair with itself.
    int pairs[7] = {};
    std::printf("pairs=%d", PairMembersOnColumn(3001, rails, pairs));
    std::printf(" %d %s\n", pairs[0], Ids(pairs + 1, 2 * pairs[0]).c_str());
    PrintColumnSystem("after_pairing");
    // One rail makes one pair with itself, and a single pair is too few: the answer is 0 and the
    // message is sent, though the pair is still written.
    int alone[] = {1, 3013};
    int single[3] = {};
    std::printf("alone=%d", PairMembersOnColumn(3001, alone, single));
    std::printf(" %d %s\n", single[0], Ids(single + 1, 2 * single[0]).c_str());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // 3 degrees from vertical: vertical, no facing test, 87 from the horizontal.
  EXPECT_EQ(qz_test::value_of(run.output, "upright_member"), "1 87.000000 3 3015,3016,3017");
  // 0.005 apart along the column: the same place.
  EXPECT_EQ(qz_test::value_of(run.output, "one_level"), "-1 90.000000 2 3011,3012");
  EXPECT_NE(run.output.find("\nAngle from Vertical = 0.000000\nalong=1 3011,3012,3013\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\nAngle from Vertical = 3.000000\ntilted=1 3015,3017\n"), std::string::npos);
  EXPECT_EQ(qz_test::value_of(run.output, "heights"), "0 3011,3012,3013");
  EXPECT_EQ(qz_test::value_of(run.output, "global_before_pairing"), "0.000 0.000 0.000 / 0.000 0.000 6000.000");
  EXPECT_EQ(qz_test::value_of(run.output, "pairs"), "1 2 3011,3012,3013,3013");
  // The column's plane is left current.
  EXPECT_EQ(qz_test::value_of(run.output, "after_pairing"), "0.000 0.000 0.000 / 6000.000 0.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "alone"), "0 1 3013,3013");
  // Exactly one message is expected, from the single rail; the earlier call made two pairs and
  // sends none.
  int shown = 0;
  for (const std::string& m : host.model.messages()) shown += m.find("joint_msg_125059") != std::string::npos;
  EXPECT_EQ(shown, 1);
}

TEST(MemberOrdering, FiftyPartsAtOnePlaceKeepTheirOrderAndEqualKeysCompareZero) {
  SampleModelHost host("rails_on_column.json");
  std::vector<int> ids;
  for (int i = 0; i < 50; ++i) {
    hostsim::Part p;
    p.id = 5000 + i;
    p.profile = "QELM-RON-W14514";
    // The origins differ only in y, so along the upright column and in global height the fifty
    // keys are equal.
    p.points = {{134.1, -3000.0 + 10 * i, 3000}, {134.1, 3000, 3000}};
    ASSERT_GT(host.model.add_part(p), 0);
    ids.push_back(p.id);
  }
  ids.insert(ids.begin() + 25, 3011);  // one rail lower, in the middle of the list
  // The ids now run downwards, so a sort that broke ties by id would not pass.
  std::reverse(ids.begin(), ids.end());
  qz_test::LinkRun run = host.run([&ids] {
    std::vector<int> list = {static_cast<int>(ids.size())};
    list.insert(list.end(), ids.begin(), ids.end());
    OrderPartsAlongMember(3001, list.data());
    std::printf("order=%s\n", Ids(list.data() + 1, list[0]).c_str());
    std::vector<int> heights = {static_cast<int>(ids.size())};
    heights.insert(heights.end(), ids.begin(), ids.end());
    OrderRailsByHeight(heights.data());
    std::printf("heights=%s\n", Ids(heights.data() + 1, heights[0]).c_str());
    // CompareOriginX reads the current plane, so the column's plane is set to make x the height:
    // 1000 for 3011 against 3000 for the others. CompareOriginHeights converts to global
    // coordinates and gives the same answer in any plane.
    SetPlaneToPart(3001);
    const int a = 5000, b = 5049, low = 3011;
    std::printf("compare=%d %d %d %d %d\n", CompareOriginX(&a, &b), CompareOriginX(&low, &a), CompareOriginX(&a, &low),
                CompareOriginHeights(&b, &a), CompareOriginHeights(&a, &low));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  std::vector<int> expected = {3011};
  for (int id : ids)
    if (id != 3011) expected.push_back(id);
  EXPECT_EQ(qz_test::value_of(run.output, "order"), Ids(expected.data(), static_cast<int>(expected.size())));
  EXPECT_EQ(qz_test::value_of(run.output, "heights"), Ids(expected.data(), static_cast<int>(expected.size())));
  EXPECT_EQ(qz_test::value_of(run.output, "compare"), "0 -1 1 0 1");
}

TEST(MemberOrdering, ListChecksAndProfileHeights) {
  SampleModelHost host("purlins_facing_alternately.json");
  host.model.part(1014)->pos.rotation = 3;  // upside down: its y axis points down
  qz_test::LinkRun run = host.run([] {
    const int same[] = {3, 1011, 1012, 1013};
    const int mixed[] = {2, 1011, 1001};
    // A list of one has nothing to compare, so the answer is 0 and not the 7 passed in.
    const int one[] = {1, 1011};
    std::printf("profiles=%d %d %d\n", CheckSameProfileType(same, 7), CheckSameProfileType(mixed, 7),
                CheckSameProfileType(one, 7));
    // These are bare ids with the count passed separately, unlike the counted lists above.
    const int up[] = {1011, 1012, 1013};
    const int turned[] = {1011, 1014};
    std::printf("sides=%d %d %d\n", CheckMembersFaceOneSide(1001, 3, up), CheckMembersFaceOneSide(1001, 2, turned),
                CheckMembersFaceOneSide(1002, 3, up));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "profiles"), "7 -5 0");
  EXPECT_EQ(qz_test::value_of(run.output, "sides"), "1 0 1");
}

TEST(MemberOrdering, RemoveDuplicateIdsKeepsTheFirstOfEach) {
  // The first number is the count. Ids 7, 3, 7, 3, 9, 7 shrink to 7, 3, 9 with the count 3; the
  // slots after them are not cleared.
  int list[] = {6, 7, 3, 7, 3, 9, 7};
  RemoveDuplicateIds(list);
  EXPECT_EQ(Ids(list + 1, list[0]), "7,3,9");
  int empty[] = {0};
  RemoveDuplicateIds(empty);
  EXPECT_EQ(empty[0], 0);
  // A negative count is read as an empty list and written back as 0.
  int negative[] = {-3, 1};
  RemoveDuplicateIds(negative);
  EXPECT_EQ(negative[0], 0);
}

TEST(MemberOrdering, RailCleatNamesForPairNOfM) {
  const struct {
    int n, m;
    const char* slot0;
    // The last pair is n = m - 1, so 1 of 2 is both first and last and takes both special names,
    // while 3 of 4 takes only the last one. With 0 of 0 neither test matches.
    const char* slot1;
  } cases[] = {{1, 2, "BOTTOM", "TOP"},
               {1, 4, "BOTTOM", "STANDARD"},
               {2, 4, "STANDARD", "STANDARD"},
               {3, 4, "STANDARD", "TOP"},
               {0, 0, "STANDARD", "STANDARD"}};
  for (const auto& c : cases) {
    char names[2][CR_RAIL_CLEAT_NAME_SIZE];
    // The filler leaves no zero byte in the slots, so a name written without its terminator would
    // not compare equal.
    std::memset(names, '#', sizeof names);
    SelectRailCleatNames(names, "STANDARD", "TOP", "BOTTOM", c.n, c.m);
    EXPECT_STREQ(names[0], c.slot0) << c.n << " of " << c.m;
    EXPECT_STREQ(names[1], c.slot1) << c.n << " of " << c.m;
  }
  char names[2][CR_RAIL_CLEAT_NAME_SIZE];
  const std::string longName(100, 'L');
  // Pair 1 of 2 replaces both general names, and a null replacement is written as empty text.
  SelectRailCleatNames(names, longName.c_str(), nullptr, nullptr, 1, 2);
  EXPECT_EQ(std::string(names[0]), "");
  EXPECT_EQ(std::string(names[1]), "");
  // Pair 2 of 4 keeps the general name in both slots; 100 letters are cut to 81, leaving one of
  // the 82 bytes for the terminator.
  SelectRailCleatNames(names, longName.c_str(), "TOP", "BOTTOM", 2, 4);
  EXPECT_EQ(std::string(names[0]), std::string(81, 'L'));
}

}  // namespace
