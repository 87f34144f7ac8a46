// hostsim's side of the link: sessions with the process (see the header).
#include "hostsim/hostsim_link.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "hostlink/served_command_rows.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/text_file.h"
#include "libRPC/rpclib.h"
#include "platform/child_process.h"
#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/exit_cleanup.h"
#include "platform/file_status.h"
#include "platform/leftover_sweep.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"

namespace hostsim {

namespace {

Session* g_active = nullptr;

// A session's tag: this stem, the id of the process that made it, "x", a
// counter, "r" and 16 random hex digits. Its link prefix and temporary folder
// start with it, so that what a killed run left behind is found by name.
const char kTagStem[] = "qzs";
const char* const kOutputFiles[] = {"stdout.txt", "stderr.txt"};

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void dispatch_trampoline(const char* name) {
  if (g_active)
    g_active->serve_host_call(name);
  else
    rpc_answer_unknown_function(name);
}

void observe_trampoline(int direction, const rpc_message_header* head, const unsigned char* payload) {
  if (g_active) g_active->observe(direction, head->type, head->name, payload, head->length);
}

int wait_trampoline(int index) { return g_active ? g_active->wait_turn(index) : -1; }

// A wait looks at the process between slices of this length: an ended process is noticed within one.
const long kSliceMs = 100;

std::string seconds_text(long long ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(ms) / 1000.0);
  return text;
}

// The random part of a session's tag: another user cannot foresee the link names and take them first.
std::string random_part() {
  unsigned long long bits = 0;
  try {
    std::random_device device;
    bits = (static_cast<unsigned long long>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    bits = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", bits);
  return text;
}

// Read as text: on Windows the process writes its lines with CR LF. Empty when it cannot be read (a pipe or device
// put in hostsim's own folder is never waited on).
std::string read_file(const std::string& path) {
  std::string text;
  read_text_file(path, "the process's output", kAnySize, &text, nullptr, ReadAs::kText);
  return text;
}

}  // namespace

std::string joints_program() {
  if (const char* dir = std::getenv("QZ_BINARY_DIR")) return std::string(dir) + "/bin/joints";
  std::string dir = plat_program_folder();
  if (dir.empty()) return "build/bin/joints";
  if (plat_is_executable((dir + "/joints").c_str())) return dir + "/joints";
  return dir + "/../bin/joints";
}

std::string harness_program() {
  if (const char* dir = std::getenv("QZ_BINARY_DIR")) return std::string(dir) + "/tests/joints_harness";
  std::string dir = plat_program_folder();
  return (dir.empty() ? std::string("build/bin") : dir) + "/../tests/joints_harness";
}

// ---- Elements and arguments ----------------------------------------------------

std::string Element::text() const {
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(size) && data[n]) ++n;
  return std::string(reinterpret_cast<const char*>(data), n);
}

void Element::set_text(const std::string& text) {
  if (size <= 0) return;
  std::memset(data, 0, static_cast<std::size_t>(size));
  std::memcpy(data, text.data(), std::min(text.size(), static_cast<std::size_t>(size - 1)));
}

void HostReply::add(int kind, const void* data, int size) {
  Owned o{kind, std::vector<unsigned char>(static_cast<std::size_t>(size > 0 ? size : 0))};
  if (data && size > 0) std::memcpy(o.bytes.data(), data, static_cast<std::size_t>(size));
  elements.push_back(std::move(o));
}

Arg Arg::value(const void* data, int size) {
  Arg a = zeroed(RPC_ATTR_VALUE, size);
  if (data) std::memcpy(a.bytes.data(), data, a.bytes.size());
  return a;
}

Arg Arg::string(int size, const std::string& text) {
  Arg a = zeroed(RPC_ATTR_STRING, size);
  if (size > 0) std::memcpy(a.bytes.data(), text.data(), std::min(text.size(), static_cast<std::size_t>(size - 1)));
  return a;
}

Arg Arg::pointer(const void* data, int size) {
  Arg a = zeroed(RPC_ATTR_POINTER, size);
  if (data) std::memcpy(a.bytes.data(), data, a.bytes.size());
  return a;
}

Arg Arg::zeroed(int kind, int size) {
  Arg a;
  a.kind = kind;
  a.bytes.assign(static_cast<std::size_t>(size > 0 ? size : 0), 0);
  return a;
}

std::string Arg::text() const {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n]) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

