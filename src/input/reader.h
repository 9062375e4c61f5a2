// The structure file reader: numeric records of integers and reals that may
// spread over lines, and text lines of a kept length. Every block of the
// structure file is read through it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fatal.h"
#include "platform/system_file.h"
#include "text/diagnostics.h"

namespace korvat {

class Platform;

// One item of a numeric record: the caller's variable, which keeps its
// previous value when the record gives it none (slash, null value).
struct ReadItem {
  enum class Kind : std::uint8_t { Int, Real };
  static ReadItem integer(std::int32_t& v) { return {Kind::Int, &v, nullptr}; }
  static ReadItem real(float& v) { return {Kind::Real, nullptr, &v}; }
  Kind kind;
  std::int32_t* i;
  float* f;
};

// The items of one numeric record: a few single items (the header values, a
// node, a range of nodes), then a run of values of one kind in one array of
// the caller (a node's coordinates or elastic constants, the restraint codes,
// an incidence list). The run is held as the record holds its values, 4
// bytes each, however long it is.
class RecordItems {
 public:
  explicit RecordItems(std::span<const ReadItem> single) : single_(single) {}
  RecordItems(std::span<const ReadItem> single, std::span<std::int32_t> run)
      : single_(single), run_(run.data()), runCount_(run.size()), runKind_(ReadItem::Kind::Int) {}
  RecordItems(std::span<const ReadItem> single, std::span<float> run)
      : single_(single), run_(run.data()), runCount_(run.size()), runKind_(ReadItem::Kind::Real) {}

  std::size_t size() const { return single_.size() + runCount_; }
  ReadItem::Kind kind(std::size_t k) const { return k < single_.size() ? single_[k].kind : runKind_; }
  // The items from k on take the values whose 4 bytes are `values`.
  void set(std::size_t k, std::span<const std::uint32_t> values) const {
    std::size_t v = 0;
    for (; v < values.size() && k < single_.size(); ++v, ++k) {
      const ReadItem& item = single_[k];
      if (item.kind == ReadItem::Kind::Int)
        std::memcpy(item.i, &values[v], sizeof values[v]);
      else
        std::memcpy(item.f, &values[v], sizeof values[v]);
    }
    if (v < values.size())
      std::memcpy(static_cast<char*>(run_) + (k - single_.size()) * sizeof(std::uint32_t), values.data() + v,
                  (values.size() - v) * sizeof(std::uint32_t));
  }

 private:
  std::span<const ReadItem> single_;
  void* run_ = nullptr;
  std::size_t runCount_ = 0;
  ReadItem::Kind runKind_ = ReadItem::Kind::Int;
};

enum class ReadStatus { Complete, Failed };

class StructureReader {
 public:
  // Reads the file as the platform loaded it; FatalError naming the file
  // when it could not be read.
  StructureReader(std::string path, LoadedFile file);
  // Reads from text already in memory (tests, fuzzing); `name` is used in
  // error reports.
  StructureReader(std::string name, std::string text);
  // Reads the text of `whole` (which must outlive it) from `pos` on, a line
  // start, numbering that line 1: a piece of a block read apart, whose
  // records are then confirmed against the whole. It gives no warnings.
  StructureReader(const StructureReader& whole, std::size_t pos);
  // The reader keeps a view of its own text.
  StructureReader(const StructureReader&) = delete;
  StructureReader& operator=(const StructureReader&) = delete;

  // The next line whole, cut or blank-padded to n characters. The end of the
  // file is a FatalError naming the file and the line.
  std::string readText(std::size_t n);

  // One numeric record. Failed: a value that does not have the form of its
  // item (the lines the read took are used up). The end of the file before
  // every item has a value is a FatalError naming the file and the line.
  ReadStatus read(const RecordItems& items);
  ReadStatus read(std::span<const ReadItem> items) { return read(RecordItems(items)); }
  ReadStatus read(std::initializer_list<ReadItem> items) {
    return read(RecordItems(std::span<const ReadItem>(items.begin(), items.size())));
  }

  // Number (1-based) of the line on which the last record or text line began
  // (for a numeric record: the first line that gave it something).
  std::int64_t recordLine() const { return recordLine_; }
  const std::string& name() const { return name_; }

  // After a failed read: the line on which it failed and what was wrong,
  // e.g. "\"2.0\" is not an integer".
  std::int64_t failedLine() const { return failedLine_; }
  const std::string& failure() const { return failure_; }
  // The same in parts: the failed line as it stands, the value that failed,
  // its 1-based column, and why it failed.
  enum class Reason { NotInteger, NotReal, BadRepeat };
  std::string_view failedText() const { return failedText_; }
  std::string_view failedValue() const { return failedValue_; }
  std::size_t failedColumn() const { return failedColumn_; }
  Reason failedReason() const { return failedReason_; }

