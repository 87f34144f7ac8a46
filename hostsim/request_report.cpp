// The report of one request: objects described from the model, messages through the joint message list.
#include "hostsim/request_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "hostsim/host_conventions.h"
#include "hostsim/joint_message_list.h"

namespace hostsim {

namespace {

// A length in mm as people write it: whole millimetres, or one decimal below 10 mm.
std::string report_mm(double v) {
  char b[64];
  if (std::fabs(v) < 10 && std::fabs(v - std::round(v)) > 0.05)
    std::snprintf(b, sizeof b, "%.1f", v);
  else
    std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

std::string ids(const std::vector<int>& list) {
  std::string s;
  for (int id : list) s += (s.empty() ? "" : ", ") + std::to_string(id);
  return s;
}

std::string quoted_name(const std::string& name) { return name.empty() ? "" : " " + name; }

// The size of a part: a member's length, a plate's outline extent (the two larger sides of its points' box in its
// own frame).
std::string part_size(const Model& m, const Part& p) {
  PartFrame f;
  if (!m.part_frame(p.id, &f)) return "no solid";
  if (p.form == PartForm::Beam || p.form == PartForm::Polybeam) return report_mm(f.length) + " mm";
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (const Vec& q : p.points) {
    const Vec d = q - f.origin;
    const double c[3] = {dot(d, f.x), dot(d, f.y), dot(d, f.z)};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
  }
  double sides[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
  std::sort(sides, sides + 3);
  return report_mm(sides[2]) + " x " + report_mm(sides[1]) + " mm";
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The entries whose message rows apply: the request's, then those of the sub-joints it made.
std::vector<std::string> entries_of(const Model& m, const RequestOutcome& o) {
  std::vector<std::string> keys;
  if (o.request.kind != Request::Inquire) keys.push_back(entry_key(o.request.kind == Request::Macro, o.request.number));
  for (int id : objects_made(m, o.object)) {
    auto it = m.joints().find(id);
    if (it != m.joints().end()) keys.push_back(entry_key(false, it->second.number));
  }
  return keys;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Messages the process shows through the host's other message commands, as the model logs them.
const char* const kHostMessageCommands[] = {"ucmd_message:", "ucmd_display_message_by_text:",
                                            "ucmdDisplayMessageWithSubtext:", "ucmdPrintToLog:"};

// The length of "joint|detail|macro <number>: " at the start of line (the process names the request first); 0 when
// it does not start so.
size_t request_named_first(const std::string& line) {
  for (const char* kind : {"joint ", "detail ", "macro "}) {
    const size_t n = std::strlen(kind);
    if (line.compare(0, n, kind) != 0) continue;
    size_t at = n;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    return at > n && line.compare(at, 2, ": ") == 0 && line.size() > at + 2 ? at + 2 : 0;
  }
  return 0;
}

// The process's account of a joint message it showed for a case the number's text does not name: a line of its
// standard error "<kind> <number>: message <M>: <cause>: <outcome>". True with M and "<cause>: <outcome>".
bool message_cause(const std::string& line, int* number, std::string* text) {
  static const std::string kMessage = "message ";
  const size_t at = request_named_first(line);
  if (at == 0 || line.compare(at, kMessage.size(), kMessage) != 0) return false;
  size_t end = at + kMessage.size();
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  const std::string digits = line.substr(at + kMessage.size(), end - at - kMessage.size());
  if (digits.empty() || digits.size() > 9 || line.compare(end, 2, ": ") != 0 || line.size() <= end + 2) return false;
  *number = std::stoi(digits);
  *text = line.substr(end + 2);
  return true;
}

// The lines of the process's standard error, without their line ends and trailing blanks.
std::vector<std::string> error_lines(const std::string& errors) {
  std::vector<std::string> out;
  std::istringstream in(errors);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The joint message numbers the run showed.
std::set<int> shown_joint_messages(const RequestOutcome& o) {
  std::set<int> out;
  for (const std::string& line : o.log) {
    const std::vector<std::string> w = words(line);
    int number = 0;
    if (w.size() == 4 && w[0] == "message" && w[1] == "joint" && joint_message_number(w[2], &number))
      out.insert(number);
  }
  return out;
}

// The process's accounts of the run's messages by number, each cause once, in the order printed, and the lines that
// gave them: a line "<kind> <number>: message <M>: <cause>: <outcome>" of a message M the run showed; and where the
// run showed one message alone, a line naming the request itself first, "<kind> <request's number>: <cause>:
// <outcome>", which the process prints for a refusal whose message shows a wider case or another one.
struct MessageAccounts {
  std::map<int, std::vector<std::string>> causes;
  std::set<std::string> lines;
};

MessageAccounts message_accounts(const RequestOutcome& o) {
  MessageAccounts out;
  const std::set<int> shown = shown_joint_messages(o);
  const std::string own = std::to_string(o.request.number);
  auto add = [&out](int number, const std::string& text, const std::string& line) {
    std::vector<std::string>& texts = out.causes[number];
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    out.lines.insert(line);
  };
  for (const std::string& line : error_lines(o.errors)) {
    int number = 0;
    std::string text;
    if (message_cause(line, &number, &text)) {
      if (shown.count(number)) add(number, text, line);
    } else if (const size_t at = request_named_first(line)) {
      const bool names_a_macro = line.compare(0, 6, "macro ") == 0;
      const bool names_this_request = o.request.kind != Request::Inquire &&
                                      names_a_macro == (o.request.kind == Request::Macro) &&
                                      line.substr(line.find(' ') + 1, at - 2 - (line.find(' ') + 1)) == own;
      if (shown.size() == 1 && names_this_request) add(*shown.begin(), line.substr(at), line);
    }
  }
  return out;
}

}  // namespace

namespace {

// The made objects with their depth: 0 for the object's own, 1 for what a sub-joint of it made, and so on.
std::vector<std::pair<int, int>> made_with_depth(const Model& m, int object) {
  std::vector<std::pair<int, int>> out;
  std::set<int> seen;
  // Depth first, so that a sub-joint's objects follow it.
  std::vector<std::pair<int, size_t>> stack;
  if (!m.joints().count(object)) return out;
  stack.push_back({object, 0});
  while (!stack.empty()) {
    const Joint& j = m.joints().at(stack.back().first);
    size_t& next = stack.back().second;
    if (next >= j.created.size()) {
      stack.pop_back();
      continue;
    }
    const int id = j.created[next++];
    if (!m.object_type(id) || !seen.insert(id).second) continue;
    out.push_back({id, static_cast<int>(stack.size()) - 1});
    if (m.joints().count(id)) stack.push_back({id, 0});
  }
  return out;
}

}  // namespace

std::vector<std::string> telling_lines(const std::string& output) {
  static const char* const kFixed[] = {"jcmd_run_standard_joint started", "jcmd_run_standard_joint result = ",
                                       "mcmd_run_macro ", "File Name = ", "Part Profile OK"};
  std::vector<std::string> out;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const size_t first = line.find_first_not_of(" \t\a\b");
    if (first == std::string::npos) continue;
    line = line.substr(first);
    if (std::none_of(std::begin(kFixed), std::end(kFixed), [&](const char* f) { return starts_with(line, f); }))
      out.push_back(line);
  }
  return out;
}

std::vector<int> objects_made(const Model& m, int object) {
  std::vector<int> out;
  for (const auto& made : made_with_depth(m, object)) out.push_back(made.first);
  return out;
}

std::string object_line(const Model& m, int id) {
  const std::string n = std::to_string(id);
  if (const Part* p = m.part(id))
    return "part " + n + quoted_name(p->name) + " " + p->profile + ", " + part_size(m, *p) +
           (p->form == PartForm::Beam ? "" : " (" + std::string(part_form_name(p->form)) + ")");
  auto bg = m.bolt_groups().find(id);
  if (bg != m.bolt_groups().end()) {
    const BoltGroup& g = bg->second;
    const std::string count = std::to_string(g.positions.size());
    if (g.kind == kHolesOnlyKind)
      return "holes " + n + ": " + count + " x " + report_mm(g.hole > 0 ? g.hole : g.diameter) + " mm, through " +
             ids(g.parts);
    return "bolt group " + n + ": " + count + " x M" + report_mm(g.diameter) +
           (g.standard.empty() ? "" : " " + g.standard) + (g.length > 0 ? ", " + report_mm(g.length) + " mm" : "") +
           (g.hole > 0 ? ", hole " + report_mm(g.hole) : "") + ", through " + ids(g.parts);
  }
  auto w = m.welds().find(id);
  if (w != m.welds().end())
    return "weld " + n + ": " + report_mm(w->second.size) + " mm, " + std::to_string(w->second.main_part) + " to " +
           std::to_string(w->second.secondary_part);
  auto j = m.joints().find(id);
  if (j != m.joints().end()) {
    const int k = j->second.number % 10000000;
    return std::string(k > 1000 ? "detail " : "joint ") + n + ": " + std::to_string(j->second.number) + " on " +
           std::to_string(j->second.primary) + (j->second.secondaries.empty() ? "" : " with " + ids(j->second.secondaries)) +
           ", status " + status_text(j->second.status) + ", made " + std::to_string(j->second.created.size()) +
           " objects:";
  }
  if (const PartSubObject* s = m.subobject(id)) {
    switch (s->type) {
      case kObjFitting: return "fitting " + n + " of part " + std::to_string(s->part);
      case kObjLineCut: return "line cut " + n + " of part " + std::to_string(s->part);
      case kObjPartCut: return "cut " + n + " of part " + std::to_string(s->part) + " by part " + std::to_string(s->other);
      case kObjUnion: return "union " + n + ": part " + std::to_string(s->other) + " joined to part " + std::to_string(s->part);
      default: break;
    }
  }
  auto pt = m.points().find(id);
  if (pt != m.points().end())
    return "point " + n + " at " + report_mm(pt->second.p.x) + ", " + report_mm(pt->second.p.y) + ", " +
           report_mm(pt->second.p.z);
  auto a = m.assemblies().find(id);
  if (a != m.assemblies().end()) return "assembly " + n + quoted_name(a->second.name) + " of " + ids(a->second.parts);
  return "object " + n + " (type " + std::to_string(m.object_type(id)) + ")";
}

std::vector<std::string> message_lines(const Model& m, const RequestOutcome& o) {
  std::vector<std::string> out;
  const std::vector<std::string> entries = entries_of(m, o);
  const std::map<int, std::vector<std::string>> accounts = message_accounts(o).causes;
  for (const std::string& line : o.log) {
    const std::vector<std::string> w = words(line);
    if (w.size() == 4 && w[0] == "message") {
      int number = 0;
      std::string text = shown_message_text(m, w[1], w[2], entries);
      const bool joint_message = w[1] == "joint" && joint_message_number(w[2], &number);
      // The cause the process gave for this message stands in for the number's own text, which names another case.
      auto account = joint_message ? accounts.find(number) : accounts.end();
      if (account != accounts.end()) {
        text.clear();
        for (const std::string& cause : account->second) text += (text.empty() ? "" : "; ") + cause;
        // Its causes are all told with the first: a message shown again for them adds nothing.
        const std::string told = "message " + std::to_string(number) + ": " + text;
        if (std::find(out.begin(), out.end(), told) != out.end()) continue;
      }
      if (joint_message)
        out.push_back("message " + std::to_string(number) + ": " +
                      (text.empty() ? "(no text in hostsim's list: hostsim/joint_message_list.def)" : text));
      else
        out.push_back("message " + w[1] + " " + w[2] + (text.empty() ? "" : ": " + text));
      continue;
    }
    for (const char* command : kHostMessageCommands)
      if (starts_with(line, command)) out.push_back("host message:" + line.substr(std::string(command).size()));
  }
  return out;
}

std::string status_text(int status) {
  const char* word = status == 0 ? "done" : status == 1 ? "warning" : status == 2 ? "failed" : "status";
  return std::string(word) + " (" + std::to_string(status) + ")";
}

namespace {

// The status the joint or macro itself set (or the host set for an unanswered request).
int own_status(const Model& m, const RequestOutcome& o) {
  auto it = m.joints().find(o.object);
  return it == m.joints().end() ? 0 : it->second.status;
}

}  // namespace

int run_status(const Model& m, const RequestOutcome& o) {
  const int status = own_status(m, o);
  // A joint answers 1 when done and 0 when it made nothing or failed; a host takes the 0 as a failed run whatever
  // status the joint set on the way.
  if (o.request.kind == Request::Joint && o.replied && o.result == 0) return 2;
  // A macro answers 0 when it refused (most often after a message) and so made nothing: failed as such a joint is,
  // whatever status it left. The transfer answers 0 when done too, but it wrote its files.
  if (o.request.kind == Request::Macro && o.replied && o.result == 0 && o.files.empty() &&
      objects_made(m, o.object).empty())
    return 2;
  return status;
}

namespace {

// A line the process prints to say something went wrong: "ERROR: Invalid Tie Angle", "Error in ...".
bool error_line(const std::string& line) {
  static const char kError[] = "error";
  if (line.size() < sizeof kError - 1) return false;
  for (size_t i = 0; i + 1 < sizeof kError; ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != kError[i]) return false;
  return true;
}

// The last error line the process printed; empty when none.
std::string last_error_line(const std::vector<std::string>& said) {
  for (size_t i = said.size(); i-- > 0;)
    if (error_line(said[i])) return said[i];
  return "";
}

// The last two of the lines the process printed of its own.
std::string last_said(const std::vector<std::string>& said) {
  std::string s;
  for (size_t i = said.size() > 2 ? said.size() - 2 : 0; i < said.size(); ++i) s += (s.empty() ? "" : " / ") + said[i];
  return s;
}

// The process's errors that name the cause of what followed: a table it could not open, a data folder not set
// ("Zsleeve.dat: no data folder is set (...)", "<path>: the table cannot be opened (...)"), a table that gives a
// member nothing ("<path>: no usable row for the purlin profile '...': ...", "<path>: no tie count for the purlin
// profile '...' ..."), a table line it would not read as a row ("<path>:<line>: a line of N characters is too long
// to be a row ..."), a model folder or host variable it refused, any line that ends in ": nothing made" (a
// refusal that says its own cause, "plate cleat joint: secondary 5011 has no twin: nothing made"), and any line that
// names a request first, "joint|detail|macro <number>: <cause>: <outcome>" (the process's own account of why a
// request it refused or failed made what it did, "macro 230000009: the picks 1011 (a part) and 1012 (a part) are not
// bolt groups ...: no rod is made"); each once, in the order printed.
// A line that tells a message's cause (message_accounts) is that message's text instead (message_lines).
std::vector<std::string> causes(const RequestOutcome& o) {
  static const char* const kCauses[] = {": no data folder is set", ": the table cannot be opened",
                                        ": no usable row for the purlin profile",
                                        ": no tie count for the purlin profile", "does not fit in the process's field",
                                        "is too long to be a row"};
  static const std::string kNothingMade = ": nothing made";
  const std::set<std::string> told = message_accounts(o).lines;
  std::vector<std::string> out;
  for (const std::string& line : error_lines(o.errors)) {
    if (told.count(line)) continue;
    bool cause = (line.size() > kNothingMade.size() &&
                  line.compare(line.size() - kNothingMade.size(), kNothingMade.size(), kNothingMade) == 0) ||
                 request_named_first(line) > 0;
    for (const char* c : kCauses) cause = cause || line.find(c) != std::string::npos;
    if (cause && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
  }
  return out;
}

// The reasons a request that made nothing gives, in the order a user looks for them: the cause before the message
// it led to.
std::vector<std::string> reasons(const Model& m, const RequestOutcome& o, bool status_without_message = true) {
  std::vector<std::string> why;
  const Request& q = o.request;
  if (!o.replied) why.push_back("the process did not answer");
  const std::vector<std::string> reported = causes(o);
  for (const std::string& cause : reported) why.push_back("the process reported: " + cause);
  if (q.kind == Request::Joint && q.number < 10000000)
    why.push_back("joint " + std::to_string(q.number) +
                  " has no prefix: the process hands a joint of prefix 0 to the host's own application (the "
                  "firm's joints are 23 x 10,000,000 + n, such as " +
                  std::to_string(230000000 + q.number % 10000000) + ")");
  // The shipped process, by name or by path, and the numbers it keeps free for the harness's test entries.
  const std::string name = o.program.substr(o.program.find_last_of("/\\") + 1);
  const bool shipped = name == "joints" || name == "joints.exe";
  const int n = q.number % 10000000;
  const bool test_number = q.kind == Request::Macro ? n >= 90 && n <= 100
                                                    : n > 1000 ? n - 1000 >= 40 && n - 1000 <= 60 : n >= 150 && n <= 199;
  const std::string kind = q.kind == Request::Macro ? "macro" : n > 1000 ? "detail" : "joint";
  const std::string harness_hint =
      "the test entries (joints 150 to 199, details 40 to 60, macros 90 to 100) are in the joints harness: a model "
      "names it with \"program\": \"joints_harness\", or run with --program <build>/tests/joints_harness";
  if (o.no_entry)
    why.push_back("the process (" + o.program + ") has no such " + kind +
                  (shipped && test_number ? "; " + harness_hint : ""));
  else if (shipped && test_number && o.result == 0 && q.kind != Request::Inquire)
    // Where the process said it has no entry for the number, where the entry is is all that is left to say.
    why.push_back(std::any_of(reported.begin(), reported.end(),
                              [](const std::string& c) { return c.find(": this process has no entry for the ") !=
                                                                std::string::npos; })
                      ? harness_hint
                      : kind + " " + std::to_string(q.number) + " is a number the shipped process leaves empty for " +
                            "the harness's test entries; " + harness_hint);
  for (const std::string& line : message_lines(m, o)) why.push_back(line);
  for (const std::string& r : o.refusals) why.push_back("the host refused " + r);
  // Mode 9 runs a joint through the bolt-list entries, which the firm's joints leave empty.
  if (q.kind == Request::Joint && q.mode == 9 && n < 1000 && o.replied && !o.no_entry && why.empty())
    why.push_back("mode 9 runs the joint's bolt-list entry, which makes nothing; mode 1 (one bolt record) or "
                  "another mode (two bolt records) builds the joint");
  for (int number : o.forwarded)
    why.push_back("the process handed joint " + std::to_string(number) +
                  " to the host's own application, which hostsim keeps as received and does not build");
  if (why.empty()) {
    // The process's own words: an error line it printed, else its errors, else what it printed beyond its fixed
    // lines; a test entry of the harness prints what it works out and makes nothing by design.
    const bool harness_test_entry = !shipped && name.find("joints_harness") != std::string::npos && test_number;
    for (const std::string* text : {&o.errors, &o.output}) {
      const std::vector<std::string> said = telling_lines(*text);
      if (said.empty()) continue;
      const std::string error = last_error_line(said);
      const std::string verb = text == &o.errors || !error.empty() ? "reported: " : "printed: ";
      if (harness_test_entry && error.empty())
        why.push_back(kind + " " + std::to_string(q.number) + " is a test entry of the joints harness, which prints " +
                      "what it works out and makes nothing; it printed: " + last_said(said));
      else
        why.push_back("the process " + verb + (error.empty() ? last_said(said) : error));
      break;
    }
  }
  const int status = own_status(m, o);
  if (why.empty() && status != 0 && status_without_message) why.push_back("status " + status_text(status) + " without a message");
  return why;
}

}  // namespace

std::map<int, std::vector<int>> group_parts(const Model& m) {
  std::map<int, std::vector<int>> out;
  for (const auto& kv : m.bolt_groups()) out[kv.first] = kv.second.parts;
  return out;
}

std::vector<std::pair<int, std::vector<int>>> groups_joined(const std::map<int, std::vector<int>>& before,
                                                            const Model& m) {
  std::vector<std::pair<int, std::vector<int>>> out;
  for (const auto& kv : m.bolt_groups()) {
    auto was = before.find(kv.first);
    if (was == before.end()) continue;
    std::vector<int> added;
    for (int part : kv.second.parts)
      if (std::find(was->second.begin(), was->second.end(), part) == was->second.end()) added.push_back(part);
    if (!added.empty()) out.emplace_back(kv.first, added);
  }
  return out;
}

std::string why_nothing(const Model& m, const RequestOutcome& o) {
  if (o.request.kind == Request::Inquire || !o.files.empty() || !o.joined.empty() || !objects_made(m, o.object).empty())
    return "";
  std::vector<std::string> why = reasons(m, o);
  if (why.empty() && !o.request.nothing_because.empty())
    return "the process gave no reason; the model expects that: " + o.request.nothing_because;
  if (why.empty()) return "the process gave no reason";
  std::string s;
  for (const std::string& w : why) s += (s.empty() ? "" : "; ") + w;
  return s;
}

std::string why_failed(const Model& m, const RequestOutcome& o) {
  const int status = run_status(m, o);
  if (status != 2 || !why_nothing(m, o).empty() || o.request.kind == Request::Inquire) return "";
  std::string s;
  for (const std::string& w : reasons(m, o, false)) s += (s.empty() ? "" : "; ") + w;
  return s.empty() ? "the process gave no message and printed no reason" : s;
}

bool nothing_explained(const Model& m, const RequestOutcome& o) {
  if (o.request.kind == Request::Inquire || !o.files.empty() || !o.joined.empty() || !objects_made(m, o.object).empty())
    return true;
  return !reasons(m, o).empty() || !o.request.nothing_because.empty();
}

std::string answer_line(const Model& m, const RequestOutcome& o, size_t macro_inputs) {
  const Request& q = o.request;
  auto it = m.joints().find(o.object);
  const size_t made = it == m.joints().end() ? 0 : it->second.created.size();
  char b[256];
  if (q.kind == Request::Macro)
    std::snprintf(b, sizeof b, "macro %d (object %d, %zu inputs): %s, result %d, made %zu objects", q.number, o.object,
                  macro_inputs, o.replied ? "answered" : "no answer", o.result, made);
  else
    std::snprintf(b, sizeof b, "joint %d (id %d%s, mode %d, primary %d, %zu secondaries): %s, result %d, made %zu objects",
                  q.number, o.object, o.rerun ? ", run again" : "", q.mode, q.primary, q.secondaries.size(),
                  o.replied ? "answered" : "no answer", o.result, made);
  return b;
}

std::vector<std::string> notes(const Model& m, const RequestOutcome& o) {
  // What made nothing says it all in its one line.
  if (!why_nothing(m, o).empty()) return {};
  std::vector<std::string> out = message_lines(m, o);
  const bool said = !out.empty() || !o.refusals.empty();
  for (const std::string& r : o.refusals) out.push_back("the host refused " + r);
  const std::string failed = why_failed(m, o);
  if (!failed.empty() && !said) out.push_back("failed: " + failed);
  return out;
}

std::vector<std::string> report_lines(const Model& m, const RequestOutcome& o) {
  std::vector<std::string> out;
  if (o.request.kind != Request::Inquire) out.push_back("status: " + status_text(run_status(m, o)));
  const std::vector<std::pair<int, int>> made = made_with_depth(m, o.object);
  if (!made.empty()) {
    out.push_back("made:");
    // A sub-joint's objects are indented under it.
    for (const auto& x : made) out.push_back(std::string(2 + 2 * x.second, ' ') + object_line(m, x.first));
  }
  if (!o.joined.empty()) {
    // Groups that were there before, which the run's parts joined: as they stand now, and what the run added.
    out.push_back("joined:");
    for (const auto& g : o.joined) {
      std::string added;
      for (int part : g.second) added += (added.empty() ? "" : ", ") + std::to_string(part);
      out.push_back("  " + object_line(m, g.first) + "; added " + added);
    }
  }
  const std::vector<std::string> said = notes(m, o);
  out.insert(out.end(), said.begin(), said.end());
  if (!o.files.empty()) {
    out.push_back("wrote:");
    for (const std::string& f : o.files) out.push_back("  " + f);
  }
  const std::string why = why_nothing(m, o);
  if (!why.empty()) out.push_back("made nothing: " + why);
  return out;
}

std::string ids_text(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return s;
}

std::string request_name(const Request& q) {
  if (q.kind == Request::Inquire) return "inquiry of object " + std::to_string(q.number);
  if (q.kind == Request::Macro) return "macro " + std::to_string(q.number);
  const int n = q.number % 10000000;
  return n > 1000 ? "detail " + std::to_string(n - 1000) + " (" + std::to_string(q.number) + ")"
                  : "joint " + std::to_string(q.number);
}

std::string describe(const Request& q) {
  std::string s = request_name(q);
  if (q.kind == Request::Macro) {
    for (size_t i = 0; i < q.inputs.size(); ++i)
      s += (i ? " " : ", inputs ") + std::to_string(q.inputs[i].kind) + ":" + ids_text(q.inputs[i].items);
  } else if (q.kind == Request::Joint) {
    s += ", primary " + std::to_string(q.primary);
    if (!q.secondaries.empty()) s += ", secondaries " + ids_text(q.secondaries);
    s += ", mode " + std::to_string(q.mode);
  }
  return q.title.empty() ? s : s + ": " + q.title;
}

}  // namespace hostsim
