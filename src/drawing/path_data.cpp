#include "drawing/path_data.h"

#include <charconv>
#include <utility>

#include "model/bit_mix.h"

namespace korvat {

void PathData::begin(std::string_view head) {
  head_.assign(head);
  line_.clear();
  started_ = false;
  separate_ = false;
  last_ = 0;
  // A relative move that opens a path is taken from the origin.
  pen_ = subpathStart_ = GridPoint{};
}

void PathData::command(char c) {
  if (!started_) {
    line_.append(head_);
    line_.append(" d=\"");
    started_ = true;
  }
  // A repeated command needs no letter, and after a move further pairs are
  // lines ("m1 2 3 4" moves and draws); so a move is never implied.
  const bool implied = (c == last_ && c != 'm') || (c == 'l' && last_ == 'm');
  if (!implied) {
    line_.push_back(c);
    separate_ = false;
  }
  last_ = c;
}

void PathData::number(std::int32_t v) {
  // A minus sign separates numbers by itself.
  if (separate_ && v >= 0) line_.push_back(' ');
  char buf[16];
  line_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  separate_ = true;
}

void PathData::endCommand() {
  if (line_.size() < kLineLength) return;
  sink_.writeLine(line_);
  line_.clear();
  separate_ = false;  // the line end separates
}

void PathData::moveTo(GridPoint p) {
  command('m');
  pair(p.x - pen_.x, p.y - pen_.y);
  pen_ = subpathStart_ = p;
  endCommand();
}

void PathData::lineTo(GridPoint p) {
  const std::int32_t dx = p.x - pen_.x, dy = p.y - pen_.y;
  if (dy == 0) {
    command('h');
    number(dx);
  } else if (dx == 0) {
    command('v');
    number(dy);
  } else {
    command('l');
    pair(dx, dy);
  }
  pen_ = p;
  endCommand();
}

void PathData::close() {
  command('z');
  // z takes no numbers; the letter is always written.
  last_ = 0;
  pen_ = subpathStart_;
  endCommand();
}

void PathData::circle(GridPoint c, std::int32_t r) {
  moveTo(GridPoint{c.x - r, c.y});
  for (std::int32_t dx : {2 * r, -2 * r}) {
    command('a');
    pair(r, r);
    number(0);
    number(1);
    number(0);
    pair(dx, 0);
  }
  endCommand();
}

void PathData::segment(GridPoint a, GridPoint b) {
  if (started_ && b == pen_) std::swap(a, b);
  if (!started_ || !(a == pen_)) moveTo(a);
  lineTo(b);
}

void PathData::end() {
  if (!started_) return;
  line_.append("\"/>");
  sink_.writeLine(line_);
  line_.clear();
  started_ = false;
}

namespace {

bool onGrid(GridPoint p) { return p.x >= 0 && p.x <= 0xFFFF && p.y >= 0 && p.y <= 0xFFFF; }

std::uint64_t pointBits(GridPoint p) {
  return (static_cast<std::uint64_t>(p.x) << 16) | static_cast<std::uint64_t>(p.y);
}

}  // namespace

void SegmentSet::reset() {
  // The table grows with what is kept: in an orthographic view of a space
  // grid most segments repeat, and a small table stays in the cache.
  const std::size_t capacity = 1024;
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;
  count_ = 0;
}

// The key of a segment: its two grid points, the smaller first, 16 bits for
// each coordinate; 0 for a segment off the grid. The one segment on the grid
// with the key 0, of length zero at the origin, is never drawn.
std::uint64_t SegmentSet::keyOf(GridPoint a, GridPoint b) {
  if (!onGrid(a) || !onGrid(b)) return 0;
  std::uint64_t first = pointBits(a), second = pointBits(b);
  if (second < first) std::swap(first, second);
  return (first << 32) | second;
}

std::uint64_t SegmentSet::hashOf(GridPoint a, GridPoint b) {
  const std::uint64_t key = keyOf(a, b);
  return key == 0 ? 0 : mixBits(key);
}

bool SegmentSet::place(std::uint64_t key, std::uint64_t hash) {
  std::size_t slot = static_cast<std::size_t>(hash) & mask_;
  for (;;) {
    const std::uint64_t held = slots_[slot];
    if (held == key) return false;
    if (held == 0) {
      slots_[slot] = key;
      return true;
    }
    slot = (slot + 1) & mask_;
  }
}

void SegmentSet::grow() {
  std::vector<std::uint64_t> old;
  old.swap(slots_);
  slots_.assign(2 * old.size(), 0);
  mask_ = slots_.size() - 1;
  for (std::uint64_t key : old)
    if (key != 0) place(key, mixBits(key));
}

bool SegmentSet::insert(GridPoint a, GridPoint b, std::uint64_t hash) {
  const std::uint64_t key = keyOf(a, b);
  if (key == 0) return true;
  // Half full at most, so that a probe stays short.
  if (2 * (count_ + 1) > slots_.size()) grow();
  if (!place(key, hash)) return false;
  ++count_;
  return true;
}

}  // namespace korvat
