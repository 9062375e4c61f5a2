#include "input/record_pieces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/fatal.h"

namespace korvat {

namespace {

// Below this much text after the block's start the block is read in one
// pass: the threads would cost more than they give.
constexpr std::size_t kLeastBytes = std::size_t{1} << 21;
// Text per piece: a few thousand records, read in well under a millisecond.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// One record as a piece read it, from its first line's start.
struct AheadRecord {
  std::size_t start;          // where the read began
  std::int64_t startLine;     // the number the piece gave that line
  StructureReader::Point end; // where it left the piece's reader (the piece's line numbers)
  std::size_t values;         // its first value in the piece's values
  bool plain;                 // read without a warning: it may be taken as read
};

// The records a piece read, each item's value and whether it was given.
// Each on cache lines of its own: the threads fill pieces side by side.
struct alignas(64) Piece {
  std::size_t start = 0, end = 0;  // [start, end): where its records begin
  std::vector<AheadRecord> records;
  std::vector<std::uint32_t> values;  // the bits of an integer or a real
  std::vector<std::uint8_t> given;
};

// Variables of the items' kinds for a piece's reads.
struct PieceItems {
  explicit PieceItems(const RecordItems& like) : ints(like.size()), reals(like.size()) {
    items.reserve(like.size());
    for (std::size_t k = 0; k < like.size(); ++k)
      items.push_back(like.kind(k) == ReadItem::Kind::Int ? ReadItem::integer(ints[k]) : ReadItem::real(reals[k]));
  }
  std::uint32_t bits(std::size_t k) const {
    std::uint32_t b = 0;
    if (items[k].kind == ReadItem::Kind::Int)
      std::memcpy(&b, &ints[k], sizeof b);
    else
      std::memcpy(&b, &reals[k], sizeof b);
    return b;
  }
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::vector<ReadItem> items;
};

void readAhead(const StructureReader& whole, const RecordItems& like, Piece& piece) {
  piece.records.clear();
  piece.values.clear();
  piece.given.clear();
  if (piece.start >= piece.end) return;
  StructureReader reader(whole, piece.start);
  PieceItems mine(like);
  const std::size_t count = like.size();
  while (reader.position() < piece.end) {
    const std::size_t start = reader.position();
    const std::int64_t startLine = reader.nextLine();
    const std::int64_t warnings = reader.warningsFound();
    try {
      if (reader.read(std::span<const ReadItem>(mine.items)) != ReadStatus::Complete) return;
    } catch (const FatalError&) {
      return;  // the end of the file: the main reader tells it
    }
    piece.records.push_back({start, startLine, reader.point(), piece.values.size(), reader.warningsFound() == warnings});
    for (std::size_t k = 0; k < count; ++k) {
      piece.values.push_back(mine.bits(k));
      piece.given.push_back(reader.gave(k) ? 1 : 0);
    }
  }
}

// The main reader takes a record read ahead as its own read.
void takeAhead(StructureReader& reader, const RecordItems& items, const Piece& piece, const AheadRecord& r) {
  const std::int64_t offset = reader.nextLine() - r.startLine;
  StructureReader::Point at = r.end;
  at.nextLine += offset;
  at.recordLine += offset;
  reader.resume(at);
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (!piece.given[r.values + k]) continue;
    items.set(k, std::span<const std::uint32_t>(&piece.values[r.values + k], 1));
  }
}

// The start of the line at or after `pos`.
std::size_t lineStartFrom(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return std::min(pos, text.size());
  const void* nl = std::memchr(text.data() + pos - 1, '\n', text.size() - (pos - 1));
  return nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) + 1 : text.size();
}

// The start of the line `lines` lines after the one that begins at `pos`.
std::size_t linesOn(std::string_view text, std::size_t pos, std::size_t lines) {
  for (; lines > 0 && pos < text.size(); --lines) {
    const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
    pos = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) + 1 : text.size();
  }
  return pos;
}

}  // namespace

void readRecords(StructureReader& reader, const RecordItems& items, const Jobs& jobs,
                 const std::function<void()>& took) {
  const std::string_view text = reader.text();
  const std::size_t rest = text.size() - std::min(reader.position(), text.size());
  // The main reader confirms while the other threads read ahead: with two
  // threads, one reading ahead gains nothing.
  const bool ahead = jobs.threads() >= 3 || jobs.piecesForced();
  const std::size_t size = ahead ? jobs.pieceSize(rest, kLeastBytes, kPieceBytes) : 0;
  // With the tests' piece size, a piece is that many lines; else that many
  // bytes, to the next line start.
  const bool byLines = jobs.piecesForced();
  bool done = false;
  // One read of the main reader; false when it failed (the block's end).
  const auto readOne = [&] {
    if (reader.read(items) != ReadStatus::Complete) return false;
    took();
    return true;
  };
  if (size != 0) {
    const std::size_t wave = std::max<std::size_t>(2, 2 * jobs.threads());
    std::vector<Piece> sets[2] = {std::vector<Piece>(wave), std::vector<Piece>(wave)};
    std::size_t cut = reader.position();  // where the next piece starts
    std::size_t filled[2] = {0, 0};
    // The records of one wave confirmed in order by the main reader.
    const auto confirm = [&](const std::vector<Piece>& pieces, std::size_t n) {
      for (std::size_t p = 0; p < n && !done; ++p) {
        const Piece& piece = pieces[p];
        for (const AheadRecord& r : piece.records) {
          if (r.start < reader.position()) continue;  // read past it already
          while (reader.position() < r.start)
            if (!readOne()) {
              done = true;
              return;
            }
          if (reader.position() != r.start) continue;
          if (r.plain) {
            takeAhead(reader, items, piece, r);
            took();
          } else if (!readOne()) {
            done = true;
            return;
          }
        }
        // A piece that stopped before its end (a read that failed or found
        // the end of the file): the main reader reads from there itself.
        if (piece.records.empty() || piece.records.back().end.pos < piece.end) {
          while (reader.position() < piece.end)
            if (!readOne()) {
              done = true;
              return;
            }
        }
      }
    };
    for (std::size_t w = 0; !done; ++w) {
      // Cut the next wave's pieces (none once the text is through).
      std::vector<Piece>& next = sets[w % 2];
      std::size_t n = 0;
      for (; n < wave && cut < text.size(); ++n) {
        next[n].start = cut;
        cut = byLines ? linesOn(text, cut, size) : lineStartFrom(text, cut + size);
        next[n].end = cut;
      }
      filled[w % 2] = n;
      const bool last = n == 0;
      // Job 0 confirms the wave before; jobs 1 to n read this one ahead.
      jobs.run(1 + n, [&](std::size_t job) {
        if (job == 0) {
          if (w > 0) confirm(sets[(w - 1) % 2], filled[(w - 1) % 2]);
          return;
        }
        readAhead(reader, items, next[job - 1]);
      });
      if (last) break;
    }
  }
  // What the pieces left: one read after the other to the block's end.
  while (!done && readOne()) {
  }
}

}  // namespace korvat
