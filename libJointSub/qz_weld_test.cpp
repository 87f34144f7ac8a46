// Welds through the real link against hostsim: the record sent for a slot,
// default sizes, direction codes, the weld factor switch, refused welds, and
// weld slots read from attributes.
#include "libJointSub/qz_weld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/qz_test_link.h"

namespace qz_weld_test {

using qz_test::value_of;

// Gives each slot the state of a joint record in which nothing was entered. The zero fill covers
// the texts and the fields not named below; the numbers need the unset values, because 0 is a real
// entry: two types of 0 make qz_create_welding refuse the slot.
void unset_slots(qz_weld_parameters_s* w) {
  std::memset(w, 0, sizeof *w);
  for (int i = 0; i < 10; ++i) {
    w->type[i] = w->type2[i] = w->ftype[i] = w->ftype2[i] = w->finish[i] = w->finish2[i] = QZ_DEFAULT;
    w->wtype[i] = w->around[i] = w->stitch[i] = w->placement[i] = w->preparation[i] = QZ_DEFAULT;
    w->inc_amount[i] = w->inc_amount2[i] = QZ_DEFAULT;
    w->size[i] = w->size2[i] = w->angle[i] = w->angle2[i] = w->length[i] = w->length2[i] = QZ_DEFAULT_DOUBLE;
    w->cc[i] = w->cc2[i] = w->root_face_thick[i] = w->root_face_thck2[i] = QZ_DEFAULT_DOUBLE;
    w->effective_throat[i] = w->eff_throat2[i] = w->root_opening[i] = w->root_opening2[i] = QZ_DEFAULT_DOUBLE;
  }
}

// Reads the bytes the simulated host received, so the checks cover the layout that was sent and
// not only the values in the caller's structures.
double record_double(const hostsim::Weld& w, int offset) {
  double v = 0;
  std::memcpy(&v, w.record.data() + offset, 8);
  return v;
}
int record_int(const hostsim::Weld& w, int offset) {
  int v = 0;
  std::memcpy(&v, w.record.data() + offset, 4);
  return v;
}

// One primary and two possible secondaries in a simulated host model. The test bodies capture
// copies of the ids instead of the fixture, and the welds are examined in the model after the run.
class Welds : public ::testing::Test {
 protected:
  void SetUp() override {
    a = host.add_part("IPE400", {0, 0, 0}, {0, 6000, 0});
    b = host.add_part("IPE300", {0, 3000, 0}, {4000, 3000, 0});
    c = host.add_part("IPE300", {0, 1000, 0}, {4000, 1000, 0});
    // The product is zero as soon as one of the parts was not created, so one check covers all
    // three.
    ASSERT_GT(a * b * c, 0);
  }
  // The tests index this list in the order in which the welds were made.
  std::vector<const hostsim::Weld*> welds() const {
    std::vector<const hostsim::Weld*> out;
    for (const auto& kv : host.model.welds()) out.push_back(&kv.second);
    return out;
  }
  qz_test::ModelHost host;
  int a = 0, b = 0, c = 0;
};

TEST_F(Welds, SlotRecordGetsDefaultSizeAndDirection) {
  const int pa = a, pb = b;
  // Direction codes 1..6, unset (as 3) and 7 (+y with a warning).
  qz_test::LinkRun run = host.run([pa, pb] {
    qz_weld_parameters_s w;
    unset_slots(&w);
    w.type[2] = 10;      // size unset: ceil(min(6, 10) / 2) = 3
    w.type2[2] = 210;    // size2 unset: from t3, t4 = 9, 12: 5
    std::snprintf(w.text[2], 24, "%s", "fillet");
    // Unset is stored as 0.
    qz_set_integer_option(QZ_DEFAULT);
    int r = qz_create_welding(&w, 2, 6, 10, 9, 12, 5, pa, pb);
    std::printf("created=%d size=%g size2=%g\n", r > 0 ? 1 : 0, w.size[2], w.size2[2]);
    // Code 5 is left out because the weld above has used it. From the second call on, the sizes 3
    // and 5 are already in the slot and are no longer worked out.
    const int codes[] = {1, 2, 3, 4, 6, QZ_DEFAULT, 7};
    for (int code : codes) qz_create_welding(&w, 2, 6, 10, 9, 12, code, pa, pb);
    std::printf("slot10=%d\n", qz_create_welding(&w, 10, 6, 10, 9, 12, 1, pa, pb));
    w.type[3] = 0;
    w.type2[3] = 0;
    std::printf("empty=%d\n", qz_create_welding(&w, 3, 6, 10, 9, 12, 1, pa, pb));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "created"), "1 size=3 size2=5");
  EXPECT_EQ(value_of(run.output, "slot10"), "0");
  EXPECT_EQ(value_of(run.output, "empty"), "0");
  EXPECT_NE(run.output.find("warning: unknown welding direction, put +y\n"), std::string::npos);
  auto made = welds();
  // One weld with code 5 and seven from the list; slot 10 and the slot with two zero types add
  // none.
  ASSERT_EQ(made.size(), 8u);
  const hostsim::Weld& w = *made[0];
  ASSERT_EQ(w.record.size(), 6808u);
  EXPECT_EQ(w.main_part, a);
  EXPECT_EQ(w.secondary_part, b);
  EXPECT_EQ(record_int(w, JT_WELD_KIND), 13);
  EXPECT_EQ(record_int(w, JT_WELD_TYPE), 10);
  EXPECT_EQ(record_int(w, JT_WELD_TYPE2), 210);
  EXPECT_EQ(record_double(w, JT_WELD_SIZE), 3.0);
  EXPECT_EQ(record_double(w, JT_WELD_SIZE2), 5.0);
  EXPECT_EQ(record_int(w, JT_WELD_WTYPE), 1);  // unset wtype
  // The slot's unset value became 0 when the slot was made current, so the 2.0 that
  // jt_construct_welding_struct has for an unset value does not apply.
  EXPECT_EQ(record_double(w, JT_WELD_ROOT_FACE_THICK), 0.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.record.data() + JT_WELD_TEXT)), "fillet");
  // The direction points in order of creation: code 5 first, then 1, 2, 3, 4, 6, unset and 7. The
  // last two both give +y.
  const double expected[8][3] = {{0, 0, 1000},  {1000, 0, 0}, {-1000, 0, 0}, {0, 1000, 0},
                                 {0, -1000, 0}, {0, 0, -1000}, {0, 1000, 0}, {0, 1000, 0}};
  for (size_t k = 0; k < made.size(); ++k) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(record_double(*made[k], JT_WELD_POSITION + 8 * i), 0.0) << k;
      EXPECT_EQ(record_double(*made[k], JT_WELD_POSITION + 24 + 8 * i), expected[k][i]) << k;
    }
  }
}

