// The last two blocks of the structure file: element groups, which give
// every element its area A0 and initial axial force T0, and the material
// types.
#include <algorithm>
#include <utility>
#include <vector>

#include "input/blocks.h"
#include "input/ranges.h"
#include "model/store.h"

namespace korvat {
namespace {

constexpr Bilingual kGroupBounds{
    R"L(/ " *** ELEMENTS WITH IDENTICAL CHARACTERISTICS from  M1=" I5 " to  M2=" I5 / / "  * IT MUST THAT 0 < M1 < = M2 < = NEL - THIS" " GROUP HAS BEEN IGNORED" /)L"_layout,
    R"L(/ " *** ELEMENTE CU CARACTERISTICI IDENTICE DE LA  M1=" I5 " LA  M2=" I5 / / "  * TREBUIE CA 0 < M1 < =M2 < =NEL - ACEST" " GRUP NU S-A CITIT " /)L"_layout};
constexpr Bilingual kGroupHigh{R"L(/ " *** ELEMENT > NEL in Group:" I4 " -" I4 /)L"_layout,
                             R"L(/ " *** ELEMENT > NEL in grupul:" I4 " -" I4 /)L"_layout};
constexpr Bilingual kBadType{
    R"L(" * Material Type I is not between 1 and 5 " " (You have: I=" I4 ")" / " * This type (" I5 ") has been ignored")L"_layout,
    R"L(" * Tipul de material I nu este intre 1 si 5 " " (ai: I=" I4 ")" / " * Acest tip (" I5 ") nu s-a citit")L"_layout};

}  // namespace

void readElementGroups(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c) {
  const bool ro = report.ro;
  m.NCHAR = 0;
  std::int32_t m1 = 0, m2 = 0;
  float a0 = 0.0f, t0 = 0.0f;
  std::vector<ItemRange> groups;
  std::vector<std::pair<float, float>> values;
  while (reader.read({ReadItem::integer(m1), ReadItem::integer(m2), ReadItem::real(a0), ReadItem::real(t0)}) ==
         ReadStatus::Complete) {
    if (m2 == 0) m2 = m1;  // a one-element group; stays for the next record
    if (m1 > m2) {
      write(report.listing, kGroupBounds(ro), {m1, m2});
    } else if (m1 <= 0 || m2 <= 0) {
      c.nGroupBound = wrapAdd(c.nGroupBound, 1);
      write(report.listing, kGroupBounds(ro), {m1, m2});
    } else if (m2 > m.NEL) {
      c.nGroupHigh = wrapAdd(c.nGroupHigh, 1);
      write(report.listing, kGroupHigh(ro), {m1, m2});
    } else {
      m.NCHAR = wrapAdd(m.NCHAR, m2 - m1 + 1);
      groups.push_back({m1, m2});
      values.push_back({a0, t0});
    }
  }
  // A later group overrides what an earlier one gave to the same element.
  applyLastCover(m.NEL, groups, {"the element groups", "grupurile de elemente"}, [&](std::size_t g, std::int32_t e) {
    m.A0[static_cast<std::size_t>(e - 1)] = values[g].first;
    m.T0[static_cast<std::size_t>(e - 1)] = values[g].second;
  });
}

void readMaterials(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c) {
  const bool ro = report.ro;
  m.NMAT = 0;
  for (Material& mat : m.MAT) mat.ELMAX = -1;
  std::int32_t type = 6;  // outside 1..5 until a record gives it
  Material r;
  r.ELMAX = 0;
  while (reader.read({ReadItem::integer(type), ReadItem::integer(r.ELMAX), ReadItem::real(r.R0), ReadItem::real(r.Y0),
                      ReadItem::real(r.SIGMA1), ReadItem::real(r.SIGMA2), ReadItem::real(r.ELIM1),
                      ReadItem::real(r.ELIM2)}) == ReadStatus::Complete) {
    if (type <= 0 || type > 5) {
      c.nBadType = wrapAdd(c.nBadType, 1);
      write(report.listing, kBadType(ro), {type, type});
      continue;
    }
    m.NMAT = wrapAdd(m.NMAT, 1);
    // Single-precision limit strains; a Y0 of 0.0 gives an infinity or a NaN,
    // kept as it comes. The computed values stay in the working record.
    if (r.ELIM1 == 0.0f) r.ELIM1 = r.SIGMA1 / r.Y0;
    if (r.ELIM2 == 0.0f) r.ELIM2 = r.SIGMA2 / r.Y0;
    m.mat(type) = r;
  }
}

}  // namespace korvat
