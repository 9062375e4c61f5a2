// Malformed structure files end in one of the defined outcomes: a run that
// goes on with counted errors, the check-1 stop, or a fatal error. Never a
// crash or an access outside a table (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "stage_run.h"
#include "support/structure_text.h"
#include "platform/fatal.h"

namespace korvat {
namespace {

using testing::StageRun;
using testing::Structure;

enum class Outcome { Read, Check1, Fatal };

// read() answers true when the run may go on and false when check 1 stopped it. FatalError is the
// one exception taken as an outcome; another type passes through and fails the calling test.
Outcome readOutcome(const std::string& text) {
  StageRun r(false);
  try {
    return r.read(text) ? Outcome::Read : Outcome::Check1;
  } catch (const FatalError&) {
    return Outcome::Fatal;
  }
}

TEST(BadInput, HandMadeFilesEndInTheirOutcome) {
  struct Case {
    const char* name;
    std::string text;
    Outcome outcome;
  };
  Structure nei;
  nei.kodTopo = 0;
  nei.MAX = 4;
  nei.topology = "1 4 1 0 5\n2 1 2 0 0\n3 2 3 5 0\n4 3 4 0 0\n";
  Structure letters;
  letters.coordinates = "1 0.0 zero\n2 1.0 1.0\n";
  // Numbers at both ends of the 32-bit range stand where rows and entries are named. The expected
  // outcome is Read, so they may neither end the run nor reach outside a table.
  Structure beyondTables;
  beyondTables.topology = "1 1 2\n-5 1 2\n2147483647 3 4\n2 2 2147483647\n3 -2147483648 1\n";
  beyondTables.groups = "1 2147483647 1.0 0.0\n-2147483648 0 1.0 0.0\n";
  beyondTables.materials = "2147483647 5 1.0 1.0 1.0 1.0 0.0 0.0\n";
  // The third byte is zero, so the string below is built with an explicit length; from the bare
  // pointer it would end after two bytes. The - 1 drops only the literal's own terminator.
  static constexpr char kGarbage[] = "\x01\xff\x00\x7f garbage\n\x80\x81";
  const Case cases[] = {
      {"empty after the title", "", Outcome::Fatal},
      {"binary garbage", std::string(kGarbage, sizeof kGarbage - 1), Outcome::Fatal},
      {"negative counts", "-4 -5 -2 0 -1\nEND\nEND\nm\nm\nm\n", Outcome::Check1},
      {"only a header", "4 5 2 1 0\n", Outcome::Fatal},
      {"letters in a coordinate", letters.text(), Outcome::Read},
      {"numbers beyond every table", beyondTables.text(), Outcome::Read},
      {"incidence lists", nei.text(), Outcome::Read},
      {"a MAX that wraps when raised", "4 5 2 0 2147483647\n1 4 1 1\nE\nE\nm\nm\nm\n", Outcome::Check1},
  };
  for (const Case& c : cases) EXPECT_EQ(readOutcome(c.text), c.outcome) << c.name;
}

TEST(BadInput, CarriageReturnsReadAsPlainLineEnds) {
  Structure s;
  s.NN = 6;
  s.NEL = 7;
  s.elastic = "5 1.0 2.0\n";
  std::string crlf;
  for (char c : s.text()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  StageRun plain(false), windows(false);
  plain.read(s.text());
  windows.read(crlf);
  EXPECT_EQ(windows.model.X0, plain.model.X0);
  EXPECT_EQ(windows.model.NEI, plain.model.NEI);
  EXPECT_EQ(windows.model.ELAST, plain.model.ELAST);
  // The unit name ends its line in the file, so a carriage return that was kept would show up in
  // this blank-padded field.
  EXPECT_EQ(windows.model.UFORCE, "kN                  ");
  EXPECT_EQ(windows.listing.text, plain.listing.text);
}

TEST(BadInput, EveryOneByteChangeOfAModelEndsInAnOutcome) {
  Structure s;
  s.NN = 5;
  s.NEL = 6;
  s.elastic = "5 1.0 0.0\n";
  s.groups = "1 3 1.0 0.0\n4 0 2.0 1.0\n5 6 3.0 0.0\n";
  const std::string text = s.text();
  const std::string alphabet = "0123456789 ,/*-+.eEdD\n\tx";
  // A fixed seed makes a failing round come back on the next run with the same library.
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string changed = text;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, changed.size() - 1)(random);
    // Both bounds of the distribution are inclusive, hence the - 1. The new byte can equal the old
    // one, so a round may read the model unchanged.
    changed[at] = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    readOutcome(changed);  // returns, whatever the outcome
  }
}

}  // namespace
}  // namespace korvat
