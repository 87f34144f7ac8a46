// The cost per part of hostsim's model files and pictures: loading a generated model (parsing and building the
// parts with their solids), writing it back, and writing its picture, at 1,000 and 10,000 parts. The written
// forms go to a stream that only counts their bytes.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "hostsim/generated_model_for_tests.h"
#include "hostsim/model_json.h"
#include "hostsim/model_svg.h"
#include "hostsim/test_catalogue.h"

namespace {

class CountingBuffer : public std::streambuf {
 public:
  size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<size_t>(n);
    return n;
  }
};

void load(const std::string& text, hostsim::Model* model, benchmark::State& state) {
  std::string error;
  if (!hostsim::load_model_json(text, "generated", model, &error)) state.SkipWithError(error.c_str());
}

void BM_LoadModel(benchmark::State& state) {
  const std::string text = hostsim::generated_model_json(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    hostsim::Model model(&hostsim::test_catalogue());
    load(text, &model, state);
    benchmark::DoNotOptimize(model.parts().size());
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadModel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writes the loaded model through write; the bytes written per run as a counter.
template <typename Write>
void write_bench(benchmark::State& state, const Write& write) {
  hostsim::Model model(&hostsim::test_catalogue());
  load(hostsim::generated_model_json(static_cast<int>(state.range(0))), &model, state);
  size_t bytes = 0;
  for (auto _ : state) {
    CountingBuffer counted;
    std::ostream out(&counted);
    write(model, out);
    bytes = counted.bytes;
  }
  state.counters["written_bytes"] = static_cast<double>(bytes);
}

void BM_WriteModel(benchmark::State& state) {
  write_bench(state, [](const hostsim::Model& m, std::ostream& out) { hostsim::write_model_json(m, out); });
}
BENCHMARK(BM_WriteModel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WritePicture(benchmark::State& state) {
  write_bench(state, [](const hostsim::Model& m, std::ostream& out) { hostsim::write_model_svg(m, "bench", out); });
}
BENCHMARK(BM_WritePicture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
