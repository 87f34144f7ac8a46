// The part-creation record, the current part state, position codes,
// numbering, class extension and the extended settings, without a host.
#include "libJointSub/qz_part_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "libJointSub/qz_part_settings.h"

namespace {

// Reads a fixed-width text field back as a string. The buffer limits width to 128, and the fields
// read in these tests are 22 to 64 bytes wide. Because the result is built from a C string, it
// ends at the first zero byte, so whatever follows the zero in the field goes unnoticed.
std::string text_at(const jt_beam_struct& r, int offset, int width) {
  char out[128];
  jt_get_text(&r, offset, width, out);
  return out;
}

// The first backslash ends the prefix, and what follows is read as a number. "A\B\7" therefore
// gives A and 0, since "B\7" does not begin with a digit, while "PP\" with nothing after it gives
// 1. Text without a backslash is all number, and one too large for an int stops at 2147483647. The
// alphabet case is cut after U, the 21 letters that fit beside the zero in a 22-byte buffer.
TEST(Numbering, SplitsPrefixAndStart) {
  struct Case {
    const char* text;
    const char* prefix;
    int start;
  } cases[] = {{"CL\\1", "CL", 1},       {"0", "", 0},          {"-2147483647", "", -2147483647},
               {"PP\\", "PP", 1},        {"A\\B\\7", "A", 0},   {"123456789012345678901234567890", "", 2147483647},
               {" 42abc", "", 42},       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\\3", "ABCDEFGHIJKLMNOPQRSTU", 3}};
  for (const Case& c : cases) {
    char prefix[22];
    // No case expects -5, so a start that was never written would show up as a failure.
    int start = -5;
    EXPECT_EQ(qz_split_numbering(c.text, prefix, sizeof prefix, &start), 1) << c.text;
    EXPECT_STREQ(prefix, c.prefix) << c.text;
    EXPECT_EQ(start, c.start) << c.text;
  }
  // A null text answers 0 but still writes both outputs, an empty prefix and start 1, so the old
  // contents must not survive.
  char prefix[22] = "old";
  int start = 0;
  EXPECT_EQ(qz_split_numbering(nullptr, prefix, sizeof prefix, &start), 0);
  EXPECT_STREQ(prefix, "");
  EXPECT_EQ(start, 1);
}

// Only the first two capital letters count, so MIDDLE equals MI, while lower case and the single
// letter M give -1. The same letters can mean different codes in different columns: FR is 0 as a
// rotation but 1 as a depth. The answer is 1 only when all three texts are known, yet the known
// ones are still decoded when another fails, as in the XX row.
TEST(PositionCodes, TwoLettersAndBothSpellings) {
  struct Case {
    const char *in_plane, *rotation, *depth;
    int ip, rot, dp, all;
  } cases[] = {
      {"MIDDLE", "FRONT", "MI", 0, 0, 0, 1}, {"LE", "TOP", "FR", 1, 1, 1, 1}, {"LI", "OB", "VO", 1, 1, 1, 1},
      {"RI", "BACK", "BE", 2, 2, 2, 1},      {"RE", "HI", "HI", 2, 2, 2, 1},  {"MI", "BELOW", "MI", 0, 3, 0, 1},
      {"MI", "UN", "MI", 0, 3, 0, 1},        {"XX", "FR", "MI", -1, 0, 0, 0}, {"mi", "fr", "mi", -1, -1, -1, 0},
      {nullptr, "VO", "M", -1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    // 9 lies outside the expected range of -1 to 3, so an output left alone cannot pass.
    int ip = 9, rot = 9, dp = 9;
    EXPECT_EQ(qz_position_codes(&ip, &rot, &dp, c.in_plane, c.rotation, c.depth), c.all);
    EXPECT_EQ(ip, c.ip);
    EXPECT_EQ(rot, c.rot);
    EXPECT_EQ(dp, c.dp);
  }
}

TEST(CurrentState, PositionWritesTheSystemsLettersAndReplacesBadCodes) {
  testing::internal::CaptureStdout();
  // The three codes 5, -1 and 9 are all out of range. Each gives one warning and a substitute, MI
  // for the two positions and HI for the rotation, and the call still stores the offsets.
  qz_position_with_offsets(1, 2, 3, 4, 5, 6, 5, 7.5, -1, 8.5, 9, 9.5);
  std::string out = testing::internal::GetCapturedStdout();
  const qz_current_position_s& p = qz_current_position();
  EXPECT_STREQ(p.in_plane, "MI");
  EXPECT_STREQ(p.rotation, "HI");
  EXPECT_STREQ(p.depth, "MI");
  EXPECT_DOUBLE_EQ(p.dy1, 2);
  EXPECT_DOUBLE_EQ(p.dz2, 6);
  EXPECT_EQ(out,
            "  *** Warning: Illegal position in plane given\n"
            "  *** Warning: Illegal position out of plane given\n"
            "  *** Warning: Illegal rotation definition\n");
  // p refers to the live state, so this second call shows through it without another fetch. The
  // form without end offsets must also clear those left by the first call, which is why dy1 goes
  // from 2 to 0.
  qz_position(10, 20, 2, 1, 3, 2, 2, 3);
  EXPECT_STREQ(p.in_plane, "RE");
  EXPECT_STREQ(p.rotation, "UN");
  EXPECT_STREQ(p.depth, "HI");
  EXPECT_DOUBLE_EQ(p.dy1, 0);
}

TEST(CurrentState, AttributesResetSettingsAndRefuseNullTexts) {
  // Finish, extension and settings get values other than their defaults first; otherwise the
  // checks after qz_part_attributes could not tell a reset from a call that did nothing.
  qz_part_finish("GALV");
  qz_part_class_extension(0.5, 1, 30);
  qz_set_part_double_settings(1, 2, 3, 4);
  qz_set_part_settings_text("something");
  std::string long_name(100, 'n');
  ASSERT_EQ(qz_part_attributes("CL\\1", "c\\2", long_name.c_str(), "S355", 99, 7), 1);
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  EXPECT_STREQ(a.assembly_position, "CL\\1");
  EXPECT_EQ(std::strlen(a.name), 79u);
  EXPECT_STREQ(a.finish, "");
  EXPECT_EQ(a.extension_value, 0.0);
  EXPECT_EQ(a.extension_flag, 0);
  EXPECT_EQ(a.extension_count, 30);  // kept
  EXPECT_EQ(a.doubles[0], 0.0);
  const qz_part_settings_s& s = qz_part_settings();
  // These are the defaults of qz_reset_part_settings, not the 1, 2, 3, 4 and "something" stored
  // above.
  EXPECT_EQ(s.g.i0, 2);
  EXPECT_EQ(s.g.d[0], 1.0);
  EXPECT_EQ(s.h_ints[1], 1);
  EXPECT_EQ(s.b.i0, 4);
  EXPECT_STREQ(s.c, "");

  // Empty texts are accepted where null ones are not: either call fails through its one null
  // argument, and the message names the function.
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_part_attributes(nullptr, "", "x", "", 1, 1), 0);
  EXPECT_EQ(qz_part_attributes("", "", "x", nullptr, 1, 1), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Illegal pointer passed to function 'qz_part_attributes'"),
            std::string::npos);
  std::string long_finish(100, 'f');
  qz_part_finish(long_finish.c_str());
  EXPECT_EQ(std::strlen(a.finish), 61u);
}

TEST(Settings, SettersStoreAsTheRecordSays) {
  qz_reset_part_settings(5);
  qz_part_settings_b_s b{7, 8, {0.05, -3.0, 12.0, 0.02}};
  qz_set_part_settings_b(&b);
  const qz_part_settings_s& s = qz_part_settings();
  // The first three doubles of group B become 0 below 0.1, so 0.05 and -3.0 are dropped. The
  // fourth has no such limit and keeps 0.02.
  EXPECT_EQ(s.b.d[0], 0.0);
  EXPECT_EQ(s.b.d[1], 0.0);
  EXPECT_EQ(s.b.d[2], 12.0);
  EXPECT_EQ(s.b.d[3], 0.02);
  qz_part_settings_h_s h{};
  // -2147483648.0 lies below the unset limit and is stored as 0. The next value is the limit
  // itself, and since the comparison is strict it is kept.
  h.d88 = -2147483648.0;
  h.d176 = -2147383648.0;
  std::memset(h.text280, 'h', sizeof h.text280);  // no terminating zero
  qz_set_part_settings_h(&h);
  EXPECT_EQ(s.h_doubles[0], 0.0);
  EXPECT_EQ(s.h_doubles[1], -2147383648.0);
  EXPECT_EQ(std::strlen(s.h_text), 79u);
  std::string hundred(100, 't');
  qz_set_part_settings_text(hundred.c_str());
  EXPECT_EQ(std::string(s.c), std::string(79, 't'));
  // The selector is checked before the record, so 3 answers 0, whereas a null record alone answers
  // 1, as the last check of this test shows for group B.
  EXPECT_EQ(qz_set_part_settings_ef(3, nullptr), 0);
  EXPECT_EQ(qz_set_part_settings_ef_preset3(2), 1);
  EXPECT_EQ(s.f.flags[0], 0);
  EXPECT_EQ(s.f.flags[1], 1);
  EXPECT_EQ(qz_set_part_settings_b(nullptr), 1);
}

// Gives each test a new record and a known process-wide state, because the setters keep their
// values from one test to the next. Form type, class and record flag need their own calls, as
// resetting the extended settings does not touch them.
class Record : public testing::Test {
 protected:
  void SetUp() override {
    qz_part_attributes("A\\1", "p\\3", "Cleat", "S275", 99, 0);
    qz_set_part_form_type_and_class(0, 0);
    qz_set_part_record_flag(0);
    r = std::make_unique<jt_beam_struct>();
  }
  std::unique_ptr<jt_beam_struct> r;
};

TEST_F(Record, BeamFieldsAtTheirOffsets) {
  geo_point_s a(0, 0, 0), b(1000, 0, 0);
  qz_set_part_form_type_and_class(3, 4);
  qz_set_part_record_flag(77);
  // 80 characters overfill the 62-byte profile field at 9238. The name field starts right behind
  // it, at 9238 + 62 = 9300, so a copy without a limit would run into the name.
  std::string long_profile(80, 'P');
  jt_construct_beam_struct(r.get(), "CL\\5", "cp\\9", "Stay", long_profile.c_str(), "S355", "PAINT", &a, &b, 1, 2, 3,
                           4, 5, 6, "LEFT", 7, "TOP", 8, "BEHIND", 9, "99");
  EXPECT_EQ(jt_get_int(r.get(), 0), 0);
  EXPECT_EQ(jt_get_int(r.get(), 4), 2);
  EXPECT_EQ(jt_get_int(r.get(), 128), 77);
  EXPECT_EQ(static_cast<unsigned>(jt_get_int(r.get(), 8820)), 0x80000000u);
  EXPECT_EQ(text_at(*r, 8916, 62), "Assembly");
  EXPECT_EQ(jt_get_int(r.get(), 8980), 5);
  EXPECT_EQ(text_at(*r, 8984, 22), "CL");
  EXPECT_EQ(jt_get_int(r.get(), 9324), 9);
  EXPECT_EQ(text_at(*r, 9328, 22), "cp");
  EXPECT_EQ(text_at(*r, 9012, 22), "99");
  // The six offsets run downwards in memory: the first number passed is stored highest, at 9128,
  // and the sixth lowest, at 9088.
  const int offsets[] = {9128, 9120, 9112, 9104, 9096, 9088};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(jt_get_double(r.get(), offsets[i]), i + 1.0);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 9072), 7);
  EXPECT_EQ(jt_get_int(r.get(), 9080), 1);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 9056), 8);
  EXPECT_EQ(jt_get_int(r.get(), 9064), 1);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 9040), 9);
  EXPECT_EQ(jt_get_int(r.get(), 9048), 2);
  EXPECT_EQ(text_at(*r, 9238, 62), std::string(61, 'P'));
  EXPECT_EQ(r->bytes[9238 + 61], 0);
  EXPECT_EQ(text_at(*r, 9206, 32), "S355");
  EXPECT_EQ(text_at(*r, 9144, 62), "PAINT");
  EXPECT_EQ(text_at(*r, 9300, 22), "Stay");
  EXPECT_EQ(jt_get_int(r.get(), 9352), 4);
  EXPECT_EQ(jt_get_int(r.get(), 9356), 43);
  // Settings block after a reset: G at 1424, H's second int at 1508.
  EXPECT_EQ(jt_get_int(r.get(), 1424), 2);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1432), 1.0);
  EXPECT_EQ(jt_get_int(r.get(), 1508), 1);
  EXPECT_EQ(jt_get_int(r.get(), 1304), 4);
  EXPECT_EQ(jt_get_int(r.get(), 1176), 1);
  // 1024 is the first flag of group E and 1060 the fourth of group F, 1048 + 4 * 3. Both are 1
  // after a reset.
  EXPECT_EQ(jt_get_int(r.get(), 1024), 1);
  EXPECT_EQ(jt_get_int(r.get(), 1060), 1);
}

