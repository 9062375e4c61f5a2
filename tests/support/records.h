// Unformatted sequential records as the later stages read them: each record's
// data framed by its little-endian byte count before and after.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvat::testing {

// The bytes of one record of 32-bit integers or reals.
template <class T>
std::string recordBytes(const std::vector<T>& values) {
  auto put = [](std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFFu));
  };
  std::string out;
  put(out, static_cast<std::uint32_t>(values.size() * 4));
  for (T v : values) put(out, std::bit_cast<std::uint32_t>(v));
  put(out, static_cast<std::uint32_t>(values.size() * 4));
  return out;
}

// The data of every record of a file; a frame that does not match makes the
// result empty and sets `ok` to false.
struct Records {
  bool ok = true;
  std::vector<std::string> data;

  explicit Records(const std::string& bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::int32_t head = 0, tail = 0;
      if (bytes.size() - pos < 8) {
        fail();
        return;
      }
      std::memcpy(&head, bytes.data() + pos, 4);
      if (head < 0 || bytes.size() - pos - 8 < static_cast<std::size_t>(head)) {
        fail();
        return;
      }
      std::memcpy(&tail, bytes.data() + pos + 4 + static_cast<std::size_t>(head), 4);
      if (tail != head) {
        fail();
        return;
      }
      data.push_back(bytes.substr(pos + 4, static_cast<std::size_t>(head)));
      pos += 8 + static_cast<std::size_t>(head);
    }
  }
  void fail() {
    ok = false;
    data.clear();
  }

  template <typename T>
  std::vector<T> values(std::size_t record) const {
    const std::string& d = data.at(record);
    std::vector<T> v(d.size() / sizeof(T));
    std::memcpy(v.data(), d.data(), v.size() * sizeof(T));
    return v;
  }
};

}  // namespace korvat::testing
