// The link belongs to its user: a second local user who made the link's
// objects first (mode 0666, the way a squatter would) gets nothing of a
// request, from hostsim as the master or from the joints process.
//
// The second user is a forked child that drops to the "nobody" ids, which
// needs the test to run as root; elsewhere the test is skipped. On Windows the
// objects carry a DACL of this user alone and another owner's object is refused
// (platform/object_security_win32_test.cpp checks the DACL); a squatter of a
// second account needs that account, and so a run on real Windows.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "platform/link_object_name.h"
#include "tests/link_leftovers.h"

namespace {

constexpr uid_t kSquatter = 65534;

std::string system_name(const std::string& name) {
  char out[PLAT_MAX_OBJECT_NAME + 1];
  return plat_link_object_name(name.c_str(), out);
}

// What the squatter made, under the link prefix of the test: which objects,
// and the bytes and event values it left in them.
struct Squat {
  std::string prefix;
  std::string base;
  bool block = true, events = true;
  std::vector<unsigned char> request;  // written into the block
  int send_value = 0;                  // "a call is waiting" when 1

  std::string block_name() const { return system_name(RPC_BLOCK_NAME); }
  std::string send_name() const { return system_name(base + "_send"); }
  std::string receive_name() const { return system_name(base + "_receive"); }

