// Threads kept for work that splits into pieces done side by side (a big model's picture): started once, on first
// need, and kept, since starting a thread can cost more than the piece it would do; after a piece a thread stays
// awake a moment for the next, since waking one can too. A caller waiting for an answer does waiting pieces too.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace hostsim {

class WorkerPool {
 public:
  // threads: how many to keep (at least one).
  explicit WorkerPool(size_t threads);
  // Lets the threads do every piece handed over, then ends them.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The process's pool: one thread fewer than the processors the process may run on (the caller being the
  // other), 1 to 7.
  static WorkerPool& shared();

  size_t threads() const { return threads_.size(); }

  // f() on one of the kept threads; its answer, or what it threw, through the future. The threads take the pieces
  // in the order handed over, so a piece may wait for one handed over before it (running or done by then), never
  // for one after it: every thread may be waiting.
  template <typename F>
  std::future<std::invoke_result_t<F&>> run(F f) {
    using Answer = std::invoke_result_t<F&>;
    auto piece = std::make_shared<std::packaged_task<Answer()>>(std::move(f));
    std::future<Answer> answer = piece->get_future();
    push([piece] { (*piece)(); });
    return answer;
  }

  // Waits for answer. Meanwhile a thread of the caller's own (none of the pool's, nor one within a piece it took
  // here) does pieces waiting for a thread, oldest first, rather than stand idle: with two processors the one kept
  // thread would otherwise do nearly every piece. A piece it takes waits only for pieces taken before it, none of
  // them on this thread's stack.
  template <typename Answer>
  void wait_helping(const std::future<Answer>& answer) {
    while (answer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout && do_a_waiting_piece()) {
    }
  }

 private:
  void push(std::function<void()> piece);
  void work();
  // Does the oldest piece waiting, on this thread; false when none waits or this thread may not take one.
  bool do_a_waiting_piece();
  // The oldest piece waiting, off the queue; with mutex_ held and a piece waiting.
  std::function<void()> take_oldest();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> pieces_;
  bool ending_ = false;
  size_t sleeping_ = 0;
  std::atomic<size_t> waiting_{0}, awake_{0};  // pieces not taken; threads awake with none to do
  std::vector<std::thread> threads_;
};

// The answers of pieces that refer to their caller's frame: on leaving it, each piece handed to a pool is waited
// for, asked for or not (a piece that threw, or the caller throwing, must not leave others running on what is
// gone). A piece left to run on asking (std::launch::deferred) is not run then.
template <typename Answer>
class PieceAnswers {
 public:
  // pool: where pieces given to be done side by side go; none: every piece is done when its answer is asked for.
  explicit PieceAnswers(WorkerPool* pool = nullptr) : pool_(pool) {}
  PieceAnswers(const PieceAnswers&) = delete;
  PieceAnswers& operator=(const PieceAnswers&) = delete;
  ~PieceAnswers() {
    for (std::future<Answer>& a : answers_)
      if (a.valid() && a.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) a.wait();
  }
  void add(std::future<Answer> a) { answers_.push_back(std::move(a)); }
  // f() on one of the pool's threads when side_by_side (and there is a pool), else on the thread that asks for its
  // answer, when it does.
  template <typename F>
  void add(bool side_by_side, F f) {
    add(side_by_side && pool_ ? pool_->run(std::move(f)) : std::async(std::launch::deferred, std::move(f)));
  }
  // The answer of the i-th piece, waited for (helping the pool, WorkerPool::wait_helping); what it threw is
  // thrown here.
  Answer get(size_t i) {
    if (pool_) pool_->wait_helping(answers_[i]);
    return answers_[i].get();
  }
  size_t size() const { return answers_.size(); }

 private:
  WorkerPool* pool_;
  std::vector<std::future<Answer>> answers_;
};

}  // namespace hostsim
