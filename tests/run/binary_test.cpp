// The built program run as a user runs it: exit statuses, what goes to
// standard output and standard error, relative names, a console that cannot
// be written. Standard input is never a terminal here, so nothing waits.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/three_bar_truss.h"

namespace korvat {
namespace {

using testing::readFile;
using testing::TempDir;

const std::string& kTruss = testing::kThreeBarTruss;

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in `folder` with the arguments; standard input is empty.
// `stdoutTo` sends standard output to a file instead of capturing it.
Outcome runProgram(const std::string& folder, const std::vector<std::string>& args,
                   const std::string& stdoutTo = "") {
  TempDir capture;
  const std::string outFile = capture.str() + "/out";
  const std::string errFile = capture.str() + "/err";
  std::string command = "cd " + quoted(folder) + " && " + quoted(KORVAT_PROGRAM);
  for (const std::string& a : args) command += " " + quoted(a);
  command += " </dev/null >" + quoted(stdoutTo.empty() ? outFile : stdoutTo) + " 2>" + quoted(errFile);
  Outcome o;
  int raw = std::system(command.c_str());
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = readFile(outFile);
  o.err = readFile(errFile);
  return o;
}

// Each test uses an input named after its own temporary folder, so that
// tests running side by side never share a working folder; the working
// folder is removed afterwards.
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    base = tmp.path().filename().string();
    input = tmp.write(base + ".dat", kTruss);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::path suite = std::filesystem::path(KORVAT_PROGRAM).parent_path().parent_path();
    std::filesystem::remove_all(suite / "work" / base, ec);
  }

  TempDir tmp;
  std::string base;
  std::string input;
};

TEST_F(Binary, NormalRunEndsWithStatusZero) {
  Outcome o = runProgram(tmp.str(), {input});
  EXPECT_EQ(o.status, 0) << o.err;
  // A run without errors or warnings: standard error holds the summary alone.
  EXPECT_EQ(o.err, input + ": 0 erori, 0 avertismente\n");
  EXPECT_NE(o.out.find(" **  K O R V A T  **"), std::string::npos);
  EXPECT_EQ(o.out.substr(o.out.size() - 15), "\nPress any key\n");
  EXPECT_NE(readFile(tmp.path() / (base + ".rez")).find("PRECIZARE :"), std::string::npos);
}

TEST_F(Binary, RelativeNamesAreTakenAgainstTheStartFolder) {
  std::filesystem::create_directories(tmp.path() / "out");
  Outcome o = runProgram(tmp.str(), {"./" + base + ".dat", "out/../out/listing.rez", "short", "E"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find(" * Output File (results): " + tmp.str() + "/out/listing.rez\n"), std::string::npos)
      << o.out;
  EXPECT_NE(readFile(tmp.path() / "out" / "listing.rez").find("WARNING:"), std::string::npos);
}

TEST_F(Binary, FatalErrorsEndWithStatusOneOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the error report must name
  };
  const std::string missing = tmp.str() + "/absent.dat";
  const Case cases[] = {
      {{missing}, missing},
      {{input, tmp.str() + "/no-folder/x.rez"}, tmp.str() + "/no-folder/x.rez"},
      {{input, input}, input},
      {{input, "x", "c", "ro", "five"}, "no input file given"},
  };
  for (const Case& c : cases) {
    Outcome o = runProgram(tmp.str(), c.args);
    EXPECT_EQ(o.status, 1) << c.named;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("Press any key"), std::string::npos) << c.named;
  }
  EXPECT_EQ(readFile(input), kTruss);
}

TEST_F(Binary, Check1StopEndsWithStatusTwo) {
  tmp.write(base + ".dat", "Odd MAX\n10 20 3 0 5\nEND\nEND\nm\nm2\nkN\nCOORDINATES\nEND\n");
  Outcome o = runProgram(tmp.str(), {input, tmp.str() + "/odd.rez", "s", "en"});
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.out.find(" * CHECK1: STOP"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("Press any key"), std::string::npos);
  // The message box: caption and text on standard error, no wait.
  EXPECT_NE(o.err.find("\n INPUT Message\nERRORS in input data (Geometry File).\nCheck with Output File !\n"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find("press Enter"), std::string::npos);
  const std::string listing = readFile(tmp.path() / "odd.rez");
  EXPECT_EQ(listing.substr(listing.size() - 16), " * CHECK1: STOP\n");
}

TEST_F(Binary, EndOfFileInsideABlockEndsWithStatusOne) {
  tmp.write(base + ".dat", "Cut short\n3 3 2 1 0\n1 1 1 1\n");
  Outcome o = runProgram(tmp.str(), {input});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(input), std::string::npos) << o.err;
}

TEST_F(Binary, ConsoleThatCannotBeWrittenIsAFatalError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Outcome o = runProgram(tmp.str(), {input}, "/dev/full");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("standard output"), std::string::npos) << o.err;
}

// --- the command line -----------------------------------------------------

