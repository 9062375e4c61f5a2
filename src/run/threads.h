// The run's threads: a fixed pool that the stages' jobs run on, the calling
// thread taking jobs beside the pool's. Its threads start the first time
// more than one job is to run at once, so a small model never starts one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "text/jobs.h"

namespace korvat {

class ThreadPool {
 public:
  // `threads` threads in all, the caller's included.
  explicit ThreadPool(std::size_t threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The pool as the stages take it.
  Jobs jobs(std::size_t testPiece = 0);

  // Runs job(0) .. job(count - 1) on the pool and the calling thread, and
  // returns when all are through; rethrows the failure of the lowest index.
  // When no thread can be started, the caller runs every job.
  void run(std::size_t count, const Jobs::Job& job);

 private:
  void start();
  void work();
  // Takes and runs jobs of the current batch until none is left; `lock` is
  // held on entry and on return.
  void takeJobs(std::unique_lock<std::mutex>& lock);

  std::size_t threads_;
  bool started_ = false;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const Jobs::Job* job_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::size_t running_ = 0;
  bool stop_ = false;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace korvat
