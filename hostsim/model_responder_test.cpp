// The model answering host commands as they arrive from the link: shapes from the command table, points
// in the current plane, refusals left to the caller's values.
#include "hostsim/model_responder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "hostsim/host_command_table.h"
#include "hostsim/host_conventions.h"
#include "hostsim/test_catalogue.h"
#include "hostsim/vec_for_tests.h"

namespace hostsim {
namespace model_responder_test {

// A call shaped as the table says, over buffers it owns.
struct Call {
  HostCall call;
  // Owns the bytes that the elements point into; each buffer stays where it is on the heap while
  // the list grows.
  std::vector<std::unique_ptr<std::vector<unsigned char>>> buffers;
  HostReply reply;

  // Buffers start zeroed, so an input that a test leaves out reaches the handler as 0, and a later
  // non-zero output was written by the test or the handler.
  explicit Call(const std::string& name) {
    call.name = name;
    const HostCommandSpec* spec = find_host_command(name.c_str());
    EXPECT_NE(spec, nullptr) << name;
    // EXPECT_NE notes the failure but carries on, and ASSERT cannot be used in a constructor, so a
    // name missing from the table is stopped here before spec is read.
    if (!spec) return;
    for (int i = 0; i < spec->element_count; ++i) {
      buffers.push_back(std::make_unique<std::vector<unsigned char>>(spec->elements[i].size, 0));
      call.elements.push_back(Element{spec->elements[i].kind, spec->elements[i].size, buffers.back()->data()});
    }
  }
  Element& operator[](int i) { return call.elements[i]; }
  // off is in bytes: x, y and z go to off, off + 8 and off + 16. In a point list, which starts
  // with its count, the first point is at 8 and the second at 32.
  void point(int i, const Vec& p, int off = 0) {
    call.elements[i].set(p.x, off);
    call.elements[i].set(p.y, off + 8);
    call.elements[i].set(p.z, off + 16);
  }
  Vec point_at(int i, int off = 0) {
    return Vec(call.elements[i].get<double>(off), call.elements[i].get<double>(off + 8), call.elements[i].get<double>(off + 16));
  }
  // The return value says only whether the responder took the call; success or refusal is in
  // reply.result or in a status element.
  bool run(Responder& r) { return r(call, reply); }
};

class ModelResponder : public ::testing::Test {
 protected:
  // Must stay above responder, which keeps this model's address: members are built in this order
  // and destroyed in reverse.
  Model model{&test_catalogue()};
  Responder responder = model_responder(&model);
  int rafter = 0, purlin = 0;

  // A level rafter along global y at z 3000, and a purlin along x at z 3300 that crosses over it
  // at y 2500. The coordinates expected in the tests follow from these two.
  void SetUp() override {
    Part r;
    r.profile = "IPE400";
    r.points = {{0, 0, 3000}, {0, 6000, 3000}};
    rafter = model.add_part(r);
    Part p;
    p.profile = "QELM-RON-Z20016";
    p.points = {{100, 2500, 3300}, {6100, 2500, 3300}};
    purlin = model.add_part(p);
    ASSERT_GT(rafter, 0);
    ASSERT_GT(purlin, 0);
  }

