// Joint objects in the model: named attributes from the attribute record, made objects, object types and the
// joints of a part.
#include "hostsim/model_joints.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "hostsim/host_command_table.h"
#include "hostsim/host_conventions.h"
#include "hostsim/host_records.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace model_joints_test {

struct Call {
  HostCall call;
  std::vector<std::unique_ptr<std::vector<unsigned char>>> buffers;
  HostReply reply;
  explicit Call(const std::string& name) {
    call.name = name;
    const HostCommandSpec* spec = find_host_command(name.c_str());
    for (int i = 0; spec && i < spec->element_count; ++i) {
      buffers.push_back(std::make_unique<std::vector<unsigned char>>(spec->elements[i].size, 0));
      call.elements.push_back(Element{spec->elements[i].kind, spec->elements[i].size, buffers.back()->data()});
    }
  }
  Element& operator[](int i) { return call.elements[i]; }
};

class ModelJoints : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};
  Responder responder = model_responder(&model);
  int purlin = 0, tie = 0;

  void SetUp() override {
    Part p;
    p.profile = "QELM-RON-Z20016";
    p.points = {{0, 0, 0}, {6000, 0, 0}};
    purlin = model.add_part(p);
    Part t;
    t.profile = "D12";
    t.points = {{3000, -1000, 0}, {3000, 1000, 0}};
    tie = model.add_part(t);
  }
};

TEST_F(ModelJoints, SetSlotsOfTheAttributeRecordBecomeAttributes) {
  Joint j;
  j.number = 230000023;
  j.primary = purlin;
  j.secondaries = {tie, 0};
  j.attributes = unset_joint_attributes();
  int32_t cut = 1, atab1 = 4711;
  double dx = -35.5;
  std::memcpy(&j.attributes[joint_attr::kCut], &cut, 4);
  std::memcpy(&j.attributes[joint_attr::kAtab1], &atab1, 4);
  std::memcpy(&j.attributes[joint_attr::kDx], &dx, 8);
  std::memcpy(&j.attributes[joint_attr::kLprof], "T", 2);
  int id = model.add_joint(j);
  EXPECT_EQ(model.attribute(id, "cut")->i, 1);
  EXPECT_EQ(model.attribute(id, "atab1")->i, 4711);
  EXPECT_EQ(model.attribute(id, "dx")->d, -35.5);
  EXPECT_EQ(model.attribute(id, "lprof")->s, "T");
  EXPECT_EQ(model.attribute(id, "cut1"), nullptr);  // unset slot: no attribute
  EXPECT_EQ(model.attribute(id, "tj1"), nullptr);
}

// A double of the parameter record a joint was run with: its own where set, else its number's "default" attribute
// set's, else unset; a joint run without a record, or no joint, gives the default set's or unset.
TEST_F(ModelJoints, AJointsParameterIsItsRecordsOrElseItsDefaultSets) {
  auto record_with = [](int byte, double value) {
    std::vector<uint8_t> r = unset_joint_parameters();
    std::memcpy(&r[byte], &value, 8);
    return r;
  };
  JointAttrSet defaults{record_with(368, 450.0), {}, {}};
  model.set_joint_attr_set(230000004, "default", defaults);
  const struct {
    const char* what;
    int number;
    std::vector<uint8_t> params;
    double expected;
  } cases[] = {{"its own", 230000004, record_with(368, 100.0), 100.0},
               {"unset in its own: the default set's", 230000004, record_with(376, 1.0), 450.0},
               {"run without a record: the default set's", 230000004, {}, 450.0},
               {"no default set for its number", 230000120, record_with(376, 1.0), kUnsetDouble}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Joint j;
    j.number = c.number;
    j.primary = purlin;
    j.params = c.params;
    EXPECT_EQ(model.joint_parameter(model.add_joint(j), 368), c.expected);
  }
  EXPECT_EQ(model.joint_parameter(purlin, 368), kUnsetDouble);
}

