#include "listing/listing_stage.h"

namespace korvat {

// Placeholder until the listing stage is built.
void writeListing(Run&) {}

}  // namespace korvat
