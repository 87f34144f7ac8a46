// A sample model whose requests run one macro, run once for a test suite: the
// macro objects of its number in request order, and what each request showed,
// printed and made.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e_sample_run.h"

namespace e2e {

struct MacroSample {
  std::unique_ptr<KeptSample> kept;
  int number = 0;
  std::vector<const hostsim::Joint*> runs;

  const SampleRun& run() const { return kept->run; }
  const hostsim::Model& model() const { return *kept->run.after; }

  // The joint messages that request k (from 0) showed; the log holds each
  // run's messages before the line of its run.
  std::vector<std::string> messages_of(size_t k) const {
    std::vector<std::string> now;
    size_t run = 0;
    for (const std::string& line : model().messages()) {
      if (line.rfind("mcmd_run_macro ", 0) == 0) {
        if (run++ == k) return now;
        now.clear();
      } else if (line.find("joint_msg_") != std::string::npos) {
        now.push_back(line);
      }
    }
    return {};
  }
  // Where what the process printed for request k begins in the console: after its line for the macro; npos when
  // the console holds no such request.
  size_t start_of(size_t k) const {
    const std::string& out = kept->run.out;
    const std::string mark = "mcmd_run_macro " + std::to_string(number) + "\n";
    size_t at = 0;
    for (size_t i = 0; i <= k; ++i) {
      at = out.find(mark, at);
      if (at == std::string::npos) return at;
      at += mark.size();
    }
    return at;
  }
  // The heading of hostsim's section of the process's errors for a request.
  static constexpr const char* kErrorsHeading = "--- process errors ---\n";
  // Where hostsim's answer line for the request whose output begins at `at` stands in the console; npos: none.
  size_t answer_after(size_t at) const {
    return kept->run.out.find("macro " + std::to_string(number) + " (object ", at);
  }
  // What the process printed on standard output while request k ran: from its line for the macro to hostsim's
  // account of the request (its errors section, else its answer line).
  std::string output_of(size_t k) const {
    const std::string& out = kept->run.out;
    const size_t at = start_of(k);
    if (at == std::string::npos) return "";
    const size_t end = std::min({out.find("mcmd_run_macro", at), out.find(kErrorsHeading, at), answer_after(at)});
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  // What the process printed on standard error while request k ran (hostsim's section of its errors); "" none.
  std::string errors_of(size_t k) const {
    const std::string& out = kept->run.out;
    const size_t at = start_of(k);
    if (at == std::string::npos) return "";
    const size_t answer = answer_after(at);
    const std::string heading = kErrorsHeading;
    const size_t errors = out.find(heading, at);
    if (errors == std::string::npos || errors > answer) return "";
    return out.substr(errors + heading.size(), answer - errors - heading.size());
  }
  // The status hostsim shows for request k ("done (0)", "warning (1)", "failed (2)"): a macro that answered 0 and
  // made and wrote nothing shows failed whatever status it set. Empty when the console holds no such request.
  std::string status_of(size_t k) const {
    const std::string& out = kept->run.out;
    const size_t at = start_of(k);
    if (at == std::string::npos) return "";
    const size_t answer = answer_after(at);
    const std::string key = "\n  status: ";
    const size_t status = answer == std::string::npos ? answer : out.find(key, answer);
    if (status == std::string::npos) return "";
    const size_t begin = status + key.size();
    return out.substr(begin, out.find('\n', begin) - begin);
  }
  // The parts of that name that request k made, in the order made.
  std::vector<const hostsim::Part*> parts_named(size_t k, const std::string& name) const {
    std::vector<const hostsim::Part*> out;
    for (int id : runs.at(k)->created)
      if (const hostsim::Part* p = model().part(id))
        if (p->name == name) out.push_back(p);
    return out;
  }
  // The joints of that number that request k made (sub-joints), in the order made.
  std::vector<const hostsim::Joint*> joints_made(size_t k, int joint_number) const {
    std::vector<const hostsim::Joint*> out;
    for (int id : runs.at(k)->created)
      if (auto j = model().joints().find(id); j != model().joints().end() && j->second.number == joint_number)
        out.push_back(&j->second);
    return out;
  }
  // An int or double attribute of the object as a double; -12345 when absent.
  double number_of(int id, const std::string& name) const {
    const hostsim::AttrValue* v = model().attribute(id, name);
    if (!v) return -12345;
    return v->kind == hostsim::AttrValue::Double ? v->d : v->i;
  }
  std::vector<const hostsim::BoltGroup*> groups_made(size_t k) const {
    std::vector<const hostsim::BoltGroup*> out;
    for (int id : runs.at(k)->created)
      if (auto g = model().bolt_groups().find(id); g != model().bolt_groups().end()) out.push_back(&g->second);
    return out;
  }
};

inline std::unique_ptr<MacroSample> run_macro_sample(const std::string& model, const std::string& program, int number) {
  auto s = std::make_unique<MacroSample>();
  s->kept = run_and_keep_sample(model, program);
  s->number = number;
  if (s->kept->run.after)
    for (const auto& kv : s->kept->run.after->joints())
      if (kv.second.number == number) s->runs.push_back(&kv.second);
  return s;
}

// As run_macro_sample, for a sample whose process must end cleanly (status 0) with every host call modelled.
inline std::unique_ptr<MacroSample> run_clean_macro_sample(const std::string& model, const std::string& program,
                                                          int number) {
  auto s = run_macro_sample(model, program, number);
  EXPECT_EQ(s->run().status, 0) << s->run().out << s->run().err;
  EXPECT_EQ(s->run().err.find("not modelled"), std::string::npos) << s->run().err;
  return s;
}

}  // namespace e2e
