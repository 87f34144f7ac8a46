// hostsim: the stand-in host. Loads a model, starts the process, runs joint, detail and macro requests (given on
// the command line or named by the model file) through the served commands while its model answers the process's
// host calls, and writes the resulting model and a picture. Without a request it asks the process for its about
// texts and prints the exchange. `hostsim --help` describes the options.
#include <algorithm>
#include <chrono>
#include <thread>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_records.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/hostsim_transcript.h"
#include "hostsim/joint_host.h"
#include "hostsim/host_answers_check.h"
#include "hostsim/model.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/weld_host.h"
#include "hostsim/worker_pool.h"
#include "hostsim/part_creation.h"
#include "hostsim/memory_policy.h"
#include "hostsim/model_svg.h"
#include "hostsim/data_paths.h"
#include "hostsim/host_paths.h"
#include "hostsim/output_file.h"
#include "hostsim/request_report.h"
#include "hostsim/run_folder.h"
#include "hostsim/sample_sweep.h"
#include "hostsim/summary_table.h"
#include "platform/child_process.h"
#include "platform/file_paths.h"
#include "platform/file_status.h"
#include "platform/exit_cleanup.h"
#include "platform/file_replacement.h"

namespace {

const char kHelp[] =
    "usage: hostsim [options]\n"
    "\n"
    "The stand-in host: loads a model, starts the joints process, sends it requests through its served\n"
    "commands while the model answers the process's host calls, and tells what each request made: the\n"
    "process's output, its messages with their texts, the joint's status and every part, bolt group, weld\n"
    "and cut it made, or why it made nothing. It can write the model after the run and a picture of it.\n"
    "\n"
    "What is run:\n"
    "  --model M                 the requests that M names (\"requests\", see hostsim/model_json.h), one after\n"
    "                            another, each on the model as the one before left it (a model that names\n"
    "                            none runs as with none of these), with the program M names (\"program\":\n"
    "                            the shipped joints or the joints harness); an inquiry of an object prints the\n"
    "                            inquiry text the process adds\n"
    "  --model M --list          prints M's requests, numbered from 1, and runs nothing\n"
    "  --model M --request K     the K-th request of M alone\n"
    "  --joint N --primary ID    one joint or detail request: N = prefix x 10,000,000 + n, where n above 1000\n"
    "                            asks for detail n - 1000; with --secondary, --mode, --up and --at\n"
    "  --macro N                 one macro request (N = prefix x 10,000,000 + n), with --input\n"
    "  --all DIR                 every request of every sample model (--samples), each model in a hostsim of\n"
    "                            its own (--jobs at once): DIR gets summary.txt (model, request, exit status,\n"
    "                            what was made, messages, why nothing), index.html (the pictures side by\n"
    "                            side), pictures/, the console of each model in logs/ and the files each run\n"
    "                            wrote in files/\n"
    "  none of these             asks the process for its about texts and prints the exchange\n"
    "\n"
    "Options:\n"
    "  --name BASE               the link name the process is started with (default joints; also -name)\n"
    "  --program FILE            the process to start (default: the one the model names, else joints beside\n"
    "                            hostsim)\n"
    "  --catalogue FILE          the profile catalogue (default testdata/hostsim/profiles.txt of the tree or\n"
    "                            installation hostsim lies in, or of QZ_SOURCE_DIR)\n"
    "  --model FILE              the model to load (format: hostsim/model_json.h); its relative data folders\n"
    "                            are taken from the model file's folder, so it runs from any current folder\n"
    "  --folder DIR              the model folder the host names (ucmd_get_database_directory) and the\n"
    "                            process's current folder: what a run writes (transfer files, design files,\n"
    "                            logs) goes there; made when missing. Default: a new folder under the\n"
    "                            temporary folder, named on the console when the run wrote something and\n"
    "                            removed when it did not. What the model's own \"folder\" holds is copied in\n"
    "                            first (files the folder already has are kept). One run at a time: a run\n"
    "                            given a DIR in use waits until the other ends; the safe writer's\n"
    "                            temporary files a killed run left there are removed. Its full path has at\n"
    "                            most 1022 characters (the process's field): a longer one is refused\n"
    "  --list, --request K       see above\n"
    "  --joint N, --macro N      see above\n"
    "  --primary ID              the joint's primary part (required with --joint)\n"
    "  --secondary ID            a secondary part, repeatable, in order, each part once (not the primary)\n"
    "  --mode MODE               1: one bolt record (default), 9: the bolt list, any other: two bolt records\n"
    "  --up X,Y,Z                the joint's up direction in the work plane (default 0,0,1000)\n"
    "  --at X,Y,Z                the request's reference point, global (default 0,0,0): where a detail is\n"
    "                            made\n"
    "  --input KIND:ID[,ID...]   a macro input, repeatable, asked for in this order; KIND as the host's:\n"
    "                            1 one picked point, 2 two points, 3, 6 and 12 point lists (point object\n"
    "                            ids), 4 and 5 object lists (at most 100 ids)\n"
    "  --out-model FILE          writes the model after the run (JSON, the format it was read in): what it\n"
    "                            needs, without values the reader takes when they are missing and without\n"
    "                            the systems it works out again\n"
    "  --full-model              --out-model writes every key, the defaults and the parts' systems too, and\n"
    "                            every record whole (without it, what differs from the host's initial one)\n"
    "  --picture FILE            writes a picture (SVG) after each request: four views of the model and a\n"
    "                            close-up of what the request made, labelled; with several requests one\n"
    "                            picture each, FILE's name with .1, .2, ... before its extension; FILE a\n"
    "                            folder (or ending in /): the pictures go into it, named after the model\n"
    "                            (both are checked before the run and replace their file only when complete;\n"
    "                            --out-model may name the --model file)\n"
    "  --summary FILE            appends one line per request to FILE (tab-separated: model, request, title,\n"
    "                            exit status, joint status, objects made, files written, messages, why\n"
    "                            nothing, picture), as --all gathers them\n"
    "  --samples DIR             the sample models --all runs (default testdata/models, found as the\n"
    "                            catalogue is)\n"
    "  --jobs N                  how many models --all runs at once (default: half the processors, at least 1)\n"
    "  --check                   checks what each request made or changed (every bolt's shaft through every\n"
    "                            part its group lists and through no part of the connection it leaves\n"
    "                            undrilled, its plies bearing on each other, every made part within 1 mm of\n"
    "                            a part it connects, welds between parts that touch, parts of a union not\n"
    "                            through each other) and runs the same requests on the model\n"
    "                            turned 37 degrees about the vertical and moved 12000, -7000 in plan, which\n"
    "                            must make the same connection and messages; prints every finding under\n"
    "                            \"--- check ---\" (rules: hostsim/host_conventions.h section 10); no made or\n"
    "                            changed part may run more than 1 mm into another part's material\n"
    "  --check-rules             --check without the turned copy: the rules of each request only\n"
    "  --check-without-clashes   --check without the clash rule\n"
    "  --check-record FILE       (used by --check for the turned copy) writes what each request made\n"
    "  --transcript              prints every message of the link\n"
    "  --wait-limit SECONDS      how long the process may stay silent, neither sending a message nor using\n"
    "                            processor time, before hostsim gives up, ends it and says so (default 60,\n"
    "                            at least 2); a process that works is waited for however long a call takes\n"
    "  --help                    this text\n"
    "\n"
    "Exit status: 0 when every request was answered and the process ended cleanly; 1 when a file could not\n"
    "be read or written, or the process did not answer or end cleanly (also when hostsim ended it after the\n"
    "wait limit); 2 when the command line is wrong (an unknown option, a missing or malformed value, an id the\n"
    "model does not hold, a request out of range); 3 when the process answered that it has no such joint,\n"
    "detail or macro; 4 when --check found a fault (and none of the above holds). --all: 0 when every model ran\n"
    "and every request that made nothing said why, else 1.\n";

static_assert(hostsim::kDefaultWaitLimitMs == 60000, "--help names the default wait limit");

// The host's own dictionary entries that the about texts read ("j_d"), answered when the model has none of its
// own: without them the process shows the keys themselves.
const struct {
  const char *group, *key, *text;
} kHostAboutTexts[] = {
    {"j_d", "j_About_cold_rolled", "QELM-RON cold-rolled connections"},
    {"j_d", "j_Build", "build"},
};

struct Options {
  hostsim::SessionOptions session;
  std::string catalogue, model, out_model, picture, folder, summary, all, samples, check_record;
  bool transcript = false, list = false, help = false, check = false, without_clashes = false;
  bool full_model = false;  // --full-model: --out-model writes every key
  bool turned_copy = true;  // --check runs the turned copy; --check-rules does not
  std::string check_option;  // how the check was asked for: --check, --check-rules or --check-without-clashes
  int request = 0;  // --request K, from 1
  int jobs = 0;     // --jobs N; 0: the default
  // --joint or --macro given on the command line, and the options that belong to one of them.
  bool joint = false, macro = false;
  std::vector<std::string> joint_options, macro_options;
  hostsim::Request command;
};

// A command-line mistake: the first line of the message names it.
struct UsageError {
  std::string message;
};

bool whole_int(const std::string& s, int* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long x = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || x < INT_MIN || x > INT_MAX) return false;
  *v = static_cast<int>(x);
  return true;
}

