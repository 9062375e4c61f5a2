#include "run/header.h"

namespace korvat {

// Placeholder until the header blocks are built.
void writeTimeStampBlock(Destination&, const DateTime&) {}
void writeMakerBlock(Destination&, bool) {}
void writeDisclaimer(Destination&, bool) {}
void writeTitleBlock(Destination&, std::string_view) {}
void writeExecutionTime(Destination&, bool, float) {}

}  // namespace korvat
