// End to end through hostsim and the real joints process: start and stop,
// every served command's reply, unknown names, malformed and oversized
// messages, and the crash handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "platform/temp_dir_for_tests.h"

namespace link_e2e_test {

using hostsim::Arg;
using hostsim::Session;
using hostsim::SessionOptions;
using hostsim::TranscriptEntry;

// One element as it lies in a payload: a 4-byte word, then the content. kind is the top byte of
// that word, and bytes holds the content alone.
struct WireElement {
  int kind;
  std::vector<unsigned char> bytes;
};

// Splits a payload into elements; false when it does not split cleanly.
bool split(const std::vector<unsigned char>& payload, std::vector<WireElement>& out) {
  std::size_t offset = 0;
  // Each turn needs a whole word, so an empty payload gives true with no elements. The word
  // 0x01000004 reads as kind 1 and size 4, and the offset then moves on by 8.
  while (offset + 4 <= payload.size()) {
    std::uint32_t word;
    std::memcpy(&word, payload.data() + offset, 4);
    std::size_t size = word & 0xFFFFFFu;
    // Must come before the copy below, whose end iterator would otherwise lie past the payload.
    // Elements already split off stay in out when this fails.
    if (offset + 4 + size > payload.size()) return false;
    out.push_back({static_cast<int>(word >> 24),
                   std::vector<unsigned char>(payload.begin() + offset + 4, payload.begin() + offset + 4 + size)});
    offset += 4 + size;
  }
  // One to three bytes left over are too few for a word: the loop ends on them, and the offset
  // falls short of the end.
  return offset == payload.size();
}

// Searches from the back, since the host's own messages are in the same transcript. The pointer
// leads into that transcript, so use it before the session exchanges another message; null means
// that the process has sent nothing.
const TranscriptEntry* last_from_process(const Session& s) {
  const auto& t = s.transcript();
  for (auto it = t.rbegin(); it != t.rend(); ++it)
    if (!it->from_host) return &*it;
  return nullptr;
}

// Fills an argument with a recognisable pattern that differs per element.
void fill_pattern(Arg& a, int seed) {
  // Seed 0 gives 1, 8, 15 and seed 1 gives 32, 39, 46, cut to a byte. Neighbouring elements thus
  // start differently, and a reply with two of them swapped does not match.
  for (std::size_t i = 0; i < a.bytes.size(); ++i) a.bytes[i] = static_cast<unsigned char>(seed * 31 + i * 7 + 1);
}

TEST(LinkEndToEnd, StartsServesAndStopsWithStatusZero) {
  Session s;
  ASSERT_TRUE(s.start());
  std::vector<Arg> args = hostsim::served_args("mcmd_inquire_object_info");
  EXPECT_TRUE(s.call("mcmd_inquire_object_info", args).replied);
  EXPECT_EQ(s.stop(), 0);
  std::string out = s.process_stdout();
  // rfind with position 0 matches only at the very start, so nothing may be printed ahead of this
  // line.
  EXPECT_EQ(out.rfind("User process started\n", 0), 0u) << out;
  EXPECT_NE(out.find("User process stopped\n"), std::string::npos) << out;
  // The exit message is answered by nothing.
  EXPECT_TRUE(s.transcript().back().from_host);
  EXPECT_EQ(s.transcript().back().type, MESSAGE_EXIT);
}

TEST(LinkEndToEnd, MissingBlockEndsWith255) {
  SessionOptions o;
  o.create_block = false;
  Session s(o);
  ASSERT_TRUE(s.start());
  // The process ends by itself here, so the test waits for it instead of sending the exit message
  // through stop.
  EXPECT_EQ(s.wait_exit(), 255);
  std::string out = s.process_stdout();
  EXPECT_NE(out.find("User process started\n"), std::string::npos);
  EXPECT_NE(out.find("User process stopped\n"), std::string::npos);
}

// One row per served command. A null started_line or result_line means that no such output is
// looked for.
struct ServedCase {
  const char* name;
  int expected_result;
  std::vector<int> changed;  // elements the handler may change
  const char* started_line;
  const char* result_line;
};

TEST(LinkEndToEnd, EveryServedCommandEchoesItsElementsAndAnEightByteResult) {
  const std::vector<ServedCase> cases = {
      {"jcmd_run_standard_joint", 0, {}, "jcmd_run_standard_joint started \n", "jcmd_run_standard_joint result = 0\n"},
      {"mcmd_run_macro", 0, {}, "mcmd_run_macro 230000005\n", nullptr},
      {"scmd_system_command", 3 << 8, {}, nullptr, nullptr},
      {"mcmd_inquire_object_info", 1, {}, nullptr, nullptr},
      {"mcmd_developer_about_info", 0, {}, nullptr, nullptr},
      {"scmd_detail_in_other_application", 0, {}, "detail_in_other_application started \n",
       "detail_in_other_application result = 0\n"},
      {"scmd_joint_in_other_application", 0, {}, "joint_in_other_application started \n",
       "joint_in_other_application result = 0\n"},
      {"mcmdDeveloperAboutInfo", 1, {0, 2, 4, 6}, nullptr, nullptr},
  };
  // Keeps the table in step with the served commands: one added to the list without a row here
  // fails the test.
  ASSERT_EQ(cases.size(), hostsim::served_names().size());
  Session s;
  ASSERT_TRUE(s.start());
  for (const ServedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Arg> args = hostsim::served_args(c.name);
    ASSERT_FALSE(args.empty());
    // The pattern goes in first; the branches below then replace only what a command acts on, so
    // the other elements keep their distinct bytes.
    for (std::size_t i = 0; i < args.size(); ++i) fill_pattern(args[i], static_cast<int>(i));
    std::string name = c.name;
    if (name == "mcmd_run_macro") {
      int number = 230000005;
      // Only the four bytes from offset 16 become the number; the pattern around them must still
      // come back unchanged.
      std::memcpy(args[0].bytes.data() + 16, &number, 4);
    } else if (name == "scmd_system_command") {
      // The table expects 3 << 8, that is 768: the exit code sits one byte up, as in a POSIX wait
      // status, and is not handed back as a plain 3.
      args[0] = Arg::string(255, "exit 3");
    } else if (name == "mcmdDeveloperAboutInfo") {
      const int sizes[4] = {128, 64, 32, 128};
      // Sizes sit at the odd places 1, 3, 5 and 7, each after its buffer at 0, 2, 4 and 6. Those
      // buffers are the elements the row lists as changed.
      for (int i = 0; i < 4; ++i) args[2 * i + 1] = Arg::value_of(sizes[i]);
    } else if (name == "scmd_joint_in_other_application") {
      args[8] = Arg::value_of(3);
    }
    // The call writes the reply back into args, so the comparison needs a copy of what was sent.
    std::vector<Arg> sent = args;
    hostsim::CallResult r = s.call(c.name, args);
    ASSERT_TRUE(r.replied);
    EXPECT_EQ(r.result, c.expected_result);

    // The recorded message is checked rather than args, because it also shows the kinds, the sizes
    // and the added result element.
    const TranscriptEntry* reply = last_from_process(s);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type, MESSAGE_RETURN);
    EXPECT_EQ(reply->name, c.name);
    std::vector<WireElement> elements;
    ASSERT_TRUE(split(reply->payload, elements));
    // Has to stop the test on a mismatch, as the loop below indexes elements by the count sent.
    // The one extra element is the result.
    ASSERT_EQ(elements.size(), sent.size() + 1);
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(elements[i].kind, sent[i].kind) << "element " << i;
      // Holds for changed elements too: a handler may rewrite the content but not its length.
      EXPECT_EQ(elements[i].bytes.size(), sent[i].bytes.size()) << "element " << i;
      bool may_change = false;
      for (int k : c.changed) may_change |= static_cast<std::size_t>(k) == i;
      if (!may_change) {
        EXPECT_EQ(elements[i].bytes, sent[i].bytes) << "element " << i;
      }
    }
    EXPECT_EQ(elements.back().kind, RPC_ATTR_RESULT);
    EXPECT_EQ(elements.back().bytes.size(), 8u);
    std::string out = s.process_stdout();
    if (c.started_line) {
      EXPECT_NE(out.find(c.started_line), std::string::npos) << out;
    }
    if (c.result_line) {
      EXPECT_NE(out.find(c.result_line), std::string::npos) << out;
    }
  }
  EXPECT_EQ(s.stop(), 0);
  // Only the macro asked for, a number the process has no entry for, says so.
  EXPECT_EQ(s.process_stderr(), "macro 230000005: this process has no entry for the macro: nothing is made\n");
}

