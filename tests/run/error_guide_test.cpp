// The guide to the error codes, docs/errors.md, read as a table of cases:
// every example structure file in it is run whole, in-process, and must give
// exactly the codes, the exit status and the lines that the guide shows, so
// that the guide cannot drift from the program.
//
// A line "Example · codes 203 215 · exit 0" (or "Example · fatal · exit 1")
// opens an example; the ```dat block after it is its structure file, and
// ```text blocks after "Listing:", "Listing (Romanian):", "Console:" or
// "Standard error:" hold lines that must appear there in order. The last
// section of the guide describes the fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/error_register.h"
#include "model/model_check.h"
#include "run/run.h"
#include "support/fake_platform.h"
#include "support/strings.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::readFile;
using testing::replaceAll;
using testing::TempDir;

// Every code the program can report: check 1's types and the codes of the
// register's slots (the reader's, the checks' and the topology check's).
const std::set<int> kProgramCodes = [] {
  std::set<int> codes;
  for (const Check1TypeInfo& type : kCheck1Types) codes.insert(type.code);
  for (const ErrorSlotInfo& slot : kErrorSlotTable) codes.insert(slot.code);
  return codes;
}();

// The folder the guide's runs were started in, as its reports show it.
constexpr std::string_view kShownStartFolder = "/home/ana/trusses";
constexpr std::string_view kFieldSeparator = " \xC2\xB7 ";  // " · "
constexpr std::string_view kMarker = "Example \xC2\xB7 ";

enum class Where { ListingEnglish, ListingRomanian, Console, StandardError };

const std::map<std::string, Where, std::less<>> kLabels = {
    {"Listing:", Where::ListingEnglish},
    {"Listing (Romanian):", Where::ListingRomanian},
    {"Console:", Where::Console},
    {"Standard error:", Where::StandardError},
};

// What the test prepares before a run, by the words of the guide.
enum class Setup { None, ModelsFolder, UnreadableInput, ReadOnlyWorkingFolder, WorkIsAFile };

const std::map<std::string, Setup, std::less<>> kSetups = {
    {"the folder models exists", Setup::ModelsFolder},
    {"model.dat cannot be read by its user", Setup::UnreadableInput},
    {"the working folder is read-only", Setup::ReadOnlyWorkingFolder},
    {"the suite's work folder is a file", Setup::WorkIsAFile},
};

struct Shown {
  Where where;
  int line;  // of the block in the guide
  std::vector<std::string> lines;
};

struct Example {
  int line = 0;  // of the marker in the guide
  bool fatal = false;
  bool hasCodes = false;
  std::set<int> codes;
  bool hasModelCheck = false;
  std::set<std::string> modelChecks;  // the kinds of model-check warnings it gives
  int exit = -1;
  bool definesSmallTruss = false;
  bool onSmallTruss = false;
  std::vector<std::string> command;  // the arguments; empty: the default command
  Setup setup = Setup::None;
  std::optional<std::string> file;
  std::vector<Shown> shown;

  bool shows(Where w) const {
    return std::any_of(shown.begin(), shown.end(), [w](const Shown& s) { return s.where == w; });
  }
};

struct Guide {
  std::vector<Example> examples;
  std::string smallTruss;
  std::vector<std::string> problems;  // "line N: ..."
};

