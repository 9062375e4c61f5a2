#include "run/workdir.h"

namespace korvat {

// Placeholder until the working folder is built.
void prepareWorkingFolder(Run&) {}
void recordAndEnterWorkingFolder(Run&) {}
void recordTitle(Run&) {}

}  // namespace korvat
