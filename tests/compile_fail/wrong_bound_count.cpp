// A layout with two bracketed quantities binds exactly two at its write:
// one too few or one too many does not compile.
#include "text/layout.h"

namespace korvat {

void writeCount(Destination& out) {
  constexpr auto kCount = R"(T[column] I[width])"_layout;
#if defined(KORVAT_SOUND)
  write(out, kCount, {std::int32_t{12}}, {10, 5});
#elif defined(KORVAT_TOO_MANY)
  write(out, kCount, {std::int32_t{12}}, {10, 5, 3});
#else
  write(out, kCount, {std::int32_t{12}}, {10});
#endif
}

}  // namespace korvat

int main() { return 0; }
