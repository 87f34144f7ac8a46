// Every client stub of the host's user commands, driven from the command
// list: against hostsim (the real link, hostsim's table-driven responder) and
// with the link closed; and ucmd_get_object_values, the one built by hand.
#include "hostlink/host_commands.h"

#include "hostlink/host_command_macros.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_command_table.h"
#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "tests/support/qz_test_link.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- Argument patterns --------------------------------------------------------

// Byte `offset` of element `position` of command `command`: phase 0 is what the
// process sends, phase 1 what the host answers.
unsigned char pattern(int command, int position, int offset, int phase) {
  // Unsigned arithmetic wraps without undefined behaviour, so large command numbers are fine.
  // Command 0, position 1, offset 0, phase 0 gives v = 40503; 40503 >> 13 is 4, the low byte is
  // 55, and 4 ^ 55 = 51.
  unsigned v = static_cast<unsigned>(command) * 2654435761u + static_cast<unsigned>(position) * 40503u +
               static_cast<unsigned>(offset) * 97u + static_cast<unsigned>(phase) * 0x5bd1e995u;
  // Folding in the bits from 13 up makes the byte depend on more than the low 8 bits of v. Without
  // it, commands, positions or offsets that differ by 256 would give the same byte, and a shift by
  // that much would go unnoticed.
  return static_cast<unsigned char>((v >> 13) ^ v);
}

// The host's result for a command: negative for every other command, so a
// stub that read more than the first 4 bytes of the result would show it.
int expected_result(int command) { return command % 2 ? -(1000 + command) : 1000 + command; }

// Bytes kept behind each argument, and behind the value buffer in object_values_case, to show a
// write past the end.
constexpr int kGuard = 64;

// Storage for one argument: its bytes, then guard bytes that must stay as
// they were.
class Slot {
 public:
  // position counts from zero and must equal the index e that HostSide::answer uses for the same
  // element, since both sides compute the pattern from it.
  Slot(int command, int position, int kind, int bytes);

  // The argument as the stub takes it: a pointer into the storage, or a copy
  // of its bytes for a value.
  template <typename P>
  P as() {
    // A pointer aliases the slot, so what the stub writes back lands where verify looks. A value
    // leaves the slot as it was, which is why verify expects the sent bytes for it.
    if constexpr (std::is_pointer<P>::value) {
      return reinterpret_cast<P>(data_.get());
    } else {
      P value;
      // Reads sizeof value bytes from the slot, so the element's byte count must not be smaller
      // than the C type.
      std::memcpy(static_cast<void*>(&value), data_.get(), sizeof value);
      return value;
    }
  }

  // Strings and pointers come back holding the host's bytes; values never
  // reach the caller. Counts the bytes that differ.
  int verify(bool replied, const char* name, std::string* log) const;

 private:
  // Kept so that verify can compute the expected bytes again instead of holding a second copy of
  // them.
  int command_, position_, kind_, bytes_;
  // On the heap because one generated case holds all its slots at once and a single record can be
  // large: an id list alone takes 40004 bytes.
  std::unique_ptr<unsigned char[]> data_;
};

// Out of the class: every generated case below constructs and verifies its
// slots, and one copy of these serves them all.
Slot::Slot(int command, int position, int kind, int bytes)
    : command_(command), position_(position), kind_(kind), bytes_(bytes), data_(new unsigned char[bytes + kGuard]) {
  // Phase 0 is what HostSide::answer expects to arrive, and what must still be here if no reply
  // came.
  for (int i = 0; i < bytes_; ++i) data_[i] = pattern(command_, position_, i, 0);
  std::memset(data_.get() + bytes_, 0xEE, kGuard);
}

// Compares the slot with the pattern of the phase it should now hold, then checks the guard. The
// log gives the number of wrong bytes, but the slot counts as one fault.
int Slot::verify(bool replied, const char* name, std::string* log) const {
  // The host's bytes are expected only after a reply and only for strings and pointers. A value
  // argument must still show phase 0 even when the host answered.
  const int phase = replied && kind_ != RPC_ATTR_VALUE ? 1 : 0;
  int wrong = 0;
  for (int i = 0; i < bytes_; ++i) wrong += data_[i] != pattern(command_, position_, i, phase);
  for (int i = 0; i < kGuard; ++i) wrong += data_[bytes_ + i] != 0xEE;
  if (wrong) {
    char text[200];
    // The element number is printed counting from 1, as in the faults that HostSide records.
    std::snprintf(text, sizeof text, "FAIL %s: element %d (kind %d, %d bytes): %d bytes wrong\n", name, position_ + 1,
                  kind_, bytes_, wrong);
    *log += text;
  }
  return wrong ? 1 : 0;
}

