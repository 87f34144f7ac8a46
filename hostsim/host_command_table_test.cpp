// The host command table as hostsim reads it, and the checking of calls
// against it.
#include "hostsim/host_command_responder.h"
#include "hostsim/host_command_table.h"

#include "libRPC/rpclib.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hostsim {
namespace {

TEST(HostCommandTable, HoldsEveryCommandOnceWithItsResultRule) {
  ASSERT_EQ(host_command_count(), 285);
  std::set<std::string> names;
  int with_result = 0, without_elements = 0, variable = 0;
  std::set<std::string> no_result;
  for (int i = 0; i < host_command_count(); ++i) {
    const HostCommandSpec& c = host_commands()[i];
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    if (c.has_result) ++with_result; else no_result.insert(c.name);
    if (c.variable) ++variable;
    else if (c.element_count == 0) ++without_elements;
    for (int e = 0; e < c.element_count; ++e) {
      EXPECT_TRUE(c.elements[e].kind >= RPC_ATTR_VALUE && c.elements[e].kind <= RPC_ATTR_POINTER) << c.name;
      EXPECT_GT(c.elements[e].size, 0) << c.name;
    }
  }
  EXPECT_EQ(with_result, 271);
  EXPECT_EQ(variable, 1);
  EXPECT_EQ(without_elements, 9);
  const std::set<std::string> expected_no_result = {
      "ucmd_message", "mnc_bell", "ruz_find_diagon", "ucmdSetInnerContoursExcluded", "ucmd_coordsys",
      "ucmd_delobj", "ucmd_durchstosz", "ucmd_ebene", "ucmd_extrema", "ucmd_normprof", "ucmd_oldsau",
      "ucmd_set_plane_to_global", "ucmd_set_search_tree_transformation", "ucmd_set_solid_type"};
  EXPECT_EQ(no_result, expected_no_result);
}

// Rows that are easy to get wrong: long lists, mixed kinds, records by value.
TEST(HostCommandTable, KeepsElementOrderKindsAndSizes) {
  struct Row {
    const char* name;
    std::string elements;
  };
  const Row rows[] = {
      {"ucmd_create_beam", "p9360 p24 p24 p24 i4"},
      {"ucmd_create_bolt", "p9360 p416 p24 p24"},
      {"ucmd_get_joint_coord_system", "i4 i4 i4 i24 i24 i96 s288 p4"},
      {"ucmd_get_detail_coord_system", "i4 i24 i4 i24 i24 i96 s288 p4 i4"},
      {"ucmd_joint_in_other_application", "i24 i24 i24 p1048 i8 i3656 s19680 i1928 i4"},
      {"ucmd_detail_in_other_application", "i24 i24 i24 p1048 i8 i3656 i1968 i1928"},
      {"ucmd_oldsau", "i4 s20 s22 s60 s20 p4 p4 p8 p8 p8 p8 p8 p8 s20 p8 s20 p8 s20 p8 s20 p4 p4 p4 p4 p4"},
      {"ucmdSeamRecognition", "i4 s4096 s256 i4 p4 p4 p4 s4096 s24576 s24576"},
      {"ucmd_get_joint_attr_by_attr_name", "i4 s80 p3656 p1968 p1968 p1928"},
      {"ucmdGetProfileCrossSectionPoints", "s128 i8 i4 i8 i4 p4 p4 s16384"},
      {"ucmd_vq_select_bar_corner_polygon", "i4 p52008"},
      {"umcdGetConcretePartRebarIds", "i4 p40004"},
      {"mnc_bell", ""},
  };
  for (const Row& row : rows) {
    const HostCommandSpec* c = find_host_command(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    std::string seen;
    for (int e = 0; e < c->element_count; ++e) {
      if (!seen.empty()) seen += ' ';
      seen += "?isp"[c->elements[e].kind];
      seen += std::to_string(c->elements[e].size);
    }
    EXPECT_EQ(seen, row.elements) << row.name;
  }
}

TEST(HostCommandTable, FindsOnlyExactNames) {
  EXPECT_NE(find_host_command("ucmd_create_beam"), nullptr);
  EXPECT_EQ(find_host_command("UCMD_CREATE_BEAM"), nullptr);
  EXPECT_EQ(find_host_command("ucmd_create_beam_"), nullptr);
  EXPECT_EQ(find_host_command("ucmd_create_bea"), nullptr);
  EXPECT_EQ(find_host_command(""), nullptr);
  EXPECT_EQ(find_host_command(nullptr), nullptr);
  EXPECT_EQ(host_command_index("db_last_object_id"), 0);
  EXPECT_EQ(host_command_index("no_such_command"), -1);
}

// A call made of elements over local storage.
struct FakeCall {
  std::vector<std::vector<unsigned char>> storage;
  HostCall call;
  FakeCall(const char* name, std::vector<std::pair<int, int>> elements) {
    call.name = name;
    storage.reserve(elements.size());
    for (auto [kind, size] : elements) {
      storage.emplace_back(size, 0);
      Element e;
      e.kind = kind;
      e.size = size;
      e.data = storage.back().data();
      call.elements.push_back(e);
    }
  }
};

TEST(HostCommandCheck, AcceptsTheTableRowAndNamesEveryMismatch) {
  FakeCall good("ucmd_select_part_points", {{1, 4}, {3, 24}, {3, 24}});
  EXPECT_TRUE(check_host_call(good.call).empty());

  FakeCall wrong_kind("ucmd_select_part_points", {{1, 4}, {2, 24}, {3, 24}});
  auto problems = check_host_call(wrong_kind.call);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "element 2: expecting kind 3, 24 bytes; seeing kind 2, 24 bytes");

  FakeCall short_call("ucmd_select_part_points", {{1, 4}, {3, 24}});
  problems = check_host_call(short_call.call);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "missing element 3: kind 3, 24 bytes");

