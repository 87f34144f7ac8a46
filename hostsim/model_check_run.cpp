// hostsim --check: the records of each request, the turned copy's hostsim and the report.
#include "hostsim/model_check_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "hostsim/model_check_clash.h"
#include "hostsim/model_check_turned.h"
#include "hostsim/model_check_union.h"
#include "hostsim/model_json.h"
#include "hostsim/text_file.h"
#include "platform/child_process.h"
#include "platform/file_replacement.h"

namespace hostsim {

const Motion kCheckMotion{37.0, Vec(12000, -7000, 0)};

namespace {

namespace fs = std::filesystem;

// The model folder as the file layer finds it: '\' ends a folder.
std::string folder_path(std::string folder) {
  for (char& c : folder)
    if (c == '\\') c = '/';
  return folder;
}

// The last line of a file that holds more than blanks; empty when there is none.
std::string last_line(const std::string& path) {
  std::string text, error, last;
  if (!read_text_file(path, "a console file", kAnySize, &text, &error, ReadAs::kText)) return last;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) last = line;
    at = end + 1;
  }
  return last;
}

}  // namespace

std::string turned_copy_said(const std::string& err_path, const std::string& out_path) {
  const std::string err = last_line(err_path);
  if (!err.empty()) return err;
  const std::string out = last_line(out_path);
  return out.empty() ? "it wrote nothing" : "no error line; its output ends \"" + out + "\"";
}