TEST(LinkEndToEnd, AboutTextsFillOnlyBuffersWithASizeAndStayWithinIt) {
  Session s;
  ASSERT_TRUE(s.start());
  std::vector<Arg> args = hostsim::served_args("mcmdDeveloperAboutInfo");
  fill_pattern(args[2], 5);
  const std::vector<unsigned char> untouched = args[2].bytes;
  // A size beyond the buffer is held to the buffer; a size of 0 leaves it alone.
  const int sizes[4] = {6, 0, 100000, 128};
  // Same pairing as above: 6 belongs to args[0], 0 to args[2], 100000 to args[4] and 128 to
  // args[6].
  for (int i = 0; i < 4; ++i) args[2 * i + 1] = Arg::value_of(sizes[i]);
  hostsim::CallResult r = s.call("mcmdDeveloperAboutInfo", args);
  ASSERT_TRUE(r.replied);
  EXPECT_EQ(r.result, 1);
  // A size of 6 counts the closing zero byte, which leaves 5 characters of text.
  EXPECT_EQ(args[0].text().size(), 5u);
  EXPECT_EQ(args[2].bytes, untouched);
  EXPECT_FALSE(args[4].text().empty());
  EXPECT_EQ(args[4].bytes.back(), 0);
  EXPECT_EQ(args[5].get<int>(), 100000);  // the size goes back as it came
  EXPECT_EQ(s.stop(), 0);
}

