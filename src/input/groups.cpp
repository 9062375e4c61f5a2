// The last two blocks of the structure file: element groups, which give
// every element its area A0 and initial axial force T0, and the material
// types.
#include <algorithm>
#include <utility>
#include <vector>

#include "input/blocks.h"
#include "input/ranges.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {
namespace {

// Reads the element groups and then the material types, each in a loop that runs until a read does
// not complete. Groups are checked and collected first, and A0 and T0 are filled after the block
// closes, so that overlaps are settled in one pass. Materials go straight into the slot of their
// type. Both loops reuse their working variables from record to record, so a field the reader
// leaves untouched still holds the earlier value.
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
  const Language lang = report.lang;
  m.NCHAR = 0;
  std::int32_t m1 = 0, m2 = 0;
  float a0 = 0.0f, t0 = 0.0f;
  Diagnostics& diag = report.diag;
  std::vector<ItemRange> groups;
  std::vector<std::pair<float, float>> values;
  std::int64_t records = 0;
  while (reader.read({ReadItem::integer(m1), ReadItem::integer(m2), ReadItem::real(a0), ReadItem::real(t0)}) ==
         ReadStatus::Complete) {
    ++records;
    checkRecordEnd(reader, m, diag, Block::ElementGroups);
    const std::int32_t line = recordLineNumber(reader);
    // A record "5 0" becomes the group 5 to 5. This has to come before the order check, which
    // would otherwise take it for a backward range.
    if (m2 == 0) m2 = m1;  // a one-element group; stays for the next record
    const std::int32_t bound[] = {intWidth(m1), intWidth(m2)};
    // The order is tested first, so "5 -3" ends here, with a warning and no count in nGroupBound.
    // Past this branch m1 <= m2 holds, which is why testing m2 alone against NEL is enough further
    // down.
    if (m1 > m2) {
      write(report.listing, kGroupBounds(lang), {m1, m2});
      warnCoded(diag, coded::kGroupBackwards, line, {m1, m2}, bound, DiagnosticItems{}.group(m1));
    } else if (m1 <= 0 || m2 <= 0) {
      c.nGroupBound = wrapAdd(c.nGroupBound, 1);
      write(report.listing, kGroupBounds(lang), {m1, m2});
      tellCoded(diag, coded::kGroupBelow, line, {m1, m2}, bound, DiagnosticItems{}.group(m1));
    } else if (m2 > m.NEL) {
      c.nGroupHigh = wrapAdd(c.nGroupHigh, 1);
      write(report.listing, kGroupHigh(lang), {m1, m2});
      tellCoded(diag, coded::kGroupAbove, line, {m1, m2, m.NEL},
                {bound[0], bound[1], intWidth(m.NEL)}, DiagnosticItems{}.group(m1));
    } else {
      // Adds up group sizes, not distinct elements: groups 1 to 10 and 5 to 12 give 10 + 8 = 18,
      // though they cover 12 elements.
      m.NCHAR = wrapAdd(m.NCHAR, m2 - m1 + 1);
      // groups and values grow together, because the index of a group is used below to find its
      // values.
      groups.push_back({m1, m2});
      values.push_back({a0, t0});
      m.source.groups.push_back({m1, m2, a0, line});
      // Written as a negation so that a NaN area is warned about as well. The group is kept either
      // way.
      if (!(a0 > 0.0f))
        warnCoded(diag, coded::kAreaNotPositive, line, {m1, m2, shortestText(a0)}, bound, DiagnosticItems{}.group(m1));
    }
  }
  m.source.groupsEnd = closeBlock(reader, m, diag, Block::ElementGroups, records);
  // A later group overrides what an earlier one gave to the same element.
  applyLastCover(m.platform, m.NEL, groups, {"the element groups", "grupurile de elemente"}, [&](std::size_t g, std::int32_t e) {
    m.A0[static_cast<std::size_t>(e - 1)] = values[g].first;
    m.T0[static_cast<std::size_t>(e - 1)] = values[g].second;
  });
}

void readMaterials(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c) {
  const Language lang = report.lang;
  m.NMAT = 0;
  // A type that no accepted record gives leaves this reader with ELMAX at -1.
  for (Material& mat : m.MAT) mat.ELMAX = -1;
  std::int32_t type = 6;  // outside 1..5 until a record gives it
  Material r;
  r.ELMAX = 0;
  Diagnostics& diag = report.diag;
  std::int64_t records = 0;
  while (reader.read({ReadItem::integer(type), ReadItem::integer(r.ELMAX), ReadItem::real(r.R0), ReadItem::real(r.Y0),
                      ReadItem::real(r.SIGMA1), ReadItem::real(r.SIGMA2), ReadItem::real(r.ELIM1),
                      ReadItem::real(r.ELIM2)}) == ReadStatus::Complete) {
    ++records;
    checkRecordEnd(reader, m, diag, Block::Materials);
    const std::int32_t line = recordLineNumber(reader);
    if (type <= 0 || type > 5) {
      c.nBadType = wrapAdd(c.nBadType, 1);
      write(report.listing, kBadType(lang), {type, type});
      tellCoded(diag, coded::kTypeOutside, line, {type}, {intWidth(type)},
                DiagnosticItems{}.type(type));
      // The rejected record has already been read into r, so its values stay there when the next
      // record is read.
      continue;
    }
    // Counts accepted records, so a type given twice adds 2, while its slot and source line keep
    // the later record.
    m.NMAT = wrapAdd(m.NMAT, 1);
    m.source.material[static_cast<std::size_t>(type - 1)] = line;
    // Single-precision limit strains; a Y0 of 0.0 gives an infinity or a NaN,
    // kept as it comes (the model check tells a modulus not above 0). The
    // computed values stay in the working record.
    const bool computes1 = r.ELIM1 == 0.0f, computes2 = r.ELIM2 == 0.0f;
    // A limit strain of 0 asks for stress over modulus: SIGMA1 = 200 with Y0 = 200000 gives 0.001.
    // The two flags are taken beforehand because this assignment overwrites the zero they test.
    if (computes1) r.ELIM1 = r.SIGMA1 / r.Y0;
    if (computes2) r.ELIM2 = r.SIGMA2 / r.Y0;
    // Bit 1 stands for a computed ELIM1 and bit 2 for a computed ELIM2, so 3 means that both were
    // derived.
    m.source.strainsComputed[static_cast<std::size_t>(type - 1)] =
        static_cast<std::uint8_t>((computes1 ? 1u : 0u) | (computes2 ? 2u : 0u));
    m.mat(type) = r;
  }
  m.source.materialsEnd = closeBlock(reader, m, diag, Block::Materials, records);
}

}  // namespace korvat
