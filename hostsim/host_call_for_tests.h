// Test support: one host command shaped as the command table says, over
// buffers it owns, run through a responder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_command_table.h"
#include "hostsim/hostsim_link.h"

namespace hostsim {

struct Call {
  HostCall call;
  std::vector<std::unique_ptr<std::vector<unsigned char>>> buffers;
  HostReply reply;

  explicit Call(const std::string& name) {
    call.name = name;
    const HostCommandSpec* spec = find_host_command(name.c_str());
    EXPECT_NE(spec, nullptr) << name;
    if (!spec) return;
    for (int i = 0; i < spec->element_count; ++i) {
      buffers.push_back(std::make_unique<std::vector<unsigned char>>(spec->elements[i].size, 0));
      call.elements.push_back(Element{spec->elements[i].kind, spec->elements[i].size, buffers.back()->data()});
    }
  }
  Element& operator[](int i) { return call.elements[i]; }
  Vec point_at(int i, int offset = 0) {
    return Vec(call.elements[i].get<double>(offset), call.elements[i].get<double>(offset + 8),
               call.elements[i].get<double>(offset + 16));
  }
  // The reply's result; a command the responder does not answer fails the test.
  int run(Responder& r) {
    EXPECT_TRUE(r(call, reply)) << call.name;
    return reply.result;
  }
};

}  // namespace hostsim
