// Check 1, the one fatal check of the input stage: the header values and the
// supports, right after they are read. It writes its report; the run then
// appends the status line, shows the message box and stops.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "model/coded_findings.h"
#include "model/queries.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {
namespace {

constexpr Bilingual kTypeLine{R"L(/ "** ERROR TYPE " I2 " IN DATA: " A)L"_layout,
                              R"L(/ "** EROARE TIP " I2 " IN DATELE: " A)L"_layout};
// The two bracketed widths are filled in order from the width list given at the call, so the value
// read and the raised value may differ in length, as 9 and 10 do.
constexpr Bilingual kOddMax{
    R"L(/ "** ERROR: Inputed MAX Value = " I[width of m] " IS NOT an EVEN NUMBER." "   The Program set up: MAX = " I[width of m + 1])L"_layout,
    R"L(/ "** EROARE: Valoarea introdusa pentru MAX = " I[width of m] " NU ESTE NUMAR PAR." "   Programul a pus: MAX = " I[width of m + 1])L"_layout};
constexpr Bilingual kValueHeading{
    R"L(/ "* Inputed Data NN, NEL, NGL, kodTopo, MAX, Number of Restraints:")L"_layout,
    R"L(/ "* Datele introduse NN, NEL, NGL, kodTopo, MAX, Numar Blocaje:")L"_layout};
// Only NN, NEL, MAX and the restraint count take a width from the caller. NGL and kodTopo have
// fixed widths, so the call passes six values but four widths.
constexpr auto kValueLine =
    R"L(T17 I[width of NN] 2X I[width of NEL] 2X I1 2X I2 2X I[width of m] 2X I[width of c] /)L"_layout;
// The closing $ keeps the line open, so that the direction numbers written with kDirection follow
// on it. The / that opens kNodeRestraints then ends it.
constexpr Bilingual kNodeInError{R"L(/ "Node in error: " I[width of NN] ", on Direction: " $)L"_layout,
                                 R"L(/ "Nod cu erori: " I[width of NN] ", pe Directia: " $)L"_layout};
constexpr auto kDirection = R"L(I1 3X $)L"_layout;
// The [NGL] repeat is given at the call as the number of support columns, not read from the
// model's NGL.
constexpr Bilingual kNodeRestraints{R"L(/ "Restraints: " T27 [NGL](I1 15X))L"_layout,
                                    R"L(/ "Blocaje de nod: " T28 [NGL](I1 15X))L"_layout};
constexpr Bilingual kNodeConstants{R"L("Elastic Constants: " [NGL]G16.4)L"_layout,
                                   R"L("Constante elastice: " [NGL]G16.4)L"_layout};
constexpr Bilingual kElasticAdvice{
    R"L(/ "* Along the direction of an elastic support, the restraint should be ""0"".")L"_layout,
    R"L(/ "* Pe directia reazemului elastic, blocajul de nod trebuie sa fie ""0"".")L"_layout};
constexpr auto kNewLineText = R"L(/ A)L"_layout;
constexpr auto kText = R"L(A)L"_layout;
constexpr auto kStop = R"L(" * CHECK1: STOP")L"_layout;
constexpr auto kNewLineStop = R"L(/ " * CHECK1: STOP")L"_layout;

// The heading of the elastic-support errors, written at its full 80 columns.
constexpr Bilingual<std::string_view> kElasticHeading{"* Errors in Elastic Supports specification.",
                                                      "* Erori in specificarea Reazemelor Elastice."};
constexpr std::size_t kElasticHeadingWidth = 80;

// The texts of the type lines, written at their full 20 columns.
constexpr std::size_t kTypeTextWidth = 20;
constexpr Bilingual<std::string_view> kRestraintsText{"Number of Restraints", "Numar Blocaje"};

// Diagnostics of the types, at the header line (12: the line that closed the
// restraints; 17: the elastic-support record of the node).
constexpr Bilingual<std::string_view> kPlane{"plane", "plan"};
constexpr Bilingual<std::string_view> kSpace{"space", "spatial"};

// The line of the last elastic-support record of a node.
std::int32_t elasticLine(const Model& m, std::int32_t node) {
  // Searched from the back, so that when a node has several records the one read last is found. A
  // node without a record gets the line that closed the elastic supports.
  for (auto it = m.source.elastic.rbegin(); it != m.source.elastic.rend(); ++it)
    if (it->first == node) return it->second;
  return m.source.elasticEnd;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  // The larger of the two widths is taken because resize would otherwise cut a text longer than
  // the field.
  s.resize(std::max(width, s.size()), ' ');
  return s;
}

std::string typeText(int type, Language lang) {
  switch (type) {
    case 11: return padded("NN, NEL", kTypeTextWidth);
    case 12: return padded(kRestraintsText(lang), kTypeTextWidth);
    case 13: return padded("NEL", kTypeTextWidth);
    case 14: return padded("NGL", kTypeTextWidth);
    default: return padded("MAX", kTypeTextWidth);  // 15 and 16
  }
}

}  // namespace

