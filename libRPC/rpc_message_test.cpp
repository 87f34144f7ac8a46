// Building and reading messages: element format, reports on mismatches, and
// reads that stay inside the payload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "libRPC/rpclib.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace {

// Builds messages and reads them back from the same process-wide head and buffer, so the message
// tests need no link. Finishing a message returns the cursor to 0, ready for reading, and the end
// call compares the cursor with the payload length. Faults don't stop the reading, so the tests
// compare the captured standard error text as well as the bytes received. The last test checks, in
// a child process, calls that need an open link.
std::uint32_t word_at(int offset) {
  std::uint32_t w;
  std::memcpy(&w, rpc_buffer() + offset, 4);
  return w;
}

TEST(RpcMessage, ElementsAreWordThenBytesBackToBack) {
  int id = 0x11223344;
  char text[8] = "abc";  // bytes after the zero travel too
  text[6] = 'z';
  double point[3] = {1.5, -2.0, 3.25};
  char result[8] = {7, 0, 0, 0, 9, 9, 9, 9};
  rpc_begin_call("ucmd_x");
  rpc_put_value(&id, 4);
  rpc_put_string(text, 8);
  rpc_put_pointer(point, 24);
  rpc_put_result(result);
  // Each element costs 4 bytes for its word plus its data, without padding, so the words stand at
  // 0, 8, 20 and 48 and the total is 60.
  EXPECT_EQ(rpc_finish_message(), 4 + 4 + 4 + 8 + 4 + 24 + 4 + 8);
  EXPECT_EQ(rpc_header()->type, MESSAGE_CALL);
  EXPECT_STREQ(rpc_header()->name, "ucmd_x");
  EXPECT_EQ(word_at(0), 0x01000004u);
  EXPECT_EQ(word_at(8), 0x02000008u);
  EXPECT_EQ(rpc_buffer()[12 + 6], 'z');
  EXPECT_EQ(word_at(20), 0x03000018u);
  EXPECT_EQ(word_at(48), 0x04000008u);

  int id2 = 0;
  char text2[8] = {};
  double point2[3] = {};
  char result2[8] = {};
  testing::internal::CaptureStderr();
  rpc_rewind();
  rpc_get_value(&id2, 4);
  rpc_get_string(text2, 8);
  rpc_get_pointer(point2, 24);
  rpc_get_result(result2);
  rpc_end_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(id2, id);
  EXPECT_EQ(std::memcmp(text2, text, 8), 0);
  EXPECT_EQ(point2[2], 3.25);
  EXPECT_EQ(std::memcmp(result2, result, 8), 0);
}

TEST(RpcMessage, WrongAttributeIsReportedAndTheRequestedBytesAreRead) {
  short s = 0x0102;
  int tail = 42;
  rpc_begin_call("f");
  rpc_put_string(&s, 2);
  rpc_put_value(&tail, 4);
  rpc_finish_message();
  testing::internal::CaptureStderr();
  unsigned char got[2] = {};
  // The stored kind is string, but the size asked for matches, so the cursor still ends on the
  // next word and the tail reads as 42.
  rpc_get_value(got, 2);
  int tail2 = 0;
  rpc_get_value(&tail2, 4);
  rpc_end_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "RPC: wrong attributes: expecting 1000002, seeing 2000002\n");
  EXPECT_EQ(got[0], 0x02);
  EXPECT_EQ(tail2, 42);
}

TEST(RpcMessage, ReadingPastThePayloadReportsAndTakesNothingFromOutside) {
  int v = 5;
  rpc_begin_call("f");
  rpc_put_value(&v, 4);
  rpc_finish_message();
  // Fill the buffer's spare room so that a read beyond the payload would show.
  rpc_begin_call("f");
  rpc_reserve(200);
  rpc_put_bytes(std::string(200, '\xAA').data(), 200);
  // Beginning again puts the cursor at 0, so this 8-byte message overwrites only the start of the
  // 0xAA bytes and the rest lies right behind the payload.
  rpc_begin_call("f");
  rpc_put_value(&v, 4);
  rpc_finish_message();

  testing::internal::CaptureStderr();
  int a = 0;
  double b = 77.0;
  rpc_get_value(&a, 4);
  // The cursor advances by the full request even when bytes are missing: the word moves it from 8
  // to 12, hence -4 left for the data, which moves it to 20, 12 past the length.
  rpc_get_value(&b, 8);
  rpc_end_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RPC: packet too short: expecting 4, seeing 0 bytes\n"
            "RPC: packet too short: expecting 8, seeing -4 bytes\n"
            "RPC: incorrect packet size: 12 missing bytes\n");
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 77.0);  // nothing of the element was there: untouched
  EXPECT_EQ(rpc_cursor(), 0);
}

