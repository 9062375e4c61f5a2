// The structure summary, the restrained nodes, the elastic supports and the
// heading of the structure data.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "listing/listing_tables.h"
#include "model/queries.h"

namespace korvat {

namespace {

constexpr Bilingual kNodes{R"(/ "   NUMBER OF NODES = " I[wNN])"_layout,
                         R"(/ "   NUMARUL NODURILOR = " I[wNN])"_layout};
constexpr Bilingual kElements{R"("   NUMBER OF ELEMENTS = " I[wNEL])"_layout,
                            R"("   NUMARUL ELEMENTELOR = " I[wNEL])"_layout};
constexpr Bilingual kFreedom{R"("   NUMBER OF DEGREES OF FREEDOM = " I1)"_layout,
                           R"("   NUMARUL GRADELOR DE LIBERTATE = " I1)"_layout};
constexpr Bilingual kMaxIncident{R"("   MAXIMUM NUMBER OF INCIDENT ELEMENTS IN A NODE = " I[wMAX])"_layout,
                               R"("   NUMARUL MAXIM DE ELEMENTE IN NOD = " I[wMAX])"_layout};

constexpr Bilingual kRestraintTitle{R"(/ "   NODES with RESTRAINTS:")"_layout, R"(/ "   NODURI cu BLOCAJE:")"_layout};
// T[c] takes its column from the caller, as it depends on the number of directions as well as on
// the language.
constexpr Bilingual kRestraintHeading{R"L("   NODE" T[c] "Blocked Displacements (Directions)")L"_layout,
                                    R"L("   NOD" T[c] "Deplasari blocate (directii)")L"_layout};
// The column of the heading's second part: 11 in space; in the plane one
// column further right in Romanian.
constexpr std::int32_t kRestraintHeadingColumnSpace = 11;
constexpr Bilingual<std::int32_t> kRestraintHeadingColumnPlane{14, 15};
// The closing $ keeps the line open, so the direction cells that follow land on the node's own
// line.
constexpr auto kRestraintNode = R"(/ 3X I[wNN] $)"_layout;
constexpr Bilingual kFree{R"(5X "Free" $)"_layout, R"(5X "Liber" $)"_layout};
// A blocked cell is as wide as a free one in the same language, which keeps the directions
// aligned: 8 blanks and a letter match 5 blanks and "Free" (9 columns), 9 blanks and a letter
// match 5 blanks and "Liber" (10 columns).
constexpr Bilingual kBlocked{R"(8X A1 $)"_layout, R"(9X A1 $)"_layout};

constexpr Bilingual kElasticTitle{R"(/ / "   ELASTIC SUPPORTS:")"_layout, R"(/ / "   REAZEME ELASTICE:")"_layout};
constexpr Bilingual kElasticHeading{R"L("   NODE     Restoring Constant (direction)")L"_layout,
                                  R"L("   NOD     Constante Elastice (directii)")L"_layout};
// The group repeats once per direction, 13 columns each time; a constant of 1500 shows as
// 1.500E+03.
constexpr auto kElasticRow = R"(/ 3X I[wNN] [NGL](3X 1PE10.3))"_layout;

constexpr Bilingual kStructureData{R"(/ / / "   STRUCTURE DATA")"_layout, R"(/ / / "   DATELE STRUCTURII")"_layout};

// Direction letters of directions 1, 2 and 3.
std::string_view directionLetter(std::int32_t j) {
  static constexpr std::string_view kLetters[] = {"X", "Y", "Z"};
  // Directions count from 1 and the array from 0; a number outside 1 to 3 gives "?" instead of
  // reading past the letters.
  return j >= 1 && j <= 3 ? kLetters[j - 1] : std::string_view("?");
}

// Directions that the support tables hold for each node.
std::int32_t supportDirections(const Model& m) {
  if (m.NN <= 0 || m.NGL <= 0) return 0;
  // The smaller count keeps reads of restr and elast within the columns the tables have: NGL 3
  // with supportCols 2 gives 2.
  return std::min(m.NGL, m.supportCols);
}

}  // namespace

void writeStructureSummary(const Model& m, const Report& report, const ListingWidths& w) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, kNodes(lang), {m.NN}, {w.wNN});
  write(out, kElements(lang), {m.NEL}, {w.wNEL});
  // I1 has a fixed width of one digit, so unlike its neighbours this line passes no width.
  write(out, kFreedom(lang), {m.NGL});
  write(out, kMaxIncident(lang), {m.MAX}, {w.wMAX});
}

void writeRestrainedNodes(const Model& m, const Report& report, const ListingWidths& w) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, kRestraintTitle(lang));
  const std::int32_t column = m.NGL == 3 ? kRestraintHeadingColumnSpace : kRestraintHeadingColumnPlane(lang);
  write(out, kRestraintHeading(lang), {}, {column});

  // Each row stays open; the next row's "/" (or the next section's) ends it.
  const std::int32_t dirs = supportDirections(m);
  // Title and heading are already written at this point, so a model with no directions to show
  // still gets them, with no rows below.
  if (dirs == 0) return;
  for (std::int32_t n = 1; n <= m.NN; ++n) {
    if (!isRestrainedNode(m, n)) continue;
    write(out, kRestraintNode, {n}, {w.wNN});
    for (std::int32_t j = 1; j <= dirs; ++j) {
      // Zero means free and any other value blocked: a plane node with 0 and 1 shows "Free" and
      // then Y in English.
      if (m.restr(n, j) == 0)
        write(out, kFree(lang));
      else
        write(out, kBlocked(lang), {directionLetter(j)});
    }
  }
}

void writeElasticSupports(const Model& m, const Report& report, const ListingWidths& w) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, kElasticTitle(lang));
  write(out, kElasticHeading(lang));

  const std::int32_t dirs = supportDirections(m);
  if (dirs == 0) return;
  std::vector<Value> row;
  for (std::int32_t n = 1; n <= m.NN; ++n) {
    if (!hasElasticSupport(m, n)) continue;
    row.clear();
    row.emplace_back(n);
    for (std::int32_t j = 1; j <= dirs; ++j) row.emplace_back(m.elast(n, j));
    // The bounds follow the brackets of kElasticRow in order, first the node width, then the
    // repeat count. That count is dirs rather than NGL, so it equals the number of constants put
    // in the row.
    const std::int32_t bound[] = {w.wNN, dirs};
    writeValues(out, kElasticRow, row, bound);
  }
}

void writeStructureDataHeading(const Report& report) { write(report.listing, kStructureData(report.lang)); }

}  // namespace korvat
