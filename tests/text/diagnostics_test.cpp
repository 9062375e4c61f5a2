// The diagnostics gathered and written in the order of their lines, a note
// under what it explains, a read slip first with what follows from it
// folded, and the JSON strings.
#include "text/diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvat {
namespace {

// The first layout is the English one, the second the Romanian one. I[n] takes its number from the
// values given with the diagnostic, so {3} writes "node 3".
constexpr Bilingual kNode{R"("node " I[n])"_layout, R"("nodul " I[n])"_layout};
constexpr Bilingual kSeen{R"("seen here")"_layout, R"("vazut aici")"_layout};
constexpr Bilingual kOdd{R"("odd")"_layout, R"("ciudat")"_layout};
constexpr Bilingual kSlip{R"("slip")"_layout, R"("alunecare")"_layout};

// A slip on one line, quoting the record it was found in. Column 3 counts from 1 and is where the
// field 1O.0 begins. The quote is indented by four blanks, so the expected caret has six blanks
// before it.
Diagnostics::Slip slipAt(std::int64_t line, bool displaces, bool losesRecords) {
  return {line, line, displaces, losesRecords, "9 1O.0 6.0", 3};
}

TEST(Diagnostics, InTheOrderOfTheLinesANoteUnderWhatItExplains) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English);
  d.error(30, 203, kNode, {3}, {1});
  d.error(12, 205, kNode, {1}, {1});
  d.explain(40, kSeen);  // after line 12's error, though at line 40
  d.warning(20, kOdd);
  d.note(0, kOdd);
  EXPECT_EQ(err.text, "") << "nothing is written before the end";
  // The caller hands over the number of errors, while the warnings are counted by the object
  // itself.
  d.finish(2);
  EXPECT_EQ(err.text,
            "m.dat: note: odd\n"
            "m.dat:12: error 205: node 1\n"
            "m.dat:40: note: seen here\n"
            "m.dat:20: warning: odd\n"
            "m.dat:30: error 203: node 3\n"
            "m.dat: 2 errors, 1 warning\n");
}

TEST(Diagnostics, WhatFollowsFromASlipIsFoldedAndNeverComesBeforeIt) {
  struct Case {
    const char* what;
    bool allErrors;
    std::string expected;
  };
  // Both cases get the same calls and end with the same summary, since folding changes what is
  // shown and not what is counted. Code 203 stands at 3 in both: nodes 2 and 3 follow from the
  // slip, node 4 does not.
  const Case cases[] = {
      {"folded", false,
       "m.dat:5: error 11: node 1\n"
       "m.dat:8: error: slip\n"
       "    9 1O.0 6.0\n"
       "      ^\n"
       "m.dat:8: note: seen here\n"
       "m.dat:8: note 203: 2 errors of this code follow from it (in the listing, and here with --all-errors)\n"
       "m.dat:8: note 206: 1 error of this code follows from it (in the listing, and here with --all-errors)\n"
       "m.dat:8: note: 1 warning follows from it (here with --all-errors)\n"
       "m.dat:8: error 203: node 4\n"
       "m.dat: 3 errors, 1 warning (errors count kinds, as the listing does: 11 x 1, 203 x 3, 206 x 1)\n"},
      {"all of them, the consequences after their cause", true,
       "m.dat:5: error 11: node 1\n"
       "m.dat:8: error: slip\n"
       "    9 1O.0 6.0\n"
       "      ^\n"
       "m.dat:8: note: seen here\n"
       "m.dat:6: error 203: node 2\n"
       "m.dat:8: error 203: node 4\n"
       "m.dat:9: error 203: node 3\n"
       "m.dat:9: note: seen here\n"
       "m.dat:9: warning: odd\n"
       "m.dat:12: error 206: node 5\n"
       "m.dat: 3 errors, 1 warning (errors count kinds, as the listing does: 11 x 1, 203 x 3, 206 x 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringSink err;
    // The first option chooses the JSON form, the second shows what would be folded under a slip.
    Diagnostics d(err, "m.dat", Language::English, {false, c.allErrors});
    d.error(5, 11, kNode, {1}, {1});  // before the slip: its own
    d.slip(slipAt(8, true, true), kSlip);
    d.explain(8, kSeen);
    d.consequence(6, 203, kNode, {2}, {1});  // a record the slip cost, told at a line before it
    d.error(9, 203, kNode, {3}, {1});        // after a slip that displaced the lines
    d.explain(9, kSeen);                     // folded with it
    d.warning(9, kOdd);
    d.error(8, 203, kNode, {4}, {1});  // at its line, not a consequence: shown
    // Folded although it is told as a plain error: the slip displaced the lines, so an error at a
    // later line counts as following from it. This is the single 206 in the folded form.
    d.error(12, 206, kNode, {5}, {1});
    // The total of 3 is what the summary prints. The coded lines add up to 1 + 3 + 1 = 5, which is
    // why the counts per code are added in brackets.
    d.finish(3);
    EXPECT_EQ(err.text, c.expected);
  }
}

// Neither slip changes the error total, which stays at the 0 given to finish. The first slip is
// one of the two warnings counted; the second is printed as an error and is in neither count.
TEST(Diagnostics, ASlipThatCausesNoErrorIsAWarningAndALaterOneIsAnError) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English);
  d.slip(slipAt(8, false, true), kSlip);
  d.warning(9, kOdd);  // not displaced: its own
  // With no quoted text and column 0, the quote and the caret are left out.
  d.slip({10, 10, false, false, {}, 0}, kSlip);
  d.finish(0);
  EXPECT_EQ(err.text,
            "m.dat:8: warning: slip\n"
            "    9 1O.0 6.0\n"
            "      ^\n"
            "m.dat:9: warning: odd\n"
            "m.dat:10: error: slip\n"
            "m.dat: 0 errors, 2 warnings\n");
}

