#include "run/picker.h"

namespace korvat {

// Placeholder until the file picker is built.
int chooseInputFile(Platform&, const std::string&, std::string&) { return 0; }
int chooseWorkingFolder(Platform&, std::string&, std::string&) { return 0; }

}  // namespace korvat
