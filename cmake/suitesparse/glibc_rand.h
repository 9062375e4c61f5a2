/* Forced into every source of METIS in the Windows build: rand() and
   srand() become the GNU C library's generator (glibc_rand.c), RAND_MAX
   its 2^31 - 1, so that METIS's random matchings, and with them its
   orderings, are those of Debian's libmetis on Linux. */
#ifndef KORVAT_GLIBC_RAND_H
#define KORVAT_GLIBC_RAND_H
#include <stdlib.h>
#undef RAND_MAX
#define RAND_MAX 2147483647
int korvat_glibc_rand(void);
void korvat_glibc_srand(unsigned int seed);
#define rand korvat_glibc_rand
#define srand korvat_glibc_srand
#endif