TEST(Diagnostics, TwentyShownPerCodeWhatFollowsFromASlipNotCounted) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English);
  d.slip(slipAt(1, false, true), kSlip);
  for (int n = 1; n <= 30; ++n) d.consequence(1, 203, kNode, {n}, {2});
  for (int n = 1; n <= 22; ++n) d.error(2, 203, kNode, {n}, {2});
  EXPECT_FALSE(d.wants(203));
  d.finish(1);
  EXPECT_NE(err.text.find("m.dat:2: error 203: node 20\n"), std::string::npos) << err.text;
  // The consequences run up to node 30, so this fails if the limit slips by one and also if a
  // consequence is written out.
  EXPECT_EQ(err.text.find("node 21"), std::string::npos) << err.text;
  EXPECT_NE(err.text.find("note 203: 30 errors of this code follow"), std::string::npos) << err.text;
  EXPECT_NE(err.text.find("\nm.dat: error 203: ... and 2 more\n"
                          "m.dat: 1 error, 0 warnings (errors count kinds, as the listing does: 203 x 52)\n"),
            std::string::npos)
      << err.text;
}

// The summary keeps its head and goes on with the lines per code only where
// the coded lines (and a fatal report, which counts one) do not add up to
// the total.
TEST(Diagnostics, TheSummaryTellsTheLinesPerCodeWhereTheyDifferFromTheTotal) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // one coded error each
    bool fatal;
    std::int64_t total;
    Language lang;
    std::string summary;
  };
  // The brackets appear when coded lines plus a fatal report differ from the total: {203} with a
  // fatal report gives 1 + 1 = 2 and no brackets, {206, 206} against a total of 1 gives them. In
  // the last case 1 differs from 3, but there is no code to list, so the plain form stays. Codes
  // are listed by number, 33 before 215, not in the order told.
  const Case cases[] = {
      {"nothing", {}, false, 0, Language::English, "m.dat: 0 errors, 0 warnings\n"},
      {"one line per code", {203, 215}, false, 2, Language::English, "m.dat: 2 errors, 0 warnings\n"},
      {"a fatal report counts one", {203}, true, 2, Language::English, "m.dat: 2 errors, 0 warnings\n"},
      {"a repeated declaration counts once more", {215, 215}, false, 2, Language::English,
       "m.dat: 2 errors, 0 warnings\n"},
      {"one kind, two items", {206, 206}, false, 1, Language::English,
       "m.dat: 1 error, 0 warnings (errors count kinds, as the listing does: 206 x 2)\n"},
      {"in code order", {215, 33, 33, 215}, false, 2, Language::English,
       "m.dat: 2 errors, 0 warnings (errors count kinds, as the listing does: 33 x 2, 215 x 2)\n"},
      {"in Romanian", {206, 206}, false, 1, Language::Romanian,
       "m.dat: 1 eroare, 0 avertismente (erorile numara tipuri, ca listingul: 206 x 2)\n"},
      {"a total without coded lines", {}, true, 3, Language::English, "m.dat: 3 errors, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringSink err;
    Diagnostics d(err, "m.dat", c.lang);
    for (int code : c.codes) d.error(2, code, kNode, {1}, {1});
    if (c.fatal) d.fatal("m.dat", 0, "end", {}, 0);
    d.finish(c.total);
    // The text ends with a line break, so the search starts one character before it and finds the
    // end of the line above. When the summary is the sole line nothing is found and the whole text
    // is compared.
    const std::size_t last = err.text.rfind('\n', err.text.size() - 2);
    EXPECT_EQ(err.text.substr(last == std::string::npos ? 0 : last + 1), c.summary) << err.text;
  }
}

