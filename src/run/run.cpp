#include "run/run.h"

namespace korvat {

// Placeholder until the run sequence is built.
int runProgram(Platform&) { return 0; }

}  // namespace korvat