TEST_F(Binary, HelpAndVersionPrintAndCreateNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string begins;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: korvat-input [input-file [listing-file [list-type [language]]]]\n"},
      {{"-h"}, "Usage: korvat-input"},
      {{input, "--help"}, "Usage: korvat-input"},  // anywhere among the arguments
      {{"--version"}, "korvat-input "},
  };
  for (const Case& c : cases) {
    Outcome o = runProgram(tmp.str(), c.args);
    EXPECT_EQ(o.status, 0) << c.args[0];
    EXPECT_EQ(o.out.rfind(c.begins, 0), 0u) << o.out;
    EXPECT_EQ(o.err, "");
  }
  Outcome help = runProgram(tmp.str(), {"--help"});
  for (const char* part : {"Exit status:", "KORVAT_SUITE", ".svg", "COMKOR.DAT", "work_dir.dat", "FILE:LINE"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  Outcome version = runProgram(tmp.str(), {"--version"});
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
  // Nothing was created: no listing, no working folder.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / (base + ".rez")));
  std::filesystem::path suite = std::filesystem::path(KORVAT_PROGRAM).parent_path().parent_path();
  EXPECT_FALSE(std::filesystem::exists(suite / "work" / base));
}

TEST_F(Binary, AnUnknownOptionIsAnErrorNotAFileName) {
  Outcome o = runProgram(tmp.str(), {"--frobnicate", input});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.rfind("korvat-input: error: unknown option \"--frobnicate\"\nUsage: korvat-input", 0), 0u) << o.err;
  EXPECT_EQ(o.out, "");
  std::filesystem::path suite = std::filesystem::path(KORVAT_PROGRAM).parent_path().parent_path();
  EXPECT_FALSE(std::filesystem::exists(suite / "work" / "--frobnicate"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / (base + ".rez")));

  // After "--" every argument is a name.
  tmp.write("--odd.dat", kTruss);
  Outcome named = runProgram(tmp.str(), {"--", "--odd.dat", "odd.rez", "c", "e"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "odd.rez"));
  std::filesystem::remove_all(suite / "work" / "--odd");
}

TEST_F(Binary, ASingleDashArgumentIsRefusedLikeAnUnknownOption) {
  const std::filesystem::path suite = std::filesystem::path(KORVAT_PROGRAM).parent_path().parent_path();
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-v"}, {"-v", input}, {input, "-x"}, {"-vtk", input, "a.rez"}, {"-H", input}}) {
    const std::string& option = args[0][0] == '-' ? args[0] : args[1];
    SCOPED_TRACE(option);
    Outcome o = runProgram(tmp.str(), args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.rfind("korvat-input: error: unknown option \"" + option + "\"\nUsage: korvat-input", 0), 0u)
        << o.err;
    EXPECT_EQ(o.out, "");
    // Nothing created: no working folder (neither by the option's name nor by
    // the input's), no listing.
    EXPECT_FALSE(std::filesystem::exists(suite / "work" / option));
    EXPECT_FALSE(std::filesystem::exists(suite / "work" / base));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / (base + ".rez")));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "a.rez"));
  }
  // After "--" a single-dash name is a file like any other.
  tmp.write("-v.dat", kTruss);
  Outcome named = runProgram(tmp.str(), {"--", "-v.dat", "v.rez"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "v.rez"));
  std::filesystem::remove_all(suite / "work" / "-v");
}

