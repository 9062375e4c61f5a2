// The error register: 21 slots, each 0 or the code of one error condition of
// the model. A slot is set when its condition holds and stays set for the rest
// of the run (the checks after reading clear all slots once, before they start).
// The error total NERR counts the slots set, not the records behind them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/bilingual.h"

namespace korvat {

// The slots by what they stand for.
enum class ErrorSlot : std::uint8_t {
  TopologyNodeCount = 1,
  TopologyNodeLow,
  TopologyNodeHigh,
  CoordinateCount,
  CoordinateNodeLow,
  CoordinateNodeHigh,
  CharacteristicsCount,
  GroupBounds,
  GroupAboveElements,
  MaterialTypeRange,
  IdenticalIncidentElements,
  IdenticalCoordinates,
  IncidentElementHigh,
  MaterialBoundsOrder,
  MaterialBoundsShort,
  ShortElements,
  OneEndNode,
  NoEndNode,
  ElementCount,
  EndNodeLow,
  EndNodeHigh,
};

inline constexpr int kErrorSlots = 21;

struct ErrorSlotInfo {
  ErrorSlot slot;
  std::int16_t code;
  Bilingual<std::string_view> meaning;
};

// Slot, code and meaning of every slot, in slot order. Slots 13 and 14 hold
// the codes 213 and 212, in that order; there is no code 31.
inline constexpr std::array<ErrorSlotInfo, kErrorSlots> kErrorSlotTable = {{
    {ErrorSlot::TopologyNodeCount, 200,
     {"the incidence lists were not read for every node", "listele de incidenta nu s-au citit pentru fiecare nod"}},
    {ErrorSlot::TopologyNodeLow, 201,
     {"an incidence record names a node below 1", "o inregistrare de incidenta numeste un nod mai mic decat 1"}},
    {ErrorSlot::TopologyNodeHigh, 202,
     {"an incidence record names a node above NN", "o inregistrare de incidenta numeste un nod peste NN"}},
    {ErrorSlot::CoordinateCount, 203,
     {"coordinates were not read for every node", "coordonatele nu s-au citit pentru fiecare nod"}},
    {ErrorSlot::CoordinateNodeLow, 204,
     {"a coordinate record names a node below 1", "o inregistrare de coordonate numeste un nod mai mic decat 1"}},
    {ErrorSlot::CoordinateNodeHigh, 205,
     {"a coordinate record names a node above NN", "o inregistrare de coordonate numeste un nod peste NN"}},
    {ErrorSlot::CharacteristicsCount, 206,
     {"the element groups do not give every element its characteristics once",
      "grupurile nu dau caracteristicile fiecarui element o singura data"}},
    {ErrorSlot::GroupBounds, 207,
     {"an element group has a bound below 1", "un grup de elemente are o margine mai mica decat 1"}},
    {ErrorSlot::GroupAboveElements, 208,
     {"an element group reaches past NEL", "un grup de elemente trece de NEL"}},
    {ErrorSlot::MaterialTypeRange, 209,
     {"a material record has a type outside 1 to 5", "o inregistrare de material are tipul in afara 1 .. 5"}},
    {ErrorSlot::IdenticalIncidentElements, 210,
     {"an element stands twice in the incidence list of a node", "un element apare de doua ori in lista unui nod"}},
    {ErrorSlot::IdenticalCoordinates, 211,
     {"two nodes have identical coordinates", "doua noduri au coordonate identice"}},
    {ErrorSlot::IncidentElementHigh, 213,
     {"an incidence list names an element above NEL", "o lista de incidenta numeste un element peste NEL"}},
    {ErrorSlot::MaterialBoundsOrder, 212,
     {"the ELMAX bounds of the material types are missing or out of order",
      "marginile ELMAX ale tipurilor de material lipsesc sau nu sunt in ordine"}},
    {ErrorSlot::MaterialBoundsShort, 214,
     {"the ELMAX bounds of the material types end before NEL",
      "marginile ELMAX ale tipurilor de material se opresc inainte de NEL"}},
    {ErrorSlot::ShortElements, 30,
     {"an element is shorter than 0.0001", "un element este mai scurt decat 0.0001"}},
    {ErrorSlot::OneEndNode, 32,
     {"an element has one end node only", "un element are un singur nod de capat"}},
    {ErrorSlot::NoEndNode, 33, {"an element has no end node", "un element nu are nici un nod de capat"}},
    {ErrorSlot::ElementCount, 215,
     {"end nodes were not read without error for every element",
      "nodurile de capat nu s-au citit fara erori pentru fiecare element"}},
    {ErrorSlot::EndNodeLow, 216,
     {"an element record has an end node below 1", "o inregistrare de element are un nod de capat mai mic decat 1"}},
    {ErrorSlot::EndNodeHigh, 217,
     {"an element record has an end node above NN", "o inregistrare de element are un nod de capat peste NN"}},
}};

constexpr const ErrorSlotInfo& slotInfo(ErrorSlot slot) {
  return kErrorSlotTable[static_cast<std::size_t>(slot) - 1];
}
constexpr std::int16_t codeOf(ErrorSlot slot) { return slotInfo(slot).code; }

// The table is in slot order.
static_assert([] {
  for (std::size_t i = 0; i < kErrorSlotTable.size(); ++i)
    if (static_cast<std::size_t>(kErrorSlotTable[i].slot) != i + 1) return false;
  return true;
}());

// The types of check 1, on the header and the supports, by code. They are
// no slots of the register: check 1 counts one error per type found in NERR
// and stops the run before the register is used.
enum class Check1Type : std::int16_t {
  NodesAndElements = 11,
  TooFewRestraints = 12,
  TooFewElements = 13,
  Directions = 14,
  MaxOdd = 15,
  MaxSmall = 16,
  ElasticOnBlocked = 17,
};
constexpr std::int16_t codeOf(Check1Type type) { return static_cast<std::int16_t>(type); }
inline constexpr std::int16_t kFirstCheck1Type = 11, kLastCheck1Type = 17;

struct Check1TypeInfo {
  std::int16_t code;
  Bilingual<std::string_view> meaning;
};

inline constexpr std::array<Check1TypeInfo, 7> kCheck1Types = {{
    {11, {"NN or NEL is below 1", "NN sau NEL este mai mic decat 1"}},
    {12, {"too few directions are blocked for the model to stand",
          "sunt blocate prea putine directii pentru ca modelul sa stea"}},
    {13, {"NEL is not more than NN - NR", "NEL nu este mai mare decat NN - NR"}},
    {14, {"NGL is neither 2 nor 3", "NGL nu este nici 2, nici 3"}},
    {15, {"MAX is odd", "MAX este impar"}},
    {16, {"MAX gives the incidence lists fewer than 2 slots",
          "MAX da listelor de incidenta mai putin de 2 pozitii"}},
    {17, {"an elastic support lies along a blocked direction", "un reazem elastic sta pe o directie blocata"}},
}};

// The types are in code order, 11 to 17.
static_assert([] {
  for (std::size_t i = 0; i < kCheck1Types.size(); ++i)
    if (kCheck1Types[i].code != kFirstCheck1Type + static_cast<std::int16_t>(i)) return false;
  return kCheck1Types.back().code == kLastCheck1Type;
}());

// Elements shorter than this are rejected (code 30).
inline constexpr double kShortestLength = 0.0001;

struct ErrorRegister {
  std::array<std::int32_t, kErrorSlots + 1> slots{};  // slots 1..21; index 0 unused

  void clear() { slots.fill(0); }
  void set(ErrorSlot slot) { slots[static_cast<std::size_t>(slot)] = codeOf(slot); }
  void setIf(ErrorSlot slot, bool condition) {
    if (condition) set(slot);
  }
  bool isSet(ErrorSlot slot) const { return slots[static_cast<std::size_t>(slot)] != 0; }
  // The code held in slot 1..21, 0 when the slot is clear.
  std::int32_t operator[](std::size_t slot) const { return slots[slot]; }
};

}  // namespace korvat
