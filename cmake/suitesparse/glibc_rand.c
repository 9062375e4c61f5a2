/* The GNU C library's rand(): the additive feedback generator of random()
   with its default state of 31 words (x[i] = x[i-3] + x[i-31] modulo 2^32,
   returned shifted right by one), seeded by srand() through the
   multiplicative generator 16807 x modulo 2^31 - 1, the first 310 values
   discarded. One generator for the program, as in the C library (METIS runs
   on one thread). */
#include "glibc_rand.h"

#include <stdint.h>

#define DEGREE 31
#define SEPARATION 3

static int32_t state[DEGREE];
static int front = SEPARATION, rear = 0;
static int seeded = 0;

void korvat_glibc_srand(unsigned int seed) {
  int32_t word;
  int i;
  if (seed == 0) seed = 1;
  state[0] = (int32_t)seed;
  word = (int32_t)seed;
  for (i = 1; i < DEGREE; ++i) {
    long hi = word / 127773, lo = word % 127773;
    word = (int32_t)(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    state[i] = word;
  }
  front = SEPARATION;
  rear = 0;
  seeded = 1;
  for (i = 0; i < 10 * DEGREE; ++i) (void)korvat_glibc_rand();
}

int korvat_glibc_rand(void) {
  uint32_t value;
  if (!seeded) korvat_glibc_srand(1);
  value = (uint32_t)state[front] + (uint32_t)state[rear];
  state[front] = (int32_t)value;
  if (++front >= DEGREE) {
    front = 0;
    ++rear;
  } else if (++rear >= DEGREE) {
    rear = 0;
  }
  return (int)(value >> 1);
}
