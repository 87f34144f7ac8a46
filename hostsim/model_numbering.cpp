// Whether the model's numbering is current for an object.
#include "hostsim/model_numbering.h"

namespace hostsim {

namespace {

// `ucmd_numbering_up_to_date` (object id): 1 when current, 0 when not.
bool numbering_up_to_date(Model& m, HostCall& c, HostReply& r) {
  const Part* p = m.part(c.elements[0].get<int32_t>());
  r.result = p && !p->numbering_up_to_date ? 0 : 1;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& numbering_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_numbering_up_to_date", numbering_up_to_date},
  };
  return table;
}

}  // namespace hostsim