const Bilingual<BoxText> kCheck1Box{
    {" INPUT Message", {"ERRORS in input data (Geometry File).", "Check with Output File !"}},
    {" INPUT Message", {"ERORI in fisierul de intrare (Geometry File).", "Vezi fisierul de iesire !"}}};

// Works in three passes: finds the types, tells one diagnostic per finding, then writes the
// listing. Returns true when the run must stop. Even when it returns false it has set NR, reset
// NERR to 0 and possibly raised an odd MAX, so later stages must use the model as it stands after
// this call.
bool checkHeaderAndSupports(Model& m, const Report& report) {
  const Language lang = report.lang;
  std::array<bool, kLastCheck1Type + 1> found{};  // by type, 11 to 17
  // Returns a reference, so the same call both marks a type as found and asks whether it was.
  const auto type = [&](Check1Type t) -> bool& { return found[static_cast<std::size_t>(codeOf(t))]; };

  if (m.NN <= 0 || m.NEL <= 0) type(Check1Type::NodesAndElements) = true;
  if (m.NGL != 2 && m.NGL != 3) type(Check1Type::Directions) = true;
  // Kept before MAX is raised below, because the diagnostics and the listing show the value that
  // was read.
  const std::int32_t maxRead = m.MAX;
  // MAX is checked only for the incidence-list form of the topology, which kodTopo 0 selects.
  if (m.kodTopo == 0) {
    if (m.MAX % 2 != 0) {
      type(Check1Type::MaxOdd) = true;
      m.MAX = wrapAdd(m.MAX, 1);
    }
    // Tested on the raised value: a MAX of 1 becomes 2 and is only odd, 0 is only too small, and
    // -1 becomes 0 and is both.
    if (m.MAX <= 1) type(Check1Type::MaxSmall) = true;
  }

  // Restrained nodes (codes adding up to a nonzero value) and nonzero codes.
  std::int32_t nr = 0, restraintCount = 0;
  if (m.NN > 0 && m.supportCols > 0) {
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      // Counts codes, not nodes: a node with three nonzero codes adds 3 to restraintCount but at
      // most 1 to nr.
      for (std::int32_t d = 1; d <= m.supportCols; ++d)
        if (m.restr(n, d) != 0) ++restraintCount;
      if (isRestrainedNode(m, n)) ++nr;
    }
  }
  m.NR = nr;
  // There must be more elements than unrestrained nodes: with 10 nodes, 4 of them restrained, 6
  // elements are an error and 7 pass.
  if (m.NEL <= wrapSub(m.NN, m.NR)) type(Check1Type::TooFewElements) = true;
  // Three restraints are needed in the plane and six in space. Another NGL has no least number
  // here and is reported by its own type alone.
  if ((m.NGL == 2 && restraintCount < 3) || (m.NGL == 3 && restraintCount < 6)) type(Check1Type::TooFewRestraints) = true;
  m.NERR = 0;

  // Type 17: a direction that carries both an elastic constant and a restraint.
  std::vector<char> nodeFlag, dirFlag;
  // Without elastic supports the two flag tables stay empty. They are read later only when
  // ElasticOnBlocked is found, which happens only inside this block.
  if (m.NRE >= 1 && m.NN > 0 && m.supportCols > 0) {
    createTable(m.platform, nodeFlag, {"the check 1 node flags", "marcajele nodurilor la verificarea 1"}, m.NN, 1, char{0});
    createTable(m.platform, dirFlag, {"the check 1 direction flags", "marcajele directiilor la verificarea 1"}, m.NN, m.supportCols, char{0});
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!hasElasticSupport(m, n)) continue;
      for (std::int32_t d = 1; d <= m.supportCols; ++d) {
        // One such direction is enough to flag the node; dirFlag remembers which directions they
        // were, for the diagnostic and the listing.
        if (m.elast(n, d) != 0.0f && m.restr(n, d) != 0) {
          type(Check1Type::ElasticOnBlocked) = true;
          nodeFlag[static_cast<std::size_t>(n - 1)] = 1;
          dirFlag[Model::idx(n, d, m.supportCols)] = 1;
        }
      }
    }
  }

  // NERR counts types, not places: five nodes with a blocked elastic direction add 1.
  for (int t = kFirstCheck1Type; t <= kLastCheck1Type; ++t)
    if (found[static_cast<std::size_t>(t)]) ++m.NERR;
  if (m.NERR == 0) return false;
  // Kept for the drawing of the stopped run.
  for (int t = kFirstCheck1Type; t <= kLastCheck1Type; ++t)
    if (found[static_cast<std::size_t>(t)])
      m.verdicts.check1Types = static_cast<std::uint8_t>(m.verdicts.check1Types | 1u << (t - kFirstCheck1Type));
  // Nodes are added in ascending order, each once, however many of its directions clash.
  if (type(Check1Type::ElasticOnBlocked))
    for (std::int32_t n = 1; n <= m.NN; ++n)
      if (nodeFlag[static_cast<std::size_t>(n - 1)]) m.verdicts.elasticOnBlocked.push_back(n);

  // Diagnostics, type by type.
  Diagnostics& diag = report.diag;
  const std::int32_t header = m.source.header;
  // Restraint records that a read slip cost may be what 12 and 13 miss.
  const ReadSlip& slip = m.source.slip;
  if (type(Check1Type::NodesAndElements))
    tellCoded(diag, slip, coded::kNodesAndElements, header, {m.NN, m.NEL}, {intWidth(m.NN), intWidth(m.NEL)}, {});
  if (type(Check1Type::TooFewRestraints)) {
    // The type is set only for NGL 2 or 3, so anything but 2 means space here.
    const std::int32_t least = m.NGL == 2 ? 3 : 6;
    tellCoded(diag, slip, coded::kTooFewRestraints, m.source.restraintsEnd,
              {restraintCount, (m.NGL == 2 ? kPlane : kSpace)(lang), least}, {intWidth(restraintCount), 1}, {},
              SlipScope::AnyRecord);
  }
  if (type(Check1Type::TooFewElements))
    tellCoded(diag, slip, coded::kTooFewElements, header, {m.NEL, m.NN, m.NR},
              {intWidth(m.NEL), intWidth(m.NN), intWidth(m.NR)}, {}, SlipScope::AnyRecord);
  if (type(Check1Type::Directions)) tellCoded(diag, slip, coded::kDirections, header, {m.NGL}, {intWidth(m.NGL)}, {});
  if (type(Check1Type::MaxOdd)) {
    const std::int32_t raised = wrapAdd(maxRead, 1);
    tellCoded(diag, slip, coded::kMaxOdd, header, {maxRead, raised}, {intWidth(maxRead), intWidth(raised)}, {});
  }
  if (type(Check1Type::MaxSmall)) tellCoded(diag, slip, coded::kMaxSmall, header, {maxRead}, {intWidth(maxRead)}, {});
  if (type(Check1Type::ElasticOnBlocked)) {
    static constexpr char kLetters[] = {'X', 'Y', 'Z'};
    // One diagnostic per flagged node, with its directions joined, such as "X, Z". A column past
    // the third has no letter and is shown by its number.
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!nodeFlag[static_cast<std::size_t>(n - 1)]) continue;
      std::string directions;
      for (std::int32_t d = 1; d <= m.supportCols; ++d) {
        if (!dirFlag[Model::idx(n, d, m.supportCols)]) continue;
        if (!directions.empty()) directions += ", ";
        directions += d <= 3 ? std::string(1, kLetters[d - 1]) : std::to_string(d);
      }
      tellCoded(diag, slip, coded::kElasticOnBlocked, elasticLine(m, n), {n, directions}, {intWidth(n)},
                DiagnosticItems{}.node(n));
    }
  }

  // The report.
  Destination& listing = report.listing;
  // Stops before the last type, since ElasticOnBlocked has no type line and gets a section of its
  // own below.
  for (std::int32_t t = kFirstCheck1Type; t < kLastCheck1Type; ++t) {
    if (!found[static_cast<std::size_t>(t)]) continue;
    const std::string text = typeText(t, lang);
    write(report.console, kTypeLine(lang), {t, text});
    write(listing, kTypeLine(lang), {t, text});
    if (t == codeOf(Check1Type::MaxOdd)) {
      const std::int32_t raised = wrapAdd(maxRead, 1);
      write(listing, kOddMax(lang), {maxRead, raised}, {intWidth(maxRead), intWidth(raised)});
    }
  }
  // The values are listed after any error, so that the reader of the listing can compare them with
  // the type lines above.
  write(listing, kValueHeading(lang));
  write(listing, kValueLine, {m.NN, m.NEL, m.NGL, m.kodTopo, maxRead, restraintCount},
        {intWidth(m.NN), intWidth(m.NEL), intWidth(maxRead), intWidth(restraintCount)});

  if (type(Check1Type::ElasticOnBlocked)) {
    const std::string heading = padded(kElasticHeading(lang), kElasticHeadingWidth);
    write(report.console, kNewLineText, {heading});
    write(listing, kText, {heading});
    const std::int32_t cols = m.supportCols;
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(cols));
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!nodeFlag[static_cast<std::size_t>(n - 1)] || !hasElasticSupport(m, n)) continue;
      write(listing, kNodeInError(lang), {n}, {intWidth(m.NN)});
      for (std::int32_t d = 1; d <= cols; ++d)
        if (dirFlag[Model::idx(n, d, cols)]) write(listing, kDirection, {d});
      // The same vector serves both rows; it is cleared before each, and holds one value per
      // column to match the repeat count.
      values.clear();
      for (std::int32_t d = 1; d <= cols; ++d) values.emplace_back(m.restr(n, d));
      writeValues(listing, kNodeRestraints(lang), values, {cols});
      values.clear();
      for (std::int32_t d = 1; d <= cols; ++d) values.emplace_back(m.elast(n, d));
      writeValues(listing, kNodeConstants(lang), values, {cols});
    }
    // Written once, after all the nodes.
    write(listing, kElasticAdvice(lang));
  }
  return true;
}

// To be called after checkHeaderAndSupports has returned true, so that the status line follows its
// report. In the listing it starts on a new line.
void writeCheck1Stop(const Report& report) {
  write(report.listing, kNewLineStop);
  write(report.console, kStop);
}

}  // namespace korvat
