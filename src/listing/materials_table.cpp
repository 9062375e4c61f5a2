// The material characteristics table: one block per material type with its
// element bound and its values labelled with units built from the model's
// unit texts, then the check that every element has a material type.
#include <algorithm>
#include <cstdint>
#include <string>

#include "listing/listing_tables.h"
#include "text/fields.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr Bilingual kHeading{R"(/ / 4X "MATERIAL CHARACTERISTICS" / 4X "------------------------")"_layout,
                           R"(/ / 4X "CARACTERISTICILE MATERIALELOR" / 4X "-----------------------------")"_layout};
constexpr Bilingual kType{R"(/ "TYPE:" I2)"_layout, R"(/ "TIPUL:" I2)"_layout};
constexpr auto kElmax = R"("ELMAX: " I[wNEL])"_layout;
constexpr auto kValue = R"(A T[v] A)"_layout;
constexpr Bilingual kUndefined{
    R"(/ "** ERROR:" / " UNDEFINED material type for Elements:" I5 " -" I5 " !" /)"_layout,
    R"(/ "** EROARE:" / " Elementele " I5 " -" I5 "   NU au definit tipul de material !" /)"_layout};

// The material table has five rows; a type given twice makes NMAT larger.
constexpr std::int32_t kMaterialTypes = 5;
constexpr std::size_t kUnitLength = 20;

// A unit text of at most 20 characters, without trailing blanks.
std::string unit(std::string text) {
  if (text.size() > kUnitLength) text.resize(kUnitLength);
  return std::string(trimRight(text));
}

struct MaterialUnits {
  std::string stress;   // force/area
  std::string density;  // force/acceleration/(length*area)
  std::int32_t column;  // column v where every value starts
};

MaterialUnits materialUnits(const Model& m) {
  const std::string length = unitText(m.ULEN), area = unitText(m.UAREA), force = unitText(m.UFORCE);
  MaterialUnits u;
  u.stress = unit(force + "/" + area);
  const std::string acceleration = unit(length + "/" + "sec2");
  u.density = unit(force + "/" + acceleration + "/(" + length + "*" + area + ")");
  u.column = static_cast<std::int32_t>(u.density.size()) + 7;
  return u;
}

void writeValueLine(Destination& out, const std::string& label, float value, CellForm form,
                    std::int32_t column) {
  Cell cell;
  setValueCell(cell, value, form);
  write(out, kValue, {label, cell.trimmed()}, {column});
}

}  // namespace

void writeMaterialsTable(const Model& m, const Report& report, const ListingWidths& w) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, kHeading(lang));
  if (m.NMAT <= 0) return;

  const MaterialUnits u = materialUnits(m);
  const std::int32_t listed = std::min(m.NMAT, kMaterialTypes);
  for (std::int32_t i = 1; i <= listed; ++i) {
    const Material& t = m.mat(i);
    write(out, kType(lang), {i});
    // Widened for an ELMAX wider than the element numbers (-1 of a type
    // that was not given).
    write(out, kElmax, {t.ELMAX}, {widened(w.wNEL, t.ELMAX)});
    // The density label is exactly v long; the value replaces its last blank.
    writeValueLine(out, "R0 (" + u.density + "): ", t.R0, CellForm::G14_7, u.column);
    writeValueLine(out, "Y0 (" + u.stress + "):", t.Y0, CellForm::G14_7, u.column);
    writeValueLine(out, "SIGMA1 (" + u.stress + "):", t.SIGMA1, CellForm::G14_7, u.column);
    writeValueLine(out, "SIGMA2 (" + u.stress + "):", t.SIGMA2, CellForm::G14_7, u.column);
    writeValueLine(out, "ELIM1:", t.ELIM1, CellForm::PG14_6, u.column);
    writeValueLine(out, "ELIM2:", t.ELIM2, CellForm::PG14_6, u.column);
  }
  const std::int32_t last = m.mat(listed).ELMAX;
  if (last < m.NEL) write(out, kUndefined(lang), {last + 1, m.NEL});
}

}  // namespace korvat
