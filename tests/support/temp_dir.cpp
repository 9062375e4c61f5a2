/*
 * Makes a folder of its own under the system's temporary directory, keeps its canonical path, and
 * deletes the whole tree when the object goes. Files are written and read in binary, so line ends
 * pass unchanged on Windows too.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korvat::testing {

#if defined(_WIN32)
// Windows has no mkdtemp: a name of its own, made or tried again.
TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto name = "korvat-test-" + std::to_string(random()) + std::to_string(attempt);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    // False for a folder that already exists as well, so a name already taken leads to another
    // attempt and not to a shared folder.
    if (std::filesystem::create_directory(folder, ec)) {
      path_ = std::filesystem::canonical(folder);
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}
#else
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvat-test-XXXXXX").string();
  // mkdtemp puts the chosen name over the X's in place, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = std::filesystem::canonical(pattern);
}
#endif

TempDir::~TempDir() {
  std::error_code ec;
  // With the error code, a failed removal is ignored and does not throw out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
  return p.string();
}

std::string TempDir::read(const std::string& name) const { return readFile(path_ / name); }

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace korvat::testing
