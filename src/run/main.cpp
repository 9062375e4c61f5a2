/*
 * Exits with the run's status, or 1 if finishConsole reports failure.
 */
#include "platform/platform.h"
#include "run/run.h"

int main(int argc, char** argv) {
  korvat::PosixPlatform platform(argc, argv);
  const int status = korvat::runProgram(platform);
  return platform.finishConsole() ? status : 1;
}
