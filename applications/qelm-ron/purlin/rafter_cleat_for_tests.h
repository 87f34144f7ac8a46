// Test support for the rafter cleat stages (header only, never in the
// library): the joint context of a rafter and its purlins, and the joint
// messages a run showed.
#pragma once

#include <initializer_list>
#include <string>

#include "hostsim/model.h"
#include "libJointSub/qz_joint_records.h"

inline qz_joint_s RafterJointOf(int rafter, std::initializer_list<int> purlins, int count) {
  qz_joint_s joint{};
  joint.primary = rafter;
  int i = 0;
  for (int id : purlins) joint.secondary[i++] = id;
  joint.secondary_count = count;
  return joint;
}

// "joint_msg_N 1" of every joint message, one after the other.
inline std::string JointMessagesShown(const hostsim::Model& model) {
  std::string shown;
  for (const std::string& line : model.messages())
    if (line.find("joint_msg_") != std::string::npos) shown += line.substr(line.find("joint_msg_"));
  return shown;
}