// R is named by the caller and F is deduced. The wrapper lets the generated cases treat commands
// with and without a result alike.
template <typename R, typename F>
int call_stub(F stub, bool* has_result) {
  // The branch not taken is discarded at compile time; returning a void call from a function that
  // answers int would not compile.
  if constexpr (std::is_void<R>::value) {
    stub();
    *has_result = false;
    return 0;
  } else {
    *has_result = true;
    return stub();
  }
}

// A command without a result passes whatever the number is, since call_stub only fills in a 0 for
// it.
int check_result(const char* name, bool has_result, int result, int expected, std::string* log) {
  if (!has_result || result == expected) return 0;
  char text[160];
  std::snprintf(text, sizeof text, "FAIL %s: result %d, expecting %d\n", name, result, expected);
  *log += text;
  return 1;
}

// ---- One case per command, generated from the command list ---------------

struct StubCase {
  // The three fields up to element_count are compared with hostsim's table, so a stub and its
  // table row cannot drift apart unnoticed.
  const char* name;
  bool has_result;
  int element_count;
  // Calls the stub with patterned arguments; counts what is wrong afterwards.
  // replied: the host answered (else the arguments must be untouched and the
  // result 0).
  int (*run)(int command, bool replied, std::string* log);
};

// Declares a local named after the index, which HT_ARG and HT_VERIFY refer to later in the same
// case. For count - i to run from 0 upwards in element order, i has to run from count down to 1.
#define HT_SLOT(i, kind, bytes, type, addr, check) Slot s##i(command, count - i, kind, bytes)
#define HT_ARG(i, kind, bytes, type, addr, check) s##i.as<type>()
#define HT_VERIFY(i, kind, bytes, type, addr, check) wrong += s##i.verify(replied, name, log)

// The list is read here with each element as a tuple, so that the HT_ macros can pick out its
// kind, size and type; the header reads the same list as plain parameter types.
#define HC_V HC_TUPLE_V
#define HC_S HC_TUPLE_S
#define HC_P HC_TUPLE_P

// Turns one line of the list into one table row. The slots are built first, the stub is called
// once, then the result and each slot are checked. The call inside decltype is not evaluated. The
// outer lambda captures nothing, which lets it convert to the plain function pointer run; the
// inner one reaches the slots by reference.
#define HOST_COMMAND(stub, result, ...)                                                               \
  {#stub, std::is_same<result, int>::value, HC_COUNT(__VA_ARGS__),                                    \
   [](int command, bool replied, std::string* log) {                                                   \
     const char* name = #stub;                                                                         \
     const int count = HC_COUNT(__VA_ARGS__);                                                          \
     HC_EACH(HT_SLOT, HC_SEMI, __VA_ARGS__);                                                           \
     static_assert(std::is_same<decltype(stub(HC_EACH(HT_ARG, HC_COMMA, __VA_ARGS__))), result>::value, \
                   "stub result type");                                                                \
     bool has_result = false;                                                                          \
     int r = call_stub<result>([&] { return stub(HC_EACH(HT_ARG, HC_COMMA, __VA_ARGS__)); }, &has_result); \
     int wrong = check_result(name, has_result, r, replied ? expected_result(command) : 0, log);       \
     HC_EACH(HT_VERIFY, HC_SEMI, __VA_ARGS__);                                                         \
     return wrong;                                                                                     \
   }},

// With no elements there are no slots to verify, so only the result can be wrong.
#define HOST_COMMAND0(stub, result)                                                         \
  {#stub, std::is_same<result, int>::value, 0, [](int command, bool replied, std::string* log) { \
     static_assert(std::is_same<decltype(stub()), result>::value, "stub result type");        \
     bool has_result = false;                                                                 \
     int r = call_stub<result>([] { return stub(); }, &has_result);                            \
     return check_result(#stub, has_result, r, replied ? expected_result(command) : 0, log);  \
   }},