bool int_list(const std::string& s, std::vector<int>* out) {
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ',')) {
    int v;
    if (!whole_int(item, &v)) return false;
    out->push_back(v);
  }
  return !s.empty() && s.back() != ',';
}

// Why a joint request may not name the part id again: each part is the primary or one secondary, once.
std::string part_named_twice(int id, bool primary) {
  return "part " + std::to_string(id) + (primary ? " is the primary" : " is already a secondary") + " (each part once)";
}

// The first secondary of a joint request that names a part named before (the primary or an earlier secondary),
// with why (part_named_twice); 0 when each part is named once.
int secondary_named_twice(const hostsim::Request& q, std::string* why) {
  for (size_t i = 0; i < q.secondaries.size(); ++i) {
    const int id = q.secondaries[i];
    const bool primary = id == q.primary;
    if (primary || std::find(q.secondaries.begin(), q.secondaries.begin() + static_cast<long>(i), id) !=
                       q.secondaries.begin() + static_cast<long>(i)) {
      *why = part_named_twice(id, primary);
      return id;
    }
  }
  return 0;
}

// The macro input kinds the host asks for.
bool known_input_kind(int kind) {
  for (int k : {1, 2, 3, 4, 5, 6, 12})
    if (kind == k) return true;
  return false;
}

UsageError malformed(const std::string& option, const std::string& expected, const std::string& value) {
  return {option + " expects " + expected + ", got '" + value + "'"};
}

int number_of(const std::string& option, const std::string& value) {
  int v;
  if (!whole_int(value, &v)) throw malformed(option, "a number", value);
  return v;
}

// A joint, macro or request number, or an object id: from 1.
int positive_number_of(const std::string& option, const std::string& value, const char* what) {
  const int v = number_of(option, value);
  if (v < 1) throw malformed(option, std::string(what) + " from 1", value);
  return v;
}

// A direction: three finite numbers, not all zero.
hostsim::Vec direction_of(const std::string& option, const std::string& value, const char* expected) {
  double x, y, z;
  char tail;
  if (std::sscanf(value.c_str(), "%lf,%lf,%lf%c", &x, &y, &z, &tail) != 3) throw malformed(option, expected, value);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || (x == 0 && y == 0 && z == 0))
    throw malformed(option, "a direction (three finite numbers, not all zero)", value);
  return hostsim::Vec(x, y, z);
}

// A point: three finite numbers.
hostsim::Vec point_of(const std::string& option, const std::string& value, const char* expected) {
  double x, y, z;
  char tail;
  if (std::sscanf(value.c_str(), "%lf,%lf,%lf%c", &x, &y, &z, &tail) != 3 || !std::isfinite(x) ||
      !std::isfinite(y) || !std::isfinite(z))
    throw malformed(option, expected, value);
  return hostsim::Vec(x, y, z);
}

