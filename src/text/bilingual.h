// Every message, heading and caption of the program exists in English and in
// Romanian, side by side; the language flag of the run picks one at each use.
#pragma once

namespace korvat {

// A pair of layouts (the two bind the same quantities) or of texts.
template <class T>
struct Bilingual {
  T en;
  T ro;
  constexpr const T& operator()(bool langRO) const { return langRO ? ro : en; }
};
template <class T>
Bilingual(T, T) -> Bilingual<T>;

}  // namespace korvat
