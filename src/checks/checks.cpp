#include "checks/checks.h"

namespace korvat {

// Placeholder until the checks are built.
void checkIncidenceAndCoordinates(Run&, const ReaderCounts&) {}
void computeElementGeometry(Run&) {}
void checkTopologyConsistency(Run&, std::int32_t) {}

}  // namespace korvat
