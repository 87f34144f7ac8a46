// Part creation end to end: hostsim (model, joint run, part creation) drives
// the joints harness, whose test entries create and shape parts, ask host
// variables and round lengths inside a served joint call over the real link.
// The records hostsim received are checked byte for byte against records
// built here from the host's offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_creation.h"
#include "hostsim/test_catalogue.h"
#include "libRPC/rpclib.h"
#include "tests/e2e_parts.h"
#include "tests/harness/joints_harness_path.h"

namespace part_creation_e2e_test {

using hostsim::Vec;

constexpr int kApp = 230000000;
constexpr int kRecord = 9360;

// A part record built independently of the process, field by field.
struct Expected {
  std::vector<unsigned char> b = std::vector<unsigned char>(kRecord, 0);
  void i(int at, int32_t v) { std::memcpy(&b[at], &v, 4); }
  void d(int at, double v) { std::memcpy(&b[at], &v, 8); }
  void t(int at, const std::string& s) { std::memcpy(&b[at], s.c_str(), s.size()); }
  // What every part record holds: kind, marks, numbering word.
  void head() {
    i(4, 2);
    i(8820, static_cast<int32_t>(0x80000000u));
    i(9352, 4);
    t(8916, "Assembly");
  }
  // The settings block after a reset of the extended settings.
  void default_settings() {
    for (int k = 0; k < 6; ++k) {
      i(1024 + 4 * k, 1);
      i(1048 + 4 * k, 1);
    }
    i(1176, 1);
    i(1304, 4);
    i(1424, 2);
    d(1432, 1.0);
    i(1508, 1);
  }
};

// First differing byte, or -1.
int first_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  for (size_t k = 0; k < a.size() && k < b.size(); ++k)
    if (a[k] != b[k]) return static_cast<int>(k);
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

std::string text_of(const std::vector<unsigned char>& r, int at, int width) {
  const char* p = reinterpret_cast<const char*>(&r[at]);
  return std::string(p, strnlen(p, static_cast<size_t>(width)));
}
int32_t int_of(const std::vector<unsigned char>& r, int at) {
  int32_t v;
  std::memcpy(&v, &r[at], 4);
  return v;
}

class PartCreation : public ::testing::Test {
 protected:
  hostsim::Model model{&hostsim::test_catalogue()};
  std::unique_ptr<hostsim::PartCreationHost> parts;
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<hostsim::JointHost> host;
  int rafter = 0, purlin = 0;

