#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "checks/checks.h"

namespace korvat {
namespace {

using testing::CheckRun;

struct EndCase {
  std::int32_t ni, nf;
  const char* lines;  // English, NEI form, NN = 9, NEL = 3 (element 2)
  std::size_t slot;
};

TEST(TopologyCheck, ElementsWithMissingEnds) {
  const EndCase cases[] = {
      {4, 7, "", 0},
      {4, 0,
       "\n** ERROR: The Element2 appears as incident only on the end 4.\n"
       "   Check the opposite end, in the incidence list (NEI).\n\n"
       "** ERROR TYPE 32 - Ckeck Data according to error code\n",
       17},
      {-1, 7,
       "\n** ERROR: The Element2 appears as incident only on the end 7.\n"
       "   Check the opposite end, in the incidence list (NEI).\n\n"
       "** ERROR TYPE 32 - Ckeck Data according to error code\n",
       17},
      {0, 0,
       "\n** ERROR: Element 2 does not appear as incident on any node.\n"
       "    Check the incidence list (NEI).\n\n"
       "** ERROR TYPE 33 - Ckeck Data according to error code\n",
       18},
      {-1, 0,
       "\n** ERROR: Element 2 does not appear as incident on any node.\n"
       "    Check the incidence list (NEI).\n\n"
       "** ERROR TYPE 33 - Ckeck Data according to error code\n",
       18},
  };
  for (const auto& c : cases) {
    CheckRun r;
    r.nodes(9, 2, 2);
    r.elements(3);
    r.ends(1, 1, 2);
    r.ends(2, c.ni, c.nf);
    r.ends(3, 2, 3);
    r.model().NERR = 4;
    checkTopologyConsistency(r.run, 0);
    EXPECT_EQ(r.listing.text, c.lines) << c.ni << " " << c.nf;
    for (std::size_t s = 16; s <= 18; ++s)
      EXPECT_EQ(r.model().IERR[s], s == c.slot ? (s == 17 ? 32 : 33) : 0) << c.ni << " " << c.nf << " slot " << s;
    EXPECT_EQ(r.model().NERR, c.slot ? 5 : 4) << c.ni << " " << c.nf;
  }
}

struct FormCase {
  bool ro;
  std::int32_t kodTopo;
  const char* lines;
};

TEST(TopologyCheck, LinesInBothLanguagesAndBothForms) {
  const FormCase cases[] = {
      {false, 0,
       "\n** ERROR: The Element 3 appears as incident only on the end 5.\n"
       "   Check the opposite end, in the incidence list (NEI).\n\n"
       "\n** ERROR: Element  4 does not appear as incident on any node.\n"
       "    Check the incidence list (NEI).\n\n"
       "\n** ERROR: The Element12 appears as incident only on the end 5.\n"
       "   Check the opposite end, in the incidence list (NEI).\n\n"
       "** ERROR TYPE 30 - Ckeck Data according to error code\n"
       "** ERROR TYPE 32 - Ckeck Data according to error code\n"
       "** ERROR TYPE 33 - Ckeck Data according to error code\n"},
      {false, 1,
       "\n** ERROR: The Element 3 appears as incident only on the end 5.\n"
       "   Check the opposite end, in the end nodes list (NI-NF).\n\n"
       "\n** ERROR: Element  4 does not appear as incident on any node.\n"
       "    Check the end nodes list (NI-NF).\n\n"
       "\n** ERROR: The Element12 appears as incident only on the end 5.\n"
       "   Check the opposite end, in the end nodes list (NI-NF).\n\n"
       "** ERROR TYPE 30 - Ckeck Data according to error code\n"
       "** ERROR TYPE 32 - Ckeck Data according to error code\n"
       "** ERROR TYPE 33 - Ckeck Data according to error code\n"},
      {true, 0,
       "\n** EROARE: Elementul  3 apare incident numai pe capatul 5.\n"
       "   Verifica in lista elementelor incidente (NEI), capatul opus.\n\n"
       "\n** EROARE: Elementul  4 nu apare incident pe nici un nod.\n"
       "    Verifica nodurile de capat in lista elementelor incidente (NEI).\n\n"
       "\n** EROARE: Elementul 12 apare incident numai pe capatul 5.\n"
       "   Verifica in lista elementelor incidente (NEI), capatul opus.\n\n"
       "** EROARE TIP 30 - Verifica datele cf. codului erorii\n"
       "** EROARE TIP 32 - Verifica datele cf. codului erorii\n"
       "** EROARE TIP 33 - Verifica datele cf. codului erorii\n"},
      {true, -2,
       "\n** EROARE: Elementul  3 apare incident numai pe capatul 5.\n"
       "   Verifica in lista nodurilor de capat (NI-NF), capatul opus.\n\n"
       "\n** EROARE: Elementul  4 nu apare incident pe nici un nod.\n"
       "    Verifica nodurile de capat in lista (NI-NF).\n\n"
       "\n** EROARE: Elementul 12 apare incident numai pe capatul 5.\n"
       "   Verifica in lista nodurilor de capat (NI-NF), capatul opus.\n\n"
       "** EROARE TIP 30 - Verifica datele cf. codului erorii\n"
       "** EROARE TIP 32 - Verifica datele cf. codului erorii\n"
       "** EROARE TIP 33 - Verifica datele cf. codului erorii\n"},
  };
  for (const auto& c : cases) {
    CheckRun r(c.ro);
    r.nodes(9, 3, 2);
    r.elements(20);
    r.model().kodTopo = c.kodTopo;
    for (std::int32_t e = 1; e <= 20; ++e) r.ends(e, 1, 2);
    r.ends(3, 5, 0);
    r.ends(4, 0, -1);
    r.ends(12, -1, 5);
    checkTopologyConsistency(r.run, 2);
    EXPECT_EQ(r.listing.text, c.lines) << c.ro << " " << c.kodTopo;
    EXPECT_EQ(r.model().NERR, 3);
  }
}

TEST(TopologyCheck, EachSlotCountsOnce) {
  CheckRun r;
  r.nodes(4, 2, 2);
  r.elements(5);
  r.ends(1, 0, 0);
  r.ends(2, 0, 0);
  r.ends(3, 0, 0);
  r.ends(4, 0, 3);
  r.ends(5, 1, 2);
  checkTopologyConsistency(r.run, 0);
  EXPECT_EQ(r.model().NERR, 2);
  EXPECT_EQ(r.model().IERR[16], 0);
  EXPECT_EQ(r.model().IERR[17], 32);
  EXPECT_EQ(r.model().IERR[18], 33);
}

TEST(TopologyCheck, RejectedLengthsAlone) {
  for (std::int32_t nel : {3, 0, -2}) {
    CheckRun r;
    r.nodes(3, 2, 2);
    r.elements(nel);
    for (std::int32_t e = 1; e <= nel; ++e) r.ends(e, 1, 2);
    checkTopologyConsistency(r.run, 5);
    EXPECT_EQ(r.listing.text, "** ERROR TYPE 30 - Ckeck Data according to error code\n") << nel;
    EXPECT_EQ(r.model().NERR, 1) << nel;
    EXPECT_EQ(r.model().IERR[16], 30) << nel;
  }
  CheckRun clean;
  clean.nodes(3, 2, 2);
  clean.elements(0);
  checkTopologyConsistency(clean.run, 0);
  EXPECT_EQ(clean.listing.text, "");
  EXPECT_EQ(clean.model().NERR, 0);
}

TEST(TopologyCheck, NodeAndElementNumbersTakeTheWidthOfTheirCounts) {
  CheckRun r;
  r.nodes(1000, 2, 2);
  r.elements(7);
  for (std::int32_t e = 1; e <= 7; ++e) r.ends(e, 1, 2);
  r.ends(7, 0, 12);
  checkTopologyConsistency(r.run, 0);
  EXPECT_TRUE(r.listing.text.starts_with("\n** ERROR: The Element7 appears as incident only on the end   12.\n"))
      << r.listing.text;
}

}  // namespace
}  // namespace korvat