// Checked by its own tests below.
#define HOST_COMMAND_VARIABLE(stub, result) {#stub, true, -1, nullptr},

// The row index is the command number that feeds pattern and expected_result. HostSide takes its
// number from hostsim's table, so both tables must keep the same order or every pattern would
// disagree.
const StubCase kStubCases[] = {
#include "hostlink/host_commands.def"
};
constexpr int kStubCount = static_cast<int>(sizeof(kStubCases) / sizeof(kStubCases[0]));

// Runs every generated case; the log holds a line per fault.
int run_all_stubs(bool replied, std::string* log) {
  int wrong = 0;
  for (int k = 0; k < kStubCount; ++k) {
    // The row of the command built by hand has a null run and is passed over, but it still takes
    // up an index, so the numbers after it stay in step.
    if (kStubCases[k].run) wrong += kStubCases[k].run(k, replied, log);
  }
  return wrong;
}

TEST(HostCommandStubs, OneStubPerCommandOfTheHostTable) {
  // Fatal on a mismatch, because the loop below indexes hostsim's table up to kStubCount.
  ASSERT_EQ(kStubCount, hostsim::host_command_count());
  int with_result = 0;
  for (int k = 0; k < kStubCount; ++k) {
    const hostsim::HostCommandSpec& spec = hostsim::host_commands()[k];
    EXPECT_STREQ(kStubCases[k].name, spec.name);
    EXPECT_EQ(kStubCases[k].has_result, spec.has_result) << spec.name;
    // The row of a variable command carries -1 as its element count, which is not meant to be
    // compared.
    if (!spec.variable) {
      EXPECT_EQ(kStubCases[k].element_count, spec.element_count) << spec.name;
    }
    with_result += kStubCases[k].has_result;
  }
  // Counts the commands that answer an int, ucmd_get_object_values among them. Adding or removing
  // such a command in the list means changing this number.
  EXPECT_EQ(with_result, 271);
}

// ---- With the link closed --------------------------------------------------

TEST(HostCommandStubs, WithTheLinkClosedEveryStubAnswersZeroAndTouchesNothing) {
  testing::internal::CaptureStderr();
  // The test only makes sense without a connection; a nonzero answer here means that there is
  // none.
  ASSERT_NE(rpc_check_connection(0), 0);
  std::string log;
  // With replied false, each result must be 0 and each slot must still hold the phase 0 bytes.
  int wrong = run_all_stubs(false, &log);

  // Filled with a known letter so that a single write into the 312 bytes shows in the comparison
  // below.
  std::vector<char> values(3 * UCMD_OBJECT_VALUE_SIZE, 'k');
  const char* names[] = {"a", "b", "c"};
  EXPECT_EQ(ucmd_get_object_values(11, 3, names, values.data()), 0);
  EXPECT_EQ(values, std::vector<char>(3 * UCMD_OBJECT_VALUE_SIZE, 'k'));
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(wrong, 0) << log;
  EXPECT_NE(reports.find("RPC: connection 0 to 'NULL' inactive"), std::string::npos);
  // Nothing was read back: no reply was there to read.
  EXPECT_EQ(reports.find("packet too short"), std::string::npos);
  EXPECT_EQ(reports.find("incorrect packet size"), std::string::npos);
}

// ---- Through hostsim --------------------------------------------------------

// Scenarios that the process side runs when hostsim asks for them (the
// object id of mcmd_inquire_object_info selects one); the result is the
// number of faults, described on the process's standard output.
enum Scenario {
  // The numbers 1 to 8 travel as the object id of the host's call; run_scenario answers one fault
  // for a number it has no case for.
  kAllStubs = 1,
  kObjectValuesNone,
  kObjectValuesTwo,
  kObjectValuesMany,
  kObjectValuesLongName,
  kObjectValuesRefused,
  kHostileCounts,
  kObjectValuesUnmodelled,
};

// Used by HostSide to fill the values and by object_values_case to check them, so the two sides
// agree without exchanging the texts.
std::string value_text(int i) { return "value " + std::to_string(i); }

