// Feeds arbitrary bytes to the structure file reader as a file's text and
// reads a mix of text lines and numeric records, as the block readers do,
// until the end of the file ends the run. The reader must never crash, hang
// or read outside the text; every read uses up at least one line, so the loop
// ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/reader.h"
#include "platform/fatal.h"

namespace {

// A small generator seeded from the input, so that a run is repeatable.
struct Choices {
  std::uint32_t state;
  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Choices choose{data[0]};
  korvat::StructureReader reader("fuzz.dat", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

  std::array<std::int32_t, 12> ints{};
  std::array<float, 12> reals{};
  std::vector<korvat::ReadItem> items;
  try {
    for (;;) {
      std::uint32_t op = choose.next() % 8;
      if (op == 0) {
        std::size_t n = choose.next() % 2 ? 20 : 80;
        if (reader.readText(n).size() != n) std::abort();
        continue;
      }
      items.clear();
      std::size_t count = choose.next() % (ints.size() + 1);
      for (std::size_t k = 0; k < count; ++k)
        items.push_back(choose.next() % 2 ? korvat::ReadItem::integer(ints[k]) : korvat::ReadItem::real(reals[k]));
      bool wasAtEnd = reader.atEnd();
      korvat::ReadStatus status = reader.read(std::span<const korvat::ReadItem>(items));
      if (wasAtEnd) std::abort();  // the end of the file must have been fatal
      if (status == korvat::ReadStatus::Failed && reader.failure().empty()) std::abort();
    }
  } catch (const korvat::FatalError&) {
  }
  return 0;
}
