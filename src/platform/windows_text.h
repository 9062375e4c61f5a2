// Texts at the Windows system calls: the program holds UTF-8, the wide API
// takes UTF-16, and the files the later stages read hold the system's ANSI
// code page. The system's error codes become the errno values the rest of
// the program tells reasons by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvat {

// UTF-16 of a UTF-8 text; a byte that is no part of valid UTF-8 becomes
// U+FFFD.
std::wstring wideOf(std::string_view utf8);
// UTF-8 of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string utf8Of(std::wstring_view wide);
// The text in the given code page, every character as itself; nullopt when
// one of them has no form there (never a best-fit or '?' in its place).
std::optional<std::string> inCodePage(std::string_view utf8, unsigned codePage);
// Bytes of the given code page as UTF-16.
std::wstring wideOfCodePage(std::string_view bytes, unsigned codePage);

// The errno value that tells the reason of a Windows error code (from
// GetLastError); EIO for a code without a closer one.
int errnoOfWindowsError(unsigned long code);

}  // namespace korvat