  // Made by a forked child running as the second user; true when it worked.
  bool make() const {
    setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
    pid_t pid = fork();
    if (pid == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(kSquatter, kSquatter, kSquatter) != 0 ||
          setresuid(kSquatter, kSquatter, kSquatter) != 0)
        _exit(2);
      umask(0);
      if (block) {
        int fd = shm_open(block_name().c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 || ftruncate(fd, RPC_BLOCK_SIZE) != 0) _exit(3);
        if (!request.empty() && pwrite(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
          _exit(4);
        close(fd);
      }
      if (events) {
        sem_t* s = sem_open(send_name().c_str(), O_CREAT | O_EXCL, 0666, send_value);
        sem_t* r = sem_open(receive_name().c_str(), O_CREAT | O_EXCL, 0666, 0);
        if (s == SEM_FAILED || r == SEM_FAILED) _exit(5);
      }
      _exit(0);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The block's bytes as they are now (empty when there is none).
  std::vector<unsigned char> block_bytes() const {
    std::vector<unsigned char> bytes;
    int fd = shm_open(block_name().c_str(), O_RDONLY, 0);
    if (fd < 0) return bytes;
    bytes.resize(RPC_BLOCK_SIZE);
    if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) bytes.clear();
    close(fd);
    return bytes;
  }
  static int value_of(const std::string& name) {
    sem_t* s = sem_open(name.c_str(), 0);
    if (s == SEM_FAILED) return -1;
    int v = -1;
    sem_getvalue(s, &v);
    sem_close(s);
    return v;
  }

  void remove() const {
    shm_unlink(block_name().c_str());
    sem_unlink(send_name().c_str());
    sem_unlink(receive_name().c_str());
  }
};

// A call of mcmd_inquire_object_info as a master writes it into the block.
std::vector<unsigned char> inquire_call() {
  std::vector<unsigned char> b(RPC_PAYLOAD_OFFSET + 16, 0);
  const std::int32_t type = MESSAGE_CALL, length = 16;
  std::memcpy(b.data(), &type, 4);
  std::memcpy(b.data() + 4, &length, 4);
  std::strcpy(reinterpret_cast<char*>(b.data() + 8), "mcmd_inquire_object_info");
  const std::uint32_t word = rpc_attribute_word(RPC_ATTR_VALUE, 4);
  for (int i = 0; i < 2; ++i) std::memcpy(b.data() + RPC_PAYLOAD_OFFSET + 8 * i, &word, 4);
  return b;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string refused(const std::string& name) {
  return "RPC: link object '" + name + "' belongs to another user: refused, not used\n";
}

class LinkOwner : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "a second user needs a test run as root (to drop to uid " << kSquatter << ")";
  }
};

TEST_F(LinkOwner, HostsimRefusesAnotherUsersObjectsAndWritesNothingIntoThem) {
  Squat squat;
  squat.prefix = "qzsq" + std::to_string(getpid()) + "m_";
  squat.base = "sq";
  ASSERT_TRUE(squat.make());
  const std::vector<unsigned char> before = squat.block_bytes();
  ASSERT_EQ(before.size(), static_cast<std::size_t>(RPC_BLOCK_SIZE));

  hostsim::SessionOptions o;
  o.prefix = squat.prefix;
  o.base = "sq.exe";  // the link name sq, as the process would take it
  std::string err;
  {
    hostsim::Session s(o);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool started = s.start();
    err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(started);
    EXPECT_EQ(s.pid(), 0u);  // no process was started on them
    std::vector<hostsim::Arg> args = hostsim::served_args("mcmd_inquire_object_info");
    EXPECT_FALSE(s.call("mcmd_inquire_object_info", args).replied);
  }
  EXPECT_TRUE(contains(err, refused(squat.send_name()))) << err;
  EXPECT_TRUE(contains(err, refused(squat.receive_name()))) << err;
  EXPECT_TRUE(contains(err, "hostsim: cannot create the link objects for 'sq'")) << err;
  // Nothing reached them, and the session did not remove them either.
  EXPECT_EQ(squat.block_bytes(), before);
  EXPECT_EQ(Squat::value_of(squat.send_name()), 0);
  EXPECT_EQ(Squat::value_of(squat.receive_name()), 0);
  squat.remove();

  // The block alone squatted: the events are made, the block refused.
  squat.events = false;
  ASSERT_TRUE(squat.make());
  {
    hostsim::Session s(o);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.start());
    err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
  }
  EXPECT_TRUE(contains(err, refused(squat.block_name()))) << err;
  EXPECT_EQ(squat.block_bytes(), before);
  squat.remove();
  EXPECT_TRUE(e2e::link_objects_with_prefix(squat.prefix).empty());
}

TEST_F(LinkOwner, TheProcessRefusesAnotherUsersObjectsAndAnswersNothing) {
  struct Case {
    bool events;
    const char* what;
  };
  for (const Case& c : {Case{true, "block and events"}, Case{false, "block only"}}) {
    SCOPED_TRACE(c.what);
    Squat squat;
    squat.prefix = "qzsq" + std::to_string(getpid()) + "p_";
    squat.base = "sq";
    squat.events = c.events;
    squat.request = inquire_call();
    squat.send_value = 1;  // the call is waiting for the process
    ASSERT_TRUE(squat.make());
    const std::vector<unsigned char> before = squat.block_bytes();

    hostsim::SessionOptions o;
    o.prefix = squat.prefix;
    o.base = "sq";
    o.create_block = false;  // the squatter plays the master
    hostsim::Session s(o);
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.wait_exit(10000), 255);
    std::string err = s.process_stderr();
    if (c.events) {
      EXPECT_TRUE(contains(err, refused(squat.send_name()))) << err;
      EXPECT_TRUE(contains(err, refused(squat.receive_name()))) << err;
      EXPECT_EQ(Squat::value_of(squat.send_name()), 1);  // the call was never taken
      EXPECT_EQ(Squat::value_of(squat.receive_name()), 0);
    } else {
      EXPECT_TRUE(contains(err, refused(squat.block_name()))) << err;
    }
    EXPECT_EQ(squat.block_bytes(), before);
    // What the process had to make itself went with it; the squatter's stays.
    std::vector<std::string> left = e2e::link_objects_with_prefix(squat.prefix);
    EXPECT_EQ(left.size(), c.events ? 3u : 1u);
    squat.remove();
  }
}

}  // namespace

namespace {

// A squatter would have to make the objects before the run, under names it cannot foresee: after the id of
// hostsim's process and the session's number they carry 16 random hex digits.
TEST(LinkNames, EachSessionsPrefixHasARandomPartBesidesTheProcessId) {
  hostsim::Session a, b;
  const std::string stem = "qzs" + std::to_string(getpid()) + "x";
  std::vector<std::string> random_parts;
  for (const hostsim::Session* s : {&a, &b}) {
    const std::string& p = s->prefix();
    ASSERT_EQ(p.compare(0, stem.size(), stem), 0) << p;
    const size_t r = p.find('r', stem.size());
    ASSERT_NE(r, std::string::npos) << p;
    const std::string random = p.substr(r + 1, p.size() - r - 2);
    EXPECT_EQ(random.size(), 16u) << p;
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos) << p;
    EXPECT_EQ(p.back(), '_') << p;
    random_parts.push_back(random);
  }
  EXPECT_NE(random_parts[0], random_parts[1]);
}

}  // namespace
