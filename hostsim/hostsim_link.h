// hostsim's side of the link: it plays the host (master). A Session removes
// stale link objects, creates the events and the shared block, starts the
// process `joints -name <base>` under a link prefix of its own (both sides
// take the link name from base by rpc_link_name), calls the
// commands the process serves, answers the process's own calls (host user
// commands) through a pluggable responder, keeps a transcript, and ends the
// process with the exit message. It waits as a host does: as long as the
// process lives and shows signs of work (messages, or processor time it
// uses), however long a call takes; it gives up only after the wait limit of
// total silence, or at once when the process has ended, and then ends the
// process itself and says so on standard error. A session that gave up
// writes nothing more to the link, so nothing of it can be read as a call
// (see the turn-taking in libRPC/rpc_link.cpp). The link prefix carries a
// random part besides hostsim's process id, so that nobody can make the
// link objects first. The link objects and the temporary folder are removed
// when the session ends, also when a termination signal ends the program
// first (plat_cleanup_on_termination_signals), and the first session of a
// program removes what killed sessions of this user left behind.
//
// Answering host commands: install a Responder. It gets the command's name
// and its elements, decoded from the wire (kind, size, bytes). The reply
// carries the same elements back, holding whatever the responder left in
// them, followed by reply.result. A command whose reply is not an echo sets
// reply.replace_elements and adds its own elements. A responder returns false
// for a command it does not model: the call is answered with result 0, the
// elements unchanged, and "hostsim: not modelled: <name>" goes to standard
// error. A responder may itself call the process (session.call) before it
// answers; calls nest in both directions.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct plat_process_s;
struct rpc_element_s;

namespace hostsim {

// One element of a host command as it came over the link. data points into
// the session's copy of the request; changing the bytes changes the reply.
struct Element {
  int kind = 0;
  int size = 0;
  unsigned char* data = nullptr;

  // Reads a T at offset; a T that does not fit the element reads as T{}.
  template <class T>
  T get(int offset = 0) const {
    T v{};
    if (offset >= 0 && offset + static_cast<int>(sizeof(T)) <= size) std::memcpy(&v, data + offset, sizeof(T));
    return v;
  }
  // Writes a T at offset when it fits.
  template <class T>
  void set(const T& v, int offset = 0) {
    if (offset >= 0 && offset + static_cast<int>(sizeof(T)) <= size) std::memcpy(data + offset, &v, sizeof(T));
  }
  // The element as a zero-terminated text, bounded by its size.
  std::string text() const;
  // Stores text, cut to size - 1 characters, zero-filled to the end.
  void set_text(const std::string& text);
};

// A host command's name, compared with a literal name by length first: each answering layer tries its dozens of
// names on every call, and most differ in length.
class CommandName {
 public:
  explicit CommandName(const std::string& name) : name_(name) {}
  template <std::size_t N>
  bool operator==(const char (&literal)[N]) const {
    return name_.size() == N - 1 && std::memcmp(name_.data(), literal, N - 1) == 0;
  }
  template <std::size_t N>
  bool operator!=(const char (&literal)[N]) const {
    return !(*this == literal);
  }

 private:
  const std::string& name_;
};

struct HostCall {
  std::string name;
  std::vector<Element> elements;
  bool malformed = false;  // the payload did not split into whole elements
  int depth = 0;           // 1 for a call made while the outermost host call waits
  // Whether the call fits the command table, worked out once a call by call_fits (host_command_responder.h):
  // -1 not yet, 0 no, 1 yes. Every answering layer asks it.
  int fits = -1;
};

struct HostReply {
  int result = 0;
  bool replace_elements = false;
  struct Owned {
    int kind;
    std::vector<unsigned char> bytes;
  };
  std::vector<Owned> elements;  // used only with replace_elements
  // The responder has already answered (tests that send their own message
  // in place of the reply): nothing is sent.
  bool no_reply = false;
  void add(int kind, const void* data, int size);
};

using Responder = std::function<bool(HostCall& call, HostReply& reply)>;

// An argument of a served command, owning its bytes; after the call it holds
// what the process sent back.
struct Arg {
  int kind = 0;
  std::vector<unsigned char> bytes;

  static Arg value(const void* data, int size);
  template <class T>
  static Arg value_of(const T& v) {
    return value(&v, sizeof(T));
  }
  static Arg string(int size, const std::string& text = "");
  static Arg pointer(const void* data, int size);
  static Arg zeroed(int kind, int size);

