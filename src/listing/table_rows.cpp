#include "listing/table_rows.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/line_sink.h"

namespace korvat {

namespace {

// Below this many rows a table is written in one pass: the threads would
// cost more than they give.
constexpr std::size_t kLeastRows = 16384;
// Rows per piece: a few hundred kilobytes of lines, formatted in well under a
// millisecond, so that the threads take them in turn.
constexpr std::size_t kPieceRows = 4096;

// Each on cache lines of its own: the threads fill pieces side by side.
struct alignas(64) Piece {
  StringSink text;
  Destination lines{text};
};

}  // namespace

void writeTableRows(Destination& out, const Jobs& jobs, std::int32_t count, const TableRows& rows) {
  if (count <= 0) return;
  const auto total = static_cast<std::size_t>(count);
  const std::size_t size = jobs.pieceSize(total, kLeastRows, kPieceRows);
  // A line left open before the rows continues in the first row: one pass.
  if (size == 0 || size >= total || out.open) return rows(out, 1, count);

  const std::size_t pieces = (total + size - 1) / size;
  // Pieces formatted at once: a few per thread, so that a slow one does not
  // hold up the others; two sets of them, one written while the other is
  // formatted.
  const std::size_t wave = std::min(pieces, std::max<std::size_t>(2, 2 * jobs.threads()));
  std::vector<std::unique_ptr<Piece>> sets[2];
  for (auto& set : sets)
    for (std::size_t i = 0; i < wave; ++i) set.push_back(std::make_unique<Piece>());

  const std::size_t waves = (pieces + wave - 1) / wave;
  const auto piecesIn = [&](std::size_t w) { return std::min(wave, pieces - w * wave); };
  // Job 0 writes the wave before to the listing, in order; jobs 1 to n format
  // the n pieces of this wave.
  for (std::size_t w = 0; w <= waves; ++w) {
    const std::size_t formatted = w < waves ? piecesIn(w) : 0;
    jobs.run(1 + formatted, [&](std::size_t job) {
      if (job == 0) {
        if (w == 0) return;
        auto& done = sets[(w - 1) % 2];
        for (std::size_t i = 0; i < piecesIn(w - 1); ++i) {
          out.sink->writeLines(done[i]->text.text);
          done[i]->text.text.clear();
        }
        return;
      }
      const std::size_t piece = w * wave + (job - 1);
      const auto first = static_cast<std::int32_t>(piece * size + 1);
      const auto last = static_cast<std::int32_t>(std::min(total, (piece + 1) * size));
      rows(sets[w % 2][job - 1]->lines, first, last);
    });
  }
}

}  // namespace korvat