std::vector<Arg> served_args(const std::string& name) {
  std::vector<Arg> args;
  for (const rpc_served_row& row : rpc_served_rows)
    if (name == row.name)
      for (int i = 0; i < row.count; ++i) args.push_back(Arg::zeroed(row.elements[i].kind, row.elements[i].size));
  return args;
}

const std::vector<std::string>& served_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const rpc_served_row& row : rpc_served_rows) v.push_back(row.name);
    return v;
  }();
  return names;
}

// ---- Session ---------------------------------------------------------------------

// Until a model is installed, every host command is checked against the
// command table and answered in its shape, with result 0.
Session::Session(SessionOptions options) : options_(std::move(options)), responder_(table_responder()) {
  static int counter = 0;
  std::string tag =
      kTagStem + std::to_string(plat_current_process_id()) + "x" + std::to_string(++counter) + "r" + random_part();
  prefix_ = options_.prefix.empty() ? tag + "_" : options_.prefix;
  char link[RPC_LINK_NAME_SIZE];
  rpc_link_name(options_.base.c_str(), link);
  link_ = link;
  if (options_.output_dir.empty()) {
    PlatCleanupSignalsBlocked blocked;
    out_dir_ = plat_make_temp_folder(tag.c_str());
    own_out_dir_ = !out_dir_.empty();
    if (!own_out_dir_) out_dir_ = "/tmp";
    // Removed by the destructor, or when a signal ends this process first.
    if (own_out_dir_) {
      plat_cleanup_add(out_dir_.c_str());
      for (const char* f : kOutputFiles) plat_cleanup_add((out_dir_ + "/" + f).c_str());
    }
  } else {
    out_dir_ = options_.output_dir;
  }
}

Session::~Session() {
  if (running()) {
    if (linked_) send_exit();
    wait_exit(2000);
  }
  plat_close_process(process_);
  if (g_active == this) {
    rpc_set_dispatcher(nullptr);
    rpc_set_observer(nullptr);
    rpc_set_master_wait(nullptr);
    g_active = nullptr;
  }
  if (linked_) rpc_release_link();
  remove_objects();
  if (own_out_dir_) {
    for (const char* f : kOutputFiles) {
      std::string file = out_dir_ + "/" + f;
      std::remove(file.c_str());
      plat_cleanup_forget(file.c_str());
    }
    plat_rmdir(out_dir_.c_str());
    plat_cleanup_forget(out_dir_.c_str());
  }
}

// The objects of this session's link: its prefix and the link name that the
// process derives from the same -name.
void Session::remove_objects() {
  plat_set_env("QZ_LINK_PREFIX", prefix_.c_str());
  plat_remove_event((link_ + "_send").c_str());
  plat_remove_event((link_ + "_receive").c_str());
  plat_remove_file_mapping(RPC_BLOCK_NAME);
}

bool Session::start() {
  if (g_active && g_active != this) {
    std::fprintf(stderr, "hostsim: another session is active in this process\n");
    return false;
  }
  // Once per process: what killed sessions of this user left behind.
  static bool swept = false;
  if (!swept) {
    swept = true;
    plat_remove_leftover_link_objects(kTagStem);
    plat_remove_leftover_temp_folders(kTagStem, {std::begin(kOutputFiles), std::end(kOutputFiles)});
  }
  plat_set_env("QZ_LINK_PREFIX", prefix_.c_str());
  g_active = this;
  rpc_set_dispatcher(dispatch_trampoline);
  rpc_set_observer(observe_trampoline);
  rpc_set_master_wait(wait_trampoline);

  if (options_.create_block) {
    // hostsim's console is for people: the objects' addresses stay unprinted.
    rpc_set_announce_objects(0);
    if (rpc_create_connection(link_.c_str()) != 0 || rpc_connect_target(link_.c_str(), nullptr) != 0) {
      std::fprintf(stderr, "hostsim: cannot create the link objects for '%s'\n", link_.c_str());
      rpc_release_link();
      return false;
    }
    linked_ = true;
    target_ = rpc_current_target_index();
  }
  return spawn();
}

