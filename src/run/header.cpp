// The fixed blocks of the listing and the console: the time stamp with the
// banner, the maker block, the disclaimer, the title block and the execution
// time. Each block is one layout per language.
#include "run/header.h"
#include "text/strings.h"

#include <cstdint>

namespace korvat {

namespace {

// The maker texts: settings of the program, one pair per language.
constexpr Bilingual<std::string_view> kMakerLine1{
    "Input stage of the analysis suite for pin-jointed bar and cable structures",
    "Etapa de intrare a programelor pentru structuri din bare articulate si cabluri"};
constexpr Bilingual<std::string_view> kMakerLine2{"Structure description check and hand-over",
                                                  "Verificarea descrierii structurii si predarea datelor"};

// An empty line, the banner with the date and the time, an empty line.
constexpr auto kTimeStamp = R"(/ " **  K O R V A T  **" 10X "Date: " I2.2 "-" I2.2 "-" I4 10X "Time: " I2.2 ":" I2.2 ":" I2.2 "." I2.2 /)"_layout;

// The second maker line starts one column further left in Romanian.
constexpr Bilingual kMaker{
    R"(6X "PROGRAM  KORVAT" / / 6X A / 14X A / / /)"_layout,
    R"(6X "PROGRAM  KORVAT" / / 6X A / 13X A / / /)"_layout,
};

constexpr Bilingual kDisclaimer{
    R"(/ 6X "WARNING:" / 6X "********" / /)"
           R"( 11X "KORVAT Program provides correct results for a structure that is:")"
           R"( / 11X "- modelled as a pin-jointed bar and cable element structure;")"
           R"( / 11X "- subjected to assuptions made in the User's Guide (Chapter 1 & 3)." / /)"
           R"( 11X "The Program may not be made liable for:")"
           R"( / 11X "1) The fact that the assumptions adopted in the analysis model")"
           R"( / 11X "   are not fulfilled by the actual structure;")"
           R"( / 11X "2) Errors in input data !" / /)"_layout,
    R"(/ 6X "PRECIZARE :" / 6X "***********" / /)"
           R"( 11X "Programul  KORVAT  ofera rezultatele corecte pentru o structura")"
           R"( / 11X "modelata ca structura din bare articulate si elemente de cablu -")"
           R"( / 11X "sub ipotezele expuse in manualul de utilizare (Cap. 1 si 3)." / /)"
           R"( 11X "Programul nu poate fi facut raspunzator pentru:")"
           R"( / 11X "1) Faptul ca ipotezele adoptate in modelul de calcul")"
           R"( / 11X "   nu se verifica pentru structura reala;")"
           R"( / 11X "2) Erori in datele de intrare !" / /)"_layout,
};

// The title with all its characters, underlined to its last non-blank one.
constexpr auto kTitle = R"(/ 3X A / 3X [length]("="))"_layout;

constexpr Bilingual kExecutionTime{
    R"(/ "  * INPUT -  Execution Time :" F10.2)"_layout,
    R"(/ "  * INPUT -  Timp de executie :" F10.2)"_layout,
};

}  // namespace

void writeTimeStampBlock(Destination& dest, const DateTime& t) {
  write(dest, kTimeStamp, {t.day, t.month, t.year, t.hour, t.minute, t.second, t.hundredths});
}

void writeMakerBlock(Destination& dest, Language lang) {
  write(dest, kMaker(lang), {kMakerLine1(lang), kMakerLine2(lang)});
}

void writeDisclaimer(Destination& dest, Language lang) { write(dest, kDisclaimer(lang)); }

void writeTitleBlock(Destination& dest, std::string_view title80) {
  const auto underline = static_cast<std::int32_t>(trimRight(title80).size());
  write(dest, kTitle, {title80}, {underline});
}

void writeExecutionTime(Destination& dest, Language lang, float seconds) {
  write(dest, kExecutionTime(lang), {seconds});
}

}  // namespace korvat
