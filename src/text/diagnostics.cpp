#include "text/diagnostics.h"

#include <charconv>

#include "platform/fatal.h"

namespace korvat {

namespace {

constexpr std::string_view kKindWord[] = {"error", "warning", "note"};

constexpr Bilingual kMore{R"("... and " I[w] " more")"_layout, R"("... si inca " I[w])"_layout};
constexpr Bilingual kMoreLike{R"("... and " I[w] " more like it")"_layout, R"("... si inca " I[w] " la fel")"_layout};
constexpr auto kSummary = R"(I[errors] " " A ", " I[warnings] " " A)"_layout;
// The words of the summary, one and many.
struct Counted {
  std::string_view one, many;
};
constexpr Bilingual<Counted> kErrorWord{{"error", "errors"}, {"eroare", "erori"}};
constexpr Bilingual<Counted> kWarningWord{{"warning", "warnings"}, {"avertisment", "avertismente"}};

// Keys of the series that are counted per error code: small integers
// standing for pointers, which never collide with the address of a layout.
const void* codeKey(int code) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(code) + 1); }

}  // namespace

std::string shortestText(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

bool Diagnostics::wants(int code) const {
  if (file_.empty() || failed_) return false;
  const auto it = series_.find(codeKey(code));
  return it == series_.end() || it->second.given < kPerCode;
}

std::string Diagnostics::where(std::int64_t line) const {
  std::string w = file_;
  if (line > 0) w += ":" + std::to_string(line);
  return w + ": ";
}

void Diagnostics::emit(std::string_view line) {
  if (failed_) return;
  try {
    sink_->writeLine(line);
  } catch (const FatalError&) {
    failed_ = true;
  }
}

void Diagnostics::say(Kind kind, std::int64_t line, int code, const ParsedLayout& text,
                      std::initializer_list<Value> values, std::span<const std::int32_t> bound) {
  if (kind == Kind::Warning) ++warnings_;
  if (file_.empty()) return;
  const void* key = kind == Kind::Error && code != 0 ? codeKey(code) : static_cast<const void*>(&text);
  auto [it, fresh] = series_.try_emplace(key, Series{kind, code});
  if (fresh) order_.push_back(key);
  if (kind != Kind::Note && ++it->second.given > kPerCode) return;

  text_.text.clear();
  Destination dest(text_);
  writeParsed(dest, text, std::span<const Value>(values.begin(), values.size()), bound);
  std::string out = where(line);
  out += kKindWord[static_cast<int>(kind)];
  if (code != 0) out += " " + std::to_string(code);
  out += ": ";
  // The layout wrote one line.
  out.append(text_.text, 0, text_.text.empty() ? 0 : text_.text.size() - 1);
  emit(out);
}

void Diagnostics::fatal(std::string_view file, std::int64_t line, std::string_view problem, std::string_view quoted,
                        std::size_t column) {
  std::string out(file);
  if (!out.empty()) {
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
  }
  emit(out + "error: " + std::string(problem));
  if (line <= 0 || quoted.empty()) return;
  emit("    " + std::string(quoted));
  if (column == 0) return;
  // The caret under the spot; tabs before it stay tabs, so that it lines up.
  std::string caret = "    ";
  for (std::size_t i = 0; i + 1 < column; ++i) caret.push_back(i < quoted.size() && quoted[i] == '\t' ? '\t' : ' ');
  emit(caret + "^");
}

void Diagnostics::finish(std::int64_t errors) {
  if (file_.empty() || finished_) return;
  finished_ = true;
  for (const void* key : order_) {
    const Series& s = series_.at(key);
    const std::int64_t more = s.given - kPerCode;
    if (more <= 0) continue;
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(more, INT32_MAX));
    text_.text.clear();
    Destination dest(text_);
    if (s.kind == Kind::Error && s.code != 0)
      write(dest, kMore(ro_), {n}, {intWidth(n)});
    else
      write(dest, kMoreLike(ro_), {n}, {intWidth(n)});
    std::string out = where(0) + std::string(kKindWord[static_cast<int>(s.kind)]);
    if (s.code != 0) out += " " + std::to_string(s.code);
    out += ": " + text_.text.substr(0, text_.text.size() - 1);
    emit(out);
  }
  const auto e = static_cast<std::int32_t>(std::min<std::int64_t>(errors, INT32_MAX));
  const auto w = static_cast<std::int32_t>(std::min<std::int64_t>(warnings_, INT32_MAX));
  text_.text.clear();
  Destination dest(text_);
  const Counted& errorWord = kErrorWord(ro_);
  const Counted& warningWord = kWarningWord(ro_);
  write(dest, kSummary, {e, e == 1 ? errorWord.one : errorWord.many, w, w == 1 ? warningWord.one : warningWord.many},
        {intWidth(e), intWidth(w)});
  emit(where(0) + text_.text.substr(0, text_.text.size() - 1));
}

}  // namespace korvat
