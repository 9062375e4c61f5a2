// The model data store: everything the input stage learns about the
// structure, one per run. Plain data; the stages are free functions over it.
//
// Indices in the accessors are 1-based, as in the messages (nodes 1..NN,
// elements 1..NEL, directions 1..NGL, slots 1..MAX, types 1..5, register
// slots 1..21). Tables are kept row by row in flat vectors.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/error_register.h"
#include "model/model_check.h"

namespace korvat {

class Platform;

struct Material {
  std::int32_t ELMAX = 0;  // -1 once the material block starts: type not defined
  float R0 = 0.0f, Y0 = 0.0f, SIGMA1 = 0.0f, SIGMA2 = 0.0f, ELIM1 = 0.0f, ELIM2 = 0.0f;
};

inline constexpr float kNoCoordinate = 1.0e12f;
inline constexpr float kNoArea = -1.0f;
inline constexpr float kNoLength = -1.0f;
inline constexpr double kNoCosine = 2.0;

// An accepted element group: elements first..last get A0 and T0.
struct GroupRecord {
  std::int32_t first, last;
  float a0;
  std::int32_t line;
};

// The blocks of the structure file after the header, in the file's order;
// the topology block in its two forms (incidence lists, element records),
// which are one block for what a read slip cost.
enum class Block : std::uint8_t {
  None,
  Restraints,
  ElasticSupports,
  Coordinates,
  IncidenceLists,
  ElementRecords,
  ElementGroups,
  Materials
};
constexpr bool isTopology(Block b) { return b == Block::IncidenceLists || b == Block::ElementRecords; }
constexpr bool sameBlock(Block a, Block b) { return a == b || (isTopology(a) && isTopology(b)); }

// The read slip that cost records: a block that ended on a line that is
// neither one of its records nor the start of the next block. The items
// whose records it cost (those of the line it ended on and of the records
// of its block after it) are missing because of it, and their errors follow
// from it; so do those of every block read after it when it displaced the
// lines after it into the next blocks.
struct ReadSlip {
  using Block = korvat::Block;
  Block block = Block::None;
  std::int32_t line = 0;  // the last line its block read
  bool displaces = false;
  // The items, as ranges first..last: nodes (coordinates, incidence lists,
  // supports), elements (element records, the entries of incidence lists,
  // groups), material types.
  std::vector<std::pair<std::int32_t, std::int32_t>> nodes, elements, types;

  // (Sorted by their first item and not overlapping: see mergeRanges.)

  // Whether the slip of `b` (either form of the topology block for the
  // other) cost the record of item `k` in `ranges`.
  bool cost(Block b, const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges, std::int32_t k) const {
    if (!sameBlock(block, b)) return false;
    auto after = std::upper_bound(ranges.begin(), ranges.end(), k,
                                  [](std::int32_t v, const auto& r) { return v < r.first; });
    return after != ranges.begin() && std::prev(after)->second >= k;
  }
  // Sorts ranges by their first item and merges those that overlap.
  static void mergeRanges(std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::size_t out = 0;
    for (const auto& r : ranges) {
      if (out > 0 && r.first <= ranges[out - 1].second) {
        ranges[out - 1].second = std::max(ranges[out - 1].second, r.second);
      } else {
        ranges[out++] = r;
      }
    }
    ranges.resize(out);
  }
};

// A restraint or elastic-support record the reader did not take because it
// named a node outside 1..NN: the nodes it named (first == last for an
// elastic support), its line and, for restraints, its codes.
struct SupportOutside {
  bool elastic = false;
  std::int32_t first = 0, last = 0;
  std::int32_t line = 0;
  std::int32_t codeCount = 0;  // min(NGL, 3) for restraints, 0 for elastic supports
  std::array<std::int32_t, 3> codes{};
};

// The first of those records, at most kKept, and how many there were.
struct SupportsOutside {
  static constexpr std::size_t kKept = 64;
  std::vector<SupportOutside> kept;
  std::int64_t count = 0;