TEST(Diagnostics, FatalReportsAndTheBoxComeLastAndAfterTheEndAtOnce) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English);
  // Told first and for a smaller line than the error, yet held back: flush leaves it out and
  // finish writes it between the errors and the summary. Column 4 is one past the end of "1 2", so
  // the caret stands behind the text.
  d.fatal("m.dat", 3, "end of file", "1 2", 4);
  d.error(7, 203, kNode, {1}, {1});
  d.flush();  // a box is about to be shown
  EXPECT_EQ(err.text, "m.dat:7: error 203: node 1\n");
  d.finish(2);
  // After finish there is nothing left to wait for, so this is written straight away, under the
  // summary and with the name of another file.
  d.fatal("/x/y.rez", 0, "cannot write: No space left on device", {}, 0);
  EXPECT_EQ(err.text,
            "m.dat:7: error 203: node 1\n"
            "m.dat:3: error: end of file\n"
            "    1 2\n"
            "       ^\n"
            "m.dat: 2 errors, 0 warnings\n"
            "/x/y.rez: error: cannot write: No space left on device\n");
}

// Every object names its kind and its items, and a diagnostic carries the
// notes under it as its related places (they stay objects of their own).
TEST(Diagnostics, TheJsonFormOneObjectPerLine) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English, {true, false});
  d.error(5, 215, kNode, {10}, {2}, DiagnosticItems{}.element(10).node(11).node(21));
  // Appears twice in the output: inside the related list of the error above it, and as an object
  // of its own on the next line.
  d.explain(4, kSeen);
  d.slip(slipAt(8, true, true), kSlip);
  d.error(9, 203, kNode, {3}, {1});
  const std::string lines[] = {"ERRORS", "Check"};
  d.box("INPUT Message", lines);
  d.finish(2);
  constexpr const char* kNoItems = R"J("items":{"nodes":[],"elements":[],"groups":[],"types":[]})J";
  // The raw strings need the delimiter J because the messages contain a closing bracket followed
  // by a quote, which would end a plain raw string. The four item lists are present even when
  // empty, but the box and the summary carry neither items nor a line, and the box's lines are
  // joined by an escaped line break.
  EXPECT_EQ(err.text,
            std::string(R"J({"file":"m.dat","line":5,"severity":"error","kind":"code","code":215,"message":"node 10",)J") +
                R"J("items":{"nodes":[11,21],"elements":[10],"groups":[],"types":[]},)J" +
                R"J("related":[{"line":4,"message":"seen here"}]})J" + "\n" +
                R"J({"file":"m.dat","line":4,"severity":"note","kind":"note","message":"seen here",)J" + kNoItems +
                R"J(,"related":[]})J" + "\n" +
                R"J({"file":"m.dat","line":8,"column":3,"severity":"error","kind":"read-slip","message":"slip",)J" +
                R"J("quoted":"9 1O.0 6.0",)J" + kNoItems +
                R"J(,"related":[{"line":8,"message":"1 error of this code follows from it (in the listing, and here )J" +
                R"J(with --all-errors)"}]})J" + "\n" +
                R"J({"file":"m.dat","line":8,"severity":"note","kind":"code","code":203,"folded":1,"message":"1 error )J" +
                R"J(of this code follows from it (in the listing, and here with --all-errors)",)J" + kNoItems +
                R"J(,"related":[]})J" + "\n" +
                R"J({"file":"m.dat","severity":"note","kind":"box","caption":"INPUT Message","message":"ERRORS\nCheck"})J" +
                "\n" +
                R"J({"file":"m.dat","severity":"summary","kind":"summary","errors":2,"warnings":0,)J" +
                R"J("message":"2 errors, 0 warnings"})J" + "\n");
}

