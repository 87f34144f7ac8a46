// Test support: runs joint-API code in a child of the test (a forked copy, or on
// Windows this test program started again, see platform/test_child_for_tests.h) that serves the real
// link, while hostsim's Session plays the host with the test's responder.
// The code runs inside a served call, as every joint-API call does.
#pragma once

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_creation.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"
#include "hostsim/weld_host.h"
#include "libRPC/rpclib.h"
#include "platform/test_child_for_tests.h"

namespace qz_test {

struct LinkRun {
  bool replied = false;
  int result = 0;
  std::string output;  // the process's standard output
  std::vector<hostsim::TranscriptEntry> transcript;
};

inline std::function<int()>& link_body() {
  static std::function<int()> body;
  return body;
}

inline void link_dispatcher(const char* name) {
  if (std::strcmp(name, "mcmd_inquire_object_info") != 0) {
    rpc_answer_unknown_function(name);
    return;
  }
  int id = 0, type = 0;
  rpc_rewind();
  rpc_get_value(&id, 4);
  rpc_get_value(&type, 4);
  rpc_end_message();
  int result = link_body() ? link_body()() : 0;
  std::fflush(stdout);
  rpc_begin_return(name);
  rpc_put_value(&id, 4);
  rpc_put_value(&type, 4);
  char bytes[RPC_RESULT_SIZE] = {0};
  std::memcpy(bytes, &result, 4);
  rpc_put_result(bytes);
  rpc_finish_message();
}

// Session options whose process side is process_side, run in a child of the running test; in that child the
// call does not return (the child serves the link and ends with process_side's result).
inline hostsim::SessionOptions child_session_options(const std::function<int()>& process_side,
                                                     test_child::Point* point = nullptr) {
  const test_child::Point p = test_child::next_point();
  if (p.role == test_child::Role::child) test_child::become(process_side);
  if (point) *point = p;
  hostsim::SessionOptions options;
#ifdef _WIN32
  options.start_child = [p](const std::string& out, const std::string& err) { return test_child::start(p, out, err); };
#else
  // Where a process can fork, the child is a copy of the test as it stands at the point: what the test did in the
  // parent after an earlier point (a model a run changed, say) is there too. It keeps nothing of the parent's link.
  options.start_child = [process_side](const std::string& out, const std::string& err) {
    static std::function<int()> side;
    side = process_side;
    return plat_fork_process(
        [](void*) {
          rpc_set_observer(nullptr);
          rpc_set_dispatcher(nullptr);
          rpc_set_master_wait(nullptr);
          rpc_release_link();
          return side();
        },
        nullptr, out.c_str(), err.c_str());
  };
#endif
  return options;
}

// What a linked run gave, as text for the children of later points, and back.
inline std::string link_run_text(const LinkRun& run) {
  std::ostringstream out;
  test_child::detail::put(out, std::to_string(run.replied) + " " + std::to_string(run.result));
  test_child::detail::put(out, run.output);
  for (const hostsim::TranscriptEntry& e : run.transcript) {
    test_child::detail::put(out, std::to_string(e.from_host) + " " + std::to_string(e.type) + " " + e.name);
    test_child::detail::put(out, std::string(e.payload.begin(), e.payload.end()));
  }
  return out.str();
}
inline LinkRun link_run_of(const std::string& text) {
  LinkRun run;
  std::istringstream in(text);
  std::string head, payload;
  if (!test_child::detail::take(in, &head) || !test_child::detail::take(in, &run.output)) return run;
  std::istringstream(head) >> run.replied >> run.result;
  while (test_child::detail::take(in, &head) && test_child::detail::take(in, &payload)) {
    hostsim::TranscriptEntry e;
    std::istringstream fields(head);
    fields >> e.from_host >> e.type;
    std::getline(fields >> std::ws, e.name);
    e.payload.assign(payload.begin(), payload.end());
    run.transcript.push_back(std::move(e));
  }
  return run;
}

// Runs body in the process against responder (checked against the command
// table first); its result, its output and the link transcript.
inline LinkRun run_linked(std::function<int()> body, hostsim::Responder responder) {
  link_body() = std::move(body);
  test_child::Point point;
  hostsim::SessionOptions options = child_session_options(
      [] {
        rpc_set_dispatcher(link_dispatcher);
        return rpc_serve("joints") == 0 ? 0 : 1;
      },
      &point);
  if (point.role == test_child::Role::skip) return link_run_of(point.recorded);
  LinkRun run;
  {
    hostsim::Session session(options);
    session.set_responder(hostsim::table_responder(std::move(responder)));
    if (session.start()) {
      std::vector<hostsim::Arg> args = {hostsim::Arg::value_of(0), hostsim::Arg::value_of(0)};
      hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
      run.replied = r.replied;
      run.result = r.result;
      // A process that did not end cleanly (a sanitizer report, a crash) fails the run.
      if (session.stop() != 0) run.replied = false;
      run.output = session.process_stdout() + session.process_stderr();
      run.transcript = session.transcript();
    }
  }
  link_body() = nullptr;
  test_child::record(point, link_run_text(run));
  return run;
}

// hostsim's model with the attribute, weld, selection and part hosts in front
// of the part-creation host and the model's own responder.
struct ModelHost {
  hostsim::Model model{&hostsim::test_catalogue()};
  hostsim::PartCreationHost creation{&model};
  hostsim::AttributeHost attributes{&model};
  hostsim::WeldHost welds{&model};
  hostsim::SelectionHost selection{&model};
  hostsim::PartModifyHost parts{&model, [this](const std::string& p) { return creation.resolve_profile(p); }};

  hostsim::Responder responder() {
    return attributes.responder(welds.responder(
        selection.responder(parts.responder(creation.responder(hostsim::model_responder(&model))))));
  }
  int add_part(const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    return model.add_part(p);
  }
  LinkRun run(std::function<int()> body) { return run_linked(std::move(body), responder()); }
};

// The value after "key=" on the output line that starts with it ("" when none).
inline std::string value_of(const std::string& output, const std::string& key) {
  const std::string k = key + "=";
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    if (output.compare(at, k.size(), k) == 0) return output.substr(at + k.size(), end - at - k.size());
    at = end + 1;
  }
  return "";
}

// Calls of one host command in a run's transcript.
inline int calls_of(const LinkRun& run, const std::string& name) {
  int n = 0;
  for (const hostsim::TranscriptEntry& e : run.transcript) n += !e.from_host && e.type == MESSAGE_CALL && e.name == name;
  return n;
}

}  // namespace qz_test