void parse_args(int argc, char** argv, Options* o) {
  // The options that take a value, and what the value is.
  const std::map<std::string, const char*> takes_value = {
      {"--name", "a name"},      {"-name", "a name"},       {"--program", "a file"},  {"--catalogue", "a file"},
      {"--model", "a file"},     {"--out-model", "a file"}, {"--picture", "a file"},  {"--request", "a number"},
      {"--joint", "a number"},   {"--macro", "a number"},   {"--primary", "a number"}, {"--secondary", "a number"},
      {"--mode", "a number"},    {"--up", "three numbers x,y,z"}, {"--at", "three numbers x,y,z"},
      {"--input", "<kind>:<id>[,<id>...]"},
      {"--folder", "a folder"},  {"--summary", "a file"},  {"--all", "a folder"},   {"--samples", "a folder"},
      {"--jobs", "a number"},    {"--wait-limit", "a number of seconds"}, {"--check-record", "a file"}};
  hostsim::Request& c = o->command;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      o->help = true;
      continue;
    }
    if (a == "--check-without-clashes") {  // --check, the clash rule left out
      o->check = o->without_clashes = true;
      o->check_option = a;
      continue;
    }
    if (a == "--transcript" || a == "--list" || a == "--check") {
      (a == "--list" ? o->list : a == "--check" ? o->check : o->transcript) = true;
      if (a == "--check") o->check_option = a;
      continue;
    }
    if (a == "--full-model") {
      o->full_model = true;
      continue;
    }
    if (a == "--check-rules") {
      o->check = true;
      o->turned_copy = false;
      o->check_option = a;
      continue;
    }
    auto kind = takes_value.find(a);
    if (kind == takes_value.end()) throw UsageError{"unknown option '" + a + "'"};
    if (i + 1 >= argc) throw UsageError{a + " expects " + kind->second + ", got nothing"};
    const std::string v = argv[++i];
    // An empty value would stand for the option not given (the default link name, catalogue, folder ...).
    if (v.empty()) throw malformed(a, kind->second, v);
    if (a == "-name" || a == "--name")
      o->session.base = v;
    else if (a == "--program")
      o->session.program = v;
    else if (a == "--catalogue")
      o->catalogue = v;
    else if (a == "--model")
      o->model = v;
    else if (a == "--out-model")
      o->out_model = v;
    else if (a == "--picture")
      o->picture = v;
    else if (a == "--folder")
      o->folder = v;
    else if (a == "--summary")
      o->summary = v;
    else if (a == "--all")
      o->all = v;
    else if (a == "--samples")
      o->samples = v;
    else if (a == "--jobs")
      o->jobs = positive_number_of(a, v, "a count");
    else if (a == "--wait-limit") {
      // The process itself pauses a second as it starts.
      const int seconds = number_of(a, v);
      if (seconds < 2) throw malformed(a, "a number of seconds from 2", v);
      if (seconds > INT_MAX / 1000) throw malformed(a, "at most " + std::to_string(INT_MAX / 1000) + " seconds", v);
      o->session.wait_limit_ms = seconds * 1000;
    }
    else if (a == "--check-record")
      o->check_record = v;
    else if (a == "--request") {
      o->request = positive_number_of(a, v, "a request number");
    } else if (a == "--joint" || a == "--macro") {
      (a == "--joint" ? o->joint : o->macro) = true;
      c.kind = a == "--joint" ? hostsim::Request::Joint : hostsim::Request::Macro;
      c.number = positive_number_of(a, v, a == "--joint" ? "a joint number" : "a macro number");
    } else if (a == "--input") {
      o->macro_options.push_back(a);
      hostsim::MacroInput in;
      const size_t colon = v.find(':');
      if (colon == std::string::npos || !whole_int(v.substr(0, colon), &in.kind) ||
          !int_list(v.substr(colon + 1), &in.items) || in.items.size() > 100)
        throw malformed(a, kind->second, v);
      if (!known_input_kind(in.kind))
        throw malformed(a, "an input kind the host asks for (1, 2, 3, 4, 5, 6 or 12)", v);
      if (std::any_of(in.items.begin(), in.items.end(), [](int id) { return id < 1; }))
        throw malformed(a, "ids from 1", v);
      c.inputs.push_back(in);
    } else {
      o->joint_options.push_back(a);
      if (a == "--primary")
        c.primary = positive_number_of(a, v, "an object id");
      else if (a == "--secondary") {
        const int id = positive_number_of(a, v, "an object id");
        if (std::find(c.secondaries.begin(), c.secondaries.end(), id) != c.secondaries.end())
          throw UsageError{"--secondary " + v + ": " + part_named_twice(id, false)};
        c.secondaries.push_back(id);
      }
      else if (a == "--mode")
        c.mode = number_of(a, v);
      else if (a == "--at")
        c.at = point_of(a, v, kind->second);
      else  // --up
        c.up = direction_of(a, v, kind->second);
    }
  }
  if (o->help) return;
  if (!o->all.empty()) {
    if (!o->model.empty() || o->joint || o->macro || o->list || o->request)
      throw UsageError{"--all runs the sample models: it takes no --model, --joint, --macro, --list or --request"};
    return;
  }
  if ((o->jobs || !o->samples.empty()) && o->all.empty())
    throw UsageError{std::string(o->jobs ? "--jobs" : "--samples") + " belongs to --all"};
  if (o->joint && o->macro) throw UsageError{"--joint and --macro exclude each other"};
  // The parts a joint names are the model's: without a model there are none.
  if (o->model.empty() && !o->joint_options.empty() &&
      std::find_if(o->joint_options.begin(), o->joint_options.end(), [](const std::string& x) {
        return x == "--primary" || x == "--secondary";
      }) != o->joint_options.end())
    throw UsageError{"no model was given: --primary and --secondary name parts of a model (--model FILE)"};
  if (!o->joint && !o->joint_options.empty()) throw UsageError{o->joint_options[0] + " belongs to --joint"};
  if (!o->macro && !o->macro_options.empty()) throw UsageError{o->macro_options[0] + " belongs to --macro"};
  if (o->model.empty() && !o->macro_options.empty())
    throw UsageError{"no model was given: --input names objects or points of a model (--model FILE)"};
  if (o->joint && std::find(o->joint_options.begin(), o->joint_options.end(), "--primary") == o->joint_options.end())
    throw UsageError{"--joint needs --primary <id>"};
  // The primary among the secondaries (given before or after --primary).
  std::string twice;
  if (const int id = o->joint ? secondary_named_twice(c, &twice) : 0)
    throw UsageError{"--secondary " + std::to_string(id) + ": " + twice};
  if (o->full_model && o->out_model.empty()) throw UsageError{"--full-model belongs to --out-model"};
  if (o->list && o->request) throw UsageError{"--list and --request exclude each other"};
  // --list runs nothing: what belongs to a run would be left undone without a word.
  if (o->list) {
    const std::pair<bool, std::string> run_only[] = {
        {o->check, o->check_option},      {!o->out_model.empty(), "--out-model"},
        {!o->picture.empty(), "--picture"}, {!o->summary.empty(), "--summary"},
        {!o->folder.empty(), "--folder"},   {!o->check_record.empty(), "--check-record"}};
    for (const auto& given : run_only)
      if (given.first) throw UsageError{"--list runs nothing: it takes no " + given.second};
  }
  const char* from_model = o->list ? "--list" : o->request ? "--request" : nullptr;
  if (from_model && o->model.empty()) throw UsageError{std::string(from_model) + " needs --model"};
  if (from_model && (o->joint || o->macro))
    throw UsageError{std::string(from_model) + " and " + (o->joint ? "--joint" : "--macro") + " exclude each other"};
}

