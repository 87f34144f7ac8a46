// The cost per part of hostsim's model files and pictures: loading a generated model (parsing and building the
// parts with their solids), writing it back, and writing its picture, at 1,000 and 10,000 parts. The written
// forms go to a stream that only counts their bytes. The picture of a 50,000- and a 60,000-part model after a
// joint (the overview of its untouched parts as outlines) is also written to a file, beside a plain write of the
// same number of bytes to a file: the two times compare what drawing costs over writing; the same for the model
// file. The pictures once more the way hostsim writes every file: a replacement file flushed to disk, then
// renamed over the target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "hostsim/generated_model_for_tests.h"
#include "hostsim/memory_policy.h"
#include "hostsim/model_json.h"
#include "hostsim/model_svg.h"
#include "hostsim/test_catalogue.h"
#include "platform/file_replacement.h"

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

// A generated model of n parts with a joint object on rafter 1003 that made one cleat and its bolts, as a
// request leaves it: the picture's close-up and its touched parts.
void model_after_a_joint(int n, hostsim::Model* model, int* joint, benchmark::State& state) {
  load(hostsim::generated_model_json(n), model, state);
  hostsim::Joint j;
  j.number = 230000004;
  j.primary = 1003;
  j.secondaries = {1002};
  *joint = model->add_joint(j);
  model->push_running_joint(*joint);
  hostsim::Part cleat;
  cleat.profile = "L150*90*8";
  cleat.name = "CLEAT";
  cleat.points = {{6000, -75, 3700}, {6000, 105, 3700}};
  const int c = model->add_part(cleat);
  hostsim::BoltGroup bolts;
  bolts.standard = "8.8XOX";
  bolts.diameter = 16;
  bolts.length = 60;
  bolts.positions = {{6040, -20, 3700}, {6040, 40, 3700}};
  bolts.parts = {1003, c};
  model->add_bolt_group(bolts);
  model->pop_running_joint();
}

std::string bench_file(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

// A file written whole through fill(stream): opened, emptied and written, as most programs write, or the way
// hostsim writes every file.
using Fill = std::function<void(std::ostream&)>;
void plain_file(const std::string& path, const Fill& fill, benchmark::State&) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  fill(out);
}
void file_as_hostsim_writes(const std::string& path, const Fill& fill, benchmark::State& state) {
  PlatFileReplacement file(path);
  if (!file.write(fill)) state.SkipWithError(file.error().c_str());
}
using WriteFile = void (*)(const std::string&, const Fill&, benchmark::State&);

// Writes the model after a joint to a file through write, timed; the file's size as a counter.
template <typename Write>
void file_after_a_joint_bench(benchmark::State& state, const char* name, const Write& write,
                              WriteFile write_file = plain_file) {
  hostsim::Model model(&hostsim::test_catalogue());
  int joint = 0;
  model_after_a_joint(static_cast<int>(state.range(0)), &model, &joint, state);
  const std::string path = bench_file(name);
  for (auto _ : state) write_file(path, [&](std::ostream& out) { write(model, joint, out); }, state);
  state.counters["written_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

// A plain write of the bytes that write gives for the model after a joint, in pieces of 1 MiB.
template <typename Write>
void plain_write_bench(benchmark::State& state, const char* name, const Write& write,
                       WriteFile write_file = plain_file) {
  hostsim::Model model(&hostsim::test_catalogue());
  int joint = 0;
  model_after_a_joint(static_cast<int>(state.range(0)), &model, &joint, state);
  std::ostringstream text;
  write(model, joint, text);
  const std::string bytes = text.str();
  const std::string path = bench_file(name);
  for (auto _ : state)
    write_file(
        path,
        [&bytes](std::ostream& out) {
          for (size_t at = 0; at < bytes.size(); at += 1 << 20)
            out.write(bytes.data() + at, static_cast<std::streamsize>(std::min<size_t>(1 << 20, bytes.size() - at)));
        },
        state);
  state.counters["written_bytes"] = static_cast<double>(bytes.size());
  std::filesystem::remove(path);
}

void write_picture(const hostsim::Model& model, int joint, std::ostream& out) {
  hostsim::write_model_svg(model, "bench", out, {joint});
}
void write_model(const hostsim::Model& model, int, std::ostream& out) { hostsim::write_model_json(model, out); }

void BM_WritePictureFileAfterAJoint(benchmark::State& state) {
  file_after_a_joint_bench(state, "qz_bench_picture.svg", write_picture);
}
BENCHMARK(BM_WritePictureFileAfterAJoint)->Arg(50000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainWriteOfThePicturesBytes(benchmark::State& state) {
  plain_write_bench(state, "qz_bench_plain.svg", write_picture);
}
BENCHMARK(BM_PlainWriteOfThePicturesBytes)->Arg(50000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WritePictureFileAsHostsimWritesIt(benchmark::State& state) {
  file_after_a_joint_bench(state, "qz_bench_safe_picture.svg", write_picture, file_as_hostsim_writes);
}
BENCHMARK(BM_WritePictureFileAsHostsimWritesIt)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainWriteOfThePicturesBytesAsHostsimWritesAFile(benchmark::State& state) {
  plain_write_bench(state, "qz_bench_safe_plain.svg", write_picture, file_as_hostsim_writes);
}
BENCHMARK(BM_PlainWriteOfThePicturesBytesAsHostsimWritesAFile)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The model file after the same joint, as --out-model writes it, beside a plain write of its bytes.
void BM_WriteModelFileAfterAJoint(benchmark::State& state) {
  file_after_a_joint_bench(state, "qz_bench_model.json", write_model);
}
BENCHMARK(BM_WriteModelFileAfterAJoint)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainWriteOfTheModelsBytes(benchmark::State& state) {
  plain_write_bench(state, "qz_bench_plain.json", write_model);
}
BENCHMARK(BM_PlainWriteOfTheModelsBytes)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Memory kept at hand as hostsim keeps it: the writes timed are hostsim's.
int main(int argc, char** argv) {
  hostsim::keep_freed_memory_at_hand();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
