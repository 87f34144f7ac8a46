// Reading a large gzip file line by line: through the file layer (its fgets
// and its comment-skipping logical-line reader) beside zlib's own gzgets.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "libfilesystem/tool_sys_io.h"
#include "platform/temp_dir_for_tests.h"
#include "tools/interface/tool_memory.h"

namespace {

// Both globals are set by main before the benchmarks run and are only read after that. g_bytes
// counts uncompressed text, so the reported rates are rates of text read, not of compressed file
// size.
std::string g_path;
long g_bytes = 0;
const int kLines = 400000;

void make_file(const std::string& path) {
  gzFile gz = gzopen(path.c_str(), "wb6");
  char line[128];
  for (int i = 0; i < kLines; ++i) {
    int n = snprintf(line, sizeof line, "Z%05d  %8.3f  %8.3f  %4d  QELM-RON purlin row %d\n", i % 99999,
                     i * 0.125, i * 1.5, i % 250, i);
    gzwrite(gz, line, static_cast<unsigned>(n));
    g_bytes += n;
  }
  gzclose(gz);
}

void BM_ZlibGzgets(benchmark::State& state) {
  // The buffer is longer than a row, so each gzgets call gives one whole line and the number of
  // calls equals the number of rows.
  char buf[1024];
  for (auto _ : state) {
    gzFile gz = gzopen(g_path.c_str(), "rb");
    long lines = 0;
    while (gzgets(gz, buf, sizeof buf)) ++lines;
    gzclose(gz);
    if (lines != kLines) state.SkipWithError("wrong line count");
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g_bytes);
}
BENCHMARK(BM_ZlibGzgets)->Unit(benchmark::kMillisecond);

void BM_LayerFgets(benchmark::State& state) {
  char buf[1024];
  for (auto _ : state) {
    // Opening and closing lie inside the timed loop, as in the zlib benchmark. A failed open shows
    // as a wrong line count, because tool_fgets gives null for a null handle.
    TOOL_FILE* f = tool_fopen(g_path.c_str(), "r");
    long lines = 0;
    while (tool_fgets(buf, sizeof buf, f)) ++lines;
    tool_fclose(f);
    if (lines != kLines) state.SkipWithError("wrong line count");
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g_bytes);
}
BENCHMARK(BM_LayerFgets)->Unit(benchmark::kMillisecond);

void BM_LayerLogicalLines(benchmark::State& state) {
  for (auto _ : state) {
    TOOL_FILE* f = tool_fopen(g_path.c_str(), "r");
    long lines = 0;
    char* line = nullptr;
    // The flags 7 are 1 + 2 + 4, all comment kinds. Passing null makes each result a new string
    // owned by this loop, so each one is released before the next read.
    while ((line = tool_read_logical_line(f, nullptr, 7, 0)) != nullptr) {
      ++lines;
      tool_free(line, "bench", __LINE__);
    }
    tool_sys_io_close(&f);
    if (lines != kLines) state.SkipWithError("wrong line count");
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g_bytes);
}
BENCHMARK(BM_LayerLogicalLines)->Unit(benchmark::kMillisecond);

// The same with the caller's buffer handed back in, as table readers do.
void BM_LayerLogicalLinesReusedBuffer(benchmark::State& state) {
  for (auto _ : state) {
    TOOL_FILE* f = tool_fopen(g_path.c_str(), "r");
    long lines = 0;
    // Null makes the first call allocate. Each later call may move the string while growing it, so
    // the result has to replace the pointer.
    char* line = nullptr;
    while ((line = tool_read_logical_line(f, line, 7, 0)) != nullptr) ++lines;
    tool_sys_io_close(&f);
    if (lines != kLines + 1) state.SkipWithError("wrong line count");  // the emptied buffer at the end
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g_bytes);
}
BENCHMARK(BM_LayerLogicalLinesReusedBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TempDirForTests dir;
  g_path = dir.file("rows.dat");
  // Has to come before the run: it writes the rows and sums up g_bytes, which each benchmark uses
  // for its rate.
  make_file(g_path);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
