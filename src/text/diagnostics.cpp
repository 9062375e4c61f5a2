/*
 * Gathers the messages of a run about its input file, orders them by line, folds those that follow
 * from an earlier mistake, and writes them as compact text lines or as one JSON object per line.
 * Messages enter through say, tell, saySlip, fatal and box. While the run is open they are kept as
 * entries, and the handle returned is an index into that list. flush sorts and writes the entries
 * with their notes; finish calls flush, then writes the fatal reports and boxes, the added lines
 * and the summary. Totals are counted on entry, before folding or limits, so the summary also
 * counts messages that are not displayed.
 */
#include "text/diagnostics.h"

#include <algorithm>
#include <charconv>

#include "platform/fatal.h"
#include "platform/file_place.h"
#include "text/fields.h"
#include "text/strings.h"

namespace korvat {

namespace {

// The width in brackets is a bound quantity, given at each write as intWidth of the number itself.
// kMore closes a series of coded errors, kMoreLike a series of messages that share one layout.
constexpr Bilingual kMore{R"("... and " I[w] " more")"_layout, R"("... si inca " I[w])"_layout};
constexpr Bilingual kMoreLike{R"("... and " I[w] " more like it")"_layout, R"("... si inca " I[w] " la fel")"_layout};
constexpr auto kSummary = R"(I[errors] " " A ", " I[warnings] " " A)"_layout;
// After the summary when its error total and the coded error lines above it
// differ: the total counts kinds of error, the lines count items.
constexpr Bilingual kSummaryKinds{R"L(" (errors count kinds, as the listing does: " A ")")L"_layout,
                                  R"L(" (erorile numara tipuri, ca listingul: " A ")")L"_layout};
constexpr Bilingual kFoldedErrors{
    R"L(I[n] " " A " from it (in the listing, and here with --all-errors)")L"_layout,
    R"L(I[n] " " A " din ea (in listing, si aici cu --all-errors)")L"_layout};
constexpr Bilingual kFoldedWarnings{R"L(I[n] " " A " from it (here with --all-errors)")L"_layout,
                                    R"L(I[n] " " A " din ea (aici cu --all-errors)")L"_layout};
// Values in this order: count, noun, kind, verb. For two warnings of kind K it reads "2 warnings
// of kind K follow from it". The noun and the verb are separate values because the kind stands
// between them, so both must be picked by the same count.
constexpr Bilingual kFoldedOfKind{R"L(I[n] " " A " of kind " A " " A " from it (here with --all-errors)")L"_layout,
                                  R"L(I[n] " " A " de tipul " A " " A " din ea (aici cu --all-errors)")L"_layout};
// The words of the summary and of the folded notes, one and many.
struct Counted {
  // `one` is taken for a count of exactly 1 and `many` for anything else, zero included: "1 error,
  // 0 warnings".
  std::string_view one, many;
};
constexpr Bilingual<Counted> kErrorWord{{"error", "errors"}, {"eroare", "erori"}};
constexpr Bilingual<Counted> kWarningWord{{"warning", "warnings"}, {"avertisment", "avertismente"}};
constexpr Bilingual<Counted> kErrorsFollow{{"error of this code follows", "errors of this code follow"},
                                           {"eroare de acest cod decurge", "erori de acest cod decurg"}};
constexpr Bilingual<Counted> kWarningsFollow{{"warning follows", "warnings follow"},
                                             {"avertisment decurge", "avertismente decurg"}};
constexpr Bilingual<Counted> kFollowWords{{"follows", "follow"}, {"decurge", "decurg"}};

// Keys of the series that are counted per error code: small integers
// standing for pointers, which never collide with the address of a layout.
const void* codeKey(int code) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(code) + 1); }

// The layouts take 32-bit integers while the counts are 64-bit. A larger count prints as INT32_MAX
// instead of wrapping to a negative number.
std::int32_t clamped(std::int64_t n) { return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)); }

