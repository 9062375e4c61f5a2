/*
 * Shares out the numbered jobs of a batch between worker threads and the caller. run publishes the
 * batch under mutex_, takeJobs draws indexes from next_ in the workers and the caller alike, and
 * run waits until none is left or running. The fields hold a single batch, so pooled runs must
 * follow one another.
 */
#include "run/threads.h"

#include <system_error>

namespace korvat {

// Zero counts as one thread, which keeps threads_ - 1 in start from wrapping around.
ThreadPool::ThreadPool(std::size_t threads) : threads_(threads < 1 ? 1 : threads) {}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

Jobs ThreadPool::jobs(std::size_t testPiece) {
  return Jobs(threads_, [this](std::size_t count, const Jobs::Job& job) { run(count, job); }, testPiece);
}

void ThreadPool::start() {
  // Set before the attempt, so a failed start is not repeated.
  started_ = true;
  workers_.reserve(threads_ - 1);
  try {
    while (workers_.size() + 1 < threads_) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // The threads that started take their share; the caller takes the rest.
  }
}

void ThreadPool::takeJobs(std::unique_lock<std::mutex>& lock) {
  while (job_ && next_ < count_) {
    const std::size_t i = next_++;
    ++running_;
    const Jobs::Job& job = *job_;
    lock.unlock();
    std::exception_ptr failed;
    try {
      job(i);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    if (failed) failures_[i] = failed;
    // The last job to finish wakes run; it need not be the highest index.
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}

void ThreadPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || (job_ && next_ < count_); });
    if (stop_) return;
    takeJobs(lock);
  }
}

void ThreadPool::run(std::size_t count, const Jobs::Job& job) {
  if (count == 0) return;
  if (!started_ && threads_ > 1 && count > 1) start();
  if (workers_.empty() || count == 1) {
    for (std::size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  count_ = count;
  next_ = 0;
  running_ = 0;
  failures_.assign(count, nullptr);
  wake_.notify_all();
  takeJobs(lock);
  done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
  job_ = nullptr;
  for (std::exception_ptr& failed : failures_) {
    if (failed) {
      // A copy, because clear destroys the element that failed refers to.
      const std::exception_ptr first = failed;
      failures_.clear();
      std::rethrow_exception(first);
    }
  }
}

}  // namespace korvat
