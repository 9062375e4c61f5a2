// The data of a <path> element, written to the drawing as it is made, and the
// set that keeps a view from drawing the same segment twice.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_sink.h"

namespace korvat {

// A point of a view on the drawing's grid: whole units, x to the right, y
// downwards, as SVG has them.
struct GridPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const GridPoint&) const = default;
};

// One <path> element, streamed: the element's start is written with the first
// command, and the commands follow in lines of about a hundred characters, so
// that no line of the drawing grows with the model. Commands are relative
// (m, l, h, v, a, z), a repeated command is not written again, and a segment
// that starts or ends where the pen stands continues from there: a chain of
// elements costs a few characters per element.
class PathData {
 public:
  explicit PathData(LineSink& sink) : sink_(sink) { line_.reserve(kLineLength + 64); }

  // Starts a path: `head` is the element's start up to its d attribute, as
  // in `<path stroke="red"`. Nothing is written until the first command.
  void begin(std::string_view head);
  void moveTo(GridPoint p);
  void lineTo(GridPoint p);
  // Closes the subpath; the pen goes back to its start.
  void close();
  // A circle of radius r about c as two arcs; the pen ends where it started
  // the circle, at the circle's left.
  void circle(GridPoint c, std::int32_t r);
  // A segment between a and b: drawn from the end where the pen stands when
  // it stands on one, otherwise after a move to a.
  void segment(GridPoint a, GridPoint b);
  // Ends the element; a path that got no command writes nothing at all.
  void end();


  static constexpr std::size_t kLineLength = 100;

 private:
  void command(char c);
  void number(std::int32_t v);
  void pair(std::int32_t dx, std::int32_t dy) {
    number(dx);
    number(dy);
  }
  void endCommand();

  LineSink& sink_;
  std::string head_;
  std::string line_;
  bool started_ = false;
  bool separate_ = false;  // the last thing written is a number
  char last_ = 0;          // the last command letter written
  GridPoint pen_{};
  GridPoint subpathStart_{};
};

// Segments of one path of one view, in either direction. A segment whose ends
// fall outside the 16-bit grid is never taken as seen (it is drawn).
//
// The set of a large view does not fit the processor's caches, and each new
// segment lands at a random place of it: a caller with many segments hashes
// them a few segments ahead (`hashOf`), has their places fetched
// (`prefetch`), and adds them (`insert` with the hash) when they come due.
class SegmentSet {
 public:
  // Empties the set.
  void reset();
  // True when the segment was not in the set (it is added).
  bool insert(GridPoint a, GridPoint b) { return insert(a, b, hashOf(a, b)); }
  bool insert(GridPoint a, GridPoint b, std::uint64_t hash);

  // The hash of a segment, 0 for one off the grid.
  static std::uint64_t hashOf(GridPoint a, GridPoint b);
  void prefetch(std::uint64_t hash) const { __builtin_prefetch(slots_.data() + (hash & mask_)); }

 private:
  static std::uint64_t keyOf(GridPoint a, GridPoint b);
  bool place(std::uint64_t key, std::uint64_t hash);
  void grow();

  std::vector<std::uint64_t> slots_;  // 0: free
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace korvat