int about(hostsim::Session& session) {
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmdDeveloperAboutInfo");
  const int sizes[4] = {128, 64, 32, 128};
  for (int i = 0; i < 4; ++i) args[2 * i + 1] = hostsim::Arg::value_of(sizes[i]);
  hostsim::CallResult r = session.call("mcmdDeveloperAboutInfo", args);
  std::printf("\n--- about texts ---\n");
  if (r.replied) {
    std::printf("title:   %s\nversion: %s\ndate:    %s\nnotice:  %s\nresult:  %d\n", args[0].text().c_str(),
                args[2].text().c_str(), args[4].text().c_str(), args[6].text().c_str(), r.result);
  } else {
    std::printf("no reply\n");
  }
  return r.replied ? 0 : 1;
}

void put_bytes(hostsim::Arg& arg, const std::vector<uint8_t>& bytes) {
  arg.bytes.assign(bytes.begin(), bytes.end());
}

// The last joint object of the model with the request's number, primary and secondaries; 0 when none.
int joint_between(const hostsim::Model& model, const hostsim::Request& q) {
  int found = 0;
  for (const auto& kv : model.joints()) {
    const hostsim::Joint& j = kv.second;
    if (j.number == q.number && j.primary == q.primary && j.secondaries == q.secondaries) found = kv.first;
  }
  return found;
}

// Sends one joint or detail request (or runs the joint again, see Request::rerun): the answer and the joint
// object that holds what it made in *o.
void run_joint(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q, hostsim::RequestOutcome* o) {
  int jid = q.rerun ? joint_between(model, q) : 0;
  const bool again = jid != 0 && model.start_rerun(jid);
  if (!again) {
    hostsim::Joint j;
    j.number = q.number;
    j.primary = q.primary;
    j.secondaries = q.secondaries;
    j.name = "JOINT";
    j.up = model.plane().vector_to_global(q.up);
    jid = model.add_joint(j);
  }
  for (const auto& a : q.attributes) model.set_attribute(jid, a.first, a.second);
  if (hostsim::Joint* j = model.joint(jid)) j->params = q.records.params;
  o->object = jid;
  o->rerun = again;
  std::vector<hostsim::Arg> args = hostsim::served_args("jcmd_run_standard_joint");
  if (args.size() != 8) return;
  put_bytes(args[0], hostsim::joint_request_record(*model.joint(jid), q.up));
  args[1] = hostsim::Arg::value_of(static_cast<int32_t>(q.number));
  args[2] = hostsim::Arg::value_of(static_cast<int32_t>(q.mode));
  put_bytes(args[3], q.records.params.empty() ? hostsim::unset_joint_parameters() : q.records.params);
  std::vector<uint8_t> bolts = q.records.bolts;
  if (bolts.empty())
    for (int i = 0; i < 10; ++i) {
      std::vector<uint8_t> one = hostsim::unset_screw_parameters();
      bolts.insert(bolts.end(), one.begin(), one.end());
    }
  put_bytes(args[4], bolts);
  put_bytes(args[5], q.records.weld.empty() ? hostsim::unset_weld_parameters() : q.records.weld);
  const hostsim::Vec at = model.plane().to_local(q.at);
  const double up[3] = {q.up.x, q.up.y, q.up.z}, ref[3] = {at.x, at.y, at.z};
  args[6] = hostsim::Arg::pointer(up, sizeof up);
  args[7] = hostsim::Arg::pointer(ref, sizeof ref);
  model.push_running_joint(jid);
  hostsim::CallResult r = session.call("jcmd_run_standard_joint", args);
  model.pop_running_joint();
  if (again) model.end_rerun();
  // As a host does: a request the process never answered (ended after the wait limit, or gone) failed.
  if (!r.replied) model.set_joint_status(jid, 2);
  o->replied = r.replied;
  o->result = r.result;
  model.log("jcmd_run_standard_joint " + std::to_string(q.number) + " result " + std::to_string(r.result));
}

// Sends one macro request: the answer and the macro object in *o.
void run_macro(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q, hostsim::RequestOutcome* o) {
  if (!q.inputs.empty()) model.macro_inputs() = q.inputs;
  hostsim::Joint holder;  // the macro object: holder of its attributes and of what it makes
  holder.number = q.number;
  holder.name = "MACRO";
  int mid = model.add_joint(holder);
  for (const auto& a : q.attributes) model.set_attribute(mid, a.first, a.second);
  o->object = mid;
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  if (args.size() != 1) return;
  put_bytes(args[0], hostsim::macro_request_record(mid, q.number));
  model.push_running_joint(mid);
  hostsim::CallResult r = session.call("mcmd_run_macro", args);
  model.pop_running_joint();
  if (!r.replied) model.set_joint_status(mid, 2);
  o->replied = r.replied;
  o->result = r.result;
  model.log("mcmd_run_macro " + std::to_string(q.number) + " result " + std::to_string(r.result));
}

