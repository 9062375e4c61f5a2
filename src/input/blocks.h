// The block readers of the structure file, in the order in which the run
// calls them: the title, the header and the supports, the coordinates,
// the topology, the element groups and the material types. Each fills the
// model, writes the reader's own messages to the listing and counts the
// records it rejects for the checks after reading.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/reader.h"
#include "model/coded_findings.h"
#include "model/model.h"
#include "model/store.h"
#include "text/jobs.h"
#include "text/report.h"

namespace korvat {

// The title: the first line of the structure file that does not begin with
// "//", cut or padded to 80 characters (title.cpp).
std::string readTitle(StructureReader& reader);

// The header record (echoed on the console), the support tables, the
// restraint and elastic-support blocks and the three unit lines.
void readHeaderAndSupports(StructureReader& reader, Model& model, const Report& report);

// The heading line of the coordinate block, then the coordinate records
// (coordinates.cpp).
void readCoordinates(StructureReader& reader, Model& model, const Report& report, ReaderCounts& counts,
                     const Jobs& jobs = Jobs());

// The topology block in the form kodTopo selects; in the end-node form the
// incidence lists are derived from it.
void readTopology(StructureReader& reader, Model& model, const Report& report, ReaderCounts& counts,
                  const Jobs& jobs = Jobs());

// Element groups, which give every element its area A0 and initial axial
// force T0, and the material types.
void readElementGroups(StructureReader& reader, Model& model, const Report& report, ReaderCounts& counts);
void readMaterials(StructureReader& reader, Model& model, const Report& report, ReaderCounts& counts);

// --- shared by the block readers -------------------------------------------

// Line of the structure file on which the last record began, for the
// warnings about records that name numbers outside the tables.
std::int32_t recordLineNumber(const StructureReader& reader);

// The rules of a block whose records each give one node (the coordinates,
// the incidence lists): the diagnostics of a node below 1, above NN, and
// given again (with the note at its first record), each with its code.
struct NodeKeyedBlock {
  const CodedText<1>& below;
  const CodedText<2>& above;
  const CodedText<1>& again;
  const CodedText<1>& first;
};

// The node of a record read at `line`: outside 1..NN it is counted in
// `below` or `above`, diagnosed, and the record ignored (false). Otherwise the
// record is counted in `taken` and its line kept in `sourceLines`; a node
// given before is diagnosed, and the later record holds.
bool takeNode(const NodeKeyedBlock& block, std::int32_t node, std::int32_t line, std::int32_t nn, Diagnostics& diag,
              std::int32_t& below, std::int32_t& above, std::int32_t& taken, std::vector<std::int32_t>& sourceLines,
              std::vector<std::pair<std::int32_t, std::int32_t>>& givenAgain);

// The blocks of records are the model's `Block` (model/model.h).

// After the read that closed a block: a read slip told at its line, with
// notes under it on where the block ended, and kept in the model when it cost
// records (see block_end.cpp); nothing when the block closed as it should.
// `expected` records were due when it is not negative. Returns the closing
// line.
std::int32_t closeBlock(const StructureReader& reader, Model& m, Diagnostics& diag, Block block, std::int64_t records,
                        std::int64_t expected = -1);

// After a record that spread over lines: when the line it ended on held more
// values than the record took from it, a field was missing on the line it
// began on and the record of the line it ended on is lost; a read slip at
// the line it began on.
void recordSpread(const StructureReader& reader, Model& m, Diagnostics& diag, Block block);
inline void checkRecordEnd(const StructureReader& reader, Model& m, Diagnostics& diag, Block block) {
  if (reader.nextLine() - 1 > reader.recordLine()) recordSpread(reader, m, diag, block);
}

// Why a value failed its read: "is not an integer"...
const Bilingual<std::string_view>& failureReason(StructureReader::Reason reason);

// A number of the structure file as a 32-bit count for a message.
std::int32_t clampedCount(std::int64_t n);


}  // namespace korvat
