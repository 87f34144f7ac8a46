// Part creation and shaping in hostsim's model, driven by calls built here
// byte by byte at the host's record offsets.
#include "hostsim/part_creation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "hostsim/host_command_table.h"
#include "hostsim/host_conventions.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace part_creation_test {

// A call of a host command with zeroed elements of the table's sizes.
struct Call {
  // Owns the bytes that the elements of call point into, so a Call has to stay alive as long as
  // its elements are read or written.
  std::vector<std::vector<unsigned char>> buffers;
  HostCall call;
  // A name the command table does not hold gives a null spec. Both loops are then skipped, and the
  // call has its name but no element to index.
  explicit Call(const char* name) {
    const HostCommandSpec* spec = find_host_command(name);
    call.name = name;
    for (int i = 0; spec && i < spec->element_count; ++i) buffers.emplace_back(spec->elements[i].size, 0);
    for (int i = 0; spec && i < spec->element_count; ++i)
      call.elements.push_back(Element{spec->elements[i].kind, spec->elements[i].size, buffers[i].data()});
  }
  Element& operator[](int i) { return call.elements[i]; }
};

// Copies the closing zero byte too. Nothing checks the element's size, so offset plus the text's
// length plus one must stay within it.
void put_text(Element& e, int offset, const std::string& text) { std::memcpy(e.data + offset, text.c_str(), text.size() + 1); }

// A part record as the process fills it for a beam.
void part_record(Element& r, const std::string& profile) {
  // The value comes first and the byte offset second: this puts 2 at byte 4.
  r.set<int32_t>(2, 4);
  r.set<int32_t>(4, 9352);
  r.set<int32_t>(2, 1424);  // settings block present
  put_text(r, 9238, profile);
  put_text(r, 9206, "S355");
  put_text(r, 9300, "Cleat");
  put_text(r, 9012, "99");
  put_text(r, 8984, "CL");
  // Each start number is a 4-byte int right before its prefix text: 5 at 8980 with "CL" at 8984,
  // and below 7 at 9324 with "c" at 9328.
  r.set<int32_t>(5, 8980);
  put_text(r, 9328, "c");
  r.set<int32_t>(7, 9324);
  r.set<int32_t>(1, 9064);  // OB
}

// Three doubles, so a point takes 24 bytes. Callers that lay points side by side step by 24, as
// contour() does.
void set_point(Element& e, const Vec& p, int offset = 0) {
  e.set(p.x, offset);
  e.set(p.y, offset + 8);
  e.set(p.z, offset + 16);
}

class PartHost : public testing::Test {
 protected:
  // Declared before host, which is built with a pointer to it. Members are built in the order they
  // are declared. Each test gets a fresh pair.
  Model model{&test_catalogue()};
  PartCreationHost host{&model};

  // Sends one create call and returns its result, the new part's id or 0 when refused. A refused
  // call is still answered, so EXPECT_TRUE holds for refusals too and callers must look at the id.
  int beam(const std::string& profile, Vec a, Vec b, double dx1 = 0) {
    Call c("ucmd_create_beam");
    part_record(c[0], profile);
    c[0].set(dx1, 9128);
    set_point(c[1], a);
    set_point(c[2], b);
    HostReply r;
    EXPECT_TRUE(host.answer(c.call, r));
    return r.result;
  }
  // The number of points goes in element 1 and the points follow each other in element 2. The list
  // must fit that element, as it is not checked here.
  int contour(const std::string& profile, const std::vector<Vec>& pts) {
    Call c("ucmd_create_contour_plate");
    part_record(c[0], profile);
    c[1].set<int32_t>(static_cast<int32_t>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) set_point(c[2], pts[i], static_cast<int>(24 * i));
    HostReply r;
    EXPECT_TRUE(host.answer(c.call, r));
    return r.result;
  }
};

TEST_F(PartHost, BeamTakesEveryFieldOfTheRecord) {
  int id = beam("IPE200", Vec(0, 0, 0), Vec(2000, 0, 0), 15);
  ASSERT_GT(id, 0);
  const Part* p = model.part(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->profile, "IPE200");
  EXPECT_EQ(p->material, "S355");
  EXPECT_EQ(p->name, "Cleat");
  EXPECT_EQ(p->klass, "99");
  EXPECT_EQ(p->assembly_prefix, "CL");
  EXPECT_EQ(p->assembly_start, 5);
  EXPECT_EQ(p->part_prefix, "c");
  EXPECT_EQ(p->part_start, 7);
  EXPECT_DOUBLE_EQ(p->pos.dx1, 15);
  PartFrame f;
  ASSERT_TRUE(model.part_frame(id, &f));
  // The start offset dx1 of 15 shortens the member from its start: 2000 - 15 = 1985.
  EXPECT_NEAR(f.length, 1985, 1e-6);
  EXPECT_EQ(host.records().back().result, id);
}

