// The block readers that readModel runs in turn, and the working state they
// share for one run of the reader (discarded when readModel returns).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/read_model.h"
#include "model/store.h"

namespace korvat {

// The items of one record of a block: leading integers (a node, a range),
// then one item per entry of `values`. Sized like a table, so an absurd
// header ends in "memory exhausted" here too.
template <class T>
std::vector<ReadItem> recordItems(std::string_view what, std::initializer_list<std::int32_t*> leading,
                                  std::vector<T>& values) {
  std::vector<ReadItem> items;
  createTable(items, what, 1, static_cast<std::int64_t>(leading.size() + values.size()),
              ReadItem::integer(**leading.begin()));
  std::size_t i = 0;
  for (std::int32_t* v : leading) items[i++] = ReadItem::integer(*v);
  for (T& v : values) {
    if constexpr (std::is_same_v<T, float>)
      items[i++] = ReadItem::real(v);
    else
      items[i++] = ReadItem::integer(v);
  }
  return items;
}

struct ReaderState {
  ReaderCounts counts;                 // handed to the incidence and coordinate checks
  std::int32_t nEndLow = 0, nEndHigh = 0, nMultiple = 0;  // NI-NF form
  std::int32_t wNN = 1, wNEL = 1;      // integer widths of NN and NEL
};

// Header, console echo, support tables, restraints, elastic supports, units.
void readHeaderAndSupports(Run& run, StructureReader& reader, ReaderState& state);

// Coordinate block, then the topology block in the form kodTopo selects
// (deriveIncidenceLists after the NI-NF form).
void readCoordinates(Run& run, StructureReader& reader, ReaderState& state);
void readTopology(Run& run, StructureReader& reader, ReaderState& state);

// Element groups and material types.
void readElementGroups(Run& run, StructureReader& reader, ReaderState& state);
void readMaterials(Run& run, StructureReader& reader, ReaderState& state);

// NI-NF form, after the checks: slots 19 to 21 and NERR.
void closeTopology(Model& model, const ReaderState& state);

// Line of the structure file on which the last record began, for the
// warnings about records that name numbers outside the tables.
std::int32_t recordLineNumber(const StructureReader& reader);

}  // namespace korvat