RunCheck::~RunCheck() {
  if (copy_) {
    plat_kill_process(copy_);
    plat_close_process(copy_);
  }
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool RunCheck::start_turned_copy(const Model& loaded, const std::vector<Request>& runs, const Copy& copy,
                                 std::string* error) {
  folder_ = plat_make_temp_folder("hostsim_check");
  if (folder_.empty()) {
    *error = "cannot make a temporary folder for the turned copy";
    return false;
  }
  std::error_code ec;
  // The copy's working folder stands for the current one.
  const fs::path here = fs::current_path(ec), work = fs::path(folder_) / "work";
  fs::create_directory(work, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(here, ec)) {
    std::error_code link_ec;
    fs::create_symlink(e.path(), work / e.path().filename(), link_ec);
  }
  // Its model folder: a copy of the run's, made before the run starts. The turned model names the copy, not the
  // run's folder, which this run writes into while the copy would be reading it.
  std::vector<std::string> args = {copy.hostsim};
  Model turned = loaded;
  if (!loaded.folder().empty()) {
    const fs::path from = fs::absolute(folder_path(loaded.folder()), ec), to = fs::path(folder_) / "folder";
    if (fs::is_directory(from, ec)) fs::copy(from, to, fs::copy_options::recursive, ec);
    args.insert(args.end(), {"--folder", to.string()});
    turned.set_folder(to.string());
  }
  turned.requests() = runs;
  turned.apply_motion(kCheckMotion);
  const std::string model = folder_ + "/turned.json";
  if (!write_model_file(turned, model, error)) return false;
  if (!copy.program.empty()) args.insert(args.end(), {"--program", fs::absolute(copy.program, ec).string()});
  if (!copy.name.empty()) args.insert(args.end(), {"--name", copy.name});
  if (copy.wait_limit_seconds) args.insert(args.end(), {"--wait-limit", std::to_string(copy.wait_limit_seconds)});
  args.insert(args.end(), {"--catalogue", fs::absolute(copy.catalogue, ec).string(), "--model", model, "--out-model",
                           folder_ + "/turned_after.json", "--check-record", folder_ + "/turned_runs.json"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const std::string work_folder = work.string();
  copy_ = plat_start_process(copy.hostsim.c_str(), argv.data(), nullptr, (folder_ + "/out.txt").c_str(),
                             (folder_ + "/err.txt").c_str(), work_folder.c_str());
  if (!copy_) *error = "cannot start " + copy.hostsim + " for the turned copy";
  return copy_ != nullptr;
}

void RunCheck::before_request(const Model& m) {
  before_ = std::make_unique<Model>(m);
  first_message_ = m.messages().size();
}

void RunCheck::after_request(const Model& m, const Request& q, int object, int number) {
  runs_.push_back(record_run(before_ ? *before_ : m, m, q, object, first_message_));
  runs_.back().request = number;
  before_.reset();
  if (!physical_) return;
  std::vector<CheckFinding> found = check_run(m, runs_.back(), number);
  findings_.insert(findings_.end(), found.begin(), found.end());
  if (!clashes_) return;
  // Clashes, against the model as loaded and what this request made: what earlier requests made is another
  // request's alternative at the same place.
  std::set<int> earlier;
  for (size_t i = 0; i + 1 < runs_.size(); ++i) earlier.insert(runs_[i].made.begin(), runs_[i].made.end());
  found = clash_rule(m, runs_.back(), number, earlier);
  findings_.insert(findings_.end(), found.begin(), found.end());
  found = union_rule(m, runs_.back(), number);
  findings_.insert(findings_.end(), found.begin(), found.end());
}

int RunCheck::finish(const Model& m, int run_status) {
  std::printf("\n--- check ---\n");
  int status = -1;
  while (copy_ && plat_process_running(copy_, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::vector<RunRecord> turned_runs;
  Model turned(m.catalogue());
  std::string error;
  if (folder_.empty()) {
    // --check-rules: no turned copy was started; the rules of each request alone.
  } else if (status != run_status && !runs_.empty()) {
    // Why it ended so: the last error line it wrote (its own, or the process's as it reported it).
    findings_.push_back({runs_.front().request, "turned",
                         "the turned copy's hostsim ended with status " + std::to_string(status) + ", the original's " +
                             std::to_string(run_status) + ": " +
                             turned_copy_said(folder_ + "/err.txt", folder_ + "/out.txt")});
  } else if (!read_records(folder_ + "/turned_runs.json", &turned_runs, &error) ||
             !load_model_file(folder_ + "/turned_after.json", &turned, &error)) {
    // Read only after it ended, and written whole by it (the safe writer): a file missing or cut here is one it
    // failed to write, which its last error line tells.
    std::printf("check: the turned copy could not be read: %s (its hostsim ended with status %d: %s)\n",
                error.c_str(), status, turned_copy_said(folder_ + "/err.txt", folder_ + "/out.txt").c_str());
    return 1;
  } else {
    turned.apply_motion(kCheckMotion.inverse());
    std::vector<CheckFinding> found = compare_turned(m, runs_, turned, turned_runs);
    findings_.insert(findings_.end(), found.begin(), found.end());
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.request < b.request; });
  size_t faults = 0;
  for (const CheckFinding& f : findings_) {
    if (f.allowed.empty()) {
      ++faults;
      std::printf("check: request %d: %s: %s\n", f.request, f.rule.c_str(), f.text.c_str());
    } else {
      std::printf("check: request %d: allowed: %s: %s\n", f.request, f.allowed.c_str(), f.text.c_str());
    }
  }
  const char* requests = runs_.size() == 1 ? "request" : "requests";
  if (faults == 0 && folder_.empty())
    std::printf("check: every rule passed for %zu %s (no turned copy)\n", runs_.size(), requests);
  else if (faults == 0)
    std::printf("check: every rule passed for %zu %s (turned copy: %g degrees, moved %g, %g, %g)\n", runs_.size(),
                requests, kCheckMotion.degrees, kCheckMotion.shift.x, kCheckMotion.shift.y, kCheckMotion.shift.z);
  else
    std::printf("check: %zu %s\n", faults, faults == 1 ? "finding" : "findings");
  return faults == 0 ? 0 : 4;
}

bool RunCheck::write_records(const std::string& path, std::string* error) const {
  nlohmann::json list = nlohmann::json::array();
  for (const RunRecord& r : runs_)
    list.push_back({{"object", r.object},
                    {"made", r.made},
                    {"changed", r.changed},
                    {"connects", r.connects},
                    {"messages", {r.first_message, r.end_message}}});
  // Whole or not at all: the run that reads it (the original's --check) finds either the records or no file, never
  // a file cut short by a full disk or a run ended part way through. A pipe or device put at the name since the
  // run's checks is refused, never opened.
  PlatFileReplacement file(path);
  if (!file.write([&list](std::ostream& out) { out << nlohmann::json{{"runs", list}}.dump() << "\n"; })) {
    *error = "cannot write the check record " + path + ": " + file.error();
    return false;
  }
  return true;
}

bool RunCheck::read_records(const std::string& path, std::vector<RunRecord>* out, std::string* error) {
  std::string text;
  if (!read_text_file(path, "the turned copy's record", kLargestModelBytes, &text, error)) return false;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    for (const nlohmann::json& r : j.at("runs")) {
      RunRecord rec;
      rec.object = r.at("object").get<int>();
      rec.made = r.at("made").get<std::vector<int>>();
      rec.changed = r.at("changed").get<std::vector<int>>();
      rec.connects = r.at("connects").get<std::vector<int>>();
      rec.first_message = r.at("messages").at(0).get<size_t>();
      rec.end_message = r.at("messages").at(1).get<size_t>();
      out->push_back(rec);
    }
  } catch (const nlohmann::json::exception& e) {
    *error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace hostsim
