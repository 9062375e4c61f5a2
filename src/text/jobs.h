// How a stage has independent pieces of its work done: "run these n jobs",
// each job given its index, returning once every job is through. The run
// decides on how many threads they run; a stage only cuts its work into
// pieces that write nothing but their own results, and puts the results
// together in their order itself. A stage never starts a thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

namespace korvat {

class Jobs {
 public:
  using Job = std::function<void(std::size_t)>;
  // Runs job(0) .. job(count - 1), on any threads, and returns when all are
  // through; when jobs failed, it rethrows the failure of the lowest index.
  using Runner = std::function<void(std::size_t count, const Job& job)>;

  // One after the other on the calling thread.
  Jobs() = default;
  // `threads` threads at most (the caller's included); `testPiece` items per
  // piece forced whatever the size of the work (0: the stage's own sizes),
  // so that a small model is cut into many pieces.
  Jobs(std::size_t threads, Runner runner, std::size_t testPiece = 0)
      : threads_(std::max<std::size_t>(threads, 1)), runner_(std::move(runner)), testPiece_(testPiece) {}

  std::size_t threads() const { return runner_ ? threads_ : 1; }
  // The tests set the size of every piece (pieceSize gives it whatever the
  // work): a stage may count it in lines rather than in bytes.
  bool piecesForced() const { return testPiece_ != 0; }

  // The jobs in any order, or one after the other here; the failure the
  // order of the indices meets first is the one that comes out.
  void run(std::size_t count, const Job& job) const {
    if (count == 0) return;
    if (count == 1 || threads() == 1) {
      for (std::size_t i = 0; i < count; ++i) job(i);
      return;
    }
    runner_(count, job);
  }

  // The items of one piece when `items` are cut into pieces of `size`: 0 when
  // the work is not worth cutting (one thread, or fewer than `least` items).
  std::size_t pieceSize(std::size_t items, std::size_t least, std::size_t size) const {
    if (testPiece_ != 0) return testPiece_;
    if (threads() == 1 || items < least) return 0;
    return std::max<std::size_t>(size, 1);
  }

 private:
  std::size_t threads_ = 1;
  Runner runner_;
  std::size_t testPiece_ = 0;
};

}  // namespace korvat
