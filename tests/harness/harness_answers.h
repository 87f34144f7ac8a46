// The answer each test entry of the joints harness gives the host. An entry answers what its flows came to: its own
// answer, except that an entry that made nothing and showed a refusal (a joint message, a host refusal, the status
// failed) answers 0, as a joint answers a run that failed and a shipped macro a refusal; so no entry answers done
// for a flow whose result it left unread. Put around every entry of the harness's lists where they are installed
// (joints_harness_main.cpp). A shipped joint's or macro's answer is never changed, and an entry whose output is
// files (the transfer's), which the run's tally does not count, answers as it reads its flow itself: each is named
// by HARNESS_ANSWERS_AS_IT_GIVES.
#pragma once

#include "libJointSub/qz_run_outcome.h"

// The answer of an entry that answered `answer`, its run having come from `before` to now (qz_run_tally).
int HarnessAnswer(int answer, const QzRunTally& before);

// An entry with its answer judged so: HarnessAnswered<f>::Run has f's arguments and is listed in f's place.
template <auto Entry>
struct HarnessAnswered;
template <typename... Args, int (*Entry)(Args...)>
struct HarnessAnswered<Entry> {
  static int Run(Args... args) {
    const QzRunTally before = qz_run_tally();
    return HarnessAnswer(Entry(args...), before);
  }
};

// The entry f answers as it gives (a shipped joint's entry, or an entry whose output is files).
#define HARNESS_ANSWERS_AS_IT_GIVES(f)            \
  template <>                                     \
  struct HarnessAnswered<f> {                     \
    static constexpr decltype(&f) Run = f;        \
  }
