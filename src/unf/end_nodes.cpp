#include "unf/end_nodes.h"

namespace korvat {

// Placeholder until the end-node derivation is built.
void deriveEndNodes(Run&) {}

}  // namespace korvat
