// Small text helpers the tests of several layers share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/fatal.h"

namespace korvat::testing {

// The report of the FatalError that `f` throws; empty when it throws none.
inline std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FatalError& e) {
    return e.what();
  }
  return "";
}

// `text` with every `from` replaced by `to`.
inline std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace korvat::testing