std::string rightTrimmed(std::string_view s) {
  std::size_t end = s.find_last_not_of(" \t\r");
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> splitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    std::size_t next = text.find(separator, at);
    parts.emplace_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + separator.size();
  }
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// One field of a marker line; false when it is not a field the test knows.
bool takeField(Example& e, const std::string& field) {
  const std::vector<std::string> w = words(field);
  if (w.empty()) return false;
  if (field == "the small truss") {
    e.definesSmallTruss = true;
  } else if (field == "on the small truss") {
    e.onSmallTruss = true;
  } else if (field == "fatal") {
    e.fatal = true;
  } else if (w[0] == "codes" && w.size() > 1) {
    e.hasCodes = true;
    if (w.size() == 2 && w[1] == "none") return true;
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (w[i].find_first_not_of("0123456789") != std::string::npos) return false;
      e.codes.insert(std::stoi(w[i]));
    }
  } else if (w.size() > 2 && w[0] == "model" && w[1] == "check") {
    e.hasModelCheck = true;
    if (w.size() == 3 && w[2] == "none") return true;
    for (std::size_t i = 2; i < w.size(); ++i) {
      if (std::find(kModelCheckNames.begin(), kModelCheckNames.end(), w[i]) == kModelCheckNames.end()) return false;
      e.modelChecks.insert(w[i]);
    }
  } else if (w[0] == "exit" && w.size() == 2 && (w[1] == "0" || w[1] == "1" || w[1] == "2")) {
    e.exit = std::stoi(w[1]);
  } else if (w[0] == "command" && w.size() > 1 && w[1] == "korvat-input") {
    e.command.assign(w.begin() + 2, w.end());
  } else if (w[0] == "setup") {
    auto found = kSetups.find(field.substr(std::string_view("setup ").size()));
    if (found == kSetups.end()) return false;
    e.setup = found->second;
  } else {
    return false;
  }
  return true;
}

// The checks a marker must pass whatever the run gives.
void checkExample(const Example& e, std::vector<std::string>& problems) {
  auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(e.line) + ": " + what); };
  if (e.exit < 0) problem("the example names no exit status");
  if (e.fatal == e.hasCodes) problem("an example is either fatal or names its codes");
  if (e.fatal && e.exit != 1) problem("a fatal error ends with exit status 1");
  if (e.hasCodes && e.exit == 1) problem("exit status 1 is for fatal errors");
  if (e.fatal && !e.shows(Where::StandardError)) problem("a fatal example shows its standard error");
  if (!e.command.empty() && (e.shows(Where::ListingEnglish) || e.shows(Where::ListingRomanian)))
    problem("listing lines are checked only for runs with the default command");
  if (e.file && e.onSmallTruss) problem("an example on the small truss has no file of its own");
  const bool namesModel =
      e.command.empty() || std::find(e.command.begin(), e.command.end(), "model.dat") != e.command.end();
  if (namesModel && !e.file && !e.onSmallTruss) problem("the example runs model.dat but gives no file");
}

Guide readGuide(const fs::path& path) {
  Guide g;
  if (!fs::exists(path)) {
    g.problems.push_back(path.string() + " does not exist");
    return g;
  }
  const std::vector<std::string> lines = splitLines(readFile(path));
  bool inExample = false;  // the last example is open: no heading since its marker
  std::string lastText;    // the last nonblank line outside a block
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    const std::string line = rightTrimmed(lines[i]);
    auto problem = [&](const std::string& what) { g.problems.push_back("line " + std::to_string(lineNo) + ": " + what); };

    if (startsWith(line, "```")) {
      const std::string info = line.substr(3);
      std::string body;
      std::vector<std::string> blockLines;
      std::size_t j = i + 1;
      for (; j < lines.size() && !startsWith(lines[j], "```"); ++j) {
        body += lines[j] + "\n";
        blockLines.push_back(rightTrimmed(lines[j]));
      }
      if (j == lines.size()) problem("a block is not closed");
      i = j;
      const auto label = kLabels.find(lastText);
      if (info == "dat") {
        if (!inExample || !startsWith(lastText, kMarker))
          problem("a structure file without its \"Example ·\" line right before it");
        else
          g.examples.back().file = body;
      } else if (info == "text" && inExample) {
        if (label == kLabels.end())
          problem("a text block of an example without \"Listing:\", \"Console:\" or \"Standard error:\" before it");
        else
          g.examples.back().shown.push_back({label->second, lineNo, blockLines});
      } else if (label != kLabels.end()) {
        problem("\"" + lastText + "\" outside an example");
      }
      lastText.clear();
      continue;
    }
    if (line.empty()) continue;
    lastText = line;
    if (startsWith(line, "#")) {
      inExample = false;
    } else if (startsWith(line, kMarker)) {
      inExample = true;
      Example& e = g.examples.emplace_back();
      e.line = lineNo;
      for (const std::string& field : splitOn(line.substr(kMarker.size()), kFieldSeparator))
        if (!takeField(e, field)) problem("unknown field \"" + field + "\"");
    }
  }

  int smallTrusses = 0;
  for (const Example& e : g.examples) {
    checkExample(e, g.problems);
    if (e.definesSmallTruss && e.file) {
      ++smallTrusses;
      g.smallTruss = *e.file;
    }
  }
  if (smallTrusses != 1) g.problems.push_back("the small truss must be given once, with its file");
  return g;
}

