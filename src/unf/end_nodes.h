#pragma once

#include "run/context.h"

namespace korvat {

// NEI form: NI and NF of every element from the incidence lists. Both forms:
// nei.UNF records 2 and 3, then nei.UNF is closed.
void deriveEndNodes(Run& run);

}  // namespace korvat
