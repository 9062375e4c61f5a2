// Derived topology: incidence lists from end nodes and end nodes from
// incidence lists.
#pragma once

#include "model/model.h"

namespace korvat {

// End-node form: MAX and every incidence list from NI and NF of the elements.
void deriveIncidenceLists(Model& model);

// Incidence-list form: NI and NF of every element from the incidence lists
// (nothing to do in the end-node form, where they were read).
void deriveEndNodes(Model& model);

}  // namespace korvat
