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

  // A parameter record with one value at its byte, the rest unset.
  template <typename T>
  static std::vector<uint8_t> record_with(int byte, T value) {
    std::vector<uint8_t> r = unset_joint_parameters();
    std::memcpy(&r[byte], &value, sizeof value);
    return r;
  }

  // `read` of a joint of `number` at `byte`: its own value where its record sets it, else the "default" attribute
  // set's (which holds `fallback` there), else `unset` (a number with no default set, or no joint). `other_byte`
  // is a byte the records set instead, to leave `byte` unset in them.
  template <typename T>
  void check_own_else_default(int number, int number_without_defaults, int byte, int other_byte, T own, T fallback,
                              T unset, T (Model::*read)(int, int) const) {
    model.set_joint_attr_set(number, "default", JointAttrSet{record_with(byte, fallback), {}, {}});
    const struct {
      const char* what;
      int number;
      std::vector<uint8_t> params;
      T expected;
    } cases[] = {{"its own", number, record_with(byte, own), own},
                 {"unset in its own: the default set's", number, record_with(other_byte, T(1)), fallback},
                 {"run without a record: the default set's", number, {}, fallback},
                 {"no default set for its number", number_without_defaults, record_with(other_byte, T(1)), unset}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      Joint j;
      j.number = c.number;
      j.primary = purlin;
      j.params = c.params;
      EXPECT_EQ((model.*read)(model.add_joint(j), byte), c.expected);
    }
    EXPECT_EQ((model.*read)(purlin, byte), unset);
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
  check_own_else_default<double>(230000004, 230000120, 368, 376, 100.0, 450.0, kUnsetDouble,
                                 &Model::joint_parameter);
}

// An int of that record the same way: its own where set, else the default set's, else unset.
TEST_F(ModelJoints, AJointsIntParameterIsItsRecordsOrElseItsDefaultSets) {
  check_own_else_default<int32_t>(230000106, 230000110, 40, 36, 0, 1, kUnsetInt, &Model::joint_parameter_int);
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