  FakeCall long_call("mnc_bell", {{1, 4}});
  problems = check_host_call(long_call.call);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "extra element 1: kind 1, 4 bytes");

  FakeCall unknown("ucmd_no_such", {});
  EXPECT_EQ(check_host_call(unknown.call), std::vector<std::string>{"unknown host command"});
}

TEST(HostCommandCheck, ObjectValuesAreCheckedByTheNamesSentNotTheCountAnnounced) {
  FakeCall two("ucmd_get_object_values", {{1, 4}, {1, 4}, {2, 80}, {2, 80}});
  two.call.elements[1].set<int>(2);
  two.call.elements[2].set_text("alpha");
  EXPECT_TRUE(check_host_call(two.call).empty());
  EXPECT_EQ(object_values_names(two.call), (std::vector<std::string>{"alpha", ""}));

  // A lying count is reported and never used as a bound.
  two.call.elements[1].set<int>(2000000000);
  auto problems = check_host_call(two.call);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "2000000000 names announced, 2 sent");

  FakeCall bad_name("ucmd_get_object_values", {{1, 4}, {1, 4}, {2, 104}});
  bad_name.call.elements[1].set<int>(1);
  problems = check_host_call(bad_name.call);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "element 3: expecting kind 2, 80 bytes; seeing kind 2, 104 bytes");
}

TEST(HostCommandResponder, ShapesObjectValueRepliesAndLeavesOthersToTheModel) {
  int model_calls = 0;
  Responder responder = table_responder([&](HostCall& call, HostReply& reply) {
    ++model_calls;
    if (call.name == "ucmd_get_object_values") {
      for (size_t i = 0; i < reply.elements.size(); ++i) object_value_slot(reply, static_cast<int>(i))->bytes[0] = 'v';
      reply.result = 1;
      return true;
    }
    return false;
  });
  FakeCall values("ucmd_get_object_values", {{1, 4}, {1, 4}, {2, 80}, {2, 80}, {2, 80}});
  values.call.elements[1].set<int>(3);
  HostReply reply;
  EXPECT_TRUE(responder(values.call, reply));
  ASSERT_TRUE(reply.replace_elements);
  ASSERT_EQ(reply.elements.size(), 3u);
  for (const auto& e : reply.elements) {
    EXPECT_EQ(e.kind, RPC_ATTR_STRING);
    ASSERT_EQ(e.bytes.size(), 104u);
    EXPECT_EQ(e.bytes[0], 'v');
  }
  EXPECT_EQ(object_value_slot(reply, 3), nullptr);

  FakeCall other("ucmd_get_object_type", {{1, 4}, {3, 4}});
  HostReply other_reply;
  EXPECT_FALSE(responder(other.call, other_reply));
  EXPECT_FALSE(other_reply.replace_elements);
  EXPECT_EQ(model_calls, 2);

  // Without a model the object-value reply still has its shape.
  Responder bare = table_responder();
  HostReply bare_reply;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(bare(values.call, bare_reply));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("hostsim: not modelled: ucmd_get_object_values"),
            std::string::npos);
  EXPECT_EQ(bare_reply.elements.size(), 3u);
  EXPECT_EQ(bare_reply.result, 0);
}

}  // namespace
}  // namespace hostsim