// The kind of every object: what a tool sorts the diagnostics by.
TEST(Diagnostics, EveryJsonObjectNamesItsKind) {
  StringSink err;
  Diagnostics d(err, "m.dat", Language::English, {true, false});
  d.warning(3, kOdd);  // a value that reads as meant otherwise
  // One more than the limit, so that kPerCode objects of kind "code" are followed later by one of
  // kind "more".
  for (int n = 1; n <= Diagnostics::kPerCode + 1; ++n) d.error(4, 203, kNode, {n}, {2});
  Diagnostics::Told told;
  told.line = 5;
  told.kind = "mechanism";
  told.items.node(7);
  const Value values[] = {std::int32_t{7}};
  const std::int32_t bound[] = {1};
  // The number returned identifies this diagnostic, and another one names it in follows to be
  // counted under it. The follower gets -1 because it has no place of its own.
  const std::int64_t cause = d.tell(told, kNode(Language::English), values, bound);
  EXPECT_GE(cause, 0);
  Diagnostics::Told follower = told;
  follower.kind = "near";
  follower.follows = cause;
  EXPECT_EQ(d.tell(follower, kNode(Language::English), values, bound), -1) << "counted under its cause";
  d.fatal("m.dat", 9, "end of file", "1 2", 0);
  d.finish(2);
  std::vector<std::string> kinds;
  // Each object has one kind and related places have none, so the hits give the objects in the
  // order written. The searched text is 8 characters long, hence the step of 8 to the start of the
  // value.
  for (std::size_t at = err.text.find("\"kind\":\""); at != std::string::npos;
       at = err.text.find("\"kind\":\"", at + 1)) {
    const std::size_t from = at + 8;
    kinds.push_back(err.text.substr(from, err.text.find('"', from) - from));
  }
  std::vector<std::string> expected = {"input"};
  for (int n = 0; n < Diagnostics::kPerCode; ++n) expected.push_back("code");
  for (const char* k : {"mechanism", "near", "more", "fatal", "summary"}) expected.push_back(k);
  EXPECT_EQ(kinds, expected) << err.text;
  EXPECT_NE(err.text.find(R"J("severity":"note","kind":"near","folded":1,"message":"1 warning of kind near follows)J"),
            std::string::npos)
      << err.text;
}

TEST(Diagnostics, JsonStringsAreValidUtf8) {
  struct Case {
    std::string text, json;
  };
  // A byte that is not part of valid UTF-8 is written as visible text, a backslash, an x and two
  // hex digits, and that backslash is escaped in turn. Each bad byte is treated by itself, so the
  // three bytes of the surrogate give three such groups. In a new case, a hex digit directly after
  // a \x escape in the source would be read as part of it.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a \"quote\" and a \\", "\"a \\\"quote\\\" and a \\\\\""},
      {"tab\tline\nend\r", "\"tab\\tline\\nend\\u000d\""},
      {"\xC8\x9B and \xE2\x80\xA6", "\"\xC8\x9B and \xE2\x80\xA6\""},  // kept as they are
      {"\xFF", "\"\\\\xff\""},                                       // not UTF-8
      {"\xC8", "\"\\\\xc8\""},                                       // cut short
      {"\xC0\xAF", "\"\\\\xc0\\\\xaf\""},                            // overlong
      {"\xED\xA0\x80", "\"\\\\xed\\\\xa0\\\\x80\""},                 // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace korvat
