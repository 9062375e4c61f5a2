// The Windows side of the platform, run under Wine: path names with drive
// letters, shares and "\", the code page of the suite's files, the system's
// error codes as reasons, and the line ends of text files and streams.
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <memory>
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

// Each Windows code gives the reason the POSIX side gives for the same
// failure, so that the suite folder moves to the user's data folder for the
// same failures on both sides, and the C library's number whose text the
// messages quote.
TEST(WindowsText, SystemErrorsAreToldByTheirReasons) {
  struct Case {
    DWORD code;
    Reason reason;
    int number;
    bool denied;
  };
  const Case cases[] = {
      {ERROR_PATH_NOT_FOUND, Reason::NotFound, ENOENT, false},
      {ERROR_FILE_NOT_FOUND, Reason::NotFound, ENOENT, false},
      {ERROR_ACCESS_DENIED, Reason::PermissionDenied, EACCES, true},
      {ERROR_SHARING_VIOLATION, Reason::PermissionDenied, EACCES, true},
      {ERROR_WRITE_PROTECT, Reason::ReadOnly, EROFS, true},
      {ERROR_ALREADY_EXISTS, Reason::Exists, EEXIST, false},
      {ERROR_FILE_EXISTS, Reason::Exists, EEXIST, false},
      {ERROR_DISK_FULL, Reason::NoSpace, ENOSPC, false},
      {ERROR_HANDLE_DISK_FULL, Reason::NoSpace, ENOSPC, false},
      {ERROR_DIRECTORY, Reason::NotAFolder, ENOTDIR, false},
      {ERROR_INVALID_NAME, Reason::NameRefused, EINVAL, false},
      {ERROR_FILENAME_EXCED_RANGE, Reason::NameRefused, EINVAL, false},
      {ERROR_NOT_ENOUGH_MEMORY, Reason::Other, ENOMEM, false},
      {ERROR_GEN_FAILURE, Reason::Other, EIO, false},
  };
  for (const Case& c : cases) {
    const Status status = statusOfWindowsError(c.code);
    ASSERT_FALSE(status.ok()) << c.code;
    EXPECT_EQ(status.reason(), c.reason) << c.code;
    EXPECT_EQ(status.code(), c.number) << c.code;
    EXPECT_EQ(deniedToThisUser(status), c.denied) << c.code;
    // The same reason as the C library's number gives on its own.
    EXPECT_EQ(Status::ofSystemError(c.number).reason(), c.reason) << c.code;
    EXPECT_FALSE(status.systemText().empty()) << c.code;
  }
  EXPECT_TRUE(statusOfWindowsError(ERROR_SUCCESS).ok());
}

TEST(WindowsFiles, FolderFailuresGiveTheirReasons) {
  testing::TempDir dir;
  WindowsPlatform system;
  const std::string file = dir.write("a file", "");
  EXPECT_EQ(system.makeDir(pathInFolder(dir.str(), "missing\\below")).reason(), Reason::NotFound);
  EXPECT_EQ(system.makeDir(file).reason(), Reason::Exists);
  EXPECT_EQ(system.makeDir("").reason(), Reason::NotFound);
  EXPECT_TRUE(system.makeDir(pathInFolder(dir.str(), "lucr\xc4\x83ri")).ok());
  EXPECT_TRUE(system.dirExists(pathInFolder(dir.str(), "lucr\xc4\x83ri")));
  EXPECT_TRUE(system.writableFolder(dir.str()).ok());
  EXPECT_EQ(system.writableFolder(file).reason(), Reason::NotAFolder);
  EXPECT_EQ(system.writableFolder(pathInFolder(dir.str(), "missing")).reason(), Reason::NotFound);
  EXPECT_EQ(system.changeDir(pathInFolder(dir.str(), "missing")).reason(), Reason::NotFound);
  EXPECT_EQ(system.copyFile(file, file).reason(), Reason::Exists);
}

// Files whose folders and names have any characters, through the wide API:
// written, read whole, listed, looked at and told apart.
TEST(WindowsFiles, NamesWithAnyCharacters) {
  testing::TempDir dir;
  WindowsPlatform system;
  const std::string folder = pathInFolder(dir.str(), "lucr\xc4\x83ri \xe6\xa8\xa1\xe5\x9e\x8b");
  ASSERT_TRUE(system.makeDir(folder).ok());
  const std::string file = pathInFolder(folder, "acoperi\xc8\x99.dat");
  {
    std::unique_ptr<SystemFile> opened;
    ASSERT_TRUE(system.openFile(file, FileMode::Replace, opened).ok());
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->write("12 3\n", 5).ok());
    closeChecked(opened, file);
  }
  const LoadedFile loaded = system.readWholeFile(file);
  ASSERT_EQ(loaded.failure, LoadedFile::Failure::None);
  EXPECT_EQ(std::string(loaded.bytes.get(), loaded.size), "12 3\n");
  EXPECT_EQ(system.filesIn(folder), std::optional<std::vector<std::string>>({"acoperi\xc8\x99.dat"}));
  EXPECT_TRUE(system.readableFile(file).ok());
  EXPECT_EQ(system.readableFile(folder).reason(), Reason::IsAFolder);
  EXPECT_EQ(system.readableFile(pathInFolder(folder, "missing.dat")).reason(), Reason::NotFound);
  std::string other = file;
  for (char& c : other)
    if (c == '\\') c = '/';
  EXPECT_TRUE(system.sameFile(file, other));
  EXPECT_FALSE(system.sameFile(file, folder));
  const LoadedFile missing = system.readWholeFile(pathInFolder(folder, "missing.dat"));
  EXPECT_EQ(missing.failure, LoadedFile::Failure::CannotOpen);
  EXPECT_EQ(missing.status.reason(), Reason::NotFound);
}

// Text files end their lines with CR LF; the drawing's files keep LF.
TEST(WindowsFiles, TextFilesEndTheirLinesWithCrLf) {
  testing::TempDir dir;
  WindowsPlatform system;
  for (const LineEnd end : {LineEnd::Text, LineEnd::Lf}) {
    const std::string path = pathInFolder(dir.str(), end == LineEnd::Text ? "out.rez" : "out.svg");
    FileSink sink(system, path, FileSink::Mode::Replace, end);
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
