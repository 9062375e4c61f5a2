// The open-file picker on a console. It stands in for the graphical open-file
// dialog: a title, a starting folder, the filter list "Dat Files" (*.dat) and
// "Text Files" (*.txt) with the first preselected, the default extension
// ".dat", and the rule that the folder of a typed name must exist.
//
// Everything the picker shows goes to standard error, so that the console
// transcript on standard output holds only the run's own lines. One answer is
// read per prompt:
//   a number          the file of that number in the list;
//   *.dat or *.txt    lists the files of that type instead (no other
//                     pattern is taken);
//   a folder          lists that folder instead;
//   a file name       relative names are taken against the listed folder, a
//                     name without an extension gets ".dat", and a name whose
//                     folder does not exist is refused;
//   an empty line     cancels, as does the end of the input.
#include "run/picker.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "text/diagnostics.h"
#include "text/layout.h"

namespace korvat {

namespace {

struct FileFilter {
  std::string_view description;
  std::string_view pattern;    // as typed to choose it
  std::string_view extension;  // what the listed names end with
};

constexpr FileFilter kFilters[] = {
    {"Dat Files", "*.dat", ".dat"},
    {"Text Files", "*.txt", ".txt"},
};
constexpr std::string_view kDefaultExtension = ".dat";

constexpr auto kInputTitle = R"L(/,"Select Input File (.dat)")L"_layout;
constexpr auto kFolderTitle = R"L(/,"Select ANY File in ""workproblem"" directory")L"_layout;
// The same titles on the system's own dialog, where there is one.
constexpr std::string_view kInputDialogTitle = "Select Input File (.dat)";
constexpr std::string_view kFolderDialogTitle = "Select ANY File in \"workproblem\" directory";
constexpr auto kLookIn = R"L("Look in: ",A)L"_layout;
constexpr auto kNoSuchFolder = R"L("  (this folder does not exist)")L"_layout;
constexpr auto kUnreadableFolder = R"L("  (this folder cannot be read)")L"_layout;
constexpr auto kFileEntry = R"L(I5,2X,A)L"_layout;
constexpr auto kNoFiles = R"L("  (no ",A," here)")L"_layout;
constexpr auto kFileType = R"L("Files of type: ",A," (",A,")")L"_layout;
constexpr auto kOtherType = R"L("  type ",A," for ",A)L"_layout;
constexpr auto kPrompt = R"L("File: a number, a name or a path, or an empty line to cancel:")L"_layout;
constexpr auto kNoNumber = R"L("No file has the number ",A,".")L"_layout;
constexpr auto kFolderMissing = R"L("The folder does not exist: ",A)L"_layout;
constexpr auto kOnlyTwoTypes = R"L("Only *.dat and *.txt files can be listed.")L"_layout;

// One picker dialog: the folder it lists, the filter in use and the files
// of that folder that the filter lets through, sorted by name.
struct Dialog {
  Platform& platform;
  Destination err;
  const Layout<0>& title;
  std::string folder;
  std::size_t filter = 0;
  std::vector<std::string> files;
};

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Patterns match without regard to case, as on the system the suite came
// from: "ROOF.DAT" is a Dat File.
bool hasExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() &&
         equalNoCase(name.substr(name.size() - extension.size()), extension);
}

// Names of the regular files (or links to them) in `folder` that end with
// the filter's extension, sorted; nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> filesOfType(Platform& platform, const std::string& folder,
                                                    const FileFilter& filter) {
  std::optional<std::vector<std::string>> names = platform.filesIn(folder);
  if (!names) return std::nullopt;
  std::erase_if(*names, [&](const std::string& name) { return !hasExtension(name, filter.extension); });
  std::sort(names->begin(), names->end());
  return names;
}

void showFolder(Dialog& d) {
  const FileFilter& filter = kFilters[d.filter];
  write(d.err, d.title);
  write(d.err, kLookIn, {d.folder});
  d.files.clear();
  if (!d.platform.dirExists(d.folder)) {
    write(d.err, kNoSuchFolder);
  } else if (auto names = filesOfType(d.platform, d.folder, filter)) {
    d.files = std::move(*names);
    for (std::size_t i = 0; i < d.files.size(); ++i)
      write(d.err, kFileEntry, {static_cast<std::int32_t>(i + 1), d.files[i]});
    if (d.files.empty()) write(d.err, kNoFiles, {filter.pattern});
  } else {
    write(d.err, kUnreadableFolder);
  }
  write(d.err, kFileType, {filter.description, filter.pattern});
  for (std::size_t i = 0; i < std::size(kFilters); ++i)
    if (i != d.filter) write(d.err, kOtherType, {kFilters[i].pattern, kFilters[i].description});
}

