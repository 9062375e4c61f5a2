// A run on the test platform whose listing is captured in memory, with a
// model shaped by hand, and helpers to write expected lines by column.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "listing/layout.h"
#include "model/model.h"
#include "run/context.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat::testing {

struct ListingRun {
  explicit ListingRun(bool ro = false) {
    run.listingDest = std::make_unique<Destination>(listing);
    run.settings.LangRO = ro;
    run.settings.Language = ro ? "Romanian" : "English";
    run.settings.ListKind = 'S';
    run.settings.WorkDir = dir.str();
  }
  // The listing so far; an open last line is ended first.
  std::string text() {
    run.listing().finish();
    return listing.text;
  }

  FakePlatform fake;
  StringSink listing;
  TempDir dir;
  Run run{fake};
};

// Header values and every table created with its placeholder values, as the
// store holds them before the input gives anything.
inline void shapeModel(Model& m, std::int32_t nn, std::int32_t nel, std::int32_t ngl, std::int32_t max) {
  m.NN = nn;
  m.NEL = nel;
  m.NGL = ngl;
  m.MAX = max;
  m.supportCols = m.x0Cols = m.tetaCols = std::max(ngl, 0);
  m.neiCols = std::max(max, 0);
  const auto nodes = static_cast<std::size_t>(std::max(nn, 0));
  const auto elements = static_cast<std::size_t>(std::max(nel, 0));
  const auto dirs = static_cast<std::size_t>(m.supportCols);
  m.RESTR.assign(nodes * dirs, 0);
  m.ELAST.assign(nodes * dirs, 0.0f);
  m.X0.assign(nodes * dirs, kNoCoordinate);
  m.NEI.assign(nodes * static_cast<std::size_t>(m.neiCols), -1);
  m.NI.assign(elements, 0);
  m.NF.assign(elements, 0);
  m.A0.assign(elements, kNoArea);
  m.T0.assign(elements, 0.0f);
  m.LEN.assign(elements, kNoLength);
  m.TETA.assign(elements * dirs, kNoCosine);
  for (Material& t : m.MAT) t = Material{-1};
}

// A unit text as the store keeps it: 20 characters, blank-padded.
inline std::string unit20(std::string_view text) {
  std::string s(text);
  s.resize(20, ' ');
  return s;
}

// One expected line: each text placed from its column (1-based), later texts
// overwriting earlier ones, then padded with blanks to `width` when given.
inline std::string at(std::initializer_list<std::pair<int, std::string_view>> pieces, std::size_t width = 0) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
    line.replace(start, text.size(), text);
  }
  if (line.size() < width) line.resize(width, ' ');
  return line;
}

// Expected text: the lines, each ended by a line feed.
inline std::string lines(std::initializer_list<std::string_view> all) {
  std::string text;
  for (std::string_view l : all) {
    text.append(l);
    text.push_back('\n');
  }
  return text;
}

// An integer right-aligned in 12 columns (a free-format integer field).
inline std::string i12(std::int32_t v) {
  std::string s = std::to_string(v);
  return std::string(12 - std::min<std::size_t>(s.size(), 12), ' ') + s;
}

}  // namespace korvat::testing