// The same body runs with the switch off and on. On, 0.7 x min(10, 12) gives 7 and 0.5 x min(8,
// 20) gives 4.
TEST_F(Welds, FactorSwitchMultipliesSmallSizes) {
  const int pa = a, pb = b;
  auto body = [pa, pb] {
    qz_weld_parameters_s w;
    unset_slots(&w);
    w.type[0] = 10;
    w.size[0] = 0.7;
    w.size2[0] = 0.5;
    w.type2[0] = 10;
    qz_create_welding(&w, 0, 10, 12, 8, 20, 3, pa, pb);
    // Only the first size is put back to a factor. The second still holds the 4 from the first
    // weld, and the expected 4 at the end shows that it was not multiplied again.
    w.size[0] = 0.7;
    qz_create_welding(&w, 0, 10, 12, 8, 20, 3, pa, pb);
    std::printf("sizes=%g,%g\n", w.size[0], w.size2[0]);
    return 1;
  };
  qz_test::LinkRun off = host.run(body);
  host.model.set_variable("QZ_ALLOW_WELD_FACTOR_MULTIPLY", "");
  // The first run has cached the switch as off, so 7 and 4 can come out only if this run starts
  // with the switch unread.
  qz_test::LinkRun on = host.run(body);
  ASSERT_TRUE(off.replied && on.replied) << off.output << on.output;
  EXPECT_EQ(value_of(off.output, "sizes"), "0.7,0.5");
  EXPECT_EQ(value_of(on.output, "sizes"), "7,4");
  // The switch is asked once in the process, however many welds follow.
  int asked = 0;
  // Counts only messages sent to the host that contain the variable's name. The body makes two
  // welds, so a lookup for each would give 2.
  for (const hostsim::TranscriptEntry& e : on.transcript) {
    const std::string payload(e.payload.begin(), e.payload.end());
    asked += !e.from_host && payload.find("QZ_ALLOW_WELD_FACTOR_MULTIPLY") != std::string::npos;
  }
  EXPECT_EQ(asked, 1);
}

TEST_F(Welds, RefusedWeldGivesZeroWhileTheOthersStay) {
  const int pa = a, pb = b, pc = c;
  qz_test::LinkRun run = host.run([pa, pb, pc] {
    // Type 200 stands for the second side because it has to arrive in the record as 0.
    qz_welding_attributes(10, 4, QZ_DEFAULT_DOUBLE, 0, 0, QZ_DEFAULT, 200, 0, 0, 0, 0, 0, "x", QZ_DEFAULT,
                          QZ_DEFAULT, 0);
    qz_weld_position_s pos;
    qz_welding_direction(3, &pos);
    // 999999 is positive and passes the check of the ids, so the refusal comes from the host in
    // the middle of the list. The parts before and after it still get their welds, but the result
    // is 0.
    const int three[] = {pb, 999999, pc};
    std::printf("refused=%d\n", qz_welding(pa, 3, three, &pos));
    const int two[] = {pb, pc};
    const int last = qz_welding(pa, 2, two, &pos);
    std::printf("both=%d\n", last > 0 ? 1 : 0);
    // Here the 0 is found before anything is sent, so the valid first part gets no weld either.
    const int bad[] = {pb, 0};
    std::printf("illegal=%d\n", qz_welding(pa, 2, bad, &pos));
    std::printf("no_primary=%d\n", qz_welding(0, 2, two, &pos));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "refused"), "0");
  EXPECT_EQ(value_of(run.output, "both"), "1");
  EXPECT_EQ(value_of(run.output, "illegal"), "0");
  EXPECT_NE(run.output.find("  *** qz_welding: illegal part id 0\n"), std::string::npos);
  EXPECT_EQ(value_of(run.output, "no_primary"), "0");
  // Two of the first three, then two more; none for the illegal id.
  auto made = welds();
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0]->secondary_part, b);
  EXPECT_EQ(made[1]->secondary_part, c);
  EXPECT_EQ(record_int(*made[0], JT_WELD_TYPE2), 0);  // 200 is stored as 0
  EXPECT_EQ(record_double(*made[0], JT_WELD_SIZE), 4.0);
}