TEST_F(Record, SettingsBlockPlacesEveryGroup) {
  qz_part_settings_d_s d{};
  d.i0 = 11;
  std::strcpy(d.text, "DTEXT");
  d.d72 = 7.25;
  qz_set_part_settings_d(&d);
  qz_part_settings_ef_s e{};
  // Distinct values show where each double lands: 0.5 at 1072, 5.5 at 1072 + 8 * 5 = 1112, and
  // group F starts again with 0.5 at 1120.
  for (int i = 0; i < 6; ++i) e.values[i] = i + 0.5;
  e.flags[3] = 0;
  qz_set_part_settings_ef(1, &e);
  qz_set_part_settings_ef(2, &e);
  qz_part_settings_a_s a{3, 4, 5.5, 6, 7.5};
  qz_set_part_settings_a(&a);
  qz_part_settings_h_s h{};
  h.i0 = 21;
  h.d264 = 2.5;
  // 70 characters fit the setter's 80-byte text but not the record's 64-byte field, so 63 are
  // expected at 1512.
  std::strcpy(h.text280, std::string(70, 'z').c_str());
  qz_set_part_settings_h(&h);
  qz_reset_part_settings(0);  // nothing set above survives a reset...
  qz_set_part_settings_d(&d);  // ...so set again after it
  qz_set_part_settings_ef(1, &e);
  qz_set_part_settings_ef(2, &e);
  qz_set_part_settings_a(&a);
  qz_set_part_settings_h(&h);
  jt_copy_part_settings(r.get());
  EXPECT_EQ(jt_get_int(r.get(), 1224), 11);
  EXPECT_EQ(text_at(*r, 1228, 32), "DTEXT");
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1296), 7.25);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1072), 0.5);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1112), 5.5);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1120), 0.5);
  EXPECT_EQ(jt_get_int(r.get(), 1036), 0);
  EXPECT_EQ(jt_get_int(r.get(), 1060), 1);  // both trailing and both fourth ints 0
  EXPECT_EQ(jt_get_int(r.get(), 1180), 4);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1184), 5.5);
  EXPECT_EQ(jt_get_int(r.get(), 1208), 6);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1216), 7.5);
  EXPECT_EQ(jt_get_int(r.get(), 1456), 21);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 1496), 2.5);
  EXPECT_EQ(text_at(*r, 1512, 64), std::string(63, 'z'));
  // With a trailing int of 1 in group F, its fourth flag at 1060 stays 0 as set; the 1 seen there
  // before depends on both trailing ints being 0.
  e.last = 1;
  qz_set_part_settings_ef(2, &e);
  jt_copy_part_settings(r.get());
  EXPECT_EQ(jt_get_int(r.get(), 1060), 0);
  EXPECT_EQ(jt_get_int(r.get(), 1172), 1);
}

