// Selection, model queries and macro input through the real link against
// hostsim: the paged selection, every macro-input kind, relations, and the
// queries that answer without asking the host.
#include "libJointSub/qz_selection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/qz_test_link.h"

namespace qz_selection_test {

using qz_test::value_of;

// The list is seeded with -1 before the call, so the test proves that the paged query appends to
// the list and returns its whole count: 1 seed + 25000 ids = 25001. The ids run from 100000 to
// 124999 and are checked for order as well as for sum.
TEST(Selection, TwentyFiveThousandObjectsArriveInPages) {
  qz_test::ModelHost host;
  for (int i = 0; i < 25000; ++i) host.model.selection().push_back(100000 + i);
  qz_test::LinkRun run = host.run([] {
    qz_dynamic_list_s list{0, nullptr};
    qz_dynamic_list_add(-1, &list);  // ids already there are counted as well
    const int n = qz_get_all_selected_objects(&list);
    // The ids add up to 2812487500, which is more than a 32-bit int holds.
    long long sum = 0;
    bool ordered = true;
    // Starts at 1 because items[0] is the -1 seed; id number i therefore sits at 100000 + i - 1.
    for (int i = 1; i < list.count; ++i) {
      sum += list.items[i];
      ordered = ordered && list.items[i] == 100000 + i - 1;
    }
    std::printf("selection=%d|%d|%lld|%d\n", n, list.count, sum, ordered ? 1 : 0);
    qz_dynamic_list_destroy(&list);
    // A null list must come back as 0.
    std::printf("null_list=%d\n", qz_get_all_selected_objects(nullptr));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  long long sum = 0;
  for (int i = 0; i < 25000; ++i) sum += 100000 + i;
  EXPECT_EQ(value_of(run.output, "selection"), "25001|25001|" + std::to_string(sum) + "|1");
  EXPECT_EQ(value_of(run.output, "null_list"), "0");
  // Counts only pages that carried ids, so it stays one below the number of calls checked next:
  // the loop ends on an empty answer, not on a short page.
  EXPECT_EQ(host.selection.pages(), 3);
  EXPECT_EQ(qz_test::calls_of(run, "ucmd_get_all_selected_objects"), 4);  // three pages and the empty answer
}

// Runs all nine macro-input queries against every input of one macro, so each row shows both which
// queries a kind answers and which ones refuse it. Destinations start at -1, which makes an
// untouched one visible in the printed row.
TEST(Selection, EveryMacroInputKindAnswers) {
  qz_test::ModelHost host;
  auto& m = host.model;
  // The x values 1, 4 and 7 differ, so a printed coordinate tells which point was fetched.
  const int p1 = m.add_point({1, 2, 3}), p2 = m.add_point({4, 5, 6}), p3 = m.add_point({7, 8, 9});
  auto input = [](int kind, std::vector<int> items, std::vector<int> second = {}) {
    hostsim::MacroInput in;
    in.kind = kind;
    in.items = std::move(items);
    in.second = std::move(second);
    return in;
  };
  // Inputs are numbered from 1 by position: inputs 1 to 6 hold the kind of the same number, input
  // 7 holds kind 12. The loop below also asks for input 8, which does not exist and must be
  // refused by every query.
  m.macro_inputs() = {input(1, {p1}),          input(2, {p1, p2}),         input(3, {p1, p2, p3}),
                      input(4, {11, 12}, {5, 6}), input(5, {21, 22, 23}, {7, 8, 9}), input(6, {p3}),
                      input(12, {p2, p3})};
  qz_test::LinkRun run = host.run([] {
    for (int in = 1; in <= 8; ++in) {
      int count = -1, first = -1, item = -1, id = -1, second = -1, pcount = -1;
      geo_point_s point(-1, -1, -1), q1(-1, -1, -1), q2(-1, -1, -1), pitem(-1, -1, -1);
      // The results are printed as nine digits in index order, so 000001110 means that only r[5],
      // r[6] and r[7] succeeded: two points, point count and point item.
      int r[9];
      r[0] = qz_get_macro_input_count(7, in, &count);
      r[1] = qz_get_macro_input_first(7, in, &first);
      r[2] = qz_get_macro_input_item(7, in, 2, &item);
      r[3] = qz_get_macro_input_item_ex(7, in, 2, &id, &second);
      r[4] = qz_get_macro_input_point(7, in, &point);
      r[5] = qz_get_macro_input_two_points(7, in, &q1, &q2);
      r[6] = qz_get_macro_input_point_count(7, in, &pcount);
      // Item 2 is asked of every input. Input 6 holds a single point, so its point count succeeds
      // with 1 while this call is refused and pitem stays -1.
      r[7] = qz_get_macro_input_point_item(7, in, 2, &pitem);
      int fid = -1, fsecond = -1;
      r[8] = qz_get_macro_input_first_ex(7, in, &fid, &fsecond);
      std::printf("input%d=%d%d%d%d%d%d%d%d%d count=%d first=%d item=%d ex=%d/%d point=%g,%g,%g two=%g/%g "
                  "pcount=%d pitem=%g firstex=%d/%d\n",
                  in, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], count, first, item, id, second,
                  point.x, point.y, point.z, q1.x, q2.x, pcount, pitem.x, fid, fsecond);
    }
    int item = -1;
    // Items count from 1 and input 4 has two, so 0 and 3 lie just outside either end; both must
    // return 0 and leave item at -1.
    int r0 = qz_get_macro_input_item(7, 4, 0, &item);
    int r3 = qz_get_macro_input_item(7, 4, 3, &item);
    std::printf("item_range=%d%d|%d\n", r0, r3, item);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const char* expected[] = {
      "000010000 count=-1 first=-1 item=-1 ex=-1/-1 point=1,2,3 two=-1/-1 pcount=-1 pitem=-1 firstex=-1/-1",
      "000001110 count=-1 first=-1 item=-1 ex=-1/-1 point=0,0,0 two=1/4 pcount=2 pitem=4 firstex=-1/-1",
      "000000110 count=-1 first=-1 item=-1 ex=-1/-1 point=0,0,0 two=-1/-1 pcount=3 pitem=4 firstex=-1/-1",
      "111100001 count=2 first=11 item=12 ex=12/6 point=0,0,0 two=-1/-1 pcount=-1 pitem=-1 firstex=11/5",
      "101100000 count=3 first=-1 item=22 ex=22/8 point=0,0,0 two=-1/-1 pcount=-1 pitem=-1 firstex=-1/-1",
      "000000100 count=-1 first=-1 item=-1 ex=-1/-1 point=0,0,0 two=-1/-1 pcount=1 pitem=-1 firstex=-1/-1",
      "000000110 count=-1 first=-1 item=-1 ex=-1/-1 point=0,0,0 two=-1/-1 pcount=2 pitem=7 firstex=-1/-1",
      "000000000 count=-1 first=-1 item=-1 ex=-1/-1 point=0,0,0 two=-1/-1 pcount=-1 pitem=-1 firstex=-1/-1",
  };
  // Each row is compared whole. A refused single-point query is expected to leave 0,0,0, while the
  // other destinations keep their -1. Kind 5 gives its count and items but refuses both "first"
  // queries, which kind 4 answers.
  for (int in = 1; in <= 8; ++in)
    EXPECT_EQ(value_of(run.output, "input" + std::to_string(in)), expected[in - 1]) << in;
  EXPECT_EQ(value_of(run.output, "item_range"), "00|-1");
}

TEST(Selection, RelationsRecordsAndLocalAnswers) {
  qz_test::ModelHost host;
  auto& m = host.model;
  const int a = host.add_part("IPE400", {0, 0, 0}, {0, 6000, 0});
  const int b = host.add_part("IPE300", {0, 3000, 0}, {4000, 3000, 0});
  hostsim::Assembly as;
  as.parts = {a, b};
  const int assembly = m.add_assembly(as);
  // Two parts and one assembly are selected, so the filtered query can be told from the unfiltered
  // one: qz_select_objects(2) must list 2 objects, qz_get_selected_objects 3.
  m.selection() = {a, b, assembly};
  host.attributes.project().texts[0] = "C-1234";
  qz_test::LinkRun run = host.run([a, b, assembly] {
    int type = 0;
    int r = qz_get_object_type(assembly, &type);
    std::printf("type=%d|%d\n", r, type);
    std::printf("father=%d primary=%d\n", qz_get_object_father(b, 0) == assembly ? 1 : 0,
                qz_get_assembly_primary_part(assembly) == a ? 1 : 0);
    static qz_id_list_s list, list2;
    r = qz_get_object_children(assembly, 0, &list);
    std::printf("children=%d|%d\n", r, list.count);
    // The two lists run in parallel: the assembly in the first has its primary part at the same
    // index in the second.
    r = qz_get_assembly_list(0, &list, &list2);
    std::printf("assemblies=%d|%d|%d\n", r, list.ids[0] == assembly ? 1 : 0, list2.ids[0] == a ? 1 : 0);
    r = qz_select_objects(2, &list);
    std::printf("select_parts=%d|%d\n", r, list.count);
    r = qz_get_selected_objects(&list);
    std::printf("selected=%d|%d\n", r, list.count);
    unsigned char record[912] = {};
    r = qz_get_project_attributes(record);
    // The first project text starts 8 bytes into the 912-byte record.
    std::printf("project=%d|%s\n", r, reinterpret_cast<char*>(record + 8));
    unsigned char object[64] = {};
    std::printf("object=%d\n", qz_select_object(a, object));
    int value = 5;
    // 10 is the highest id answered without the host. The 5 must survive, and the call count
    // checked below must be 0.
    std::printf("id10=%d|%d\n", qz_get_object_value_int(10, "LENGTH", &value), value);
    std::printf("in_application=%d\n", qz_joint_number_in_application(230000101));
    // Starts non-empty to show that a failed profile query clears the text instead of leaving it.
    char profile[60] = "x";
    std::printf("profile0=%d|[%s]\n", qz_part_profile(0, profile), profile);
    r = qz_part_profile(b, profile);
    std::printf("profile=%d|[%s]\n", r, profile);
    unsigned char fitting[88];
    // A known pattern reveals any write: the part has no fitting to give, so the first and last
    // bytes must still be 0x5a afterwards.
    std::memset(fitting, 0x5a, sizeof fitting);
    r = qz_select_fitting(a, fitting);
    std::printf("fitting=%d|%d\n", r, fitting[0] == 0x5a && fitting[87] == 0x5a ? 1 : 0);
    double d1, d2, o1, o2;
    int code;
    // Both calls use the same box and differ only in the first three selectors. d2 goes from 10 to
    // 0, o1 from 50 to -50 and code from 1 to 3; o2 is passed but not printed.
    qz_side_distances_ex(0, 1, 0, 0, 0, 10, 20, 200, 100, &d1, &d2, &o1, &o2, &code);
    std::printf("side0=%g|%g|%g|%d\n", d1, d2, o1, code);
    qz_side_distances_ex(0, 0, 2, 0, 0, 10, 20, 200, 100, &d1, &d2, &o1, &o2, &code);
    std::printf("side2=%g|%g|%g|%d\n", d1, d2, o1, code);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "type"), "1|4");
  // value_of returns the rest of the line after the name, so the second result printed on that
  // line is part of the expected text.
  EXPECT_EQ(value_of(run.output, "father"), "1 primary=1");
  EXPECT_EQ(value_of(run.output, "children"), "2|2");
  EXPECT_EQ(value_of(run.output, "assemblies"), "1|1|1");
  EXPECT_EQ(value_of(run.output, "select_parts"), "1|2");
  EXPECT_EQ(value_of(run.output, "selected"), "3|3");
  EXPECT_EQ(value_of(run.output, "project"), "1|C-1234");
  EXPECT_EQ(value_of(run.output, "object"), "1");
  EXPECT_EQ(value_of(run.output, "id10"), "0|5");
  EXPECT_EQ(qz_test::calls_of(run, "ucmd_get_object_value_int"), 0);
  EXPECT_EQ(value_of(run.output, "in_application"), "101");
  EXPECT_EQ(value_of(run.output, "profile0"), "0|[]");
  EXPECT_EQ(value_of(run.output, "profile"), "1|[IPE300]");
  EXPECT_EQ(value_of(run.output, "fitting"), "0|1");
  EXPECT_EQ(value_of(run.output, "side0"), "0|10|50|1");
  EXPECT_EQ(value_of(run.output, "side2"), "0|0|-50|3");
}

}  // namespace
