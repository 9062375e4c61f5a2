// The generator that the Windows build gives METIS (cmake/suitesparse/
// glibc_rand.c) against the C library's own rand() on Linux: the same
// values for every seed, so that METIS's random matchings, and the column
// orderings of the sparse QR, are the same on both sides.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" int korvat_glibc_rand(void);
extern "C" void korvat_glibc_srand(unsigned int seed);

namespace {

class GlibcRand : public ::testing::TestWithParam<unsigned int> {};

TEST_P(GlibcRand, DrawsTheCLibrarysSequence) {
  const unsigned int seed = GetParam();
  std::srand(seed);
  korvat_glibc_srand(seed);
  for (int k = 0; k < 200000; ++k) {
    const int expected = std::rand();
    const int got = korvat_glibc_rand();
    ASSERT_EQ(got, expected) << "draw " << k << " after seed " << seed;
  }
}

TEST(GlibcRandLimits, ReseedingStartsTheSequenceAgain) {
  korvat_glibc_srand(4321);
  const int first = korvat_glibc_rand();
  for (int k = 0; k < 1000; ++k) korvat_glibc_rand();
  korvat_glibc_srand(4321);
  EXPECT_EQ(korvat_glibc_rand(), first);
}

// 0 (which the C library takes as 1), 1, METIS's own seed 4321, and seeds
// whose multiplicative steps overflow 31 bits or that are above 2^31.
INSTANTIATE_TEST_SUITE_P(Seeds, GlibcRand, ::testing::Values(0u, 1u, 4321u, 123456789u, 2147483647u, 4000000000u));

}  // namespace
