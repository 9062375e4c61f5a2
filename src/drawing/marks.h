// What the drawing shows of each node and element, and what it marks as an
// error, taken from the model as the checks leave it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/findings.h"
#include "model/model.h"
#include "model/model_check.h"

namespace korvat {

// How an element appears in the drawing. The first six values are the paths
// of the material types (0: no material type).
enum class ElementMark : std::uint8_t {
  Type0, Type1, Type2, Type3, Type4, Type5,
  NoCharacteristics,  // A0 below 0 (code 206): a dashed line
  TooShort,           // both end nodes, length rejected (code 30): marked at its node
  OneEnd,             // one end node only (code 32): marked at that node
  NoEnd,              // no end node (code 33): not drawn
  EndWithoutCoordinates,  // an end node without coordinates: not drawn, marked at the other end
};

inline constexpr int kElementMarks = 11;

// Numbers of nodes or elements for the legend: how many there are, the first
// few of them.
struct NumberList {
  static constexpr std::size_t kShown = 8;
  std::int64_t count = 0;
  std::array<std::int32_t, kShown> first{};

  void add(std::int32_t n) {
    if (count < static_cast<std::int64_t>(kShown)) first[static_cast<std::size_t>(count)] = n;
    ++count;
  }
  std::size_t shown() const {
    return count < static_cast<std::int64_t>(kShown) ? static_cast<std::size_t>(count) : kShown;
  }
};

// Elements of one material type: the first and last number and how many.
struct TypeRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int64_t count = 0;
};

struct ModelMarks {
  // 2 for a plane model, 3 for a spatial one, 0 when NGL is neither.
  std::int32_t dimensions = 0;

  std::vector<ElementMark> element;     // per element
  std::vector<std::uint8_t> drawable;   // per node: coordinates given, all finite
  std::vector<std::uint8_t> identical;  // per node: shares its coordinates with another (code 211)
  // Per node: the next node identical to it, 0 at the last; empty when no
  // node shares its coordinates with another.
  std::vector<std::int32_t> nextIdentical;
  // Per drawn node: bit d - 1 for a blocked direction d, bit d + 2 for a
  // spring in direction d.
  std::vector<std::uint8_t> supports;
  std::int64_t drawableNodes = 0;

  std::array<std::int64_t, kElementMarks> count{};  // elements per mark
  std::array<TypeRange, 6> types{};                // elements per material type (0: none)
  std::int32_t typesShown = 0;                     // types 1..typesShown are in use (at most 5)

  // What the errors and the model check found at each node and element,
  // as bits (kNodeError..., kElementError...; bit k of a warning for
  // ModelCheckKind k); the tooltips and the ParaView file show them.
  std::vector<std::uint8_t> nodeErrors, elementErrors;
  std::vector<std::uint16_t> nodeWarnings, elementWarnings;

  NumberList tooShort, oneEnd, noEnd, noCharacteristics, toNodesWithoutCoordinates;
  // Elements that more than one group gives characteristics (code 206),
  // elements declared again, nodes given coordinates or an incidence list
  // again.
  NumberList inTwoGroups, elementAgain, coordinatesAgain, incidenceAgain;
  // The items of each kind of the model check, by node or element.
  std::array<NumberList, kModelCheckKinds> warnings;
  NumberList withoutCoordinates;  // nodes
  NumberList elasticOnBlocked;    // nodes with a spring along a blocked direction (check 1, type 17)
  // Groups of nodes with identical coordinates, by their first node.
  NumberList identicalGroups;

  bool restrained = false;  // some node is drawn with supports
  bool elastic = false;     // some node is drawn with springs
};

// The error bits of a node and of an element.
inline constexpr std::uint8_t kNodeErrorIdentical = 1, kNodeErrorNoCoordinates = 2, kNodeErrorCoordinatesAgain = 4,
                              kNodeErrorIncidenceAgain = 8, kNodeErrorElasticOnBlocked = 16;
inline constexpr std::uint8_t kElementErrorTooShort = 1, kElementErrorOneEnd = 2, kElementErrorNoEnd = 4,
                              kElementErrorNoCharacteristics = 8, kElementErrorEndWithoutCoordinates = 16,
                              kElementErrorInTwoGroups = 32, kElementErrorAgain = 64;

// Whether a model-check item is marked at its element (else at its node), as
// its kind's register row says.
inline bool markedAtElement(ModelCheckKind kind) { return rowOf(kind).atElement; }

// What the coded checks found (the model's verdicts: nodes without
// coordinates or identical, elements too short, with one end node or none,
// without area or in two groups), the repeated records and the findings of
// the model check are taken as the checks and the reader recorded them in
// the model; nothing is looked for again. The drawing also leaves out a node
// with a coordinate that is not a finite number.
ModelMarks markModel(const Model& model);

}  // namespace korvat
