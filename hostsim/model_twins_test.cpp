// hostsim's twins and point objects on the sample model twin_purlins.json:
// the back-to-back rule, listed pairs through either slot, the point record
// (a part's reference points among them),
// and the model-file keys that carry them.
#include "hostsim/model_twins.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hostsim/host_call_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

class SampleTwins : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};
  Responder responder = model_responder(&model);

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(load_model_file(source_dir() + "/testdata/models/twin_purlins.json", &model, &error)) << error;
  }
  // The three slots after ruz_find_diagon for part.
  std::vector<int> ask(int part) {
    Call c("ruz_find_diagon");
    c[0].set<int32_t>(part);
    c[1].set<int32_t>(-5);
    c[2].set<int32_t>(-5);
    c.run(responder);
    return {c[0].get<int32_t>(), c[1].get<int32_t>(), c[2].get<int32_t>()};
  }
};

TEST_F(SampleTwins, TheRuleFindsBackToBackPairsEitherWayRound) {
  struct Case {
    int part, twin;
  } cases[] = {
      {1011, 1012}, {1012, 1011},  // turned over
      {1013, 1014}, {1014, 1013},  // reversed
      {1015, 0},    {1016, 0},     // 25 mm apart: outside the band
      {1017, 0},                   // a Z is never a twin by the rule
      {1001, 0},    {2001, 0},     // a rafter, a point object
  };
  for (const Case& c : cases) EXPECT_EQ(back_to_back_twin(model, c.part), c.twin) << c.part;
  // 5 mm apart lies inside the band.
  ASSERT_TRUE(model.move_object(1016, {0, -20, 0}));
  EXPECT_EQ(back_to_back_twin(model, 1015), 1016);
  EXPECT_EQ(back_to_back_twin(model, 1016), 1015);
  // Not level any more: the twin turned about its axis is no twin.
  model.part(1012)->pos.drot = 10;
  EXPECT_EQ(back_to_back_twin(model, 1011), 0);
}

// A section lying in the band but facing the same way as the part (its open side on the part's back, or the
// part's open side on its back) is no twin, asked from either part; turned over again it is one.
TEST_F(SampleTwins, ASectionFacingTheSameWayIsNoTwin) {
  Part* reversed = model.part(1014);
  std::swap(reversed->points.front(), reversed->points.back());  // now drawn as 1013 is, with the same codes
  model.set_catalogue(model.catalogue());                          // placed anew
  EXPECT_EQ(back_to_back_twin(model, 1013), 0);
  EXPECT_EQ(back_to_back_twin(model, 1014), 0);
  EXPECT_EQ(ask(1013), (std::vector<int>{1013, 0, 1}));
  reversed->pos.rotation = 3;  // "UN": back to back again
  model.set_catalogue(model.catalogue());
  EXPECT_EQ(back_to_back_twin(model, 1013), 1014);
  EXPECT_EQ(back_to_back_twin(model, 1014), 1013);

  model.part(1012)->pos.rotation = 1;  // "OB" as 1011: the turned-over pair faces one way
  model.set_catalogue(model.catalogue());
  EXPECT_EQ(back_to_back_twin(model, 1011), 0);
  EXPECT_EQ(back_to_back_twin(model, 1012), 0);
}

// Parts moved over the link after the twins were first asked for are found where they now lie: the answers
// are those of a copy of the model that has never been asked.
TEST_F(SampleTwins, TheRuleFollowsPartsMovedOverTheLink) {
  PartModifyHost parts{&model};
  Responder records = parts.responder(model_responder(&model));
  auto expect_as_fresh = [this](const std::string& after) {
    Model fresh = model;
    fresh.set_catalogue(fresh.catalogue());  // a copy that places its parts anew
    for (int id : {1015, 1016, 1011, 1012})
      EXPECT_EQ(back_to_back_twin(model, id), back_to_back_twin(fresh, id)) << id << " after " << after;
  };
  EXPECT_EQ(back_to_back_twin(model, 1015), 0);
  for (int offset : {1, 2}) {  // dy, dz at both ends
    for (double by : {-20.0, 20.0}) {
      Call part("ucmd_select_part");
      part[0].set<int32_t>(1016);
      ASSERT_EQ(part.run(records), 1);
      Call modify("ucmd_modify_part_object");
      std::memcpy(modify[0].data, part[1].data, static_cast<size_t>(part[1].size));
      modify[0].set<double>(by, part_info::kOffsets + 8 * offset);
      modify[0].set<double>(by, part_info::kOffsets + 8 * (offset + 3));
      modify[1].set<int32_t>(4);
      ASSERT_EQ(modify.run(records), 1);
      expect_as_fresh("offsets " + std::to_string(offset) + " by " + std::to_string(by));
    }
  }
  Call modify("ucmd_modify_part_object");
  Call part("ucmd_select_part");
  part[0].set<int32_t>(1016);
  ASSERT_EQ(part.run(records), 1);
  std::memcpy(modify[0].data, part[1].data, static_cast<size_t>(part[1].size));
  for (int k = 0; k < 6; ++k) modify[0].set<double>(0.0, part_info::kOffsets + 8 * k);
  modify[1].set<int32_t>(4);
  ASSERT_EQ(modify.run(records), 1);
  // 5 mm apart now: inside the band.
  Call move("ucmd_move_object");
  move[0].set<int32_t>(1016);
  move[2].set<double>(-20.0);
  ASSERT_EQ(move.run(records), 1);
  expect_as_fresh("the move");
  EXPECT_EQ(back_to_back_twin(model, 1015), 1016);
}

