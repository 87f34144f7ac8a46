// A change of work plane with 10,000 live user points: the process-side work
// of an accepted plane (store the change, re-express every user point).
#include <benchmark/benchmark.h>

#include "geometry/geo_work_plane.h"
#include "libJointSub/qz_user_points.h"

namespace {

void BM_PlaneChangeWithUserPoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  qz_begin_user_points();
  geo_point_s* p = nullptr;
  for (int i = 0; i < n; ++i) qz_point(&p, i * 0.5, 1000.0 - i, 250.0 + i % 7);
  // Two planes that map into each other, so the points stay bounded.
  const geo_point_s o1(100, 200, 0), x1(100, 1200, 0), y1(-900, 200, 0);
  const geo_point_s o2(200, -100, 0), x2(-800, -100, 0), y2(200, -1100, 0);
  bool flip = false;
  for (auto _ : state) {
    if (flip)
      geo_set_plane_transformation(&o2, &x2, &y2);
    else
      geo_set_plane_transformation(&o1, &x1, &y1);
    qz_transform_user_points();
    flip = !flip;
    benchmark::DoNotOptimize(p->x);
  }
  state.SetItemsProcessed(state.iterations() * n);
  qz_end_user_points();
}
BENCHMARK(BM_PlaneChangeWithUserPoints)->Arg(10000)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
