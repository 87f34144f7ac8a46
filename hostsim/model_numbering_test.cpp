// Whether the model's numbering is current for a part, and which joint made a
// cut or fitting that a model file names, as hostsim answers them.
#include "hostsim/model_numbering.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/host_call_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

const char* kModel = R"({"parts": [
    {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]], "cut_by": [{"id": 50, "part": 3}],
     "fittings": [{"plane": [[5000, 0, 0], [5000, 1000, 0], [5000, 0, 1000]], "id": 40},
                  {"plane": [[100, 0, 0], [200, 1000, 0], [100, 0, 1000]], "line_cut": true, "id": 41}]},
    {"id": 2, "profile": "QELM-RON-Z20016", "points": [[0, 900, 0], [6000, 900, 0]], "numbering_up_to_date": false},
    {"id": 3, "profile": "PL200*8", "points": [[3000, 0, 90], [3200, 0, 90]]}],
  "joints": [{"id": 7, "number": 230000020, "primary": 1, "created": [40, 50]}]})";

class Numbering : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};
  SelectionHost selection{&model};
  Responder responder = selection.responder(model_responder(&model));

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(load_model_json(kModel, "inline", &model, &error)) << error;
  }
  int up_to_date(int id) {
    Call call("ucmd_numbering_up_to_date");
    call[0].set<int32_t>(id);
    return call.run(responder);
  }
  int father(int id, int kind) {
    Call call("ucmd_get_object_father");
    call[0].set<int32_t>(id);
    call[1].set<int32_t>(kind);
    return call.run(responder);
  }
};

TEST_F(Numbering, APartChangedSinceTheLastNumberingIsNotUpToDate) {
  EXPECT_EQ(up_to_date(1), 1);
  EXPECT_EQ(up_to_date(2), 0);
  EXPECT_EQ(up_to_date(40), 1);  // not a part
  EXPECT_EQ(up_to_date(999), 1);
}

TEST_F(Numbering, TheFlagOutlivesAWrittenModel) {
  Model again(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(model_to_json(model), "written", &again, &error)) << error;
  EXPECT_TRUE(again.part(1)->numbering_up_to_date);
  EXPECT_FALSE(again.part(2)->numbering_up_to_date);
}

TEST_F(Numbering, CutsAndFittingsAnswerTheJointThatMadeThem) {
  EXPECT_EQ(father(40, kObjJoint), 7);  // a fitting the joint made
  EXPECT_EQ(father(50, kObjJoint), 7);  // a part cut the joint made
  EXPECT_EQ(father(41, kObjJoint), 0);  // a line cut made by hand
  EXPECT_EQ(father(41, kObjPart), 1);
}

}  // namespace
}  // namespace hostsim
