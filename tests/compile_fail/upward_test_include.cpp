// A test of the checks sees the checks, the layers below them and
// tests/support; the run's stages stand above them, so their include does
// not compile (a test of the stages in their order lives in tests/run/).
#ifdef KORVAT_SOUND
#include "checks/checks.h"
#include "support/three_bar_truss.h"
#else
#include "run/stages.h"
#endif

int main() { return 0; }