// Asks for n values and checks the result, the n texts and the guard behind them. The expected
// result is n + 1, so even n = 0 gives 1 and cannot be confused with the 0 of a call that failed.
int object_values_case(int n, std::string* log) {
  std::vector<std::string> texts;
  std::vector<const char*> names;
  for (int i = 0; i < n; ++i) texts.push_back("name" + std::to_string(i));
  // The pointers are taken only once texts is complete. Growing the vector may move the strings,
  // and pointers taken earlier would then dangle.
  for (const std::string& t : texts) names.push_back(t.c_str());
  // For n = 2 this is 2 * 104 + 64 = 272 bytes, with the guard starting at byte 208.
  std::vector<char> values(static_cast<size_t>(n) * UCMD_OBJECT_VALUE_SIZE + kGuard, '\x7f');
  int wrong = 0;
  int r = ucmd_get_object_values(42, n, names.data(), values.data());
  if (r != n + 1) {
    *log += "FAIL object values: result " + std::to_string(r) + "\n";
    ++wrong;
  }
  for (int i = 0; i < n; ++i) {
    const char* v = values.data() + static_cast<size_t>(i) * UCMD_OBJECT_VALUE_SIZE;
    // strnlen keeps the read inside the value's 104 bytes even if it came back without a
    // terminating zero.
    if (std::string(v, strnlen(v, UCMD_OBJECT_VALUE_SIZE)) != value_text(i)) {
      *log += "FAIL object values: value " + std::to_string(i) + "\n";
      ++wrong;
      break;
    }
  }
  for (int i = 0; i < kGuard; ++i) {
    if (values[static_cast<size_t>(n) * UCMD_OBJECT_VALUE_SIZE + i] != '\x7f') {
      *log += "FAIL object values: written past the values\n";
      ++wrong;
      break;
    }
  }
  return wrong;
}

int run_scenario(int scenario, std::string* log) {
  switch (scenario) {
    case kAllStubs:
      return run_all_stubs(true, log);
    case kObjectValuesNone:
      return object_values_case(0, log);
    case kObjectValuesTwo:
      return object_values_case(2, log);
    case kObjectValuesMany:
      return object_values_case(ucmd_get_object_values_max_names(), log);
    case kObjectValuesLongName: {
      // One character more than fits beside the zero. Only the result, 1 + 1 = 2, is checked here;
      // the test looks at the cut name on the host's side.
      const std::string long_name(80, 'x');
      const char* names[] = {long_name.c_str()};
      char value[UCMD_OBJECT_VALUE_SIZE];
      return ucmd_get_object_values(7, 1, names, value) == 2 ? 0 : 1;
    }
    case kObjectValuesRefused: {
      int wrong = 0;
      // With the limit at 945, the first count is 946: its request would fit at 16 + 946 * 84 =
      // 79480 bytes, but its reply would not. The negative count takes the other half of the range
      // check.
      const int refused[] = {ucmd_get_object_values_max_names() + 1, 1216, 100000, -1};
      for (int n : refused) {
        // A negative count must not reach the vector's constructor as a size, so it becomes an
        // empty list.
        std::vector<std::string> texts(n > 0 ? n : 0, "n");
        std::vector<const char*> names;
        for (const std::string& t : texts) names.push_back(t.c_str());
        std::vector<char> values(64, 'u');
        // The buffer is far too small for n values: a refused call must not touch it.
        if (ucmd_get_object_values(1, n, names.data(), values.data()) != 0) ++wrong;
        if (values != std::vector<char>(64, 'u')) ++wrong;
      }
      if (wrong) *log += "FAIL object values: a refused count was sent or touched the values\n";
      return wrong;
    }
    case kObjectValuesUnmodelled: {
      // A host without a model still answers in the command's shape.
      const char* names[] = {"a", "b"};
      std::vector<char> values(2 * UCMD_OBJECT_VALUE_SIZE, 'q');
      // The call stands left of &&, so it has filled values before they are compared. The buffer
      // starts as 'q', which means the zeros must have come from the reply.
      const bool ok = ucmd_get_object_values(5, 2, names, values.data()) == 0 &&
                      values == std::vector<char>(2 * UCMD_OBJECT_VALUE_SIZE, '\0');
      if (!ok) *log += "FAIL unmodelled object values\n";
      return ok ? 0 : 1;
    }
    case kHostileCounts: {
      // The host answers counts far outside the lists' room; the clamped
      // counts are the loop bounds.
      qz_id_list_s ids{};
      qz_point_list_s points{};
      long visited = 0;
      int r = ucmd_get_selected_objects(&ids);
      // The loop stops at 10000 although the count says 2000000000, and each id is 7, so this adds
      // 10000 to visited.
      for (int i = 0; i < qz_id_list_count(ids); ++i) visited += ids.ids[i] == 7;
      ucmd_transform_points_to_global(&points);
      // A count of -5 clamps to 0, so this loop adds nothing.
      for (int i = 0; i < qz_point_list_count(points); ++i) visited += points.points[i].x == 1.0;
      qz_point_list_s local{};
      ucmd_transform_points_to_local(&local);
      for (int i = 0; i < qz_point_list_count(local); ++i) ++visited;
      // The stubs leave the count as the host sent it; clamping happens only in the count
      // functions, so a loop must use those and not the field. The visits add up to 10000 + 0 +
      // 1000.
      bool ok = r == 1 && ids.count == 2000000000 && qz_id_list_count(ids) == QZ_ID_LIST_CAPACITY &&
                points.count == -5 && qz_point_list_count(points) == 0 && local.count == 1001 &&
                qz_point_list_count(local) == QZ_POINT_LIST_CAPACITY && visited == 10000 + 1000;
      if (!ok) *log += "FAIL hostile counts\n";
      return ok ? 0 : 1;
    }
  }
  return 1;
}

