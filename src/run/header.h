// The fixed blocks that open and close the listing and frame the console.
#pragma once

#include <string_view>

#include "text/layout.h"
#include "platform/platform.h"

namespace korvat {

void writeTimeStampBlock(Destination& dest, const DateTime& t);
void writeMakerBlock(Destination& dest, Language lang);
void writeDisclaimer(Destination& dest, Language lang);
void writeTitleBlock(Destination& dest, std::string_view title80);
void writeExecutionTime(Destination& dest, Language lang, float seconds);

}  // namespace korvat
