/*
 * Builds the platform for the system compiled for, runs the program on it, and returns 1 instead
 * when finishConsole gives false.
 */
#include "platform/platform.h"
#include "run/run.h"

#if defined(_WIN32)
#include "platform/windows_platform.h"

int main() {
  korvat::WindowsPlatform platform;
  const int status = korvat::runProgram(platform);
  return platform.finishConsole() ? status : 1;
}
#else
int main(int argc, char** argv) {
  korvat::PosixPlatform platform(argc, argv);
  const int status = korvat::runProgram(platform);
  return platform.finishConsole() ? status : 1;
}
#endif