TEST_F(PartHost, UnknownProfilesAndBadRecordsAreRefused) {
  EXPECT_EQ(beam("NOSUCH300", Vec(0, 0, 0), Vec(1000, 0, 0)), 0);
  EXPECT_EQ(host.refusals().back(), "ucmd_create_beam: unknown profile 'NOSUCH300'");
  // The profile and the end point are good here, but the fields part_record() would set, such as
  // the 2 at byte 4, stay zero.
  Call c("ucmd_create_beam");
  put_text(c[0], 9238, "IPE200");
  set_point(c[2], Vec(1000, 0, 0));
  HostReply r;
  host.answer(c.call, r);
  EXPECT_EQ(r.result, 0);
  Call many("ucmd_create_contour_plate");
  part_record(many[0], "PL10");
  // Only the count says 101; the points themselves stay zero.
  many[1].set<int32_t>(101);
  host.answer(many.call, r);
  EXPECT_EQ(r.result, 0);
  // As a host does: a part of no width or thickness, or of no length, is refused.
  EXPECT_EQ(beam("PL100*0", Vec(0, 0, 0), Vec(500, 0, 0)), 0);
  EXPECT_EQ(host.refusals().back(), "ucmd_create_beam: the profile 'PL100*0' has no size (height or width 0 or less)");
  // The outline is a sound triangle, so the thickness of 0 is what is wrong here. In the next call
  // it is the length, as both ends are the same point.
  EXPECT_EQ(contour("PL0", {Vec(0, 0, 0), Vec(100, 0, 0), Vec(100, 100, 0)}), 0);
  EXPECT_EQ(beam("PL100*5", Vec(0, 0, 0), Vec(0, 0, 0)), 0);
  // None of the refused calls may leave a part behind.
  EXPECT_TRUE(model.parts().empty());
}

TEST_F(PartHost, ParametricPlatesFollowTheSeparator) {
  EXPECT_GT(beam("PL105*5", Vec(0, 0, 0), Vec(500, 0, 0)), 0);
  EXPECT_GT(beam("PL105 5", Vec(0, 0, 0), Vec(500, 0, 0)), 0);
  // With no separator set, '*' and a blank divide the numbers but 'x' does not. The same name is
  // accepted below once the variable is set.
  EXPECT_EQ(beam("PL105x5", Vec(0, 0, 0), Vec(500, 0, 0)), 0);
  // The host sees a backslash and 120, the decimal character code of 'x'. The second form,
  // "unicode:58", names ':' in the same way.
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "\\120");
  int id = beam("PL105x5", Vec(0, 0, 0), Vec(500, 0, 0));
  ASSERT_GT(id, 0);
  Profile p;
  ASSERT_TRUE(model.part_profile(id, &p));
  EXPECT_EQ(p.type, 5);
  // The first number of the name lands in the first dimension and the second number in the third.
  EXPECT_DOUBLE_EQ(p.dims[0], 105);
  EXPECT_DOUBLE_EQ(p.dims[2], 5);
  model.set_variable("QZ_PARAMETRIC_PROFILE_SEPARATOR", "unicode:58");
  EXPECT_GT(beam("PL60:8", Vec(0, 0, 0), Vec(500, 0, 0)), 0);
}

TEST_F(PartHost, FittingShortensAndCutsTakeSolids) {
  int id = beam("IPE200", Vec(0, 0, 0), Vec(2000, 0, 0));
  Call fit("ucmd_create_fitting");
  fit[0].set<int32_t>(id);
  // Three points span the fitting plane: an origin and one point each along y and z, all at x =
  // 1500. The beam that starts at x = 0 therefore ends at 1500.
  set_point(fit[1], Vec(1500, 0, 0), 0);
  set_point(fit[1], Vec(1500, 1000, 0), 24);
  set_point(fit[1], Vec(1500, 0, 1000), 48);
  HostReply r;
  ASSERT_TRUE(host.answer(fit.call, r));
  EXPECT_EQ(r.result, 1);
  PartFrame f;
  model.part_frame(id, &f);
  EXPECT_NEAR(f.length, 1500, 1e-6);

  // The status is on only while the cutter is made, so the cutter is listed as temporary and the
  // beam made earlier is not.
  Call temp("ucmd_set_current_temporary_keeped_object_status");
  temp[0].set<int32_t>(1);
  host.answer(temp.call, r);
  int cutter = beam("PL100*10", Vec(700, -200, 0), Vec(700, 200, 0));
  temp[0].set<int32_t>(0);
  host.answer(temp.call, r);
  EXPECT_EQ(host.temporary().count(cutter), 1u);
  Call cut("ucmd_create_part_cut");
  // Element 0 is the part that cuts, element 1 the part that is cut and element 2 the type of the
  // operation.
  cut[0].set<int32_t>(cutter);
  cut[1].set<int32_t>(id);
  cut[2].set<int32_t>(11);
  host.answer(cut.call, r);
  EXPECT_EQ(r.result, 1);
  Call del("ucmd_delobj");
  del[0].set<int32_t>(cutter);
  host.answer(del.call, r);
  EXPECT_EQ(del[1].get<int32_t>(), 0);
  EXPECT_EQ(model.part(cutter), nullptr);
  EXPECT_TRUE(host.temporary().empty());
  // The cut stays on the beam after its cutter has been deleted, so it cannot depend on that part
  // still being in the model.
  ASSERT_EQ(model.part(id)->cuts.size(), 1u);
  // The cut went through the web: a line along the member meets the solid twice.
  EXPECT_EQ(model.pierce_global(id, Vec(0, 0, 0), Vec(1, 0, 0)).size(), 4u);
}

