// Folder operations on the real file system, shared by every platform.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

namespace korvat {

std::string Platform::currentDir() {
  std::string buf(4096, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
    // ERANGE means the buffer was too small: it doubles, 4096 to 8192, and the call is repeated.
    // Any other error gives an empty string.
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
}

bool Platform::dirExists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a folder counts as one.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status Platform::makeDir(const std::string& path) {
  if (path.empty()) return Status::ofSystemError(ENOENT);
  // errno is read only after a failure, since a successful call need not reset it.
  return Status::ofSystemError(::mkdir(path.c_str(), 0777) == 0 ? 0 : errno);
}

Status Platform::changeDir(const std::string& path) {
  if (path.empty()) return Status::ofSystemError(ENOENT);
  return Status::ofSystemError(::chdir(path.c_str()) == 0 ? 0 : errno);
}

}  // namespace korvat