TEST_F(Record, ContourAndPolygonPointsAndCodes) {
  geo_point_s pts[101];
  geo_point_s* ptrs[101];
  for (int i = 0; i < 101; ++i) {
    pts[i] = geo_point_s(i, 2.0 * i, 0);
    ptrs[i] = &pts[i];
  }
  // The array has room for 100 points, so the 101 passed first must be refused as a whole.
  auto array = std::make_unique<geo_point_s[]>(100);
  testing::internal::CaptureStdout();
  // FRONT is not accepted as a depth here, although qz_position_codes reads FR as 1. The call
  // reports it and falls back to 0, the middle, while VO below is accepted.
  jt_construct_contour_plate_struct(r.get(), "A\\1", "p\\1", "P", "PL10", "S", "", 101, ptrs, array.get(), "FRONT", 5,
                                    "1");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "making contour plate:unknown zlage definition=> put middle \n");
  EXPECT_EQ(jt_get_int(r.get(), 9048), 0);
  EXPECT_DOUBLE_EQ(array[5].x, 0.0);  // 101 points: none copied
  ptrs[1] = nullptr;
  jt_construct_contour_plate_struct(r.get(), "A\\1", "p\\1", "P", "PL10", "S", "", 4, ptrs, array.get(), "VO", 5, "1");
  EXPECT_EQ(jt_get_int(r.get(), 9048), 1);
  EXPECT_DOUBLE_EQ(array[1].x, 0.0);  // null pointer: zeros at its place
  EXPECT_DOUBLE_EQ(array[3].y, 6.0);
  // A null point is handled differently here: the contour call puts zeros in its place and goes
  // on, while the polygon call stops there. The contour call left 6.0 in array[3].y, so the 0.0
  // expected next also shows that old points do not remain.
  jt_construct_polygon_part_struct(r.get(), "A\\1", "p\\1", "P", "PL10", "S", "", 4, ptrs, array.get(), "LI", 33,
                                   "HI", 5, "1");
  EXPECT_DOUBLE_EQ(array[0].y, 0.0);
  EXPECT_DOUBLE_EQ(array[3].y, 0.0);  // stops at the first null
  EXPECT_EQ(jt_get_int(r.get(), 9080), 1);
  EXPECT_EQ(jt_get_int(r.get(), 9064), 0);
  EXPECT_EQ(jt_get_int(r.get(), 9048), 2);
  EXPECT_DOUBLE_EQ(jt_get_double(r.get(), 9072), 0.0);  // dly is not sent
  EXPECT_EQ(jt_get_int(r.get(), 1424), 0);  // no settings block for polygon parts
  // Same arguments as before; the rotation code at 9064 is now 1 instead of 0.
  jt_construct_polygon_part_struct_top(r.get(), "A\\1", "p\\1", "P", "PL10", "S", "", 4, ptrs, array.get(), "LI", 33,
                                       "HI", 5, "1");
  EXPECT_EQ(jt_get_int(r.get(), 9064), 1);
}

