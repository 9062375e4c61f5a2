// The run settings: the names, list type and language taken from the command
// line (or the file picker), and the program's folders.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvat {

// Where an install keeps the suite folder. Suite: the program in <suite>/bin
// beside <suite>/Dat and <suite>/work, in a folder of its own. System: the
// program in <prefix>/bin and the examples in <prefix>/share/korvat-input/
// examples; the suite folder is the user's data folder, and nothing is ever
// written under the prefix.
enum class InstallLayout { Suite, System };

// The layout this program was built for (the build's KORVAT_INSTALL_LAYOUT).
InstallLayout builtLayout();

// The variable that names the suite folder.
inline constexpr const char* kSuiteVariable = "KORVAT_SUITE";

// The variable that sets the number of threads a run uses (1: everything on
// the main thread), and the one the tests set to cut every block and table
// into pieces of that many records or rows, whatever their size.
inline constexpr const char* kThreadsVariable = "KORVAT_THREADS";
inline constexpr const char* kPieceVariable = "KORVAT_TEST_PIECE";

// The threads of a run: KORVAT_THREADS when it is a whole number from 1 to
// 1024, else the cores the machine has (at least 1).
std::size_t threadCount(const std::optional<std::string>& variable, std::size_t cores);

// The records or rows per piece the tests force: KORVAT_TEST_PIECE when it is
// a whole number from 1 to 10^9, else 0 (the stages' own sizes).
std::size_t testPieceSize(const std::optional<std::string>& variable);

struct RunSettings {
  std::string InputFile;   // absolute, normalised
  std::string inputName;   // the input file as the user gave it (argument or picked path)
  std::string OutputFile;  // absolute, normalised
  std::string ListType;    // up to 10 characters
  std::string Language;    // up to 20 characters
  bool LangRO = true;
  bool diagnosticsJson = false;  // standard error as JSON Lines (--diagnostics=json)
  char ListKind = ' ';     // first character of ListType, ' ' when empty
  std::string Title;       // 80 characters, blank-padded
  std::string ProgDir, SuiteDir, DatDir, WorkRoot, WorkDir;
  std::string InputDir, InputBase;
  int argumentCount = 0;
  bool suiteFromVariable = false;  // SuiteDir is KORVAT_SUITE's
  std::size_t threads = 1;         // KORVAT_THREADS, or the machine's cores
  std::size_t testPiece = 0;       // KORVAT_TEST_PIECE, 0 when not set
};

// ProgDir, SuiteDir, DatDir and WorkRoot from the program's own path, each
// the folder before the last "/": a program in the root folder gives an
// empty SuiteDir and the work root "/work".
void deriveProgramFolders(RunSettings& s, const std::string& programPath);

// The suite folder named by the environment (KORVAT_SUITE) in place of the
// parent of the program's folder: DatDir, WorkRoot and the folder of
// work_dir.dat (ProgDir) all go there. `suite` is taken against the start
// folder when it is relative.
void useSuiteFolder(RunSettings& s, const std::string& suite, const std::string& startFolder);

// The user's data folder of the suite: "$XDG_DATA_HOME/korvat" when that is
// an absolute path, else "$HOME/.local/share/korvat"; empty without either.
std::string userSuiteFolder(const std::optional<std::string>& xdgDataHome, const std::optional<std::string>& home);

// The user's data folder of the suite on this platform: "korvat" in the
// folder the system gives the user for program data (Windows:
// %LOCALAPPDATA%\korvat), else as above from the environment.
std::string userSuiteFolder(Platform& platform);

// The bundled examples of an install of the given layout, from the program's
// folders: <suite>/Dat, or <prefix>/share/korvat-input/examples.
std::string examplesFolder(const RunSettings& s, InstallLayout layout);

// Takes the arguments as their number decides: one to four in order (list
// type cut to 10 characters, language to 20); five or more are not taken at
// all, so every setting stays empty. LangRO follows the language given.
void takeArguments(RunSettings& s, const std::vector<std::string>& args);

// The rest of the settings once the names are taken (from the arguments, or
// the input file from the picker): the names made absolute against the start
// folder, InputDir and InputBase, the language, the derived listing name and
// list type when fewer than two arguments were given, and ListKind.
void completeSettings(RunSettings& s, const std::string& startFolder);

// The listing name was derived from the input name (fewer than two arguments).
bool outputNameDerived(const RunSettings& s);

}  // namespace korvat
