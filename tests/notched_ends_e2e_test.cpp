// The notched end joint 20, detail 3 and the end cleat detail 4 end to end: hostsim runs the sample model
// testdata/models/notched_ends.json, and variants of it written here, in the real process (its working folder a
// temporary one, where the trace log lands), and the model after the run is compared with values worked out by
// hand.
//
// The geometry every expectation below comes from. Support 1001 QELM-RON-B30025 (type 16: depth 300, width 88,
// wall 2.5, lip 24) along global y at x = 0, its system x = +y, y = +z, z = +x: the web on global x -44..-41.5,
// the flanges at z = +-150 open toward +x. Its twin 1002 runs the other way at x = -88, web to web. Member 1011
// QELM-RON-B20520 (depth 205, width 70, wall 2.0) from (-31.2, 0, 47.5) to (3000, 0, 47.5): its top level with
// the support's, its system x = +x, y = +z, z = -y, its web on y 33..35. Its twin 1012 runs back from x = 3000 at
// y = 70, its web on y 35..37.
// Joint 20: the joint origin is where the member's axis enters the support, the web's inner face x = -41.5, the
// joint x along +x. The setting is derived: the member's end 10.3 beyond the origin gives 10.3 - ceil(9.25) = 0.3,
// so both ends are fitted at global x = -41.2. Default notch lengths: beam to beam, the support's origin not on
// the joint origin's face, the member's far end on +z: top 150 > 150 - 24 notched (123), bottom -150 + 24 > -55
// not (11).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/host_records.h"
#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/support/expect_bolt_group.h"

namespace notched_ends_e2e_test {

constexpr int kJoint20 = 230000020, kJoint22 = 230000022, kDetail3 = 230001003, kDetail4 = 230001004;
constexpr int kSupport = 1001, kSupportTwin = 1002, kMember = 1011, kMemberTwin = 1012;
constexpr double kTol = 1e-6;

using e2e::slurp;

// One run: hostsim's status and output, the model after it and what the run made.
struct EndRun {
  int status = -1;
  std::string out, err, log;  // log: the trace log after the run
  std::unique_ptr<hostsim::Model> after;
  std::vector<const hostsim::Part*> parts;
  std::vector<const hostsim::BoltGroup*> groups;
  int joint_id = 0;

  bool saw(const std::string& text) const { return out.find(text) != std::string::npos; }
  bool message(int number) const {
    for (const std::string& line : after->messages())
      if (line.find("joint_msg_" + std::to_string(number)) != std::string::npos) return true;
    return false;
  }
  double attribute(int part, const std::string& name) const {
    const hostsim::AttrValue* v = after->attribute(part, name);
    return v && v->kind == hostsim::AttrValue::Double ? v->d : v && v->kind == hostsim::AttrValue::Int ? v->i : -1;
  }
  std::string text(int part, const std::string& name) const {
    const hostsim::AttrValue* v = after->attribute(part, name);
    return v && v->kind == hostsim::AttrValue::Text ? v->s : "(none)";
  }
};

// A record field for a request: {"at": byte, "int" | "double": value}.
struct Field {
  int at;
  bool is_int;
  double value;
};
Field I(int at, int v) { return {at, true, double(v)}; }
Field D(int at, double v) { return {at, false, v}; }

class NotchedEnds : public ::testing::Test {
 protected:
  std::string src = e2e::source_dir();
  std::string bin = e2e::bin_dir();
  TempDirForTests tmp;
  std::string dir = tmp.path();
  hostsim::ProfileCatalogue cat;

  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    std::string err;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
  }

  std::unique_ptr<hostsim::Model> sample() {
    auto m = std::make_unique<hostsim::Model>(&cat);
    std::string err;
    EXPECT_TRUE(hostsim::load_model_file(src + "/testdata/models/notched_ends.json", m.get(), &err)) << err;
    return m;
  }

  // The request of the model replaced by one for `number` with the records given (the rest unset).
  static void request(hostsim::Model* m, int number, int primary, std::vector<int> secondaries,
                      const std::vector<Field>& params, const std::vector<Field>& bolt, int mode = 1,
                      hostsim::Vec at = {0, 0, 0}) {
    hostsim::Request q;
    q.number = number;
    q.primary = primary;
    q.secondaries = std::move(secondaries);
    q.mode = mode;
    q.at = at;
    q.records.params = hostsim::unset_joint_parameters();
    for (const Field& f : params) put(&q.records.params, f);
    for (int i = 0; i < 10; ++i) {
      std::vector<uint8_t> one = hostsim::unset_screw_parameters();
      q.records.bolts.insert(q.records.bolts.end(), one.begin(), one.end());
    }
    for (const Field& f : bolt) put(&q.records.bolts, f);
    m->requests().clear();
    m->requests().push_back(q);
  }
  static void put(std::vector<uint8_t>* r, const Field& f) {
    if (f.is_int) {
      const int32_t v = static_cast<int32_t>(f.value);
      std::memcpy(r->data() + f.at, &v, sizeof v);
    } else {
      std::memcpy(r->data() + f.at, &f.value, sizeof f.value);
    }
  }

