// Diagnostics on standard error, one per line, in the form compilers use, so
// that terminals, editors (Vim's quickfix, VS Code's problem matchers) and
// scripts read them:
//
//   roof.dat:12: error: "1O.0" is not a number: letter O among digits? ...
//       2 1O.0 1.0
//         ^
//   roof.dat:12: note: the coordinate block ends here, after 1 of the 3 ...
//   roof.dat:12: note 203: 2 errors of this code follow from it ...
//   roof.dat:17: warning: "5,5" is read as two values: 5 and 5
//   roof.dat: 1 error, 1 warning
//
// The file is named as the user gave it. The words error, warning and note
// stay in English so that tools match them; the text after them is in the
// language of the run, written through the layout writer from a Bilingual
// pair of layouts like every other message. A line of 0 names the file alone.
//
// Nothing is written while the run goes on: the diagnostics are gathered and
// written by finish() in the order of the lines they point at (a note stays
// under the diagnostic it explains), then the fatal reports and the message
// box, then the summary. So the first line is the first thing to fix.
//
// A read slip (a block that ends on a line that is neither one of its
// records nor the start of the next block) is the cause of what follows it:
// the errors and warnings that follow from it are counted, not shown, and
// the slip tells how many there are of each code. What follows from a slip:
// every diagnostic at a line after it when the slip displaced the lines after
// it into the next blocks, and every diagnostic given as a consequence() (a
// node, element or material type whose record the slip cost).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/line_sink.h"
#include "platform/bilingual.h"
#include "text/layout.h"

namespace korvat {

// The items a diagnostic is about, a few of each: the nodes, elements, element
// groups (by their first element) and material types it names.
struct DiagnosticItems {
  static constexpr std::size_t kMax = 4;
  std::array<std::int32_t, kMax> nodes{}, elements{}, groups{}, types{};
  std::uint8_t nodeCount = 0, elementCount = 0, groupCount = 0, typeCount = 0;

  DiagnosticItems& node(std::int32_t n) { return add(nodes, nodeCount, n); }
  DiagnosticItems& element(std::int32_t e) { return add(elements, elementCount, e); }
  DiagnosticItems& group(std::int32_t g) { return add(groups, groupCount, g); }
  DiagnosticItems& type(std::int32_t t) { return add(types, typeCount, t); }
  std::span<const std::int32_t> nodeList() const { return {nodes.data(), nodeCount}; }
  std::span<const std::int32_t> elementList() const { return {elements.data(), elementCount}; }
  std::span<const std::int32_t> groupList() const { return {groups.data(), groupCount}; }
  std::span<const std::int32_t> typeList() const { return {types.data(), typeCount}; }
 private:
  // Each item once; one past kMax is left out (the message names it).
  DiagnosticItems& add(std::array<std::int32_t, kMax>& list, std::uint8_t& count, std::int32_t item) {
    for (std::uint8_t i = 0; i < count; ++i)
      if (list[i] == item) return *this;
    if (count < kMax) list[count++] = item;
    return *this;
  }
};

// The kinds of the diagnostics that are neither a code nor a model-check
// kind, as the JSON form names them (run: a line of the run outside the
// structure file, about the command line, the folders or the picker).
namespace diagnostic_kind {
inline constexpr std::string_view kCode = "code", kSlip = "read-slip", kInput = "input", kNote = "note",
                                  kFatal = "fatal", kBox = "box", kMore = "more", kSummary = "summary",
                                  kRun = "run";
}  // namespace diagnostic_kind

// How the diagnostics are written.
struct DiagnosticForm {
  bool json = false;       // JSON Lines, one object per diagnostic
  bool allErrors = false;  // nothing folded under a read slip, no limit per code
};

class Diagnostics {
 public:
  // At most this many diagnostics per error code (and per kind of warning);
  // the rest are counted and told in one "... and N more" line at the end.
  static constexpr int kPerCode = 20;

  using Form = DiagnosticForm;

  // `sink` is standard error; nothing is written while `file` is empty.
  Diagnostics(LineSink& sink, std::string file, Language lang, Form form = {})
      : sink_(&sink), file_(std::move(file)), lang_(lang), form_(form) {}

  Language lang() const { return lang_; }
  bool json() const { return form_.json; }
  const std::string& file() const { return file_; }

