// The system's error numbers as reasons, and the one rule that lets a run
// leave the suite's own folders.
#include "platform/status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "support/real_platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

TEST(Status, TheSystemsNumbersBecomeReasonsAndKeepTheirText) {
  struct Case {
    int code;
    Reason reason;
    bool denied;  // this user may not write there
  };
  const Case cases[] = {
      {EACCES, Reason::PermissionDenied, true},  {EPERM, Reason::PermissionDenied, true},
      {EROFS, Reason::ReadOnly, true},           {EEXIST, Reason::Exists, false},
      {ENOENT, Reason::NotFound, false},         {ENOTDIR, Reason::NotAFolder, false},
      {ENOSPC, Reason::NoSpace, false},          {EDQUOT, Reason::NoSpace, false},
      {ENAMETOOLONG, Reason::NameRefused, false}, {EINVAL, Reason::NameRefused, false},
      {EIO, Reason::Other, false},               {EMLINK, Reason::Other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.code));
    const Status status = Status::ofSystemError(c.code);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.reason(), c.reason);
    EXPECT_EQ(status.code(), c.code);
    EXPECT_EQ(status.systemText(), std::strerror(c.code));
    EXPECT_EQ(deniedToThisUser(status), c.denied);
  }
  const Status done = Status::ofSystemError(0);
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(done.code(), 0);
  EXPECT_EQ(done.systemText(), "");
  EXPECT_FALSE(deniedToThisUser(done));
  EXPECT_TRUE(Status().ok());
  // A failure the system gave no number for has no text of its own.
  EXPECT_EQ(Status::failure(Reason::Other, 0).systemText(), "");
}

// The real folder operations tell the reasons the working folder's rules
// decide on.
TEST(Status, FolderOperationsTellWhyTheyFailed) {
  testing::RealPlatform real;
  const testing::TempDir dir;
  const std::string file = dir.write("taken", "a file where a folder goes");
  EXPECT_TRUE(real.makeDir(dir.str() + "/new").ok());
  EXPECT_EQ(real.makeDir(dir.str() + "/new").reason(), Reason::Exists);
  EXPECT_EQ(real.makeDir(file).reason(), Reason::Exists);
  EXPECT_EQ(real.makeDir(file + "/below").reason(), Reason::NotAFolder);
  EXPECT_EQ(real.makeDir(dir.str() + "/missing/below").reason(), Reason::NotFound);
  EXPECT_EQ(real.makeDir("").reason(), Reason::NotFound);
  EXPECT_EQ(real.makeDir(dir.str() + "/" + std::string(300, 'n')).reason(), Reason::NameRefused);
  EXPECT_TRUE(real.writableFolder(dir.str()).ok());
  EXPECT_EQ(real.writableFolder(dir.str() + "/missing").reason(), Reason::NotFound);
  // Only changes that fail: the process keeps its current folder.
  EXPECT_EQ(real.changeDir(dir.str() + "/missing").reason(), Reason::NotFound);
  EXPECT_EQ(real.changeDir(file).reason(), Reason::NotAFolder);
  EXPECT_EQ(real.changeDir("").reason(), Reason::NotFound);
  EXPECT_TRUE(real.copyFile(file, dir.str() + "/copy").ok());
  EXPECT_EQ(real.copyFile(file, dir.str() + "/copy").reason(), Reason::Exists);
  EXPECT_EQ(real.copyFile(dir.str() + "/missing", dir.str() + "/copy2").reason(), Reason::NotFound);
}

}  // namespace
}  // namespace korvat