// One JSON object from its members, written in order; values are JSON text.
class JsonObject {
 public:
  JsonObject& text(std::string_view name, std::string_view value) { return raw(name, jsonString(value)); }
  JsonObject& number(std::string_view name, std::int64_t value) { return raw(name, std::to_string(value)); }
  // An empty out_ means that no member has been written yet, so the first one opens the brace and
  // later ones put a comma before themselves. The value is copied in as it stands and must already
  // be valid JSON; plain text goes through text(), which quotes it.
  JsonObject& raw(std::string_view name, std::string_view value) {
    out_ += out_.empty() ? "{" : ",";
    out_ += jsonString(name);
    out_ += ":";
    out_ += value;
    return *this;
  }
  std::string done() { return out_.empty() ? "{}" : out_ + "}"; }

 private:
  std::string out_;
};

// One more of `kind`.
void bump(std::vector<std::pair<std::string_view, std::int64_t>>& counts, std::string_view kind) {
  for (auto& [k, n] : counts)
    if (k == kind) {
      ++n;
      return;
    }
  counts.emplace_back(kind, 1);
}

// The items as the JSON form writes them: every list, empty or not.
std::string itemsJson(const DiagnosticItems& items) {
  std::string out = "{";
  const auto list = [&](std::string_view name, std::span<const std::int32_t> ids) {
    // Longer than the opening brace means that a list came before. Nodes 3 and 7 alone give
    // {"nodes":[3,7],"elements":[],"groups":[],"types":[]}.
    if (out.size() > 1) out += ",";
    out += jsonString(name);
    out += ":[";
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
    out += "]";
  };
  list("nodes", items.nodeList());
  list("elements", items.elementList());
  list("groups", items.groupList());
  list("types", items.typeList());
  return out + "}";
}

}  // namespace

std::string shortestText(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string jsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    // A length of 0 marks a byte that starts no valid UTF-8 sequence. It is written as an escaped
    // backslash, an x and two hex digits, so that the output stays valid JSON: byte 0xFF reads
    // back as the four characters \xff. One byte is then dropped by hand, since removing n = 0
    // bytes would loop forever.
    const std::size_t n = utf8SequenceAt(text).length;
    if (n == 0) {
      out += "\\\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      text.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out + "\"";
}

// Turns a finished text line into a JSON object. What stands before the marker, the program or
// file name, is dropped: "korvat-input: warning: the list" gives severity warning and message "the
// list". A line without a marker passes whole as a note. The words are tried in the order error,
// warning, note, whatever their place in the line.
void JsonLinesSink::writeLine(std::string_view line) {
  // "korvat-input: warning: the list type ..." or "FILE: error: ...".
  std::string_view severity = "note";
  std::string_view message = line;
  for (std::string_view word : {"error", "warning", "note"}) {
    const std::string marker = ": " + std::string(word) + ": ";
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos) continue;
    severity = word;
    message = line.substr(at + marker.size());
    break;
  }
  sink_->writeLine(JsonObject()
                       .text("severity", severity)
                       .text("kind", diagnostic_kind::kRun)
                       .text("message", message)
                       .raw("items", itemsJson({}))
                       .raw("related", "[]")
                       .done());
}

// Tells whether another error of this code would still be displayed. It looks only at the series
// keyed by code; messages without a code are keyed by their layout and cannot be asked about here.
// Folding under a cause is not considered.
bool Diagnostics::wants(int code) const {
  if (file_.empty() || failed_) return false;
  if (form_.allErrors) return true;
  const auto it = series_.find(codeKey(code));
  return it == series_.end() || it->second.given < kPerCode;
}

// Lines gather and go out in chunks: a run with many diagnostics writes them
// in a few writes, not one per line. Once the run is finished, at once.
void Diagnostics::emit(std::string_view line) {
  if (failed_) return;
  out_.append(line);
  out_.push_back('\n');
  if (finished_ || out_.size() >= (std::size_t{1} << 16)) send();
}

// The sink ends each line itself, so the last newline is taken off and the inner ones stay. A
// FatalError from the sink stops here: failed_ is set, and from then on emit drops its lines, so
// trouble in writing diagnostics does not end the run.
void Diagnostics::send() {
  if (out_.empty()) return;
  out_.pop_back();  // the sink ends the last line
  try {
    if (!failed_) sink_->writeLine(out_);
  } catch (const FatalError&) {
    failed_ = true;
  }
  out_.clear();
}