const Guide& guide() {
  static const Guide g = readGuide(fs::path(KORVAT_SOURCE_DIR) / "docs" / "errors.md");
  return g;
}

// --- what a run shows --------------------------------------------------------

struct Evidence {
  std::set<int> codes;
  int repeatedDeclarations = 0;
};

// The codes a listing shows: the check-1 type lines and the register lines
// ("** ERROR TYPE nnn"), the heading of type 17 (which has no type line),
// and for the slots without a line of their own (215 to 217) the messages
// that go with them. Both languages.
Evidence codesInListing(const std::string& listing) {
  static const std::regex typeLine(R"(^\*\* (ERROR TYPE|EROARE TIP) +([0-9]+) (IN DATA: |IN DATELE: |- ))");
  Evidence ev;
  for (const std::string& line : splitLines(listing)) {
    std::smatch m;
    if (std::regex_search(line, m, typeLine)) ev.codes.insert(std::stoi(m[2]));
    if (startsWith(line, "* Errors in Elastic Supports specification.") ||
        startsWith(line, "* Erori in specificarea Reazemelor Elastice."))
      ev.codes.insert(17);
    // The topology table's count of elements declared without error: only
    // written when it differs from NEL.
    if (startsWith(line, "** ERROR: Topology has been read with no error for ") ||
        startsWith(line, "** EROARE: S-a citit topologia fara erori pentru "))
      ev.codes.insert(215);
    if (line.find(": End Nodes <=0.") != std::string::npos || line.find(": Noduri de capat <= 0.") != std::string::npos)
      ev.codes.insert(216);
    if (line.find(": End Nodes > No. of Nodes.") != std::string::npos ||
        line.find(": Noduri de capat > Nr. nodurilor.") != std::string::npos)
      ev.codes.insert(217);
    if (startsWith(line, "** ERROR: Topology: Multiple Declaration for Element ") ||
        startsWith(line, "** EROARE: Topologie: Declaratii multiple pentru elementul "))
      ++ev.repeatedDeclarations;
  }
  return ev;
}

// Diagnostics on standard error in the form compilers use,
// "model.dat:12: error 203: node 2 has no coordinates", or the notes under a
// read slip that count the errors following from it,
// "model.dat:12: note 203: 2 errors of this code follow from it ...": the
// codes they name, each with the file it names.
std::vector<std::pair<std::string, int>> diagnosedCodes(const std::string& err) {
  static const std::regex diagnostic(R"(^(.+):([0-9]+): (?:error|note) ([0-9]+): )");
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& line : splitLines(err)) {
    std::smatch m;
    if (std::regex_search(line, m, diagnostic)) out.emplace_back(m[1], std::stoi(m[3]));
  }
  return out;
}

// The kinds of the model-check warnings on standard error, each named at the
// end of its line: "model.dat:17: warning: ... [model-check: twice]".
std::set<std::string> modelCheckKinds(const std::string& err) {
  static const std::regex warning(R"(: warning: .*\[model-check: ([a-z-]+)\]$)");
  std::set<std::string> kinds;
  for (const std::string& line : splitLines(err)) {
    std::smatch m;
    if (std::regex_search(line, m, warning)) kinds.insert(m[1]);
  }
  return kinds;
}

// The error total of the last status line of kor32.pst; nullopt when there
// is none.
std::optional<int> statusTotal(const fs::path& kor32) {
  static const std::regex statusLine(R"(^ *(-?[0-9]+) +INPUT$)");
  std::optional<int> total;
  if (!fs::exists(kor32)) return total;
  for (const std::string& line : splitLines(readFile(kor32))) {
    std::smatch m;
    if (std::regex_match(line, m, statusLine)) total = std::stoi(m[1]);
  }
  return total;
}

