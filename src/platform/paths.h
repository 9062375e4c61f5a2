// Path names as the run uses them: the system's separator between folder
// and name, absolute names cleared of ".", ".." and repeated separators
// without following links. paths.cpp holds the POSIX forms,
// windows_paths.cpp the Windows ones (drive letters, \\server\share).
#pragma once

#include <string>
#include <string_view>

namespace korvat {

// The separator the system writes between a folder and a name: "/", or "\"
// on Windows (where "/" is read as one too).
#if defined(_WIN32)
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// A character that separates a folder from a name.
bool isFolderSeparator(char c);

// An absolute name: from the root folder ("/..."), or on Windows from a
// drive's root ("C:\...") or a share ("\\server\share\...").
bool isAbsolutePath(std::string_view path);

// `name` inside `folder`: one separator between them.
std::string pathInFolder(std::string_view folder, std::string_view name);

// `path` taken against `folder` when it is relative, then lexically
// normalised. An empty path stays empty.
std::string pathAgainstFolder(std::string_view folder, std::string_view path);

// `path` with `extension` (".svg") in place of the extension of its file
// name, or with it added when the name has none ("roof.rez" gives
// "roof.svg", "listing" gives "listing.svg"); a name that already ends in
// `extension` gets it added too, so that the result never names `path`
// itself. A name's extension starts at its last "." unless that is its
// first character (".rez" has none).
std::string pathWithExtension(std::string_view path, std::string_view extension);

// The part of a path before its last "/"; empty when it holds none.
std::string beforeLastSlash(std::string_view path);

// The folder part of a path with its final "/"; empty when it holds none.
std::string folderOf(std::string_view path);

// The part of a path after its last "/".
std::string_view fileNameOf(std::string_view path);

}  // namespace korvat