// text_ is one buffer shared by format, foldNotes, flush and finish; each clears it before writing
// and copies the result out before the next use. The last character cut off is the line end.
std::string Diagnostics::format(const ParsedLayout& text, std::span<const Value> values,
                                std::span<const std::int32_t> bound) {
  text_.text.clear();
  Destination dest(text_);
  writeParsed(dest, text, values, bound);
  // The layout wrote one line.
  return text_.text.substr(0, text_.text.empty() ? 0 : text_.text.size() - 1);
}

// The span points into the initializer list's own array, which lives until this call returns. That
// is enough because sayIn formats the text before returning.
std::int64_t Diagnostics::say(Kind kind, std::int64_t line, int code, bool consequence, const ParsedLayout& text,
                              std::initializer_list<Value> values, std::span<const std::int32_t> bound,
                              const DiagnosticItems& items, std::string_view kindName, std::int64_t follows,
                              bool ofModel) {
  return sayIn(kind, line, code, consequence, text, std::span<const Value>(values.begin(), values.size()), bound,
               items, kindName, follows, ofModel);
}

std::int64_t Diagnostics::tell(const Told& t, const ParsedLayout& text, std::span<const Value> values,
                               std::span<const std::int32_t> bound) {
  return sayIn(t.error ? Kind::Error : Kind::Warning, t.line, t.code, false, text, values, bound, t.items, t.kind,
               t.follows, t.ofModel);
}

std::int64_t Diagnostics::sayIn(Kind kind, std::int64_t line, int code, bool consequence, const ParsedLayout& text,
                                std::span<const Value> given, std::span<const std::int32_t> bound,
                                const DiagnosticItems& items, std::string_view kindName, std::int64_t follows,
                                bool ofModel) {
  // Counted before any return below, so folded messages, those over the limit and those given
  // before the file is named still reach the totals.
  if (kind == Kind::Warning) ++warnings_;
  if (kind == Kind::Error && code != 0) ++codedLines_[code];
  if (file_.empty()) return -1;
  if (kind == Kind::Explain) {
    // An explanation belongs to the message given just before it. When that one was folded or over
    // the limit, lastGiven_ is -1 and the explanation is dropped with it, so it never hangs under
    // a different message.
    if (lastGiven_ < 0) return -1;
    const Entry& parent = entries_[static_cast<std::size_t>(lastGiven_)];
    Entry e{Kind::Explain, line, parent.order};
    e.text = format(text, given, bound);
    e.parent = lastGiven_;
    if (finished_) {
      write(e, "note");
      return -1;
    }
    entries_.push_back(std::move(e));
    return -1;
  }
  lastGiven_ = -1;
  std::int64_t order = line;
  // Messages of the plain code kind are folded together with those that name no kind.
  const std::string_view foldKind = kindName.empty() || kindName == diagnostic_kind::kCode ? std::string_view{}
                                                                                          : kindName;
  if (kind != Kind::Note && cause_ >= 0) {
    const Entry& cause = entries_[static_cast<std::size_t>(cause_)];
    if (consequence || ofModel || (cause.displaces && line > causeLine_)) {
      // One error that follows is enough for flush to write the cause as an error instead of a
      // warning.
      if (kind == Kind::Error) followed_ = true;
      if (!form_.allErrors) {
        if (kind == Kind::Error && code != 0)
          ++folded_[code];
        else
          bump(foldedWarnings_, foldKind);
        return -1;
      }
      order = std::max(line, cause.line);  // never before its cause
      follows = -1;
    }
  }
  // `follows` is the handle of an entry given earlier. It holds only as long as the entries do:
  // flush empties them, so an older handle must not be used afterwards.
  if (follows >= 0 && static_cast<std::size_t>(follows) < entries_.size() && !finished_) {
    const Entry& cause = entries_[static_cast<std::size_t>(follows)];
    if (!form_.allErrors) {
      bump(foldedUnder_[follows], kind == Kind::Error ? std::string_view{} : foldKind);
      return -1;
    }
    order = std::max(line, cause.order);
  }
  // Coded errors form one series per code, whatever their wording. Everything else forms one
  // series per layout, known by its address, so a layout passed here must be a lasting object and
  // not a temporary.
  const void* key = kind == Kind::Error && code != 0 ? codeKey(code) : static_cast<const void*>(&text);
  auto [it, fresh] = series_.try_emplace(key, Series{kind, code});
  if (fresh) order_.push_back(key);
  // The count goes on past the limit, since flush needs the full number for its "and more" line.
  // Notes skip the increment, so they are never limited. Folded messages returned earlier and do
  // not use up the series.
  if (kind != Kind::Note && ++it->second.given > kPerCode && !form_.allErrors) return -1;

  Entry e{kind, line, order, code};
  e.text = format(text, given, bound);
  e.kindName = kindName;
  e.items = items;
  if (finished_) {
    write(e, kind == Kind::Error ? "error" : kind == Kind::Warning ? "warning" : "note");
    return -1;
  }
  entries_.push_back(std::move(e));
  const auto handle = static_cast<std::int64_t>(entries_.size()) - 1;
  if (kind != Kind::Note) lastGiven_ = handle;
  // Records only coded errors that were kept as entries, with the handle that a later message can
  // name in `follows`.
  if (kind == Kind::Error && code != 0) shown_.push_back({handle, line, code, items});
  return handle;
}

