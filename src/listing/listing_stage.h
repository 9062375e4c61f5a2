#pragma once

#include "run/context.h"

namespace korvat {

// The listing stage: summary, supports, structure data tables, materials and
// the closing steps (COMKOR.DAT, kor32.pst, error count and message box).
void writeListing(Run& run);

}  // namespace korvat
