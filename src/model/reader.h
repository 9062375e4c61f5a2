// The structure file reader: numeric records of integers and reals that may
// spread over lines, and text lines of a kept length. Every block of the
// structure file is read through it.
#pragma once

#include <cstdint>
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

  // Number (1-based) of the line on which the last record or text line began.
  std::int64_t recordLine() const { return recordLine_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string text_;
  std::size_t pos_ = 0;          // start of the next unread line
  std::int64_t nextLine_ = 1;    // number of the next unread line
  std::int64_t recordLine_ = 0;
};

}  // namespace korvat
