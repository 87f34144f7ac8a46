// hostsim's welds over the link beyond their creation (which the model's
// creation handler does): each weld keeps the weld-creation record it was
// made or last changed with, the 200-byte weld record and the weld attribute
// record are answered from it, and ucmdModifyWelding changes it.
//
// The host's conventions here:
// - Weld record (200 bytes, ucmd_select_welding): int id at 0, int 13 at 4,
//   int main part at 8, int secondary part at 12, int type at 16, int type2 at
//   20, doubles size 24, size2 32, length 40, angle 48, the 24-byte text at 56,
//   int around at 80, the three position points (current plane) from 88.
// - ucmdModifyWelding (id, record, flag, position flag): a non-zero flag takes
//   every attribute field of the record, a position flag of 1 its three
//   position points; 0 for a weld the model does not have.
#pragma once

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

class WeldHost {
 public:
  explicit WeldHost(Model* model) : model_(model) {}
  // Answers the weld commands; ucmd_create_welding goes to next (the model's
  // creation) and the record is kept with the weld made.
  Responder responder(Responder next = Responder());
  bool answer(HostCall& call, HostReply& reply);

 private:
  Model* model_;
};

}  // namespace hostsim
