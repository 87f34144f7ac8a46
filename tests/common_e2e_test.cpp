// The cold-rolled common services inside a joint run on the sample model
// twin_purlins.json: joint 109 created as a sub-joint in the host model with
// the bytes of its attribute record, a refused creation, and the debug bars
// in the model and its picture.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/model_svg.h"
#include "hostsim/part_creation.h"
#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_parts.h"
#include "tests/harness/joints_harness_path.h"

namespace {

// Each test gets the sample model freshly loaded, runs one harness joint in a process of its own,
// and then checks both what that process printed and what its requests changed in the model. The
// fixture's hosts and the chained responders all work on that one model, so whatever a joint
// creates can be looked up there once run returns. SetUp starts the session before any test body
// calls run, and TearDown stops it and expects exit status 0.
class CommonOnSample : public ::testing::Test {
 protected:
  // Declared ahead of the session and the hosts: members are destroyed in reverse order, so the
  // model outlives everything that was given a pointer or reference to it.
  hostsim::Model model{&hostsim::test_catalogue()};
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<hostsim::JointHost> host;
  std::unique_ptr<hostsim::AttributeHost> attributes;
  std::unique_ptr<hostsim::PartCreationHost> parts;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(hostsim::load_model_file(hostsim::source_dir() + "/testdata/models/twin_purlins.json", &model, &error))
        << error;
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    attributes = std::make_unique<hostsim::AttributeHost>(&model);
    parts = std::make_unique<hostsim::PartCreationHost>(&model);
    // Built from the inside out: the model's responder goes to the parts host, the result to the
    // attribute host, and that to the joint host, which ends up outermost. It is installed before
    // start, so the process finds it in place from its first request.
    session->set_responder(hostsim::table_responder(
        host->responder(attributes->responder(parts->responder(hostsim::model_responder(&model))))));
    ASSERT_TRUE(session->start());
  }
  void TearDown() override { EXPECT_EQ(session->stop(), 0); }

  // Runs harness joint n as the joint object `object` on primary and secondaries.
  int run(int n, int object, int primary, std::vector<int> secondaries, const qz_joint_parameters_s* parameters) {
    // Element 0 is read unchecked, so the list must name at least one secondary. With n = 161 the
    // joint number is 230000161.
    auto r = e2e::joint_request(primary, secondaries[0], 230000000 + n, 1);
    r->joint.ints[0] = object;
    // The first secondary went in above, the others follow from ints[3]: {1011, 1012} gives
    // ints[3] = 1012 and a count of 2 in ints[12]. More than ten would run into the count.
    for (size_t i = 1; i < secondaries.size(); ++i) r->joint.ints[2 + i] = secondaries[i];
    r->joint.ints[12] = static_cast<int>(secondaries.size());
    if (parameters) r->parameters = *parameters;
    const auto result = host->run(*r);
    // EXPECT, because ASSERT returns without a value and cannot stand in a function returning int.
    EXPECT_TRUE(result.replied);
    return result.result;
  }
  std::string out() const { return session->process_stdout(); }
};

// Copies the bytes out, since an offset need not be aligned for T. Nothing checks the range, so
// callers assert the record's size first.
template <class T>
T at(const std::vector<uint8_t>& record, size_t offset) {
  T v{};
  std::memcpy(&v, record.data() + offset, sizeof v);
  return v;
}

