// The two beams of a simple connection in the stand-in model, and a joint
// request between them, as the end-to-end fixtures set them up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostsim/joint_host.h"
#include "hostsim/model.h"

namespace e2e {

// A beam of the profile from a to b; its id (a failure fails the test).
inline int add_beam(hostsim::Model& model, const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
  hostsim::Part p;
  p.profile = profile;
  p.points = {a, b};
  std::string err;
  int id = model.add_part(p, &err);
  EXPECT_GT(id, 0) << err;
  return id;
}

// Joint number in the mode between a primary and one secondary part, with
// every parameter, screw and weld value unset.
inline std::unique_ptr<hostsim::JointRequest> joint_request(int primary, int secondary, int number, int mode) {
  auto r = std::make_unique<hostsim::JointRequest>();
  r->joint.ints[1] = primary;
  r->joint.ints[2] = secondary;
  r->joint.ints[12] = 1;
  r->number = number;
  r->mode = mode;
  hostsim::unset_parameters(&r->parameters);
  for (auto& s : r->screws) hostsim::unset_screw(&s);
  hostsim::unset_weld(&r->weld);
  return r;
}

}  // namespace e2e