  void SetUp() override {
    parts = std::make_unique<hostsim::PartCreationHost>(&model);
    rafter = add_beam("IPE400", {0, 0, 3000}, {0, 6000, 3000});
    purlin = add_beam("QELM-RON-Z20016", {100, 2500, 3300}, {6100, 2500, 3300});
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<hostsim::JointHost>(model, *session);
    session->set_responder(
        hostsim::table_responder(host->responder(parts->responder(hostsim::model_responder(&model)))));
    ASSERT_TRUE(session->start());
  }
  void TearDown() override {
    if (session) {
      EXPECT_EQ(session->stop(), 0);  // nothing ended the process early
    }
  }
  int add_beam(const std::string& profile, Vec a, Vec b) { return e2e::add_beam(model, profile, a, b); }
  // Runs harness joint n in mode 1; the entry's result.
  int run(int n) {
    auto r = e2e::joint_request(rafter, purlin, kApp + n, 1);
    hostsim::CallResult result = host->run(*r);
    EXPECT_TRUE(result.replied);
    return result.result;
  }
  std::string out() const { return session->process_stdout(); }
  bool printed(const std::string& text) const { return out().find(text) != std::string::npos; }
  int calls(const std::string& name) const {
    int n = 0;
    for (const auto& t : session->transcript())
      if (!t.from_host && t.type == MESSAGE_CALL && t.name == name) ++n;
    return n;
  }
  const hostsim::ReceivedRecord* record(const std::string& command, const std::string& profile, int nth = 0) const {
    for (const auto& r : parts->records())
      if (r.command == command && text_of(r.record, 9238, 62) == profile && nth-- == 0) return &r;
    return nullptr;
  }
  const hostsim::Part* part_named(const std::string& name) const {
    for (const auto& kv : model.parts())
      if (kv.second.name == name) return &kv.second;
    return nullptr;
  }
};

TEST_F(PartCreation, EachCallMakesItsPartWithTheRecordSentByteForByte) {
  ASSERT_EQ(run(170), 1) << out();
  EXPECT_TRUE(printed("missing point polybeam=0\n"));
  EXPECT_TRUE(printed("  *** qz_polybeam: polygon point 1 does not exist\n"));
  EXPECT_TRUE(printed("unknown profile beam=0\n"));
  EXPECT_TRUE(printed("  *** error creating beam: 'NOSUCH999'\n"));
  EXPECT_TRUE(printed(" own="));
  EXPECT_TRUE(printed(" inline=0\n"));  // points on one line: no plate, no plane change

  // The beam: numbering from the text and from the joint, material from the
  // joint, offsets, codes of LI / HI / VO, extended class text, the four
  // doubles, form type and class, record flag and the settings block.
  Expected beam;
  beam.head();
  beam.i(8980, 1);
  beam.t(8984, "CL");
  beam.i(9324, 1);
  beam.t(9328, "J");
  beam.t(9300, "Cleat");
  beam.t(9238, "IPE200");
  beam.t(9206, "S235JR");
  beam.t(9144, "GALV");
  beam.d(9128, 10);
  beam.d(9120, 1);
  beam.d(9112, 2);
  beam.d(9104, -20);
  beam.d(9096, 3);
  beam.d(9088, 4);
  beam.i(9080, 1);
  beam.d(9072, 5);
  beam.i(9064, 2);
  beam.i(9048, 1);
  beam.d(9040, 6);
  beam.t(9012, "99     301 0.50");
  beam.i(9356, 43);
  beam.i(128, 7);
  beam.d(208, 1.5);
  beam.d(216, 2.5);
  beam.d(192, 3.5);
  beam.d(200, 4.5);
  beam.default_settings();
  const hostsim::ReceivedRecord* got = record("ucmd_create_beam", "IPE200");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(first_difference(got->record, beam.b), -1);
  ASSERT_GT(got->result, 0);
  const hostsim::Part* p = model.part(got->result);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->material, "S235JR");
  EXPECT_EQ(p->part_prefix, "J");
  EXPECT_EQ(p->pos.in_plane, 1);
  EXPECT_EQ(p->pos.rotation, 2);
  EXPECT_EQ(p->pos.depth, 1);
  EXPECT_NEAR(p->points[1].x, 2000, 1e-9);

  // The plate: the same state, its profile text, no extension or doubles.
  Expected plate = beam;
  std::memset(&plate.b[9238], 0, 62);
  plate.t(9238, "PL105*5");
  std::memset(&plate.b[9012], 0, 22);
  plate.t(9012, "99");
  for (int at : {192, 200, 208, 216}) plate.d(at, 0);
  got = record("ucmd_create_beam", "PL105*5");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(first_difference(got->record, plate.b), -1);
  ASSERT_GT(got->result, 0);
  hostsim::Profile prof;
  ASSERT_TRUE(model.part_profile(got->result, &prof));
  EXPECT_DOUBLE_EQ(prof.dims[0], 105);

