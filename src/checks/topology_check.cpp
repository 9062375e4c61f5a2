// The last input check: elements connected to one node only or to none, and
// the elements rejected for their length, into slots 16 to 18.
#include <algorithm>

#include "checks/checks.h"
#include "listing/layout.h"

namespace korvat {

namespace {

constexpr Message kOneEnd{
    Layout{R"(/ "** ERROR: The Element" I[wNEL] " appears as incident only on the end " I[wNN] ".")"},
    Layout{R"(/ "** EROARE: Elementul " I[wNEL] " apare incident numai pe capatul " I[wNN] ".")"},
};
constexpr Message kOneEndNei{
    Layout{R"("   Check the opposite end, in the incidence list (NEI)." /)"},
    Layout{R"("   Verifica in lista elementelor incidente (NEI), capatul opus." /)"},
};
constexpr Message kOneEndNiNf{
    Layout{R"("   Check the opposite end, in the end nodes list (NI-NF)." /)"},
    Layout{R"("   Verifica in lista nodurilor de capat (NI-NF), capatul opus." /)"},
};

constexpr Message kNoEnd{
    Layout{R"(/ "** ERROR: Element " I[wNEL] " does not appear as incident on any node.")"},
    Layout{R"(/ "** EROARE: Elementul " I[wNEL] " nu apare incident pe nici un nod.")"},
};
constexpr Message kNoEndNei{
    Layout{R"("    Check the incidence list (NEI)." /)"},
    Layout{R"("    Verifica nodurile de capat in lista elementelor incidente (NEI)." /)"},
};
constexpr Message kNoEndNiNf{
    Layout{R"("    Check the end nodes list (NI-NF)." /)"},
    Layout{R"("    Verifica nodurile de capat in lista (NI-NF)." /)"},
};

constexpr Message kErrorType{
    Layout{R"("** ERROR TYPE " I2 " - Ckeck Data according to error code")"},
    Layout{R"("** EROARE TIP " I2 " - Verifica datele cf. codului erorii")"},
};

}  // namespace

void checkTopologyConsistency(Run& run, std::int32_t rejectedLengths) {
  Model& m = run.model;
  Destination& out = run.listing();
  const bool ro = run.ro();
  const bool neiForm = m.kodTopo == 0;
  const std::int32_t wNN = intWidth(m.NN);
  const std::int32_t wNEL = intWidth(m.NEL);

  if (rejectedLengths != 0) m.IERR[16] = 30;

  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)];
    const std::int32_t nf = m.NF[static_cast<std::size_t>(e - 1)];
    if (ni > 0 && nf > 0) continue;
    const std::int32_t end = std::max(ni, nf);
    if (end > 0) {
      m.IERR[17] = 32;
      write(out, kOneEnd(ro), {e, end}, {wNEL, wNN});
      write(out, (neiForm ? kOneEndNei : kOneEndNiNf)(ro));
    } else {
      m.IERR[18] = 33;
      write(out, kNoEnd(ro), {e}, {wNEL});
      write(out, (neiForm ? kNoEndNei : kNoEndNiNf)(ro));
    }
  }

  for (std::size_t slot = 16; slot <= 18; ++slot) {
    const std::int32_t code = m.IERR[slot];
    if (code == 0) continue;
    ++m.NERR;
    write(out, kErrorType(ro), {code});
  }
}

}  // namespace korvat
