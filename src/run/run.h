// The program: the whole run on a platform.
#pragma once

#include "platform/platform.h"

namespace korvat {

// The whole run; returns the exit status: 0 normal end (a cancelled input
// dialog included; with --fail-on, 3 for one with errors or warnings), 2
// after the check-1 stop, 1 for a fatal error.
int runProgram(Platform& platform);

}  // namespace korvat
