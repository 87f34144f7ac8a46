// hostsim --check around a run: records what each request made and changed, checks it (model_check.h), runs
// the same requests on the model turned and moved (kCheckMotion) in a hostsim of its own, beside the original
// run, compares (model_check_turned.h), and reports every finding as one line
//   check: request K: RULE: what, with ids and mm
// under "--- check ---". The turned copy runs in a temporary folder that stands for the current one (its
// entries linked, so relative data folders resolve) with a copy of the model folder, so that what it writes
// leaves the user's files alone; that hostsim is started with --check-record, which only records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

struct plat_process_s;

namespace hostsim {

// The turned copy: 37 degrees about the vertical, then 12000, -7000 in plan.
extern const Motion kCheckMotion;

// Why the turned copy's hostsim failed, as it said: the last line of its standard error (err_path) that holds more
// than blanks; where it wrote none, the last such line of its output (out_path), quoted; else that it wrote nothing.
std::string turned_copy_said(const std::string& err_path, const std::string& out_path);

class RunCheck {
 public:
  // How the turned copy's hostsim is started: this program and the options that the run was given (paths as
  // given; made absolute here).
  struct Copy {
    std::string hostsim, program, catalogue, name;
    int wait_limit_seconds = 0;  // 0: hostsim's default
  };

  // physical false: only records (--check-record); clashes false: the physical rules without the clash rule.
  explicit RunCheck(bool physical = true, bool clashes = true) : physical_(physical), clashes_(clashes) {}
  ~RunCheck();
  RunCheck(const RunCheck&) = delete;
  RunCheck& operator=(const RunCheck&) = delete;

  // Starts the turned copy of the loaded model with the requests to run; false, with the reason, when it cannot.
  bool start_turned_copy(const Model& loaded, const std::vector<Request>& runs, const Copy& copy, std::string* error);

  // Around each request, in order. number: the request's number among the model's requests (from 1; a request
  // of one's own is 1), which names its findings: `--request 4` gives "request 4".
  void before_request(const Model& m);
  void after_request(const Model& m, const Request& q, int object, int number);

  // --check: waits for the turned copy (when one was started: --check-rules starts none), compares, and prints the
  // findings. run_status: the exit status of the
  // original run, which the copy's must equal. 0 when every rule passed, 4 when one failed, 1 when the turned
  // copy could not be read.
  int finish(const Model& m, int run_status);
  const std::vector<CheckFinding>& findings() const { return findings_; }

  // --check-record: the records of the requests run, for the hostsim that runs the original, written whole through
  // the safe writer (file_replacement.h) or not at all. read_records says why a file is missing or cut.
  bool write_records(const std::string& path, std::string* error) const;
  static bool read_records(const std::string& path, std::vector<RunRecord>* out, std::string* error);

 private:
  std::unique_ptr<Model> before_;
  size_t first_message_ = 0;
  std::vector<RunRecord> runs_;
  std::vector<CheckFinding> findings_;
  std::string folder_;  // the turned copy's temporary folder
  plat_process_s* copy_ = nullptr;
  bool physical_ = true;
  bool clashes_ = true;
};

}  // namespace hostsim