  // Polybeams: three points through the polybeam command, two as a beam.
  got = record("ucmd_create_polybeam", "IPE200");
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->points.size(), 3u);
  EXPECT_EQ(model.part(got->result)->form, hostsim::PartForm::Polybeam);
  got = record("ucmd_create_beam", "IPE200", 1);
  ASSERT_NE(got, nullptr);
  EXPECT_NEAR(got->points[0].y, 3000, 1e-9);

  // Contour plate: depth by the whole text, no offsets, the settings block.
  got = record("ucmd_create_contour_plate", "PL10");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(int_of(got->record, 9048), 0);
  EXPECT_EQ(int_of(got->record, 9064), 0);
  EXPECT_EQ(int_of(got->record, 1424), 2);
  EXPECT_EQ(int_of(got->record, 9356), 43);
  EXPECT_EQ(int_of(got->record, 128), 7);
  ASSERT_EQ(got->points.size(), 4u);
  EXPECT_EQ(model.part(got->result)->form, hostsim::PartForm::ContourPlate);

  // Folded plate and polyplate: folded prefix, thickness and second
  // dimension; no settings block, type code or flag; the polyplate on top.
  got = record("ucmd_create_folded_plate", "PL10*200");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(int_of(got->record, 1424), 0);
  EXPECT_EQ(int_of(got->record, 9356), 0);
  EXPECT_EQ(int_of(got->record, 128), 0);
  EXPECT_EQ(int_of(got->record, 9064), 0);
  EXPECT_EQ(model.part(got->result)->form, hostsim::PartForm::FoldedPlate);
  got = record("ucmd_create_polybeam", "PL10*200");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(int_of(got->record, 9064), 1);
  EXPECT_EQ(model.part(got->result)->form, hostsim::PartForm::Polyplate);

  // Surfacing and the plate in its own plane.
  got = record("ucmdCreateSurfacing", "PL12");
  ASSERT_NE(got, nullptr);
  EXPECT_GT(got->result, 0);
  got = record("ucmd_create_contour_plate", "PL8");
  ASSERT_NE(got, nullptr);
  const hostsim::Part* own = model.part(got->result);
  ASSERT_NE(own, nullptr);
  const Vec corners[4] = {{0, 0, 0}, {500, 0, 0}, {500, 0, 300}, {0, 0, 300}};
  ASSERT_EQ(own->points.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(hostsim::norm(own->points[k] - corners[k]), 0, 1e-6) << k;
  EXPECT_EQ(calls("ucmd_create_contour_plate"), 2);  // the square and the plate in its own plane only
  EXPECT_NEAR(model.plane().x_axis().x, 1, 1e-9);   // the run left the plane as it found it
}

TEST_F(PartCreation, SeparatorVariableShapesPlateNames) {
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "none");
  ASSERT_EQ(run(170), 1) << out();
  EXPECT_NE(record("ucmd_create_beam", "PL105 5"), nullptr);
  EXPECT_NE(record("ucmd_create_folded_plate", "PL10 200"), nullptr);
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "\\120");
  ASSERT_EQ(run(170), 1) << out();
  const hostsim::ReceivedRecord* got = record("ucmd_create_beam", "PL105x5");
  ASSERT_NE(got, nullptr);
  EXPECT_GT(got->result, 0);
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "unicode:0");
  ASSERT_EQ(run(170), 1) << out();
  EXPECT_NE(record("ucmd_create_beam", "PL105*5"), nullptr);
}

TEST_F(PartCreation, HostVariablesSetEmptyUnsetAndTheSharedBuffer) {
  model.set_variable("HARNESS_SET", "value-one");
  model.set_variable("HARNESS_EMPTY", "");
  model.set_variable("HARNESS_OTHER", "two");
  model.set_variable(std::string(255, 'N'), "long");
  ASSERT_EQ(run(171), 1) << out();
  EXPECT_TRUE(printed("set=[value-one]\nempty=[]\nunset=[(null)]\n")) << out();
  EXPECT_TRUE(printed("shared=1 first=[two] copy=[value-one]\n")) << out();
  EXPECT_TRUE(printed("unset copy=null\n"));
  EXPECT_TRUE(printed("long name=[long]\n"));  // the name went cut to 255 characters
  EXPECT_TRUE(printed("null name=null\n"));
  EXPECT_TRUE(printed("imperial=0 0\n"));
  parts->imperial = true;
  ASSERT_EQ(run(171), 1);
  EXPECT_TRUE(printed("imperial=1 1\n"));
}

TEST_F(PartCreation, AHeldValueIsOverwrittenByANestedCallAndACopyIsNot) {
  model.set_variable("HARNESS_SET", "value-one");
  model.set_variable("HARNESS_OTHER", "two");
  ASSERT_EQ(run(175), 1) << out();
  EXPECT_TRUE(printed("nested asks=[two]\n")) << out();
  EXPECT_TRUE(printed("nested=5 held=[two] kept=[value-one]\n")) << out();
}

