// The sweep over the sample models: a child hostsim per model, a few at once, their rows gathered into the table
// and the page.
#include "hostsim/sample_sweep.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "hostsim/data_paths.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/model_json.h"
#include "hostsim/output_file.h"
#include "hostsim/request_report.h"
#include "hostsim/summary_table.h"
#include "hostsim/text_file.h"
#include "platform/child_process.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"

namespace hostsim {

namespace fs = std::filesystem;

namespace {

// The model file as JSON; discarded when it is not JSON or cannot be read (a pipe put at its name is never waited
// on).
nlohmann::json model_json(const fs::path& file) {
  std::string text;
  if (!read_text_file(file.string(), "sample model", kLargestModelBytes, &text, nullptr))
    return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

// True when the file is a JSON object with a non-empty "requests" list.
bool names_requests(const fs::path& file) {
  const nlohmann::json root = model_json(file);
  if (root.is_discarded() || !root.is_object()) return false;
  auto it = root.find("requests");
  return it != root.end() && it->is_array() && !it->empty();
}

// True when the model is made for the joints harness ("program": "joints_harness").
bool made_for_harness(const fs::path& file) {
  const nlohmann::json root = model_json(file);
  if (root.is_discarded() || !root.is_object()) return false;
  auto it = root.find("program");
  return it != root.end() && it->is_string() && it->get<std::string>() == "joints_harness";
}

// One model's hostsim, running or done.
struct ModelRun {
  std::string model, stem;
  plat_process_s* process = nullptr;
  int status = -1;
  bool skipped = false;  // made for the joints harness, which is not built
  std::string not_started = std::string();  // why its hostsim could not be started
  std::vector<SummaryRow> rows = {};        // its rows, once it has ended
  bool ran_whole = false;                   // its hostsim ran every request and wrote their rows
  std::string account = std::string();      // what became of it, for the console: empty when it ran whole
};

// The first line of an errors log that is not a warning (a warning of a data folder comes before what ended the
// run), else its first line; empty when it cannot be read.
std::string first_error_line(const std::string& path) {
  std::string text;
  if (!read_text_file(path, "log", kLargestModelBytes, &text, nullptr)) return read_first_line(path);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.rfind("hostsim: warning: ", 0) != 0) return line;
  }
  return read_first_line(path);
}

// The model's requests as the rows name them (describe), in order; empty when the file cannot be read.
std::vector<std::string> request_titles(const fs::path& file) {
  std::string text;
  std::vector<Request> requests;
  std::vector<std::string> out;
  if (read_text_file(file.string(), "sample model", kLargestModelBytes, &text, nullptr) &&
      read_model_requests(text, &requests))
    for (const Request& q : requests) out.push_back(describe(q));
  return out;
}

// The rows of a model whose requests left none of their own. Its hostsim was never started or ended before it began
// any request: each request not run, with why. It ended in the middle of its requests: one row for them all (request
// 0), no answer and failed, with why.
std::vector<SummaryRow> rows_without_answers(const ModelRun& r, bool began, const std::string& why) {
  SummaryRow row;
  row.model = r.stem;
  row.why = why;
  if (began) {
    row.exit_status = 1;
    row.joint_status = 2;
    return {row};
  }
  row.exit_status = kNotRun;
  std::vector<SummaryRow> rows;
  for (const std::string& title : request_titles(r.model)) {
    row.request = rows.size() + 1;
    row.title = title;
    rows.push_back(row);
  }
  if (rows.empty()) rows.push_back(row);
  return rows;
}

// The rows of a model whose hostsim has ended, and what became of it: the rows it wrote (each request that never
// ran among them, with why), else one row that says why there are none.
void gather(const fs::path& out, ModelRun* r) {
  if (r->skipped) {
    r->rows = rows_without_answers(*r, false, "made for the joints harness, which is not built (cmake --build build "
                                              "--target joints_harness)");
    r->account = "not run: " + r->rows[0].why;
    return;
  }
  if (!r->not_started.empty()) {
    r->rows = rows_without_answers(*r, false, "hostsim could not be started: " + r->not_started);
    r->account = "not run: " + r->rows[0].why;
    return;
  }
  std::string error;
  const bool read = read_summary_rows((out / "rows" / (r->stem + ".tsv")).string(), &r->rows, &error);
  r->ran_whole = read && !r->rows.empty() && (r->status == 0 || r->status == 3);
  if (r->ran_whole) return;
  // Why it ended is the first line of its errors that is no warning, where hostsim names what it could not do.
  const std::string log = "logs/" + r->stem + ".txt";
  const std::string said = first_error_line((out / "logs" / (r->stem + ".errors.txt")).string());
  const std::string ended = "hostsim ended with exit status " + std::to_string(r->status) +
                            (said.empty() ? " (" + log + ")" : ": " + said + " (" + log + " and logs/" + r->stem +
                                                                   ".errors.txt)");
  r->account = ended;
  if (read && !r->rows.empty()) {
    // Its rows say what each request did, and which never ran; what ended the model's hostsim besides is told here.
    for (const SummaryRow& row : r->rows)
      if (row.exit_status == kNotRun) {
        r->account += "; request " + std::to_string(row.request) + " and later not run: " + row.why;
        break;
      }
    return;
  }
  // No rows: whether it had begun a request is in its console, where each request opens with its heading.
  std::string console;
  const bool began = read_text_file((out / "logs" / (r->stem + ".txt")).string(), "log", kLargestModelBytes,
                                    &console, nullptr) &&
                     console.find("\n--- request ") != std::string::npos;
  r->rows = rows_without_answers(*r, began, began ? ended + ", before it wrote the rows of its requests" : ended);
  r->account = (began ? "failed: " : "not run: ") + r->rows[0].why;
}

}  // namespace

