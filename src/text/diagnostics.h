// Diagnostics on standard error, one per line, in the form compilers use, so
// that terminals, editors (Vim's quickfix, VS Code's problem matchers) and
// scripts read them:
//
//   roof.dat:20: error 203: node 5 has no coordinates
//   roof.dat:17: warning: "5,5" is read as two values, 5 and 5
//   roof.dat:20: note: the coordinate block ends here: ...
//   roof.dat: 1 error, 1 warning
//
// The file is named as the user gave it. The words error, warning and note
// stay in English so that tools match them; the text after them is in the
// language of the run, written through the layout writer from a Bilingual
// pair of layouts like every other message. A line of 0 names the file alone.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_sink.h"
#include "text/bilingual.h"
#include "text/layout.h"

namespace korvat {

class Diagnostics {
 public:
  // At most this many diagnostics per error code (and per kind of warning);
  // the rest are counted and told in one "... and N more" line at the end.
  static constexpr int kPerCode = 20;

  // `sink` is standard error; nothing is written while `file` is empty.
  Diagnostics(LineSink& sink, std::string file, bool ro) : sink_(&sink), file_(std::move(file)), ro_(ro) {}

  bool ro() const { return ro_; }
  const std::string& file() const { return file_; }

  // An error with its code (0 for an error without a code of its own).
  template <int N>
  void error(std::int64_t line, int code, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
             const std::int32_t (&bound)[N]) {
    say(Kind::Error, line, code, text(ro_), values, bound);
  }
  void error(std::int64_t line, int code, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Error, line, code, text(ro_), values, {});
  }
  template <int N>
  void warning(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N]) {
    say(Kind::Warning, line, 0, text(ro_), values, bound);
  }
  void warning(std::int64_t line, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Warning, line, 0, text(ro_), values, {});
  }
  template <int N>
  void note(std::int64_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
            const std::int32_t (&bound)[N]) {
    say(Kind::Note, line, 0, text(ro_), values, bound);
  }
  void note(std::int64_t line, const Bilingual<Layout<0>>& text, std::initializer_list<Value> values = {}) {
    say(Kind::Note, line, 0, text(ro_), values, {});
  }

  // A fatal error of `file` (the structure file, or another file of the run):
  // the report, then the offending line quoted and, where the column is
  // known (1-based; 0 when not), a caret under the spot.
  void fatal(std::string_view file, std::int64_t line, std::string_view problem, std::string_view quoted,
             std::size_t column);

  // The "... and N more" lines of the codes that had more than kPerCode
  // diagnostics, then the summary: "FILE: N errors, M warnings". Once: a
  // later call writes nothing.
  void finish(std::int64_t errors);

  std::int64_t warnings() const { return warnings_; }
  // Whether another error of this code would still be shown (its values are
  // worth working out).
  bool wants(int code) const;
  // Standard error could not be written: the run's end says so by its status.
  bool failed() const { return failed_; }

 private:
  enum class Kind { Error, Warning, Note };
  // What the limit counts: an error code, or a kind of warning (its layout).
  struct Series {
    Kind kind;
    int code;
    std::int64_t given = 0;
  };
  void say(Kind kind, std::int64_t line, int code, const ParsedLayout& text, std::initializer_list<Value> values,
           std::span<const std::int32_t> bound);
  void emit(std::string_view line);
  std::string where(std::int64_t line) const;

  LineSink* sink_;
  std::string file_;
  bool ro_;
  bool failed_ = false;
  bool finished_ = false;
  std::int64_t warnings_ = 0;
  std::map<const void*, Series> series_;  // by error code or warning layout, in first-seen order below
  std::vector<const void*> order_;
  StringSink text_;  // one message, through the layout writer
};

// A real as the diagnostics show it: its shortest decimal text.
std::string shortestText(float value);

}  // namespace korvat
