// The run's threads: the pool runs every job once, tells the failure of the
// lowest index, and one thread runs everything on the caller's; the number of
// threads and the tests' piece size from the environment.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "run/settings.h"
#include "run/threads.h"

namespace korvat {
namespace {

TEST(ThreadPool, RunsEveryJobOnceBatchAfterBatch) {
  for (const std::size_t threads : {1u, 2u, 3u, 7u}) {
    ThreadPool pool(threads);
    const Jobs jobs = pool.jobs();
    for (const std::size_t count : {0u, 1u, 2u, 5u, 100u}) {
      std::vector<std::atomic<int>> runs(count);
      jobs.run(count, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, job " << i << " of " << count;
    }
  }
}

TEST(ThreadPool, TellsTheFailureTheOrderOfTheJobsMeetsFirst) {
  for (const std::size_t threads : {1u, 2u, 4u}) {
    ThreadPool pool(threads);
    try {
      // Job 7 fails at once; job 3 fails after the others have had time to
      // run: the failure of job 3 is the one told.
      pool.jobs().run(10, [](std::size_t i) {
        if (i == 3) {
          std::this_thread::yield();
          throw std::runtime_error("job 3");
        }
        if (i == 7) throw std::runtime_error("job 7");
      });
      ADD_FAILURE() << "no failure told";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "job 3") << threads << " threads";
    }
    // The pool runs the next batch after a failure.
    std::atomic<int> runs = 0;
    pool.jobs().run(4, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs, 4);
  }
}

TEST(ThreadPool, OneThreadRunsEveryJobOnTheCallersThread) {
  const auto caller = std::this_thread::get_id();
  ThreadPool one(1);
  for (const Jobs& jobs : {Jobs(), one.jobs()}) {
    std::vector<std::size_t> order;
    jobs.run(4, [&](std::size_t i) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
  }
}

TEST(ThreadPool, PiecesOnlyForWorkLargeEnoughOrWhenTheTestsForceThem) {
  ThreadPool pool(4);
  EXPECT_EQ(pool.jobs().pieceSize(999, 1000, 100), 0u);
  EXPECT_EQ(pool.jobs().pieceSize(1000, 1000, 100), 100u);
  EXPECT_EQ(Jobs().pieceSize(1000000, 1000, 100), 0u);
  EXPECT_EQ(pool.jobs(3).pieceSize(5, 1000, 100), 3u);
  ThreadPool one(1);
  EXPECT_EQ(one.jobs(2).pieceSize(5, 1000, 100), 2u);
}

TEST(RunSettings, ThreadsAndPieceSizeFromTheEnvironment) {
  struct Case {
    std::optional<std::string> variable;
    std::size_t threads;  // with 6 cores
    std::size_t piece;
  };
  const Case cases[] = {
      {std::nullopt, 6, 0}, {"", 6, 0},     {"1", 1, 1},    {"3", 3, 3},          {"1024", 1024, 1024},
      {"1025", 6, 1025},    {"0", 6, 0},    {"-2", 6, 0},   {"2x", 6, 0},         {" 2", 6, 0},
      {"99999999999", 6, 0}, {"1000000000", 6, 1000000000}, {"1000000001", 6, 0},
  };
  for (const Case& c : cases) {
    const std::string shown = c.variable ? "\"" + *c.variable + "\"" : "unset";
    EXPECT_EQ(threadCount(c.variable, 6), c.threads) << shown;
    EXPECT_EQ(testPieceSize(c.variable), c.piece) << shown;
  }
  EXPECT_EQ(threadCount(std::nullopt, 0), 1u) << "the machine does not tell its cores";
}

}  // namespace
}  // namespace korvat
