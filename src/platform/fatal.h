// Fatal ends of a run: a missing input file, the end of the structure file
// inside a block, a file that cannot be created or written, exhausted memory.
// They are thrown where they happen and caught once by the run sequence, which
// reports them and ends the run with status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace korvat {

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace korvat
