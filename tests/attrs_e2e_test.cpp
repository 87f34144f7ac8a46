// Attributes, welds, selection and macro input end to end: hostsim (its
// model, the joint-run answers, attributes, weld records and the selection)
// drives the joints harness over the real link.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_responder.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"
#include "hostsim/weld_host.h"
#include "tests/harness/joints_harness_path.h"

namespace attrs_e2e_test {

using hostsim::Vec;

// Runs the harness as a separate process against one simulated model, then checks both what the
// process printed and what the run left in the model. The fixture starts a fresh session for each
// test and stops it afterwards, expecting exit status 0. This base is added to a small number to
// name the joint or macro to run, as 230000160 and 230000092 below.
constexpr int kApp = 230000000;

class AttrsEndToEnd : public ::testing::Test {
 protected:
  // Declared first because the hosts below take its address: members are destroyed in reverse
  // order, so the model outlives them all.
  hostsim::Model model{&hostsim::test_catalogue()};
  hostsim::AttributeHost attributes{&model};
  hostsim::WeldHost welds{&model};
  hostsim::SelectionHost selection{&model};
  std::unique_ptr<hostsim::Session> session;
  // Built on a reference to the session, so it stands after it and is destroyed before it.
  std::unique_ptr<hostsim::JointHost> host;

  void SetUp() override {
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    // The responders nest, each built around the next: joints outermost, then attributes, welds
    // and selection, with the plain model innermost.
    session->set_responder(hostsim::table_responder(host->responder(
        attributes.responder(welds.responder(selection.responder(hostsim::model_responder(&model)))))));
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(session->start());
  }
  void TearDown() override {
    if (session) {
      EXPECT_EQ(session->stop(), 0);
    }
  }
  int beam(const std::string& profile, Vec a, Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    return model.add_part(p);
  }
  std::string out() const { return session->process_stdout(); }
  // Searches all the output so far; the line end in the texts sought keeps "size=3" from matching
  // "size=30".
  bool printed(const std::string& text) const { return out().find(text) != std::string::npos; }
};

TEST_F(AttrsEndToEnd, JointWeldsFromItsSlotAndWritesAttributes) {
  const int rafter = beam("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int cleat = beam("IPE200", {0, 3000, 0}, {1000, 3000, 0});
  hostsim::AttrValue prefix;
  prefix.kind = hostsim::AttrValue::Text;
  prefix.s = "CR";
  model.set_attribute(rafter, "POS_PREFIX", prefix);
  auto r = std::make_unique<hostsim::JointRequest>();
  r->joint.ints[1] = rafter;
  r->joint.ints[2] = cleat;
  r->joint.ints[12] = 1;
  r->number = kApp + 160;
  r->mode = 1;
  // The unset calls come before the values below, which they would otherwise overwrite.
  hostsim::unset_parameters(&r->parameters);
  for (auto& s : r->screws) hostsim::unset_screw(&s);
  hostsim::unset_weld(&r->weld);
  r->parameters.ints[0] = 4;  // weld direction -y
  r->parameters.doubles[0] = 8;
  r->parameters.doubles[1] = 5;
  r->weld.type[0] = 10;  // size unset: ceil(5 / 2) = 3
  EXPECT_EQ(host->run(*r).result, 1) << out();
  EXPECT_TRUE(printed("weld made=1 size=3\n")) << out();
  EXPECT_TRUE(printed("attribute read=1 text=Z20016\n")) << out();
  EXPECT_TRUE(printed("position=CR\\1\n")) << out();
  // Fatal, because the next line dereferences the first weld.
  ASSERT_EQ(model.welds().size(), 1u);
  const hostsim::Weld& w = model.welds().begin()->second;
  EXPECT_EQ(w.main_part, rafter);
  EXPECT_EQ(w.secondary_part, cleat);
  EXPECT_EQ(w.size, 3.0);
  double direction_y = 0;
  ASSERT_EQ(w.record.size(), 6808u);
  // The record is read as raw bytes: y is the second double of the direction at 6592, so bytes
  // 6600 to 6607, within the 6808 just checked.
  std::memcpy(&direction_y, w.record.data() + 6592 + 8, 8);
  EXPECT_EQ(direction_y, -1000.0);
  ASSERT_NE(model.attribute(cleat, "PurlinProf"), nullptr);
  EXPECT_EQ(model.attribute(cleat, "PurlinProf")->s, "Z20016");
}

TEST_F(AttrsEndToEnd, MacroReadsItsInputsAndTheWholeSelection) {
  const int point = model.add_point({10, 20, 30});
  hostsim::MacroInput objects;
  objects.kind = 4;
  objects.items = {4001, 4002, 4003};
  hostsim::MacroInput picked;
  picked.kind = 1;
  picked.items = {point};
  model.macro_inputs() = {objects, picked};
  // The ids run from 50000 to 50000 + 24999 = 74999, the last one the macro must print, so a
  // selection cut short would show.
  for (int i = 0; i < 25000; ++i) model.selection().push_back(50000 + i);
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  const int number = kApp + 92, macro_id = 777;
  std::memcpy(args[0].bytes.data(), &macro_id, 4);
  // The macro's number goes 16 bytes into the same argument whose first four bytes hold the id.
  std::memcpy(args[0].bytes.data() + 16, &number, 4);
  EXPECT_EQ(session->call("mcmd_run_macro", args).result, 25000) << out();
  EXPECT_TRUE(printed("macro92 objects=3 first=4001 point=1 10,20,30\n")) << out();
  EXPECT_TRUE(printed("macro92 selected=25000 last=74999\n")) << out();
  // The selection must have been fetched in three parts, so the count and last id above also cover
  // the joining of pages.
  EXPECT_EQ(selection.pages(), 3);
}

}  // namespace
