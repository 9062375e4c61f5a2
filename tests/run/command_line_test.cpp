// The command line taken apart: names, the options of a run, the options
// that print and end the program, and what is refused.
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvat {
namespace {

using Kind = CommandLine::Kind;

TEST(CommandLine, NamesOptionsAndRefusals) {
  // One command line and what must come of it. "unknown" is empty unless an option was refused,
  // and it is filled even where the kind is Help.
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    std::vector<std::string> names;
    std::string unknown;
  };
  // Names go on being collected after a refusal: -v before a.dat still gives the name a.dat. A
  // refused option is reported whole, with its value, so one bad entry in near,bogus refuses the
  // full text; an empty list and a trailing comma are refused in the same way. Help outranks an
  // unknown option.
  const Case cases[] = {
      {{"a.dat", "a.rez"}, Kind::Run, {"a.dat", "a.rez"}, ""},
      {{"--vtk", "a.dat", "--all-errors"}, Kind::Run, {"a.dat"}, ""},
      {{"-", "a.rez"}, Kind::Run, {"-", "a.rez"}, ""},  // a lone dash is a name
      {{"--", "-v", "--vtk"}, Kind::Run, {"-v", "--vtk"}, ""},
      {{"-v", "a.dat"}, Kind::UnknownOption, {"a.dat"}, "-v"},
      {{"a.dat", "-x", "--frob"}, Kind::UnknownOption, {"a.dat"}, "-x"},  // the first one is named
      {{"--diagnostics=xml"}, Kind::UnknownOption, {}, "--diagnostics=xml"},
      {{"--diagnostics"}, Kind::UnknownOption, {}, "--diagnostics"},
      {{"--no-model-check=near,bogus"}, Kind::UnknownOption, {}, "--no-model-check=near,bogus"},
      {{"--no-model-check="}, Kind::UnknownOption, {}, "--no-model-check="},
      {{"--no-model-check=near,"}, Kind::UnknownOption, {}, "--no-model-check=near,"},
      {{"--fail-on=error", "a.dat"}, Kind::Run, {"a.dat"}, ""},
      {{"--fail-on=errors"}, Kind::UnknownOption, {}, "--fail-on=errors"},
      {{"--fail-on"}, Kind::UnknownOption, {}, "--fail-on"},
      {{"-v", "-h"}, Kind::Help, {}, "-v"},
      {{"a.dat", "--version"}, Kind::Version, {"a.dat"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine got = parseCommandLine(c.args);
    // args[0] labels the failing row, so a row needs at least one argument; an empty list would be
    // indexed out of range.
    EXPECT_EQ(got.kind, c.kind) << c.args[0];
    EXPECT_EQ(got.arguments, c.names) << c.args[0];
    EXPECT_EQ(got.unknown, c.unknown) << c.args[0];
  }
}

TEST(CommandLine, RunOptions) {
  // The defaults: everything off except the model check, whose kinds are all on.
  const CommandLine plain = parseCommandLine({"a.dat"});
  EXPECT_FALSE(plain.options.diagnosticsJson);
  EXPECT_FALSE(plain.options.allErrors);
  EXPECT_FALSE(plain.options.vtk);
  EXPECT_EQ(plain.options.failOn, FailOn::Never);
  EXPECT_FALSE(plain.options.summary);
  for (std::size_t k = 0; k < kModelCheckNames.size(); ++k) EXPECT_TRUE(plain.options.modelCheck.on[k]);

  // Options are taken on both sides of a name: --summary comes after a.dat, and a.dat is still the
  // only name.
  const CommandLine json = parseCommandLine({"--diagnostics=json", "--all-errors", "--vtk", "a.dat", "--summary"});
  EXPECT_TRUE(json.options.diagnosticsJson);
  EXPECT_TRUE(json.options.allErrors);
  EXPECT_TRUE(json.options.vtk);
  EXPECT_EQ(parseCommandLine({"--fail-on=error"}).options.failOn, FailOn::Error);
  // The last --fail-on holds.
  EXPECT_EQ(parseCommandLine({"--fail-on=error", "--fail-on=warning"}).options.failOn, FailOn::Warning);
  EXPECT_TRUE(json.options.summary);
  EXPECT_EQ(json.arguments, std::vector<std::string>({"a.dat"}));
  // The last --diagnostics holds.
  EXPECT_FALSE(parseCommandLine({"--diagnostics=json", "--diagnostics=text"}).options.diagnosticsJson);

  EXPECT_FALSE(parseCommandLine({"--no-model-check"}).options.modelCheck.any());
  // Repeated lists add up, where --fail-on and --diagnostics replace: near and far-node go off
  // with the first, twice with the second.
  const ModelCheckKinds some = parseCommandLine({"--no-model-check=near,far-node", "--no-model-check=twice"}).options.modelCheck;
  for (std::size_t k = 0; k < kModelCheckNames.size(); ++k) {
    // Going through all the names also catches a kind that went off without being listed.
    const bool off = kModelCheckNames[k] == "near" || kModelCheckNames[k] == "far-node" || kModelCheckNames[k] == "twice";
    EXPECT_EQ(some.on[k], !off) << kModelCheckNames[k];
  }
}

// The status of a run that reached its normal end.
TEST(CommandLine, FailOnGivesThreeForCountedErrorsOrWarnings) {
  struct Case {
    FailOn failOn;
    std::int64_t errors, warnings;
    int status;
  };
  // Warning includes errors: 2 errors and 0 warnings give 3. Error ignores warnings: 3 of them
  // give 0. Never gives 0 even with 6 errors.
  const Case cases[] = {
      {FailOn::Never, 0, 0, 0},   {FailOn::Never, 6, 2, 0},   {FailOn::Error, 0, 0, 0},
      {FailOn::Error, 0, 3, 0},   {FailOn::Error, 1, 0, 3},   {FailOn::Warning, 0, 0, 0},
      {FailOn::Warning, 0, 1, 3}, {FailOn::Warning, 2, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(normalEndStatus(c.failOn, c.errors, c.warnings), c.status)
        << static_cast<int>(c.failOn) << " " << c.errors << " " << c.warnings;
}

}  // namespace
}  // namespace korvat
