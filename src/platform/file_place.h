// The place in a file that a message is about, written in front of it. The
// diagnostics and the fatal reports name it in two forms; both are made here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bilingual.h"

namespace korvat {

enum class PlaceForm {
  Compact,  // "file:12: ", or "file: " without a line; nothing without a file
  Spelled,  // "file: line 12: " ("linia 12" in Romanian); each part only when it is known
};

// The place of line `line` (0 when no line applies) of `file` (empty when no
// file applies), followed by ": ", as `form` writes it.
std::string filePlace(std::string_view file, std::int64_t line, PlaceForm form, Language lang = Language::English);

}  // namespace korvat
