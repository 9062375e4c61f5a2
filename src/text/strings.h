// Small operations on texts.
#pragma once

#include <string_view>

namespace korvat {

// A text without its trailing blanks.
std::string_view trimRight(std::string_view s);

}  // namespace korvat
