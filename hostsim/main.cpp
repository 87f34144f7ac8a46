// hostsim: the stand-in host. Loads a model, starts the process, runs a joint or a macro through the served
// commands while its model answers the process's host calls, and writes the resulting model and a picture.
// Without a joint or macro it asks the process for its about texts and prints the exchange.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_records.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/hostsim_transcript.h"
#include "hostsim/joint_host.h"
#include "hostsim/model.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/weld_host.h"
#include "hostsim/part_creation.h"
#include "hostsim/model_svg.h"
#include "platform/exit_cleanup.h"

namespace {

const char kUsage[] =
    "usage: hostsim [-name <base>] [--program <joints>] [--catalogue <profiles.txt>] [--model <model.json>]\n"
    "               [--joint <number> --primary <id> [--secondary <id>]... [--mode <mode>] [--up x,y,z]]\n"
    "               [--macro <number> [--input <kind>:<id>,<id>...]...]\n"
    "               [--out-model <file.json>] [--picture <file.svg>] [--transcript]\n";

struct Options {
  hostsim::SessionOptions session;
  std::string catalogue, model, out_model, picture;
  int joint = 0, macro = 0, mode = 1, primary = 0;
  std::vector<int> secondaries;
  hostsim::Vec up{0, 0, 1000};
  std::vector<hostsim::MacroInput> inputs;
  bool transcript = false;
};

bool parse_ints(const std::string& s, std::vector<int>* out) {
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ',')) {
    char* end = nullptr;
    long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0') return false;
    out->push_back(static_cast<int>(v));
  }
  return true;
}

bool parse_int(const char* s, int* v) {
  char* end = nullptr;
  long x = std::strtol(s, &end, 10);
  if (*s == '\0' || *end != '\0') return false;
  *v = static_cast<int>(x);
  return true;
}

bool parse_args(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--transcript") {
      o->transcript = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "-name") o->session.base = v;
    else if (a == "--program") o->session.program = v;
    else if (a == "--catalogue") o->catalogue = v;
    else if (a == "--model") o->model = v;
    else if (a == "--out-model") o->out_model = v;
    else if (a == "--picture") o->picture = v;
    else if (a == "--joint") { if (!parse_int(v, &o->joint)) return false; }
    else if (a == "--macro") { if (!parse_int(v, &o->macro)) return false; }
    else if (a == "--mode") { if (!parse_int(v, &o->mode)) return false; }
    else if (a == "--primary") { if (!parse_int(v, &o->primary)) return false; }
    else if (a == "--secondary") {
      int s;
      if (!parse_int(v, &s)) return false;
      o->secondaries.push_back(s);
    } else if (a == "--up") {
      double x, y, z;
      char tail;
      if (std::sscanf(v, "%lf,%lf,%lf%c", &x, &y, &z, &tail) != 3) return false;
      o->up = hostsim::Vec(x, y, z);
    } else if (a == "--input") {
      std::string s = v;
      size_t colon = s.find(':');
      hostsim::MacroInput in;
      if (colon == std::string::npos || !parse_int(s.substr(0, colon).c_str(), &in.kind) ||
          !parse_ints(s.substr(colon + 1), &in.items) || in.items.size() > 100)
        return false;
      o->inputs.push_back(in);
    } else {
      return false;
    }
  }
  return !(o->joint && o->macro) && (!o->joint || o->primary > 0);
}

std::string exe_dir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  std::string p = buf;
  return p.substr(0, p.rfind('/'));
}

