#include "run/settings_file.h"

namespace korvat {

// Placeholder until the settings file is built.
void writeSettingsFile(Run&) {}

}  // namespace korvat