TEST(LinkEndToEnd, UnknownNamesAreReportedAndAnsweredUnchanged) {
  Session s;
  ASSERT_TRUE(s.start());
  // The first three miss a served name by letter case, by one character more and by one less, so a
  // match must be exact over the full length.
  for (const char* name : {"MCMD_RUN_MACRO", "mcmd_run_macroX", "mcmd_run_macr", ""}) {
    SCOPED_TRACE(name);
    std::vector<Arg> args = {Arg::value_of(77), Arg::string(12, "abc")};
    rpc_begin_call(name);
    rpc_put_value(args[0].bytes.data(), 4);
    rpc_put_string(args[1].bytes.data(), 12);
    rpc_finish_message();
    // Copied before sending, because the reply is read from this same buffer afterwards.
    std::vector<unsigned char> request(rpc_buffer(), rpc_buffer() + rpc_header()->length);
    ASSERT_EQ(rpc_Call_send(1), 0);
    EXPECT_EQ(rpc_header()->type, MESSAGE_RETURN);
    EXPECT_STREQ(rpc_header()->name, name);
    std::vector<unsigned char> reply(rpc_buffer(), rpc_buffer() + rpc_header()->length);
    EXPECT_EQ(reply, request);  // no result element is added
  }
  EXPECT_EQ(s.stop(), 0);
  std::string err = s.process_stderr();
  EXPECT_NE(err.find("RPC: unknown function MCMD_RUN_MACRO\n"), std::string::npos) << err;
  EXPECT_NE(err.find("RPC: unknown function mcmd_run_macroX\n"), std::string::npos) << err;
  EXPECT_NE(err.find("RPC: unknown function mcmd_run_macr\n"), std::string::npos) << err;
}

// The reverse of split for one element. data must have size readable bytes. Building by hand
// allows payloads that do not fit what the command expects.
std::vector<unsigned char> element(int kind, int size, const void* data) {
  std::vector<unsigned char> e(4 + static_cast<std::size_t>(size));
  std::uint32_t word = rpc_attribute_word(kind, size);
  std::memcpy(e.data(), &word, 4);
  std::memcpy(e.data() + 4, data, static_cast<std::size_t>(size));
  return e;
}

