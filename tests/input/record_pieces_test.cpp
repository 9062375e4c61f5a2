// A block's records read in pieces: every record taken, its values, its
// lines and where the reader stands after it, and the read that ends the
// block (or the end of the file), are those of the reads one after the
// other, whatever the size of the pieces and the order the pieces are read
// in.
#include "input/record_pieces.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/line_sink.h"
#include "text/diagnostics.h"
#include "support/strings.h"

namespace korvat {
namespace {

// Items of the kinds of `kinds` ('i' integer, 'r' real), all starting at -7.
struct PieceTestItems {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::vector<ReadItem> list;
  explicit PieceTestItems(std::string_view kinds) : ints(kinds.size(), -7), reals(kinds.size(), -7.0f) {
    for (std::size_t k = 0; k < kinds.size(); ++k)
      list.push_back(kinds[k] == 'i' ? ReadItem::integer(ints[k]) : ReadItem::real(reals[k]));
  }
  std::string shown() const {
    std::string s;
    for (std::size_t k = 0; k < list.size(); ++k)
      s += (list[k].kind == ReadItem::Kind::Int ? std::to_string(ints[k]) : std::to_string(reals[k])) + " ";
    return s;
  }
};

// Everything the block reader sees: after each record its values, its first
// line, the next line and the position; the last read's failure; the fatal
// report of an end of file.
std::string readTrace(const std::string& text, std::string_view kinds, const Jobs& jobs, bool inPieces) {
  StructureReader reader("block.dat", text);
  StringSink warnings;
  Diagnostics diag(warnings, "block.dat", Language::English);
  reader.setDiagnostics(&diag);
  PieceTestItems items(kinds);
  std::string trace;
  const auto took = [&] {
    trace += items.shown() + "@" + std::to_string(reader.recordLine()) + "-" + std::to_string(reader.nextLine()) +
             ":" + std::to_string(reader.position()) + "\n";
    // A block reader may change the working record (an entry it rejected
    // stays for the next record).
    if (items.ints[0] == 13) items.ints.back() = -1;
  };
  trace += testing::messageOf([&] {
    if (inPieces) {
      readRecords(reader, items.list, jobs, took);
    } else {
      while (reader.read(items.list) == ReadStatus::Complete) took();
    }
    trace += "failed at " + std::to_string(reader.failedLine()) + ": " + reader.failure() + ", next " +
             std::to_string(reader.nextLine()) + ":" + std::to_string(reader.position()) + "\n";
  });
  diag.flush();
  return trace + warnings.text;
}

// Runs the jobs one after the other, last first: no record may depend on a
// piece read before it. The failure of the lowest index is told.
void lastFirst(std::size_t count, const Jobs::Job& job) {
  std::exception_ptr first;
  for (std::size_t i = count; i-- > 0;) {
    try {
      job(i);
    } catch (...) {
      first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void inOrder(std::size_t count, const Jobs::Job& job) {
  for (std::size_t i = 0; i < count; ++i) job(i);
}

TEST(RecordPieces, TheSameRecordsAsOneReadAfterTheOther) {
  struct Case {
    const char* what;
    const char* kinds;
    std::string text;
  };
  const Case cases[] = {
      {"one record a line", "irr", "1 1.0 2.0\n2 3.0 4.0\n3 5.0 6.0\n4 7.0 8.0\n5 9.0 1.0\nEND\nmore\n"},
      {"the block's end, then records of the next block", "iii", "1 1 2\n2 2 3\nEND OF TOPOLOGY\n1 3 1.0 0.0\n2 2 2\n"},
      {"records over two and three lines", "irr", "1 1.0\n2.0\n2 3.0 4.0\n3\n5.0\n6.0\n4 7.0 8.0\nEND\n"},
      {"completed by a slash and by values left out", "irr", "1 1.0 2.0\n2 /\n3 5.0 /\n4,,8.0\n5 ,\n6 3*\nEND\n"},
      {"repeat counts, commas, blank lines and comments", "iii", "1 2*4 tail\n\n2,3,4\n  \n3 1 1 // x\nEND\n"},
      {"a working record a block reader changes", "iii", "13 1 2\n14 /\n15 2\n13 4 5\n16\n/\nEND\n"},
      {"a bad value in the middle of the block", "irr", "1 1.0 2.0\n2 3.0 4.0\n3 x.0 6.0\n4 7.0 8.0\nEND\n"},
      {"a decimal comma and reals beyond single precision", "irr", "1 1,5 2.0\n2 1e39 4.0\n3 1e-50 1e-40\n4 1 1\nEND\n"},
      {"carriage returns", "irr", "1 1.0 2.0\r\n2 3.0 4.0\r\n3 5.0\r\n6.0\r\nEND\r\n"},
      {"the file ends inside a record", "irr", "1 1.0 2.0\n2 3.0 4.0\n3 5.0"},
      {"the file ends where a record was expected", "iii", "1 1 2\n2 2 3\n\n"},
      {"the last line without a line end", "iii", "1 1 2\n2 2 3\nEND"},
      {"many items", "iiiiiii", "1 2 3 4 5 6 7\n2 3 4\n5 6 7 8\n3 /\n4 1 1 1 1 1 1 1 1\nEND\n"},
  };
  for (const Case& c : cases) {
    const std::string oneByOne = readTrace(c.text, c.kinds, Jobs(), false);
    for (const std::size_t piece : {1u, 2u, 3u, 5u}) {
      for (const Jobs::Runner& runner : {Jobs::Runner(inOrder), Jobs::Runner(lastFirst)}) {
        EXPECT_EQ(readTrace(c.text, c.kinds, Jobs(3, runner, piece), true), oneByOne)
            << c.what << ", pieces of " << piece << " lines";
      }
    }
    // Unforced and small: read one after the other.
    EXPECT_EQ(readTrace(c.text, c.kinds, Jobs(3, inOrder), true), oneByOne) << c.what;
  }
}

}  // namespace
}  // namespace korvat
