#include "hostsim/worker_pool.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hostsim {
namespace {

TEST(WorkerPool, EveryPieceGivesItsOwnAnswerAndPiecesRunSideBySide) {
  WorkerPool pool(3);
  // Three pieces that each wait until all three have started: they end only if they run at once.
  std::atomic<int> started{0};
  std::vector<std::future<std::string>> answers;
  for (int i = 0; i < 3; ++i)
    answers.push_back(pool.run([&started, i] {
      ++started;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (started < 3 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      return std::to_string(i) + (started >= 3 ? " together" : " alone");
    }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answers[i].get(), std::to_string(i) + " together");
}

// A picture's view waits, on a kept thread, for the runs handed over before it: with one thread, the runs are
// taken first and done, so the waiting piece finds them and nothing hangs.
TEST(WorkerPool, APieceMayWaitForPiecesHandedOverBeforeIt) {
  WorkerPool pool(1);
  std::vector<std::future<int>> runs;
  for (int i = 1; i <= 3; ++i)
    runs.push_back(pool.run([i] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return i * 10;
    }));
  std::future<int> view = pool.run([&runs] {
    int sum = 0;
    for (std::future<int>& r : runs) sum += r.get();
    return sum;
  });
  ASSERT_EQ(view.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(view.get(), 60);
}

// The one kept thread is held by a piece: the caller, asking for a later piece's answer, does that piece itself,
// and a piece it takes may wait for one a kept thread is doing.
TEST(WorkerPool, ACallerWaitingForAnAnswerDoesThePiecesWaitingForAThread) {
  WorkerPool pool(1);
  std::atomic<bool> taken{false}, let_go{false};
  PieceAnswers<std::thread::id> answers(&pool);
  answers.add(true, [&taken, &let_go] {
    taken = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!let_go && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return std::this_thread::get_id();
  });
  answers.add(true, [] { return std::this_thread::get_id(); });
  answers.add(true, [&answers, &let_go] {
    let_go = true;
    return answers.get(0);  // a kept thread's: this piece waits, as it may, for a piece handed over before it
  });
  while (!taken) std::this_thread::yield();
  EXPECT_EQ(answers.get(1), std::this_thread::get_id());
  EXPECT_NE(answers.get(2), std::this_thread::get_id());  // the first piece's thread
}

TEST(WorkerPool, WhatAPieceThrowsComesBackThroughItsAnswer) {
  WorkerPool pool(1);
  std::future<int> failed = pool.run([]() -> int { throw std::runtime_error("no room"); });
  std::future<int> next = pool.run([] { return 7; });
  EXPECT_THROW(failed.get(), std::runtime_error);
  EXPECT_EQ(next.get(), 7);  // the thread goes on after a piece that threw
}

TEST(WorkerPool, EndingDoesEveryPieceHandedOver) {
  std::atomic<int> done{0};
  {
    WorkerPool pool(2);
    for (int i = 0; i < 200; ++i) pool.run([&done] { ++done; });
  }
  EXPECT_EQ(done, 200);
}

TEST(WorkerPool, PiecesStillRunningAreWaitedForWhenTheirCallerLeavesByAThrow) {
  WorkerPool pool(2);
  std::atomic<bool> slow_ended{false};
  try {
    PieceAnswers<int> answers;
    answers.add(pool.run([]() -> int { throw std::runtime_error("bad piece"); }));
    answers.add(pool.run([&slow_ended] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      slow_ended = true;
      return 2;
    }));
    answers.add(std::async(std::launch::deferred, []() -> int { throw std::logic_error("never run"); }));
    answers.get(0);
    FAIL() << "the first piece's throw was not passed on";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad piece");
    EXPECT_TRUE(slow_ended);  // the frame the slow piece used was left only after it ended
  }
}

TEST(WorkerPool, TheProcesssPoolKeepsAtLeastOneThread) {
  EXPECT_GE(WorkerPool::shared().threads(), 1u);
  EXPECT_EQ(&WorkerPool::shared(), &WorkerPool::shared());
  EXPECT_EQ(WorkerPool::shared().run([] { return 5; }).get(), 5);
}

}  // namespace
}  // namespace hostsim
