// The kept threads: each takes the oldest piece waiting, until the pool ends and nothing waits.
#include "hostsim/worker_pool.h"

#include <algorithm>
#include <chrono>

#include "platform/processors.h"

namespace hostsim {

WorkerPool::WorkerPool(size_t threads) {
  threads_.reserve(std::max<size_t>(threads, 1));
  for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool([] {
    constexpr size_t kThreadsUpTo = 7;
    const size_t cores = static_cast<size_t>(plat_processors_available());
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, kThreadsUpTo);
  }());
  return pool;
}

void WorkerPool::push(std::function<void()> piece) {
  bool wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(piece));
    // A thread awake takes it without being woken.
    const size_t waiting = ++waiting_;
    wake = sleeping_ > 0 && waiting > awake_;
  }
  if (wake) ready_.notify_one();
}

namespace {
// Set on the pool's threads, and on a caller's thread while it does a piece for the pool: a piece may wait for
// one handed over before it, which must never lie further down this thread's own stack.
thread_local bool within_a_piece = false;
}  // namespace

std::function<void()> WorkerPool::take_oldest() {
  std::function<void()> piece = std::move(pieces_.front());
  pieces_.pop_front();
  --waiting_;
  return piece;
}

bool WorkerPool::do_a_waiting_piece() {
  if (within_a_piece) return false;
  std::function<void()> piece;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pieces_.empty()) return false;
    piece = take_oldest();
  }
  within_a_piece = true;
  piece();  // a packaged task: what it throws goes to its answer
  within_a_piece = false;
  return true;
}

void WorkerPool::work() {
  within_a_piece = true;
  // How long a thread stays awake after a piece: a picture hands over its pieces in rounds well under this apart.
  constexpr auto kAwake = std::chrono::microseconds(500);
  for (;;) {
    ++awake_;
    for (const auto until = std::chrono::steady_clock::now() + kAwake;
         waiting_.load() == 0 && std::chrono::steady_clock::now() < until;) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#else
      std::this_thread::yield();
#endif
    }
    --awake_;
    std::function<void()> piece;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (pieces_.empty() && !ending_) {
        ++sleeping_;
        ready_.wait(lock, [this] { return ending_ || !pieces_.empty(); });
        --sleeping_;
      }
      if (pieces_.empty()) return;
      piece = take_oldest();
    }
    piece();
  }
}

}  // namespace hostsim
