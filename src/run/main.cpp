#include <cstdio>

#include "platform/platform.h"
#include "run/run.h"

int main(int argc, char** argv) {
  korvat::PosixPlatform platform(argc, argv);
  int status = korvat::runProgram(platform);
  // The console is buffered: a write that failed shows only now.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("standard output: cannot write\n", stderr);
    return 1;
  }
  return status;
}