TEST(LinkEndToEnd, MalformedRequestsAreReportedServedAndTheLinkGoesOn) {
  Session s;
  ASSERT_TRUE(s.start());
  const char name[] = "mcmd_inquire_object_info";
  int id = 5;
  struct Case {
    std::vector<unsigned char> payload;
    const char* report;
  };
  // Same four bytes, other kind: the word becomes 0x02000004 where the stub wants 0x01000004,
  // which is what the first report shows in hex.
  std::vector<unsigned char> wrong_kind = element(RPC_ATTR_STRING, 4, &id);
  std::vector<unsigned char> good = element(RPC_ATTR_VALUE, 4, &id);
  std::vector<unsigned char> with_extra = good;
  with_extra.insert(with_extra.end(), good.begin(), good.end());
  // Two elements of 8 bytes are what the stub takes; with these the payload is 19 bytes long, so 3
  // are left over.
  with_extra.insert(with_extra.end(), {1, 2, 3});
  std::vector<unsigned char> wrong_kind_payload = wrong_kind;
  wrong_kind_payload.insert(wrong_kind_payload.end(), good.begin(), good.end());
  // The second row holds 8 of 16 bytes. The second word finds 0 bytes left, its content then finds
  // -4, and the total is 8 short. The last row has 6 bytes: a word and 2 of the 4 it announces.
  const std::vector<Case> cases = {
      {wrong_kind_payload, "RPC: wrong attributes: expecting 1000004, seeing 2000004\n"},
      {good, "RPC: packet too short: expecting 4, seeing 0 bytes\n"
             "RPC: packet too short: expecting 4, seeing -4 bytes\n"
             "RPC: incorrect packet size: 8 missing bytes\n"},
      {with_extra, "RPC: incorrect packet size: 3 extra bytes\n"},
      {std::vector<unsigned char>(good.begin(), good.begin() + 6), "RPC: packet too short: expecting 4, seeing 2 bytes\n"},
  };
  for (const Case& c : cases) {
    std::string before = s.process_stderr();
    // The length in the head agrees with the bytes sent, so only the elements inside are wrong and
    // the process can still find the next message.
    ASSERT_EQ(s.send_raw(MESSAGE_CALL, static_cast<int>(c.payload.size()), name, sizeof name, c.payload.data(),
                         static_cast<int>(c.payload.size()), true),
              0);
    EXPECT_EQ(rpc_header()->type, MESSAGE_RETURN);
    EXPECT_STREQ(rpc_header()->name, name);
    // The error output grows over the session; cutting off the earlier part keeps a former case's
    // report from satisfying this one.
    std::string err = s.process_stderr().substr(before.size());
    EXPECT_NE(err.find(c.report), std::string::npos) << err;
    // The reply is the row as the stub holds it, with the result 1.
    rpc_rewind();
    int got[2] = {0, 0};
    char result[8] = {};
    // The two values are read only to reach the result behind them, in the order the stub wrote
    // them.
    rpc_get_value(&got[0], 4);
    rpc_get_value(&got[1], 4);
    rpc_get_result(result);
    rpc_end_message();
    EXPECT_EQ(result[0], 1);
  }
  std::vector<Arg> args = hostsim::served_args(name);
  EXPECT_EQ(s.call(name, args).result, 1);
  EXPECT_EQ(s.stop(), 0);
}

TEST(LinkEndToEnd, ANameWithoutItsZeroByteIsReadWithinItsField) {
  Session s;
  ASSERT_TRUE(s.start());
  // Fills the name field to its last byte with no zero. The reply and the report both show 255
  // letters, the last byte having given way to the terminator.
  std::string name(256, 'n');
  ASSERT_EQ(s.send_raw(MESSAGE_CALL, 0, name.data(), 256, nullptr, 0, true), 0);
  EXPECT_EQ(rpc_header()->type, MESSAGE_RETURN);
  EXPECT_EQ(std::string(rpc_header()->name), std::string(255, 'n'));
  EXPECT_EQ(s.stop(), 0);
  EXPECT_NE(s.process_stderr().find("RPC: unknown function " + std::string(255, 'n') + "\n"), std::string::npos);
}

TEST(LinkEndToEnd, APayloadAtTheLimitIsServedWhole) {
  Session s;
  ASSERT_TRUE(s.start());
  // The element's own word takes 4 bytes, so word and content together come to exactly
  // RPC_MAX_PAYLOAD.
  std::vector<unsigned char> big(RPC_MAX_PAYLOAD - 4);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 13);
  // An unknown name is answered with its payload unchanged, so one call tries the limit in both
  // directions.
  rpc_begin_call("no_such_command");
  rpc_put_string(big.data(), static_cast<int>(big.size()));
  ASSERT_EQ(rpc_finish_message(), RPC_MAX_PAYLOAD);
  ASSERT_EQ(rpc_Call_send(1), 0);
  ASSERT_EQ(rpc_header()->length, RPC_MAX_PAYLOAD);
  std::vector<unsigned char> back(big.size());
  rpc_get_string(back.data(), static_cast<int>(back.size()));
  EXPECT_EQ(back, big);
  EXPECT_EQ(s.stop(), 0);
}

