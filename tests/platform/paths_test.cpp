// Path names as the run uses them.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace korvat {
namespace {

TEST(PathAgainstFolder, MakesAbsoluteAndNormalises) {
  struct Case {
    const char* folder;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/a/b", "c.dat", "/a/b/c.dat"},
      {"/a/b/", "c.dat", "/a/b/c.dat"},
      {"/a/b", "../c.dat", "/a/c.dat"},
      {"/a/b", "/x//y/./z.dat", "/x/y/z.dat"},
      {"/a/b", "..", "/a/"},
      {"/", "../../c", "/c"},
      {"/a/b", "c/", "/a/b/c/"},
      {"/a/b", "", ""},  // no name stays no name
  };
  for (const Case& c : cases) EXPECT_EQ(pathAgainstFolder(c.folder, c.path), c.expected) << c.path;
}

// The extension of a file name starts at its last ".", unless that is the
// name's first character; the folders' names play no part.
TEST(PathWithExtension, ReplacesAddsOrNeverGivesThePathBack) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/m/roof.rez", "/m/roof.vtu"},     {"roof.rez", "roof.vtu"},
      {"/m/a.b.c", "/m/a.b.vtu"},         {"/m/roof", "/m/roof.vtu"},
      {"/m.d/roof", "/m.d/roof.vtu"},     {"/m/roof.", "/m/roof.vtu"},
      {"/m/.profile", "/m/.profile.vtu"}, {"/m/..x", "/m/..vtu"},
      {"/m/roof.vtu", "/m/roof.vtu.vtu"}, {"/m/roof.VTU", "/m/roof.vtu"},
      {"/m/", "/m/.vtu"},                 {"", ".vtu"},
  };
  for (const Case& c : cases) EXPECT_EQ(pathWithExtension(c.path, ".vtu"), c.expected) << c.path;
}

TEST(PathParts, FolderFileNameAndJoin) {
  struct Case {
    const char* path;
    const char* before;  // before the last "/"
    const char* folder;  // with its final "/"
    const char* name;
  };
  const Case cases[] = {
      {"/suite/bin/korvat-input", "/suite/bin", "/suite/bin/", "korvat-input"},
      {"/korvat-input", "", "/", "korvat-input"},
      {"korvat-input", "", "", "korvat-input"},
      {"/data/", "/data", "/data/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(beforeLastSlash(c.path), c.before) << c.path;
    EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(pathInFolder("/suite/work", "roof"), "/suite/work/roof");
  EXPECT_EQ(pathInFolder("/suite/work/", "roof"), "/suite/work/roof");
  EXPECT_EQ(pathInFolder("", "roof"), "/roof");
}

}  // namespace
}  // namespace korvat
