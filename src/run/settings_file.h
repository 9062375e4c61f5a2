#pragma once

#include "run/context.h"

namespace korvat {

// Writes COMKOR.DAT in the current folder.
void writeSettingsFile(Run& run);

}  // namespace korvat
