// The link's block and events in one process: the write limit, refused
// heads, WinSock refusal, a block too small, and the master's target table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "libRPC/rpclib.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/winsock.h"
#include "platform/environment.h"
#include "platform/crash_hook.h"

namespace {

// A master link of its own; the test plays the other side with its own
// handle of the "_send" event.
class MasterLink : public testing::Test {
 protected:
  // The process id keeps the prefix distinct between test processes that run at once, and it is
  // set before the first object is touched. Remove() then clears what an aborted run with the same
  // id may have left.
  void SetUp() override {
    prefix_ = "qzrt" + std::to_string(plat_current_process_id()) + "_";
    plat_set_env("QZ_LINK_PREFIX", prefix_.c_str());
    Remove();
    testing::internal::CaptureStdout();
    ASSERT_EQ(rpc_create_connection("lt"), 0);
    testing::internal::GetCapturedStdout();
    index_ = rpc_target_index("lt");
    // Opened only after rpc_create_connection, which removes any event of this name and makes a
    // new one; a handle taken earlier would belong to the removed event and see no signal.
    peer_send_ = plat_create_event("lt_send");
    ASSERT_NE(peer_send_, nullptr);
  }
  // rpc_release_link also empties the target table, so the next test's "lt" gets index 1 again.
  void TearDown() override {
    plat_close_event(peer_send_);
    rpc_release_link();
    Remove();
  }
  void Remove() {
    plat_remove_event("lt_send");
    plat_remove_event("lt_receive");
    plat_remove_file_mapping(RPC_BLOCK_NAME);
  }
  // Puts raw bytes without an attribute word, so head.length is exactly length. The closing 'E'
  // shows in the block whether the last byte arrived. length must be at least 1, because back()
  // needs a non-empty string.
  void BuildPayload(int length) {
    rpc_begin_call("big");
    std::string bytes(static_cast<std::size_t>(length), 'q');
    bytes.back() = 'E';
    rpc_put_bytes(bytes.data(), length);
    rpc_finish_message();
  }
  // Writes the type and length straight into the block, past rpc_write_message, which would refuse
  // the bad lengths these tests need.
  void WriteHead(int type, int length) {
    unsigned char* block = rpc_shared_block();
    std::memset(block, 0, RPC_HEADER_SIZE);
    std::memcpy(block, &type, 4);
    std::memcpy(block + 4, &length, 4);
  }
  std::string prefix_;
  int index_ = -1;
  plat_event_s* peer_send_ = nullptr;
};

TEST_F(MasterLink, APayloadOfExactlyTheLimitIsWrittenAndSignalled) {
  // rpc_write_message accepts lengths up to 102399 - 276 = 102123, so this test and the next hold
  // together only if RPC_MAX_PAYLOAD is that number.
  BuildPayload(RPC_MAX_PAYLOAD);
  EXPECT_EQ(rpc_send_message(index_), 0);
  EXPECT_EQ(plat_wait_event(peer_send_, 0), PLAT_WAIT_SIGNALLED);
  EXPECT_EQ(rpc_shared_block()[RPC_PAYLOAD_OFFSET + RPC_MAX_PAYLOAD - 1], 'E');
}

TEST_F(MasterLink, OneByteMoreIsRefusedAndNothingIsSignalled) {
  BuildPayload(RPC_MAX_PAYLOAD + 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(rpc_send_message(index_), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Too big stack size for rpclib !!\n");
  EXPECT_EQ(plat_wait_event(peer_send_, 0), PLAT_WAIT_TIMEOUT);
  // This is where the 'E' would have landed; the refusal comes before the first copy into the
  // block.
  EXPECT_NE(rpc_shared_block()[RPC_PAYLOAD_OFFSET + RPC_MAX_PAYLOAD], 'E');
}

TEST_F(MasterLink, HeadsWithANegativeOrOversizedLengthAreRefused) {
  // The extremes matter for arithmetic: -276 + 276 is 0, and 0x7FFFFFFF plus anything positive
  // overflows. rpc_read_message compares the bare length, before it grows the buffer or copies.
  for (int length : {-1, -276, RPC_MAX_PAYLOAD + 1, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
    WriteHead(MESSAGE_CALL, length);
    testing::internal::CaptureStderr();
    EXPECT_EQ(rpc_read_message(), -1) << length;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("RPC: refused message"), std::string::npos);
  }
  WriteHead(MESSAGE_RETURN, RPC_MAX_PAYLOAD);
  EXPECT_EQ(rpc_read_message(), 0);
  EXPECT_GE(rpc_buffer_capacity(), RPC_MAX_PAYLOAD);
}

TEST_F(MasterLink, TheTargetTableGrowsAndForgets) {
  // "lt" has index 1, so these get 2 to 26. The room of 10 grows to 20 and then 30 on the way, and
  // earlier entries must survive both moves.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(rpc_add_target(("t" + std::to_string(i)).c_str()), index_ + 1 + i);
  EXPECT_EQ(rpc_target_index("t24"), index_ + 25);
  EXPECT_EQ(rpc_forget_target("t3"), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(rpc_target_index("t3"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "RPC: inexistent target 't3'\n");
  EXPECT_EQ(rpc_current_target_index(), 0);
  // "lt" is in the table, so no start callback is needed and null is accepted.
  EXPECT_EQ(rpc_connect_target("lt", nullptr), 0);
  EXPECT_EQ(rpc_current_target_index(), index_);
}

// The master prints the three addresses unless a stand-in host turned that off.
TEST(RpcMaster, CreatingTheConnectionAnnouncesItsObjectsUnlessTurnedOff) {
  const std::string prefix = "qzra" + std::to_string(plat_current_process_id()) + "_";
  plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
  for (int on : {1, 0}) {
    rpc_set_announce_objects(on);
    testing::internal::CaptureStdout();
    ASSERT_EQ(rpc_create_connection("announce"), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Clears view, without which the next round would reuse the mapped block and skip the code
    // that prints the last two lines.
    rpc_release_link();
    // %p as the C runtime writes it: "0x..." here, bare hex digits on Windows.
#ifdef _WIN32
    const std::string hex = "";
#else
    // glibc prints a null pointer as "(nil)", so asking for "0x" also demands real addresses
    // there.
    const std::string hex = "0x";
#endif
    for (const char* line : {"send_event ", "hMapping ", "SharedPtr "})
      EXPECT_EQ(printed.find(line + hex) != std::string::npos, on == 1) << on << ": " << printed;
  }
  // The switch is global to the process and would otherwise stay off for later tests.
  rpc_set_announce_objects(1);
  plat_remove_event("announce_send");
  plat_remove_event("announce_receive");
  plat_remove_file_mapping(RPC_BLOCK_NAME);
}

TEST(RpcServe, RefusedWinSockEndsAtOnceWithoutALink) {
  for (plat_winsock_mode mode : {PLAT_WINSOCK_REFUSE, PLAT_WINSOCK_OTHER_VERSION}) {
    plat_winsock_set_mode(mode);
    // Both modes must end rpc_serve before rpc_open_connection, so view stays null.
    EXPECT_EQ(rpc_serve("joints"), -1);
    EXPECT_EQ(rpc_shared_block(), nullptr);
  }
  plat_winsock_set_mode(PLAT_WINSOCK_GRANT);
}

TEST(RpcServe, ABlockSmallerThanTheWireFormatIsNotUsed) {
  std::string prefix = "qzrs" + std::to_string(plat_current_process_id()) + "_";
  plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
  // Made before rpc_serve, since the process's side only opens a block and does not create one.
  plat_mapping_s* small = plat_create_file_mapping(RPC_BLOCK_NAME, 4096);
  ASSERT_NE(small, nullptr);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(rpc_serve("smallblock"), -1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("RPC: shared block of 4096 bytes is too small"),
            std::string::npos);
  plat_close_file_mapping(small);
  plat_remove_file_mapping(RPC_BLOCK_NAME);
  plat_remove_event("smallblock_send");
  plat_remove_event("smallblock_receive");
}

}  // namespace