TEST(RpcMessage, AShortElementIsFilledOnlyAsFarAsThePayloadHolds) {
  rpc_begin_call("f");
  // The word promises 6 bytes but 3 follow, giving a payload of 7; after the word 3 remain, and
  // the cursor ends at 10, 3 too far.
  rpc_put_attribute(RPC_ATTR_STRING, 6);
  rpc_put_bytes("abc", 3);
  rpc_finish_message();
  char dst[6];
  std::memset(dst, '#', 6);
  testing::internal::CaptureStderr();
  rpc_get_string(dst, 6);
  rpc_end_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RPC: packet too short: expecting 6, seeing 3 bytes\n"
            "RPC: incorrect packet size: 3 missing bytes\n");
  EXPECT_EQ(std::string(dst, 6), "abc###");
}

TEST(RpcMessage, ExtraBytesAndAWrongReturnNameAreReported) {
  int v = 1;
  rpc_begin_return("ucmd_other");
  rpc_put_value(&v, 4);
  rpc_put_value(&v, 4);
  rpc_finish_message();
  testing::internal::CaptureStderr();
  // The name mismatch is reported and reading goes on; of the 16 payload bytes one element takes
  // 8, so 8 are left over at the end.
  rpc_check_return("ucmd_mine");
  int got = 0;
  rpc_get_value(&got, 4);
  rpc_end_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RPC: wrong return: expecting ucmd_mine, seeing ucmd_other\n"
            "RPC: incorrect packet size: 8 extra bytes\n");
  EXPECT_EQ(got, 1);
}

TEST(RpcMessage, TheBufferGrowsOnlyUntilItFitsTheTraffic) {
  std::string big(3000, 'x');
  auto round = [&] {
    rpc_begin_call("ucmd_big");
    rpc_put_string(big.data(), 3000);
    rpc_put_value(big.data(), 4);
    rpc_finish_message();
    char back[3000];
    rpc_get_string(back, 3000);
    rpc_get_value(back, 4);
    rpc_end_message();
  };
  // The first round may grow the buffer to hold its 3012 bytes (4 + 3000 + 4 + 4), so the baseline
  // is taken after it.
  round();
  int growths = rpc_buffer_growths();
  int capacity = rpc_buffer_capacity();
  for (int i = 0; i < 1000; ++i) round();
  EXPECT_EQ(rpc_buffer_growths(), growths);
  EXPECT_EQ(rpc_buffer_capacity(), capacity);
}

// A fresh process of its own: the link's table lives as long as the process, so an earlier test's attempt to
// open a link (or serve) in this one would leave connection 0 named.
TEST(RpcMessage, NothingTravelsBeforeTheLinkIsOpen) {
  TempDirForTests dir;
  const int status = test_child::run_in_child(
      [] {
        int v = 3;
        rpc_element_s e[] = {{RPC_ATTR_VALUE, &v, 4}};
        int result = 99;
        const int call = rpc_call_elements(0, "ucmd_x", e, 1, &result);
        const int check = rpc_check_connection(0);
        // Each failed condition sets its own bit, so the status tells which ones failed; 0 means
        // both calls gave -1 and the storage kept 99 and 3.
        return (call == -1 ? 0 : 1) | (check == -1 ? 0 : 2) | (result == 99 ? 0 : 4) | (v == 3 ? 0 : 8);
      },
      dir.file("out"), dir.file("err"));
  EXPECT_EQ(status, 0) << "1: the call, 2: the check went through; 4: the result, 8: the value changed";
  std::ifstream in(dir.file("err"), std::ios::binary);
  std::stringstream err;
  err << in.rdbuf();
  std::string text = err.str();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // the Windows runtime's text mode
  EXPECT_EQ(text, "RPC: connection 0 to 'NULL' inactive\nRPC: connection 0 to 'NULL' inactive\n");
}

}  // namespace