// Sends the inquiry of one object: the answer and the inquiry text it added.
void run_inquiry(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q, hostsim::RequestOutcome* o) {
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_inquire_object_info");
  if (args.size() != 2) return;
  const int type = model.object_type(q.number);
  args[0] = hostsim::Arg::value_of(static_cast<int32_t>(q.number));
  args[1] = hostsim::Arg::value_of(static_cast<int32_t>(type));
  const size_t shown = model.info_text().size();
  hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
  o->replied = r.replied;
  o->result = r.result;
  o->inquiry.assign(model.info_text().begin() + static_cast<long>(std::min(shown, model.info_text().size())),
                    model.info_text().end());
  model.log("mcmd_inquire_object_info " + std::to_string(q.number) + " result " + std::to_string(r.result));
}

std::string requests_text(size_t n) { return std::to_string(n) + (n == 1 ? " request" : " requests"); }

// The first object a request names that the model does not hold ("primary" or "secondary" of a joint, the
// "object" of an inquiry, an "input K:IDS" of a macro, and its id); an empty role when the model holds them all.
struct MissingPart {
  std::string role;
  int id = 0;
  std::string what = "object";  // what the model lacks: an "object", or a "point" of a point input
};
MissingPart missing_part(const hostsim::Model& model, const hostsim::Request& q) {
  if (q.kind == hostsim::Request::Inquire && !model.object_type(q.number)) return {"object", q.number};
  // A macro's inputs: kinds 4 and 5 list objects, the others points.
  for (const hostsim::MacroInput& in : q.inputs)
    for (int id : in.items) {
      const bool objects = in.kind == 4 || in.kind == 5;
      if (objects ? !model.object_type(id) : !model.points().count(id))
        return {"input " + std::to_string(in.kind) + ":" + hostsim::ids_text(in.items), id,
                objects ? "object" : "point"};
    }
  if (q.kind != hostsim::Request::Joint) return {};
  if (!model.object_type(q.primary)) return {"primary", q.primary};
  for (int id : q.secondaries)
    if (!model.object_type(id)) return {"secondary", id};
  return {};
}

// The line the process prints when a request names no entry of its joint, detail or macro tables.
std::string no_entry_line(const hostsim::Request& q) {
  if (q.kind == hostsim::Request::Macro)
    return q.number < 10000000 ? "Illegal system macro number " + std::to_string(q.number)
                               : "Macro " + std::to_string(q.number) + " not found";
  const int n = q.number % 10000000;
  return n > 1000 ? "Detail error: Unknown detail type " + std::to_string(n - 1000)
                  : "Joint error: Unknown joint type " + std::to_string(n);
}

// True when the process's output holds line (not as the start of a longer number).
bool process_said(const std::string& output, const std::string& line) {
  for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) {
    const size_t end = at + line.size();
    if (end == output.size() || !std::isdigit(static_cast<unsigned char>(output[end]))) return true;
  }
  return false;
}

// A file the run writes (--out-model, --picture): checked before the process starts, replaced only when whole. A
// name the user gave follows a link there to the file it names; a name hostsim made from it (a numbered picture)
// replaces a link there itself.
struct Output {
  std::string what, path;
  std::unique_ptr<PlatFileReplacement> file;
};

Output output(const std::string& what, const std::string& path,
              PlatFileReplacement::Named named = PlatFileReplacement::Named::kByUser) {
  return {what, path, path.empty() ? nullptr : std::make_unique<PlatFileReplacement>(path, named)};
}

// Says on standard error why the output cannot be written; false.
bool cannot_write(const Output& out) {
  std::fprintf(stderr, "hostsim: cannot write %s %s: %s\n", out.what.c_str(), out.path.c_str(),
               out.file->error().c_str());
  return false;
}

// Writes the output through write; false, with the reason on standard error, when it could not.
bool save(Output& out, const std::function<void(std::ostream&)>& write) {
  if (!out.file) return true;
  if (!out.file->write(write)) return cannot_write(out);
  std::printf("%s written to %s\n", out.what.c_str(), out.path.c_str());
  return true;
}

// Says on standard error what hostsim removed from the run folder as left by whom.
void say_removed(const char* by, const std::string& folder, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += " " + name;
  std::fprintf(stderr, "hostsim: removed what %s left in %s:%s\n", by, folder.c_str(), list.c_str());
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "hostsim: %s\nusage: hostsim [options]; hostsim --help describes them\n", message.c_str());
  return 2;
}

// The picture of request k of n: the file itself for one request, else its name with ".k" before the extension.
// A folder (one that exists, or a name ending in a separator) holds the pictures, named after the model (stem):
// DIR/stem.svg for one request, DIR/stem.k.svg for several.
std::string picture_of(const std::string& path, size_t k, size_t n, const std::string& stem) {
  if (path.empty()) return path;
  plat_stat_s st;
  const bool separator = path.back() == '/' || path.back() == '\\';
  if (separator || (plat_stat(path.c_str(), &st) == 0 && (st.mode & PLAT_S_IFDIR)))
    return picture_of((separator ? path : path + "/") + stem + ".svg", k, n, stem);
  if (n <= 1) return path;
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return has_ext ? path.substr(0, dot) + "." + std::to_string(k) + path.substr(dot)
                 : path + "." + std::to_string(k);
}

// The part of a process output file written since a request began.
std::string output_since(const std::string& whole, size_t* seen) {
  const std::string part = whole.size() > *seen ? whole.substr(*seen) : std::string();
  *seen = whole.size();
  return part;
}