  void add(const SupportOutside& record) {
    if (kept.size() < kKept) kept.push_back(record);
    ++count;
  }
};

// Where the model came from in the structure file, so that every error can
// name the line of its record: line numbers, 0 where there was none.
struct SourceLines {
  std::int32_t header = 0;
  // The lines that closed the blocks.
  std::int32_t restraintsEnd = 0, elasticEnd = 0, coordinatesEnd = 0, topologyEnd = 0, groupsEnd = 0,
               materialsEnd = 0;
  // Per node: its last accepted coordinate record and, in the incidence-list
  // form, incidence record.
  std::vector<std::int32_t> coordinate, incidence;
  // Per element, in the end-node form: its last accepted element record.
  std::vector<std::int32_t> element;
  // Nodes given coordinates or an incidence list again, and elements declared
  // again: the item and the line of the record it had before.
  std::vector<std::pair<std::int32_t, std::int32_t>> coordinateAgain, incidenceAgain, elementAgain;
  // Every accepted element group, in the order of the file.
  std::vector<GroupRecord> groups;
  // Per material type 1..5: its last accepted record.
  std::array<std::int32_t, 5> material{};
  // Per material type 1..5, of that record: bit 0 when ELIM1 was computed
  // from SIGMA1 / Y0 (given as 0), bit 1 the same for ELIM2.
  std::array<std::uint8_t, 5> strainsComputed{};
  // First node, last node and line of every restraint record inside the node
  // range, in the order of the file (a later one wins for a node).
  std::vector<std::array<std::int32_t, 3>> restraint;
  // Node and line of every elastic-support record inside the node range.
  std::vector<std::pair<std::int32_t, std::int32_t>> elastic;
  // The restraint and elastic-support records that named a node outside
  // 1..NN, for the drawing; the reader warns of each.
  SupportsOutside supportsOutside;
  // The first read slip that cost records, if any.
  ReadSlip slip;
};

// What the checks found wrong, item by item, as they told it: what shows the
// model (the drawing, the model for ParaView) marks these items and does not
// look for them again. Each check sets its own lists; the items are in
// ascending order, each once.
struct CheckVerdicts {
  // Nodes named by no accepted coordinate record (code 203).
  std::vector<std::int32_t> withoutCoordinates;
  // Per node, when nodes share their coordinates (code 211): the next node
  // identical to it, 0 at the last; empty when there are none.
  std::vector<std::int32_t> nextIdentical;
  // Elements without area: in no group, or given a negative one (code 206).
  std::vector<std::int32_t> withoutArea;
  // Elements that more than one group gives characteristics (code 206).
  std::vector<std::int32_t> inTwoGroups;
  // Elements rejected as shorter than 0.0001 (code 30).
  std::vector<std::int32_t> tooShort;
  // Elements with one end node only (code 32), with none (code 33).
  std::vector<std::int32_t> oneEnd, noEnd;
  // When check 1 stopped the run: the types it found (bit t - 11 for type
  // t), and the nodes with an elastic support along a blocked direction
  // (type 17).
  std::uint8_t check1Types = 0;
  std::vector<std::int32_t> elasticOnBlocked;
};

// What the rigidity check found of the parts and their motions, for the
// drawing and the model for ParaView: per node, the lowest node of its part;
// per motion k (at most kShownMotions), per node its displacement in the k-th
// motion of its part, the largest of the part 1 (zero where its part was not
// decided or does not move). Empty when the check did not run, or nothing
// moves.
inline constexpr int kShownMotions = 4;
struct ShownMotions {
  std::vector<std::int32_t> part;
  std::array<std::vector<std::array<float, 3>>, kShownMotions> motion;
  std::int32_t motions = 0;  // the motion arrays in use
};

struct Model {
  // The platform the store weighs a large table against before it creates
  // it (the run's); none: the allocation alone decides.
  Platform* platform = nullptr;

  // Header.
  std::int32_t NN = 0, NEL = 0, NGL = 0, kodTopo = 0, MAX = 0;

