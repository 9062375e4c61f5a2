// Path names on Windows: "\" between folder and name ("/" is read as one
// too), a drive letter or a \\server\share before the first folder, absolute
// names cleared of ".", ".." and repeated separators.
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/windows_text.h"

namespace korvat {

namespace {

bool hasDrive(std::string_view path) {
  // The cast matters for bytes of UTF-8 names above 127: as negative char values they are outside
  // what isalpha accepts.
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool isUnc(std::string_view path) { return path.size() >= 2 && isFolderSeparator(path[0]) && isFolderSeparator(path[1]); }

// The root of an absolute name: "C:\", or "\\server\share\" (with the
// separators as "\"); its length in `path` goes to `used`.
std::string rootOf(std::string_view path, std::size_t& used) {
  if (hasDrive(path)) {
    // "C:x" uses two characters and "C:\x" three, but both give the root "C:\". Callers must
    // therefore resolve a drive-relative name first if its current folder matters.
    used = path.size() > 2 && isFolderSeparator(path[2]) ? 3 : 2;
    std::string root(path.substr(0, 2));
    root[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
    return root + "\\";
  }
  if (isUnc(path)) {
    std::size_t at = 2;
    std::string root = "\\\\";
    // Takes the server and then the share. "//server/share/x.txt" gives "\\server\share\" with
    // used at 15, the position of the x; a name that ends early gives the parts it has.
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      std::size_t end = at;
      while (end < path.size() && !isFolderSeparator(path[end])) ++end;
      root.append(path.substr(at, end - at));
      root.push_back('\\');
      at = end < path.size() ? end + 1 : end;
    }
    used = at;
    return root;
  }
  if (!path.empty() && isFolderSeparator(path[0])) {
    used = 1;
    return "\\";
  }
  used = 0;
  return {};
}

// "." and empty parts dropped, ".." taking the part before it away (never the
// root); a final separator kept.
std::string normalised(std::string_view path) {
  // The parts are views into path, joined again at the end. "C:\a\.\b\..\c\" leaves the parts a
  // and c and becomes "C:\a\c\".
  std::size_t used = 0;
  std::string out = rootOf(path, used);
  std::vector<std::string_view> parts;
  std::size_t at = used;
  while (at <= path.size()) {
    std::size_t end = at;
    while (end < path.size() && !isFolderSeparator(path[end])) ++end;
    const std::string_view part = path.substr(at, end - at);
    if (part == "..") {
      // A kept ".." must not be taken away by the next one, so "..\..\x" stays as it is. Under a
      // root a ".." with nothing before it is dropped; without a root it is kept, since it still
      // has a meaning.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (out.empty())
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back('\\');
    out.append(parts[i]);
  }
  // With no parts left nothing is added, because a root already ends in a separator. Parts also
  // prove that path is not empty, which back() needs.
  if (!parts.empty() && isFolderSeparator(path.back())) out.push_back('\\');
  return out;
}

// A name on another drive, relative to that drive's current folder ("D:x"):
// the system knows that folder.
std::string onItsDrive(std::string_view path) {
  const std::wstring wide = wideOf(path);
  const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return std::string(path);
  std::wstring full(n, L'\0');
  const DWORD got = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  // The first call counts the closing null and the second does not, so a filled buffer means got
  // below n. On failure the name goes back unchanged.
  if (got == 0 || got >= n) return std::string(path);
  full.resize(got);
  return utf8Of(full);
}

std::size_t lastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

bool isFolderSeparator(char c) { return c == '\\' || c == '/'; }

bool isAbsolutePath(std::string_view path) {
  // "C:x" and "\x" are not absolute: the first depends on the drive's current folder, the second
  // on the current drive.
  return isUnc(path) || (hasDrive(path) && path.size() > 2 && isFolderSeparator(path[2]));
}

std::string pathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // A folder ending in either separator gets no second one. An empty folder does get one, so the
  // result is then a rooted name.
  if (path.empty() || !isFolderSeparator(path.back())) path.push_back(kFolderSeparator);
  path.append(name);
  return path;
}

std::string pathAgainstFolder(std::string_view folder, std::string_view path) {
  if (path.empty()) return {};
  if (isAbsolutePath(path)) return normalised(path);
  if (hasDrive(path)) {
    // Drive letters are compared without regard to case. Against "C:\data", "c:x" becomes
    // "C:\data\x", while "D:x" is left to the system.
    const bool sameDrive = hasDrive(folder) && std::toupper(static_cast<unsigned char>(folder[0])) ==
                                                   std::toupper(static_cast<unsigned char>(path[0]));
    if (!sameDrive) return normalised(onItsDrive(path));
    return normalised(pathInFolder(folder, path.substr(2)));
  }
  if (isFolderSeparator(path[0])) {
    // Rooted on the folder's drive (or share).
    std::size_t used = 0;
    std::string root = rootOf(folder, used);
    // The path brings its own separator: against "C:\data", "\x" becomes "C:" plus "\x". If the
    // root is just "\", keeping it would give two leading separators, which normalised would read
    // as a server name.
    if (!root.empty() && root.back() == '\\') root.pop_back();
    return normalised(root + std::string(path));
  }
  return normalised(pathInFolder(folder, path));
}

std::string pathWithExtension(std::string_view path, std::string_view extension) {
  const std::size_t slash = lastSeparator(path);
  // Without a separator the name begins after a drive prefix, if there is one. Starting there
  // keeps dots in folder names out of the search: "C:\v1.2\run.dat" with ".out" gives
  // "C:\v1.2\run.out".
  const std::size_t nameStart = slash == std::string_view::npos ? (hasDrive(path) ? 2 : 0) : slash + 1;
  const std::string_view name = path.substr(nameStart);
  std::size_t dot = name.rfind('.');
  // A dot at the start belongs to the name, so ".setup" has no extension to replace; ".." is a
  // folder, not a name with an empty extension.
  if (dot == 0 || name == "..") dot = std::string_view::npos;
  // A name that already ends in the extension gets it once more, so the result differs from path:
  // "run.out" with ".out" gives "run.out.out".
  if (dot != std::string_view::npos && name.substr(dot) == extension) return std::string(path).append(extension);
  std::string out(path.substr(0, dot == std::string_view::npos ? path.size() : nameStart + dot));
  return out.append(extension);
}

// Drops the separator too, so "C:\x" gives "C:", where folderOf gives "C:\".
std::string beforeLastSlash(std::string_view path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Keeps the final separator, so that this text followed by fileNameOf of the same path gives the
// path again.
std::string folderOf(std::string_view path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace korvat