// Runs in the process when the host calls it. The stubs of a scenario send their own calls over
// the same link while the host still waits for this answer.
void scenario_dispatcher(const char* name) {
  if (std::strcmp(name, "mcmd_inquire_object_info") != 0) {
    rpc_answer_unknown_function(name);
    return;
  }
  int scenario = 0, type = 0;
  // The two elements are read in the order in which HostCommandsThroughHostsim::run passes them:
  // the scenario, then the type.
  rpc_rewind();
  rpc_get_value(&scenario, 4);
  rpc_get_value(&type, 4);
  // The request has to be finished with before run_scenario, since the stubs begin messages of
  // their own.
  rpc_end_message();
  std::string log;
  int wrong = run_scenario(scenario, &log);
  // Written and flushed before the answer goes out, so the text is not left in the buffer when the
  // test prints the process's output.
  std::fputs(log.c_str(), stdout);
  std::fflush(stdout);
  // Begun only after the scenario's calls have ended, so that the reply does not get mixed with
  // their messages.
  rpc_begin_return(name);
  rpc_put_value(&scenario, 4);
  rpc_put_value(&type, 4);
  char result[RPC_RESULT_SIZE] = {0};
  // The fault count goes into the first 4 bytes of the result element; the rest stays zero.
  std::memcpy(result, &wrong, 4);
  rpc_put_result(result);
  rpc_finish_message();
}

// hostsim's side: checks each request against the table and the process's
// argument pattern, answers with the host's pattern.
struct HostSide {
  std::vector<std::string> faults;
  // A set, so a command that is called again still counts once when the size is compared with the
  // number of stubs.
  std::set<std::string> seen;
  // One entry per request in the order of arrival, which lets a test pick the names of its second
  // or third call.
  std::vector<std::vector<std::string>> object_value_names;
  // While set, every command is answered by answer_hostile instead of being checked.
  bool hostile = false;

