// The tooltips of the drawing: what a browser shows when the pointer rests
// on a node or an element (its number, coordinates or end nodes, material
// type, area, length, the errors and warnings at it), made once for all the
// views, up to a size beyond which the drawing points to the ParaView file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/marks.h"
#include "model/model.h"
#include "platform/bilingual.h"

namespace korvat {

// The largest model (nodes and elements each) that gets tooltips.
inline constexpr std::int32_t kMostTooltips = 100000;

class Tooltips {
 public:
  // Empty (off) when the model is larger than kMostTooltips.
  Tooltips(const Model& m, const ModelMarks& marks, Language lang);
  bool on() const { return on_; }
  // XML text of a node's or an element's tooltip.
  std::string_view node(std::int32_t n) const { return slice(nodeAt_, n); }
  std::string_view element(std::int32_t e) const { return slice(elementAt_, e); }

 private:
  std::string_view slice(const std::vector<std::uint32_t>& at, std::int32_t k) const {
    const auto i = static_cast<std::size_t>(k - 1);
    return std::string_view(text_).substr(at[i], at[i + 1] - at[i]);
  }
  bool on_ = false;
  std::string text_;
  std::vector<std::uint32_t> nodeAt_, elementAt_;  // where each tooltip starts, and the end
};

}  // namespace korvat