TEST_F(Binary, AListTypeOrLanguageThatIsNeitherWarnsAndRunsAsBefore) {
  Outcome o = runProgram(tmp.str(), {input, tmp.str() + "/a.rez", "full", "deutsch"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("korvat-input: warning: the list type \"full\" begins with neither C nor S; the listing is "
                       "short\n"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("korvat-input: warning: the language \"deutsch\" begins with neither E nor R; English is "
                       "used\n"),
            std::string::npos)
      << o.err;
  EXPECT_NE(readFile(tmp.path() / "a.rez").find("WARNING:"), std::string::npos);  // English
  Outcome plain = runProgram(tmp.str(), {input, tmp.str() + "/b.rez", "Complete", "ro"});
  EXPECT_EQ(plain.err.find("warning"), std::string::npos) << plain.err;
}

// --- folders that cannot be made -----------------------------------------

// The work root's name is taken by a file in an install the user may write:
// the question on the console, read from standard input, and never the
// user's data folder; at the end of input, status 1.
TEST_F(Binary, AWorkRootTakenByAFileIsAskedForOnTheConsole) {
  namespace fs = std::filesystem;
  const fs::path install = tmp.path() / "install";
  fs::create_directories(install / "bin");
  fs::copy_file(KORVAT_PROGRAM, install / "bin" / "korvat-input");
  tmp.write("install/work", "a file where the work root goes");
  fs::create_directories(tmp.path() / "typed");
  tmp.write("answer", (tmp.path() / "typed").string() + "\n");
  const fs::path home = tmp.path() / "home";
  const std::string& model = input;
  const std::string listing = base + ".rez";
  auto run = [&](const std::string& keyboard) {
    const std::string command = "cd " + quoted(tmp.str()) + " && env -u KORVAT_SUITE -u XDG_DATA_HOME HOME=" +
                                quoted(home.string()) + " " + quoted((install / "bin" / "korvat-input").string()) +
                                " " + quoted(model) + " " + quoted(listing) + " short english <" +
                                quoted(keyboard) + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const std::string block = " * Unable to create first Directory '\\WORK':\n " + (install / "work").string() +
                            "\n Input another working directory (full path):\n";
  EXPECT_EQ(run("/dev/null"), 1);
  const std::string out = readFile(tmp.path() / "out.txt");
  EXPECT_EQ(out.substr(out.find(" * Unable")), block) << out;
  EXPECT_NE(readFile(tmp.path() / "err.txt").find("end of input while a working folder was asked for"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(install / "bin" / "work_dir.dat"));

  EXPECT_EQ(run((tmp.path() / "answer").string()), 0) << readFile(tmp.path() / "err.txt");
  const fs::path folder = tmp.path() / "typed" / base;
  EXPECT_NE(readFile(tmp.path() / "out.txt").find(block + " Working directory: " + folder.string() + " (created)\n"),
            std::string::npos)
      << readFile(tmp.path() / "out.txt");
  EXPECT_EQ(readFile(install / "bin" / "work_dir.dat"), folder.string() + "\n");
  EXPECT_TRUE(fs::exists(folder / "COMKOR.DAT"));
  EXPECT_FALSE(fs::exists(home));
}

// --- an install that ordinary users cannot write ------------------------

// Runs a shell command as an ordinary user ("nobody") when the test runs as
// root; as that user otherwise. Empty when the user cannot be taken.
std::string asOrdinaryUser(const std::string& command) {
  if (::geteuid() != 0) return command;
  if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return {};
  return "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c " + quoted(command);
}

TEST_F(Binary, AReadOnlyInstallRunsWithTheSuiteFolderOfTheUser) {
  namespace fs = std::filesystem;
  // The install: the program in install/bin, nothing writable.
  const fs::path install = tmp.path() / "install";
  fs::create_directories(install / "bin");
  fs::create_directories(install / "Dat");
  fs::copy_file(KORVAT_PROGRAM, install / "bin" / "korvat-input");
  // The user's folder with the model, and the suite folder to use.
  const fs::path user = tmp.path() / "user";
  fs::create_directories(user);
  const std::string model = (user / "roof.dat").string();
  tmp.write("user/roof.dat", kTruss);
  fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  for (const fs::path& p : {install / "bin" / "korvat-input", install / "bin", install / "Dat", install})
    fs::permissions(p, readOnly);
  if (::geteuid() == 0) {
    for (const fs::path& p : {user, user / "roof.dat"})
      if (::chown(p.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give the user's folder to nobody";
  }
  auto run = [&](const std::string& environment) {
    const std::string command = "cd " + quoted(user.string()) + " && " + environment + " " +
                                quoted((install / "bin" / "korvat-input").string()) + " roof.dat roof.rez c e" +
                                " </dev/null >out.txt 2>err.txt";
    const std::string asUser = asOrdinaryUser(command);
    if (asUser.empty()) return -2;
    const int raw = std::system(asUser.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // Without the variable the suite folder is the user's data folder, made
  // with the examples; the reason the install's own folder refused is told.
  const int without = run("env -u KORVAT_SUITE -u XDG_DATA_HOME HOME=" + quoted(user.string()));
  if (without == -2) GTEST_SKIP() << "no way to run as an ordinary user here (setpriv missing)";
  const fs::path data = user / ".local" / "share" / "korvat";
  EXPECT_EQ(without, 0) << readFile(user / "err.txt");
  EXPECT_TRUE(fs::exists(data / "work" / "roof" / "COMKOR.DAT"));
  EXPECT_EQ(readFile(data / "work_dir.dat"), (data / "work" / "roof").string() + "\n");
  const std::string err = readFile(user / "err.txt");
  EXPECT_NE(err.find("korvat-input: warning: cannot create the folder \"" + (install / "work").string() +
                     "\": permission denied\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("KORVAT_SUITE=FOLDER"), std::string::npos) << err;
  EXPECT_NE(err.find("korvat-input: note: the suite folder \"" + data.string() + "\" is created"),
            std::string::npos)
      << err;
  EXPECT_NE(readFile(user / "out.txt").find(" Working directory: " + (data / "work" / "roof").string() + " (created)"),
            std::string::npos);
  // With it, the whole run works in the user's suite folder.
  const fs::path suite = user / "korvat";
  EXPECT_EQ(run("KORVAT_SUITE=" + quoted(suite.string())), 0) << readFile(user / "err.txt");
  EXPECT_TRUE(fs::exists(suite / "work" / "roof" / "x0.UNF"));
  EXPECT_TRUE(fs::exists(suite / "work" / "roof" / "COMKOR.DAT"));
  EXPECT_EQ(readFile(suite / "work_dir.dat"), (suite / "work" / "roof").string() + "\n");
  EXPECT_NE(readFile(user / "roof.rez").find("Execution Time"), std::string::npos);
  EXPECT_TRUE(fs::exists(user / "roof.svg"));
  // Give the tree back, so that it can be removed.
  for (const fs::path& p : {install, install / "bin", install / "Dat"})
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace korvat
