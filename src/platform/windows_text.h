// Texts at the Windows system calls: the program holds UTF-8, the wide API
// takes UTF-16, and the files the later stages read hold the system's ANSI
// code page. The system's error codes become the reasons the run decides by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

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

// The status of a Windows error code (from GetLastError): 0 is done; any
// other gives the reason the POSIX side gives for the same failure (so that
// the suite folder moves to the user's data folder alike on both sides), with
// the C library's number of it for the message's text (EIO, Reason::Other,
// for a code without a closer one). The one place where the system's codes
// become reasons.
Status statusOfWindowsError(unsigned long code);

}  // namespace korvat
