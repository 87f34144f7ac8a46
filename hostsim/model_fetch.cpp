// Batched polygon and edge answers, lines, the rebar catalogue and the model folder.
#include "hostsim/model_fetch.h"

#include <cstring>

#include "hostsim/element_points.h"

namespace hostsim {

namespace {

// The most items one call hands out; answer_batch clamps to it, so no slot index passes 255.
constexpr int kBatch = 256;
constexpr int kEdgeRecord = 104;

// Hands out items [first, first + 256) into the buffer; -1 while more remain.
template <class Write>
int answer_batch(int total, Element& count, int first, Write write) {
  // A negative start counts as 0, and a start at or past the total gives count 0 and result 1.
  // With 600 items, starts 0, 256 and 512 give 256, 256 and 88 items, with results -1, -1 and 1.
  if (first < 0) first = 0;
  int n = total - first;
  if (n < 0) n = 0;
  if (n > kBatch) n = kBatch;
  for (int i = 0; i < n; ++i) write(i, first + i);
  count.set<int32_t>(n);
  return first + n < total ? -1 : 1;
}

// Nothing is kept between batches: each call rebuilds the whole list and the caller passes the
// next start, so the order must stay the same from call to call. An unknown part leaves the count
// and buffer untouched.
bool part_polygon(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  if (!m.part(id)) {
    r.result = 0;
    return true;
  }
  std::vector<Vec> pts = part_polygon_points(m, id);
  Element& buffer = c.elements[5];
  r.result = answer_batch(static_cast<int>(pts.size()), c.elements[6], c.elements[7].get<int32_t>(),
                          [&](int slot, int item) { set_point(buffer, m.plane().to_local(pts[item]), 24 * slot); });
  return true;
}

// Edges are not merged across pieces, so one that two pieces share appears once for each.
bool solid_edges(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  if (!m.part(id)) {
    r.result = 0;
    return true;
  }
  const Solid solid = m.part_solid(id);
  struct Edge {
    Vec a, b;
    int piece, index;
  };
  std::vector<Edge> edges;
  for (size_t p = 0; p < solid.pieces.size(); ++p) {
    auto list = piece_edges(solid.pieces[p]);
    // The index restarts at 0 for each piece, so only piece and index together identify an edge.
    for (size_t k = 0; k < list.size(); ++k)
      edges.push_back({list[k].first, list[k].second, static_cast<int>(p), static_cast<int>(k)});
  }
  Element& buffer = c.elements[2];
  // A record fills 56 of its 104 bytes and the last batch may be short; clearing first keeps the
  // remainder zero.
  std::memset(buffer.data, 0, buffer.size);
  r.result = answer_batch(static_cast<int>(edges.size()), c.elements[3], c.elements[4].get<int32_t>(),
                          [&](int slot, int item) {
                            const int at = kEdgeRecord * slot;
                            set_point(buffer, m.plane().to_local(edges[item].a), at);
                            set_point(buffer, m.plane().to_local(edges[item].b), at + 24);
                            buffer.set<int32_t>(edges[item].piece, at + 48);
                            buffer.set<int32_t>(edges[item].index, at + 52);
                          });
  return true;
}

// Serves two commands, told apart by the command name. A part with no valid frame still answers 1
// for its centre line, with a count of 0.
bool part_line(Model& m, HostCall& c, HostReply& r) {
  const Part* p = m.part(c.elements[0].get<int32_t>());
  if (!p) {
    r.result = 0;
    return true;
  }
  std::vector<Vec> pts;
  if (c.name == "ucmdGetPartCenterLine") {
    PartFrame f;
    if (m.part_frame(p->id, &f)) pts = {f.origin, f.x_point};
  } else {
    pts = p->points;
  }
  // There is no batching here: points past the hundredth are dropped and the count says 100.
  if (pts.size() > 100) pts.resize(100);
  for (size_t i = 0; i < pts.size(); ++i) set_point(c.elements[3], m.plane().to_local(pts[i]), static_cast<int>(24 * i));
  c.elements[2].set<int32_t>(static_cast<int32_t>(pts.size()));
  r.result = 1;
  return true;
}

bool all_rebar_db_data(Model&, HostCall& c, HostReply& r) {
  static const struct {
    const char* size;
    double diameter;
  } kCatalogue[] = {{"10", 10.0}, {"12", 12.0}, {"16", 16.0}};
  const int index = c.elements[0].get<int32_t>();
  // The bound must match the number of catalogue entries; index 3 already answers 0 and leaves the
  // record untouched.
  if (index < 0 || index >= 3) {
    r.result = 0;
    return true;
  }
  Element& rec = c.elements[1];
  std::memset(rec.data, 0, rec.size);
  // Copying at most 23 of the 24 bytes keeps the terminating zero from the memset; the grade does
  // the same with 15 of 16.
  std::strncpy(reinterpret_cast<char*>(rec.data), kCatalogue[index].size, 23);
  rec.set(kCatalogue[index].diameter, 24);
  std::strncpy(reinterpret_cast<char*>(rec.data + 32), "B500B", 15);
  r.result = 1;
  return true;
}

bool database_directory(Model& m, HostCall& c, HostReply& r) {
  if (m.folder().empty()) {
    c.elements[0].set_text("");
    c.elements[1].set_text("");
    r.result = 0;
    return true;
  }
  c.elements[0].set_text(m.resolved_folder(m.folder()));
  c.elements[1].set_text(m.database());
  r.result = 1;
  return true;
}

}  // namespace

std::vector<Vec> part_polygon_points(const Model& model, int part_id) {
  std::vector<Vec> out;
  const Solid solid = model.part_solid(part_id);
  for (const ConvexPiece& piece : solid.pieces)
    for (const Vec& v : piece_vertices(piece)) {
      // Corners within 1e-6 of one already kept are dropped, so two boxes sharing a whole face
      // give 12 points, not 16.
      bool seen = false;
      for (const Vec& o : out)
        if (norm(o - v) < 1e-6) {
          seen = true;
          break;
        }
      if (!seen) out.push_back(v);
    }
  return out;
}

const std::map<std::string, ModelHandler>& fetch_handlers() {
  // part_line compares the command name itself, so renaming the centre line key here alone would
  // make it answer with the defining points.
  static const std::map<std::string, ModelHandler> table = {
      {"ucmdGetPartPolygon", part_polygon},
      {"ucmdGetSolidEdges", solid_edges},
      {"ucmdGetPartCenterLine", part_line},
      {"ucmdGetPartReferenceLine", part_line},
      {"ucmdGetAllRebarDbData", all_rebar_db_data},
      {"ucmd_get_database_directory", database_directory},
  };
  return table;
}

}  // namespace hostsim