  // An error with its code (0 for an error without a code of its own).
  template <int N>
  void error(std::int64_t line, int code, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
             const std::int32_t (&bound)[N]) {
    say(Kind::Error, line, code, false, text(lang_), values, bound);
  }
  void error(std::int64_t line, int code, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Error, line, code, false, text(lang_), values, {});
  }
  // The same, with the items it is about.
  template <int N>
  void error(std::int64_t line, int code, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
             const std::int32_t (&bound)[N], const DiagnosticItems& items) {
    say(Kind::Error, line, code, false, text(lang_), values, bound, items);
  }
  // An error that follows from the read slip: the item it names is one whose
  // record the slip cost (see ReadSlip in the model).
  template <int N>
  void consequence(std::int64_t line, int code, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
                   const std::int32_t (&bound)[N]) {
    say(Kind::Error, line, code, true, text(lang_), values, bound);
  }
  void consequence(std::int64_t line, int code, const Bilingual<Layout<0>>& text,
                   std::initializer_list<Value> values = {}) {
    say(Kind::Error, line, code, true, text(lang_), values, {});
  }
  template <int N>
  void consequence(std::int64_t line, int code, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
                   const std::int32_t (&bound)[N], const DiagnosticItems& items) {
    say(Kind::Error, line, code, true, text(lang_), values, bound, items);
  }
  template <int N>
  void warning(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N]) {
    say(Kind::Warning, line, 0, false, text(lang_), values, bound);
  }
  void warning(std::int64_t line, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Warning, line, 0, false, text(lang_), values, {});
  }
  template <int N>
  void warning(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N], const DiagnosticItems& items) {
    say(Kind::Warning, line, 0, false, text(lang_), values, bound, items);
  }
  // A finding told as a warning or an error of its `kind` (an error code
  // when `code` is not 0), about `items`. With `follows` (the handle of a
  // diagnostic told before, >= 0) it follows from that one, as a warning
  // about the model as a whole (`ofModel`, the model check) follows from a
  // read slip that is a cause whatever its line, since the model it judges
  // is the one the slip left incomplete. Returns its handle, -1 when it is
  // not kept to be shown.
  struct Told {
    bool error = false;
    std::int64_t line = 0;
    int code = 0;
    std::string_view kind;
    DiagnosticItems items;
    bool ofModel = false;
    std::int64_t follows = -1;
  };
  std::int64_t tell(const Told& t, const ParsedLayout& text, std::span<const Value> values,
                    std::span<const std::int32_t> bound);
  // The coded errors kept to be shown so far, with their handles: what a
  // later finding may follow from.
  struct Shown {
    std::int64_t handle;
    std::int64_t line;
    int code;
    DiagnosticItems items;
  };
  const std::vector<Shown>& shownErrors() const { return shown_; }
  // A note of its own, at its line.
  template <int N>
  void note(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
            const std::int32_t (&bound)[N]) {
    say(Kind::Note, line, 0, false, text(lang_), values, bound);
  }
  void note(std::int64_t line, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Note, line, 0, false, text(lang_), values, {});
  }
  // A note under the diagnostic given last, from a layout the caller chose.
  void explainIn(std::int64_t line, const ParsedLayout& text, std::span<const Value> values,
                 std::span<const std::int32_t> bound) {
    sayIn(Kind::Explain, line, 0, false, text, values, bound, {}, {}, -1, false);
  }
  // A note under the error, warning or slip given last (another line that
  // takes part in it); dropped with it when that one is not shown.
  template <int N>
  void explain(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N]) {
    say(Kind::Explain, line, 0, false, text(lang_), values, bound);
  }
  void explain(std::int64_t line, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Explain, line, 0, false, text(lang_), values, {});
  }

  // A read slip at `line`, the line quoted with a caret under `column`
  // (1-based; 0: no caret). `readUpTo` is the last line its block read;
  // with `displaces`, the lines after it went to the next blocks. A slip that
  // `losesRecords` (or displaces) is the cause of what follows from it: an
  // error when an error follows, otherwise a warning; the first such slip
  // is the cause, a later one is told as an error of its own. A slip
  // without either is an error.
  struct Slip {
    std::int64_t line;
    std::int64_t readUpTo;
    bool displaces;
    bool losesRecords;
    std::string_view quoted;
    std::size_t column;
  };
  template <int N>
  void slip(const Slip& s, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
            const std::int32_t (&bound)[N]) {
    saySlip(s, text(lang_), values, bound);
  }
  void slip(const Slip& s, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    saySlip(s, text(lang_), values, {});
  }

  // A fatal error of `file` (the structure file, or another file of the run):
  // the report, then the offending line quoted and, where the column is
  // known (1-based; 0 when not), a caret under the spot. Written after the
  // other diagnostics, before the summary.
  void fatal(std::string_view file, std::int64_t line, std::string_view problem, std::string_view quoted,
             std::size_t column);
  // The text of a message box, in the JSON form (where the box itself is
  // not shown), before the summary.
  void box(std::string_view caption, std::span<const std::string> lines);

  // A line written just before the summary (the totals asked for with
  // --summary): `text` after "FILE: " in the text form, `json` as it is
  // (one object) in the JSON form; an empty one is not written in its form.
  void beforeSummary(std::string text, std::string json);

  // Writes the diagnostics in the order of their lines, the "... and N more"
  // lines of the codes that had more than kPerCode, the fatal reports, then
  // the summary: "FILE: N errors, M warnings". N is the listing's error
  // total, which counts kinds of error, not items; when the coded error lines
  // of the run (shown, folded or past the limit) and the fatal reports do not
  // add up to N, the summary goes on with how many lines each code had:
  // " (errors count kinds, as the listing does: 206 x 2)". Once: later
  // diagnostics are written at once.
  void finish(std::int64_t errors);
  // Writes what finish() would write before the fatal reports, before a
  // message box takes standard error; what is given later is written by
  // finish().
  void flush();

  std::int64_t warnings() const { return warnings_; }
  // Whether another error of this code would still be shown (its values are
  // worth working out).
  bool wants(int code) const;
  // Standard error could not be written: the run's end says so by its status.
  bool failed() const { return failed_; }

 private:
  enum class Kind { Error, Warning, Note, Explain, Slip, Fatal, Box };
  // What the limit counts: an error code, or a kind of warning (its layout).
  struct Series {
    Kind kind;
    int code;
    std::int64_t given = 0;
  };
  struct Entry {
    Entry(Kind k, std::int64_t l, std::int64_t o, int c = 0) : kind(k), line(l), order(o), code(c) {}
    Kind kind;
    std::int64_t line;
    std::int64_t order;  // the line it is sorted by
    int code = 0;
    std::string text;
    std::string file;    // a fatal report's file; empty: the structure file
    std::string quoted;  // the line quoted under it
    std::size_t column = 0;
    std::int64_t parent = -1;  // the entry an explaining note hangs under
    bool displaces = false;    // a slip: the lines after it went to other blocks
    bool certain = false;      // a slip that is an error whatever follows
    std::string_view kindName;  // its kind as the JSON form names it; empty: from `kind`
    DiagnosticItems items;
    std::int64_t folded = 0;   // a note of what follows: how many
  };
  std::int64_t say(Kind kind, std::int64_t line, int code, bool consequence, const ParsedLayout& text,
                   std::initializer_list<Value> values, std::span<const std::int32_t> bound,
                   const DiagnosticItems& items = {}, std::string_view kindName = {}, std::int64_t follows = -1,
                   bool ofModel = false);
  std::int64_t sayIn(Kind kind, std::int64_t line, int code, bool consequence, const ParsedLayout& text,
                     std::span<const Value> values, std::span<const std::int32_t> bound, const DiagnosticItems& items,
                     std::string_view kindName, std::int64_t follows, bool ofModel);
  std::string_view kindOf(const Entry& e) const;
  // The notes under a cause: how many of each code or kind follow from it.
  std::vector<Entry> foldNotes(std::int64_t handle);
  void saySlip(const Slip& s, const ParsedLayout& text, std::initializer_list<Value> values,
               std::span<const std::int32_t> bound);
  std::string format(const ParsedLayout& text, std::span<const Value> values, std::span<const std::int32_t> bound);
  void emit(std::string_view line);
  void send();
  void write(const Entry& e, std::string_view severity, std::span<const Entry* const> related = {});

  LineSink* sink_;
  std::string file_;
  Language lang_;
  Form form_;
  bool failed_ = false;
  bool finished_ = false;
  std::int64_t warnings_ = 0;
  std::map<const void*, Series> series_;  // by error code or warning layout, in first-seen order below
  std::vector<const void*> order_;
  std::vector<Entry> entries_;
  std::vector<Entry> last_;         // fatal reports and the box
  std::vector<std::pair<std::string, std::string>> beforeSummary_;  // text and JSON forms
  std::int64_t cause_ = -1;         // the slip that is the cause of what follows
  std::int64_t causeLine_ = 0;      // the last line its block read
  std::int64_t lastGiven_ = -1;     // the entry an explaining note hangs under; -1 when not shown
  std::map<int, std::int64_t> folded_;  // errors that follow from the cause, by code
  // Warnings that follow from it, by kind (empty: one without), in first-seen order.
  using KindCounts = std::vector<std::pair<std::string_view, std::int64_t>>;
  KindCounts foldedWarnings_;
  std::map<int, std::int64_t> codedLines_;  // every coded error of the run, shown or not, by code
  // What follows from a diagnostic other than the slip, by its handle: how
  // many of each kind.
  std::map<std::int64_t, KindCounts> foldedUnder_;
  std::vector<Shown> shown_;
  bool followed_ = false;               // an error follows from the cause (shown or not)
  StringSink text_;                     // one message, through the layout writer
  std::string out_;                     // lines gathered for standard error
};

// A real as the diagnostics show it: its shortest decimal text.
std::string shortestText(float value);

// `text` as a JSON string, quotes included: valid UTF-8 as it is, any other
// byte as the text \xNN, control characters escaped.
std::string jsonString(std::string_view text);

// The summary object of the JSON form, alone: for a run that ends before the
// diagnostics have a file (a refused option, five arguments).
std::string jsonSummary(std::string_view file, std::int64_t errors, std::int64_t warnings, Language lang);

// Standard error in the JSON form for the lines written outside the
// diagnostics (the warnings about the command line, a fatal report before
// the input file is named): each line one object, its severity taken from
// "...: error: " or "...: warning: " before the message.
class JsonLinesSink : public LineSink {
 public:
  explicit JsonLinesSink(LineSink& sink) : sink_(&sink) {}
  void writeLine(std::string_view line) override;
  // Standard error carries lines only: bytes are taken as lines, each piece
  // up to a line end (and what follows the last one) an object of its own.
  void writeBytes(std::string_view bytes) override {
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      writeLine(bytes.substr(0, end));
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
  }

 private:
  LineSink* sink_;
};

}  // namespace korvat
