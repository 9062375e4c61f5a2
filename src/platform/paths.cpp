/*
 * Joins and splits path names purely as text, with "/" as the separator, without asking the file
 * system whether they exist.
 */
#include "platform/paths.h"

#include <filesystem>

namespace korvat {

bool isFolderSeparator(char c) { return c == '/'; }

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string pathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets the separator too: "roof" in "" becomes "/roof".
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string pathAgainstFolder(std::string_view folder, std::string_view path) {
  if (path.empty()) return {};
  std::filesystem::path p(path);
  // "../c" against "/a/b" becomes "/a/b/../c", then "/a/c"; against a relative folder the result
  // stays relative.
  if (p.is_relative()) p = std::filesystem::path(folder) / p;
  return p.lexically_normal().string();
}

std::string pathWithExtension(std::string_view path, std::string_view extension) {
  std::filesystem::path p(path);
  if (p.extension() == extension) return std::string(path).append(extension);
  p.replace_extension(extension);
  return p.string();
}

std::string beforeLastSlash(std::string_view path) {
  // "/roof" gives an empty string just as "roof" does; folderOf tells them apart.
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The result is a view into the caller's text, which must outlive it.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace korvat