  // Work plane turned a quarter about z and moved: origin (1000, 2000, 3000), x along global y.
  void turn_plane() {
    // In this plane local x is global y - 2000, local y is 1000 - global x and local z is global z
    // - 3000. The tests' local numbers can be worked out from that: global (0, 6000, 3000) becomes
    // (4000, 1000, 0).
    Call e("ucmd_ebene");
    e.point(0, {1000, 2000, 3000});
    e.point(1, {1000, 3000, 3000});
    e.point(2, {0, 2000, 3000});
    // A value the handler does not answer, so the 0 checked below must have been written by it and
    // is not the buffer's starting zero.
    e[3].set<int32_t>(-7);
    ASSERT_TRUE(e.run(responder));
    ASSERT_EQ(e[3].get<int32_t>(), 0);
  }
};

TEST_F(ModelResponder, WorkPlaneAndCurrentSystems) {
  Call save("ucmd_get_current_system");
  ASSERT_TRUE(save.run(responder));
  int global = save.reply.result;
  EXPECT_GT(global, 0);
  turn_plane();
  // Points of the next plane are given in the current one: a second identical call moves on again.
  Call to_global("ucmd_transform_points_to_global");
  to_global[0].set<int32_t>(2);
  to_global.point(0, {0, 0, 0}, 8);
  to_global.point(0, {100, 0, 0}, 32);
  ASSERT_TRUE(to_global.run(responder));
  EXPECT_EQ(to_global.reply.result, 1);
  expect_near(to_global.point_at(0, 8), {1000, 2000, 3000});
  expect_near(to_global.point_at(0, 32), {1000, 2100, 3000});
  Call to_local("ucmd_transform_points_to_local");
  to_local[0].set<int32_t>(5000);  // more than the list holds: only its 1000 places are touched
  ASSERT_TRUE(to_local.run(responder));
  // The list was left zeroed, so this is the global origin seen from the plane: 0 - 2000, 1000 -
  // 0, 0 - 3000.
  expect_near(to_local.point_at(0, 8), {-2000, 1000, -3000});
  Call refused("ucmd_ebene");
  // Points 0 and 2 are both left at zero, so the three points all but coincide and span no plane.
  // The call is still taken; the refusal shows in element 3.
  refused.point(1, {0.001, 0, 0});  // x point on the origin
  ASSERT_TRUE(refused.run(responder));
  EXPECT_EQ(refused[3].get<int32_t>(), 1);
  // The current system is the host's own: making it current again leaves the turned plane alone.
  Call restore("ucmd_set_current_system");
  restore[0].set<int32_t>(global);
  ASSERT_TRUE(restore.run(responder));
  EXPECT_EQ(restore.reply.result, 1);
  // Had the restore put the plane back to global, this would give (1000, 2000, 3000).
  expect_near(model.plane().to_local({1000, 2000, 3000}), {0, 0, 0});
  Call bad("ucmd_set_current_system");
  bad[0].set<int32_t>(9999);
  ASSERT_TRUE(bad.run(responder));
  EXPECT_EQ(bad.reply.result, 0);
}

TEST_F(ModelResponder, PartQueriesAnswerInTheCurrentPlane) {
  turn_plane();
  Call cs("ucmd_coordsys");
  cs[0].set<int32_t>(rafter);
  ASSERT_TRUE(cs.run(responder));
  // Rafter origin (0, 0, 3000) global = (-2000, 1000, 0) local; x point (0, 6000, 3000) = (4000, 1000, 0).
  EXPECT_NEAR(cs[1].get<double>(), -2000, 1e-9);
  EXPECT_NEAR(cs[2].get<double>(), 1000, 1e-9);
  EXPECT_NEAR(cs[4].get<double>(), 4000, 1e-9);
  EXPECT_NEAR(cs[9].get<double>(), 0 + 1000, 1e-9);  // y point: 1000 up
  Call none("ucmd_coordsys");
  none[0].set<int32_t>(77);
  none[1].set<double>(42.0);
  ASSERT_TRUE(none.run(responder));
  EXPECT_EQ(none[1].get<double>(), 42.0);  // an unknown part leaves the caller's values

  Call ex("ucmd_extrema");
  ex[0].set<int32_t>(rafter);
  ex[7].set<int32_t>(-1);
  ASSERT_TRUE(ex.run(responder));
  EXPECT_EQ(ex[7].get<int32_t>(), 0);
  // The rafter runs from global y 0 to 6000; less the plane's 2000 that is -2000 to 4000.
  EXPECT_NEAR(ex[1].get<double>(), -2000, 1e-6);  // xmin
  EXPECT_NEAR(ex[2].get<double>(), 4000, 1e-6);   // xmax
  // The centre line is at global x 0, so local y 1000, and half of the 180 comes off it: 910.
  EXPECT_NEAR(ex[3].get<double>(), 1000 - 90, 1e-6);  // ymin: flanges 180 wide across
  EXPECT_NEAR(ex[6].get<double>(), 200, 1e-6);    // zmax: half the depth
  Call exbad("ucmd_approx_extrema");
  exbad[0].set<int32_t>(77);
  ASSERT_TRUE(exbad.run(responder));
  EXPECT_EQ(exbad.reply.result, 0);
  EXPECT_EQ(exbad[7].get<int32_t>(), 1);

  Call cut("ucmd_durchstosz");
  cut[0].set<int32_t>(rafter);
  // Local (500, 1000) is global x 0, y 2500, so the line runs up along the middle of the web and
  // stays in steel over the whole depth. That leaves two crossings, at the bottom and the top
  // face.
  cut.point(1, {500, 1000, -1000});  // vertical through the web at global y 1500
  cut.point(2, {500, 1000, 1000});
  ASSERT_TRUE(cut.run(responder));
  ASSERT_EQ(cut[3].get<int32_t>(), 2);
  expect_near(cut.point_at(5, 0), {500, 1000, -200});
  expect_near(cut.point_at(5, 24), {500, 1000, 200});
  // From the start at z -1000 to the lower face at z -200.
  EXPECT_NEAR(cut[4].get<double>(), 800, 1e-9);
}

TEST_F(ModelResponder, JointSystemInATurnedPlaneIsTheGlobalAnswerMoved) {
  // Global answer first (worked example: level rafter, purlin across on top).
  Call g("ucmd_get_joint_coord_system");
  g[0].set<int32_t>(rafter);
  g[1].set<int32_t>(purlin);
  g.point(3, {0, 0, 1000});
  // Run before the plane is turned, so the points in g are global and serve as the reference for
  // the second call.
  ASSERT_TRUE(g.run(responder));
  ASSERT_EQ(g.reply.result, 1);
  expect_near(g.point_at(6, 0), {0, 2500, 3300});  // on the purlin's axis above the rafter's centre line
  turn_plane();
  Call t("ucmd_get_joint_coord_system");
  t[0].set<int32_t>(rafter);
  t[1].set<int32_t>(purlin);
  t.point(3, {0, 0, 1000});  // up is a direction: the plane's move must not leak into it
  t[7].set<int32_t>(-1);
  ASSERT_TRUE(t.run(responder));
  ASSERT_EQ(t.reply.result, 1);
  EXPECT_EQ(t[7].get<int32_t>(), 0);
  // Turning the plane may change only the coordinates the answer is written in, so each of the
  // eight points must equal the reference point converted.
  for (int i = 0; i < 8; ++i) expect_near(t.point_at(6, 24 * i), model.plane().to_local(g.point_at(6, 24 * i)));
  // The four spare places must be exactly zero, hence the tolerance of 0. Converted by mistake,
  // they would read (-2000, 1000, -3000).
  for (int i = 8; i < 12; ++i) expect_near(t.point_at(6, 24 * i), {0, 0, 0}, 0);
  Call bad("ucmd_get_joint_coord_system");
  // The second part's id is left at 0 as well, so the request lacks both that part and an up
  // direction.
  bad[0].set<int32_t>(rafter);
  ASSERT_TRUE(bad.run(responder));  // zero up
  EXPECT_EQ(bad.reply.result, 0);
  EXPECT_EQ(bad[7].get<int32_t>(), 1);
  Call d("ucmd_get_detail_coord_system");
  d[0].set<int32_t>(rafter);
  // A position has to be sent in the turned plane's coordinates. It lies 500 above the rafter's
  // centre line at global y 3000, and the answer's origin comes back dropped onto that line, at z
  // 3000.
  d.point(1, model.plane().to_local({0, 3000, 3500}));
  d.point(3, {0, 0, 1000});
  ASSERT_TRUE(d.run(responder));
  ASSERT_EQ(d.reply.result, 1);
  expect_near(model.plane().to_global(d.point_at(6, 0)), {0, 3000, 3000});
}

TEST_F(ModelResponder, CatalogueVariablesMessagesAndStatus) {
  Call prof("ucmdGetProfileData");
  prof[0].set_text("QELM-RON-B20016");
  // The field at offset 8 is the caller's own and must come through a successful lookup unchanged,
  // while the one at 16 is filled from the catalogue.
  prof[1].set<double>(1000.0, 8);
  ASSERT_TRUE(prof.run(responder));
  EXPECT_EQ(prof.reply.result, 1);
  EXPECT_EQ(prof[1].get<int32_t>(0), kProfLippedC);
  EXPECT_EQ(prof[1].get<double>(16), 200.0);
  EXPECT_EQ(prof[1].get<double>(8), 1000.0);
  Call unknown("ucmdGetProfileData");
  unknown[0].set_text("NOT-A-PROFILE");
  // Offset 16 is overwritten for a known profile, so a 7 still there shows that the unknown name
  // wrote nothing.
  unknown[1].set<double>(7.0, 16);
  ASSERT_TRUE(unknown.run(responder));
  EXPECT_EQ(unknown.reply.result, 0);
  EXPECT_EQ(unknown[1].get<double>(16), 7.0);

  Call sau("ucmd_oldsau");
  sau[0].set<int32_t>(purlin);
  ASSERT_TRUE(sau.run(responder));
  EXPECT_EQ(sau[3].text(), "QELM-RON-Z20016");
  EXPECT_EQ(sau[5].get<int32_t>(), kProfZ);

  // Set but empty is a case of its own: it answers 1 and clears the old text, while QZ_PROJECT,
  // which is never set here, answers 0 and leaves the old text.
  model.set_variable("QZ_FIRM", "");
  model.set_variable("QZ_PROFDB", "C:\\profdb");
  struct {
    const char* name;
    int result;
    std::string value;
  } vars[] = {{"QZ_FIRM", 1, ""}, {"QZ_PROFDB", 1, "C:\\profdb"}, {"QZ_PROJECT", 0, "untouched"}};
  for (const auto& v : vars) {
    Call env("ucmdGetEnvironmentVariable");
    env[0].set_text(v.name);
    env[1].set_text("untouched");
    ASSERT_TRUE(env.run(responder));
    EXPECT_EQ(env.reply.result, v.result) << v.name;
    EXPECT_EQ(env[1].text(), v.value) << v.name;
  }
  Call plate("ucmd_get_plate_name");
  ASSERT_TRUE(plate.run(responder));
  EXPECT_EQ(plate[0].text(), "PL");

  Joint j;
  int jid = model.add_joint(j);
  // ucmd_set_joint_status names no joint and acts on the running one, so the joint is pushed for
  // the call and popped after it.
  model.push_running_joint(jid);
  Call st("ucmd_set_joint_status");
  st[0].set<int32_t>(2);
  ASSERT_TRUE(st.run(responder));
  model.pop_running_joint();
  EXPECT_EQ(model.joint(jid)->status, 2);
  Call msg("ucmd_message");
  msg[0].set_text("hello");
  ASSERT_TRUE(msg.run(responder));
  ASSERT_FALSE(model.messages().empty());
  // Looks for the text inside the line, because the logged line starts with the command's name.
  EXPECT_NE(model.messages().back().find("hello"), std::string::npos);
}

TEST_F(ModelResponder, LeavesOtherCommandsAndMisshapenCallsToTheCaller) {
  // In the command table but with no handler here, so the responder returns false rather than
  // taking the call and answering 0.
  Call other("ucmd_clash_checking");
  EXPECT_FALSE(other.run(responder));
  Call shaped("ucmd_coordsys");
  // The handler writes up to element 9, so a call one element short has to be turned away before
  // it runs.
  shaped.call.elements.pop_back();  // one element short
  shaped[0].set<int32_t>(rafter);
  EXPECT_FALSE(shaped.run(responder));
  // A command the table does not know could not be shaped as a call, so every name the responder
  // claims is looked up there.
  for (const std::string& n : modelled_commands()) EXPECT_NE(find_host_command(n.c_str()), nullptr) << n;
}

}  // namespace
}  // namespace hostsim

