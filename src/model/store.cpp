// Creation steps of the model data store: the support tables after the
// header, the node and element records after check 1, and the incidence
// lists of the NI-NF form once MAX is known.
#include "model/store.h"

#include <algorithm>

#include "platform/platform.h"

namespace korvat {
namespace {

// Clamping each factor first keeps two negative sizes from passing as a real table: -2 rows by -3
// columns would otherwise multiply to 6 values.
std::int64_t nonNegative(std::int64_t n) { return std::max<std::int64_t>(n, 0); }

}  // namespace

// Serves both a byte count beyond the 32-bit limit and a real shortage of memory. It always
// throws, so callers need no path after it. Sizes are printed as they were counted: -4 rows of 3
// columns read "0 x 3".
void memoryExhausted(const TableName& what, std::int64_t rows, std::int64_t cols, std::size_t elementSize) {
  const std::string size = std::to_string(nonNegative(rows)) + " x " + std::to_string(nonNegative(cols));
  const std::string bytes = std::to_string(elementSize);
  throw FatalError({}, 0,
                   {"memory exhausted: cannot create " + std::string(what.en) + " (" + size + " values of " + bytes +
                        " bytes)",
                    "memorie insuficienta: nu pot crea " + std::string(what.ro) + " (" + size + " valori de " + bytes +
                        " octeti)"});
}

void requireObtainable(Platform* platform, const TableName& what, std::int64_t rows, std::int64_t cols,
                       std::size_t elementSize) {
  if (!platform) return;  // the allocation itself decides
  // nullopt when the system does not tell: then the allocation itself decides.
  const std::optional<std::uint64_t> obtainable = platform->obtainableMemory();
  // When createTable calls this, tableCount has already held the product under the 32-bit limit,
  // so it cannot wrap here. A table that needs exactly the obtainable amount still passes the test
  // below.
  const auto bytes = static_cast<std::uint64_t>(nonNegative(rows) * nonNegative(cols)) * elementSize;
  if (obtainable && bytes > *obtainable) memoryExhausted(what, rows, cols, elementSize);
}

std::size_t tableCount(const TableName& what, std::int64_t rows, std::int64_t cols, std::size_t elementSize) {
  // Both factors are at most 2^31 - 1, so their product fits in 64 bits; the
  // byte count is checked by division so that it cannot wrap either.
  const std::int64_t count = nonNegative(rows) * nonNegative(cols);
  // The limit is in bytes, so wider elements allow fewer of them: 536870911 values of 4 bytes, but
  // 268435455 of 8. A table of 200000000 x 3 floats has 600000000 values and stops here.
  const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
  if (count > limit / static_cast<std::int64_t>(elementSize)) memoryExhausted(what, rows, cols, elementSize);
  return static_cast<std::size_t>(count);
}

void createSupportTables(Model& model) {
  const std::int32_t cols = std::max(model.NGL, 0);
  // One check stands for both tables, as their elements are 4 bytes each. A size that does not fit
  // is reported under the name they share, before either is created.
  tableCount({"the support tables", "tabelele de reazeme"}, model.NN, cols, sizeof(std::int32_t));
  createTable(model.platform, model.RESTR, {"the restraint table RESTR", "tabelul de blocaje RESTR"}, model.NN, cols, std::int32_t{0});
  createTable(model.platform, model.ELAST, {"the elastic support table ELAST", "tabelul reazemelor elastice ELAST"}, model.NN, cols, 0.0f);
  // Set only once both tables exist: isRestrainedNode and hasElasticSupport index RESTR and ELAST
  // up to this column count, and take 0 to mean no supports.
  model.supportCols = cols;
}

void createNodesAndElements(Model& model) {
  const std::int32_t ngl = std::max(model.NGL, 0);
  // Sizes first, so that a model that cannot be held stops before any table
  // is filled.
  tableCount({"the node coordinates X0", "coordonatele nodurilor X0"}, model.NN, ngl, sizeof(float));
  if (model.kodTopo == 0) tableCount({"the incidence lists NEI", "listele de incidenta NEI"}, model.NN, model.MAX, sizeof(std::int32_t));
  // Stands for every NEL x 1 table created below, since their values all take 4 bytes.
  tableCount({"the element records", "inregistrarile elementelor"}, model.NEL, 1, sizeof(std::int32_t));
  tableCount({"the direction cosines TETA", "cosinusii directori TETA"}, model.NEL, ngl, sizeof(double));
  createTable(model.platform, model.X0, {"the node coordinates X0", "coordonatele nodurilor X0"}, model.NN, ngl, kNoCoordinate);
  model.x0Cols = ngl;
  createTable(model.platform, model.source.coordinate, {"the lines of the coordinate records", "liniile inregistrarilor de coordonate"},
              model.NN, 1, std::int32_t{0});
  if (model.kodTopo == 0) {
    const std::int32_t max = std::max(model.MAX, 0);
    // Slots start at -1 in this form but at 0 in createIncidenceLists, so what an untouched slot
    // holds depends on kodTopo.
    createTable(model.platform, model.NEI, {"the incidence lists NEI", "listele de incidenta NEI"}, model.NN, max, std::int32_t{-1});
    model.neiCols = max;
    createTable(model.platform, model.source.incidence, {"the lines of the incidence records", "liniile inregistrarilor de incidenta"},
                model.NN, 1, std::int32_t{0});
  } else {
    // In the end-node form the lists stay empty, with no columns, until createIncidenceLists sizes
    // them. Clearing both together keeps neiCols from describing lists that are not there.
    model.NEI.clear();
    model.neiCols = 0;
  }
  // Only the record lines of the form in use are kept: per node for incidence records, per element
  // here. Lines count from 1, so 0 means that no record was noted.
  if (model.kodTopo != 0)
    createTable(model.platform, model.source.element, {"the lines of the element records", "liniile inregistrarilor de elemente"},
                model.NEL, 1, std::int32_t{0});
  createTable(model.platform, model.NI, {"the initial end nodes NI", "nodurile initiale NI"}, model.NEL, 1, std::int32_t{0});
  createTable(model.platform, model.NF, {"the final end nodes NF", "nodurile finale NF"}, model.NEL, 1, std::int32_t{0});
  createTable(model.platform, model.A0, {"the element areas A0", "ariile elementelor A0"}, model.NEL, 1, kNoArea);
  createTable(model.platform, model.T0, {"the initial axial forces T0", "fortele axiale initiale T0"}, model.NEL, 1, 0.0f);
  createTable(model.platform, model.LEN, {"the element lengths LEN", "lungimile elementelor LEN"}, model.NEL, 1, kNoLength);
  createTable(model.platform, model.TETA, {"the direction cosines TETA", "cosinusii directori TETA"}, model.NEL, ngl, kNoCosine);
  model.tetaCols = ngl;
}

void createIncidenceLists(Model& model) {
  const std::int32_t max = std::max(model.MAX, 0);
  // MAX must be final by now: the new table replaces the old one whole, so a second call would
  // lose any incidences already entered.
  createTable(model.platform, model.NEI, {"the incidence lists NEI", "listele de incidenta NEI"}, model.NN, max, std::int32_t{0});
  model.neiCols = max;
}

}  // namespace korvat
