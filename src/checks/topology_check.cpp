// The last input check: elements connected to one node only or to none, and
// the elements rejected for their length, into slots 16 to 18.
#include <algorithm>

#include "checks/checks.h"
#include "model/coded_findings.h"
#include "checks/element_lines.h"
#include "text/fields.h"

namespace korvat {

namespace {

// Both languages take the element first and the node second, so one argument list serves either;
// the widths come in the same order.
constexpr Bilingual kOneEnd{
    R"(/ "** ERROR: The Element" I[wNEL] " appears as incident only on the end " I[wNN] ".")"_layout,
    R"(/ "** EROARE: Elementul " I[wNEL] " apare incident numai pe capatul " I[wNN] ".")"_layout,
};
constexpr Bilingual kOneEndNei{
    R"("   Check the opposite end, in the incidence list (NEI)." /)"_layout,
    R"("   Verifica in lista elementelor incidente (NEI), capatul opus." /)"_layout,
};
constexpr Bilingual kOneEndNiNf{
    R"("   Check the opposite end, in the end nodes list (NI-NF)." /)"_layout,
    R"("   Verifica in lista nodurilor de capat (NI-NF), capatul opus." /)"_layout,
};

constexpr Bilingual kNoEnd{
    R"(/ "** ERROR: Element " I[wNEL] " does not appear as incident on any node.")"_layout,
    R"(/ "** EROARE: Elementul " I[wNEL] " nu apare incident pe nici un nod.")"_layout,
};
constexpr Bilingual kNoEndNei{
    R"("    Check the incidence list (NEI)." /)"_layout,
    R"("    Verifica nodurile de capat in lista elementelor incidente (NEI)." /)"_layout,
};
constexpr Bilingual kNoEndNiNf{
    R"("    Check the end nodes list (NI-NF)." /)"_layout,
    R"("    Verifica nodurile de capat in lista (NI-NF)." /)"_layout,
};

constexpr Bilingual kErrorType{
    R"("** ERROR TYPE " I2 " - Ckeck Data according to error code")"_layout,
    R"("** EROARE TIP " I2 " - Verifica datele cf. codului erorii")"_layout,
};


}  // namespace

void checkTopologyConsistency(Model& m, std::int32_t rejectedLengths, const Report& report) {
  Destination& out = report.listing;
  const Language lang = report.lang;
  const bool neiForm = m.kodTopo == 0;
  const std::int32_t wNN = intWidth(m.NN);
  const std::int32_t wNEL = intWidth(m.NEL);

  m.IERR.setIf(ErrorSlot::ShortElements, rejectedLengths != 0);
  // Emptied first, so that a repeated call does not list elements twice.
  m.verdicts.oneEnd.clear();
  m.verdicts.noEnd.clear();

  // An element whose record a read slip of the topology block cost: what it
  // lacks follows from the slip.
  const ReadSlip& slip = m.source.slip;
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)];
    const std::int32_t nf = m.NF[static_cast<std::size_t>(e - 1)];
    if (ni > 0 && nf > 0) continue;
    // At least one end is missing here, so the larger value is the present one, if any: NI = 0 and
    // NF = 7 give 7, while two zeros give 0 and go to the other branch.
    const std::int32_t end = std::max(ni, nf);
    if (end > 0) {
      m.IERR.set(ErrorSlot::OneEndNode);
      m.verdicts.oneEnd.push_back(e);
      write(out, kOneEnd(lang), {e, end}, {wNEL, wNN});
      // Takes the same values as the listing line, but with widths fitted to the numbers
      // themselves instead of to NEL and NN.
      tellCoded(report.diag, slip, coded::kOneEndOnly, elementLine(m, e), {e, end}, {intWidth(e), intWidth(end)},
                DiagnosticItems{}.element(e).node(end));
      write(out, (neiForm ? kOneEndNei : kOneEndNiNf)(lang));
    } else {
      m.IERR.set(ErrorSlot::NoEndNode);
      m.verdicts.noEnd.push_back(e);
      write(out, kNoEnd(lang), {e}, {wNEL});
      tellCoded(report.diag, slip, coded::kNoEndNode, elementLine(m, e), {e}, {intWidth(e)},
                DiagnosticItems{}.element(e));
      write(out, (neiForm ? kNoEndNei : kNoEndNiNf)(lang));
    }
  }

  // NERR grows by one per slot set, not per element: with the slots clear beforehand and no length
  // rejected, three elements with one end and one with none add 2. This has to follow the loop
  // over the elements, which sets two of these slots.
  for (ErrorSlot slot : {ErrorSlot::ShortElements, ErrorSlot::OneEndNode, ErrorSlot::NoEndNode}) {
    if (!m.IERR.isSet(slot)) continue;
    ++m.NERR;
    write(out, kErrorType(lang), {std::int32_t{codeOf(slot)}});
  }
}

}  // namespace korvat