// An int of that record the same way: its own where set, else the default set's, else unset.
TEST_F(ModelJoints, AJointsIntParameterIsItsRecordsOrElseItsDefaultSets) {
  auto record_with = [](int byte, int32_t value) {
    std::vector<uint8_t> r = unset_joint_parameters();
    std::memcpy(&r[byte], &value, 4);
    return r;
  };
  model.set_joint_attr_set(230000106, "default", JointAttrSet{record_with(40, 1), {}, {}});
  const struct {
    const char* what;
    int number;
    std::vector<uint8_t> params;
    int expected;
  } cases[] = {{"its own", 230000106, record_with(40, 0), 0},
               {"unset in its own: the default set's", 230000106, record_with(36, 2), 1},
               {"run without a record: the default set's", 230000106, {}, 1},
               {"no default set for its number", 230000110, record_with(36, 2), kUnsetInt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Joint j;
    j.number = c.number;
    j.primary = purlin;
    j.params = c.params;
    EXPECT_EQ(model.joint_parameter_int(model.add_joint(j), 40), c.expected);
  }
  EXPECT_EQ(model.joint_parameter_int(purlin, 40), kUnsetInt);
}

TEST_F(ModelJoints, MadeObjectsTypesAndAPartsJoints) {
  Joint j;
  j.number = 230000023;
  j.primary = purlin;
  j.secondaries = {tie};
  int id = model.add_joint(j);
  model.push_running_joint(id);
  Part plate;
  plate.profile = "PL100*5";
  plate.points = {{2900, 0, 100}, {3100, 0, 100}};
  int made = model.add_part(plate);
  model.pop_running_joint();

  Call kids("ucmd_get_object_children");
  kids[0].set<int32_t>(id);
  kids[1].set<int32_t>(kObjJoint);
  ASSERT_TRUE(responder(kids.call, kids.reply));
  EXPECT_EQ(kids.reply.result, 1);
  EXPECT_EQ(kids[2].get<int32_t>(0), 1);
  EXPECT_EQ(kids[2].get<int32_t>(4), made);
  Call none("ucmd_get_object_children");
  none[0].set<int32_t>(purlin);
  none[1].set<int32_t>(kObjJoint);
  ASSERT_TRUE(responder(none.call, none.reply));
  EXPECT_EQ(none.reply.result, 0);

  Call joints("ucmd_get_part_joints");
  joints[0].set<int32_t>(tie);
  ASSERT_TRUE(responder(joints.call, joints.reply));
  EXPECT_EQ(joints[1].get<int32_t>(), 1);
  EXPECT_EQ(joints[2].get<int32_t>(4), id);

  for (auto expect : {std::make_pair(purlin, int(kObjPart)), std::make_pair(id, int(kObjJoint)), std::make_pair(999, 0)}) {
    Call t("ucmd_get_object_type");
    t[0].set<int32_t>(expect.first);
    ASSERT_TRUE(responder(t.call, t.reply));
    EXPECT_EQ(t[1].get<int32_t>(), expect.second);
    EXPECT_EQ(t.reply.result, expect.second ? 1 : 0);
  }
}

// Deleting a joint takes what it made with it, a sub-joint it made and that one's objects too; its main and
// secondary parts stay.
TEST_F(ModelJoints, DeletingAJointRemovesWhatItMadeButNotItsParts) {
  auto plate_at = [this](double x) {
    Part plate;
    plate.profile = "PL100*5";
    plate.points = {{x, 0, 100}, {x + 200, 0, 100}};
    return model.add_part(plate);
  };
  auto joint_on = [this]() {
    Joint j;
    j.number = 230000023;
    j.primary = purlin;
    j.secondaries = {tie};
    return model.add_joint(j);
  };
  const int outer = joint_on();
  model.push_running_joint(outer);
  const int plate = plate_at(2900);
  BoltGroup holes;
  holes.parts = {purlin};
  holes.positions = {{3000, 0, 0}};
  const int group = model.add_bolt_group(holes);
  const int inner = joint_on();
  model.push_running_joint(inner);
  const int innerPlate = plate_at(3500);
  model.pop_running_joint();
  model.pop_running_joint();
  ASSERT_NE(model.joint(outer), nullptr);
  ASSERT_EQ(model.joint(outer)->created, (std::vector<int>{plate, group, inner}));

  EXPECT_TRUE(model.remove_object(outer));
  EXPECT_EQ(model.joint(outer), nullptr);
  EXPECT_EQ(model.joint(inner), nullptr);
  EXPECT_EQ(model.part(plate), nullptr);
  EXPECT_EQ(model.part(innerPlate), nullptr);
  EXPECT_EQ(model.bolt_group(group), nullptr);
  EXPECT_NE(model.part(purlin), nullptr);
  EXPECT_NE(model.part(tie), nullptr);
}

// A joint run again loses what it made; what it makes anew takes back those ids in order with their user
// attributes, and an id it does not make again loses them.
TEST_F(ModelJoints, AJointRunAgainGivesItsObjectsTheirIdsAndAttributesBack) {
  Joint j;
  j.number = 230000027;
  j.primary = purlin;
  j.secondaries = {tie};
  const int id = model.add_joint(j);
  auto make_plate = [this](double x) {
    Part plate;
    plate.profile = "PL100*5";
    plate.points = {{x, 0, 100}, {x + 200, 0, 100}};
    return model.add_part(plate);
  };
  model.push_running_joint(id);
  const int first = make_plate(0), second = make_plate(1000), third = make_plate(2000);
  model.pop_running_joint();
  AttrValue v;
  v.kind = AttrValue::Double;
  v.d = 93;
  model.set_attribute(first, "Dim_E", v);
  model.set_attribute(third, "Dim_E", v);

  EXPECT_FALSE(model.start_rerun(purlin));  // not a joint
  ASSERT_TRUE(model.start_rerun(id));
  EXPECT_EQ(model.part(first), nullptr);
  EXPECT_TRUE(model.joint(id)->created.empty());
  model.push_running_joint(id);
  EXPECT_EQ(make_plate(500), first);
  EXPECT_EQ(make_plate(1500), second);
  model.pop_running_joint();
  model.end_rerun();
  EXPECT_EQ(model.joint(id)->created, (std::vector<int>{first, second}));
  ASSERT_NE(model.attribute(first, "Dim_E"), nullptr);
  EXPECT_EQ(model.attribute(first, "Dim_E")->d, 93);
  EXPECT_EQ(model.attribute(third, "Dim_E"), nullptr);
  EXPECT_EQ(model.part(third), nullptr);
  // Afterwards ids are new again.
  EXPECT_GT(make_plate(3000), third);
}

}  // namespace
}  // namespace hostsim