  template <class T>
  T get(int offset = 0) const {
    T v{};
    if (offset >= 0 && offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
  }
  std::string text() const;
};

// The element rows of the commands the process serves, as the host sends
// them: zeroed arguments of the right kinds and sizes (empty for another name).
std::vector<Arg> served_args(const std::string& name);
// Names of the served commands in table order.
const std::vector<std::string>& served_names();

// Path of the joints program: QZ_BINARY_DIR/bin/joints when that variable is
// set, else joints beside this program or in ../bin from its folder.
std::string joints_program();
// Path of the joints harness, the test build of the process with the test entries (tests/harness/):
// QZ_BINARY_DIR/tests/joints_harness when that variable is set, else tests/joints_harness of the build tree this
// program lies in (build/bin/hostsim: build/tests/joints_harness).
std::string harness_program();

struct TranscriptEntry {
  bool from_host;  // true: hostsim wrote it; false: the process wrote it
  int type;
  std::string name;
  std::vector<unsigned char> payload;
};

// The default wait limit. A step of the process that says nothing still uses processor time, however loaded the
// machine; only a process that is stopped, blocked or deadlocked stands still this long.
constexpr int kDefaultWaitLimitMs = 60000;

struct SessionOptions {
  std::string program;            // empty: joints from QZ_BINARY_DIR or the build's own bin folder
  std::string base = "joints";    // the process name given with -name; the link takes rpc_link_name of it
  std::string prefix;             // empty: a prefix unique to this session
  std::vector<std::string> extra_args;  // after "-name <base>"
  std::vector<std::string> env;   // "NAME=value" entries added to the process's environment
  // When set, starts the process side in place of the program, its output in the files named (a test's own
  // child: see platform/test_child_for_tests.h); null when it cannot.
  std::function<plat_process_s*(const std::string& out, const std::string& err)> start_child;
  bool create_block = true;       // false: leave the block out (the process cannot open its link)
  bool keep_transcript = true;
  // Total silence of the process that a wait bears: no message and no processor time used for this long.
  int wait_limit_ms = kDefaultWaitLimitMs;
  std::string output_dir;         // empty: a fresh temporary folder; process output goes there
  std::string working_dir;        // the process's current folder (empty: hostsim's)
};

struct CallResult {
  bool replied = false;  // a reply came (the link is alive)
  int result = 0;        // the first 4 bytes of the result element
};

class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Removes stale objects, creates this session's objects, starts the process.
  bool start();
  // Calls a served command; the args are sent and hold the reply afterwards.
  CallResult call(const std::string& name, std::vector<Arg>& args);
  // Sends a raw message: the 264-byte head as given (type, length, name
  // bytes) and payload bytes at the payload offset, then signals and, when
  // expect_reply, waits for one message back (left in rpc_header/rpc_buffer).
  // Returns 0 when a message came back (or none was expected), -1 otherwise.
  int send_raw(int type, int length, const void* name_bytes, int name_size, const void* payload, int payload_size,
               bool expect_reply);
  // Sends the exit message; 0 or -1.
  int send_exit();
  // Waits for the process to end: its exit status, or -1 when hostsim ended it. timeout_ms < 0: the wait
  // limit of silence; otherwise a fixed bound.
  int wait_exit(int timeout_ms = -1);
  // send_exit, then wait_exit.
  int stop();

  // Replaces the default, hostsim::table_responder() without a model.
  void set_responder(Responder responder) { responder_ = std::move(responder); }
  const std::vector<TranscriptEntry>& transcript() const { return transcript_; }
  void clear_transcript() { transcript_.clear(); }
  // What the process wrote to its standard output and error so far.
  std::string process_stdout() const;
  std::string process_stderr() const;
  // The process id of the child (0 before start).
  unsigned long pid() const;
  const std::string& prefix() const { return prefix_; }
  // The link name that the process derives from base, and this session with it.
  const std::string& link_name() const { return link_; }
  bool running();

  // Whether this session gave up on the process (it ended, or stood silent for the wait limit, or the link
  // failed): every later call answers no reply at once.
  bool gave_up() const { return gave_up_; }

  // Internal: the library's hooks reach the active session through these.
  void serve_host_call(const char* name);
  void observe(int direction, int type, const char* name, const unsigned char* payload, int length);
  int wait_turn(int index);

 private:
  enum class Watch { Came, Ended, Silent, Failed };
  // Waits in slices (slice(ms): 1 once what is awaited came, 0 not yet, -1 failed) until it came, the process ended, or
  // the process stood still for limit_ms (with count_work: no processor time used either).
  Watch watch(const std::function<int(long)>& slice, long long limit_ms, bool count_work);
  // Kills the process that hostsim gave up on, and says why.
  void end_process(const std::string& why);
  void remove_objects();
  bool spawn();

  SessionOptions options_;
  std::string prefix_;
  std::string link_;
  std::string out_dir_;
  bool own_out_dir_ = false;
  plat_process_s* process_ = nullptr;
  int exit_status_ = -1;
  bool ended_ = false;
  bool linked_ = false;
  int target_ = -1;
  int depth_ = 0;
  bool gave_up_ = false;
  Responder responder_;
  std::vector<TranscriptEntry> transcript_;
  // Session::call's element vectors by nesting depth; a deque, so that growing it moves none of them.
  std::deque<std::vector<rpc_element_s>> call_elements_;
  // serve_host_call's copies of the requests by nesting depth; a deque for the same reason.
  std::deque<std::vector<unsigned char>> host_call_payloads_;
  // serve_host_call's calls by nesting depth, kept between calls: a call's name and element list reuse the room
  // the last call at that depth took, rather than allocating their own.
  std::deque<HostCall> host_calls_;
};

}  // namespace hostsim