// ucmd_create_part_cut answers a union with the id of the union object (the joined part as it was, which a
// joint reads through that id), a cut and a weld cut with 1, and a refusal with 0, whatever the type.
TEST_F(PartHost, AUnionAnswersItsObjectACutOne) {
  const int member = beam("IPE200", Vec(0, 0, 0), Vec(1000, 0, 0));
  const struct {
    const char* what;
    int type;
    bool known;  // the first part exists
    bool object;  // the answer names the object made
  } cases[] = {{"cut", 11, true, false},     {"union", 38, true, true},      {"weld cut", 39, true, false},
               {"refused cut", 11, false, false}, {"refused union", 38, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh plate for each accepted case; the refused ones pass an id that no part of this small
    // model has.
    const int other = c.known ? beam("PL100*10", Vec(500, -200, 0), Vec(500, 200, 0)) : 999999;
    Call cut("ucmd_create_part_cut");
    cut[0].set<int32_t>(other);
    cut[1].set<int32_t>(member);
    cut[2].set<int32_t>(c.type);
    HostReply r;
    host.answer(cut.call, r);
    if (!c.known) {
      EXPECT_EQ(r.result, 0);
    } else if (!c.object) {
      EXPECT_EQ(r.result, 1);
    } else {
      // The result is looked up as a sub-object: part is the member joined to, other the id of the
      // joined plate, and shape holds the plate's own data.
      const PartSubObject* sub = model.subobject(r.result);
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(sub->type, kObjUnion);
      EXPECT_EQ(sub->part, member);
      EXPECT_EQ(sub->other, other);
      EXPECT_EQ(sub->shape.profile, "PL100*10");
    }
  }
}

TEST_F(PartHost, ChamfersReshapeContourPlates) {
  const double l = 100;
  int id = contour("PL10", {Vec(l, l, 0), Vec(l, -l, 0), Vec(-l, -l, 0), Vec(-l, l, 0)});
  ASSERT_GT(id, 0);
  // Vertices are counted from 1, so 1 to 4 are the corners and the 5 tried at the end is refused.
  for (int v = 1; v <= 4; ++v) {
    Call c("ucmdChamferPolygonVertex");
    c[0].set<int32_t>(id);
    c[1].set<int32_t>(v);
    c[2].set<int32_t>(2);
    c[3].set(l);
    c[4].set(l);
    c[7].set<int32_t>(4);
    HostReply r;
    host.answer(c.call, r);
    EXPECT_EQ(r.result, 1);
  }
  const Part* p = model.part(id);
  EXPECT_GT(p->points.size(), 16u);
  // The rounded square keeps its mid-edge points and loses its corners.
  geo_extrema_s box;
  ASSERT_TRUE(model.extrema(id, &box));
  // The sides are 200 long and each chamfer takes 100 from both of its sides, so neighbours meet
  // at mid-edge and the box still reaches 100.
  EXPECT_NEAR(box.xmax, l, 1e-6);
  // A square corner would give 100 + 100 = 200, over the bound of 150. A circle of radius 100
  // gives at most about 141 and passes.
  for (const Vec& q : p->points) EXPECT_LT(std::fabs(q.x) + std::fabs(q.y), 1.5 * l + 1e-6);
  Call bad("ucmdChamferPolygonVertex");
  bad[0].set<int32_t>(id);
  bad[1].set<int32_t>(5);
  bad[2].set<int32_t>(1);
  bad[7].set<int32_t>(4);
  HostReply r;
  host.answer(bad.call, r);
  EXPECT_EQ(r.result, 0);
}

TEST_F(PartHost, AnswersPrefixesUnitsAndVariables) {
  host.plate_prefix = "PLT";
  Call name("ucmd_get_plate_name");
  HostReply r;
  ASSERT_TRUE(host.answer(name.call, r));
  EXPECT_EQ(name[0].text(), "PLT");
  model.set_variable("QZ_FLAT_PREFIX", "");
  Call var("ucmdGetEnvironmentVariable");
  var[0].set_text("QZ_FLAT_PREFIX");
  // Filled with 'x' first, so that an empty text afterwards can only come from the host having
  // written it.
  std::memset(var[1].data, 'x', var[1].size);
  host.answer(var.call, r);
  // A variable set to an empty text counts as set and answers 1; one never set answers 0.
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(var[1].text(), "");
  var[0].set_text("QZ_NOT_SET");
  host.answer(var.call, r);
  EXPECT_EQ(r.result, 0);
  host.imperial = true;
  Call unit("ucmd_imperial_unit_used");
  host.answer(unit.call, r);
  EXPECT_EQ(r.result, 1);
  Call other("ucmd_message");
  // A command this host does not handle is told by the return value false, unlike a refusal, which
  // is answered with result 0.
  EXPECT_FALSE(host.answer(other.call, r));
}

}  // namespace
}  // namespace hostsim
