// The title of the structure, its first line.
#include "input/blocks.h"

namespace korvat {

namespace {

constexpr std::size_t kTitleWidth = 80;

bool isComment(std::string_view line) { return line.substr(0, 2) == "//"; }

}  // namespace

std::string readTitle(StructureReader& reader) {
  std::string title = reader.readText(kTitleWidth);
  while (isComment(title)) title = reader.readText(kTitleWidth);
  return title;
}

}  // namespace korvat