namespace hostsim {
namespace model_responder_test {

TEST_F(ModelResponder, JointAttributeSetsByNumberAndName) {
  JointAttrSet set;
  set.params.assign(kJointParamsSize, 0x11);
  set.bolts.assign(10 * kScrewParamsSize, 0);
  // The first byte of each bolt record carries its number, 0x20 to 0x29, so the checks below can
  // tell which record landed where.
  for (int i = 0; i < 10; ++i) set.bolts[i * kScrewParamsSize] = static_cast<uint8_t>(0x20 + i);
  set.weld.assign(kWeldParamsSize, 0x33);
  model.set_joint_attr_set(230000005, "default", set);

  Call two("ucmd_get_joint_attr_by_attr_name");
  two[0].set<int32_t>(230000005);
  two[1].set_text("default");
  ASSERT_TRUE(two.run(responder));
  EXPECT_EQ(two.reply.result, 1);
  EXPECT_EQ(two[2].data[100], 0x11);
  EXPECT_EQ(two[3].data[0], 0x20);  // bolt records 1 and 2
  EXPECT_EQ(two[4].data[0], 0x21);
  EXPECT_EQ(two[5].data[0], 0x33);

  Call ten("ucmd_get_joint_attr_by_attr_name_n_bolts");
  ten[0].set<int32_t>(230000005);
  ten[1].set_text("default");
  ASSERT_TRUE(ten.run(responder));
  EXPECT_EQ(ten.reply.result, 1);
  // This form answers all ten records in one block; index 9 is the last and bears 0x20 + 9 = 0x29.
  EXPECT_EQ(ten[3].data[9 * kScrewParamsSize], 0x29);

  // Another name or number: no set, records untouched.
  for (auto key : {std::make_pair(230000005, "Internal"), std::make_pair(230001005, "default")}) {
    Call miss("ucmd_get_joint_attr_by_attr_name");
    miss[0].set<int32_t>(key.first);
    miss[1].set_text(key.second);
    ASSERT_TRUE(miss.run(responder));
    EXPECT_EQ(miss.reply.result, 0);
    // Every byte of the set's params is 0x11, so a 0 here means that nothing was copied.
    EXPECT_EQ(miss[2].data[100], 0);
  }

  Call init("ucmd_initialize_joint_attributes");
  ASSERT_TRUE(init.run(responder));
  EXPECT_EQ(init[0].get<int32_t>(joint_attr::kAtab1), kUnsetInt);
  EXPECT_EQ(init[0].get<double>(joint_attr::kTj2), kUnsetDouble);
  EXPECT_EQ(init[0].data[joint_attr::kLprof], 0);
}

TEST_F(ModelResponder, LabelsAndPolygonOrientation) {
  Call push("ucmdPushObjectConnectionLabel");
  push[0].set<int32_t>(1001);
  ASSERT_TRUE(push.run(responder));
  EXPECT_EQ(model.connection_labels().size(), 1u);
  Call pop("ucmdPopObjectConnectionLabel");
  ASSERT_TRUE(pop.run(responder));
  EXPECT_EQ(pop.reply.result, 1);
  Call pop2("ucmdPopObjectConnectionLabel");
  ASSERT_TRUE(pop2.run(responder));
  // The one label is gone by now: the call is still taken, but its result says that there was
  // nothing to drop.
  EXPECT_EQ(pop2.reply.result, 0);
  Call on("ucmdEnablePolygonOrientation"), is("ucmdIsPolygonOrientationEnabled"), off("ucmdDisablePolygonOrientation");
  ASSERT_TRUE(on.run(responder));
  ASSERT_TRUE(is.run(responder));
  EXPECT_EQ(is.reply.result, 1);
  ASSERT_TRUE(off.run(responder));
  // Enabling was checked through the query command; disabling is checked on the model itself, so
  // both ways of reading the flag are covered.
  EXPECT_FALSE(model.polygon_orientation());
}

}  // namespace
}  // namespace hostsim

