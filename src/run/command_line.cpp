/*
 * Sorts the program's arguments into names and options, and writes the help, version, error and
 * warning texts that go with them. parseCommandLine walks the arguments once and fills a
 * CommandLine, whose kind tells the caller whether to run, print a text or report an unknown
 * option. Options of a run pass through takeRunOption, which hands a list of model-check kinds on
 * to turnOffKinds. The texts are constant layouts in English and Romanian, picked by the language
 * given to each writer. The writers keep no state and send their output to the Destination they
 * are given.
 */
#include "run/command_line.h"

#include <string_view>

namespace korvat {

namespace {

#ifndef KORVAT_VERSION
// Used only when the build does not define the macro. A definition from the build must be a
// string, because writeVersion passes it as the text for the A in kVersion.
#define KORVAT_VERSION "unknown"
#endif

constexpr auto kVersion = R"L("korvat-input " A)L"_layout;

// The adjacent raw strings join into one literal before _layout applies, so the suffix stands
// once, after the last piece. Inside a layout, "/" ends a line. This block has none at its start,
// since it opens the help and also follows the error line in writeUnknownOption.
constexpr Bilingual kUsageLine{
    R"L("Usage: korvat-input [input-file [listing-file [list-type [language]]]]" /)L"
    R"L( "       korvat-input [options] [--] input-file ..." /)L"
    R"L( "       korvat-input --help | --version")L"_layout,
    R"L("Folosire: korvat-input [fisier-intrare [fisier-iesire [tip-lista [limba]]]]" /)L"
    R"L( "          korvat-input [optiuni] [--] fisier-intrare ..." /)L"
    R"L( "          korvat-input --help | --version")L"_layout};

// The leading "/" leaves an empty line before the paragraph; the help blocks below begin the same
// way, so they stay apart when writeUsage writes them one after another.
constexpr Bilingual kPurpose{
    R"L(/ "Reads a structure description file (.dat), checks it, writes the listing")L"
    R"L( / "(.rez) and a drawing of the structure, and hands the model to the later")L"
    R"L( / "stages of the suite.")L"_layout,
    R"L(/ "Citeste fisierul de descriere a structurii (.dat), il verifica, scrie")L"
    R"L( / "listingul (.rez) si un desen al structurii si preda modelul etapelor")L"
    R"L( / "urmatoare ale programelor.")L"_layout};

// The delimiter L in these raw strings is needed: the text holds a closing parenthesis directly
// before a quote, as in "complete listing)", which would end a plain raw string too early. The
// defaults stated here describe an argument that is left out. One that is given but not recognised
// is treated differently for the language: Romanian when missing, English when unknown, as
// kLanguageUnknown says.
constexpr Bilingual kArguments{
    R"L(/ "Arguments, in this order; each one left out takes its default:")L"
    R"L( / "  input-file    the structure description; without it a file picker on the")L"
    R"L( / "                console starts in <suite>/Dat")L"
    R"L( / "  listing-file  default: beside the input file, with the extension .rez")L"
    R"L( / "  list-type     C... complete listing, S... short listing (default: short;")L"
    R"L( / "                a model with errors always gets the complete listing)")L"
    R"L( / "  language      E... English, R... Romanian (default: Romanian)")L"_layout,
    R"L(/ "Argumente, in aceasta ordine; fiecare lipsa ia valoarea implicita:")L"
    R"L( / "  fisier-intrare  descrierea structurii; fara el, alegerea fisierului la")L"
    R"L( / "                  consola incepe in <suite>/Dat")L"
    R"L( / "  fisier-iesire   implicit: langa fisierul de intrare, cu extensia .rez")L"
    R"L( / "  tip-lista       C... listing complet, S... listing scurt (implicit: scurt;")L"
    R"L( / "                  un model cu erori primeste intotdeauna listingul complet)")L"
    R"L( / "  limba           E... engleza, R... romana (implicit: romana)")L"_layout};

// Written by hand, apart from the code that reads the options. A new branch in takeRunOption or a
// new entry in kModelCheckNames works without appearing here, so both languages must be edited
// along with it. The kinds stay untranslated in the Romanian text because the parser compares them
// letter for letter.
constexpr Bilingual kOptions{
    R"L(/ "Options:")L"
    R"L( / "  --diagnostics=json  the diagnostics on standard error as JSON Lines, one")L"
    R"L( / "                      object per line (default: --diagnostics=text)")L"
    R"L( / "  --all-errors        every diagnostic on standard error: none folded into")L"
    R"L( / "                      the cause that led to it, no limit per code")L"
    R"L( / "  --no-model-check[=KIND[,KIND...]]")L"
    R"L( / "                      no model-check warnings (of these kinds only): twice,")L"
    R"L( / "                      unjoined, unsupported, mechanism, near, on-bar,")L"
    R"L( / "                      long-bar, far-node, loose-node, loose-supports,")L"
    R"L( / "                      material")L"
    R"L( / "  --vtk               also the model for ParaView (.vtu), beside the listing")L"
    R"L( / "  --fail-on=error|warning")L"
    R"L( / "                      exit status 3 for a run that ends normally with errors")L"
    R"L( / "                      counted (or also with warnings), for scripts")L"
    R"L( / "  --summary           the model in numbers on standard error: bars, length,")L"
    R"L( / "                      volume and R0 x volume per material type, extent")L"
    R"L( / "  --help, -h          this text;  --version  the version")L"
    R"L( / "  --                  every argument after it is a name")L"_layout,
    R"L(/ "Optiuni:")L"
    R"L( / "  --diagnostics=json  diagnosticele la iesirea de erori ca JSON Lines, un")L"
    R"L( / "                      obiect pe linie (implicit: --diagnostics=text)")L"
    R"L( / "  --all-errors        toate diagnosticele la iesirea de erori: niciunul")L"
    R"L( / "                      strans in cauza lui, fara limita pe cod")L"
    R"L( / "  --no-model-check[=TIP[,TIP...]]")L"
    R"L( / "                      fara avertismentele verificarii modelului (doar ale")L"
    R"L( / "                      acestor tipuri): twice, unjoined, unsupported,")L"
    R"L( / "                      mechanism, near, on-bar, long-bar, far-node,")L"
    R"L( / "                      loose-node, loose-supports, material")L"
    R"L( / "  --vtk               si modelul pentru ParaView (.vtu), langa listing")L"
    R"L( / "  --fail-on=error|warning")L"
    R"L( / "                      starea 3 la iesire pentru o rulare terminata normal cu")L"
    R"L( / "                      erori numarate (sau si cu avertismente), pentru scripturi")L"
    R"L( / "  --summary           modelul in cifre la iesirea de erori: bare, lungime,")L"
    R"L( / "                      volum si R0 x volum pe tip de material, intindere")L"
    R"L( / "  --help, -h          acest text;  --version  versiunea")L"
    R"L( / "  --                  orice argument de dupa el este un nume")L"_layout};

constexpr Bilingual kFiles{
    R"L(/ "Files written:")L"
    R"L( / "  the listing (.rez)   as named, or beside the input file")L"
    R"L( / "  the drawing (.svg)   beside the listing, with its name and the extension .svg")L"
    R"L( / "  <suite>/work/<input base name>/   the working folder: x0.UNF, nei.UNF,")L"
    R"L( / "                       teta.UNF, COMKOR.DAT, kor32.pst, LAST_RUN.DAT")L"
    R"L( / "  work_dir.dat         the working folder of the last run, in the program's")L"
    R"L( / "                       folder (in <suite> when KORVAT_SUITE is set)")L"
    R"L( / "<suite> is KORVAT_SUITE, or the parent of the program's folder, or, for a")L"
    R"L( / "system install, $XDG_DATA_HOME/korvat (~/.local/share/korvat).")L"
    R"L( / "Diagnostics go to standard error as FILE:LINE: error CODE: text;")L"
    R"L( / "<prefix>/share/doc/korvat-input/errors.md explains every code and")L"
    R"L( / "man korvat-input the rest; the examples are in <prefix>/share/korvat-input/")L"
    R"L( / "examples (<prefix> is the parent of the program's folder).")L"_layout,
    R"L(/ "Fisiere scrise:")L"
    R"L( / "  listingul (.rez)     cum e numit, sau langa fisierul de intrare")L"
    R"L( / "  desenul (.svg)       langa listing, cu numele lui si extensia .svg")L"
    R"L( / "  <suite>/work/<numele intrarii>/   directorul de lucru: x0.UNF, nei.UNF,")L"
    R"L( / "                       teta.UNF, COMKOR.DAT, kor32.pst, LAST_RUN.DAT")L"
    R"L( / "  work_dir.dat         directorul de lucru al ultimei rulari, in directorul")L"
    R"L( / "                       programului (in <suite> cand KORVAT_SUITE este dat)")L"
    R"L( / "<suite> este KORVAT_SUITE, sau parintele directorului programului, sau,")L"
    R"L( / "la o instalare de sistem, $XDG_DATA_HOME/korvat (~/.local/share/korvat).")L"
    R"L( / "Diagnosticele merg la iesirea de erori ca FISIER:LINIE: error COD: text;")L"
    R"L( / "<prefix>/share/doc/korvat-input/errors.md explica fiecare cod si")L"
    R"L( / "man korvat-input restul; exemplele sunt in <prefix>/share/korvat-input/")L"
    R"L( / "examples (<prefix> este parintele directorului programului).")L"_layout};

constexpr Bilingual kEnvironment{
    R"L(/ "Environment:")L"
    R"L( / "  KORVAT_SUITE  the suite folder, in place of the parent of the program's")L"
    R"L( / "                folder: Dat/, work/ and work_dir.dat go there (for an")L"
    R"L( / "                install that ordinary users cannot write)")L"
    R"L( / "  KORVAT_THREADS  the threads a run uses (default: the machine's cores;")L"
    R"L( / "                1: everything on one thread); the output is the same")L"
    R"L( / "  LANG          ro... gives this text in Romanian")L"_layout,
    R"L(/ "Mediu:")L"
    R"L( / "  KORVAT_SUITE  directorul programelor, in locul parintelui directorului")L"
    R"L( / "                programului: Dat/, work/ si work_dir.dat merg acolo (pentru")L"
    R"L( / "                o instalare in care utilizatorii obisnuiti nu pot scrie)")L"
    R"L( / "  KORVAT_THREADS  firele de executie ale unei rulari (implicit: nucleele")L"
    R"L( / "                masinii; 1: totul pe un fir); rezultatul este acelasi")L"
    R"L( / "  LANG          ro... da acest text in romana")L"_layout};

// The status 3 is spelled out in both texts, while the code returns kFailOnStatus; changing the
// constant means changing the texts too.
constexpr Bilingual kExitStatus{
    R"L(/ "Exit status:")L"
    R"L( / "  0  the run ended normally, with or without errors counted in the model")L"
    R"L( / "     (kor32.pst and the listing tell); also a cancelled file picker")L"
    R"L( / "  1  a fatal error: an input file missing or unreadable, the end of the")L"
    R"L( / "     structure file inside a block, a file that cannot be written, memory")L"
    R"L( / "     exhausted, an unknown option")L"
    R"L( / "  2  the check of the header and the supports stopped the run")L"
    R"L( / "  3  with --fail-on=error, a normal end with errors counted in the model;")L"
    R"L( / "     with --fail-on=warning, also one with warnings (1 and 2 come first)")L"_layout,
    R"L(/ "Starea la iesire:")L"
    R"L( / "  0  rularea s-a terminat normal, cu sau fara erori numarate in model")L"
    R"L( / "     (kor32.pst si listingul arata); si alegerea anulata a fisierului")L"
    R"L( / "  1  o eroare fatala: un fisier de intrare lipsa sau necitibil, sfarsitul")L"
    R"L( / "     fisierului in interiorul unui bloc, un fisier care nu se poate scrie,")L"
    R"L( / "     memorie insuficienta, o optiune necunoscuta")L"
    R"L( / "  2  verificarea inceputului si a reazemelor a oprit rularea")L"
    R"L( / "  3  cu --fail-on=error, un sfarsit normal cu erori numarate in model;")L"
    R"L( / "     cu --fail-on=warning, si unul cu avertismente (1 si 2 sunt inaintea lui)")L"_layout};

// The single-quoted '"' puts a double quote around the A, so the option --foo is shown as "--foo"
// and an odd or blank-looking argument can still be recognised.
constexpr Bilingual kUnknownOption{
    R"L("korvat-input: error: unknown option " '"' A '"')L"_layout,
    R"L("korvat-input: error: optiune necunoscuta " '"' A '"')L"_layout};
constexpr Bilingual kTryHelp{R"L("Try: korvat-input --help")L"_layout, R"L("Incercati: korvat-input --help")L"_layout};

// The A takes the argument as the user typed it. The message also names the choice the run falls
// back to, so it has to change if that fallback does.
constexpr Bilingual kListTypeUnknown{
    R"L("korvat-input: warning: the list type " '"' A '"' " begins with neither C nor S; the listing is short")L"_layout,
    R"L("korvat-input: warning: tipul de lista " '"' A '"' " nu incepe cu C sau S; listingul este scurt")L"_layout};
constexpr Bilingual kLanguageUnknown{
    R"L("korvat-input: warning: the language " '"' A '"' " begins with neither E nor R; English is used")L"_layout,
    R"L("korvat-input: warning: limba " '"' A '"' " nu incepe cu E sau R; se foloseste engleza")L"_layout};

// Only the first character counts, so "C", "c" and "complete" all match "CcSs". An empty text
// matches nothing, and the test for it must come first because text[0] is read next.
bool beginsWithOneOf(const std::string& text, std::string_view letters) {
  return !text.empty() && letters.find(text[0]) != std::string_view::npos;
}

// The kinds after "--no-model-check=" turned off; false for an unknown kind
// or an empty one.
bool turnOffKinds(std::string_view list, ModelCheckKinds& kinds) {
  // Takes one name per pass. For "near,on-bar" the comma is at 4, so "near" is looked up and five
  // characters are dropped; "on-bar" then has no comma and ends the loop. A trailing comma, as in
  // "near,", leaves an empty name for the next pass, which is refused.
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma the length is npos, and substr then gives the whole rest of the list.
    const std::string_view name = list.substr(0, comma);
    bool known = false;
    for (std::size_t k = 0; k < kModelCheckNames.size(); ++k)
      if (kModelCheckNames[k] == name) {
        // The index ties the two arrays together: kModelCheckNames and kinds.on must keep the same
        // order, or a name would switch off another kind.
        kinds.on[k] = false;
        known = true;
      }
    // Kinds named before the unknown one stay off in the options. The false travels through
    // takeRunOption to parseCommandLine, which reports the whole argument as unknown.
    if (!known) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

// A run option taken into `o`; false when `a` is none.
bool takeRunOption(std::string_view a, RunOptions& o) {
  constexpr std::string_view kNoCheck = "--no-model-check";
  if (a == "--diagnostics=json" || a == "--diagnostics=text") {
    // Both spellings assign the field, so when the option is repeated the last one wins; --fail-on
    // below behaves the same way.
    o.diagnosticsJson = a == "--diagnostics=json";
  } else if (a == "--all-errors") {
    o.allErrors = true;
  } else if (a == "--vtk") {
    o.vtk = true;
  } else if (a == "--fail-on=error" || a == "--fail-on=warning") {
    o.failOn = a == "--fail-on=error" ? FailOn::Error : FailOn::Warning;
  } else if (a == "--summary") {
    o.summary = true;
  } else if (a == kNoCheck) {
    // Kinds are only ever switched off here, never back on, so repeated options add up: =near
    // followed by =twice leaves both off.
    o.modelCheck.on.fill(false);
  } else if (a.size() > kNoCheck.size() + 1 && a.substr(0, kNoCheck.size() + 1) == "--no-model-check=") {
    // The condition asks for more than 17 characters, the 16 of kNoCheck and the "=", so at least
    // one character of the list is present. A bare "--no-model-check=" falls through to the last
    // branch and is refused instead of switching off everything.
    return turnOffKinds(a.substr(kNoCheck.size() + 1), o.modelCheck);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The order of the tests matters: names come first, so that after "--" even "--help" is kept as a
// name, and run options come before the unknown case. An unknown option does not stop the loop, so
// "--foo --help" still ends as Help.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine c;
  bool names = false;  // after "--": every argument is a name
  for (const std::string& a : arguments) {
    // A lone "-" is a name; "-x" is refused like an unknown "--x".
    if (names || a.size() < 2 || a[0] != '-') {
      // Too short to be an option means "-" or an empty argument; both keep their place in the
      // list, as later code reads these arguments by position. A second "--" also lands here,
      // because names is already true by then.
      c.arguments.push_back(a);
    } else if (a == "--") {
      names = true;
    } else if (a == "--help" || a == "-h") {
      c.kind = CommandLine::Kind::Help;
      // Returns at once, so nothing after --help is looked at, and an unknown option seen earlier
      // no longer decides the kind.
      return c;
    } else if (a == "--version") {
      c.kind = CommandLine::Kind::Version;
      return c;
    } else if (takeRunOption(a, c.options)) {
    } else if (c.kind == CommandLine::Kind::Run) {
      // Reached only while the kind is still Run, so the first unknown option is the one reported
      // and later ones are passed over.
      c.kind = CommandLine::Kind::UnknownOption;
      c.unknown = a;
    }
  }
  return c;
}

// The order of the calls is the order on the screen. kUsageLine has to stay first, as it is the
// block without an empty line before it.
void writeUsage(Destination& out, Language lang) {
  write(out, kUsageLine(lang));
  write(out, kPurpose(lang));
  write(out, kArguments(lang));
  write(out, kOptions(lang));
  write(out, kFiles(lang));
  write(out, kEnvironment(lang));
  write(out, kExitStatus(lang));
}

int normalEndStatus(FailOn failOn, std::int64_t errors, std::int64_t warnings) {
  // Errors count under both Error and Warning, warnings only under Warning. With 0 errors and 5
  // warnings, Error gives 0 and Warning gives 3; with Never the result is 0 whatever the totals
  // are.
  const bool fails = (failOn != FailOn::Never && errors > 0) || (failOn == FailOn::Warning && warnings > 0);
  return fails ? kFailOnStatus : 0;
}

void writeVersion(Destination& out) { write(out, kVersion, {KORVAT_VERSION}); }

// Writes the error, the short usage lines and the hint at --help, not the full help, so that the
// error itself stays in view.
void writeUnknownOption(Destination& err, const std::string& option, Language lang) {
  write(err, kUnknownOption(lang), {option});
  write(err, kUsageLine(lang));
  write(err, kTryHelp(lang));
}

void warnAboutSettings(Destination& err, const std::vector<std::string>& arguments, Language lang) {
  // Five or more arguments are not taken at all.
  if (arguments.size() >= 3 && arguments.size() <= 4 && !beginsWithOneOf(arguments[2], "CcSs"))
    write(err, kListTypeUnknown(lang), {arguments[2]});
  // The language is the fourth argument, so it is checked only when exactly four are given; with
  // three, only the list type above is. With fewer than three both take their defaults and there
  // is nothing to warn about. An empty argument does count as given: "" as the language matches no
  // letter and brings the warning.
  if (arguments.size() == 4 && !beginsWithOneOf(arguments[3], "EeRr")) write(err, kLanguageUnknown(lang), {arguments[3]});
}

}  // namespace korvat