TEST_F(SampleTwins, ListedPairsAnswerFirstThroughTheirSlot) {
  // The rule's answer goes into the twin slot.
  EXPECT_EQ(ask(1011), (std::vector<int>{1011, 1012, 0}));
  // A pair listed for the twin slot, though the rule says none.
  EXPECT_EQ(ask(1016), (std::vector<int>{1016, 1015, 0}));
  // A pair listed for the part slot, either way round.
  EXPECT_EQ(ask(1017), (std::vector<int>{1018, 0, 0}));
  EXPECT_EQ(ask(1018), (std::vector<int>{1017, 0, 0}));
  // No twin, and not a part.
  EXPECT_EQ(ask(1001), (std::vector<int>{1001, 0, 1}));
  EXPECT_EQ(ask(424242), (std::vector<int>{424242, 0, 2}));
}

TEST_F(SampleTwins, PointObjectsAnswerTheirRecordInTheCurrentPlane) {
  Call p("ucmd_select_qzpoint");
  p[0].set<int32_t>(2001);
  EXPECT_EQ(p.run(responder), 1);
  EXPECT_EQ(p[1].get<int32_t>(point_object::kId), 2001);
  EXPECT_EQ(p[1].get<int32_t>(point_object::kType), kObjPoint);
  EXPECT_EQ(p.point_at(1, point_object::kX), Vec(3000, 5000, 3500));
  // In a plane at (1000, 2000, 3000) with x along global y: (3000, -2000, 500).
  ASSERT_TRUE(model.plane().set_from_global(Vec(1000, 2000, 3000), Vec(1000, 3000, 3000), Vec(0, 2000, 3000)));
  p.run(responder);
  const Vec local = p.point_at(1, point_object::kX);
  EXPECT_NEAR(local.x, 3000, 1e-9);
  EXPECT_NEAR(local.y, -2000, 1e-9);
  EXPECT_NEAR(local.z, 500, 1e-9);
  Call none("ucmd_select_qzpoint");
  none[0].set<int32_t>(1011);  // a part is no point object
  none[1].set<int32_t>(77, 0);
  EXPECT_EQ(none.run(responder), 0);
  EXPECT_EQ(none[1].get<int32_t>(0), 77);
}

TEST_F(SampleTwins, APartsReferencePointsArePointObjectsWhereItsPointsStand) {
  PartModifyHost parts{&model};
  Responder records = parts.responder(model_responder(&model));
  Call part("ucmd_select_part");
  part[0].set<int32_t>(1011);
  ASSERT_EQ(part.run(records), 1);
  const int first = part[1].get<int32_t>(part_info::kRefPoint1), last = part[1].get<int32_t>(part_info::kRefPoint2);
  EXPECT_EQ(first, part_info::kReferencePointBase + 2 * 1011);
  EXPECT_EQ(last, first + 1);
  const Part* p = model.part(1011);
  ASSERT_NE(p, nullptr);
  for (int id : {first, last}) {
    Call q("ucmd_select_qzpoint");
    q[0].set<int32_t>(id);
    EXPECT_EQ(q.run(responder), 1);
    EXPECT_EQ(q[1].get<int32_t>(point_object::kId), id);
    EXPECT_EQ(q.point_at(1, point_object::kX), id == first ? p->points.front() : p->points.back());
  }
  // The reference point of a part the model does not hold is no point.
  Call none("ucmd_select_qzpoint");
  none[0].set<int32_t>(part_info::kReferencePointBase + 2 * 424242);
  EXPECT_EQ(none.run(responder), 0);
}

TEST_F(SampleTwins, TwinPairsAndTheDictionaryGoRoundTheModelFile) {
  ASSERT_NE(model.translation("j_d", "j_Build"), nullptr);
  EXPECT_EQ(*model.translation("j_d", "j_Build"), "build");
  EXPECT_EQ(model.translation("j_d", "j_Nothing"), nullptr);
  Model again(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(model_to_json(model), "again", &again, &error)) << error;
  ASSERT_EQ(again.twin_pairs().size(), 2u);
  EXPECT_EQ(again.twin_pairs()[1].part, 1017);
  EXPECT_EQ(again.twin_pairs()[1].twin, 1018);
  EXPECT_TRUE(again.twin_pairs()[1].through_part_slot);
  EXPECT_FALSE(again.twin_pairs()[0].through_part_slot);
  EXPECT_EQ(*again.translation("j_d", "j_About_cold_rolled"), "QELM-RON cold-rolled connections");
  EXPECT_EQ(again.bolt_groups().at(2002).frame[1], Vec(6950, 4950, 3200));
  // Bad entries are named.
  for (const char* bad :
       {R"({"twin_pairs": [{"part": 1, "twin": 2, "slot": "both"}]})", R"({"twin_pairs": [{"part": 1}]})",
        R"({"dictionary": {"j_d": {"k": 5}}})", R"({"dictionary": ["j_d"]})"}) {
    Model m(&test_catalogue());
    EXPECT_FALSE(load_model_json(bad, "bad", &m, &error)) << bad;
  }
}

}  // namespace
}  // namespace hostsim
