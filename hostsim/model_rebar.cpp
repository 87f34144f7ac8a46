// Rebar records kept whole by id.
#include "hostsim/model_rebar.h"

#include <cstring>

namespace hostsim {

namespace {

// The kind comes from the command's name, so create, modify and select of one family agree: 0 for
// single bars, 2 for meshes, 1 for the rest, which takes in plain, circular and curved groups
// alike.
int kind_of(const std::string& name) {
  if (name.find("SingleRebar") != std::string::npos) return 0;
  if (name.find("RebarMesh") != std::string::npos) return 2;
  return 1;
}

bool create(Model& m, HostCall& c, HostReply& r) {
  Element& e = c.elements[0];
  Rebar b;
  b.id = m.new_id();
  b.kind = kind_of(c.name);
  // The id goes into the caller's element before the copy is taken, so the kept record carries it
  // and a later select hands it back.
  e.set<int32_t>(b.id, 0);
  b.record.assign(e.data, e.data + e.size);
  m.rebars()[b.id] = b;
  r.result = b.id;
  return true;
}

// Null for an unknown id, another kind or a record of another length. The length check is what
// lets select copy the whole kept record into the caller's element.
Rebar* find(Model& m, HostCall& c) {
  const Element& e = c.elements[0];
  auto it = m.rebars().find(e.get<int32_t>(0));
  if (it == m.rebars().end() || it->second.kind != kind_of(c.name) ||
      it->second.record.size() != static_cast<size_t>(e.size))
    return nullptr;
  return &it->second;
}

bool modify(Model& m, HostCall& c, HostReply& r) {
  Rebar* b = find(m, c);
  // The new bytes start with the same id, since find read it from this element.
  if (b) b->record.assign(c.elements[0].data, c.elements[0].data + c.elements[0].size);
  r.result = b ? 1 : 0;
  return true;
}

bool select(Model& m, HostCall& c, HostReply& r) {
  Rebar* b = find(m, c);
  if (b) std::memcpy(c.elements[0].data, b->record.data(), b->record.size());
  r.result = b ? 1 : 0;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& rebar_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmdCreateSingleRebar", create},          {"ucmdModifySingleRebar", modify},
      {"ucmdSelectSingleRebar", select},          {"ucmdCreateRebarGroup", create},
      {"ucmdModifyRebarGroup", modify},           {"ucmdSelectRebarGroup", select},
      {"ucmdCreateCircularRebarGroup", create},   {"ucmdModifyCircularRebarGroup", modify},
      {"ucmdSelectCircularRebarGroup", select},   {"ucmdCreateCurvedRebarGroup", create},
      {"ucmdModifyCurvedRebarGroup", modify},     {"ucmdSelectCurvedRebarGroup", select},
      {"ucmdCreateRebarMesh", create},            {"ucmdModifyRebarMesh", modify},
      {"ucmdSelectRebarMesh", select},
  };
  return table;
}

}  // namespace hostsim