// Keeps a mistake in the input together with the quoted line and the spot in it. The first slip
// that displaces or loses records becomes the cause under which later messages fold. It is stored
// as not certain, because whether it is an error or a warning is known only at flush; the other
// slips are certain and come out as errors.
void Diagnostics::saySlip(const Slip& s, const ParsedLayout& text, std::initializer_list<Value> values,
                          std::span<const std::int32_t> bound) {
  lastGiven_ = -1;
  if (file_.empty() || finished_) return;
  Entry e{Kind::Slip, s.line, s.line};
  e.text = format(text, std::span<const Value>(values.begin(), values.size()), bound);
  e.quoted = std::string(s.quoted);
  e.column = s.column;
  e.displaces = s.displaces;
  const bool isCause = cause_ < 0 && (s.displaces || s.losesRecords);
  e.certain = !isCause;
  entries_.push_back(std::move(e));
  lastGiven_ = static_cast<std::int64_t>(entries_.size()) - 1;
  if (isCause) {
    cause_ = lastGiven_;
    causeLine_ = s.readUpTo;
  }
}

// Held in last_ so that it comes after the ordinary messages. Once the run is finished, or before
// a file is named, no later flush would write it, so it goes out now; the explicit send is needed
// because emit otherwise gathers lines.
void Diagnostics::fatal(std::string_view file, std::int64_t line, std::string_view problem, std::string_view quoted,
                        std::size_t column) {
  Entry e{Kind::Fatal, line, line};
  e.file = std::string(file);
  e.text = std::string(problem);
  if (line > 0) e.quoted = std::string(quoted);
  e.column = column;
  if (finished_ || file_.empty()) {
    write(e, "error");
    return send();
  }
  last_.push_back(std::move(e));
}

void Diagnostics::box(std::string_view caption, std::span<const std::string> lines) {
  Entry e{Kind::Box, 0, 0};
  e.file = std::string(caption);
  // Lines are joined by newlines without one at the end; write splits them again for the text
  // form, and the JSON form carries them as one message.
  for (const std::string& l : lines) e.text += (e.text.empty() ? "" : "\n") + l;
  if (finished_ || file_.empty()) {
    write(e, "box");
    return send();
  }
  last_.push_back(std::move(e));
}

std::string_view Diagnostics::kindOf(const Entry& e) const {
  namespace k = diagnostic_kind;
  if (!e.kindName.empty()) return e.kindName;
  // A folded note is stored as Kind::Note, yet it reports the kind of the messages it counts, so
  // it must be recognised before the switch.
  if (e.folded > 0) return e.code != 0 ? k::kCode : k::kInput;  // what follows
  switch (e.kind) {
    case Kind::Error: return e.code != 0 ? k::kCode : k::kInput;
    case Kind::Warning: return k::kInput;
    case Kind::Slip: return k::kSlip;
    case Kind::Fatal: return k::kFatal;
    case Kind::Box: return k::kBox;
    case Kind::Note:
    case Kind::Explain: break;
  }
  return k::kNote;
}

