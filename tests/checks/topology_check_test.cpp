/*
 * Runs checkTopologyConsistency on small hand-shaped models and compares the printed text, error
 * slots 16 to 18, the error count NERR and the kept verdicts with what is expected. Each model
 * gets a fresh StageFixture, is shaped and filled before its end nodes are set, and goes through
 * the check once. The second argument of the check tells of lengths rejected beforehand: a nonzero
 * value gives error 30 in slot 16. An element with one end gives 32 in slot 17, an element with
 * none gives 33 in slot 18.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/model_builder.h"
#include "support/stage_fixture.h"
#include "checks/checks.h"

namespace korvat {
namespace {

using testing::giveEverything;
using testing::setCoordinates;
using testing::setEnds;
using testing::setList;
using testing::shapeModel;
using testing::StageFixture;

struct EndCase {
  // 0 and -1 both count as a missing end, so {4, 0} and {-1, 7} have one end and {-1, 0} has none.
  std::int32_t ni, nf;
  const char* lines;  // English, NEI form, NN = 9, NEL = 3 (element 2)
  // The one slot that must be set; 0 stands for an element with both ends, which sets no slot and
  // prints nothing.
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
    StageFixture r;
    shapeModel(r.model, 9, 3, 2, 2);
    giveEverything(r.model);
    // Elements 1 and 3 have both ends, so whatever is told comes from element 2.
    setEnds(r.model, 1, 1, 2);
    setEnds(r.model, 2, c.ni, c.nf);
    setEnds(r.model, 3, 2, 3);
    // Starting from 4 shows that the check adds to the errors already counted: 5 after an error,
    // still 4 without one.
    r.model.NERR = 4;
    checkTopologyConsistency(r.model, 0, r.report);
    EXPECT_EQ(r.listing.text, c.lines) << c.ni << " " << c.nf;
    // The slots beside the expected one must stay 0, and slot 16 stays 0 in every case because no
    // rejected length is passed in.
    for (std::size_t s = 16; s <= 18; ++s)
      EXPECT_EQ(r.model.IERR[s], s == c.slot ? (s == 17 ? 32 : 33) : 0) << c.ni << " " << c.nf << " slot " << s;
    EXPECT_EQ(r.model.NERR, c.slot ? 5 : 4) << c.ni << " " << c.nf;
    // The element is kept under the verdict told, for the drawing.
    const std::vector<std::int32_t> element2{2}, none;
    EXPECT_EQ(r.model.verdicts.oneEnd, c.slot == 17 ? element2 : none) << c.ni << " " << c.nf;
    EXPECT_EQ(r.model.verdicts.noEnd, c.slot == 18 ? element2 : none) << c.ni << " " << c.nf;
  }
}

struct FormCase {
  bool ro;
  // 0 makes the messages name the NEI list; 1 and -2 both make them name NI-NF, so the sign does
  // not matter.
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
    StageFixture r(c.ro);
    // Twenty elements give element numbers two places, so 3 is padded to " 3" while 12 fills its
    // field. Nine nodes leave the end number one place.
    shapeModel(r.model, 9, 20, 3, 2);
    giveEverything(r.model);
    r.model.kodTopo = c.kodTopo;
    // All elements start complete; then 3 and 12 lose one end on opposite sides and 4 loses both.
    for (std::int32_t e = 1; e <= 20; ++e) setEnds(r.model, e, 1, 2);
    setEnds(r.model, 3, 5, 0);
    setEnds(r.model, 4, 0, -1);
    setEnds(r.model, 12, -1, 5);
    // Two rejected lengths still print a single type 30 line. The element messages come first, in
    // element order (3, 4, 12), and the type lines follow in slot order.
    checkTopologyConsistency(r.model, 2, r.report);
    EXPECT_EQ(r.listing.text, c.lines) << c.ro << " " << c.kodTopo;
    // Elements 3 and 12 share slot 17, so the count is one each for 30, 32 and 33.
    EXPECT_EQ(r.model.NERR, 3);
  }
}

TEST(TopologyCheck, EachSlotCountsOnce) {
  StageFixture r;
  shapeModel(r.model, 4, 5, 2, 2);
  giveEverything(r.model);
  setEnds(r.model, 1, 0, 0);
  setEnds(r.model, 2, 0, 0);
  setEnds(r.model, 3, 0, 0);
  setEnds(r.model, 4, 0, 3);
  setEnds(r.model, 5, 1, 2);
  checkTopologyConsistency(r.model, 0, r.report);
  // Three elements without ends and one with a single end fill two slots, hence 2 and not 4.
  EXPECT_EQ(r.model.NERR, 2);
  EXPECT_EQ(r.model.IERR[16], 0);
  EXPECT_EQ(r.model.IERR[17], 32);
  EXPECT_EQ(r.model.IERR[18], 33);
}

TEST(TopologyCheck, RejectedLengthsAlone) {
  // With 0 or -2 elements the loop below sets no ends. Error 30 must still appear, since it rests
  // on the number passed in and not on the elements.
  for (std::int32_t nel : {3, 0, -2}) {
    StageFixture r;
    shapeModel(r.model, 3, nel, 2, 2);
    giveEverything(r.model);
    for (std::int32_t e = 1; e <= nel; ++e) setEnds(r.model, e, 1, 2);
    checkTopologyConsistency(r.model, 5, r.report);
    EXPECT_EQ(r.listing.text, "** ERROR TYPE 30 - Ckeck Data according to error code\n") << nel;
    EXPECT_EQ(r.model.NERR, 1) << nel;
    EXPECT_EQ(r.model.IERR[16], 30) << nel;
  }
  // The same empty model without rejected lengths stays silent, so the error above does not come
  // from NEL being 0.
  StageFixture clean;
  shapeModel(clean.model, 3, 0, 2, 2);
  giveEverything(clean.model);
  checkTopologyConsistency(clean.model, 0, clean.report);
  EXPECT_EQ(clean.listing.text, "");
  EXPECT_EQ(clean.model.NERR, 0);
}

TEST(TopologyCheck, NodeAndElementNumbersTakeTheWidthOfTheirCounts) {
  StageFixture r;
  // The node count 1000 gives node numbers four places, and 7 elements give element numbers one.
  // Node 12 then prints as a fixed blank, two blanks of padding and 12, while Element7 has no
  // blank at all.
  shapeModel(r.model, 1000, 7, 2, 2);
  giveEverything(r.model);
  for (std::int32_t e = 1; e <= 7; ++e) setEnds(r.model, e, 1, 2);
  setEnds(r.model, 7, 0, 12);
  checkTopologyConsistency(r.model, 0, r.report);
  EXPECT_TRUE(r.listing.text.starts_with("\n** ERROR: The Element7 appears as incident only on the end   12.\n"))
      << r.listing.text;
}

}  // namespace
}  // namespace korvat
