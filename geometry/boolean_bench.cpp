// Union, intersection and difference of two random star polygons of 1,000
// to 20,000 vertices each: our area booleans beside Boost.Geometry on the
// same input. Boost's overlay takes time in proportion to its crossings times
// the rings it builds: at 20,000 vertices one of its runs takes minutes.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "geometry/boolean.h"
#include "geometry/boolean_oracle_for_tests.h"
#include "geometry/star_polygon_for_tests.h"

namespace {

using Ring = std::vector<geo_point_s>;

struct Input {
  Ring a, b;
  BoostPolygonForTests pa, pb;
  explicit Input(int n)
      : a(star_polygon_for_tests(11, n, 50000, 50000)),
        b(star_polygon_for_tests(23, n, 53000, 51000)),
        pa(a),
        pb(b) {}
};

// Built on first use, so that a filtered run makes only the sizes it needs.
const Input& input(int n) {
  static std::map<int, std::unique_ptr<Input>> inputs;
  std::unique_ptr<Input>& in = inputs[n];
  if (!in) in.reset(new Input(n));
  return *in;
}

void BM_Ours(benchmark::State& state) {
  const Input& in = input(static_cast<int>(state.range(0)));
  const int op = static_cast<int>(state.range(1));
  double area = 0;
  for (auto _ : state) {
    Ring a = in.a, b = in.b;  // the entry cleans its arrays in place
    geo_area_list_a* out = geo_polygon_boolean(int(a.size()), a.data(), int(b.size()), b.data(), op);
    area = out ? geo_area_list_area(out) : 0.0;
    geo_area_list_free(out);
  }
  state.counters["area"] = area;
}

void BM_Boost(benchmark::State& state) {
  const Input& in = input(static_cast<int>(state.range(0)));
  const int op = static_cast<int>(state.range(1));
  double area = 0;
  for (auto _ : state) {
    area = in.pa.boolean_area(in.pb, op);
  }
  state.counters["area"] = area;
}

// Arguments: vertices per polygon, operation (1 union, 2 intersection, 3 difference).
void Args(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 5000, 10000, 20000})
    for (int op : {1, 2, 3}) b->Args({n, op});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Ours)->Apply(Args);
BENCHMARK(BM_Boost)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
