// The memory the system can still give, from the text of /proc/meminfo.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvat {

// Bytes of MemAvailable plus SwapFree of the text of /proc/meminfo; nullopt
// when the text gives no MemAvailable.
std::optional<std::uint64_t> obtainableMemory(std::string_view meminfo);

}  // namespace korvat
