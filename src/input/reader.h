// The structure file reader: numeric records of integers and reals that may
// spread over lines, and text lines of a kept length. Every block of the
// structure file is read through it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal.h"
#include "platform/system_file.h"
#include "text/diagnostics.h"

namespace korvat {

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
  ReadStatus read(std::span<const ReadItem> items);
  ReadStatus read(std::initializer_list<ReadItem> items) {
    return read(std::span<const ReadItem>(items.begin(), items.size()));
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
  bool gave(std::size_t k) const { return taken_[k].given; }
  // The warnings the reads have found so far, given or not.
  std::int64_t warningsFound() const { return warningsFound_; }

  // Throws FatalError "<file>: line <n>: <problem>".
  [[noreturn]] void fatalAt(std::int64_t line, Bilingual<std::string> problem) const;

 private:
  // One item's value taken by the read in progress; the caller's variables
  // are set only when the read completes.
  struct Taken {
    std::int32_t i = 0;
    float f = 0.0f;
    bool given = false;
  };
  struct Line {
    std::string_view text;  // without the line feed and a carriage return before it
    std::size_t next;       // start of the line after it
  };
  Line lineAt(std::size_t pos) const;
  bool take(std::string_view value, const ReadItem& item, Taken& taken);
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
  std::int64_t warningsFound_ = 0;
  std::vector<Taken> taken_;     // reused by every read
  std::string scratch_;          // reused for reals that need rewriting
};

}  // namespace korvat