TEST_F(PartCreation, UnsetOffsetsAreWarnedAndHostNumberingTaken) {
  ASSERT_EQ(run(177), 1) << out();
  EXPECT_TRUE(printed("numbering=[J\\1] [J\\1] material=[S235JR]\n")) << out();
  EXPECT_TRUE(printed("  *** qz_beam: Warning: dx1 = QZ_DEFAULT\n  *** qz_beam: Warning: dlz = QZ_DEFAULT\n"
                      "  *** qz_beam: Warning: drot = QZ_DEFAULT\nunset beam=1\n"))
      << out();
  // A plate of no thickness answers 0 without a message (tracing is off).
  EXPECT_TRUE(printed("thin plate=0\n  *** qz_polygon_plate: Warning: dlz = QZ_DEFAULT\n"
                      "  *** qz_polygon_plate: Warning: drot = QZ_DEFAULT\nunset drot plate=1\n"))
      << out();
  // With tracing on the same plate says why.
  EXPECT_TRUE(printed("qz_polygon_plate,t= 0.000000 \nqz_polygon_plate: 0.000000\n  *** error creating plate\n"
                      "traced thin plate=0\n"))
      << out();
  EXPECT_TRUE(printed("qz_cut: -1 5\n  *** qz_cut: illegal part\n  *** error creating part cut between: -1 5\n"
                      "traced cut=0\n"))
      << out();
  const hostsim::ReceivedRecord* got = record("ucmd_create_beam", "IPE200");
  ASSERT_NE(got, nullptr);
  double dx1 = 1;
  std::memcpy(&dx1, &got->record[9128], 8);
  EXPECT_EQ(dx1, 0.0);  // sent as 0
}

TEST_F(PartCreation, RoundingAndReadersMetric) {
  ASSERT_EQ(run(172), 1) << out();
  const char* lines[] = {"round 7 by 5=10\n", "round 21 by 5=25\n", "round 20 by -5=20\n", "thickness 9=10 7=8\n",
                         "thickness text 12.5=12.5 12.0=12 12.3456=12.3\n", "separator=[*]\n", "flat=1 [FL]\n",
                         "number 2 of M20x60 -5=60\n", "spacing n=4 50 50 50 75\n", "nw=5\n", "unreadable=0\n"};
  for (const char* l : lines) EXPECT_TRUE(printed(l)) << l << out();
  EXPECT_EQ(calls("mnc_bell"), 1);  // the unreadable value rang the bell
}

TEST_F(PartCreation, RoundingImperialAndThicknessDecimals) {
  model.set_variable("QZ_IMPERIAL_INPUT", "yes");
  model.set_variable("QZ_PLATE_ROUNDING_DECIMALS", "3");
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "none");
  parts->plate_prefix = "plt";
  ASSERT_EQ(run(172), 1) << out();
  const char* lines[] = {"round 7 by 5=12.7\n", "round 21 by 5=25.4\n", "round 20 by -5=19.05\n",
                         "thickness 9=9.525 7=7.9375\n", "thickness text 12.5=12.5 12.0=12 12.3456=12.346\n",
                         "separator=[ ]\n", "flat=1 [FLT]\n"};
  for (const char* l : lines) EXPECT_TRUE(printed(l)) << l << out();
}

