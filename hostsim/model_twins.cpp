// Twin lookup over listed pairs and the back-to-back rule.
#include "hostsim/model_twins.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

constexpr double kTol = 0.1;

enum : int { kAnswered = 0, kNoTwin = 1, kNotAPart = 2 };

bool twinned_type(int type) { return type == kProfLippedC || type == kProfLippedC17 || type == kProfLippedC18; }

// A point in the frame's own coordinates.
Vec in_frame(const PartFrame& f, const Vec& p) {
  const Vec d = p - f.origin;
  return Vec(dot(d, f.x), dot(d, f.y), dot(d, f.z));
}

bool ruz_find_diagon(Model& m, HostCall& c, HostReply&) {
  const int part_id = c.elements[0].get<int32_t>();
  for (const TwinPair& pair : m.twin_pairs()) {
    if (pair.part != part_id && pair.twin != part_id) continue;
    const int other = pair.part == part_id ? pair.twin : pair.part;
    c.elements[0].set<int32_t>(pair.through_part_slot ? other : part_id);
    c.elements[1].set<int32_t>(pair.through_part_slot ? 0 : other);
    c.elements[2].set<int32_t>(kAnswered);
    return true;
  }
  const int twin = back_to_back_twin(m, part_id);
  c.elements[1].set<int32_t>(twin);
  c.elements[2].set<int32_t>(twin ? kAnswered : m.part(part_id) ? kNoTwin : kNotAPart);
  return true;
}

}  // namespace

int known_twin(const Model& m, int part_id) {
  for (const TwinPair& pair : m.twin_pairs())
    if (pair.part == part_id || pair.twin == part_id) return pair.part == part_id ? pair.twin : pair.part;
  return back_to_back_twin(m, part_id);
}

int back_to_back_twin(const Model& m, int part_id) {
  Profile profile;
  PartFrame frame;
  if (!m.part_profile(part_id, &profile) || !twinned_type(profile.type) || !m.part_frame(part_id, &frame)) return 0;
  const double w = profile.width();
  // A twin starts where the part starts or ends (along it and across it within kTol), its origin within the band
  // below the part's back: only parts starting that near are looked at.
  const double reach = std::max(w + 20.0, std::fabs(1.0 - w)) + 2 * kTol;
  std::vector<int> near = m.parts_starting_near(frame.origin, reach);
  const std::vector<int> at_end = m.parts_starting_near(frame.x_point, reach);
  near.insert(near.end(), at_end.begin(), at_end.end());
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  int best = 0;
  double best_gap = 0;
  for (const int id : near) {
    Profile other;
    PartFrame f;
    if (id == part_id || !m.part_profile(id, &other) || !twinned_type(other.type) ||
        std::fabs(other.height() - profile.height()) > kTol || !m.part_frame(id, &f))
      continue;
    const Vec o = in_frame(frame, f.origin), x = in_frame(frame, f.x_point), y = in_frame(frame, f.y_point);
    const bool same_height = std::fabs(o.y) <= kTol;
    const bool level = std::fabs(x.z - o.z) <= kTol && std::fabs(y.z - o.z) <= kTol;
    const bool in_band = o.z > -(w + 20.0) && o.z < 1.0 - w;
    // Back to back: the twin's web, on its own -z face, turns toward the part's web (its z against the part's);
    // a section facing the same way lies with its open side on the part's back and is no twin.
    const bool facing_back = dot(f.z, frame.z) < 0.0;
    const double far_end = frame.length;
    const bool same_span = (std::fabs(o.x) <= kTol && std::fabs(x.x - far_end) <= kTol) ||
                           (std::fabs(x.x) <= kTol && std::fabs(o.x - far_end) <= kTol);
    if (!(same_height && level && in_band && facing_back && same_span)) continue;
    const double gap = std::fabs(o.z + w);
    if (!best || gap < best_gap) {
      best = id;
      best_gap = gap;
    }
  }
  return best;
}

const std::map<std::string, ModelHandler>& twin_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ruz_find_diagon", ruz_find_diagon},
  };
  return table;
}

}  // namespace hostsim
