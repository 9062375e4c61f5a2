// A fresh temporary folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace korvat::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file below the folder and returns its path.
  std::string write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

// Gives the process back the folder it was in when this was made: a run
// changes into its working folder.
class KeepCurrentFolder {
 public:
  KeepCurrentFolder() : saved_(std::filesystem::current_path()) {}
  ~KeepCurrentFolder() {
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
  }
  KeepCurrentFolder(const KeepCurrentFolder&) = delete;
  KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// A fresh temporary folder that is the current folder while this lives.
class InTempFolder {
 public:
  InTempFolder() { std::filesystem::current_path(dir.path()); }
  TempDir dir;

 private:
  KeepCurrentFolder keep_;  // made before the change, given back before dir goes
};

}  // namespace korvat::testing
