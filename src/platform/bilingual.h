// Every message, heading and caption of the program exists in English and in
// Romanian, side by side; the language of the run picks one at each use.
#pragma once

namespace korvat {

// The language of the run's texts. The settings keep it as `LangRO`; the run
// turns that into a Language once (`languageOf`).
enum class Language : bool { English, Romanian };

constexpr Language languageOf(bool langRO) { return langRO ? Language::Romanian : Language::English; }

// A pair of layouts (the two bind the same quantities) or of texts.
template <class T>
struct Bilingual {
  T en;
  T ro;
  constexpr const T& operator()(Language lang) const { return lang == Language::Romanian ? ro : en; }
};
template <class T>
Bilingual(T, T) -> Bilingual<T>;

}  // namespace korvat
