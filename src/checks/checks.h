// The checks of the model: check 1 on the header and the supports (the one
// that stops the run), the checks after reading, which fill the error register
// and the error total, and the element geometry with the topology consistency
// check. Each writes its lines to the listing (check 1 also to the console).
#pragma once

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "text/report.h"

namespace korvat {

// Check 1 on the header values and the supports. False when it found nothing
// (it writes nothing then). True when it found errors: NERR counts the error
// types found, the report is written, and the run stops: it appends its status
// line, shows kCheck1Box and ends with writeCheck1Stop. May raise an odd MAX
// by one; sets NR. The types found and the nodes of type 17 are kept in
// model.verdicts for the drawing of the stopped run.
bool checkHeaderAndSupports(Model& model, const Report& report);
extern const Bilingual<BoxText> kCheck1Box;
// The stop text, on the listing and then on the console.
void writeCheck1Stop(const Report& report);

// After the whole structure file is read: clears the error register, sets
// slots 1 to 15 from the reader's counts and its own node and material checks,
// writes their lines and sets NERR. Codes 200 and 203 are also set when a node
// was named by no accepted record though the count of records matches NN, and
// 206 when an element has no area though the groups cover NEL elements. The
// nodes without coordinates, the nodes found identical and the elements
// without area or in two groups are kept in model.verdicts.
void checkIncidenceAndCoordinates(Model& model, const ReaderCounts& counts, const Report& report);

// End-node form, after checkIncidenceAndCoordinates: slots 19 to 21 from the
// topology counts; NERR grows by the slots set and the repeated declarations.
void checkEndNodeCounts(Model& model, const ReaderCounts& counts, Diagnostics& diag);

// Lengths and direction cosines of every element whose end nodes are known
// (LEN and TETA), with the line of every element rejected as too short.
// Returns the number of elements rejected; they are kept in
// model.verdicts.tooShort.
std::int32_t computeElementGeometry(Model& model, const Report& report);

// The model check, after the coded checks and the element geometry: the
// mistakes that pass every coded check (a bar given twice, a node no element
// joins, a part without support, a mechanism, nodes that almost coincide, a
// node on a bar, a bar or a node far out of line), each item recorded in
// model.checkFindings, in kind order, and told as a warning at its record's
// line. Only the kinds that are on are looked for; NERR and the listing are
// not touched.
void checkModel(Model& model, const ModelCheckKinds& kinds, Diagnostics& diag);

// The model check in its two halves, for a run that has two threads: the
// topological kinds and the geometric kinds each only read the model and
// write their own part of `found`, so that they may run at the same time as
// each other and as the listing. tellModelCheck, once both are through,
// records their items in model.checkFindings and tells them, exactly as
// checkModel does.
struct ModelCheckHalves {
  ModelCheckKinds kinds;
  std::vector<ModelCheckItem> topology, geometry;
  std::vector<std::uint8_t> repeated;  // per element: it repeats a lower-numbered one
};
void checkModelTopology(const Model& model, ModelCheckHalves& found);
void checkModelGeometry(const Model& model, ModelCheckHalves& found);
void tellModelCheck(Model& model, ModelCheckHalves& found, Diagnostics& diag);

// Elements connected to one node or to none, and the elements rejected for
// their length: slots 16 to 18; NERR grows by the slots set. The elements
// with one end node or none are kept in model.verdicts.
void checkTopologyConsistency(Model& model, std::int32_t rejectedLengths, const Report& report);

}  // namespace korvat