TEST_F(PartCreation, FittingsCutsUnionsAndChamfers) {
  ASSERT_EQ(run(173), 1) << out();
  const hostsim::Part* member = part_named("Member");
  ASSERT_NE(member, nullptr);
  hostsim::PartFrame frame;
  ASSERT_TRUE(model.part_frame(member->id, &frame));
  EXPECT_NEAR(frame.length, 2500, 1e-6);  // the fitting shortened it
  EXPECT_TRUE(printed("fitting=1\n"));
  EXPECT_TRUE(printed("fitting on 7=0\n"));
  EXPECT_EQ(calls("ucmd_create_fitting"), 2);  // part 7 sent nothing
  EXPECT_TRUE(printed("line cut=1\n3d fitting=1\n"));

  // The temporary plate cut the member and is gone again.
  EXPECT_TRUE(printed("cut with plate=1\n")) << out();
  EXPECT_EQ(part_named("CUT_PLATE"), nullptr);
  EXPECT_EQ(member->cuts.size(), 1u);
  EXPECT_TRUE(parts->temporary().empty());
  EXPECT_EQ(parts->temporary_status(), 0);
  EXPECT_EQ(calls("ucmd_set_current_temporary_keeped_object_status"), 2);
  EXPECT_EQ(calls("ucmd_delobj"), 1);
  EXPECT_TRUE(printed("after cut name=CUT_PLATE class=99\n"));

  EXPECT_TRUE(printed("bad cut=0\n"));
  EXPECT_TRUE(printed("  *** error creating part cut between: 0 " + std::to_string(member->id) + "\n"));
  EXPECT_TRUE(printed("  *** error creating part_union between: 12 -1\n"));
  EXPECT_TRUE(printed("  *** error creating part union between: " + std::to_string(member->id) + " 999999\n"));
  EXPECT_TRUE(printed("weld cut=1\n"));

  EXPECT_TRUE(printed("chamfer=1\n"));
  EXPECT_TRUE(printed("chamfer vertex 0=0\n"));
  EXPECT_TRUE(printed("chamfer type 0=0\n"));
  const hostsim::Part* plate = part_named("Plate");
  ASSERT_NE(plate, nullptr);
  const std::vector<hostsim::Chamfer>* ch = parts->chamfers(plate->id);
  ASSERT_NE(ch, nullptr);
  ASSERT_EQ(ch->size(), 1u);  // the refused ones never reached the host
  EXPECT_EQ(plate->points.size(), 5u);
  // The round plate: a chamfered square of half side 100 about (5000, 0).
  const hostsim::Part* round = nullptr;
  for (const auto& kv : model.parts())
    if (kv.second.form == hostsim::PartForm::ContourPlate && kv.second.points.size() > 16) round = &kv.second;
  ASSERT_NE(round, nullptr);
  for (const Vec& q : round->points) EXPECT_LT(hostsim::norm(q - Vec(5000, 0, q.z)), 100 * 1.0001);
  EXPECT_EQ(parts->chamfers(round->id)->size(), 4u);

  // A round plate whose plane the host refuses says so and makes nothing.
  EXPECT_TRUE(printed("  *** qz_round_plate: plane through the three points refused\nrefused round=0\n")) << out();
  // A contour plate of two points goes to the host with its count, which the host refuses.
  EXPECT_TRUE(printed("two-point plate=0\n"));
  const hostsim::ReceivedRecord* got = record("ucmd_create_contour_plate", "PL7");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->points.size(), 2u);
  EXPECT_EQ(got->result, 0);
  // The square, the round plate and the two-point plate; chamfers of the square and the round plate only.
  EXPECT_EQ(calls("ucmd_create_contour_plate"), 3);
  EXPECT_EQ(calls("ucmdChamferPolygonVertex"), 5);
}

TEST_F(PartCreation, LongTextsAreBoundedAndNullTextsRefused) {
  model.set_variable("QZ_FLAT_PREFIX", std::string(100, 'F'));
  // It makes nothing, and the host refuses its beam of the long profile: the entry answers 0, failed (before: 1).
  ASSERT_EQ(run(174), 0) << out();
  const hostsim::ReceivedRecord* got = nullptr;
  for (const auto& r : parts->records())
    if (r.command == "ucmd_create_beam") got = &r;
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(text_of(got->record, 9238, 62), "IPE200" + std::string(55, ' '));
  EXPECT_EQ(text_of(got->record, 9300, 22), std::string(21, 'L'));
  EXPECT_EQ(text_of(got->record, 9206, 32), std::string(19, 'L'));
  EXPECT_EQ(text_of(got->record, 9144, 62), std::string(61, 'L'));
  EXPECT_EQ(text_of(got->record, 8984, 22), "");
  EXPECT_EQ(got->result, 0);  // the host knows no such profile
  const char* lines[] = {"long profile beam=0\n", "flat=1 length=59\n", "word length=74\n", "null beam=0\n",
                         "null attributes=0\n", "null flat=0\n", "null polybeam=0\n", "null plate point=0\n",
                         "null getenv=null\n", "null polygon plate=0\n", "null fitting=0\n", "null copy=0\n"};
  for (const char* l : lines) EXPECT_TRUE(printed(l)) << l << out();
  EXPECT_TRUE(printed("Error: Illegal pointer passed to function 'qz_beam'"));
  EXPECT_TRUE(printed("  *** qz_plate: point line.p1 does not exist\n"));
}

}  // namespace