  bool answer(hostsim::HostCall& call, hostsim::HostReply& reply) {
    seen.insert(call.name);
    if (hostile) return answer_hostile(call, reply);
    if (call.name == "ucmd_get_object_values") {
      object_value_names.push_back(hostsim::object_values_names(call));
      // The number of values is not taken from the request; the loop runs until the reply has no
      // further slot.
      for (int i = 0; hostsim::object_value_slot(reply, i) != nullptr; ++i) {
        const std::string text = value_text(i);
        std::memcpy(hostsim::object_value_slot(reply, i)->bytes.data(), text.c_str(), text.size() + 1);
      }
      // The request holds the object id, n and the names, so the size less 2 is n. Two names make
      // 4 elements and a result of 3, as object_values_case expects.
      reply.result = static_cast<int>(call.elements.size()) - 2 + 1;
      return true;
    }
    const int k = hostsim::host_command_index(call.name);
    if (k < 0) {
      faults.push_back("unknown command " + call.name);
      return false;
    }
    for (const std::string& problem : hostsim::check_host_call(call)) faults.push_back(call.name + ": " + problem);
    // Each byte is checked against phase 0 before it is overwritten with phase 1. The element is a
    // reference, so the change is made in the call's own data, and the stub must then find those
    // bytes in its buffers.
    for (size_t e = 0; e < call.elements.size(); ++e) {
      hostsim::Element& element = call.elements[e];
      int wrong = 0;
      for (int i = 0; i < element.size; ++i) {
        wrong += element.data[i] != pattern(k, static_cast<int>(e), i, 0);
        element.data[i] = pattern(k, static_cast<int>(e), i, 1);
      }
      if (wrong) faults.push_back(call.name + ": element " + std::to_string(e + 1) + " arrived changed");
    }
    reply.result = expected_result(k);
    return true;
  }

  // Lists whose counts lie: every id 7, every point at x = 1.
  bool answer_hostile(hostsim::HostCall& call, hostsim::HostReply& reply) {
    // The commands of this scenario each carry a single list; anything else is not answered here.
    if (call.elements.size() != 1) return false;
    hostsim::Element& list = call.elements[0];
    if (call.name == "ucmd_get_selected_objects") {
      list.set<int>(2000000000);
      // Ids start at byte 4, after the count. The last one, i = 9999, starts at byte 40000 and
      // ends exactly at the list's 40004 bytes.
      for (int i = 0; i < QZ_ID_LIST_CAPACITY; ++i) list.set<int>(7, 4 + 4 * i);
    } else {
      list.set<int>(call.name == "ucmd_transform_points_to_global" ? -5 : 1001);
      // Points start at byte 8 and are 24 bytes apart, so the last x lies at 8 + 24 * 999 = 23984,
      // inside the 24008 bytes. Only x is set.
      for (int i = 0; i < QZ_POINT_LIST_CAPACITY; ++i) list.set<double>(1.0, 8 + 24 * i);
    }
    reply.result = 1;
    return true;
  }
};

// The forked process side: serves hostsim's calls until the exit message.
int process_side() {
  // Set before serving starts, so that the first call already finds the dispatcher.
  rpc_set_dispatcher(scenario_dispatcher);
  return rpc_serve("joints") == 0 ? 0 : 1;
}

class HostCommandsThroughHostsim : public testing::Test {
 protected:
  void SetUp() override {
    hostsim::SessionOptions options = qz_test::child_session_options(process_side);
    session_ = std::make_unique<hostsim::Session>(options);
    // Installed before start, so no command can arrive without it. The lambda holds this and uses
    // host_, which must therefore outlive the session.
    session_->set_responder(hostsim::table_responder(
        [this](hostsim::HostCall& call, hostsim::HostReply& reply) { return host_.answer(call, reply); }));
    ASSERT_TRUE(session_->start());
  }

  // Runs a scenario in the process; its fault count (-1 when no reply came).
  int run(Scenario scenario) {
    std::vector<hostsim::Arg> args = {hostsim::Arg::value_of(static_cast<int>(scenario)), hostsim::Arg::value_of(0)};
    hostsim::CallResult r = session_->call("mcmd_inquire_object_info", args);
    // -1 keeps a missing reply apart from 0 faults, so a lost process cannot pass as success.
    return r.replied ? r.result : -1;
  }

  // Payload sizes of the process's requests of one command.
  std::vector<size_t> request_sizes(const std::string& name) const {
    std::vector<size_t> sizes;
    for (const hostsim::TranscriptEntry& e : session_->transcript()) {
      // Takes only calls sent by the process; the host's own call that started the scenario is
      // left out.
      if (!e.from_host && e.type == MESSAGE_CALL && e.name == name) sizes.push_back(e.payload.size());
    }
    return sizes;
  }

  void TearDown() override {
    // SetUp may have ended before the session was made; there is nothing to stop then.
    if (session_) {
      EXPECT_EQ(session_->stop(), 0) << session_->process_stderr();
    }
  }

  // Declared before session_ and so destroyed after it, which keeps the responder's target alive
  // as long as the session.
  HostSide host_;
  std::unique_ptr<hostsim::Session> session_;
};