// The class is padded with blanks, count and flag are written together (30 and 1 as 301), and the
// value follows. A value as small as 0.0005 or a flag of 2 leaves the text alone. In the last case
// the count 80 is limited to 59 and the value is cut to -12345678, which makes exactly 21
// characters in the 22-byte buffer.
TEST(ClassText, ExtensionRebuildsTheText) {
  char text[22] = "99";
  qz_extend_class_text(text, 0.5, 1, 30);
  EXPECT_STREQ(text, "99     301 0.50");
  char same[22] = "5";
  qz_extend_class_text(same, 0.0005, 1, 30);
  EXPECT_STREQ(same, "5");
  qz_extend_class_text(same, 2.0, 2, 30);
  EXPECT_STREQ(same, "5");
  char clamp[22] = "1234567";
  qz_extend_class_text(clamp, -123456789.0, 0, 80);
  EXPECT_STREQ(clamp, "1234567 590 -12345678");
}

// At most 100 ids are taken and the answer is the number stored. ids[i] is i + 1, so the last
// slot, 99, holds 100. A null array or a negative count gives an empty list.
TEST(PartList, CountsAreBounded) {
  jt_part_list_struct list;
  int ids[150];
  for (int i = 0; i < 150; ++i) ids[i] = i + 1;
  EXPECT_EQ(jt_construct_part_list_struct(&list, JT_OBJECT_WELD, 150, ids), 100);
  EXPECT_EQ(list.tag, 33);
  EXPECT_EQ(list.ids[99], 100);
  EXPECT_EQ(jt_construct_part_list_struct(&list, JT_OBJECT_WELD, 5, nullptr), 0);
  EXPECT_EQ(jt_construct_part_list_struct(&list, JT_OBJECT_WELD, -3, ids), 0);
}

}  // namespace
