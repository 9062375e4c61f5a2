#include "platform/platform.h"
#include "run/run.h"

int main(int argc, char** argv) {
  korvat::PosixPlatform platform(argc, argv);
  return korvat::runProgram(platform);
}