// The filter whose pattern the answer is, if any.
std::optional<std::size_t> filterTyped(std::string_view answer) {
  for (std::size_t i = 0; i < std::size(kFilters); ++i)
    if (equalNoCase(answer, kFilters[i].pattern)) return i;
  return std::nullopt;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file of a typed number; nullopt when no file has it.
std::optional<std::string> fileNumbered(const Dialog& d, std::string_view digits) {
  std::size_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > d.files.size())
    return std::nullopt;
  return pathInFolder(d.folder, d.files[n - 1]);
}

// A typed file name made whole: absolute, and with the default extension
// when its name has none.
std::string typedFile(const Dialog& d, std::string_view answer) {
  std::string path = pathAgainstFolder(d.folder, answer);
  std::string_view name = fileNameOf(path);
  if (!name.empty() && name.find('.') == std::string_view::npos) path.append(kDefaultExtension);
  return path;
}

// Runs the dialog until a file is chosen (its path) or the user cancels
// (nullopt).
std::optional<std::string> openFileDialog(Platform& platform, const Layout<0>& title, const std::string& startFolder,
                                          bool json) {
  // With --diagnostics=json every line of standard error is an object, the
  // dialog's too.
  JsonLinesSink jsonLines(platform.errors());
  Dialog d{platform, Destination(json ? static_cast<LineSink&>(jsonLines) : platform.errors()), title,
           startFolder.empty() ? platform.currentDir() : pathAgainstFolder(platform.currentDir(), startFolder), 0, {}};
  bool show = true;
  for (;;) {
    if (show) showFolder(d);
    show = false;
    write(d.err, kPrompt);
    std::optional<std::string> line = platform.readLine();
    if (!line) return std::nullopt;
    std::string_view answer = trimmedAnswer(*line);
    if (answer.empty()) return std::nullopt;

    if (auto filter = filterTyped(answer)) {
      d.filter = *filter;
      show = true;
      continue;
    }
    if (answer.find_first_of("*?") != std::string_view::npos) {
      write(d.err, kOnlyTwoTypes);
      continue;
    }
    if (allDigits(answer)) {
      if (auto file = fileNumbered(d, answer)) return file;
      write(d.err, kNoNumber, {answer});
      continue;
    }
    std::string typed = pathAgainstFolder(d.folder, answer);
    if (platform.dirExists(typed)) {
      d.folder = typed;
      show = true;
      continue;
    }
    std::string file = typedFile(d, answer);
    std::string folder = folderOf(file);
    if (isFolderSeparator(file.back()) || !platform.dirExists(folder)) {
      write(d.err, kFolderMissing, {isFolderSeparator(file.back()) ? file : folder});
      continue;
    }
    return file;
  }
}

}  // namespace

std::string_view trimmedAnswer(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

namespace {

// The system's dialog, when it has one and a person is there to answer it:
// nullopt when it has none, else the chosen file or a cancel (nullopt
// inside).
std::optional<std::optional<std::string>> systemDialog(Platform& platform, std::string_view title,
                                                      const std::string& startFolder) {
  std::string chosen;
  switch (platform.openFileDialog(FileDialog{std::string(title), startFolder}, chosen)) {
    case DialogAnswer::NotOffered:
      return std::nullopt;
    case DialogAnswer::Cancelled:
      return std::optional<std::string>();
    case DialogAnswer::Chosen:
      break;
  }
  return std::optional<std::string>(pathAgainstFolder(platform.currentDir(), chosen));
}

}  // namespace

Pick chooseInputFile(Platform& platform, const std::string& datDir, std::string& path, bool json) {
  std::optional<std::string> file;
  if (auto answered = systemDialog(platform, kInputDialogTitle, datDir))
    file = std::move(*answered);
  else
    file = openFileDialog(platform, kInputTitle, datDir, json);
  if (!file) return Pick::Cancelled;
  path = std::move(*file);
  return Pick::Chosen;
}

Pick chooseWorkingFolder(Platform& platform, std::string& folder, std::string& chosen, bool json) {
  std::optional<std::string> file;
  if (auto answered = systemDialog(platform, kFolderDialogTitle, folder))
    file = std::move(*answered);
  else
    file = openFileDialog(platform, kFolderTitle, folder, json);
  if (!file) return Pick::Cancelled;
  folder = folderOf(*file);
  chosen = std::move(*file);
  return Pick::Chosen;
}

}  // namespace korvat
