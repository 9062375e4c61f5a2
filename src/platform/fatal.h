// Fatal ends of a run: a missing input file, the end of the structure file
// inside a block, a file that cannot be created or written, exhausted memory.
// They are thrown where they happen and caught once by the run sequence, which
// reports them on standard error and, once the listing is open, as its last
// line, and ends the run with status 1.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bilingual.h"
#include "platform/status.h"

namespace korvat {

struct FatalError : std::runtime_error {
  // The problem of a file (none for exhausted memory) at a line of it (0 when
  // no line applies), in English and in Romanian. what() is the English report.
  FatalError(std::string file, std::int64_t line, Bilingual<std::string> problem);

  // "file: line n: problem" in the language asked for, without the parts that
  // do not apply; `shownFile` in place of the file when given.
  std::string report(Language lang, std::string_view shownFile = {}) const;

  std::string file;
  std::int64_t line = 0;
  Bilingual<std::string> problem;
  // The offending line of the file as it stands, and the 1-based column of
  // the spot in it (0 when not known), for a report that points at it.
  std::string quoted;
  std::size_t column = 0;
};

// What went wrong with a file the run writes, in both languages.
using FileProblem = Bilingual<std::string_view>;
inline constexpr FileProblem kCannotCreate{"cannot create", "nu pot crea"};
inline constexpr FileProblem kCannotWrite{"cannot write", "nu pot scrie"};

// A failed operation on a file: "<path>: cannot write: <the system's own
// text of the failure>"; no reason when the system gave none.
[[noreturn]] void fileFailure(const std::string& path, FileProblem problem, const Status& status);
// The same without a reason of the system: "<path>: <problem>".
[[noreturn]] void fileFailure(const std::string& path, FileProblem problem);

}  // namespace korvat