// The catalogue beside the sources: QZ_SOURCE_DIR, else two folders above the program (build/bin), else here.
std::string default_catalogue() {
  const std::string rel = "/testdata/hostsim/profiles.txt";
  std::vector<std::string> tries;
  if (const char* d = std::getenv("QZ_SOURCE_DIR")) tries.push_back(d + rel);
  tries.push_back(exe_dir() + "/../.." + rel);
  tries.push_back("." + rel);
  for (const std::string& t : tries)
    if (access(t.c_str(), R_OK) == 0) return t;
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

int run_joint(hostsim::Session& session, hostsim::Model& model, const Options& o) {
  hostsim::Joint j;
  j.number = o.joint;
  j.primary = o.primary;
  j.secondaries = o.secondaries;
  j.name = "JOINT";
  j.up = model.plane().vector_to_global(o.up);
  int jid = model.add_joint(j);
  std::vector<hostsim::Arg> args = hostsim::served_args("jcmd_run_standard_joint");
  if (args.size() != 8) return 1;
  put_bytes(args[0], hostsim::joint_request_record(*model.joint(jid), o.up));
  args[1] = hostsim::Arg::value_of(static_cast<int32_t>(o.joint));
  args[2] = hostsim::Arg::value_of(static_cast<int32_t>(o.mode));
  put_bytes(args[3], hostsim::unset_joint_parameters());
  std::vector<uint8_t> bolts;
  for (int i = 0; i < 10; ++i) {
    std::vector<uint8_t> one = hostsim::unset_screw_parameters();
    bolts.insert(bolts.end(), one.begin(), one.end());
  }
  put_bytes(args[4], bolts);
  put_bytes(args[5], hostsim::unset_weld_parameters());
  const double up[3] = {o.up.x, o.up.y, o.up.z}, ref[3] = {0, 0, 0};
  args[6] = hostsim::Arg::pointer(up, sizeof up);
  args[7] = hostsim::Arg::pointer(ref, sizeof ref);
  model.push_running_joint(jid);
  hostsim::CallResult r = session.call("jcmd_run_standard_joint", args);
  model.pop_running_joint();
  std::printf("joint %d (id %d, mode %d, primary %d, %zu secondaries): %s, result %d, made %zu objects\n", o.joint,
              jid, o.mode, o.primary, o.secondaries.size(), r.replied ? "answered" : "no answer", r.result,
              model.joint(jid)->created.size());
  model.log("jcmd_run_standard_joint " + std::to_string(o.joint) + " result " + std::to_string(r.result));
  return r.replied ? 0 : 1;
}

int run_macro(hostsim::Session& session, hostsim::Model& model, const Options& o) {
  if (!o.inputs.empty()) model.macro_inputs() = o.inputs;
  hostsim::Joint holder;  // the macro object: holder of its attributes and of what it makes
  holder.number = o.macro;
  holder.name = "MACRO";
  int mid = model.add_joint(holder);
  std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_run_macro");
  if (args.size() != 1) return 1;
  put_bytes(args[0], hostsim::macro_request_record(mid, o.macro));
  model.push_running_joint(mid);
  hostsim::CallResult r = session.call("mcmd_run_macro", args);
  model.pop_running_joint();
  std::printf("macro %d (object %d, %zu inputs): %s, result %d, made %zu objects\n", o.macro, mid,
              model.macro_inputs().size(), r.replied ? "answered" : "no answer", r.result,
              model.joint(mid)->created.size());
  model.log("mcmd_run_macro " + std::to_string(o.macro) + " result " + std::to_string(r.result));
  return r.replied ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A run ended by SIGINT, SIGTERM or SIGHUP still removes its link objects and temporary folder.
  plat_cleanup_on_termination_signals();
  Options o;
  if (!parse_args(argc, argv, &o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  hostsim::ProfileCatalogue catalogue;
  std::string err;
  std::string cat_path = o.catalogue.empty() ? default_catalogue() : o.catalogue;
  if (!catalogue.load(cat_path, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  hostsim::Model model(&catalogue);
  if (!o.model.empty() && !hostsim::load_model_file(o.model, &model, &err)) {
    std::fprintf(stderr, "hostsim: %s\n", err.c_str());
    return 1;
  }
  if (!o.model.empty())
    std::printf("model %s: %zu parts, %zu variables, %zu joint attribute sets\n", o.model.c_str(),
                model.parts().size(), model.variables().size(), model.joint_attr_sets().size());

  std::map<std::string, int> not_modelled;
  hostsim::Session session(o.session);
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

  int rc = o.joint ? run_joint(session, model, o) : o.macro ? run_macro(session, model, o) : about(session);
  int status = session.stop();

  if (o.transcript || (!o.joint && !o.macro)) {
    std::printf("\n--- exchange ---\n");
    for (const hostsim::TranscriptEntry& e : session.transcript()) std::printf("%s", hostsim_describe(e).c_str());
  }
  std::printf("\n--- process output ---\n%s", session.process_stdout().c_str());
  std::string perr = session.process_stderr();
  if (!perr.empty()) std::printf("--- process errors ---\n%s", perr.c_str());
  if (!not_modelled.empty()) {
    std::printf("--- host commands not modelled ---\n");
    for (const auto& kv : not_modelled) std::printf("%s x%d\n", kv.first.c_str(), kv.second);
  }
  std::printf("--- exit status %d ---\n", status);

  if (!o.out_model.empty()) {
    if (hostsim::write_model_file(model, o.out_model, &err))
      std::printf("model written to %s\n", o.out_model.c_str());
    else
      std::fprintf(stderr, "hostsim: %s\n", err.c_str()), rc = 1;
  }
  if (!o.picture.empty()) {
    std::string title = o.joint ? "joint " + std::to_string(o.joint) : o.macro ? "macro " + std::to_string(o.macro) : "model";
    if (hostsim::write_model_svg(model, title, o.picture, &err))
      std::printf("picture written to %s\n", o.picture.c_str());
    else
      std::fprintf(stderr, "hostsim: %s\n", err.c_str()), rc = 1;
  }
  return rc == 0 && status == 0 ? 0 : 1;
}