// The lines of `expected` (blank ones left out) must appear in `actual` in
// the same order, trailing blanks aside. Returns the first one missing.
std::optional<std::string> firstMissing(const std::vector<std::string>& expected, const std::string& actual) {
  const std::vector<std::string> lines = splitLines(actual);
  std::size_t at = 0;
  for (const std::string& want : expected) {
    if (want.empty()) continue;
    while (at < lines.size() && rightTrimmed(lines[at]) != want) ++at;
    if (at == lines.size()) return want;
    ++at;
  }
  return std::nullopt;
}

// --- running an example ------------------------------------------------------

struct RunResult {
  int status = -1;
  std::string out, err;
  std::string listing;  // model.rez of a run with the default command
  std::optional<int> total;
  std::string skipped;  // why the machine did not let the run be made
};

// The folders of a run: the start folder holds model.dat (and the listing
// of the default command); the suite folder korvat/ beside it holds the
// program in bin/ and the working folders in work/.
struct RunFolders {
  fs::path start, suite;
  fs::path program() const { return suite / "bin" / "korvat-input"; }
  fs::path workingFolder(const std::string& base) const { return suite / "work" / base; }
};

// The files a run writes in its working folder, each refused when the
// folder is read-only.
constexpr const char* kWorkingFolderFiles[] = {"LAST_RUN.DAT", "x0.UNF",    "nei.UNF",
                                               "teta.UNF",     "COMKOR.DAT", "kor32.pst"};

RunResult runExample(const Example& e, const std::string& file, bool romanian) {
  TempDir tmp;
  const RunFolders f{tmp.path(), tmp.path() / "korvat"};
  fs::create_directories(f.suite / "bin");
  if (!file.empty()) tmp.write("model.dat", file);

  FakePlatform p;
  p.current = f.start.string();
  p.program = f.program().string();
  p.args = e.command.empty() ? std::vector<std::string>{"model.dat", "model.rez", "complete",
                                                         romanian ? "romanian" : "english"}
                             : e.command;

  // What the system refuses an ordinary user (a file without read
  // permission, a read-only folder) is refused by the platform double, as
  // the system would refuse it, whoever runs the test.
  using At = testing::FileFault::At;
  switch (e.setup) {
    case Setup::None:
      break;
    case Setup::ModelsFolder:
      fs::create_directories(f.start / "models");
      break;
    case Setup::UnreadableInput:
      p.faults.push_back({(f.start / "model.dat").string(), At::Open, 0, EACCES});
      break;
    case Setup::ReadOnlyWorkingFolder:
      fs::create_directories(f.workingFolder("model"));
      for (const char* name : kWorkingFolderFiles)
        p.faults.push_back({(f.workingFolder("model") / name).string(), At::Open, 0, EACCES});
      break;
    case Setup::WorkIsAFile:
      tmp.write("korvat/work", "not a folder\n");
      break;
  }

  RunResult r;
  r.status = runProgram(p);
  r.out = p.out.text;
  r.err = p.err.text;
  const std::string start = f.start.string();
  r.out = replaceAll(r.out, start, kShownStartFolder);
  r.err = replaceAll(r.err, start, kShownStartFolder);
  if (e.command.empty() && fs::is_regular_file(f.start / "model.rez")) r.listing = readFile(f.start / "model.rez");
  r.total = statusTotal(f.workingFolder("model") / "kor32.pst");
  return r;
}

std::string setOf(const std::set<int>& codes) {
  if (codes.empty()) return "none";
  std::string s;
  for (int c : codes) s += (s.empty() ? "" : " ") + std::to_string(c);
  return s;
}