  // Warnings about values that read as meant otherwise (a decimal comma, a
  // real that becomes infinite, 0 or subnormal in single precision) go here
  // when given.
  void setDiagnostics(Diagnostics* diagnostics) { diagnostics_ = diagnostics; }
  // The platform asked whether the values of a long record can still be
  // had (none: the allocation itself decides).
  void setPlatform(Platform* platform) { platform_ = platform; }

  // The text being read, whole, and where the next unread line starts: what
  // follows the line that closed a block tells whether the block slipped.
  std::string_view text() const { return text_; }
  std::size_t position() const { return pos_; }
  // Number (1-based) of the next unread line: after a record, the line after
  // the one it ended on.
  std::int64_t nextLine() const { return nextLine_; }

  // True when every line has been read.
  bool atEnd() const { return pos_ >= text_.size(); }

  // Where the reader stands after a read: the next unread line, its number,
  // and what the last record left for the messages that follow it.
  struct Point {
    std::size_t pos = 0;
    std::int64_t nextLine = 1;
    std::int64_t recordLine = 0;
    const char* lastLineStart = nullptr;
  };
  Point point() const { return {pos_, nextLine_, recordLine_, lastLineStart_}; }
  // Stands where a read of the same text left another reader.
  void resume(const Point& at) {
    pos_ = at.pos;
    nextLine_ = at.nextLine;
    recordLine_ = at.recordLine;
    lastLineStart_ = at.lastLineStart;
  }
  // After a complete read: whether its record gave item k a value (the
  // item's variable kept its previous one otherwise).
  bool gave(std::size_t k) const {
    if (k >= reached_) return false;
    for (const auto& [from, to] : skipped_)
      if (k >= from && k < to) return false;
    return true;
  }
  // The warnings the reads have found so far, given or not.
  std::int64_t warningsFound() const { return warningsFound_; }

  // Throws FatalError "<file>: line <n>: <problem>".
  [[noreturn]] void fatalAt(std::int64_t line, Bilingual<std::string> problem) const;

 private:
  struct Line {
    std::string_view text;  // without the line feed and a carriage return before it
    std::size_t next;       // start of the line after it
  };
  Line lineAt(std::size_t pos) const;
  // The 4 bytes of a value of the kind of its item; false when it does not
  // have the item's form.
  bool take(std::string_view value, ReadItem::Kind kind, std::uint32_t& bits);
  // Room for item k among the values taken, the record having `count` items.
  void makeRoom(std::size_t k, std::size_t count);
  // Items from..to-1 were given a null value.
  void skip(std::size_t from, std::size_t to);
  bool takeReal(std::string_view value, float& out);
  // The text of the line that begins at `start`, without its line end.
  std::string_view lineFrom(const char* start) const;
  ReadStatus fail(std::int64_t line, std::string_view text, std::string_view value, Reason reason);
  // The file ends before what `where` says was expected there.
  [[noreturn]] void endOfFile(std::int64_t lastLine, std::string_view lastText, const Bilingual<std::string>& where) const;
  void warnDecimalComma(std::int64_t line, std::string_view text, std::size_t comma);
  void warnSinglePrecision(std::string_view typed, float value);
  [[noreturn]] void cannotRead(FileProblem what, FileProblem reason) const;
  [[noreturn]] void cannotRead(FileProblem what, const char* reason) const;

  std::string name_;
  std::unique_ptr<char[]> loaded_;  // the text of a file, as read
  std::string given_;               // the text given by the caller
  std::string_view text_;           // the one of the two that is read
  std::size_t pos_ = 0;          // start of the next unread line
  std::int64_t nextLine_ = 1;    // number of the next unread line
  std::int64_t recordLine_ = 0;
  std::int64_t failedLine_ = 0;
  std::string failure_;
  std::string_view failedText_, failedValue_;
  std::size_t failedColumn_ = 0;
  Reason failedReason_ = Reason::NotInteger;
  const char* lastLineStart_ = nullptr;  // of the last line a read has taken
  std::int64_t valueLine_ = 0;         // the line of the value being taken
  Diagnostics* diagnostics_ = nullptr;
  Platform* platform_ = nullptr;
  // The values taken by the read in progress, 4 bytes each, and the items
  // that a null value passed over: the caller's variables are set only when
  // the read completes. Reused by every read and grown only as far as a
  // record gives values, so a record of many items that gives few costs
  // little.
  std::vector<std::uint32_t> taken_;
  std::vector<std::pair<std::size_t, std::size_t>> skipped_;
  std::int64_t warningsFound_ = 0;
  std::size_t reached_ = 0;  // the items up to the last one the last read reached
  std::string scratch_;          // reused for reals that need rewriting
};

}  // namespace korvat
