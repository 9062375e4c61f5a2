/*
 * Builds the prefix of a message from the parts that are known; a line of 0 or less counts as
 * unknown.
 */
#include "platform/file_place.h"

namespace korvat {

std::string filePlace(std::string_view file, std::int64_t line, PlaceForm form, Language lang) {
  static constexpr Bilingual<std::string_view> kLineWord{"line ", "linia "};
  std::string place(file);
  const bool hasLine = line > 0;
  if (form == PlaceForm::Compact) {
    if (place.empty()) return place;
    if (hasLine) place += ":" + std::to_string(line);
    return place + ": ";
  }
  if (!place.empty()) place += ": ";
  if (hasLine) {
    place += kLineWord(lang);
    place += std::to_string(line);
    place += ": ";
  }
  return place;
}

}  // namespace korvat