namespace hostsim {
namespace model_responder_test {

// Writes into a field in the middle of a larger record. The ending zero is copied too, so the
// field must have room for one byte more than the text.
void put_text(Element& e, int at, const std::string& s) { std::memcpy(e.data + at, s.c_str(), s.size() + 1); }

TEST_F(ModelResponder, CreatesBoltGroupsAndWelds) {
  Call bolts("ucmd_create_bolt");
  put_text(bolts[0], beam_rec::kMaterial, "8.8XOX");
  bolts[0].set<int32_t>(2, 8908);
  bolts[0].set<double>(12.0, 8848);
  bolts[0].set<double>(0.0, 1584);
  // Positions start at byte 1584 and lie 72 bytes apart, with y 8 bytes after x: the first is (0,
  // 0), the second (60, 10). The second therefore ends up 60 along the line, 2500 + 60 = 2560, and
  // 10 across it.
  bolts[0].set<double>(60.0, 1584 + 72);
  bolts[0].set<double>(10.0, 1592 + 72);
  // Element 1 lists the parts: their count at byte 12, then the ids from 16, 4 bytes each.
  bolts[1].set<int32_t>(2, 12);
  bolts[1].set<int32_t>(rafter, 16);
  bolts[1].set<int32_t>(purlin, 20);
  // Elements 2 and 3 give the line of the group: it starts at the first point, and the direction
  // to the second is the group's x.
  bolts.point(2, {0, 2500, 3200});
  bolts.point(3, {0, 2600, 3200});
  ASSERT_TRUE(bolts.run(responder));
  int gid = bolts.reply.result;
  ASSERT_GT(gid, 0);
  const BoltGroup& g = model.bolt_groups().at(gid);
  EXPECT_EQ(g.standard, "8.8XOX");
  ASSERT_EQ(g.positions.size(), 2u);
  expect_near(g.positions[0], {0, 2500, 3200});
  // x along the line (global y); y = z × x with z the plane's z: global -x.
  expect_near(g.positions[1], {-10, 2560, 3200});
  expect_near(g.axis, {0, 0, 1});
  Call bad("ucmd_create_bolt");
  bad[1].set<int32_t>(1, 12);
  bad[1].set<int32_t>(999, 16);
  ASSERT_TRUE(bad.run(responder));
  EXPECT_EQ(bad.reply.result, 0);
  // As a host does: a bolt of no diameter, and a hole its bolt does not pass through, are refused; a hole of 0
  // (none given) or the bolt's own size is taken. (Holes without bolts are not bolts.)
  const struct {
    double diameter, hole;
    bool made;
  } sizes[] = {{12, 0, true}, {12, 12, true}, {12, 14, true}, {0, 0, false},
               {-12, 0, false}, {-12, 2, false}, {0, 2, false}, {12, 10, false}};
  for (const auto& z : sizes) {
    // The cases share the same check lines, so a failure has to name the pair of sizes it came
    // from.
    SCOPED_TRACE(std::to_string(z.diameter) + " hole " + std::to_string(z.hole));
    Call sized("ucmd_create_bolt");
    put_text(sized[0], beam_rec::kMaterial, "8.8XOX");
    sized[0].set<int32_t>(2, 8908);
    sized[0].set<double>(z.diameter, 8848);
    sized[0].set<double>(z.hole, 8856);
    sized[1].set<int32_t>(1, 12);
    sized[1].set<int32_t>(rafter, 16);
    sized.point(2, {0, 2500, 3200});
    sized.point(3, {0, 2600, 3200});
    ASSERT_TRUE(sized.run(responder));
    // A refused size is still a call that was taken, so only the id in the result tells the cases
    // apart.
    EXPECT_EQ(sized.reply.result > 0, z.made);
  }

  Call weld("ucmd_create_welding");
  weld[1].set<int32_t>(2, 12);
  weld[1].set<int32_t>(rafter, 16);
  weld[1].set<int32_t>(purlin, 20);
  // This field comes back as the weld's size below.
  weld[0].set<double>(4.0, 6736);
  ASSERT_TRUE(weld.run(responder));
  ASSERT_GT(weld.reply.result, 0);
  const Weld& w = model.welds().at(weld.reply.result);
  EXPECT_EQ(w.size, 4.0);
  ASSERT_EQ(w.points.size(), 1u);
  // The call sends no point, so the model works one out from the parts: of the purlin's ends at x
  // 100 and x 6100, the first is nearer the rafter, which lies at x 0.
  expect_near(w.points[0], {100, 2500, 3300});  // the purlin's end nearer the rafter
}

}  // namespace
}  // namespace hostsim