TEST_F(HostCommandsThroughHostsim, EveryStubSendsItsElementsAndReadsTheHostsReply) {
  EXPECT_EQ(run(kAllStubs), 0) << session_->process_stdout();
  EXPECT_TRUE(host_.faults.empty()) << host_.faults.front();
  EXPECT_EQ(static_cast<int>(host_.seen.size()), kStubCount - 1);  // all but ucmd_get_object_values

  // Each request is exactly the table's words and bytes; element-less
  // commands send an empty payload.
  for (int k = 0; k < kStubCount; ++k) {
    const hostsim::HostCommandSpec& spec = hostsim::host_commands()[k];
    if (spec.variable) continue;
    const hostsim::TranscriptEntry* request = nullptr;
    for (const hostsim::TranscriptEntry& e : session_->transcript()) {
      // No break, so the last matching request is the one examined.
      if (!e.from_host && e.type == MESSAGE_CALL && e.name == spec.name) request = &e;
    }
    ASSERT_NE(request, nullptr) << spec.name;
    size_t offset = 0;
    for (int e = 0; e < spec.element_count; ++e) {
      // Checks that the word lies inside the payload before it is copied out.
      ASSERT_LE(offset + 4, request->payload.size()) << spec.name;
      std::uint32_t word;
      std::memcpy(&word, request->payload.data() + offset, 4);
      // The word in front of each element has the kind in its top byte and the size in the lower
      // 24 bits: kind 2 with 4 bytes would be 0x02000004.
      EXPECT_EQ(word, static_cast<std::uint32_t>(spec.elements[e].kind) << 24 | spec.elements[e].size)
          << spec.name << " element " << e + 1;
      offset += 4 + spec.elements[e].size;
    }
    // Equality also rules out extra bytes behind the last element.
    EXPECT_EQ(offset, request->payload.size()) << spec.name;
  }
  EXPECT_EQ(session_->process_stderr().find("RPC:"), std::string::npos) << session_->process_stderr();
}

TEST_F(HostCommandsThroughHostsim, ObjectValuesForNoneTwoAndManyNames) {
  EXPECT_EQ(run(kObjectValuesNone), 0) << session_->process_stdout();
  EXPECT_EQ(run(kObjectValuesTwo), 0) << session_->process_stdout();
  EXPECT_EQ(run(kObjectValuesMany), 0) << session_->process_stdout();
  const int many = ucmd_get_object_values_max_names();
  // 16 bytes are the two int elements of 8 each, and a name takes 4 + 80 = 84. Two names make 184
  // bytes and 945 names 79396.
  EXPECT_EQ(request_sizes("ucmd_get_object_values"),
            (std::vector<size_t>{16, 16 + 2 * 84, 16 + static_cast<size_t>(many) * 84}));
  ASSERT_EQ(host_.object_value_names.size(), 3u);
  EXPECT_EQ(host_.object_value_names[1], (std::vector<std::string>{"name0", "name1"}));
  EXPECT_EQ(host_.object_value_names[2].size(), static_cast<size_t>(many));
  EXPECT_EQ(host_.object_value_names[2].back(), "name" + std::to_string(many - 1));
  EXPECT_TRUE(host_.faults.empty());
  EXPECT_EQ(session_->process_stderr().find("RPC:"), std::string::npos) << session_->process_stderr();
}

TEST_F(HostCommandsThroughHostsim, ObjectValuesCutALongNameTo79Characters) {
  EXPECT_EQ(run(kObjectValuesLongName), 0);
  ASSERT_EQ(host_.object_value_names.size(), 1u);
  EXPECT_EQ(host_.object_value_names[0], std::vector<std::string>{std::string(79, 'x')});
  // The name element itself: 79 characters and the zero.
  const std::vector<size_t> sizes = request_sizes("ucmd_get_object_values");
  ASSERT_EQ(sizes, std::vector<size_t>{16 + 84});
  for (const hostsim::TranscriptEntry& e : session_->transcript()) {
    if (e.from_host || e.name != "ucmd_get_object_values") continue;
    // The first name's bytes start at 20: 16 for the two ints, then 4 for the name's own word.
    const unsigned char* name = e.payload.data() + 16 + 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), 79), std::string(79, 'x'));
    EXPECT_EQ(name[79], 0);
  }
}