// The model's name for the console and the summary: its file's name without folder and extension.
std::string model_stem(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Waits until the process has printed its start-up (the link's last start-up line, "SharedPtr ...", is out; at
// most 5 s, while it runs), so that what follows is the first request's.
void wait_for_start_up(hostsim::Session& session) {
  for (int waited = 0; waited < 5000 && session.running(); waited += 10) {
    if (session.process_stdout().find("SharedPtr ") != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The request's exit status as the whole run's would be for it alone: 0 answered, 1 no answer, 3 no such entry.
int request_status(const hostsim::RequestOutcome& o) { return !o.replied ? 1 : o.no_entry ? 3 : 0; }

}  // namespace

int main(int argc, char** argv) {
  hostsim::keep_freed_memory_at_hand();
  // A run ended by SIGINT, SIGTERM or SIGHUP still removes its link objects and temporary folder.
  plat_cleanup_on_termination_signals();
  Options o;
  try {
    parse_args(argc, argv, &o);
  } catch (const UsageError& e) {
    return usage_error(e.message);
  }
  if (o.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (!o.all.empty()) {
    hostsim::SweepOptions sweep;
    sweep.out_dir = o.all;
    sweep.samples = o.samples;
    sweep.jobs = o.jobs;
    sweep.catalogue = o.catalogue;
    sweep.program = o.session.program;
    return hostsim::run_all_samples(sweep);
  }
  hostsim::ProfileCatalogue catalogue;
  std::string err;
  const std::string cat_path =
      o.catalogue.empty()
          ? hostsim::data_path_or_error("testdata/hostsim/profiles.txt", "the profile catalogue", "--catalogue FILE", &err)
          : o.catalogue;
  if (cat_path.empty() || !catalogue.load(cat_path, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  hostsim::Model model(&catalogue);
  std::vector<std::string> warnings;
  if (!o.model.empty() && !hostsim::load_model_file(o.model, &model, &err, &warnings)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  for (const std::string& w : hostsim::missing_data_folders(model)) warnings.push_back(w);
  for (const std::string& w : warnings) std::fprintf(stderr, "hostsim: warning: %s\n", w.c_str());

  // What runs: the command line's request, the model's K-th, or all the model's.
  const std::vector<hostsim::Request>& named = model.requests();
  if (o.list) {
    std::printf("%s names %s\n", o.model.c_str(), requests_text(named.size()).c_str());
    for (size_t k = 0; k < named.size(); ++k) std::printf("%zu. %s\n", k + 1, hostsim::describe(named[k]).c_str());
    return 0;
  }
  std::vector<hostsim::Request> runs;
  std::vector<size_t> numbers;  // each run's number among the model's requests (from 1)
  if (o.joint || o.macro) {
    runs.push_back(o.command);
    numbers.push_back(1);
  } else if (o.request > static_cast<int>(named.size())) {
    return usage_error("--request " + std::to_string(o.request) + ": " + o.model + " names " +
                       requests_text(named.size()));
  } else if (o.request) {
    runs.push_back(named[o.request - 1]);
    numbers.push_back(static_cast<size_t>(o.request));
  } else {
    runs = named;
    for (size_t k = 0; k < runs.size(); ++k) numbers.push_back(k + 1);
  }
  // Every part a run names is in the model before the process starts.
  for (size_t k = 0; k < runs.size(); ++k) {
    const MissingPart missing = missing_part(model, runs[k]);
    if (missing.role.empty()) continue;
    // "primary 9999", or "input 4:1001,9999" naming the whole input.
    const std::string named = missing.role.rfind("input ", 0) == 0 ? missing.role
                                                                   : missing.role + " " + std::to_string(missing.id);
    const std::string which = o.joint || o.macro ? "--" + named : "request " + std::to_string(numbers[k]) + ": " + named;
    return usage_error(which + ": the model holds no " + missing.what + " " + std::to_string(missing.id));
  }
  // Each part once in a joint the model asks for, as on the command line: a part named twice would be fitted and
  // bolted twice, and the joint would make what cannot be.
  for (size_t k = 0; k < runs.size(); ++k) {
    std::string why;
    const int twice = runs[k].kind == hostsim::Request::Joint ? secondary_named_twice(runs[k], &why) : 0;
    if (twice)
      return usage_error("request " + std::to_string(numbers[k]) + ": secondary " + std::to_string(twice) + ": " + why);
  }
  // The process: the one given, else the one the model is made for.
  hostsim::SessionOptions session_options = o.session;
  std::string program_name = "joints";
  if (!o.session.program.empty()) {
    program_name = o.session.program;
  } else if (model.program() == "joints_harness") {
    program_name = model.program();
    session_options.program = hostsim::harness_program();
    if (!runs.empty() && !plat_is_executable(session_options.program.c_str())) {
      std::fprintf(stderr,
                   "hostsim: %s is made for the joints harness, the test build of the process, which is not at %s: "
                   "build it (cmake --build build --target joints_harness) or give --program\n",
                   o.model.c_str(), session_options.program.c_str());
      return 1;
    }
  }
  // What the run writes can be written: found out before the process starts, not after the run.
  Output model_out = output("model", o.out_model);
  std::vector<Output> pictures;
  if (!o.picture.empty())
    for (size_t k = 0; k < std::max<size_t>(runs.size(), 1); ++k) {
      // A name hostsim makes itself (numbered, or inside a folder the user named) replaces a link planted there;
      // the one name the user gave is written as given.
      const std::string path = picture_of(o.picture, k + 1, runs.size(),
                                          o.model.empty() ? "request" : model_stem(o.model));
      pictures.push_back(output("picture", path,
                                path != o.picture ? PlatFileReplacement::Named::kInFolder
                                                  : PlatFileReplacement::Named::kByUser));
    }
  for (const Output* out : {&model_out})
    if (out->file && !out->file->ready()) return cannot_write(*out), 1;
  for (const Output& out : pictures)
    if (!out.file->ready()) return cannot_write(out), 1;
  // The files written at the end whose targets the safe writer does not hold from here: --summary appended to, and
  // --check-record, written whole through the safe writer once the run is done.
  for (const auto& named : {std::make_pair("the summary", &o.summary), std::make_pair("the check record", &o.check_record)}) {
    const std::string why = named.second->empty() ? std::string() : hostsim::why_output_unwritable(*named.second);
    if (!why.empty()) {
      std::fprintf(stderr, "hostsim: cannot write %s %s: %s\n", named.first, named.second->c_str(), why.c_str());
      return 1;
    }
  }
  // A big model's picture is drawn on kept threads: started now, while the run goes on, not when it is drawn.
  if (!pictures.empty() && model.parts().size() > hostsim::kOutlinePartsAbove) hostsim::WorkerPool::shared();
  // The folder the run writes into; the model's own folder copied in, the model answering the run's folder.
  hostsim::RunFolder folder;
  const std::string given_folder = model.folder();
  // Every text the process is handed in a fixed field fits it whole, the folder it writes into among them: a cut
  // folder would have it write into another folder. Told before anything is made or the process starts.
  auto answers_fit = [&model](const std::string& run_folder) {
    const std::string kept = model.folder();
    if (!run_folder.empty()) model.set_folder(run_folder);
    const std::string why = hostsim::answer_not_fitting(model);
    model.set_folder(kept);
    if (!why.empty()) std::fprintf(stderr, "hostsim: %s\n", why.c_str());
    return why.empty();
  };
  if (!answers_fit(o.folder.empty() ? std::string() : hostsim::RunFolder::full_path(o.folder))) return 1;
  if (!runs.empty()) {
    if (!folder.open(o.folder, model_stem(o.model.empty() ? "run" : o.model), &err)) {
      std::fprintf(stderr, "hostsim: %s\n", err.c_str());
      return 1;
    }
    say_removed("an ended run", folder.path(), folder.remove_leftovers());
    if (!given_folder.empty() &&
        !folder.copy_missing_from(plat_system_path(model.resolved_folder(given_folder).c_str()), &err)) {
      std::fprintf(stderr, "hostsim: %s\n", err.c_str());
      folder.remove_if_nothing_written();
      return 1;
    }
    if (!answers_fit(folder.path())) {
      folder.remove_if_nothing_written();
      return 1;
    }
    model.set_folder(folder.path());
    session_options.working_dir = folder.path();
    if (!folder.made_by_hostsim() && folder.made_here())
      std::printf("made folder %s for what the run writes\n", folder.path().c_str());
  } else if (!o.folder.empty()) {
    model.set_folder(o.folder);
  }
  if (!o.model.empty())
    std::printf("model %s: %zu parts, %zu variables, %zu joint attribute sets, %s, program %s\n", o.model.c_str(),
                model.parts().size(), model.variables().size(), model.joint_attr_sets().size(),
                requests_text(named.size()).c_str(), program_name.c_str());

  // --check: the turned copy runs beside this run; --check-record: what each request made, for the run that
  // checks.
  std::unique_ptr<hostsim::RunCheck> check;
  if (o.check || !o.check_record.empty()) check = std::make_unique<hostsim::RunCheck>(o.check, !o.without_clashes);
  if (o.check && o.turned_copy && !runs.empty()) {
    hostsim::RunCheck::Copy copy{plat_program_path(), o.session.program, cat_path, o.session.base == "joints" ? "" : o.session.base};
    if (o.session.wait_limit_ms != hostsim::kDefaultWaitLimitMs) copy.wait_limit_seconds = o.session.wait_limit_ms / 1000;
    if (!check->start_turned_copy(model, runs, copy, &err)) {
      std::fprintf(stderr, "hostsim: --check: %s\n", err.c_str());
      return 1;
    }
  }

  if (runs.empty())
    for (const auto& t : kHostAboutTexts)
      if (!model.translation(t.group, t.key)) model.set_translation(t.group, t.key, t.text);

  std::map<std::string, int> not_modelled;
  // The exchange is kept only when it is printed: a long run would otherwise
  // hold every message it ever sent.
  session_options.keep_transcript = o.transcript || runs.empty();
  hostsim::Session session(session_options);
  // Sub-joints, joint objects and other applications' joints go through the joint host.
  hostsim::JointHost joints(model, session);
  joints.keep_events(false);  // nothing here reads the log, and a long run would grow it by a line a call
  // Part creation and shaping, plate prefixes and host variables go through the part host.
  hostsim::PartCreationHost parts(&model);
  // Attributes, messages and the project; weld records; the selection, relations and macro input; the part
  // record with its masked modification.
  hostsim::AttributeHost attributes(&model);
  hostsim::WeldHost welds(&model);
  hostsim::SelectionHost selection(&model);
  hostsim::PartModifyHost modify(&model, [&parts](const std::string& p) { return parts.resolve_profile(p); });
  hostsim::Responder answer = hostsim::table_responder(joints.responder(attributes.responder(welds.responder(
      selection.responder(modify.responder(parts.responder(hostsim::model_responder(&model))))))));
  session.set_responder([&](hostsim::HostCall& call, hostsim::HostReply& reply) {
    bool known = answer(call, reply);
    if (!known) ++not_modelled[call.name];
    return known;
  });
  if (!session.start()) return 1;

  int rc = 0;
  bool no_entry = false;
  size_t out_seen = 0, err_seen = 0;
  // What the process printed before the first request: its start-up.
  std::fflush(stdout);
  const std::string model_name = o.model.empty() ? "(command line)" : model_stem(o.model);
  std::vector<hostsim::SummaryRow> rows;
  for (size_t k = 0; k < runs.size(); ++k) {
    const hostsim::Request& q = runs[k];
    if (k == 0) {
      wait_for_start_up(session);
      const std::string start = output_since(session.process_stdout(), &out_seen);
      if (!start.empty()) std::printf("\n--- process start-up ---\n%s", start.c_str());
    }
    std::printf("\n--- request %zu of %zu: %s ---\n", k + 1, runs.size(), hostsim::describe(q).c_str());
    std::fflush(stdout);
    hostsim::RequestOutcome outcome;
    outcome.index = numbers[k];
    outcome.request = q;
    outcome.program = program_name;
    const size_t logged = model.messages().size(), refused = parts.refusals().size(),
                 forwarded = model.forwarded_joints().size();
    const hostsim::RunFolder::Listing before = folder.list();
    joints.set_host_joint_result(q.host_joint_result);
    if (check) check->before_request(model);
    const std::map<int, std::vector<int>> groups_before = hostsim::group_parts(model);
    if (q.kind == hostsim::Request::Joint)
      run_joint(session, model, q, &outcome);
    else if (q.kind == hostsim::Request::Macro)
      run_macro(session, model, q, &outcome);
    else
      run_inquiry(session, model, q, &outcome);
    if (check) check->after_request(model, q, outcome.object, static_cast<int>(numbers[k]));
    const std::string said = output_since(session.process_stdout(), &out_seen);
    const std::string errors = output_since(session.process_stderr(), &err_seen);
    outcome.log.assign(model.messages().begin() + static_cast<long>(logged), model.messages().end());
    for (size_t i = refused; i < parts.refusals().size(); ++i) outcome.refusals.push_back(parts.refusals()[i]);
    for (const std::string& line : outcome.log)
      if (line.rfind("hostsim: ", 0) == 0) outcome.refusals.push_back(line.substr(9));
    outcome.files = folder.changed_since(before);
    outcome.joined = hostsim::groups_joined(groups_before, model);
    for (size_t i = forwarded; i < model.forwarded_joints().size(); ++i)
      outcome.forwarded.push_back(model.forwarded_joints()[i].number);
    outcome.output = said;
    outcome.errors = errors;
    outcome.no_entry = outcome.replied && process_said(said, no_entry_line(q));

    std::fputs(said.c_str(), stdout);
    if (!errors.empty()) std::printf("--- process errors ---\n%s", errors.c_str());
    if (q.kind == hostsim::Request::Inquire) {
      std::printf("inquiry of object %d (type %d): %s, result %d\n--- inquiry text ---\n", q.number,
                  model.object_type(q.number), outcome.replied ? "answered" : "no answer", outcome.result);
      for (const std::string& line : outcome.inquiry) std::printf("%s\n", line.c_str());
    } else {
      std::printf("%s\n", hostsim::answer_line(model, outcome, model.macro_inputs().size()).c_str());
    }
    for (const std::string& line : hostsim::report_lines(model, outcome)) std::printf("  %s\n", line.c_str());
    if (outcome.no_entry) {
      no_entry = true;
      const std::string which =
          (runs.size() > 1 ? "request " + std::to_string(k + 1) + ", " : std::string()) + hostsim::request_name(q);
      std::fprintf(stderr, "hostsim: %s: the process answered 0: no such entry\n", which.c_str());
    }
    hostsim::SummaryRow row;
    row.model = model_name;
    row.request = outcome.index;
    row.title = hostsim::describe(q);
    row.exit_status = request_status(outcome);
    row.joint_status = hostsim::run_status(model, outcome);
    row.made = hostsim::objects_made(model, outcome.object).size();
    row.files = outcome.files.size();
    for (const std::string& line : hostsim::notes(model, outcome))
      row.messages += (row.messages.empty() ? "" : "; ") + line;
    row.why = hostsim::why_nothing(model, outcome);
    row.explained = hostsim::nothing_explained(model, outcome);
    row.picture = pictures.empty() ? std::string() : pictures[k].path;
    if (!pictures.empty()) {
      const std::vector<int> made_by = {outcome.object};
      const std::string title = (runs.size() > 1 ? model_name + ", request " + std::to_string(outcome.index) + ": "
                                                 : std::string()) + hostsim::describe(q);
      // A failed request's picture says so under its title, with why (its messages, or why it made nothing).
      std::string failure;
      if (row.joint_status == 2 || !outcome.replied)
        failure = (outcome.replied ? "status 2" : "no answer") +
                  (row.why.empty() ? (row.messages.empty() ? std::string() : ": " + row.messages) : ": " + row.why);
      if (!save(pictures[k], [&](std::ostream& out) { hostsim::write_model_svg(model, title, out, made_by, failure); }))
        rc = 1;
    }
    rows.push_back(row);
    std::fflush(stdout);
    if (!outcome.replied) {
      rc = 1;
      const std::string which =
          (runs.size() > 1 ? "request " + std::to_string(k + 1) + ", " : std::string()) + hostsim::request_name(q);
      std::fprintf(stderr, "hostsim: %s: the process gave no answer\n", which.c_str());
      // The process no longer answers: the requests after this one are never run, and say so with why.
      const std::string why = "the process gave no answer to request " + std::to_string(outcome.index) +
                              ", so hostsim ran none after it";
      for (size_t later = k + 1; later < runs.size(); ++later) {
        std::printf("\n--- request %zu of %zu: %s ---\n  not run: %s\n", later + 1, runs.size(),
                    hostsim::describe(runs[later]).c_str(), why.c_str());
        hostsim::SummaryRow skipped;
        skipped.model = model_name;
        skipped.request = numbers[later];
        skipped.title = hostsim::describe(runs[later]);
        skipped.exit_status = hostsim::kNotRun;
        skipped.why = why;
        rows.push_back(skipped);
      }
      break;
    }
  }
  if (runs.empty()) rc = about(session);
  int status = session.stop();

  if (o.transcript || runs.empty()) {
    std::printf("\n--- exchange ---\n");
    for (const hostsim::TranscriptEntry& e : session.transcript()) std::printf("%s", hostsim_describe(e).c_str());
  }
  const std::string rest = output_since(session.process_stdout(), &out_seen);
  if (!rest.empty()) std::printf("\n--- process %s ---\n%s", runs.empty() ? "output" : "end", rest.c_str());
  const std::string perr = output_since(session.process_stderr(), &err_seen);
  if (!perr.empty()) std::printf("--- process errors ---\n%s", perr.c_str());
  if (!not_modelled.empty()) {
    std::printf("--- host commands not modelled ---\n");
    for (const auto& kv : not_modelled) std::printf("%s x%d\n", kv.first.c_str(), kv.second);
  }
  // The process's own, which hostsim's exit status (--help) does not follow: a process that ended well may have
  // answered no request.
  std::printf("--- the process's exit status: %d ---\n", status);

  if (!runs.empty()) {
    if (folder.remove_if_nothing_written()) {
    } else if (!folder.list().empty()) {
      std::printf("files the run wrote are in %s\n", folder.path().c_str());
    }
  }
  model.set_folder(given_folder);
  if (!save(model_out, [&model, &o](std::ostream& out) {
        hostsim::write_model_json(model, out, hostsim::host_folder_of_file(o.out_model),
                                  o.full_model ? hostsim::ModelFileForm::full : hostsim::ModelFileForm::needed);
      }))
    rc = 1;
  if (runs.empty() && !pictures.empty() &&
      !save(pictures[0], [&](std::ostream& out) { hostsim::write_model_svg(model, "model", out, {}); }))
    rc = 1;
  if (!o.summary.empty() && !hostsim::append_summary_rows(o.summary, rows, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    rc = 1;
  }
  // A run that fails says why on standard error, as the other failures above do: the turned copy of --check reports
  // its last error line.
  if (status != 0) std::fprintf(stderr, "hostsim: the process ended with status %d\n", status);
  if (rc != 0 || status != 0) return 1;
  if (check && !o.check_record.empty() && !check->write_records(o.check_record, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  const int run_status = no_entry ? 3 : 0;
  const int check_status = o.check && !runs.empty() ? check->finish(model, run_status) : 0;
  return run_status ? run_status : check_status;
}
