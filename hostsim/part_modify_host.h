// hostsim's part record over the link: ucmd_select_part fills the 448-byte
// record from the model's part, ucmd_modify_part_object writes back the
// groups of its mask, ucmd_move_object moves an object.
//
// The host's conventions here:
// - Part record: the offsets of host_conventions.h (part_info); the class
//   int is the part's class text read as a number; the profile type and
//   dimensions follow the profile record.
// - Mask 1 takes the profile (refused, 0, when the profile is unknown), 2 the
//   name, material, finish, class and both numberings, 4 the six offsets, the
//   three position codes and dly, drot, dlz. Other groups stay as they were.
// - ucmd_move_object: the vector is in the current plane; parts, bolt groups,
//   welds and point objects move; 0 for any other id.
#pragma once

#include <functional>
#include <string>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

class PartModifyHost {
 public:
  // known_profile: whether a profile text may be given to a part (the
  // catalogue's own names when not set).
  explicit PartModifyHost(Model* model, std::function<bool(const std::string&)> known_profile = nullptr)
      : model_(model), known_profile_(std::move(known_profile)) {}
  bool answer(HostCall& call, HostReply& reply);
  Responder responder(Responder next = Responder());
  // The masks received, in order.
  const std::vector<int>& masks() const { return masks_; }

 private:
  Model* model_;
  std::function<bool(const std::string&)> known_profile_;
  std::vector<int> masks_;
};

}  // namespace hostsim
