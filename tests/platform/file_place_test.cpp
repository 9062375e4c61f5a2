#include "platform/file_place.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fatal.h"

namespace korvat {
namespace {

// Both forms of the place in front of a message, with and without a file or
// a line: the diagnostics write the compact one, the fatal reports the
// spelled one, and their bytes are fixed.
struct PlaceCase {
  const char* file;
  std::int64_t line;
  PlaceForm form;
  Language lang;
  const char* expected;
};

TEST(FilePlace, WritesEachFormWithTheKnownParts) {
  const PlaceCase cases[] = {
      {"roof.dat", 12, PlaceForm::Compact, Language::English, "roof.dat:12: "},
      {"roof.dat", 12, PlaceForm::Compact, Language::Romanian, "roof.dat:12: "},
      {"roof.dat", 0, PlaceForm::Compact, Language::English, "roof.dat: "},
      {"", 12, PlaceForm::Compact, Language::English, ""},
      {"roof.dat", 12, PlaceForm::Spelled, Language::English, "roof.dat: line 12: "},
      {"roof.dat", 12, PlaceForm::Spelled, Language::Romanian, "roof.dat: linia 12: "},
      {"roof.dat", 0, PlaceForm::Spelled, Language::Romanian, "roof.dat: "},
      {"", 7, PlaceForm::Spelled, Language::Romanian, "linia 7: "},
      {"", 0, PlaceForm::Spelled, Language::English, ""},
      {"roof.dat", -1, PlaceForm::Spelled, Language::English, "roof.dat: "},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.line));
    EXPECT_EQ(filePlace(c.file, c.line, c.form, c.lang), c.expected);
  }
}

// A fatal report is its place, spelled in the language asked for, then the
// problem in that language; what() is the English one.
TEST(FilePlace, FatalReportsSpellThePlaceInTheirLanguage) {
  const FatalError e("roof.dat", 4, {"end of file", "sfarsitul fisierului"});
  EXPECT_STREQ(e.what(), "roof.dat: line 4: end of file");
  EXPECT_EQ(e.report(Language::Romanian), "roof.dat: linia 4: sfarsitul fisierului");
  EXPECT_EQ(e.report(Language::English, "shown.dat"), "shown.dat: line 4: end of file");
  const FatalError memory({}, 0, {"memory exhausted", "memorie insuficienta"});
  EXPECT_EQ(memory.report(Language::Romanian), "memorie insuficienta");
}

}  // namespace
}  // namespace korvat
