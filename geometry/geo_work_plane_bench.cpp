// Transforming a million points to the work plane, beside a plain loop of the
// same matrix product.
#include "geometry/geo_work_plane.h"

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Also the item count of each iteration, so both benchmarks report points per second on the same
// scale.
constexpr int kPoints = 1000000;

// The fixed seed gives both benchmarks identical points.
std::vector<geo_point_s> MakePoints() {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> d(-10000.0, 10000.0);
  std::vector<geo_point_s> pts(kPoints);
  for (auto& p : pts) p = geo_point_s(d(rng), d(rng), d(rng));
  return pts;
}

void SetPlane() {
  const geo_point_s O(120, -340, 56), X(1120, 200, 80), Y(-400, 700, 300);
  geo_set_plane_transformation(&O, &X, &Y);
}

// The points are transformed in place, so each iteration works on the results of the one before;
// setup stays outside the timed loop.
void BM_TransformPointsToPlane(benchmark::State& state) {
  SetPlane();
  std::vector<geo_point_s> pts = MakePoints();
  for (auto _ : state) {
    geo_transform_points_to_plane(kPoints, pts.data());
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_PlainLoop(benchmark::State& state) {
  SetPlane();
  std::vector<geo_point_s> pts = MakePoints();
  // The pointer leads into the process-wide matrix, so the plane must be set first.
  const double* a = geo_current_plane_transform().forward.m;
  for (auto _ : state) {
    for (geo_point_s& p : pts) {
      // All three coordinates are read before any is written, because each result needs the old x,
      // y and z.
      double x = p.x, y = p.y, z = p.z;
      p.x = a[0] * x + a[3] * y + a[6] * z + a[9];
      p.y = a[1] * x + a[4] * y + a[7] * z + a[10];
      p.z = a[2] * x + a[5] * y + a[8] * z + a[11];
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(BM_TransformPointsToPlane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
