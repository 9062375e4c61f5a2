/*
 * Fills one RunSettings in steps from the program path and the arguments, and reads numbers and
 * folders from environment values. The folders come from deriveProgramFolders, and useSuiteFolder
 * can replace them. takeArguments stores the raw arguments and their count; completeSettings needs
 * both, since the count decides which defaults apply, so it must run after it.
 */
#include "run/settings.h"

#include "platform/paths.h"

namespace korvat {

namespace {

constexpr std::size_t kListTypeWidth = 10;
constexpr std::size_t kLanguageWidth = 20;

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// InputDir (ending with the separator) and InputBase (the file name without the part
// from its last ".") of the absolute input name.
void splitInputName(RunSettings& s) {
  s.InputDir = folderOf(s.InputFile);
  const std::string_view name = fileNameOf(s.InputFile);
  // Without a dot rfind gives npos and substr keeps the whole name; "roof.v2.dat" gives "roof.v2".
  s.InputBase = std::string(name.substr(0, name.rfind('.')));
}

// A whole number from 1 to `most`, else 0.
std::size_t wholeNumber(const std::optional<std::string>& text, std::size_t most) {
  // Ten digits at most keep n within a 64-bit size_t before the range check; leading zeros count
  // towards the ten.
  if (!text || text->empty() || text->size() > 10) return 0;
  std::size_t n = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n <= most ? n : 0;
}

bool languageIsRomanian(const std::string& language) {
  // Only the first letter decides, in either case; an empty language counts as not Romanian.
  return !language.empty() && (language[0] == 'R' || language[0] == 'r');
}

}  // namespace

std::size_t threadCount(const std::optional<std::string>& variable, std::size_t cores) {
  // Zero means unset, malformed or out of range, so "2000" falls back to the cores; a core count
  // of 0 becomes 1.
  if (const std::size_t n = wholeNumber(variable, 1024); n != 0) return n;
  return cores < 1 ? 1 : cores;
}

std::size_t testPieceSize(const std::optional<std::string>& variable) { return wholeNumber(variable, 1000000000); }

bool outputNameDerived(const RunSettings& s) { return s.argumentCount < 2; }

InstallLayout builtLayout() {
#ifdef KORVAT_SYSTEM_LAYOUT
  return InstallLayout::System;
#else
  return InstallLayout::Suite;
#endif
}

std::string userSuiteFolder(const std::optional<std::string>& xdgDataHome, const std::optional<std::string>& home) {
  // A relative XDG_DATA_HOME is not valid and is ignored, as an unset one.
  if (xdgDataHome && !xdgDataHome->empty() && (*xdgDataHome)[0] == '/') return pathInFolder(*xdgDataHome, "korvat");
  if (home && !home->empty()) return pathInFolder(pathInFolder(*home, ".local/share"), "korvat");
  return {};
}

std::string userSuiteFolder(Platform& platform) {
  if (const std::optional<std::string> data = platform.userDataFolder()) return pathInFolder(*data, "korvat");
  return userSuiteFolder(platform.environment("XDG_DATA_HOME"), platform.environment("HOME"));
}

std::string examplesFolder(const RunSettings& s, InstallLayout layout) {
  if (layout == InstallLayout::Suite) return s.DatDir;
  return pathInFolder(s.SuiteDir, "share/korvat-input/examples");
}

void deriveProgramFolders(RunSettings& s, const std::string& programPath) {
  s.ProgDir = beforeLastSlash(programPath);
  // Cutting twice drops the program name, then its folder: "/opt/k/bin/prog" gives "/opt/k/bin",
  // then "/opt/k".
  s.SuiteDir = beforeLastSlash(s.ProgDir);
  s.DatDir = pathInFolder(s.SuiteDir, "Dat");
  s.WorkRoot = pathInFolder(s.SuiteDir, "work");
}

void useSuiteFolder(RunSettings& s, const std::string& suite, const std::string& startFolder) {
  std::string folder = pathAgainstFolder(startFolder, suite);
  while (folder.size() > 1 && isFolderSeparator(folder.back())) folder.pop_back();
  s.SuiteDir = folder;
  s.ProgDir = folder;
  s.suiteFromVariable = true;
  s.DatDir = pathInFolder(folder, "Dat");
  s.WorkRoot = pathInFolder(folder, "work");
}

void takeArguments(RunSettings& s, const std::vector<std::string>& args) {
  const std::size_t n = args.size();
  s.argumentCount = static_cast<int>(n);
  // The count is already stored, so five arguments leave the names empty yet derive no listing
  // name.
  if (n >= 5) return;
  if (n >= 1) s.InputFile = args[0];
  if (n >= 2) s.OutputFile = args[1];
  if (n >= 3) s.ListType = cut(args[2], kListTypeWidth);
  if (n >= 4) s.Language = cut(args[3], kLanguageWidth);
  // The language of what is told before the settings are complete.
  s.LangRO = n != 4 || languageIsRomanian(s.Language);
}

void completeSettings(RunSettings& s, const std::string& startFolder) {
  // Must precede the next step, which overwrites the name as the user gave it.
  s.inputName = s.InputFile;
  s.InputFile = pathAgainstFolder(startFolder, s.InputFile);
  s.OutputFile = pathAgainstFolder(startFolder, s.OutputFile);
  splitInputName(s);
  if (s.argumentCount < 4) s.Language = "Romanian";
  s.LangRO = languageIsRomanian(s.Language);
  if (outputNameDerived(s)) {
    // InputDir already ends with its separator, so "/d/roof.dat" gives "/d/roof.rez".
    s.OutputFile = s.InputDir + s.InputBase + ".rez";
    s.ListType = "short";
  }
  // Read after the derived list type is set, so that "short" yields 's'.
  s.ListKind = s.ListType.empty() ? ' ' : s.ListType[0];
}

}  // namespace korvat
