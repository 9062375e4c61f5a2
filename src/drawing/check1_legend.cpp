/*
 * Turns the bit set of check 1's error types into legend lines. An empty set gives no lines;
 * otherwise a heading comes first, then the types found, in the order of kCheck1Types, and a
 * closing note. Type 17 can take a second line with node numbers from the marks.
 */
#include "drawing/check1_legend.h"

#include <string>

#include "drawing/symbols.h"
#include "drawing/texts.h"
#include "model/error_register.h"

namespace korvat {

namespace {

constexpr Bilingual kStopped{R"~("The run stopped at check 1 (header and supports)")~"_layout,
                             R"~("Rularea s-a oprit la verificarea 1 (antet si reazeme)")~"_layout};
constexpr Bilingual kType{R"~("Error type " I0 ": " A)~"_layout, R"~("Eroare tip " I0 ": " A)~"_layout};
constexpr Bilingual kTypeAtNodes{R"~("Error type " I0 ": " A ", the spring in red at nodes")~"_layout,
                                 R"~("Eroare tip " I0 ": " A ", resortul cu rosu in nodurile")~"_layout};
constexpr Bilingual kDrawnAsRead{
    R"~("The rest of the file is drawn as read; the listing tells check 1 only.")~"_layout,
    R"~("Restul fisierului este desenat asa cum a fost citit; listingul arata doar verificarea 1.")~"_layout};

}  // namespace

std::vector<LegendLine> check1Lines(const Model& m, const ModelMarks& marks, Language lang) {
  std::vector<LegendLine> out;
  const std::uint8_t types = m.verdicts.check1Types;
  if (types == 0) return out;
  out.push_back({Swatch::Heading, "", say(kStopped(lang))});
  for (const Check1TypeInfo& t : kCheck1Types) {
    // Bit 0 stands for code 11 and bit 6 for code 17, so a set of 0x41 selects those two; the
    // eight bits reach up to code 18.
    if (!(types & (1u << (t.code - 11)))) continue;
    const std::string meaning(t.meaning(lang));
    // Without marked nodes, type 17 falls through to the plain line, so no empty list is drawn.
    if (t.code == 17 && marks.elasticOnBlocked.count > 0) {
      out.push_back({Swatch::Spring, kRed, say(kTypeAtNodes(lang), {std::int32_t{t.code}, meaning})});
      std::string list;
      for (std::size_t i = 0; i < marks.elasticOnBlocked.shown(); ++i) {
        if (i) list.append(", ");
        list.append(std::to_string(marks.elasticOnBlocked.first[i]));
      }
      // The count can exceed the numbers kept: with 25 nodes and 20 shown, the list ends with a
      // remainder of 5.
      if (marks.elasticOnBlocked.count > static_cast<std::int64_t>(marks.elasticOnBlocked.shown()))
        list.append(say(kMore(lang), {static_cast<std::int32_t>(marks.elasticOnBlocked.count -
                                                                static_cast<std::int64_t>(marks.elasticOnBlocked.shown()))}));
      out.push_back({Swatch::None, "", std::move(list)});
    } else {
      out.push_back({Swatch::None, "", say(kType(lang), {std::int32_t{t.code}, meaning})});
    }
  }
  out.push_back({Swatch::None, "", say(kDrawnAsRead(lang))});
  return out;
}

}  // namespace korvat
