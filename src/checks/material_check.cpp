// The material types whose data cannot be right: a modulus Y0 not above 0,
// and a limit strain, given or computed as SIGMA / Y0, not above 0 or above 1
// (no bar or cable of the suite's materials strains past its own length).
// What usually stands behind it: a modulus typed in another unit, or with an
// area's magnitude (Y0 = 0.0060 for steel makes ELIM1 about 6E+07), a stress
// or a percentage typed for a strain.
#include <cstddef>
#include <string>

#include "checks/model_check_parts.h"
#include "text/fields.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr Bilingual kModulusZero{
    R"L("Y0 of material type " I[I] " is 0, not a positive modulus: the limit strains computed from it are not finite [model-check: material]")L"_layout,
    R"L("Y0 al tipului de material " I[I] " este 0, nu un modul pozitiv: deformatiile limita calculate din el nu sunt finite [model-check: material]")L"_layout};
constexpr Bilingual kModulusNotPositive{
    R"L("Y0 of material type " I[I] " is " A ", not a positive modulus: a sign typed by mistake? [model-check: material]")L"_layout,
    R"L("Y0 al tipului de material " I[I] " este " A ", nu un modul pozitiv: un semn scris din greseala? [model-check: material]")L"_layout};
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
  const std::string cell = valueCell(value, CellForm::PG14_6);
  return std::string(trimRight(cell));
}

bool strainCannotBe(float value) { return !(value > 0.0f) || value > 1.0f; }

}  // namespace

namespace modelcheck {

void findMaterialItems(const Model& m, std::vector<ModelCheckItem>& items) {
  for (std::int32_t t = 1; t <= 5; ++t) {
    const std::int32_t line = m.source.material[static_cast<std::size_t>(t - 1)];
    if (line == 0) continue;  // no record gave the type
    const Material& mat = m.mat(t);
    const bool modulus = mat.Y0 > 0.0f;
    if (!modulus) items.push_back({ModelCheckKind::Material, line, 0, 0, t, kMaterialModulus});
    const std::uint8_t computed = m.source.strainsComputed[static_cast<std::size_t>(t - 1)];
    // A strain computed from a modulus not above 0 follows from the modulus.
    const bool tell1 = (computed & 1u) ? modulus : true, tell2 = (computed & 2u) ? modulus : true;
    if (tell1 && strainCannotBe(mat.ELIM1)) items.push_back({ModelCheckKind::Material, line, 0, 0, t, kMaterialElim1});
    if (tell2 && strainCannotBe(mat.ELIM2)) items.push_back({ModelCheckKind::Material, line, 0, 0, t, kMaterialElim2});
  }
}

void tellMaterialItem(const Model& m, const ModelCheckItem& item, Diagnostics& diag) {
  const std::int32_t t = item.other;
  if (t < 1 || t > 5) return;
  const Material& mat = m.mat(t);
  const std::int32_t bound[] = {intWidth(t)};
  if (item.size == kMaterialModulus) {
    if (mat.Y0 == 0.0f)
      diag.modelWarning(item.line, kModulusZero, {t}, bound);
    else
      diag.modelWarning(item.line, kModulusNotPositive, {t, shortestText(mat.Y0)}, bound);
    return;
  }
  const bool first = item.size == kMaterialElim1;
  const std::string name = first ? "ELIM1" : "ELIM2", stress = first ? "SIGMA1" : "SIGMA2";
  const float strain = first ? mat.ELIM1 : mat.ELIM2, sigma = first ? mat.SIGMA1 : mat.SIGMA2;
  const std::uint8_t computed = m.source.strainsComputed[static_cast<std::size_t>(t - 1)];
  const bool aboveOne = strain > 1.0f;
  if (computed & (first ? 1u : 2u)) {
    if (aboveOne)
      diag.modelWarning(item.line, kComputedAboveOne,
                        {name, t, strainText(strain), stress, shortestText(sigma), shortestText(mat.Y0)}, bound);
    else
      diag.modelWarning(item.line, kComputedNotPositive,
                        {name, t, strainText(strain), stress, shortestText(sigma), shortestText(mat.Y0), stress},
                        bound);
  } else if (aboveOne) {
    diag.modelWarning(item.line, kGivenAboveOne, {name, t, strainText(strain)}, bound);
  } else {
    diag.modelWarning(item.line, kGivenNotPositive, {name, t, strainText(strain)}, bound);
  }
}

}  // namespace modelcheck

}  // namespace korvat
