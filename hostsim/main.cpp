// hostsim: the stand-in host. Loads a model, starts the process, runs joint, detail and macro requests (given on
// the command line or named by the model file) through the served commands while its model answers the process's
// host calls, and writes the resulting model and a picture. Without a request it asks the process for its about
// texts and prints the exchange. `hostsim --help` describes the options.
#include <algorithm>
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
#include "hostsim/model.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/weld_host.h"
#include "hostsim/part_creation.h"
#include "hostsim/model_svg.h"
#include "platform/child_process.h"
#include "platform/exit_cleanup.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"

namespace {

const char kHelp[] =
    "usage: hostsim [options]\n"
    "\n"
    "The stand-in host: loads a model, starts the joints process, sends it requests through its served\n"
    "commands while the model answers the process's host calls, and writes the model after the run and a\n"
    "picture of it.\n"
    "\n"
    "What is run:\n"
    "  --model M                 the requests that M names (\"requests\", see hostsim/model_json.h), one after\n"
    "                            another, each on the model as the one before left it (a model that names\n"
    "                            none runs as with none of these); an inquiry of an object prints the\n"
    "                            inquiry text the process adds\n"
    "  --model M --list          prints M's requests, numbered from 1, and runs nothing\n"
    "  --model M --request K     the K-th request of M alone\n"
    "  --joint N --primary ID    one joint or detail request: N = prefix x 10,000,000 + n, where n above 1000\n"
    "                            asks for detail n - 1000; with --secondary, --mode, --up and --at\n"
    "  --macro N                 one macro request (N = prefix x 10,000,000 + n), with --input\n"
    "  none of these             asks the process for its about texts and prints the exchange\n"
    "\n"
    "Options:\n"
    "  --name BASE               the link name the process is started with (default joints; also -name)\n"
    "  --program FILE            the process to start (default joints beside hostsim)\n"
    "  --catalogue FILE          the profile catalogue (default testdata/hostsim/profiles.txt)\n"
    "  --model FILE              the model to load (format: hostsim/model_json.h)\n"
    "  --folder DIR              the model folder the host names (ucmd_get_database_directory; default none)\n"
    "  --list, --request K       see above\n"
    "  --joint N, --macro N      see above\n"
    "  --primary ID              the joint's primary part (required with --joint)\n"
    "  --secondary ID            a secondary part, repeatable, in order\n"
    "  --mode MODE               1: one bolt record (default), 9: the bolt list, any other: two bolt records\n"
    "  --up X,Y,Z                the joint's up direction in the work plane (default 0,0,1000)\n"
    "  --at X,Y,Z                the request's reference point, global (default 0,0,0): where a detail is\n"
    "                            made\n"
    "  --input KIND:ID[,ID...]   a macro input, repeatable, asked for in this order; KIND as the host's:\n"
    "                            1 one picked point, 2 two points, 3, 6 and 12 point lists (point object\n"
    "                            ids), 4 and 5 object lists (at most 100 ids)\n"
    "  --out-model FILE          writes the model after the run (JSON, the format it was read in)\n"
    "  --picture FILE            writes a picture (SVG): four views of the model and a close-up of what the\n"
    "                            run made\n"
    "                            (both are checked before the run and replace their file only when complete;\n"
    "                            --out-model may name the --model file)\n"
    "  --check                   checks what each request made or changed (every bolt's shaft through every\n"
    "                            part its group lists, every made part within 1 mm of a part it connects,\n"
    "                            welds between parts that touch) and runs the same requests on the model\n"
    "                            turned 37 degrees about the vertical and moved 12000, -7000 in plan, which\n"
    "                            must make the same connection and messages; prints every finding under\n"
    "                            \"--- check ---\" (rules: hostsim/host_conventions.h section 10)\n"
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
    "detail or macro; 4 when --check found a fault (and none of the above holds).\n";

static_assert(hostsim::kDefaultWaitLimitMs == 60000, "--help names the default wait limit");

struct Options {
  hostsim::SessionOptions session;
  std::string catalogue, model, out_model, picture, folder, check_record;
  bool transcript = false, list = false, help = false, check = false;
  int request = 0;  // --request K, from 1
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
      {"--folder", "a folder"},  {"--wait-limit", "a number of seconds"}, {"--check-record", "a file"}};
  hostsim::Request& c = o->command;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      o->help = true;
      continue;
    }
    if (a == "--transcript" || a == "--list" || a == "--check") {
      (a == "--list" ? o->list : a == "--check" ? o->check : o->transcript) = true;
      continue;
    }
    auto kind = takes_value.find(a);
    if (kind == takes_value.end()) throw UsageError{"unknown option '" + a + "'"};
    if (i + 1 >= argc) throw UsageError{a + " expects " + kind->second + ", got nothing"};
    const std::string v = argv[++i];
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
      if (std::any_of(in.items.begin(), in.items.end(), [](int id) { return id < 1; }))
        throw malformed(a, "ids from 1", v);
      c.inputs.push_back(in);
    } else {
      o->joint_options.push_back(a);
      if (a == "--primary")
        c.primary = positive_number_of(a, v, "an object id");
      else if (a == "--secondary")
        c.secondaries.push_back(positive_number_of(a, v, "an object id"));
      else if (a == "--mode")
        c.mode = number_of(a, v);
      else if (a == "--at")
        c.at = point_of(a, v, kind->second);
      else  // --up
        c.up = direction_of(a, v, kind->second);
    }
  }
  if (o->help) return;
  if (o->joint && o->macro) throw UsageError{"--joint and --macro exclude each other"};
  if (!o->joint && !o->joint_options.empty()) throw UsageError{o->joint_options[0] + " belongs to --joint"};
  if (!o->macro && !o->macro_options.empty()) throw UsageError{o->macro_options[0] + " belongs to --macro"};
  if (o->joint && std::find(o->joint_options.begin(), o->joint_options.end(), "--primary") == o->joint_options.end())
    throw UsageError{"--joint needs --primary <id>"};
  if (o->list && o->request) throw UsageError{"--list and --request exclude each other"};
  const char* from_model = o->list ? "--list" : o->request ? "--request" : nullptr;
  if (from_model && o->model.empty()) throw UsageError{std::string(from_model) + " needs --model"};
  if (from_model && (o->joint || o->macro))
    throw UsageError{std::string(from_model) + " and " + (o->joint ? "--joint" : "--macro") + " exclude each other"};
}