  EndRun run(const hostsim::Model& m, const char* log_name = "Kantrel.log") {
    std::string err;
    const std::string model = dir + "/model.json", after = dir + "/after.json";
    EXPECT_TRUE(hostsim::write_model_file(m, model, &err)) << err;
    std::filesystem::remove(after);
    const std::string cmd = "cd '" + dir + "' && '" + e2e::hostsim_program() + "' --program '" + bin + "/joints' --catalogue '" +
                            src + "/testdata/hostsim/profiles.txt' --model '" + model + "' --out-model '" + after +
                            "' --folder '" + dir + "' >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    const int rc = e2e::shell(cmd);
    EndRun r;
    r.status = rc;
    r.out = slurp(dir + "/out.txt");
    r.err = slurp(dir + "/err.txt");
    // The log is written in text mode: its lines end in CR LF.
    r.log = e2e::slurp_bytes(dir + "/" + log_name);
    EXPECT_TRUE(r.log.find('\n') == std::string::npos || r.log.find("\r\n") != std::string::npos);
    r.log.erase(std::remove(r.log.begin(), r.log.end(), '\r'), r.log.end());
    r.after = std::make_unique<hostsim::Model>(&cat);
    EXPECT_TRUE(hostsim::load_model_file(after, r.after.get(), &err)) << err;
    EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("not modelled"), std::string::npos) << r.out;
    for (const auto& kv : r.after->joints()) {
      r.joint_id = kv.first;
      for (int id : kv.second.created) {
        if (const hostsim::Part* p = r.after->part(id)) r.parts.push_back(p);
        if (r.after->bolt_groups().count(id)) r.groups.push_back(&r.after->bolt_groups().at(id));
      }
    }
    return r;
  }

  // The joint-20 records of the sample: M12 "8.8XOX", arrangement 0, return 60, rows from the top, bolt line 30
  // from the web face.
  static std::vector<Field> Params(std::vector<Field> more = {}) {
    std::vector<Field> p = {I(4, 0), I(8, 1), D(168, 0), D(176, 0), D(392, 60)};
    p.insert(p.end(), more.begin(), more.end());
    return p;
  }
  static std::vector<Field> Bolt() { return {I(16, 1), D(88, 30)}; }

  static void expect_plate(const hostsim::Part& p, const char* profile, double x, double y) {
    EXPECT_EQ(p.name, "PLATE");
    EXPECT_EQ(p.profile, profile);
    ASSERT_EQ(p.points.size(), 2u);
    // From the bottom notch up to the top notch: z -55 + 25 to 150 - 25.
    EXPECT_LT(hostsim::norm(p.points[0] - hostsim::Vec(x, y, -30)), kTol);
    EXPECT_LT(hostsim::norm(p.points[1] - hostsim::Vec(x, y, 125)), kTol);
  }
  static void expect_no_notch_cutters(const EndRun& r) {
    for (const auto& kv : r.after->parts()) EXPECT_NE(kv.second.name, "NOTCH") << kv.first;
  }
  // The six sizes and the joint id of one member end. The host keeps attribute names to 19 characters:
  // "...BottomNotchLen" and "...BottomNotchDepth2" are stored as "...BottomNotchLe" and "...BottomNotchDe".
  static void expect_end_attributes(const EndRun& r, int part, const std::string& end, double ret, double top_len,
                                    double bottom_len) {
    SCOPED_TRACE(std::to_string(part) + " " + end);
    EXPECT_EQ(r.attribute(part, end + "Return"), ret);
    EXPECT_EQ(r.attribute(part, end + "TopNotchLen"), top_len);
    EXPECT_EQ(r.attribute(part, end + "TopNotchDepth"), 25);
    EXPECT_EQ(r.attribute(part, end + "BottomNotchLe"), bottom_len);
    EXPECT_EQ(r.attribute(part, end + "BottomNotchDe"), 25);
    EXPECT_EQ(r.attribute(part, end + "InOut"), 1);
    EXPECT_EQ(r.attribute(part, std::string("Joint ID ") + (end == "Point0" ? "0" : "1")), r.joint_id);
  }
};

