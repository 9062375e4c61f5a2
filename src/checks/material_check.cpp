// The material types whose data cannot be right: a modulus Y0 not above 0,
// and a limit strain, given or computed as SIGMA / Y0, not above 0 or above 1
// (no bar or cable of the suite's materials strains past its own length).
// What usually stands behind it: a modulus typed in another unit, or with an
// area's magnitude (Y0 = 0.0060 for steel makes ELIM1 about 6E+07), a stress
// or a percentage typed for a strain.
#include <cstddef>

#include "checks/model_check_parts.h"

namespace korvat {

namespace {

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

}  // namespace modelcheck

}  // namespace korvat
