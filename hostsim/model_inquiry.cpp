// Handlers of the inquiry text and the numbering state.
#include "hostsim/model_inquiry.h"

#include <string>

namespace hostsim {

namespace {

bool add_info_text(Model& m, HostCall& c, HostReply& r) {
  m.info_text().push_back(c.elements[0].text());
  r.result = 1;
  return true;
}

// Asked for a part: the model's numbering state, and a part changed since the last numbering is not up to date.
bool numbering_up_to_date(Model& m, HostCall& c, HostReply& r) {
  const Part* p = m.part(c.elements[0].get<int32_t>());
  r.result = m.numbering_up_to_date() && !(p && !p->numbering_up_to_date) ? 1 : 0;
  return true;
}

// A part's "PART_POS": its position mark, the part prefix and (start + position number - 1). Other values are
// not modelled.
bool object_value_string(Model& m, HostCall& c, HostReply& r) {
  if (c.elements[1].text() != "PART_POS") return false;
  const Part* p = m.part(c.elements[0].get<int32_t>());
  if (!p) {
    c.elements[2].set_text("");
    r.result = 0;
    return true;
  }
  c.elements[2].set_text(p->part_prefix + std::to_string(p->part_start + p->position_number - 1));
  r.result = 1;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& inquiry_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_add_info_text", add_info_text},
      {"ucmd_numbering_up_to_date", numbering_up_to_date},
      {"ucmd_get_object_value_string", object_value_string},
  };
  return table;
}

}  // namespace hostsim