// Joint 20 on the sample: both ends fitted at x = -41.2, returns 60 - 2.0 wide on the webs' inner faces (InOut 1:
// the member has a twin), the notches cut and their cutters gone, each end bolted through itself, the support and
// its twin: rows from the top at 50, 100, 150 (the fourth, 200, is not above 205 - 25), 30 from the web's outer
// face (y 35) toward the member: y 5 for the member, 65 for the twin. M12 in 14 mm holes.
TEST_F(NotchedEnds, Joint20WithTwinsOnATwinnedSupport) {
  auto m = sample();
  request(m.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  const EndRun r = run(*m);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
  std::vector<const hostsim::Part*> plates;
  for (const hostsim::Part* p : r.parts)
    if (p->name == "PLATE") plates.push_back(p);
  ASSERT_EQ(plates.size(), 2u);
  expect_plate(*plates[0], "PL58*2", -41.2, 33);
  expect_plate(*plates[1], "PL58*2", -41.2, 37);
  expect_no_notch_cutters(r);
  ASSERT_EQ(r.groups.size(), 2u);
  auto bolts_at = [](double y) {
    return std::vector<hostsim::Vec>{{-41.2, y, 100}, {-41.2, y, 50}, {-41.2, y, 0}};
  };
  qz_test::expect_bolt_group(*r.groups[0], {110, 12, 14, 100, {kMember, kSupport, kSupportTwin}, bolts_at(5)});
  qz_test::expect_bolt_group(*r.groups[1], {110, 12, 14, 100, {kMemberTwin, kSupport, kSupportTwin}, bolts_at(65)});
  EXPECT_EQ(r.groups[0]->standard, "8.8XOX");
  // The member's end is its start (Point0), the twin's its far end (Point1).
  expect_end_attributes(r, kMember, "Point0", 60, 123, 11);
  expect_end_attributes(r, kMemberTwin, "Point1", 60, 123, 11);
  // The trace: the two notch-length cases, the parts behind each end and a bolt block per end.
  EXPECT_EQ(r.log.rfind("Member is Beam to Beam ( Web )\nMember is Beam to Beam ( Web )\n"
                        "Part [ 1 ] = 1011\nPart [ 2 ] = 1001\nPart [ 3 ] = 1002\nBolt Positions\n--------------\n\n"
                        "Line Point 1 Coords (x,y,z) = 0.000000,102.500000,-35.000000\n"
                        "Line Point 2 Coords (x,y,z) = 0.000000,-102.500000,-35.000000\n\n"
                        "Bolt Position (y,z) = 0.000000,30.000000\n     Coords   (y,z) = 52.500000,-5.000000\n",
                        0),
            0u)
      << r.log;
  EXPECT_NE(r.log.find("Bolt 3 Passes Through :- \n    Part = 1011\n    Part = 1001\n    Part = 1002\n"),
            std::string::npos);
  EXPECT_NE(r.log.find("Part [ 1 ] = 1012\nPart [ 2 ] = 1001\nPart [ 3 ] = 1002\n"), std::string::npos);

  // A second run appends its trace after the first.
  auto again = sample();
  request(again.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  const EndRun second = run(*again);
  EXPECT_EQ(second.log.substr(0, r.log.size()), r.log);
  EXPECT_EQ(second.log.size(), 2 * r.log.size());
}

// The support's twin (named by the host's twin list) lowered 60: 90 down to -210, so the bolts' axes at z 50 and 0
// pass through it and the one at z 100 does not. Each end gets a group of the two through all three parts and a
// second group of the third bolt through the member and the support; the third split, on the support and its
// twin with the bolts the second kept, makes nothing.
TEST_F(NotchedEnds, Joint20SplitsTheBoltsByThePartsTheyPass) {
  auto m = sample();
  for (hostsim::Vec& p : m->part(kSupportTwin)->points) p.z -= 60;
  m->twin_pairs().push_back({kSupport, kSupportTwin, false});
  request(m.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  const EndRun r = run(*m);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_EQ(r.groups.size(), 4u);
  for (int end = 0; end < 2; ++end) {
    const int member = end == 0 ? kMember : kMemberTwin;
    const double y = end == 0 ? 5 : 65;
    qz_test::expect_bolt_group(*r.groups[2 * end],
                               {110, 12, 14, 100, {member, kSupport, kSupportTwin}, {{-41.2, y, 50}, {-41.2, y, 0}}});
    qz_test::expect_bolt_group(*r.groups[2 * end + 1], {110, 12, 14, 100, {member, kSupport}, {{-41.2, y, 100}}});
  }
  EXPECT_NE(r.log.find("Bolt 1 Passes Through :- \n    Part = 1011\n    Part = 1001\nBolt 2"), std::string::npos)
      << r.log;
  EXPECT_NE(r.log.find("Rest Position (y,z) = 0.000000,30.000000\n"), std::string::npos);
}

// Joint 20 names its log "Kantrel.log", detail 3 "KanTrel.log": the file layer finds the existing file whatever
// the case of its letters, so the two share one file.
TEST_F(NotchedEnds, TheTwoLogNamesShareOneFile) {
  auto m = sample();
  request(m.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  const EndRun first = run(*m);
  ASSERT_FALSE(first.log.empty());
  request(m.get(), kDetail3, kMember, {}, {I(4, 0), I(8, 0), D(168, 0), D(176, 0)}, {I(16, 2)}, 1,
          {-31.2, 0, 47.5});
  const EndRun second = run(*m);
  EXPECT_EQ(second.log.substr(0, first.log.size()), first.log);
  EXPECT_GT(second.log.size(), first.log.size());
  int logs = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) logs += e.path().extension() == ".log";
  EXPECT_EQ(logs, 1);
}

#ifndef _WIN32  // a link needs a privilege an ordinary Windows account lacks
// A link planted at the log's name is never written through: the log is refused, what the link names keeps its
// bytes, the joint still makes its parts and answers as it would, and its run fails (status 2) with the refusal
// said on standard error.
TEST_F(NotchedEnds, ALinkAtTheLogsNameIsNotFollowedAndTheRunFails) {
  auto m = sample();
  request(m.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  const EndRun plain = run(*m);
  ASSERT_FALSE(plain.log.empty());
  std::filesystem::remove(dir + "/Kantrel.log");
  std::ofstream(dir + "/victim.txt") << "victim";
  std::filesystem::create_symlink("victim.txt", dir + "/Kantrel.log");
  const EndRun r = run(*m);
  EXPECT_EQ(slurp(dir + "/victim.txt"), "victim");
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/Kantrel.log"));
  EXPECT_NE(r.out.find("Kantrel.log cannot be written (a symbolic link stands at its name and is not followed); "
                       "the run fails\n"),
            std::string::npos)
      << r.out << r.err;
  EXPECT_EQ(r.parts.size(), plain.parts.size());
  EXPECT_EQ(r.groups.size(), plain.groups.size());
  ASSERT_EQ(r.after->joints().size(), 1u);
  EXPECT_EQ(r.after->joints().begin()->second.status, 2);
}
#endif

// A second joint on the same member ends finds their attributes and updates them: "Joint ID 0" names the second
// joint (inserting it again would be refused by the host and keep the first).
TEST_F(NotchedEnds, ASecondJointOnTheSameEndsUpdatesTheirAttributes) {
  auto m = sample();
  request(m.get(), kJoint20, kSupport, {kMember}, Params(), Bolt());
  hostsim::Request second = m->requests()[0];
  put(&second.records.params, D(392, 70));  // a return 70 wide the second time
  m->requests().push_back(second);
  const EndRun r = run(*m);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_EQ(r.after->joints().size(), 2u);
  const int first_id = r.after->joints().begin()->first;
  EXPECT_NE(first_id, r.joint_id);
  EXPECT_EQ(r.attribute(kMember, "Joint ID 0"), r.joint_id);
  EXPECT_EQ(r.attribute(kMember, "Point0Return"), 70);
  EXPECT_EQ(r.attribute(kMemberTwin, "Joint ID 1"), r.joint_id);
}

// Arrangement 2: "cut2" = 1 on the joint, the counter-form switched on, the member left out of the bolts' parts
// (holes through the support and its twin, kind 100000).
TEST_F(NotchedEnds, Joint20ArrangementTwoMakesHolesThroughTheSupport) {
  auto m = sample();
  request(m.get(), kJoint20, kSupport, {kMember}, Params({I(4, 2), I(8, 0)}), Bolt());
  const EndRun r = run(*m);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_NE(r.after->attribute(r.joint_id, "cut2"), nullptr);
  EXPECT_EQ(r.after->attribute(r.joint_id, "cut2")->i, 1);
  ASSERT_FALSE(r.groups.empty());
  EXPECT_EQ(r.groups[0]->kind, 100000);
  EXPECT_EQ(r.groups[0]->parts, (std::vector<int>{kSupport, kSupportTwin}));
  EXPECT_EQ(r.groups[0]->standard, "8.8XOX");
}

// Joint 22 without twins: member 1011 as in joint 20 and member 1021 from the support's web side, from (-54.3, 0,
// 47.5) back to x = -3000, its web on y -35..-33. The second setting is derived from the support's wall, 2.5: the
// joint origin moved 2.5 toward 1021's far end (global x -44, the web's outer face), 1021's end 12.8 beyond it
// gives -12.8 + ceil(9.25) = -2.8, global x -44.3. Its top notch is only trimmed (11): it meets the web from
// behind. The two are as deep: the bolts run along 1011, with its setting, through 1011, the support and 1021
// (1021's return, 58 wide from its web's inner face, y -33..25, stands behind the bolts at y 5).
TEST_F(NotchedEnds, Joint22MembersFromBothSidesWithoutTwins) {
  constexpr int kOther = 1021;
  auto m = sample();
  ASSERT_TRUE(m->remove_object(kSupportTwin));
  ASSERT_TRUE(m->remove_object(kMemberTwin));
  hostsim::Part other = *m->part(kMember);
  other.id = kOther;
  other.points = {{-54.3, 0, 47.5}, {-3000, 0, 47.5}};
  m->add_part(other);
  request(m.get(), kJoint22, kSupport, {kMember, kOther}, Params(), Bolt());
  const EndRun r = run(*m, "KanTrel.log");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
  std::vector<const hostsim::Part*> plates;
  for (const hostsim::Part* p : r.parts)
    if (p->name == "PLATE") plates.push_back(p);
  ASSERT_EQ(plates.size(), 2u);
  expect_plate(*plates[0], "PL58*2", -41.2, 33);
  expect_plate(*plates[1], "PL58*2", -44.3, -33);
  expect_no_notch_cutters(r);
  expect_end_attributes(r, kMember, "Point0", 60, 123, 11);
  expect_end_attributes(r, kOther, "Point0", 60, 11, 11);
  ASSERT_EQ(r.groups.size(), 1u);
  qz_test::expect_bolt_group(*r.groups[0], {110, 12, 14, 100, {kMember, kSupport, kOther},
                                            {{-41.2, 5, 100}, {-41.2, 5, 50}, {-41.2, 5, 0}}});
  EXPECT_NE(r.log.find("Part [ 1 ] = 1011\nPart [ 2 ] = 1001\nPart [ 3 ] = 1021\n"), std::string::npos) << r.log;

  // The same with a T section as the support: joint 20 would take it, joint 22 does not.
  m->part(kSupport)->profile = "T100*100*10";
  const EndRun refused = run(*m, "KanTrel.log");
  EXPECT_TRUE(refused.message(26001)) << refused.out;
  EXPECT_TRUE(refused.parts.empty());
  EXPECT_TRUE(refused.groups.empty());
}

// Joint 22 with twins: member 1021 as above with its twin 1022 back to back (y -105..-35, running +x). InOut 1 for
// both. As deep, the twins' bolts run along 1012 with the first setting: of 1012, the support, 1021 and 1022 only
// 1012 and the support lie on 1012's axis (y 70); the members' bolts along 1011: 1011, the support and 1021 (its
// return across y -33..25), 1022 off the axis.
TEST_F(NotchedEnds, Joint22MembersFromBothSidesWithTwins) {
  constexpr int kOther = 1021, kOtherTwin = 1022;
  auto m = sample();
  ASSERT_TRUE(m->remove_object(kSupportTwin));
  hostsim::Part other = *m->part(kMember);
  other.id = kOther;
  other.points = {{-54.3, 0, 47.5}, {-3000, 0, 47.5}};
  m->add_part(other);
  other.id = kOtherTwin;
  other.points = {{-3000, -70, 47.5}, {-54.3, -70, 47.5}};
  m->add_part(other);
  request(m.get(), kJoint22, kSupport, {kMember, kOther}, Params(), Bolt());
  const EndRun r = run(*m, "KanTrel.log");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
  std::vector<const hostsim::Part*> plates;
  for (const hostsim::Part* p : r.parts)
    if (p->name == "PLATE") plates.push_back(p);
  ASSERT_EQ(plates.size(), 4u);
  expect_plate(*plates[0], "PL58*2", -41.2, 33);
  expect_plate(*plates[1], "PL58*2", -41.2, 37);
  expect_plate(*plates[2], "PL58*2", -44.3, -33);
  expect_plate(*plates[3], "PL58*2", -44.3, -37);
  expect_no_notch_cutters(r);
  expect_end_attributes(r, kMember, "Point0", 60, 123, 11);
  expect_end_attributes(r, kMemberTwin, "Point1", 60, 123, 11);
  expect_end_attributes(r, kOther, "Point0", 60, 11, 11);
  expect_end_attributes(r, kOtherTwin, "Point1", 60, 11, 11);
  ASSERT_EQ(r.groups.size(), 2u);
  qz_test::expect_bolt_group(*r.groups[0], {110, 12, 14, 100, {kMemberTwin, kSupport},
                                            {{-41.2, 65, 100}, {-41.2, 65, 50}, {-41.2, 65, 0}}});
  qz_test::expect_bolt_group(*r.groups[1], {110, 12, 14, 100, {kMember, kSupport, kOther},
                                            {{-41.2, 5, 100}, {-41.2, 5, 50}, {-41.2, 5, 0}}});
}

// Joint 22: a second member 2 mm out of level over its length fails the second setting-out after the first
// member's end is made (26251, no bolts); one member with a twin and the other without (26004), members not
// flush (26005) and a layout their levels do not suit (26006) are refused before any geometry.
TEST_F(NotchedEnds, Joint22FailuresKeepOrMakeNothing) {
  constexpr int kOther = 1021;
  auto pair = [&](bool keep_member_twin, double far_rise) {
    auto m = sample();
    EXPECT_TRUE(m->remove_object(kSupportTwin));
    if (!keep_member_twin) {
      EXPECT_TRUE(m->remove_object(kMemberTwin));
    }
    hostsim::Part other = *m->part(kMember);
    other.id = kOther;
    other.points = {{-54.3, 0, 47.5}, {-3000, 0, 47.5 + far_rise}};
    m->add_part(other);
    request(m.get(), kJoint22, kSupport, {kMember, kOther}, Params(), Bolt());
    return m;
  };
  const EndRun sloped = run(*pair(false, 2.0), "KanTrel.log");
  EXPECT_TRUE(sloped.saw("answered, result 0")) << sloped.out;
  EXPECT_TRUE(sloped.message(26251)) << sloped.out;
  ASSERT_EQ(sloped.parts.size(), 1u);
  expect_plate(*sloped.parts[0], "PL58*2", -41.2, 33);
  EXPECT_TRUE(sloped.groups.empty());
  EXPECT_EQ(sloped.attribute(kMember, "Point0Return"), 60);
  EXPECT_EQ(sloped.after->attribute(kOther, "Point0Return"), nullptr);

  const EndRun one_twin = run(*pair(true, 0), "KanTrel.log");
  EXPECT_TRUE(one_twin.message(26004)) << one_twin.out;
  EXPECT_TRUE(one_twin.parts.empty());
  EXPECT_TRUE(one_twin.groups.empty());

  // The second member's web 10 off the first's face, and no twin of it there: 26005. Level and at one height
  // but a bolt layout type 3: 26006.
  auto apart = pair(false, 0);
  for (hostsim::Vec& q : apart->part(kOther)->points) q.y += 10;
  auto layout3 = pair(false, 0);
  request(layout3.get(), kJoint22, kSupport, {kMember, kOther}, Params(), {I(16, 3), D(88, 30)});
  for (const auto& c : {std::make_pair(apart.get(), 26005), std::make_pair(layout3.get(), 26006)}) {
    const EndRun r = run(*c.first, "KanTrel.log");
    EXPECT_TRUE(r.message(c.second)) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
  }
}

TEST_F(NotchedEnds, OtherBoltTablesMakeNothing) {
  for (const auto& c : {std::pair<int, int>{kJoint20, 2}, {kJoint20, 9}, {kJoint22, 2}, {kJoint22, 9}}) {
    const int mode = c.second;
    SCOPED_TRACE(std::to_string(c.first) + " mode " + std::to_string(mode));
    auto m = sample();
    request(m.get(), c.first, kSupport, {kMember}, Params(), Bolt(), mode);
    const EndRun r = run(*m);
    EXPECT_TRUE(r.saw("result 0")) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
  }
}

// Each refusal shows its message and creates nothing.
TEST_F(NotchedEnds, RefusalsCreateNothing) {
  const struct {
    const char* what;
    int number;
    const char* support;
    const char* member;
    std::vector<Field> params;
    double end_y;  // the member's far end across: a member not square
    int message;
    double end_rise = 0;  // the member's far end up: a member not level
  } cases[] = {
      {"M16 countersunk", kJoint20, nullptr, nullptr, Params({D(168, 1), I(8, 0), I(4, 1)}), 0, 101351},
      {"return 49 wide", kJoint20, nullptr, nullptr, Params({D(392, 49)}), 0, 26251},
      {"a member at 89.4 degrees", kJoint20, nullptr, nullptr, Params(), 3031.2 * 0.010472, 26251},
      {"a member 1.2 out of level", kJoint20, nullptr, nullptr, Params(), 0, 26251, 1.2},
      {"not the firm's member", kJoint20, nullptr, "IPE300", Params(), 0, 30051},
      {"a Z support", kJoint20, "QELM-RON-Z20016", nullptr, Params(), 0, 26001},
      {"a Z member", kJoint20, nullptr, "QELM-RON-Z17516", Params(), 0, 26002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = sample();
    if (c.support) m->part(kSupport)->profile = c.support;
    if (c.member) m->part(kMember)->profile = c.member;
    if (c.end_y != 0) m->part(kMember)->points[1].y = c.end_y;
    m->part(kMember)->points[1].z += c.end_rise;
    request(m.get(), c.number, kSupport, {kMember}, c.params, Bolt());
    const EndRun r = run(*m);
    EXPECT_TRUE(r.saw("result 0")) << r.out;
    EXPECT_TRUE(r.message(c.message)) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
  }
}

// Detail 3 at the member's start: the reference point is the setting, no setting-out; notch lengths 30 without a
// return width given, return 50 - 2.0; layout 2 centred on the depth: 205 gives spacing 100, bolts at 52.5 and
// 152.5 from the top (z 97.5 and -2.5), the edge distance 20 (M12 "8.8XOX"). Each end bolted through itself only.
// With the counter-form flag set only the twin is bolted.
TEST_F(NotchedEnds, Detail3AtTheMembersStart) {
  for (int counter_form : {0, 1}) {
    SCOPED_TRACE(counter_form);
    auto m = sample();
    request(m.get(), kDetail3, kMember, {}, {I(4, 0), I(8, counter_form), D(168, 0), D(176, 0)}, {I(16, 2)}, 1,
            {-31.2, 0, 47.5});
    const EndRun r = run(*m, "KanTrel.log");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<const hostsim::Part*> plates;
    for (const hostsim::Part* p : r.parts)
      if (p->name == "PLATE") plates.push_back(p);
    ASSERT_EQ(plates.size(), 2u);
    expect_plate(*plates[0], "PL48*2", -31.2, 33);
    expect_plate(*plates[1], "PL48*2", -31.2, 37);
    expect_no_notch_cutters(r);
    expect_end_attributes(r, kMember, "Point0", 50, 30, 30);
    expect_end_attributes(r, kMemberTwin, "Point1", 50, 30, 30);
    auto bolts_at = [](double y) { return std::vector<hostsim::Vec>{{-31.2, y, 97.5}, {-31.2, y, -2.5}}; };
    std::vector<const hostsim::BoltGroup*> groups = r.groups;
    if (counter_form == 0) {
      ASSERT_EQ(groups.size(), 2u);
      qz_test::expect_bolt_group(*groups[0], {110, 12, 14, 100, {kMember}, bolts_at(15)});
      groups.erase(groups.begin());
    }
    ASSERT_EQ(groups.size(), 1u);
    qz_test::expect_bolt_group(*groups[0], {110, 12, 14, 100, {kMemberTwin}, bolts_at(55)});
    EXPECT_NE(r.log.find("Bolt Positions"), std::string::npos);
  }
}

// Detail 3 refuses M16 countersunk bolts ("4.6CSK" from grade 3) and takes M16 with "4.6XOX" (grade 1).
TEST_F(NotchedEnds, Detail3RefusesCountersunkM16) {
  for (const int grade : {3, 1}) {
    SCOPED_TRACE(grade);
    auto m = sample();
    request(m.get(), kDetail3, kMember, {}, {I(4, 0), I(8, 0), D(168, 1), D(176, grade)}, {I(16, 2)}, 1,
            {-31.2, 0, 47.5});
    const EndRun r = run(*m, "KanTrel.log");
    EXPECT_EQ(r.message(101351), grade == 3) << r.out;
    EXPECT_EQ(r.parts.empty(), grade == 3);
    if (grade == 1) {
      ASSERT_FALSE(r.groups.empty());
      EXPECT_EQ(r.groups[0]->standard, "4.6XOX");
      EXPECT_EQ(r.groups[0]->diameter, 16);
    }
  }
}

// Detail 4 types 0 and 1 at the member's start: cleats 205 - 20 long centred on the member's axis (z 47.5 +-
// 92.5), the inside one on the member's web's inner face (y 33), the outside one on the twin's (y 37); their own
// two holes 100 apart centred on the cleat (z 97.5 and -2.5) at the row offset (WJ 25, WJF 50) from the cleat line,
// the outside cleat's the other way; two through bolts 50 along the member (x 18.8) through cleat, member, twin,
// cleat. Type 3 makes nothing and still answers 1.
TEST_F(NotchedEnds, Detail4EndCleats) {
  const struct {
    int type;
    const char* profile;
    double row;
  } cases[] = {{0, "QELM-RON-WJ205", 25}, {1, "QELM-RON-WJF205", 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    auto m = sample();
    request(m.get(), kDetail4, kMember, {}, {I(0, c.type), I(8, 0)}, {}, 1, {-31.2, 0, 47.5});
    const EndRun r = run(*m);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
    ASSERT_EQ(r.parts.size(), 2u);
    for (const hostsim::Part* p : r.parts) {
      EXPECT_EQ(p->name, "CLEAT");
      EXPECT_EQ(p->profile, c.profile);
      EXPECT_EQ(r.text(p->id, "PurlinProf"), "QELM-RON-B20520");
    }
    const int inside = r.parts[0]->id, outside = r.parts[1]->id;
    EXPECT_LT(hostsim::norm(r.parts[0]->points[0] - hostsim::Vec(-31.2, 33, 140)), kTol);
    EXPECT_LT(hostsim::norm(r.parts[0]->points[1] - hostsim::Vec(-31.2, 33, -45)), kTol);
    EXPECT_LT(hostsim::norm(r.parts[1]->points[0] - hostsim::Vec(-31.2, 37, -45)), kTol);
    EXPECT_LT(hostsim::norm(r.parts[1]->points[1] - hostsim::Vec(-31.2, 37, 140)), kTol);
    ASSERT_EQ(r.groups.size(), 3u);
    qz_test::expect_bolt_group(*r.groups[0], {100000, 16, 18, 100, {inside},
                                              {{-31.2, 33 - c.row, 97.5}, {-31.2, 33 - c.row, -2.5}}});
    qz_test::expect_bolt_group(*r.groups[1], {100000, 16, 18, 100, {outside},
                                              {{-31.2, 37 + c.row, -2.5}, {-31.2, 37 + c.row, 97.5}}});
    qz_test::expect_bolt_group(*r.groups[2], {110, 16, 18, 100, {inside, kMember, kMemberTwin, outside},
                                              {{18.8, 33, 97.5}, {18.8, 33, -2.5}}});
  }
  {
    // Type 2: detail 3 on the member, run once through the detail table, its twin dealt with by detail 3: the
    // defaults of detail 3 (return 50, notches 30), M12 from the int at byte 24, "8.8XOX", bolt kind 100000, two
    // bolts centred on the depth 100 apart at the edge distance 20. What it made is recorded under detail 4.
    auto m = sample();
    request(m.get(), kDetail4, kMember, {}, {I(0, 2), I(24, 0)}, {}, 1, {-31.2, 0, 47.5});
    const EndRun r = run(*m, "KanTrel.log");
    EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
    ASSERT_EQ(r.after->joints().size(), 1u);
    std::vector<const hostsim::Part*> plates;
    for (const hostsim::Part* p : r.parts)
      if (p->name == "PLATE") plates.push_back(p);
    ASSERT_EQ(plates.size(), 2u);
    expect_plate(*plates[0], "PL48*2", -31.2, 33);
    expect_plate(*plates[1], "PL48*2", -31.2, 37);
    expect_end_attributes(r, kMember, "Point0", 50, 30, 30);
    expect_end_attributes(r, kMemberTwin, "Point1", 50, 30, 30);
    ASSERT_EQ(r.groups.size(), 2u);
    qz_test::expect_bolt_group(*r.groups[0], {100000, 12, 14, 100, {kMember}, {{-31.2, 15, 97.5}, {-31.2, 15, -2.5}}});
    qz_test::expect_bolt_group(*r.groups[1],
                               {100000, 12, 14, 100, {kMemberTwin}, {{-31.2, 55, 97.5}, {-31.2, 55, -2.5}}});
    EXPECT_EQ(r.groups[0]->standard, "8.8XOX");
  }
  // A member 200 deep has no cleats, and which-cleats 3 asks for none: both only fit the member and its twin at
  // the reference point.
  for (const bool shallow : {true, false}) {
    SCOPED_TRACE(shallow ? "depth 200" : "which-cleats 3");
    auto m = sample();
    if (shallow) {
      m->part(kMember)->profile = "QELM-RON-B20016";
      m->part(kMemberTwin)->profile = "QELM-RON-B20016";
    }
    request(m.get(), kDetail4, kMember, {}, {I(0, 0), I(8, shallow ? 0 : 3)}, {}, 1, {-31.2, 0, 47.5});
    const EndRun r = run(*m);
    EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    for (int part : {kMember, kMemberTwin}) {
      const hostsim::Part* p = r.after->part(part);
      ASSERT_EQ(p->plane_cuts.size(), 1u) << part;
      EXPECT_FALSE(p->plane_cuts[0].line_cut);
      for (const hostsim::Vec& q : p->plane_cuts[0].p) EXPECT_NEAR(q.x, -31.2, kTol) << part;
    }
  }
  auto m = sample();
  request(m.get(), kDetail4, kMember, {}, {I(0, 3)}, {}, 1, {-31.2, 0, 47.5});
  const EndRun r = run(*m);
  EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
  EXPECT_TRUE(r.parts.empty());
  EXPECT_TRUE(r.groups.empty());
}

}  // namespace