void Diagnostics::write(const Entry& e, std::string_view severity, std::span<const Entry* const> related) {
  // For a box, `file` holds the caption and not a path, which is why the JSON branch for boxes
  // takes file_ instead.
  const bool ownFile = e.kind == Kind::Fatal || e.kind == Kind::Box;
  const std::string_view file = ownFile ? std::string_view(e.file) : std::string_view(file_);
  if (form_.json) {
    JsonObject o;
    if (e.kind == Kind::Box) {
      o.text("file", file_).text("severity", "note").text("kind", kindOf(e)).text("caption", e.file).text("message", e.text);
      return emit(o.done());
    }
    if (!file.empty()) o.text("file", file);
    if (e.line > 0) o.number("line", e.line);
    if (e.line > 0 && !e.quoted.empty() && e.column > 0) o.number("column", static_cast<std::int64_t>(e.column));
    o.text("severity", severity);
    o.text("kind", kindOf(e));
    if (e.code != 0) o.number("code", e.code);
    if (e.folded > 0) o.number("folded", e.folded);
    o.text("message", e.text);
    if (e.line > 0 && !e.quoted.empty()) o.text("quoted", e.quoted);
    o.raw("items", itemsJson(e.items));
    std::string places = "[";
    // Related entries are nested as places, with the line left out when there is none. flush
    // writes the same notes again as objects of their own.
    for (const Entry* r : related) {
      if (places.size() > 1) places += ",";
      JsonObject place;
      if (r->line > 0) place.number("line", r->line);
      places += place.text("message", r->text).done();
    }
    o.raw("related", places + "]");
    return emit(o.done());
  }
  if (e.kind == Kind::Box) {
    emit("");
    emit(e.file);
    std::size_t at = 0;
    // Writes each piece up to a newline; the return below writes what is left after the last one,
    // so a text without newlines still gives one line.
    for (std::size_t nl; (nl = e.text.find('\n', at)) != std::string::npos; at = nl + 1)
      emit(std::string_view(e.text).substr(at, nl - at));
    return emit(std::string_view(e.text).substr(at));
  }
  std::string out = filePlace(file, e.line, PlaceForm::Compact);
  out += severity;
  if (e.code != 0) out += " " + std::to_string(e.code);
  out += ": " + e.text;
  emit(out);
  if (e.line <= 0 || e.quoted.empty()) return;
  emit("    " + e.quoted);
  if (e.column == 0) return;
  // The caret under the spot; tabs before it stay tabs, so that it lines up.
  std::string caret = "    ";
  // The column counts from 1, and 0 means no spot. Column 4 gives three filler characters after
  // the indent, then the caret under the fourth. The indent must be as wide as that of the quoted
  // line above.
  for (std::size_t i = 0; i + 1 < e.column; ++i)
    caret.push_back(i < e.quoted.size() && e.quoted[i] == '\t' ? '\t' : ' ');
  emit(caret + "^");
}

// The notes under a cause: how many errors of each code, and how many
// warnings of each kind (those without one first), follow from it.
std::vector<Diagnostics::Entry> Diagnostics::foldNotes(std::int64_t handle) {
  std::vector<Entry> notes;
  const Entry& cause = entries_[static_cast<std::size_t>(handle)];
  // Builds one note at the line of the cause. A code selects the wording for errors: 3 of code 12
  // gives "note 12: 3 errors of this code follow from it ...". With code 0 the kind decides
  // whether the shorter or the longer warning text is used.
  const auto note = [&](int code, std::string_view kind, std::int64_t count) {
    const std::int32_t n = clamped(count);
    text_.text.clear();
    Destination dest(text_);
    if (code != 0) {
      korvat::write(dest, kFoldedErrors(lang_), {n, n == 1 ? kErrorsFollow(lang_).one : kErrorsFollow(lang_).many},
                    {intWidth(n)});
    } else {
      const bool one = n == 1;
      if (kind.empty())
        korvat::write(dest, kFoldedWarnings(lang_), {n, one ? kWarningsFollow(lang_).one : kWarningsFollow(lang_).many},
                      {intWidth(n)});
      else
        korvat::write(dest, kFoldedOfKind(lang_),
                      {n, one ? kWarningWord(lang_).one : kWarningWord(lang_).many, kind,
                       one ? kFollowWords(lang_).one : kFollowWords(lang_).many},
                      {intWidth(n)});
    }
    Entry e{Kind::Note, cause.line, cause.line, code};
    e.text = text_.text.substr(0, text_.text.size() - 1);
    e.kindName = kind;
    e.folded = count;
    notes.push_back(std::move(e));
  };
  // folded_ and foldedWarnings_ belong to the single cause slip, while foldedUnder_ is kept per
  // handle, so one entry can have notes from both.
  if (handle == cause_) {
    for (const auto& [code, count] : folded_) note(code, {}, count);
    // Stable, so that kinds stay in the order they first came within each half.
    std::stable_partition(foldedWarnings_.begin(), foldedWarnings_.end(), [](const auto& c) { return c.first.empty(); });
    for (const auto& [kind, count] : foldedWarnings_) note(0, kind, count);
  }
  if (const auto it = foldedUnder_.find(handle); it != foldedUnder_.end())
    for (const auto& [kind, count] : it->second) note(0, kind, count);
  return notes;
}

