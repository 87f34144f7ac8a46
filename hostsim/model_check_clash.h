// The clash rule of hostsim's physical check (host_conventions.h section 10): a part that a request made or
// changed does not run into another part's material deeper than kCheckClash, except where the request fitted
// or cut one of them there, or a bolt, weld or union of the request joins them at that contact.
#pragma once

#include <set>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

namespace hostsim {

// How deep two solids run into each other: of every pair of their convex pieces that share material, the
// thinnest width of the shared material across the face normals of both; the deepest such pair. 0 when they
// share none. `where`, when given, receives the middle of the deepest shared material.
double clash_depth(const Solid& a, const Solid& b, Vec* where = nullptr);

// The material two solids share, for each pair of their convex pieces that share any: its corners and its depth
// (the thinnest width across the face normals of both pieces, as clash_depth measures it) and its faces' normals.
struct SharedMaterial {
  std::vector<Vec> corners;
  std::vector<Vec> normals;  // the outward normals of the faces that bound it
  double depth = 0;
};
std::vector<SharedMaterial> shared_materials(const Solid& a, const Solid& b);

// The findings of the clash rule ("clash") on the model as the run left it. `earlier`: parts that earlier
// requests of the same run made; they are measured only where this request changed them.
std::vector<CheckFinding> clash_rule(const Model& m, const RunRecord& r, int request,
                                     const std::set<int>& earlier = {});

}  // namespace hostsim
