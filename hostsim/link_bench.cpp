// One served call's round trip from hostsim through the real joints process,
// beside a bare ping-pong of two processes on the same kind of semaphores
// and block carrying a message of the same size.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"

namespace {

// Starting and stopping the process lies outside the timed loop, so the figure holds the calls
// alone.
void BM_CallThroughHostsim(benchmark::State& state) {
  hostsim::SessionOptions options;
  // A kept transcript would grow with every iteration and add its own cost to the calls.
  options.keep_transcript = false;
  options.base = "joints_bench";
  hostsim::Session session(options);
  if (!session.start()) {
    state.SkipWithError("cannot start joints");
    return;
  }
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_inquire_object_info");
  // This untimed call shows that the process answers before the timing begins.
  if (!session.call("mcmd_inquire_object_info", args).replied) {
    state.SkipWithError("no reply");
    return;
  }
  // Taken after the first call, so the counter shows only growth during the timed calls; it is a
  // total for the run, not a figure per call.
  int growths = rpc_buffer_growths();
  for (auto _ : state) {
    hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
    benchmark::DoNotOptimize(r);
  }
  state.counters["buffer_growths"] = rpc_buffer_growths() - growths;
  session.stop();
}
// Much of a round trip is spent waiting for the other process, which this process's CPU time would
// leave out, so wall-clock time is used.
BENCHMARK(BM_CallThroughHostsim)->UseRealTime();

// The same exchange with nothing but the block and the two events: the call
// (head and two i4 elements) goes in, the reply (the same plus the result)
// comes back.
void BM_BarePingPong(benchmark::State& state) {
  // The process id keeps the prefixes of two benchmarks running at once apart.
  std::string prefix = "qzbp" + std::to_string(getpid()) + "_";
  setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
  plat_remove_file_mapping("pp_block");
  plat_remove_event("pp_send");
  plat_remove_event("pp_receive");
  plat_mapping_s* mapping = plat_create_file_mapping("pp_block", RPC_BLOCK_SIZE);
  auto* block = static_cast<unsigned char*>(plat_map_view_of_file(mapping));
  plat_event_s* send = plat_create_event("pp_send");
  plat_event_s* receive = plat_create_event("pp_receive");
  if (!block || !send || !receive) {
    state.SkipWithError("cannot create the objects");
    return;
  }
  // Forked after the block is mapped and the events are made, so the child uses the same pointers
  // without opening anything by name.
  pid_t child = fork();
  if (child == 0) {
    unsigned char head[RPC_HEADER_SIZE];
    unsigned char payload[64];
    for (;;) {
      // The time limit ends the child if the parent is gone. _exit() leaves out the exit handlers
      // and stdio buffers the child got as copies from the parent.
      if (plat_wait_event(send, 30000) != PLAT_WAIT_SIGNALLED) _exit(1);
      std::memcpy(head, block, RPC_HEADER_SIZE);
      std::int32_t type, length;
      std::memcpy(&type, head, 4);
      std::memcpy(&length, head + 4, 4);
      if (type == MESSAGE_EXIT) _exit(0);
      std::memcpy(payload, block + RPC_PAYLOAD_OFFSET, static_cast<std::size_t>(length));
      type = MESSAGE_RETURN;
      std::memcpy(head, &type, 4);
      std::uint32_t word = rpc_attribute_word(RPC_ATTR_RESULT, 8);
      std::memcpy(payload + length, &word, 4);
      std::memset(payload + length + 4, 0, 8);
      // The result adds a 4-byte attribute word and 8 zero bytes, so a call of 16 bytes gets a
      // reply of 28.
      length += 12;
      std::memcpy(head + 4, &length, 4);
      std::memcpy(block, head, RPC_HEADER_SIZE);
      std::memcpy(block + RPC_PAYLOAD_OFFSET, payload, static_cast<std::size_t>(length));
      // Signalled last, since the parent reads the block as soon as it wakes.
      plat_set_event(receive);
    }
  }
  unsigned char head[RPC_HEADER_SIZE] = {};
  unsigned char payload[64] = {};
  // Two elements, each a 4-byte attribute word and a 4-byte value, make the 16 bytes; the values
  // stay zero.
  std::int32_t type = MESSAGE_CALL, length = 16;
  std::memcpy(head, &type, 4);
  std::memcpy(head + 4, &length, 4);
  std::strcpy(reinterpret_cast<char*>(head + 8), "mcmd_inquire_object_info");
  for (int i = 0; i < 2; ++i) {
    std::uint32_t word = rpc_attribute_word(RPC_ATTR_VALUE, 4);
    std::memcpy(payload + 8 * i, &word, 4);
  }
  unsigned char reply[64];
  for (auto _ : state) {
    std::memcpy(block, head, RPC_HEADER_SIZE);
    std::memcpy(block + RPC_PAYLOAD_OFFSET, payload, 16);
    plat_set_event(send);
    if (plat_wait_event(receive, 30000) != PLAT_WAIT_SIGNALLED) {
      state.SkipWithError("no answer");
      // Leaves the loop instead of returning, so that the child is still told to end and the
      // objects are removed.
      break;
    }
    std::memcpy(reply, block + RPC_PAYLOAD_OFFSET, 28);
    benchmark::DoNotOptimize(reply);
  }
  type = MESSAGE_EXIT;
  // The type alone is enough, because the child tests it before it uses the length.
  std::memcpy(block, &type, 4);
  plat_set_event(send);
  // Waits for the child to end before the events and the block it uses are closed.
  waitpid(child, nullptr, 0);
  plat_close_event(send);
  plat_close_event(receive);
  plat_close_file_mapping(mapping);
  plat_remove_file_mapping("pp_block");
  plat_remove_event("pp_send");
  plat_remove_event("pp_receive");
}
BENCHMARK(BM_BarePingPong)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