TEST_F(CommonOnSample, Joint109IsCreatedWithTheRecordBytesOfItsCaller) {
  hostsim::Joint holder;
  holder.number = 230000161;
  holder.name = "HOLDER";
  const int object = model.add_joint(holder);
  hostsim::AttrValue group;
  group.i = 4;
  model.set_attribute(object, "group", group);
  qz_joint_parameters_s parameters;
  hostsim::unset_parameters(&parameters);
  parameters.ints[1] = 77;  // the value
  parameters.doubles[33] = 1.5;  // bytes 432, 440, 448
  parameters.doubles[34] = 2.5;
  parameters.doubles[35] = 3.5;
  // With doubles[33] at byte 432, doubles[29] covers 400 to 407, so this sets a single byte inside
  // it.
  reinterpret_cast<unsigned char*>(&parameters)[405] = 'K';
  const size_t joints_before = model.joints().size();
  EXPECT_EQ(run(161, object, 1001, {1011, 1012}, &parameters), 1);
  EXPECT_NE(out().find("internal=1\n"), std::string::npos) << out();
  ASSERT_EQ(model.joints().size(), joints_before + 1);
  const hostsim::Joint* made = nullptr;
  // The holder is in the map too, but under 230000161, so the number tells the two apart.
  for (const auto& kv : model.joints())
    if (kv.second.number == 230000109) made = &kv.second;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->primary, 1001);
  EXPECT_EQ(made->secondaries, (std::vector<int>{1011, 1012}));
  EXPECT_EQ(made->name, "Internal");
  EXPECT_EQ(made->position_type, 2);
  ASSERT_EQ(made->record.size(), 1048u);
  // Up along y of the work plane, the joint's own system, whose y points up.
  EXPECT_EQ(at<double>(made->record, 1024 + 8), 1000.0);
  // The plane's y is global z here; the tolerance allows for rounding in the conversion.
  EXPECT_NEAR(made->up.z, 1000, 1e-9);
  EXPECT_EQ(at<int32_t>(made->record, 4 * 13), 4);  // the user group
  ASSERT_EQ(made->attributes.size(), 13320u);
  EXPECT_EQ(at<int32_t>(made->attributes, 16), object);
  EXPECT_EQ(at<int32_t>(made->attributes, 124), 77);
  EXPECT_EQ(at<double>(made->attributes, 3504), 1.5);
  EXPECT_EQ(at<double>(made->attributes, 3512), 2.5);
  EXPECT_EQ(at<double>(made->attributes, 3520), 3.5);
  EXPECT_EQ(made->attributes[5876], 'K');
  // The host ran the new joint at once, nested in its creation.
  bool nested = false;
  // rfind from position 0 matches only at the start, so this is a prefix test.
  for (const std::string& e : host->events()) nested = nested || e.rfind("sub-joint", 0) == 0;
  EXPECT_TRUE(nested);
}

TEST_F(CommonOnSample, ARefusedCreationPrintsJointFailedAndMakesNothing) {
  const size_t joints_before = model.joints().size();
  // A point object is no part to hang a joint on: the host refuses.
  qz_joint_parameters_s parameters;
  hostsim::unset_parameters(&parameters);
  parameters.ints[2] = 2001;
  // A refusal still has to come back as a reply: run expects one, and the result is 0.
  EXPECT_EQ(run(161, 0, 1001, {1011}, &parameters), 0);
  EXPECT_NE(out().find("Joint FAILED.\ninternal=0\n"), std::string::npos) << out();
  EXPECT_EQ(model.joints().size(), joints_before);
}

TEST_F(CommonOnSample, DebugBarsStandInTheModelAndThePicture) {
  const size_t parts_before = model.parts().size();
  EXPECT_EQ(run(162, 0, 1001, {1011}, nullptr), 1);
  EXPECT_NE(out().find("bars=1 1\n"), std::string::npos) << out();
  // One for each of the three axes and one between two points.
  ASSERT_EQ(model.parts().size(), parts_before + 4);
  struct Bar {
    const char* name;
    const char* klass;
    hostsim::Vec a, b;
  } bars[] = {{"x_ax", "3", {0, 0, 0}, {1000, 0, 0}},
              {"y_ax", "0", {0, 0, 0}, {0, 1000, 0}},
              {"z_ax", "7", {0, 0, 0}, {0, 0, 1000}},
              {"between", "5", {3000, 500, 3400}, {3000, 1500, 3400}}};
  for (const Bar& bar : bars) {
    const hostsim::Part* found = nullptr;
    for (const auto& kv : model.parts())
      if (kv.second.name == bar.name) found = &kv.second;
    ASSERT_NE(found, nullptr) << bar.name;
    EXPECT_EQ(found->profile, "D10");
    EXPECT_EQ(found->material, "FE50");
    EXPECT_EQ(found->klass, bar.klass);
    EXPECT_EQ(found->pos.in_plane, 2);  // RE
    EXPECT_EQ(found->pos.rotation, 1);  // OB
    EXPECT_EQ(found->pos.depth, 0);     // MI
    ASSERT_EQ(found->points.size(), 2u);
    EXPECT_EQ(found->points[0], bar.a) << bar.name;
    EXPECT_EQ(found->points[1], bar.b) << bar.name;
  }
  TempDirForTests dir;
  std::string error;
  ASSERT_TRUE(hostsim::write_model_svg(model, "debug bars", dir.file("bars.svg"), &error)) << error;
  std::stringstream svg;
  // The temporary stream lives to the end of the full expression, long enough for its buffer to be
  // copied.
  svg << std::ifstream(dir.file("bars.svg")).rdbuf();
  EXPECT_NE(svg.str().find("D10"), std::string::npos);
}

}  // namespace
