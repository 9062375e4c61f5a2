// The model in numbers, as an engineer checks it first: per material type
// and in all, the number of bars, their total length, their volume (A0 x
// LEN) and R0 x A0 x LEN (in the unit of R0 as typed times a volume), and
// the extent of the nodes. Bars whose length or area is not known (a
// placeholder: an end node missing or without coordinates, a length
// rejected, an element in no group) count as bars and are left out of the
// sums, and said so.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"

namespace korvat {

struct BarTotals {
  std::int64_t bars = 0;
  std::int64_t leftOut = 0;  // bars without a known length or area, not in the sums
  double length = 0.0;       // of the bars whose length is known
  double volume = 0.0;       // A0 x LEN of the bars whose length and area are known
  double weight = 0.0;       // R0 x A0 x LEN; 0 for bars without a material type
};

struct ModelTotals {
  std::array<BarTotals, 6> types{};  // by material type; 0: none
  BarTotals all;
  // The nodes with coordinates: their lowest and highest coordinate in each
  // of the model's dimensions (2 or 3; 0 when no node has coordinates or
  // NGL is neither).
  std::int32_t dimensions = 0;
  std::int64_t placedNodes = 0;
  std::array<double, 3> low{}, high{};
};

// Linear in NN + NEL; reads the model only.
ModelTotals modelTotals(const Model& model);

// A total as the summary and the legend show it: a whole number from 1000 up
// to 10^9 ("201531"), else four significant digits, the shortest text that
// keeps them ("48.31", "0.04512", "1.2e+10").
std::string totalText(double value);

}  // namespace korvat