bool Session::spawn() {
  std::string out = out_dir_ + "/stdout.txt";
  std::string err = out_dir_ + "/stderr.txt";
  if (options_.start_child) {
    process_ = options_.start_child(out, err);
    return process_ != nullptr;
  }
  std::string program = options_.program.empty() ? joints_program() : options_.program;
  std::vector<std::string> args = {program, "-name", options_.base};
  args.insert(args.end(), options_.extra_args.begin(), options_.extra_args.end());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::vector<const char*> env;
  for (const std::string& e : options_.env) env.push_back(e.c_str());
  env.push_back(nullptr);
  process_ = plat_start_process(program.c_str(), argv.data(), env.data(), out.c_str(), err.c_str(),
                                options_.working_dir.empty() ? nullptr : options_.working_dir.c_str());
  if (!process_) std::fprintf(stderr, "hostsim: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return process_ != nullptr;
}

bool Session::running() {
  int status = -1;
  if (!process_) return false;
  if (plat_process_running(process_, &status)) return true;
  if (!ended_) {
    ended_ = true;
    exit_status_ = status;
  }
  return false;
}

unsigned long Session::pid() const { return plat_process_id(process_); }

Session::Watch Session::watch(const std::function<int(long)>& slice, long long limit_ms, bool count_work) {
  // The clock and the processor time are read only once a slice has passed in silence: a busy link, whose waits
  // end within their first slice, reads them never. The silence began a slice before the first reading.
  long long last_sign = -1;
  long long used = -1;
  for (;;) {
    int came = slice(kSliceMs);
    if (came != 0) return came > 0 ? Watch::Came : Watch::Failed;
    if (!running()) return Watch::Ended;
    const long long now = now_ms();
    if (last_sign < 0) last_sign = now - kSliceMs;
    if (count_work) {
      const long long u = plat_process_cpu_ms(process_);
      if (used >= 0 && u > used) last_sign = now;
      used = u;
    }
    if (now - last_sign >= limit_ms) return Watch::Silent;
  }
}

void Session::end_process(const std::string& why) {
  if (running()) {
    plat_kill_process(process_);
    ended_ = true;
    exit_status_ = -1;
  }
  std::fprintf(stderr, "hostsim: %s: hostsim ended it\n", why.c_str());
  std::fflush(stderr);
}

// The library's master-side wait while this session is active: the process's turn lasts as long as it works.
int Session::wait_turn(int index) {
  rpc_connection* c = rpc_connection_at(index);
  if (gave_up_ || !c) return -1;
  plat_event_s* event = c->wait_event;
  const Watch w = watch(
      [event](long ms) {
        const plat_wait_result r = plat_wait_event(event, ms);
        return r == PLAT_WAIT_SIGNALLED ? 1 : r == PLAT_WAIT_TIMEOUT ? 0 : -1;
      },
      options_.wait_limit_ms, true);
  if (w == Watch::Came) return 0;
  // From here on nothing is written to the link: the process, if it still ran, could be writing its next call.
  gave_up_ = true;
  if (w == Watch::Silent)
    end_process("waited " + seconds_text(options_.wait_limit_ms) +
                " (the wait limit) without a message or any work from the process");
  else if (w == Watch::Failed)
    end_process(std::string("the wait for the process failed: ") + std::strerror(errno));
  return -1;
}

CallResult Session::call(const std::string& name, std::vector<Arg>& args) {
  CallResult result;
  if (!linked_ || gave_up_) return result;
  // One element vector per nesting depth, kept between calls: a call made while this one waits (from a
  // responder) must not move the elements this one reads its reply into.
  if (call_elements_.size() <= static_cast<size_t>(depth_)) call_elements_.resize(depth_ + 1);
  std::vector<rpc_element_s>& elements = call_elements_[depth_];
  elements.clear();
  for (Arg& a : args) elements.push_back({a.kind, a.bytes.data(), static_cast<int>(a.bytes.size())});
  ++depth_;
  int r = 0;
  result.replied = rpc_call_elements(target_, name.c_str(), elements.data(), static_cast<int>(elements.size()), &r) == 0;
  --depth_;
  result.result = result.replied ? r : 0;
  return result;
}

int Session::send_raw(int type, int length, const void* name_bytes, int name_size, const void* payload,
                      int payload_size, bool expect_reply) {
  unsigned char* block = rpc_shared_block();
  rpc_connection* c = rpc_connection_at(target_);
  if (!block || !c || gave_up_) return -1;
  std::memset(block, 0, RPC_HEADER_SIZE);
  std::memcpy(block, &type, 4);
  std::memcpy(block + 4, &length, 4);
  if (name_bytes) std::memcpy(block + 8, name_bytes, static_cast<std::size_t>(std::min(name_size, RPC_NAME_SIZE)));
  int room = RPC_BLOCK_SIZE - RPC_PAYLOAD_OFFSET;
  if (payload && payload_size > 0)
    std::memcpy(block + RPC_PAYLOAD_OFFSET, payload, static_cast<std::size_t>(std::min(payload_size, room)));
  if (plat_set_event(c->signal_event) != 0) return -1;
  if (!expect_reply) return 0;
  return rpc_wait_message(target_) == 0 ? rpc_read_message() : -1;
}

int Session::send_exit() {
  if (!linked_ || target_ < 0 || gave_up_) return -1;
  return rpc_send_exit(target_);
}

int Session::wait_exit(int timeout_ms) {
  if (!process_) return -1;
  const bool fixed = timeout_ms >= 0;
  const long long limit = fixed ? timeout_ms : options_.wait_limit_ms;
  const Watch w = watch(
      [this](long ms) {
        for (long waited = 0; waited < ms && running(); waited += 5)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return running() ? 0 : 1;
      },
      limit, !fixed);
  if (w == Watch::Silent)
    end_process("waited " + seconds_text(limit) + (fixed ? "" : " (the wait limit)") + " for the process to end" +
                (fixed ? "" : ", without any work from it"));
  return exit_status_;
}

int Session::stop() {
  send_exit();
  return wait_exit();
}

std::string Session::process_stdout() const { return read_file(out_dir_ + "/stdout.txt"); }
std::string Session::process_stderr() const { return read_file(out_dir_ + "/stderr.txt"); }

void Session::observe(int direction, int type, const char* name, const unsigned char* payload, int length) {
  if (!options_.keep_transcript) return;
  TranscriptEntry e;
  e.from_host = direction == RPC_MESSAGE_WRITTEN;
  e.type = type;
  e.name = name;
  if (payload && length > 0) e.payload.assign(payload, payload + length);
  transcript_.push_back(std::move(e));
}

void Session::serve_host_call(const char* name) {
  // The request is copied out first: a responder may call the process, and
  // that traffic goes through the same head and buffer.
  // One copy per nesting depth, kept between calls, so that a call does not allocate its own.
  const rpc_message_header* head = rpc_header();
  if (host_call_payloads_.size() <= static_cast<size_t>(depth_)) {
    host_call_payloads_.resize(depth_ + 1);
    host_calls_.resize(depth_ + 1);
  }
  std::vector<unsigned char>& payload = host_call_payloads_[depth_];
  payload.assign(rpc_buffer(), rpc_buffer() + head->length);
  HostCall& call = host_calls_[depth_];
  call.name.assign(name, strnlen(name, RPC_NAME_SIZE));
  call.elements.clear();
  call.malformed = false;
  call.depth = depth_;
  call.fits = -1;
  int length = static_cast<int>(payload.size());
  int offset = 0;
  while (offset + 4 <= length) {
    std::uint32_t word;
    std::memcpy(&word, payload.data() + offset, 4);
    int kind = static_cast<int>(word >> 24);
    int size = static_cast<int>(word & 0xFFFFFFu);
    if (size > length - offset - 4) break;
    call.elements.push_back({kind, size, payload.data() + offset + 4});
    offset += 4 + size;
  }
  call.malformed = offset != length;

  HostReply reply;
  ++depth_;
  bool modelled = responder_ && responder_(call, reply);
  --depth_;
  if (!modelled) {
    std::fprintf(stderr, "hostsim: not modelled: %s\n", name);
    std::fflush(stderr);
    reply = HostReply{};
  }
  if (reply.no_reply) {
    rpc_hold_reply();
    return;
  }
  if (call.malformed && !reply.replace_elements)
    std::fprintf(stderr, "hostsim: malformed elements in %s\n", name);

  rpc_begin_return(name);
  if (reply.replace_elements) {
    for (const HostReply::Owned& e : reply.elements)
      rpc_put_element(e.kind, e.bytes.data(), static_cast<int>(e.bytes.size()));
  } else if (call.malformed) {
    rpc_put_bytes(payload.data(), length);
  } else {
    for (const Element& e : call.elements) rpc_put_element(e.kind, e.data, e.size);
  }
  unsigned char result[RPC_RESULT_SIZE] = {};
  std::memcpy(result, &reply.result, 4);
  rpc_put_result(result);
  rpc_finish_message();
}

}  // namespace hostsim
