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
  // Opens the file; FatalError naming the file when it cannot be read.
  explicit StructureReader(std::string path);
  // Reads from text already in memory (tests, fuzzing); `name` is used in
  // error reports.
  StructureReader(std::string name, std::string text);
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

  // True when every line has been read.
  bool atEnd() const { return pos_ >= text_.size(); }

  // Throws FatalError "<file>: line <n>: <problem>".
  [[noreturn]] void fatalAt(std::int64_t line, std::string_view problem) const;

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
  // The start of the line after the one that p is in (the end of the text
  // after the last line).
  const char* nextLineStart(const char* p) const;
  bool take(std::string_view value, const ReadItem& item, Taken& taken);
  bool takeReal(std::string_view value, float& out);
  ReadStatus fail(std::int64_t line, std::string_view value, std::string_view problem);
  [[noreturn]] void endOfFile(std::int64_t line, std::string_view expected) const;

  std::string name_;
  std::unique_ptr<char[]> loaded_;  // the text of a file, as read
  std::string given_;               // the text given by the caller
  std::string_view text_;           // the one of the two that is read
  std::size_t pos_ = 0;          // start of the next unread line
  std::int64_t nextLine_ = 1;    // number of the next unread line
  std::int64_t recordLine_ = 0;
  std::int64_t failedLine_ = 0;
  std::string failure_;
  std::vector<Taken> taken_;     // reused by every read
  std::string scratch_;          // reused for reals that need rewriting
};

}  // namespace korvat
