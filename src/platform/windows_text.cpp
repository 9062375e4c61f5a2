/*
 * Converts text between UTF-8, UTF-16 and a code page, and turns Windows error codes into a
 * Status. Each conversion calls the system twice: once with a null buffer to learn the length,
 * then again to fill a string of exactly that size. Lengths are passed explicitly, so no
 * terminating zero is counted or stored. Since the system calls take an int, texts above INT_MAX
 * are turned away first. The functions share no state and can be called in any order.
 */
#include "platform/windows_text.h"

#include <windows.h>

#include <cerrno>
#include <climits>

namespace korvat {

// Flag 0 makes the conversion lenient, unlike inCodePage, which refuses bad bytes. The result
// counts UTF-16 units, not characters: the two bytes C3 A9 give one unit, a four-byte character
// gives a surrogate pair. Empty input returns early because the system call treats a length of 0
// as an error.
std::wstring wideOf(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string utf8Of(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::optional<std::string> inCodePage(std::string_view utf8, unsigned codePage) {
  if (utf8.empty()) return std::string();
  if (utf8.size() > INT_MAX) return std::nullopt;
  // Invalid UTF-8 has no form in any code page.
  const int size = static_cast<int>(utf8.size());
  const int wideSize = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (wideSize <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wideSize);
  // This comes after the strict decoding above, so invalid UTF-8 is refused for this code page
  // too. The shortcut is also needed because WideCharToMultiByte fails for CP_UTF8 when it is
  // given a used-default flag, as the calls below do.
  if (codePage == CP_UTF8) return std::string(utf8);
  BOOL defaulted = FALSE;
  const int n = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, nullptr, 0, nullptr,
                                      &defaulted);
  // A replaced character still yields a positive length, so the flag has to be tested as well as
  // n.
  if (n <= 0 || defaulted) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, bytes.data(), n, nullptr,
                        &defaulted);
  if (defaulted) return std::nullopt;
  return bytes;
}

std::wstring wideOfCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int size = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), n);
  return wide;
}

Status statusOfWindowsError(unsigned long code) {
  // Each Windows code gives the reason the run decides by and the C
  // library's number of the same failure, whose text the messages quote.
  auto as = [](Reason reason, int number) { return Status::failure(reason, number); };
  switch (code) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return as(Reason::NotFound, ENOENT);
    // A file held open or locked by another process counts as a refused permission here, not as a
    // separate reason.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
      return as(Reason::PermissionDenied, EACCES);
    case ERROR_WRITE_PROTECT:
      return as(Reason::ReadOnly, EROFS);
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return as(Reason::Exists, EEXIST);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return as(Reason::NoSpace, ENOSPC);
    case ERROR_DIRECTORY:
      return as(Reason::NotAFolder, ENOTDIR);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return as(Reason::NameRefused, EINVAL);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return as(Reason::Other, ENOMEM);
    case ERROR_TOO_MANY_OPEN_FILES:
      return as(Reason::Other, EMFILE);
    default:
      return as(Reason::Other, EIO);
  }
}

}  // namespace korvat