TEST_F(Welds, SlotsFromAttributesModifyAndSelect) {
  auto& m = host.model;
  hostsim::AttrValue v;
  v.kind = hostsim::AttrValue::Int;
  // Type 10 with form type 2 has to be read as 210. The second slot has no form type and keeps its
  // 20.
  v.i = 10;
  m.set_attribute(a, "w1_type", v);
  v.i = 2;
  m.set_attribute(a, "w1_ftype", v);
  v.i = 20;
  m.set_attribute(a, "w2_type", v);
  v.i = 30;
  m.set_attribute(a, "w3_type", v);
  v.kind = hostsim::AttrValue::Double;
  v.d = 6;
  // The stored name has 19 characters, one fewer than the w10_effective_throat that is asked for,
  // and the value is still expected to arrive in slot 9.
  m.set_attribute(a, "w10_effective_throa", v);
  v.kind = hostsim::AttrValue::Text;
  v.s = "  a text of more than twenty-three  ";
  m.set_attribute(a, "w2_text", v);
  const int pa = a, pb = b;
  qz_test::LinkRun run = host.run([pa, pb] {
    qz_weld_parameters_s w;
    unset_slots(&w);
    // A marker in slot 2: with a count of 2 the attribute w3_type must not be read, so 77 has to
    // survive.
    w.type[2] = 77;
    qz_get_weld_attributes(2, pa, &w);
    std::printf("slots=%d,%d,%d size0=%.1f text=[%s]\n", w.type[0], w.type[1], w.type[2], w.size[0], w.text[1]);
    qz_weld_parameters_s all;
    unset_slots(&all);
    qz_get_weld_attributes(10, pa, &all);
    std::printf("throat10=%g\n", all.effective_throat[9]);
    std::printf("copy_bad=%d\n", qz_copy_welding_attributes(&w, 0, &w, 10));
    const int copied = qz_copy_welding_slot(0, 5, &w);
    std::printf("copy=%d type=%d\n", copied, w.type[5]);
    // A weld made, then changed to the current attributes and a new position.
    qz_welding_attributes(10, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 1, 0);
    qz_weld_position_s pos;
    qz_welding_direction(1, &pos);
    int id = qz_welding(pa, 1, &pb, &pos);
    // The size changes from 8 to 12 and the direction from +x to -z, so that both groups of the
    // modification can be seen in the results.
    qz_welding_attributes(10, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 1, 0);
    qz_welding_direction(6, &pos);
    const int modified = qz_modify_welding(id, 1, &pos);
    std::printf("modify=%d zero_id=%d\n", modified, qz_modify_welding(0, 1, &pos));
    unsigned char record[200] = {};
    int r = qz_select_welding(id, record);
    double size = 0;
    // In the record of a selected weld the size is read at byte 24, not at the offset used in the
    // creation record.
    std::memcpy(&size, record + 24, 8);
    const int missing = qz_select_welding(999999, record);
    std::printf("select=%d size=%g missing=%d\n", r, size, missing);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The attribute w1_size does not exist, and the slot shows the unset value for it. The text has
  // lost its leading blanks and is cut to 23 characters.
  EXPECT_EQ(value_of(run.output, "slots"), "210,20,77 size0=-2147483648.0 text=[a text of more than twe]");
  EXPECT_EQ(value_of(run.output, "throat10"), "6");
  EXPECT_EQ(value_of(run.output, "copy_bad"), "0");
  EXPECT_NE(run.output.find("Error in qz_copy_welding_attributes ******: max number of weldings is 10\n"),
            std::string::npos);
  EXPECT_EQ(value_of(run.output, "copy"), "1 type=210");
  EXPECT_EQ(value_of(run.output, "modify"), "1 zero_id=0");
  EXPECT_EQ(value_of(run.output, "select"), "1 size=12 missing=0");
  auto made = welds();
  // The modification changed the existing weld and did not add one. The offset checked next is the
  // z value of the direction point.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(record_double(*made[0], JT_WELD_POSITION + 24 + 16), -1000.0);
}

}  // namespace
