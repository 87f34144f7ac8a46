// Test support: the sample models of testdata/models (twin_purlins.json by
// default, purlin_lap_bolts.json for the bolt and hole helpers) in the linked
// test host (tests/support/qz_test_link.h), their ids, and small printers for
// what a body running in the process observes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/test_catalogue.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/expect_bolt_group.h"
#include "tests/support/qz_test_link.h"

namespace cr_test {

// Ids of the sample model.
enum : int {
  kRafter1 = 1001,
  kRafter2 = 1002,
  kPairTurned = 1011,  // and its twin 1012, turned over
  kPairTurnedTwin = 1012,
  kPairReversed = 1013,  // and its twin 1014, upright and reversed
  kPairReversedTwin = 1014,
  kPairApart = 1015,  // and 1016, 25 mm apart, listed as twins
  kPairApartTwin = 1016,
  kZ = 1017,  // and 1018, listed as its twin (answered through the part slot)
  kZTwin = 1018,
  kPoint = 2001,
  kBolts = 2002,
};

// Ids of testdata/models/purlin_lap_bolts.json: lapping purlins A and B on
// the rafter, purlin C upslope, a cleat, two packers, a tie between B and C
// with its two clamps, and bolt groups (see the model file).
namespace lap {
enum : int {
  kRafter = 1001,
  kA = 1011,
  kB = 1012,
  kC = 1013,
  kCleat = 1021,
  kPack1 = 1022,
  kPack2 = 1023,
  kTie = 1031,
  kClamp1 = 1032,
  kClamp2 = 1033,
  kWeb16 = 2001,     // A's web, gauge 30, kind 110, d 16
  kMarked12 = 2002,  // A's web, gauge -40, kind 100000, d 12
  kFlange12 = 2003,  // A's bottom flange, kind 110, d 12
  kHoleOnly = 2004,  // A's web, gauge 30, kind 100000, d 0
  kTieHole = 2005,   // B's web and clamp 1032
  kTieBolt = 2006,   // the tie's web, 17 from its start
  kThrough = 2007,   // B, A and the cleat at x 0
};

// The bolt groups a run made on the model, in the order made.
inline std::vector<const hostsim::BoltGroup*> made_groups(const hostsim::Model& model) {
  std::vector<const hostsim::BoltGroup*> made;
  for (const auto& kv : model.bolt_groups())
    if (kv.first > kThrough) made.push_back(&kv.second);
  return made;
}

using Group = qz_test::ExpectedBoltGroup;
using qz_test::expect_bolt_group;
}  // namespace lap

inline std::string sample_model_path(const std::string& name = "twin_purlins.json") {
  return hostsim::source_dir() + "/testdata/models/" + name;
}

// The linked test host holding a sample model; its data folders name
// testdata's fixture folders wherever the test runs.
struct SampleHost : qz_test::ModelHost {
  explicit SampleHost(const std::string& name = "twin_purlins.json") {
    std::string error;
    EXPECT_TRUE(hostsim::load_model_file(sample_model_path(name), &model, &error)) << error;
    if (model.variable("QZ_PROFDB")) model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
    if (model.variable("QZ_APPLICATIONS"))
      model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\applications");
  }
};

// "<label>=<origin> / <x point>" of the current plane, in global coordinates.
inline void print_plane(const char* label) {
  qz_point_list_s list{};
  list.count = 2;
  list.points[1] = geo_point_s{1000, 0, 0};
  qz_transform_points_to_global(&list);
  std::printf("%s=%.3f %.3f %.3f / %.3f %.3f %.3f\n", label, list.points[0].x, list.points[0].y, list.points[0].z,
              list.points[1].x, list.points[1].y, list.points[1].z);
}

// Makes the plane through three global points the work plane.
inline void plane_at(geo_point_s o, geo_point_s x, geo_point_s y) {
  qz_set_global_plane();
  geo_point_s *po = nullptr, *px = nullptr, *py = nullptr;
  qz_point(&po, o.x, o.y, o.z);
  qz_point(&px, x.x, x.y, x.z);
  qz_point(&py, y.x, y.y, y.z);
  qz_set_plane(po, px, py);
}

inline void print_point(const char* label, const geo_point_s* p) {
  if (p)
    std::printf("%s=%.3f %.3f %.3f\n", label, p->x, p->y, p->z);
  else
    std::printf("%s=null\n", label);
}

}  // namespace cr_test
