// The notes that name the line closing each block of the structure file, so
// that a typo that cuts a block short is found in one look.
#include <algorithm>
#include <array>
#include <limits>

#include "input/blocks.h"

namespace korvat {

namespace {

struct BlockText {
  std::string_view name;    // "the coordinate block"
  std::string_view record;  // "a coordinate record"
};

constexpr std::array<Bilingual<BlockText>, 7> kBlocks = {{
    {{"the restraint block", "a restraint record"}, {"blocul de blocaje", "o inregistrare de blocaje"}},
    {{"the elastic-support block", "an elastic-support record"},
     {"blocul de reazeme elastice", "o inregistrare de reazem elastic"}},
    {{"the coordinate block", "a coordinate record"}, {"blocul de coordonate", "o inregistrare de coordonate"}},
    {{"the topology block", "an incidence record"}, {"blocul de topologie", "o inregistrare de incidenta"}},
    {{"the topology block", "an element record"}, {"blocul de topologie", "o inregistrare de element"}},
    {{"the element-group block", "an element-group record"},
     {"blocul de grupuri de elemente", "o inregistrare de grup"}},
    {{"the material block", "a material record"}, {"blocul de materiale", "o inregistrare de material"}},
}};

// Why a value failed its read, by StructureReader::Reason.
constexpr std::array<Bilingual<std::string_view>, 3> kReasons = {{
    {"is not an integer", "nu este un intreg"},
    {"is not a real number", "nu este un numar real"},
    {"has no valid repeat count", "nu are un numar de repetari valid"},
}};

constexpr Bilingual kEndsHere{R"L(A " ends here: " '"' A '" is not ' A)L"_layout,
                              R"L(A " se termina aici: " '"' A '" nu este ' A)L"_layout};
constexpr Bilingual kEndsHereBecause{R"L(A " ends here: " '"' A '" is not ' A ' ("' A '" ' A ")")L"_layout,
                                     R"L(A " se termina aici: " '"' A '" nu este ' A ' ("' A '" ' A ")")L"_layout};
constexpr Bilingual kEndsEarly{
    R"L(A " ends after " I[read] " of the " I[due] " records it should hold")L"_layout,
    R"L(A " se termina dupa " I[read] " din cele " I[due] " inregistrari pe care ar trebui sa le aiba")L"_layout};

}  // namespace

const Bilingual<std::string_view>& failureReason(StructureReader::Reason reason) {
  return kReasons[static_cast<std::size_t>(reason)];
}

std::int32_t clampedCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t closeBlock(const StructureReader& reader, Diagnostics& diag, Block block, std::int64_t records,
                        std::int64_t expected) {
  const std::int32_t line = clampedCount(reader.failedLine());
  const BlockText& b = kBlocks[static_cast<std::size_t>(block)](diag.ro());
  const std::string_view text = reader.failedText();
  const std::size_t first = text.find_first_not_of(" \t");
  // A line that begins like a record and fails further on: say where.
  if (first != std::string_view::npos && reader.failedColumn() > first + 1) {
    const std::string_view reason = failureReason(reader.failedReason())(diag.ro());
    diag.note(line, kEndsHereBecause, {b.name, text, b.record, reader.failedValue(), reason});
  } else {
    diag.note(line, kEndsHere, {b.name, text, b.record});
  }
  if (expected >= 0 && records < expected) {
    const std::int32_t read = clampedCount(records), due = clampedCount(expected);
    diag.note(line, kEndsEarly, {b.name, read, due}, {intWidth(read), intWidth(due)});
  }
  return line;
}

}  // namespace korvat
