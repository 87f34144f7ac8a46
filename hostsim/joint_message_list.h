// The texts of the joint messages as hostsim shows them (joint_message_list.def): the model's dictionary first,
// as the host's own texts, else hostsim's list, by the entry of the request that showed the message.
#pragma once

#include <string>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// The entry key of a request number: "j<n>" for joint n, "d<d>" for detail d (n = d + 1000), "m<n>" for macro n
// (n of prefix x 10,000,000 + n).
std::string entry_key(bool macro, int number);

// The number of a joint message key ("joint_msg_<N>"); false for any other key.
bool joint_message_number(const std::string& key, int* number);

// The text of message N: the list's row for the first of entries (entry keys, the request's first) that has one,
// else the row for any request, else the number's first row; empty when the list has no row for N.
std::string listed_message_text(int number, const std::vector<std::string>& entries);

// The text the user sees for a message of the group and key: the model's dictionary entry when it has one (the
// host's own text), else the listed text of a joint message; empty when neither has one.
std::string shown_message_text(const Model& model, const std::string& group, const std::string& key,
                               const std::vector<std::string>& entries);

}  // namespace hostsim
