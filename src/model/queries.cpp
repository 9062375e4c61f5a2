// Questions the stages ask of the model: restrained nodes, elastic supports
// and the material type of an element.
#include "model/queries.h"

#include <algorithm>

#include "model/store.h"

namespace korvat {

bool hasElasticSupport(const Model& model, std::int32_t node) {
  if (model.supportCols <= 0 || node < 1 || node > model.NN) return false;
  for (std::int32_t d = 1; d <= model.supportCols; ++d)
    if (model.elast(node, d) != 0.0f) return true;  // a NaN counts as a constant
  return false;
}

bool isRestrainedNode(const Model& model, std::int32_t node) {
  if (model.supportCols <= 0 || node < 1 || node > model.NN) return false;
  std::int32_t sum = 0;
  for (std::int32_t d = 1; d <= model.supportCols; ++d) sum = wrapAdd(sum, model.restr(node, d));
  return sum != 0;
}

std::int32_t materialTypeOf(const Model& model, std::int32_t element) {
  const std::int32_t last = std::min(model.NMAT, 5);
  for (std::int32_t type = 1; type <= last; ++type) {
    const std::int32_t elmax = model.mat(type).ELMAX;
    if (elmax != -1 && elmax >= element) return type;
  }
  return 0;
}

std::int32_t materialTypeCounter(const Model& model) { return model.NMAT >= 1 ? wrapAdd(model.NMAT, 1) : 0; }

}  // namespace korvat
