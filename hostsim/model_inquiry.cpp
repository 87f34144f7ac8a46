// Handlers of the inquiry text and the numbering state.
#include "hostsim/model_inquiry.h"

namespace hostsim {

namespace {

bool add_info_text(Model& m, HostCall& c, HostReply& r) {
  m.info_text().push_back(c.elements[0].text());
  r.result = 1;
  return true;
}

// Asked for a part; the model's numbering is one state for all parts.
bool numbering_up_to_date(Model& m, HostCall&, HostReply& r) {
  r.result = m.numbering_up_to_date() ? 1 : 0;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& inquiry_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_add_info_text", add_info_text},
      {"ucmd_numbering_up_to_date", numbering_up_to_date},
  };
  return table;
}

}  // namespace hostsim