TEST(LinkEndToEnd, AHeadWithABadLengthEndsTheLinkWithoutReadingIt) {
  // Negative lengths, one byte over the limit, and the largest int, where adding anything to the
  // length would overflow.
  for (int length : {-1, -276, RPC_MAX_PAYLOAD + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(length);
    // A fresh session for each length, as each one ends its process.
    Session s;
    ASSERT_TRUE(s.start());
    const char name[] = "mcmd_inquire_object_info";
    // No payload follows the head and no reply is awaited: a process that took a large length at
    // its word would wait for bytes that are not coming.
    ASSERT_EQ(s.send_raw(MESSAGE_CALL, length, name, sizeof name, nullptr, 0, false), 0);
    EXPECT_EQ(s.wait_exit(), 255);
    EXPECT_NE(s.process_stdout().find("User process stopped\n"), std::string::npos);
  }
}

TEST(LinkEndToEnd, AReturnOrAnUnknownTypeAtTheTopEndsTheLoop) {
  const std::vector<std::pair<int, std::string>> cases = {{MESSAGE_RETURN, "RPC: not expecting return message\n"},
                                                          {99, "RPC: unknown message type 99\n"}};
  for (const auto& [type, report] : cases) {
    Session s;
    ASSERT_TRUE(s.start());
    ASSERT_EQ(s.send_raw(type, 0, "x", 2, nullptr, 0, false), 0);
    EXPECT_EQ(s.wait_exit(), 255);
    EXPECT_NE(s.process_stderr().find(report), std::string::npos) << s.process_stderr();
  }
}

// A file that cannot be opened gives an empty string, which the refused template's test relies on.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fault is sent by the served command's shell (kill) to its parent, the process; a Windows shell command
// has no such road, and the Windows crash road is tested in hostlink/crash_handler_test.cpp.
#ifndef _WIN32
TEST(LinkEndToEnd, CrashHandlerRunsItsTemplateOnceWithProcessThreadAndCode) {
  TempDirForTests dir;
  std::string file = dir.file("crash.txt");
  SessionOptions o;
  // The >> appends, so a handler that ran twice would leave two lines and fail the comparison
  // below.
  o.env = {"QZ_EXTERNAL_EXCEPTION_HANDLER=echo %d %lu %#x >> " + file};
  Session s(o);
  ASSERT_TRUE(s.start());
  // The served command's shell is a child of the process: it sends the fault.
  std::vector<Arg> args = {Arg::string(255, "kill -SEGV $PPID")};
  // The process dies while its shell is still running the command, so no reply comes.
  EXPECT_FALSE(s.call("scmd_system_command", args).replied);
  s.wait_exit();
  // The second number is the thread, which for the main thread equals the process id on Linux. The
  // code is the Windows access violation status, printed with 0x by %#x.
  std::string expected = std::to_string(s.pid()) + " " + std::to_string(s.pid()) + " 0xc0000005\n";
  EXPECT_EQ(read_file(file), expected);
}

TEST(LinkEndToEnd, CrashTemplateWithOtherConversionsIsRefused) {
  TempDirForTests dir;
  std::string file = dir.file("crash.txt");
  SessionOptions o;
  o.env = {"QZ_EXTERNAL_EXCEPTION_HANDLER=echo %s > " + file};
  Session s(o);
  ASSERT_TRUE(s.start());
  std::vector<Arg> args = {Arg::string(255, "kill -SEGV $PPID")};
  EXPECT_FALSE(s.call("scmd_system_command", args).replied);
  s.wait_exit();
  // Had the template run, echo would have written at least a newline. No file at all also reads as
  // empty.
  EXPECT_EQ(read_file(file), "");
  EXPECT_NE(s.process_stderr().find("QZ_EXTERNAL_EXCEPTION_HANDLER"), std::string::npos);
}
#endif

}  // namespace