void Diagnostics::flush() {
  if (file_.empty() || finished_) return;
  // A slip that is the cause but led to no error is written as a warning. It was not counted when
  // it was given, so it is added here, before finish reads the total.
  const bool causeIsWarning = cause_ >= 0 && !followed_;
  if (causeIsWarning) ++warnings_;

  // In the order of the lines; a note under the entry it explains.
  std::vector<std::size_t> top, under;
  // Explanations have a parent and are kept apart. Sorting indices rather than entries keeps
  // handles valid, since parents and fold counts refer to positions in entries_.
  for (std::size_t i = 0; i < entries_.size(); ++i) (entries_[i].parent < 0 ? top : under).push_back(i);
  std::stable_sort(top.begin(), top.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].order < entries_[b].order; });
  std::stable_sort(under.begin(), under.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].parent < entries_[b].parent; });
  std::vector<const Entry*> related;
  for (std::size_t i : top) {
    const Entry& e = entries_[i];
    std::string_view severity = "note";
    if (e.kind == Kind::Error || (e.kind == Kind::Slip && (e.certain || !causeIsWarning))) severity = "error";
    if (e.kind == Kind::Warning || (e.kind == Kind::Slip && !e.certain && causeIsWarning)) severity = "warning";
    // The notes under this one (`under` is sorted by parent), then what
    // follows from it.
    const auto parentOf = [&](std::size_t a) { return entries_[a].parent; };
    // Binary search for the first explanation of entry i; it works only because `under` was just
    // sorted by parent. The stable sort keeps several explanations of one entry in the order they
    // were given.
    const auto first = std::partition_point(under.begin(), under.end(), [&](std::size_t a) {
      return parentOf(a) < static_cast<std::int64_t>(i);
    });
    related.clear();
    for (auto c = first; c != under.end() && parentOf(*c) == static_cast<std::int64_t>(i); ++c)
      related.push_back(&entries_[*c]);
    const std::vector<Entry> folds = foldNotes(static_cast<std::int64_t>(i));
    const std::size_t explaining = related.size();
    // related holds pointers into entries_ and folds, so neither may change until the writes below
    // are done.
    for (const Entry& f : folds) related.push_back(&f);
    write(e, severity, related);
    for (std::size_t r = 0; r < explaining; ++r) write(*related[r], "note");
    for (const Entry& f : folds) write(f, "note");
  }

  if (!form_.allErrors) {
    for (const void* key : order_) {
      const Series& s = series_.at(key);
      // Were the limit 5, a series given 8 times would report 3 more. The line has no line number
      // and takes the severity of its series.
      const std::int64_t more = s.given - kPerCode;
      if (more <= 0) continue;
      const std::int32_t n = clamped(more);
      Entry e{s.kind, 0, 0, s.code};
      e.kindName = diagnostic_kind::kMore;
      text_.text.clear();
      Destination dest(text_);
      if (s.kind == Kind::Error && s.code != 0)
        korvat::write(dest, kMore(lang_), {n}, {intWidth(n)});
      else
        korvat::write(dest, kMoreLike(lang_), {n}, {intWidth(n)});
      e.text = text_.text.substr(0, text_.text.size() - 1);
      write(e, s.kind == Kind::Error ? "error" : s.kind == Kind::Warning ? "warning" : "note");
    }
  }
  send();
  // What comes later is told at finish(), unfolded.
  entries_.clear();
  series_.clear();
  order_.clear();
  folded_.clear();
  foldedWarnings_.clear();
  foldedUnder_.clear();
  shown_.clear();
  // With cause_ cleared, messages given after an early flush no longer fold under a cause that is
  // already written. The totals and the reports in last_ stay for finish.
  cause_ = -1;
  lastGiven_ = -1;
}

