// The messages of the material findings: the value that cannot be right,
// and what usually stands behind it (a modulus typed in another unit, or
// with an area's magnitude; a stress or a percentage typed for a strain).
#include <cstddef>
#include <string>

#include "model/findings.h"
#include "text/diagnostics.h"
#include "text/fields.h"
#include "text/layout.h"
#include "text/strings.h"

namespace korvat {

namespace {

// A modulus of zero has its own text because the consequence, limit strains that are not finite,
// is what the reader needs. Its only value is the type.
constexpr Bilingual kModulusZero{
    R"L("Y0 of material type " I[I] " is 0, not a positive modulus: the limit strains computed from it are not finite [model-check: material]")L"_layout,
    R"L("Y0 al tipului de material " I[I] " este 0, nu un modul pozitiv: deformatiile limita calculate din el nu sunt finite [model-check: material]")L"_layout};
constexpr Bilingual kModulusNotPositive{
    R"L("Y0 of material type " I[I] " is " A ", not a positive modulus: a sign typed by mistake? [model-check: material]")L"_layout,
    R"L("Y0 al tipului de material " I[I] " este " A ", nu un modul pozitiv: un semn scris din greseala? [model-check: material]")L"_layout};
// One value list serves both languages, so their fields must keep the same order: name, type,
// strain, stress name, stress, Y0. With SIGMA1 = 300 and Y0 = 100 the message shows ELIM1 as 3 =
// SIGMA1 / Y0 = 300 / 100.
constexpr Bilingual kComputedAboveOne{
    R"L("" A " of material type " I[I] " is " A " = " A " / Y0 = " A " / " A ", above 1: Y0 typed in another unit, or with an area's magnitude? [model-check: material]")L"_layout,
    R"L("" A " al tipului de material " I[I] " este " A " = " A " / Y0 = " A " / " A ", peste 1: Y0 scris in alta unitate, sau cu ordinul de marime al unei arii? [model-check: material]")L"_layout};
constexpr Bilingual kComputedNotPositive{
    R"L("" A " of material type " I[I] " is " A " = " A " / Y0 = " A " / " A ", not above 0: " A " is not a positive stress [model-check: material]")L"_layout,
    R"L("" A " al tipului de material " I[I] " este " A " = " A " / Y0 = " A " / " A ", nu peste 0: " A " nu este o tensiune pozitiva [model-check: material]")L"_layout};
constexpr Bilingual kGivenAboveOne{
    R"L("" A " of material type " I[I] " is given as " A ", above 1: a stress, or a strain in percent, typed for the limit strain? [model-check: material]")L"_layout,
    R"L("" A " al tipului de material " I[I] " este dat " A ", peste 1: o tensiune, sau o deformatie in procente, scrisa in locul deformatiei limita? [model-check: material]")L"_layout};
constexpr Bilingual kGivenNotPositive{
    R"L("" A " of material type " I[I] " is given as " A ", not above 0: a limit strain is a positive fraction [model-check: material]")L"_layout,
    R"L("" A " al tipului de material " I[I] " este dat " A ", nu peste 0: deformatia limita este o fractiune pozitiva [model-check: material]")L"_layout};

// A limit strain as the listing shows it (1PG14.6, compacted).
std::string strainText(float value) {
  // A G field in fixed form ends in blanks where an exponent would stand; left in, they would open
  // a gap inside the sentence.
  const std::string cell = valueCell(value, CellForm::PG14_6);
  return std::string(trimRight(cell));
}

// N is deduced from both the text and `bound`, so a layout whose number of bracketed widths
// differs from the widths given does not compile.
template <int N>
std::string written(const Bilingual<Layout<N>>& text, Language lang, std::initializer_list<Value> values,
                    const std::int32_t (&bound)[N]) {
  StringSink sink;
  Destination dest(sink);
  korvat::write(dest, text(lang), values, bound);
  // The writer closes the line, and that last character is dropped because a finding's message is
  // kept without its line end.
  return sink.text.substr(0, sink.text.size() - 1);
}

}  // namespace

// The finding carries only the type and which value is told; the numbers are read from the model
// here, so the material must still hold what the check judged.
std::string materialMessage(const Model& m, const Finding& finding, Language lang) {
  const std::int32_t t = finding.ints[0], told = finding.ints[1];
  // This must come before m.mat(t), which indexes the five materials by t - 1 without a range
  // check.
  if (t < 1 || t > 5) return std::string();
  const Material& mat = m.mat(t);
  const std::int32_t bound[] = {intWidth(t)};
  if (told == kMaterialModulus) {
    if (mat.Y0 == 0.0f) return written(kModulusZero, lang, {t}, bound);
    return written(kModulusNotPositive, lang, {t, shortestText(mat.Y0)}, bound);
  }
  // Whatever is neither the modulus nor ELIM1 is told as ELIM2.
  const bool first = told == kMaterialElim1;
  const std::string name = first ? "ELIM1" : "ELIM2", stress = first ? "SIGMA1" : "SIGMA2";
  const float strain = first ? mat.ELIM1 : mat.ELIM2, sigma = first ? mat.SIGMA1 : mat.SIGMA2;
  const std::uint8_t computed = m.source.strainsComputed[static_cast<std::size_t>(t - 1)];
  // This only chooses between two texts: a strain of 0.002 would be told as not above 0, so
  // callers pass only values already judged out of range.
  const bool aboveOne = strain > 1.0f;
  // With a mask of 2, ELIM2 is explained through SIGMA2 / Y0, while ELIM1 is told as given in the
  // record.
  if (computed & (first ? 1u : 2u)) {
    if (aboveOne)
      return written(kComputedAboveOne, lang,
                     {name, t, strainText(strain), stress, shortestText(sigma), shortestText(mat.Y0)}, bound);
    // The stress name is passed twice because this text names it again at its end as the value to
    // blame.
    return written(kComputedNotPositive, lang,
                   {name, t, strainText(strain), stress, shortestText(sigma), shortestText(mat.Y0), stress}, bound);
  }
  if (aboveOne) return written(kGivenAboveOne, lang, {name, t, strainText(strain)}, bound);
  return written(kGivenNotPositive, lang, {name, t, strainText(strain)}, bound);
}

}  // namespace korvat
