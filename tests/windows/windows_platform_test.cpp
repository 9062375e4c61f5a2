// The Windows side of the platform, run under Wine: path names with drive
// letters, shares and "\", the code page of the suite's files, the system's
// error codes as reasons, and the line ends of text files and streams.
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/line_sink.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/windows_platform.h"
#include "platform/windows_text.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

TEST(WindowsPaths, MadeAbsoluteAgainstTheFolderAndItsDrive) {
  struct Case {
    const char* folder;
    const char* path;
    const char* absolute;
  };
  const Case cases[] = {
      {"C:\\suite\\bin", "roof.dat", "C:\\suite\\bin\\roof.dat"},
      {"C:\\suite\\bin", "..\\Dat\\.\\roof.dat", "C:\\suite\\Dat\\roof.dat"},
      {"C:\\suite\\bin", "../Dat/roof.dat", "C:\\suite\\Dat\\roof.dat"},  // "/" read as "\"
      {"C:\\suite\\bin", "D:\\models\\\\roof.dat", "D:\\models\\roof.dat"},
      {"C:\\suite\\bin", "d:\\models\\roof.dat", "D:\\models\\roof.dat"},
      {"C:\\suite\\bin", "\\models\\roof.dat", "C:\\models\\roof.dat"},  // rooted on the folder's drive
      {"C:\\suite\\bin", "C:roof.dat", "C:\\suite\\bin\\roof.dat"},      // the drive's current folder
      {"C:\\suite\\bin", "..\\..\\..\\roof.dat", "C:\\roof.dat"},        // never above the root
      {"C:\\", "work", "C:\\work"},
      {"\\\\server\\share\\jobs", "roof.dat", "\\\\server\\share\\jobs\\roof.dat"},
      {"\\\\server\\share\\jobs", "\\roof.dat", "\\\\server\\share\\roof.dat"},
      {"C:\\suite", "jobs\\roof\\", "C:\\suite\\jobs\\roof\\"},  // a final separator kept
      {"C:\\suite", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pathAgainstFolder(c.folder, c.path), c.absolute) << c.folder << " + " << c.path;
}

TEST(WindowsPaths, PartsAndJoins) {
  EXPECT_EQ(pathInFolder("C:\\suite", "work"), "C:\\suite\\work");
  EXPECT_EQ(pathInFolder("C:\\suite\\", "work"), "C:\\suite\\work");
  EXPECT_EQ(pathInFolder("", "work"), "\\work");  // a program at the root of a drive
  EXPECT_EQ(beforeLastSlash("C:\\suite\\bin\\korvat-input.exe"), "C:\\suite\\bin");
  EXPECT_EQ(beforeLastSlash("C:\\korvat-input.exe"), "C:");
  EXPECT_EQ(folderOf("C:\\jobs\\roof\\anything.txt"), "C:\\jobs\\roof\\");
  EXPECT_EQ(fileNameOf("C:\\jobs/roof.dat"), "roof.dat");
  EXPECT_EQ(pathWithExtension("C:\\jobs.v2\\roof.rez", ".svg"), "C:\\jobs.v2\\roof.svg");
  EXPECT_EQ(pathWithExtension("C:\\jobs.v2\\listing", ".svg"), "C:\\jobs.v2\\listing.svg");
  EXPECT_EQ(pathWithExtension("C:\\jobs\\roof.svg", ".svg"), "C:\\jobs\\roof.svg.svg");
  for (const char* absolute : {"C:\\x", "c:/x", "\\\\server\\share"}) EXPECT_TRUE(isAbsolutePath(absolute)) << absolute;
  for (const char* relative : {"x", "\\x", "C:x", ""}) EXPECT_FALSE(isAbsolutePath(relative)) << relative;
}

TEST(WindowsText, UnicodeRoundTripAndTheCodePageOfTheSuitesFiles) {
  const std::string folder = "C:\\lucr\xc4\x83ri\\\xe6\xa8\xa1\xe5\x9e\x8b";  // "lucrări", two CJK characters
  EXPECT_EQ(utf8Of(wideOf(folder)), folder);
  // Windows-1252: "é" has a form, "ă" and CJK do not (never a '?' or a
  // best fit in their place).
  EXPECT_EQ(inCodePage("C:\\caf\xc3\xa9", 1252), std::optional<std::string>("C:\\caf\xe9"));
  EXPECT_EQ(inCodePage("C:\\lucr\xc4\x83ri", 1252), std::nullopt);
  EXPECT_EQ(inCodePage(folder, 1252), std::nullopt);
  EXPECT_EQ(inCodePage("C:\\bad\xff", 1252), std::nullopt);  // not UTF-8 at all
  EXPECT_EQ(inCodePage("C:\\plain", 1252), std::optional<std::string>("C:\\plain"));
  EXPECT_EQ(inCodePage(folder, CP_UTF8), std::optional<std::string>(folder));
}

TEST(WindowsText, SystemErrorsAreToldByTheirReasons) {
  struct Case {
    DWORD code;
    int reason;
  };
  const Case cases[] = {
      {ERROR_SUCCESS, 0},          {ERROR_PATH_NOT_FOUND, ENOENT}, {ERROR_FILE_NOT_FOUND, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES}, {ERROR_ALREADY_EXISTS, EEXIST}, {ERROR_DISK_FULL, ENOSPC},
      {ERROR_WRITE_PROTECT, EROFS},  {ERROR_DIRECTORY, ENOTDIR},     {ERROR_GEN_FAILURE, EIO},
  };
  for (const Case& c : cases) EXPECT_EQ(errnoOfWindowsError(c.code), c.reason) << c.code;
}

TEST(WindowsFiles, FolderFailuresGiveTheirReasons) {
  testing::TempDir dir;
  const std::string file = dir.write("a file", "");
  int error = 0;
  EXPECT_FALSE(Platform::active().makeDir(pathInFolder(dir.str(), "missing\\below"), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(Platform::active().makeDir(file, &error));
  EXPECT_EQ(error, EEXIST);
  EXPECT_TRUE(Platform::active().makeDir(pathInFolder(dir.str(), "lucr\xc4\x83ri"), &error));
  EXPECT_TRUE(Platform::active().dirExists(pathInFolder(dir.str(), "lucr\xc4\x83ri")));
  EXPECT_EQ(Platform::active().writableFolder(dir.str()), 0);
}

// Files whose folders and names have any characters, through the wide API:
// written, read whole, listed, looked at and told apart.
TEST(WindowsFiles, NamesWithAnyCharacters) {
  testing::TempDir dir;
  Platform& system = Platform::active();
  const std::string folder = pathInFolder(dir.str(), "lucr\xc4\x83ri \xe6\xa8\xa1\xe5\x9e\x8b");
  ASSERT_TRUE(system.makeDir(folder));
  const std::string file = pathInFolder(folder, "acoperi\xc8\x99.dat");
  {
    OpenedFile opened = system.openFile(file, FileMode::Replace);
    ASSERT_NE(opened.file, nullptr) << opened.error;
    ASSERT_EQ(opened.file->write("12 3\n", 5), 0);
    closeChecked(opened.file, file);
  }
  const LoadedFile loaded = system.readWholeFile(file);
  ASSERT_EQ(loaded.failure, LoadedFile::Failure::None);
  EXPECT_EQ(std::string(loaded.bytes.get(), loaded.size), "12 3\n");
  EXPECT_EQ(system.filesIn(folder), std::optional<std::vector<std::string>>({"acoperi\xc8\x99.dat"}));
  const PathState state = system.pathState(file);
  EXPECT_TRUE(state.found);
  EXPECT_FALSE(state.folder);
  EXPECT_EQ(state.error, 0);
  EXPECT_TRUE(system.pathState(folder).folder);
  EXPECT_EQ(system.pathState(pathInFolder(folder, "missing.dat")).error, ENOENT);
  std::string other = file;
  for (char& c : other)
    if (c == '\\') c = '/';
  EXPECT_TRUE(system.sameFile(file, other));
  EXPECT_FALSE(system.sameFile(file, folder));
  EXPECT_EQ(system.readWholeFile(pathInFolder(folder, "missing.dat")).failure, LoadedFile::Failure::CannotOpen);
}

// Text files end their lines with CR LF; the drawing's files keep LF.
TEST(WindowsFiles, TextFilesEndTheirLinesWithCrLf) {
  testing::TempDir dir;
  for (const LineEnd end : {LineEnd::Text, LineEnd::Lf}) {
    const std::string path = pathInFolder(dir.str(), end == LineEnd::Text ? "out.rez" : "out.svg");
    FileSink sink(path, FileSink::Mode::Replace, end);
    sink.writeLine("first");
    sink.writeLine("");
    sink.writeBytes("bytes\n");
    sink.writeLine(std::string(std::size_t{1} << 20, 'x'));  // longer than the buffer
    sink.close();
    const std::string eol = end == LineEnd::Text ? "\r\n" : "\n";
    EXPECT_EQ(dir.read(std::string(fileNameOf(path))),
              "first" + eol + eol + "bytes\n" + std::string(std::size_t{1} << 20, 'x') + eol);
  }
}

// A redirected stream gets the program's bytes, with CR LF line ends also
// inside the lines handed over at once (the diagnostics).
TEST(WindowsStreams, RedirectedStreamGetsItsBytesWithCrLf) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    WindowsStreamSink sink(file, STD_INPUT_HANDLE, "test stream");  // standard input is no console here
    ASSERT_FALSE(sink.isConsole());
    sink.writeLine("title \xe9");
    sink.writeLine("a:1: error\na:2: note");
    sink.writeBytes("end\n");
  }
  std::fflush(file);
  std::rewind(file);
  std::string got(256, '\0');
  got.resize(std::fread(got.data(), 1, got.size(), file));
  std::fclose(file);
  EXPECT_EQ(got, "title \xe9\r\na:1: error\r\na:2: note\r\nend\r\n");
}

}  // namespace
}  // namespace korvat
