// Where a stage reports what it finds: the listing, the console, the
// diagnostics on standard error, and the language of the run's texts.
#pragma once

#include <array>
#include <string_view>

#include "text/diagnostics.h"
#include "text/layout.h"

namespace korvat {

struct Report {
  Destination& listing;
  Destination& console;
  Language lang;  // which text of every message pair
  Diagnostics& diag;
};

// The caption and the two lines of a message box.
struct BoxText {
  std::string_view caption;
  std::array<std::string_view, 2> lines;
};

}  // namespace korvat
