/*
 * Sums up the bars of a model by material type and finds the extent of its nodes. A first pass
 * over the nodes marks those with usable coordinates and widens the extent by them. The pass over
 * the elements relies on these marks, because a length counts only when both end nodes are placed.
 * The overall totals are then added up from the types, so the two always agree. A separate
 * function turns a total into short text.
 */
#include "model/totals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "model/queries.h"

namespace korvat {

ModelTotals modelTotals(const Model& m) {
  ModelTotals t;
  // The nodes with coordinates: given, finite and not the placeholder.
  const bool plane = (m.NGL == 2 || m.NGL == 3) && m.x0Cols >= m.NGL;
  const std::int32_t dims = plane ? m.NGL : 0;
  const std::int32_t nn =
      plane ? std::min<std::int32_t>(m.NN, static_cast<std::int32_t>(m.X0.size() / static_cast<std::size_t>(m.x0Cols)))
            : 0;
  std::vector<std::uint8_t> placed(static_cast<std::size_t>(std::max(nn, 0)), 0);
  for (std::int32_t n = 1; n <= nn; ++n) {
    bool given = true;
    for (std::int32_t d = 1; d <= dims; ++d) {
      const float x = m.x0(n, d);
      // One missing or non-finite coordinate rules out the whole node, so a half-given point never
      // stretches the extent.
      given = given && std::isfinite(x) && x != kNoCoordinate;
    }
    if (!given) continue;
    placed[static_cast<std::size_t>(n - 1)] = 1;
    for (std::int32_t d = 1; d <= dims; ++d) {
      const double x = m.x0(n, d);
      const auto i = static_cast<std::size_t>(d - 1);
      t.low[i] = t.placedNodes == 0 ? x : std::min(t.low[i], x);
      t.high[i] = t.placedNodes == 0 ? x : std::max(t.high[i], x);
    }
    // Counted after the loop above, so that the first placed node seeds low and high in every
    // dimension.
    ++t.placedNodes;
  }
  if (t.placedNodes > 0) t.dimensions = dims;
  auto isPlaced = [&](std::int32_t n) { return n >= 1 && n <= nn && placed[static_cast<std::size_t>(n - 1)]; };

  const std::int32_t nel = std::max<std::int32_t>(m.NEL, 0);
  const std::size_t elements = std::min({static_cast<std::size_t>(nel), m.LEN.size(), m.A0.size(), m.NI.size(),
                                         m.NF.size()});
  for (std::size_t k = 0; k < elements; ++k) {
    const std::int32_t type = materialTypeOf(m, static_cast<std::int32_t>(k + 1));
    // materialTypeOf returns 0 to 5, which fits the six slots; slot 0 gathers the bars without a
    // type.
    BarTotals& b = t.types[static_cast<std::size_t>(type)];
    ++b.bars;
    const float len = m.LEN[k], area = m.A0[k];
    // A length from an end node without coordinates is the placeholders'.
    const bool hasLength = len >= 0.0f && std::isfinite(len) && isPlaced(m.NI[k]) && isPlaced(m.NF[k]);
    const bool hasArea = area >= 0.0f && std::isfinite(area);
    // A bar with a length but no usable area still adds its length here, though it also counts as
    // left out.
    if (hasLength) b.length += len;
    if (!hasLength || !hasArea) {
      ++b.leftOut;
      continue;
    }
    const double volume = static_cast<double>(area) * static_cast<double>(len);
    b.volume += volume;
    if (type >= 1) b.weight += static_cast<double>(m.mat(type).R0) * volume;
  }
  for (const BarTotals& b : t.types) {
    t.all.bars += b.bars;
    t.all.leftOut += b.leftOut;
    t.all.length += b.length;
    t.all.volume += b.volume;
    t.all.weight += b.weight;
  }
  return t;
}

std::string totalText(double value) {
  char text[48];
  const double size = std::fabs(value);
  // Whole numbers from 1000 up to 10^9, as a length in millimetres reads.
  const bool whole = size >= 1000.0 && size < 1.0e9;
  // The range is tested before rounding, so 999999999.7 prints as "1000000000". std::round takes
  // halves away from zero: 1000.5 gives "1001".
  const auto end = whole ? std::to_chars(text, text + sizeof text, std::round(value), std::chars_format::fixed, 0).ptr
                         : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4).ptr;
  return std::string(text, end);
}

}  // namespace korvat