std::vector<std::string> sample_models(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // Every call with an error code: a file that goes while the folder is read is passed over, never an abort.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    if (it->is_regular_file(entry_ec) && it->path().extension() == ".json" && names_requests(it->path()))
      out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

int run_all_samples(const SweepOptions& o) {
  std::string error;
  const std::string samples =
      o.samples.empty() ? data_path_or_error("testdata/models", "the sample models", "--samples DIR", &error) : o.samples;
  if (samples.empty()) {
    std::fprintf(stderr, "hostsim: --all: %s\n", error.c_str());
    return 1;
  }
  // A folder named that is not there (or is no folder) is said as such, not as one without samples.
  plat_stat_s st;
  if (plat_stat(samples.c_str(), &st) != 0 || !(st.mode & PLAT_S_IFDIR)) {
    std::fprintf(stderr, "hostsim: --all: %s: give --samples DIR, the folder that holds the sample models\n",
                 (plat_stat(samples.c_str(), &st) != 0 ? "there is no folder " + samples
                                                       : samples + " is no folder").c_str());
    return 1;
  }
  const std::vector<std::string> models = sample_models(samples);
  if (models.empty()) {
    std::fprintf(stderr, "hostsim: --all: no sample models with requests in %s: give --samples DIR\n", samples.c_str());
    return 1;
  }
  std::error_code ec;
  const fs::path out = fs::absolute(o.out_dir, ec);
  for (const char* sub : {"pictures", "logs", "files", "rows"}) {
    fs::create_directories(out, ec);
    if (fs::is_symlink(fs::symlink_status(out / sub, ec))) fs::remove(out / sub, ec);  // never led elsewhere
    fs::create_directories(out / sub, ec);
    if (ec) {
      std::fprintf(stderr, "hostsim: --all: cannot make %s: %s\n", (out / sub).string().c_str(), ec.message().c_str());
      return 1;
    }
  }
  const std::string self = plat_program_path();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t jobs = o.jobs > 0 ? static_cast<size_t>(o.jobs) : std::max(1u, cores / 2);
  std::printf("running %zu sample models of %s, %zu at once, into %s\n", models.size(), samples.c_str(), jobs,
              out.string().c_str());
  std::fflush(stdout);

  // The models made for the joints harness run only when it is built (or --program names a process for all).
  const std::string harness = harness_program();
  const bool harness_built = !o.program.empty() || plat_is_executable(harness.c_str());
  std::vector<ModelRun> runs;
  size_t skipped = 0;
  for (const std::string& m : models) {
    runs.push_back(ModelRun{});
    runs.back().model = m;
    runs.back().stem = fs::path(m).stem().string();
    runs.back().skipped = !harness_built && made_for_harness(m);
    if (runs.back().skipped) ++skipped;
  }
  size_t next = 0, running = 0, done = skipped;
  while (done < runs.size()) {
    while (running < jobs && next < runs.size()) {
      ModelRun& r = runs[next++];
      if (r.skipped) continue;
      const std::string rows = (out / "rows" / (r.stem + ".tsv")).string();
      fs::remove(rows, ec);
      fs::remove_all(out / "files" / r.stem, ec);
      // The files the child writes under the names given it are made anew: whatever stands there (a link, a
      // file of several names) goes itself and is never written through.
      for (const fs::path& given : {out / "pictures" / (r.stem + ".svg"), out / "logs" / (r.stem + ".txt"),
                                    out / "logs" / (r.stem + ".errors.txt")})
        if (!fs::is_directory(fs::symlink_status(given, ec))) fs::remove(given, ec);
      std::vector<std::string> args = {self,
                                       "--model", r.model,
                                       "--picture", (out / "pictures" / (r.stem + ".svg")).string(),
                                       "--folder", (out / "files" / r.stem).string(),
                                       "--summary", rows};
      if (!o.catalogue.empty()) args.insert(args.end(), {"--catalogue", o.catalogue});
      if (!o.program.empty()) args.insert(args.end(), {"--program", o.program});
      std::vector<const char*> argv;
      for (const std::string& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      const std::string logs[2] = {(out / "logs" / (r.stem + ".txt")).string(),
                                   (out / "logs" / (r.stem + ".errors.txt")).string()};
      errno = 0;
      r.process = plat_start_process(self.c_str(), argv.data(), nullptr, logs[0].c_str(), logs[1].c_str());
      if (!r.process) {
        // A log that is no plain file (a pipe put there since it was cleared) is named; it is never waited on.
        r.not_started = std::strerror(errno ? errno : ECHILD);
        for (const std::string& log : logs)
          if (const std::string why = why_output_unwritable(log); !why.empty()) {
            r.not_started = "its log " + log + ": " + why;
            break;
          }
        std::fprintf(stderr, "hostsim: --all: cannot start %s for %s: %s\n", self.c_str(), r.stem.c_str(),
                     r.not_started.c_str());
        gather(out, &r);
        ++done;
      } else {
        ++running;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (ModelRun& r : runs) {
      if (!r.process || plat_process_running(r.process, &r.status)) continue;
      plat_close_process(r.process);
      r.process = nullptr;
      // An errors log the model's hostsim left empty is not kept.
      const fs::path errors = out / "logs" / (r.stem + ".errors.txt");
      if (fs::is_regular_file(errors, ec) && fs::file_size(errors, ec) == 0) fs::remove(errors, ec);
      --running;
      ++done;
      gather(out, &r);
      std::printf("%3zu/%zu %s: exit status %d%s\n", done, runs.size(), r.stem.c_str(), r.status,
                  r.account.empty() ? "" : (", " + r.account).c_str());
      std::fflush(stdout);
    }
  }

  std::vector<SummaryRow> rows;
  bool all_ran = true;
  for (ModelRun& r : runs) {
    if (r.skipped) gather(out, &r);
    all_ran = all_ran && r.ran_whole;
    rows.insert(rows.end(), r.rows.begin(), r.rows.end());
  }
  // Named by hostsim in the folder: written whole, a link at either name replaced itself.
  PlatFileReplacement table((out / "summary.txt").string(), PlatFileReplacement::Named::kInFolder);
  PlatFileReplacement page((out / "index.html").string(), PlatFileReplacement::Named::kInFolder);
  if (!table.write([&](std::ostream& o) { write_summary_table(rows, o); }) ||
      !page.write([&](std::ostream& o) { write_summary_page(rows, out.string(), o); })) {
    std::fprintf(stderr, "hostsim: --all: cannot write the summary in %s: %s\n", out.string().c_str(),
                 (table.error().empty() ? page.error() : table.error()).c_str());
    return 1;
  }
  const SummaryCounts c = count_rows(rows);
  std::printf("\n%zu requests of %zu models: %zu made nothing (%zu without a reason), %zu not answered, %zu with no "
              "such entry%s\nsummary: %s\npage:    %s\n",
              c.requests, runs.size(), c.made_nothing, c.unexplained, c.not_answered, c.no_entry,
              c.not_run ? (", " + std::to_string(c.not_run) + " not run").c_str() : "",
              (out / "summary.txt").string().c_str(), (out / "index.html").string().c_str());
  if (skipped)
    std::printf("%zu of the models were not run: they are made for the joints harness, the test build of the process, "
                "which is not at %s; build it with: cmake --build build --target joints_harness\n",
                skipped, harness.c_str());
  return all_ran && c.unexplained == 0 ? 0 : 1;
}

}  // namespace hostsim
