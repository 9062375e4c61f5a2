// A file of the model layer sees the layers below it (platform, text) and
// itself; the listing stands above it, so its include does not compile.
#ifdef KORVAT_SOUND
#include "text/layout.h"
#else
#include "listing/listing_tables.h"
#endif

int main() { return 0; }
