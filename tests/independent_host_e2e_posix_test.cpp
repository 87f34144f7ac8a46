// A host written against the wire format alone (POSIX objects by their
// Linux names, raw bytes at fixed offsets, none of our link code) drives the
// real joints process. (On Windows hostsim.exe drives joints.exe over the Win32
// objects: scripts/test-windows.sh compares what every family gives there with
// the Linux run.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"

// Plays the host's side of one exchange with a spawned joints process, through a shared memory
// block and two semaphores. The objects exist before the spawn, and the child gets their name
// prefix through its environment. A request is written into the block and announced on one
// semaphore; the reply arrives in the same block, announced on the other, so it must be read
// before the next write. An empty closing message then makes the process exit by itself.
extern char** environ;

namespace {

constexpr int kBlock = 102400;


// Appends the lowest byte first: 12345 (0x3039) becomes 39 30 00 00.
void put_u32(std::vector<unsigned char>& p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint32_t get_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

class IndependentHost : public testing::Test {
 protected:
  void SetUp() override {
    prefix_ = "qzih" + std::to_string(getpid()) + "_";
    block_name_ = "/" + prefix_ + "qz_mapping_object";
    send_name_ = "/" + prefix_ + "indep_send";
    receive_name_ = "/" + prefix_ + "indep_receive";
    // Names left over under the same process id would make the O_EXCL creations below fail.
    Unlink();
    int fd = shm_open(block_name_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kBlock), 0);
    void* p = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    ASSERT_NE(p, MAP_FAILED);
    block_ = static_cast<unsigned char*>(p);
    send_ = sem_open(send_name_.c_str(), O_CREAT | O_EXCL, 0600, 0);
    receive_ = sem_open(receive_name_.c_str(), O_CREAT | O_EXCL, 0600, 0);
    ASSERT_NE(send_, SEM_FAILED);
    ASSERT_NE(receive_, SEM_FAILED);

    std::string env_prefix = "QZ_LINK_PREFIX=" + prefix_;
    std::vector<char*> envp;
    // An inherited prefix is dropped so that the child finds only the one appended below.
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "QZ_LINK_PREFIX=", 15) != 0) envp.push_back(*e);
    envp.push_back(env_prefix.data());
    envp.push_back(nullptr);
    std::string program = hostsim::joints_program();  // only to find the program
    std::string name_flag = "-name", base = "C:\\hosts\\indep.exe";
    char* argv[] = {program.data(), name_flag.data(), base.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  void TearDown() override {
    // After the test has reaped the child, pid_ is -1, which kill would take as every process it
    // may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (block_) munmap(block_, kBlock);
    if (send_ != SEM_FAILED) sem_close(send_);
    if (receive_ != SEM_FAILED) sem_close(receive_);
    Unlink();
  }

  void Unlink() {
    shm_unlink(block_name_.c_str());
    sem_unlink(send_name_.c_str());
    sem_unlink(receive_name_.c_str());
  }

  void Write(std::int32_t type, const char* name, const std::vector<unsigned char>& payload) {
    // Zeroing the header keeps a name of up to 255 characters terminated. The payload starts at
    // 272 and must fit in the remaining 102128 bytes.
    std::memset(block_, 0, 264);
    std::memcpy(block_, &type, 4);
    std::int32_t length = static_cast<std::int32_t>(payload.size());
    std::memcpy(block_ + 4, &length, 4);
    std::strncpy(reinterpret_cast<char*>(block_ + 8), name, 255);
    if (!payload.empty()) std::memcpy(block_ + 272, payload.data(), payload.size());
    // Posted last, so the process wakes to a complete message.
    sem_post(send_);
  }

  bool WaitReply() {
    timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    // sem_timedwait takes an absolute time, so retries after a signal share one 30-second limit.
    deadline.tv_sec += 30;
    while (sem_timedwait(receive_, &deadline) != 0)
      if (errno != EINTR) return false;
    return true;
  }

  std::string prefix_, block_name_, send_name_, receive_name_;
  unsigned char* block_ = nullptr;
  sem_t* send_ = SEM_FAILED;
  sem_t* receive_ = SEM_FAILED;
  pid_t pid_ = -1;
};

TEST_F(IndependentHost, CallsACommandAndEndsTheProcess) {
  std::vector<unsigned char> payload;
  // Each argument is a word with a tag in the top byte and the data size below, then the data: 8
  // bytes here.
  put_u32(payload, 1u << 24 | 4);
  put_u32(payload, 12345);
  put_u32(payload, 1u << 24 | 4);
  put_u32(payload, 7);
  Write(16, "mcmd_inquire_object_info", payload);
  ASSERT_TRUE(WaitReply());
  EXPECT_EQ(get_u32(block_), 32u);
  // Both arguments come back (8 + 8), followed by a result item of 4 + 8 bytes, which therefore
  // starts at offset 16.
  ASSERT_EQ(get_u32(block_ + 4), 8u + 8u + 12u);
  EXPECT_STREQ(reinterpret_cast<char*>(block_ + 8), "mcmd_inquire_object_info");
  const unsigned char* p = block_ + 272;
  EXPECT_EQ(std::memcmp(p, payload.data(), payload.size()), 0);
  EXPECT_EQ(get_u32(p + 16), 4u << 24 | 8);
  EXPECT_EQ(get_u32(p + 20), 1u);  // the result

  Write(64, "", {});
  int status = 0;
  ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
  // Keeps TearDown from signalling an id already reaped.
  pid_ = -1;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