  // Support tables, nodes x directions (created with the header).
  std::int32_t supportCols = 0;  // max(NGL, 0) when the tables were created
  std::vector<std::int32_t> RESTR;
  std::vector<float> ELAST;

  // Node records.
  std::int32_t x0Cols = 0;        // max(NGL, 0) when the nodes were created
  std::vector<float> X0;          // NN x NGL, 1.0E12 when not given
  std::int32_t neiCols = 0;       // max(MAX, 0) when the lists were created
  std::vector<std::int32_t> NEI;  // NN x MAX

  // Element records.
  std::vector<std::int32_t> NI, NF;
  std::vector<float> A0, T0, LEN;
  std::int32_t tetaCols = 0;      // max(NGL, 0) when the elements were created
  std::vector<double> TETA;       // NEL x NGL

  std::array<Material, 5> MAT{};

  // Unit texts, 20 characters each, blank-padded.
  std::string ULEN = std::string(20, ' ');
  std::string UAREA = std::string(20, ' ');
  std::string UFORCE = std::string(20, ' ');

  // Counts of the reader.
  std::int32_t NRE = 0, NR = 0, NCOORD = 0, NNEI = 0, NDEF = 0, NCHAR = 0, NMAT = 0;

  SourceLines source;

  // Error register and error total, and the items behind the codes.
  ErrorRegister IERR;
  std::int32_t NERR = 0;
  CheckVerdicts verdicts;

  // What the model check found (warnings only; never counted in NERR).
  std::vector<ModelCheckItem> checkFindings;
  ShownMotions shownMotions;

  // 1-based accessors; callers check the ranges first.
  std::int32_t& restr(std::int32_t n, std::int32_t d) { return RESTR[idx(n, d, supportCols)]; }
  float& elast(std::int32_t n, std::int32_t d) { return ELAST[idx(n, d, supportCols)]; }
  float& x0(std::int32_t n, std::int32_t d) { return X0[idx(n, d, x0Cols)]; }
  std::int32_t& nei(std::int32_t n, std::int32_t slot) { return NEI[idx(n, slot, neiCols)]; }
  double& teta(std::int32_t e, std::int32_t d) { return TETA[idx(e, d, tetaCols)]; }
  Material& mat(std::int32_t type) { return MAT[static_cast<std::size_t>(type - 1)]; }

  std::int32_t restr(std::int32_t n, std::int32_t d) const { return RESTR[idx(n, d, supportCols)]; }
  float elast(std::int32_t n, std::int32_t d) const { return ELAST[idx(n, d, supportCols)]; }
  float x0(std::int32_t n, std::int32_t d) const { return X0[idx(n, d, x0Cols)]; }
  std::int32_t nei(std::int32_t n, std::int32_t slot) const { return NEI[idx(n, slot, neiCols)]; }
  double teta(std::int32_t e, std::int32_t d) const { return TETA[idx(e, d, tetaCols)]; }
  const Material& mat(std::int32_t type) const { return MAT[static_cast<std::size_t>(type - 1)]; }

  static std::size_t idx(std::int32_t row, std::int32_t col, std::int32_t cols) {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col - 1);
  }
};

// Counts of rejected records that the reader keeps while it reads and hands
// to the checks after reading.
struct ReaderCounts {
  std::int32_t nNeiNodeLow = 0, nNeiNodeHigh = 0;      // incidence records naming a node <= 0, > NN
  std::int32_t nCoordNodeLow = 0, nCoordNodeHigh = 0;  // coordinate records naming a node <= 0, > NN
  std::int32_t nGroupBound = 0, nGroupHigh = 0;        // groups with a bound <= 0, reaching past NEL
  std::int32_t nBadType = 0;                           // material records with a type outside 1..5
  std::int32_t nNeiElemHigh = 0;                       // incidence entries naming an element > NEL
  std::int32_t nEndLow = 0, nEndHigh = 0;              // element records with an end node <= 0, > NN
  std::int32_t nMultiple = 0;                          // repeated declarations of an element
};

}  // namespace korvat