std::string exe_dir() {
  const std::string dir = plat_program_folder();
  return dir.empty() ? "." : dir;
}

// The catalogue beside the sources: QZ_SOURCE_DIR, else two folders above the program (build/bin), else here.
std::string default_catalogue() {
  const std::string rel = "/testdata/hostsim/profiles.txt";
  std::vector<std::string> tries;
  if (const char* d = std::getenv("QZ_SOURCE_DIR")) tries.push_back(d + rel);
  tries.push_back(exe_dir() + "/../.." + rel);
  tries.push_back("." + rel);
  for (const std::string& t : tries)
    if (plat_access(t.c_str(), 4) == 0) return t;
  return tries.back();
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

// Sends one joint or detail request (or runs the joint again, see Request::rerun); the id of the joint object
// that holds what it made in *object.
int run_joint(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q, int* object) {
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
  *object = jid;
  std::vector<hostsim::Arg> args = hostsim::served_args("jcmd_run_standard_joint");
  if (args.size() != 8) return 1;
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
  std::printf("joint %d (id %d%s, mode %d, primary %d, %zu secondaries): %s, result %d, made %zu objects\n",
              q.number, jid, again ? ", run again" : "", q.mode, q.primary, q.secondaries.size(),
              r.replied ? "answered" : "no answer", r.result, model.joint(jid)->created.size());
  model.log("jcmd_run_standard_joint " + std::to_string(q.number) + " result " + std::to_string(r.result));
  return r.replied ? 0 : 1;
}

// Sends one macro request; the id of the macro object in *object.
int run_macro(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q, int* object) {
  if (!q.inputs.empty()) model.macro_inputs() = q.inputs;
  hostsim::Joint holder;  // the macro object: holder of its attributes and of what it makes
  holder.number = q.number;
  holder.name = "MACRO";
  int mid = model.add_joint(holder);
  for (const auto& a : q.attributes) model.set_attribute(mid, a.first, a.second);
  *object = mid;
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  if (args.size() != 1) return 1;
  put_bytes(args[0], hostsim::macro_request_record(mid, q.number));
  model.push_running_joint(mid);
  hostsim::CallResult r = session.call("mcmd_run_macro", args);
  model.pop_running_joint();
  std::printf("macro %d (object %d, %zu inputs): %s, result %d, made %zu objects\n", q.number, mid,
              model.macro_inputs().size(), r.replied ? "answered" : "no answer", r.result,
              model.joint(mid)->created.size());
  model.log("mcmd_run_macro " + std::to_string(q.number) + " result " + std::to_string(r.result));
  return r.replied ? 0 : 1;
}

// Sends the inquiry of one object and prints the inquiry text it added.
int run_inquiry(hostsim::Session& session, hostsim::Model& model, const hostsim::Request& q) {
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_inquire_object_info");
  if (args.size() != 2) return 1;
  const int type = model.object_type(q.number);
  args[0] = hostsim::Arg::value_of(static_cast<int32_t>(q.number));
  args[1] = hostsim::Arg::value_of(static_cast<int32_t>(type));
  const size_t shown = model.info_text().size();
  hostsim::CallResult r = session.call("mcmd_inquire_object_info", args);
  std::printf("inquiry of object %d (type %d): %s, result %d\n--- inquiry text ---\n", q.number, type,
              r.replied ? "answered" : "no answer", r.result);
  for (size_t i = shown; i < model.info_text().size(); ++i) std::printf("%s\n", model.info_text()[i].c_str());
  model.log("mcmd_inquire_object_info " + std::to_string(q.number) + " result " + std::to_string(r.result));
  return r.replied ? 0 : 1;
}

std::string requests_text(size_t n) { return std::to_string(n) + (n == 1 ? " request" : " requests"); }

std::string ids_text(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return s;
}

// "joint N", "detail D (N)", "macro N" or "inquiry of object N".
std::string request_name(const hostsim::Request& q) {
  if (q.kind == hostsim::Request::Inquire) return "inquiry of object " + std::to_string(q.number);
  if (q.kind == hostsim::Request::Macro) return "macro " + std::to_string(q.number);
  const int n = q.number % 10000000;
  return n > 1000 ? "detail " + std::to_string(n - 1000) + " (" + std::to_string(q.number) + ")"
                  : "joint " + std::to_string(q.number);
}

// One line of --list: the request, its parts or inputs, its title.
std::string describe(const hostsim::Request& q) {
  std::string s = request_name(q);
  if (q.kind == hostsim::Request::Macro) {
    for (size_t i = 0; i < q.inputs.size(); ++i)
      s += (i ? " " : ", inputs ") + std::to_string(q.inputs[i].kind) + ":" + ids_text(q.inputs[i].items);
  } else if (q.kind == hostsim::Request::Joint) {
    s += ", primary " + std::to_string(q.primary);
    if (!q.secondaries.empty()) s += ", secondaries " + ids_text(q.secondaries);
    s += ", mode " + std::to_string(q.mode);
  }
  return q.title.empty() ? s : s + ": " + q.title;
}

// The first object a request names that the model does not hold ("primary" or "secondary" of a joint, the
// "object" of an inquiry, and its id); an empty role when the model holds them all.
struct MissingPart {
  std::string role;
  int id = 0;
};
MissingPart missing_part(const hostsim::Model& model, const hostsim::Request& q) {
  if (q.kind == hostsim::Request::Inquire && !model.object_type(q.number)) return {"object", q.number};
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

// A file the run writes (--out-model, --picture): checked before the process starts, replaced only when whole.
struct Output {
  std::string what, path;
  std::unique_ptr<PlatFileReplacement> file;
};

Output output(const std::string& what, const std::string& path) {
  return {what, path, path.empty() ? nullptr : std::make_unique<PlatFileReplacement>(path)};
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

int usage_error(const std::string& message) {
  std::fprintf(stderr, "hostsim: %s\nusage: hostsim [options]; hostsim --help describes them\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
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
  hostsim::ProfileCatalogue catalogue;
  std::string err;
  std::string cat_path = o.catalogue.empty() ? default_catalogue() : o.catalogue;
  if (!catalogue.load(cat_path, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  hostsim::Model model(&catalogue);
  std::vector<std::string> warnings;
  if (!o.model.empty() && !hostsim::load_model_file(o.model, &model, &err, &warnings)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  for (const std::string& w : warnings) std::fprintf(stderr, "hostsim: warning: %s\n", w.c_str());
  if (!o.folder.empty()) model.set_folder(o.folder);

  // What runs: the command line's request, the model's K-th, or all the model's.
  const std::vector<hostsim::Request>& named = model.requests();
  if (o.list) {
    std::printf("%s names %s\n", o.model.c_str(), requests_text(named.size()).c_str());
    for (size_t k = 0; k < named.size(); ++k) std::printf("%zu. %s\n", k + 1, describe(named[k]).c_str());
    return 0;
  }
  std::vector<hostsim::Request> runs;
  if (o.joint || o.macro)
    runs.push_back(o.command);
  else if (o.request > static_cast<int>(named.size()))
    return usage_error("--request " + std::to_string(o.request) + ": " + o.model + " names " +
                       requests_text(named.size()));
  else if (o.request)
    runs.push_back(named[o.request - 1]);
  else
    runs = named;
  // Every part a run names is in the model before the process starts.
  for (size_t k = 0; k < runs.size(); ++k) {
    const MissingPart missing = missing_part(model, runs[k]);
    if (missing.role.empty()) continue;
    const std::string which = o.joint ? "--" + missing.role + " " + std::to_string(missing.id)
                                      : "request " + std::to_string(o.request ? o.request : k + 1) + ": " +
                                            missing.role + " " + std::to_string(missing.id);
    return usage_error(which + ": the model holds no object " + std::to_string(missing.id));
  }
  // What the run writes can be written: found out before the process starts, not after the run.
  Output model_out = output("model", o.out_model), picture_out = output("picture", o.picture);
  for (const Output* out : {&model_out, &picture_out})
    if (out->file && !out->file->ready()) {
      cannot_write(*out);
      return 1;
    }
  if (!o.model.empty())
    std::printf("model %s: %zu parts, %zu variables, %zu joint attribute sets, %s\n", o.model.c_str(),
                model.parts().size(), model.variables().size(), model.joint_attr_sets().size(),
                requests_text(named.size()).c_str());

  // --check: the turned copy runs beside this run; --check-record: what each request made, for the run that
  // checks.
  std::unique_ptr<hostsim::RunCheck> check;
  if (o.check || !o.check_record.empty()) check = std::make_unique<hostsim::RunCheck>(o.check);
  if (o.check && !runs.empty()) {
    hostsim::RunCheck::Copy copy{plat_program_path(), o.session.program, cat_path, o.session.base == "joints" ? "" : o.session.base};
    if (o.session.wait_limit_ms != hostsim::kDefaultWaitLimitMs) copy.wait_limit_seconds = o.session.wait_limit_ms / 1000;
    if (!check->start_turned_copy(model, runs, copy, &err)) {
      std::fprintf(stderr, "hostsim: --check: %s\n", err.c_str());
      return 1;
    }
  }

  std::map<std::string, int> not_modelled;
  // The exchange is kept only when it is printed: a long run would otherwise
  // hold every message it ever sent.
  hostsim::SessionOptions session_options = o.session;
  session_options.keep_transcript = o.transcript || runs.empty();
  hostsim::Session session(session_options);
  // Sub-joints, joint objects and other applications' joints go through the joint host.
  hostsim::JointHost joints(model, session);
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
  std::vector<int> made_by;  // the joint and macro objects of this invocation's runs
  for (size_t k = 0; k < runs.size(); ++k) {
    const hostsim::Request& q = runs[k];
    if (runs.size() > 1 || !q.title.empty())
      std::printf("\n--- request %zu of %zu: %s ---\n", k + 1, runs.size(), describe(q).c_str());
    int object = 0;
    joints.set_host_joint_result(q.host_joint_result);
    if (check) check->before_request(model);
    const int r = q.kind == hostsim::Request::Joint   ? run_joint(session, model, q, &object)
                  : q.kind == hostsim::Request::Macro ? run_macro(session, model, q, &object)
                                                      : run_inquiry(session, model, q);
    if (check) check->after_request(model, q, object);
    made_by.push_back(object);
    if (r != 0) {
      rc = r;
      break;  // the process no longer answers
    }
  }
  if (runs.empty()) rc = about(session);
  int status = session.stop();

  if (o.transcript || runs.empty()) {
    std::printf("\n--- exchange ---\n");
    for (const hostsim::TranscriptEntry& e : session.transcript()) std::printf("%s", hostsim_describe(e).c_str());
  }
  const std::string process_output = session.process_stdout();
  std::printf("\n--- process output ---\n%s", process_output.c_str());
  std::string perr = session.process_stderr();
  if (!perr.empty()) std::printf("--- process errors ---\n%s", perr.c_str());
  if (!not_modelled.empty()) {
    std::printf("--- host commands not modelled ---\n");
    for (const auto& kv : not_modelled) std::printf("%s x%d\n", kv.first.c_str(), kv.second);
  }
  std::printf("--- exit status %d ---\n", status);
  // Requests that named no entry of the process's tables, as the process said.
  bool no_entry = false;
  for (size_t k = 0; k < made_by.size(); ++k) {
    if (!process_said(process_output, no_entry_line(runs[k]))) continue;
    no_entry = true;
    const std::string which =
        (runs.size() > 1 ? "request " + std::to_string(k + 1) + ", " : std::string()) + request_name(runs[k]);
    std::fprintf(stderr, "hostsim: %s: the process answered 0: no such entry\n", which.c_str());
  }

  if (!save(model_out, [&model](std::ostream& out) { hostsim::write_model_json(model, out); })) rc = 1;
  const std::string title = runs.size() == 1 ? describe(runs[0])
                            : runs.empty()   ? "model"
                                             : o.model + ": " + requests_text(runs.size());
  if (!save(picture_out, [&](std::ostream& out) { hostsim::write_model_svg(model, title, out, made_by); })) rc = 1;
  if (rc != 0 || status != 0) return 1;
  if (check && !o.check_record.empty() && !check->write_records(o.check_record, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  const int run_status = no_entry ? 3 : 0;
  const int check_status = o.check && !runs.empty() ? check->finish(model, run_status) : 0;
  return run_status ? run_status : check_status;
}
