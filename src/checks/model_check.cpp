// The model check: the mistakes of an engineer that pass every coded check,
// found after the coded checks and the element geometry, recorded in the
// model and told as warnings on standard error, each rendered from its
// finding by its kind's row of the register (model/findings.h). Each warning
// ends with the short name of its kind, which --no-model-check=KIND takes to
// silence it.
#include <vector>

#include "checks/checks.h"
#include "checks/model_check_parts.h"
#include "checks/rigidity.h"
#include "model/findings.h"

namespace korvat {

void checkModelTopology(const Model& m, ModelCheckHalves& found) {
  // Cleared before the early return, so that a reused ModelCheckHalves keeps nothing of an earlier
  // run.
  found.topology.clear();
  found.repeated.clear();
  if (!found.kinds.any() || m.NN <= 0) return;
  modelcheck::findTopologyItems(m, found.kinds, found.topology, found.repeated);
}

// Writes only found.geometry and reads neither list of the topological half, so the two halves do
// not depend on each other's order.
void checkModelGeometry(const Model& m, ModelCheckHalves& found) {
  const ModelCheckKinds& kinds = found.kinds;
  found.geometry.clear();
  if (!kinds.any() || m.NN <= 0) return;
  // The geometric search is skipped when only topological kinds are wanted. A new geometric kind
  // has to be added to this condition to be searched for on its own.
  if (kinds[ModelCheckKind::NearNodes] || kinds[ModelCheckKind::NodeOnBar] || kinds[ModelCheckKind::LongBar] ||
      kinds[ModelCheckKind::FarNode])
    modelcheck::findGeometryItems(m, kinds, found.geometry);
}

void tellModelCheck(Model& m, ModelCheckHalves& found, Diagnostics& diag) {
  std::vector<ModelCheckItem>& items = m.checkFindings;
  items.swap(found.topology);
  found.topology.clear();
  // A bar given twice is told as such, not as a long bar.
  const std::vector<std::uint8_t>& repeated = found.repeated;
  for (const ModelCheckItem& item : found.geometry)
    if (item.kind != ModelCheckKind::LongBar || static_cast<std::size_t>(item.element - 1) >= repeated.size() ||
        !repeated[static_cast<std::size_t>(item.element - 1)])
      items.push_back(item);
  found.geometry.clear();
  std::vector<std::uint8_t>().swap(found.repeated);
  if (found.kinds[ModelCheckKind::Material]) modelcheck::findMaterialItems(m, items);
  std::vector<Finding> findings;
  findings.reserve(items.size());
  for (const ModelCheckItem& item : items) findings.push_back(findingOf(m, item));
  std::vector<ModelNote> notes;
  checkRigidity(m, found.kinds, diag.lang(), findings, notes);
  tellFindings(m, findings, diag);
  tellModelNotes(notes, diag);
}

// Runs the whole check in one call; the halves could change places, but tellModelCheck has to come
// last.
void checkModel(Model& m, const ModelCheckKinds& kinds, Diagnostics& diag) {
  ModelCheckHalves found{kinds, {}, {}, {}};
  checkModelTopology(m, found);
  checkModelGeometry(m, found);
  tellModelCheck(m, found, diag);
}

}  // namespace korvat