// One run of an example against everything the guide claims for it.
void checkRun(const Example& e, const RunResult& r, bool romanian) {
  SCOPED_TRACE(romanian ? "Romanian run" : "English run");
  if (!r.skipped.empty()) {
    std::cout << "[   NOTE   ] docs/errors.md:" << e.line << " not run: " << r.skipped << "\n";
    return;
  }
  EXPECT_EQ(r.status, e.exit) << "standard error:\n" << r.err;

  const Evidence ev = codesInListing(r.listing);
  EXPECT_EQ(setOf(ev.codes), setOf(e.codes)) << "the codes the listing shows";
  if (!e.fatal) {
    // The error total counts kinds of error, plus every repeated element
    // declaration.
    const int expected = static_cast<int>(e.codes.size()) + ev.repeatedDeclarations;
    EXPECT_EQ(r.total, std::optional<int>(expected)) << "the error total in kor32.pst";
  }

  // Diagnostics on standard error ("model.dat:12: error 203: ...") name the
  // file as it was given and only codes the example claims. While the
  // program writes none for some counted errors, kEveryCodeDiagnosed stays
  // false; once every counted error has its diagnostic, set it to true so
  // that each claimed code must be named too.
  constexpr bool kEveryCodeDiagnosed = true;
  std::set<int> diagnosed;
  for (const auto& [file, code] : diagnosedCodes(r.err)) {
    EXPECT_EQ(file, e.command.empty() ? "model.dat" : e.command.front()) << "diagnostic for code " << code;
    EXPECT_TRUE(e.codes.count(code)) << "a diagnostic names code " << code << ", which the example does not give";
    diagnosed.insert(code);
  }
  if (kEveryCodeDiagnosed && !e.fatal) {
    EXPECT_EQ(setOf(diagnosed), setOf(e.codes)) << "codes named on standard error";
  }

  // The model check's warnings: all the kinds the example names and no other.
  if (e.hasModelCheck) {
    std::string want, got;
    for (const std::string& k : e.modelChecks) want += (want.empty() ? "" : " ") + k;
    for (const std::string& k : modelCheckKinds(r.err)) got += (got.empty() ? "" : " ") + k;
    EXPECT_EQ(got, want) << "the kinds of model-check warnings on standard error:\n" << r.err;
  }

  for (const Shown& s : e.shown) {
    const std::string* text = nullptr;
    switch (s.where) {
      case Where::ListingEnglish:
        if (!romanian) text = &r.listing;
        break;
      case Where::ListingRomanian:
        if (romanian) text = &r.listing;
        break;
      case Where::Console:
        if (!romanian) text = &r.out;
        break;
      case Where::StandardError:
        if (!romanian) text = &r.err;
        break;
    }
    if (!text) continue;
    const std::optional<std::string> missing = firstMissing(s.lines, *text);
    EXPECT_FALSE(missing) << "the block at line " << s.line << " shows \"" << missing.value_or("")
                          << "\", which the run did not write there (in that order):\n"
                          << *text;
  }
}

TEST(ErrorGuide, ExamplesAreWellFormedAndCoverEveryCode) {
  const Guide& g = guide();
  for (const std::string& problem : g.problems) ADD_FAILURE() << "docs/errors.md " << problem;
  ASSERT_FALSE(g.examples.empty()) << "docs/errors.md holds no example";

  std::set<int> claimed;
  std::set<std::string> checked;
  bool fatal = false;
  for (const Example& e : g.examples) {
    claimed.insert(e.codes.begin(), e.codes.end());
    checked.insert(e.modelChecks.begin(), e.modelChecks.end());
    fatal = fatal || e.fatal;
  }
  for (std::string_view kind : kModelCheckNames)
    EXPECT_TRUE(checked.count(std::string(kind))) << "no example gives the model-check warning " << kind;
  for (int code : kProgramCodes) EXPECT_TRUE(claimed.count(code)) << "no example gives code " << code;
  for (int code : claimed) EXPECT_TRUE(kProgramCodes.count(code)) << "the program has no code " << code;
  EXPECT_TRUE(fatal) << "no example of a fatal error";
}

TEST(ErrorGuide, EveryExampleGivesExactlyWhatTheGuideShows) {
  const Guide& g = guide();
  for (const Example& e : g.examples) {
    SCOPED_TRACE("docs/errors.md:" + std::to_string(e.line));
    const std::string file = e.file ? *e.file : e.onSmallTruss ? g.smallTruss : std::string();
    checkRun(e, runExample(e, file, false), false);
    if (e.shows(Where::ListingRomanian)) checkRun(e, runExample(e, file, true), true);
  }
}

}  // namespace
}  // namespace korvat