// Each line comes in both forms; finish writes the one that suits the output and skips it when
// that form is empty. The text form gets the file name put before it, the JSON form goes out
// unchanged.
void Diagnostics::beforeSummary(std::string text, std::string json) {
  beforeSummary_.emplace_back(std::move(text), std::move(json));
}

namespace {

std::string summaryText(std::int64_t errors, std::int64_t warnings, Language lang) {
  const std::int32_t err = clamped(errors);
  const std::int32_t w = clamped(warnings);
  StringSink text;
  Destination dest(text);
  const Counted& errorWord = kErrorWord(lang);
  const Counted& warningWord = kWarningWord(lang);
  korvat::write(dest, kSummary,
                {err, err == 1 ? errorWord.one : errorWord.many, w, w == 1 ? warningWord.one : warningWord.many},
                {intWidth(err), intWidth(w)});
  return text.text.substr(0, text.text.size() - 1);
}

}  // namespace

std::string jsonSummary(std::string_view file, std::int64_t errors, std::int64_t warnings, Language lang) {
  JsonObject o;
  if (!file.empty()) o.text("file", file);
  // The numbers are written in full, while the message passes through summaryText, which clamps
  // them to 32 bits.
  return o.text("severity", "summary")
      .text("kind", diagnostic_kind::kSummary)
      .number("errors", errors)
      .number("warnings", warnings)
      .text("message", summaryText(errors, warnings, lang))
      .done();
}

void Diagnostics::finish(std::int64_t errors) {
  if (finished_) return;
  if (file_.empty()) {
    // A run that ends before its input file is named: in the JSON form the
    // summary object still ends it.
    finished_ = true;
    if (form_.json) {
      emit(jsonSummary({}, errors, warnings_, lang_));
      send();
    }
    return;
  }
  // Must come before finished_ is set, since flush returns at once on a finished run. It may also
  // still add the cause to the warnings that the summary prints.
  flush();
  finished_ = true;
  for (const Entry& e : last_) write(e, e.kind == Kind::Box ? "box" : "error");
  for (const auto& [text, json] : beforeSummary_) {
    if (form_.json ? json.empty() : text.empty()) continue;
    emit(form_.json ? json : filePlace(file_, 0, PlaceForm::Compact) + text);
  }

  std::string summary = summaryText(errors, warnings_, lang_);
  // The lines a fatal report adds one to the total for.
  std::int64_t counted = 0;
  for (const Entry& e : last_) counted += e.kind == Kind::Fatal ? 1 : 0;
  std::string byCode;
  for (const auto& [code, lines] : codedLines_) {
    counted += lines;
    byCode += (byCode.empty() ? "" : ", ") + std::to_string(code) + " x " + std::to_string(lines);
  }
  // The breakdown is added only where the total and the lines disagree. Code 12 on three items
  // with an error total of 1 gives "12 x 3" in the remark; with a total of 3 nothing is added.
  if (counted != errors && !byCode.empty()) {
    text_.text.clear();
    Destination kinds(text_);
    korvat::write(kinds, kSummaryKinds(lang_), {byCode});
    summary += text_.text.substr(0, text_.text.size() - 1);
  }
  if (form_.json)
    emit(JsonObject()
             .text("file", file_)
             .text("severity", "summary")
             .text("kind", diagnostic_kind::kSummary)
             .number("errors", errors)
             .number("warnings", warnings_)
             .text("message", summary)
             .done());
  else
    emit(filePlace(file_, 0, PlaceForm::Compact) + summary);
  send();
}

}  // namespace korvat