TEST_F(HostCommandsThroughHostsim, ObjectValuesRefuseCountsThatDoNotFitOneMessage) {
  EXPECT_EQ(run(kObjectValuesRefused), 0) << session_->process_stdout();
  // A refused count must be turned away before anything is sent, not fail on the way.
  EXPECT_TRUE(request_sizes("ucmd_get_object_values").empty());
  const std::string reports = session_->process_stderr();
  const int max = ucmd_get_object_values_max_names();
  // Must list the same counts as the kObjectValuesRefused scenario, since each is expected to have
  // left its own line.
  for (int n : {max + 1, 1216, 100000, -1}) {
    const std::string line = "RPC: ucmd_get_object_values: cannot ask for " + std::to_string(n) +
                             " values in one message (0 to " + std::to_string(max) + ")\n";
    EXPECT_NE(reports.find(line), std::string::npos) << reports;
  }
  EXPECT_EQ(reports.find("Too big"), std::string::npos);
}

TEST_F(HostCommandsThroughHostsim, CountsFromTheHostAreClampedToTheListsRoom) {
  // Set before the scenario starts, because the responder reads it on each command.
  host_.hostile = true;
  EXPECT_EQ(run(kHostileCounts), 0) << session_->process_stdout();
}

// Sets no responder, so hostsim's own default answer is what the process sees.
TEST(HostCommandsDefaultHost, AnswersEveryCommandInItsShapeWithoutAModel) {
  hostsim::SessionOptions options = qz_test::child_session_options(process_side);
  hostsim::Session session(options);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(session.start());
  std::vector<hostsim::Arg> args = {hostsim::Arg::value_of(static_cast<int>(kObjectValuesUnmodelled)),
                                    hostsim::Arg::value_of(0)};
  hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
  // The session is stopped before the captured text is fetched, so reports made up to the end are
  // included.
  const int status = session.stop();
  const std::string host_reports = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(r.replied);
  EXPECT_EQ(r.result, 0) << session.process_stdout();
  EXPECT_EQ(status, 0);
  EXPECT_NE(host_reports.find("hostsim: not modelled: ucmd_get_object_values\n"), std::string::npos) << host_reports;
  EXPECT_EQ(session.process_stderr().find("RPC:"), std::string::npos) << session.process_stderr();
}

TEST(HostRecords, ListCountsAreClampedToTheirRoom) {
  qz_id_list_s ids{};
  qz_point_list_s points{};
  jt_part_list_struct parts{};
  // Each row gives a raw count and the loop bound expected for the id, point and part lists. A
  // count of 1001 stays 1001 for ids but becomes 1000 for points and 100 for parts.
  const struct {
    int count, ids, points, parts;
  } cases[] = {{0, 0, 0, 0},         {-1, 0, 0, 0},         {3, 3, 3, 3},
               {100, 100, 100, 100}, {101, 101, 101, 100},   {1000, 1000, 1000, 100},
               {1001, 1001, 1000, 100}, {10000, 10000, 1000, 100}, {10001, 10000, 1000, 100},
               {-2147483647 - 1, 0, 0, 0}, {2147483647, 10000, 1000, 100}};
  for (const auto& c : cases) {
    ids.count = points.count = parts.count = c.count;
    EXPECT_EQ(qz_id_list_count(ids), c.ids) << c.count;
    EXPECT_EQ(qz_point_list_count(points), c.points) << c.count;
    EXPECT_EQ(jt_part_list_count(parts), c.parts) << c.count;
  }
}

TEST(HostObjectValues, TheReplyNotTheRequestLimitsTheCount) {
  // 945 values of 104 bytes and the result fill a reply; 1215 names would
  // still fit a request.
  EXPECT_EQ(ucmd_get_object_values_max_names(), 945);
  // A value takes 4 + 104 = 108 bytes and the result element 12, so 945 values need 102072 bytes
  // and 946 need 102180. The message limit must lie between the two.
  EXPECT_LE(945 * (4 + 104) + 12, RPC_MAX_PAYLOAD);
  EXPECT_GT(946 * (4 + 104) + 12, RPC_MAX_PAYLOAD);
}

}  // namespace
