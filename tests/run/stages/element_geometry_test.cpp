/*
 * Checks how element lengths and direction cosines follow from the coordinates of the end nodes,
 * and what that step leaves in the listing, the error codes and two unformatted files. Each test
 * shapes a small model, then sets coordinates and ends, then calls openX0 and geometry in that
 * order, since the lengths record is rewritten inside a file that must already be there. Results
 * are compared in memory, in the listing text and in the records read back from disk. Most
 * comparisons are exact, so a change in rounding or precision fails them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/model_builder.h"
#include "stage_run.h"
#include "checks/checks.h"
#include "handover/record_files.h"
#include "support/records.h"
#include "text/fields.h"

namespace korvat {
namespace {

using testing::giveEverything;
using testing::setCoordinates;
using testing::setEnds;
using testing::setList;
using testing::shapeModel;
using testing::StageRun;
using testing::Records;

// A stage whose x0.UNF holds the reader's four records (coordinates, areas,
// initial forces, lengths of -1.0), as the geometry finds it.
struct GeometryRun : StageRun {
  // With ro true the error code lines and the message on a missing end are expected in Romanian.
  explicit GeometryRun(bool ro = false) : StageRun(ro) {}

  void openX0() {
    files.x0.create(fake, dir.str() + "/x0.UNF");
    files.x0.writeRecord(std::span<const float>(model.X0));
    files.x0.writeRecord(std::span<const float>(model.A0));
    files.x0.writeRecord(std::span<const float>(model.T0));
    // Has to be the fourth record: the tests read the rewritten lengths back at index 3 and expect
    // coordinates and areas unchanged before it.
    files.x0.writeRecord(std::span<const float>(model.LEN));
  }
  // The geometry step of the run: lengths and cosines, teta.UNF, the lengths
  // record of x0.UNF, the topology consistency check.
  void geometry() {
    // The count of rejected elements is handed to the consistency check; the code 30 line is
    // expected once, after the messages on single elements.
    const std::int32_t rejected = computeElementGeometry(model, report);
    writeCosinesFile(fake, model, WorkFolder{dir.str()});
    rewriteLengthsRecord(files, model);
    checkTopologyConsistency(model, rejected, report);
  }
  Records records(const std::string& name) { return Records(file(name)); }
};

// Expected in Romanian whichever language the run has, unlike the code lines.
std::string tooShort(std::int32_t e) {
  return "\n     ELEMENTUL" + formatInt(e, 5) + " ARE LUNGIMEA MAI MICA DECIT  0.0001\n";
}
const std::string kRejectedR = "** ERROR TYPE 30 - Ckeck Data according to error code\n";

// Three outcomes are told apart: a computed element, a rejected one, and one with a missing end,
// which keeps the markers -1.0 and 2.0 as a rejected one does but is not counted as too short.
struct ElementCase {
  const char* what;
  std::int32_t ngl;
  std::vector<float> a, b;  // coordinates of nodes 1 and 2
  // End nodes count from 1; 0 and -1 both stand for an end that cannot be used.
  std::int32_t ni, nf;
  bool rejected;
  float len;                 // -1.0 when no length is computed
  std::vector<double> teta;  // 2.0 when no cosines are computed
};

TEST(ElementGeometry, LengthsAndCosines) {
  // Compared exactly, so the cosines must be divided by the length in double. Dividing by the
  // length already rounded to float would differ from about the eighth digit.
  const double r2 = 1.0 / std::sqrt(2.0);
  // Differences run from the initial to the final node: 3 and 4 give length 5 and cosines 0.6 and
  // 0.8, and swapping the ends turns only the signs of the cosines. The limit of 0.0001 lies
  // between the cases 0.005, kept, and 0.00005, rejected.
  const ElementCase cases[] = {
      {"3-4-5", 3, {0, 0, 0}, {3, 4, 0}, 1, 2, false, 5.0f, {0.6, 0.8, 0.0}},
      {"3-4-5 reversed", 3, {0, 0, 0}, {3, 4, 0}, 2, 1, false, 5.0f, {-0.6, -0.8, 0.0}},
      {"same coordinates", 3, {1, 2, 3}, {1, 2, 3}, 1, 2, true, -1.0f, {2, 2, 2}},
      {"both without coordinates", 2, {kNoCoordinate, kNoCoordinate}, {kNoCoordinate, kNoCoordinate}, 1, 2, true,
       -1.0f, {2, 2}},
      {"length 0.005", 2, {0, 0}, {0.005f, 0}, 1, 2, false, 0.005f, {1.0, 0.0}},
      {"length 0.00005", 2, {0, 0}, {0, 0.00005f}, 1, 2, true, -1.0f, {2, 2}},
      {"initial node missing", 2, {0, 0}, {1, 0}, 0, 2, false, -1.0f, {2, 2}},
      {"final node rejected", 2, {0, 0}, {1, 0}, 1, -1, false, -1.0f, {2, 2}},
      {"both ends on one node", 2, {0, 0}, {1, 0}, 2, 2, true, -1.0f, {2, 2}},
      // 1.0f - 1e-8f is 1.0f in single precision: both cosines come out equal.
      {"differences in single precision", 2, {1e-8f, 0}, {1, 1}, 1, 2, false, static_cast<float>(std::sqrt(2.0)),
       {r2, r2}},
      {"length in double, rounded once", 2, {0, 0}, {1, 1}, 1, 2, false, static_cast<float>(std::sqrt(2.0)),
       {r2, r2}},
      {"far nodes", 3, {0, 0, -1e12f}, {0, 0, 1e12f}, 1, 2, false, 2e12f, {0, 0, 1}},
      {"no directions: length 0", 0, {}, {}, 1, 2, true, -1.0f, {}},
      {"negative zero difference", 2, {-0.0f, 0}, {0.0f, 2}, 1, 2, false, 2.0f, {0, 1}},
  };
  for (const auto& c : cases) {
    // A new run for each case, so listing text and error codes of one case cannot reach the next.
    GeometryRun r;
    shapeModel(r.model, 2, 1, c.ngl, 2);
    giveEverything(r.model);
    setCoordinates(r.model, 1, c.a);
    setCoordinates(r.model, 2, c.b);
    setEnds(r.model, 1, c.ni, c.nf);
    r.openX0();
    r.geometry();
    const Model& m = r.model;
    EXPECT_EQ(m.LEN[0], c.len) << c.what;
    for (std::int32_t d = 1; d <= c.ngl; ++d)
      EXPECT_EQ(m.teta(1, d), c.teta[static_cast<std::size_t>(d - 1)]) << c.what << " direction " << d;
    // Holds element numbers counted from 1, not indices into LEN.
    EXPECT_EQ(m.verdicts.tooShort, c.rejected ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{}) << c.what;
    if (c.rejected) {
      EXPECT_EQ(r.listing.text, tooShort(1) + kRejectedR) << c.what;
      EXPECT_EQ(m.IERR[16], 30) << c.what;
    } else {
      // Only the too-short message is ruled out here, because an element with one missing end may
      // still get the message of the consistency check.
      EXPECT_EQ(r.listing.text.find("ELEMENTUL"), std::string::npos) << c.what;
      EXPECT_EQ(m.IERR[16], 0) << c.what;
    }
  }
}

// A comparison with NaN is false, so a NaN length does not count as below the limit and the
// element passes without a message.
TEST(ElementGeometry, ANaNCoordinateGivesNaNsNotARejection) {
  GeometryRun r;
  shapeModel(r.model, 2, 1, 2, 2);
  giveEverything(r.model);
  setCoordinates(r.model, 1, {0, std::numeric_limits<float>::quiet_NaN()});
  setCoordinates(r.model, 2, {1, 1});
  setEnds(r.model, 1, 1, 2);
  r.openX0();
  r.geometry();
  EXPECT_TRUE(std::isnan(r.model.LEN[0]));
  // The X difference is 1, yet this cosine is NaN too, because it is divided by the NaN length.
  EXPECT_TRUE(std::isnan(r.model.teta(1, 1)));
  EXPECT_TRUE(std::isnan(r.model.teta(1, 2)));
  EXPECT_EQ(r.listing.text, "");
  EXPECT_EQ(r.model.NERR, 0);
}

TEST(ElementGeometry, RejectionsAndMissingEndsAreReportedInElementOrder) {
  for (bool ro : {false, true}) {
    GeometryRun r(ro);
    shapeModel(r.model, 3, 4, 2, 2);
    giveEverything(r.model);
    setCoordinates(r.model, 1, {0, 0});
    // Nodes 1 and 2 coincide, which gives elements 1 and 4 length 0 in either direction.
    setCoordinates(r.model, 2, {0, 0});
    setCoordinates(r.model, 3, {4, 0});
    setEnds(r.model, 1, 1, 2);   // too short
    setEnds(r.model, 2, 1, 3);
    setEnds(r.model, 3, 3, 0);   // one end
    setEnds(r.model, 4, 2, 1);   // too short
    // Starts at 1 to show that the step adds to earlier errors: codes 30 and 32 count once each,
    // giving 3, although two elements are rejected.
    r.model.NERR = 1;
    r.openX0();
    r.geometry();
    const std::string topology =
        ro ? "\n** EROARE: Elementul 3 apare incident numai pe capatul 3.\n"
             "   Verifica in lista elementelor incidente (NEI), capatul opus.\n\n"
             "** EROARE TIP 30 - Verifica datele cf. codului erorii\n"
             "** EROARE TIP 32 - Verifica datele cf. codului erorii\n"
           : "\n** ERROR: The Element3 appears as incident only on the end 3.\n"
             "   Check the opposite end, in the incidence list (NEI).\n\n" +
                 kRejectedR + "** ERROR TYPE 32 - Ckeck Data according to error code\n";
    EXPECT_EQ(r.listing.text, tooShort(1) + tooShort(4) + topology) << ro;
    EXPECT_EQ(r.model.NERR, 3) << ro;
  }
}

TEST(ElementGeometry, CosinesFileAndLengthsRecord) {
  // A plane model of ten elements, the sixth too short and the eighth
  // without its final node.
  GeometryRun r;
  shapeModel(r.model, 11, 10, 2, 2);
  giveEverything(r.model);
  // Node n lies at (n*n, -n), so neighbours never coincide; element 1 runs from (1, -1) to (4,
  // -2).
  for (std::int32_t n = 1; n <= 11; ++n) setCoordinates(r.model, n, {static_cast<float>(n * n), static_cast<float>(-n)});
  for (std::int32_t e = 1; e <= 10; ++e) setEnds(r.model, e, e, e + 1);
  // Puts node 7 on node 6, so element 6 has length 0, while element 7 still reaches node 8 at a
  // distance.
  setCoordinates(r.model, 7, {r.model.x0(6, 1), r.model.x0(6, 2)});
  setEnds(r.model, 8, 8, 0);
  r.openX0();
  r.geometry();

  const Records teta = r.records("teta.UNF");
  ASSERT_TRUE(teta.ok);
  ASSERT_EQ(teta.data.size(), 1u);
  // 10 elements x 2 directions x 8 bytes for a double.
  EXPECT_EQ(teta.data[0].size(), 160u);
  const std::vector<double> cosines = teta.values<double>(0);
  EXPECT_EQ(cosines, r.model.TETA);
  // Cosines lie element by element: direction d of element e is at 2 * (e - 1) + d - 1. Indices 10
  // and 11 are element 6, 14 and 15 element 8, and 12 belongs to the valid element 7.
  EXPECT_EQ(cosines[10], 2.0);
  EXPECT_EQ(cosines[11], 2.0);
  EXPECT_EQ(cosines[14], 2.0);
  EXPECT_EQ(cosines[15], 2.0);
  EXPECT_NE(cosines[12], 2.0);

  const Records x0 = r.records("x0.UNF");
  ASSERT_TRUE(x0.ok);
  ASSERT_EQ(x0.data.size(), 4u);
  EXPECT_EQ(x0.values<float>(0), r.model.X0);
  const std::vector<float> lengths = x0.values<float>(3);
  EXPECT_EQ(lengths, r.model.LEN);
  EXPECT_EQ(lengths[5], -1.0f);
  EXPECT_EQ(lengths[7], -1.0f);
  // Element 1 has differences 3 and -1, hence the root of 9 + 1.
  EXPECT_EQ(lengths[0], static_cast<float>(std::sqrt(9.0 + 1.0)));
}

TEST(ElementGeometry, FilesEndAfterTheirRecords) {
  GeometryRun r;
  shapeModel(r.model, 2, 1, 3, 2);
  giveEverything(r.model);
  setCoordinates(r.model, 1, {0, 0, 0});
  setCoordinates(r.model, 2, {0, 0, 2});
  setEnds(r.model, 1, 1, 2);
  // An older teta.UNF, and an x0.UNF that holds more than four records.
  r.dir.write("teta.UNF", std::string(1000, 'x'));
  r.openX0();
  const std::vector<float> extra(50, 7.0f);
  // Makes six records; rewriting the fourth must also drop these two, or old data would stay
  // behind the lengths.
  r.files.x0.writeRecord(std::span<const float>(extra));
  r.files.x0.writeRecord(std::span<const float>(extra));
  r.geometry();

  const Records teta = r.records("teta.UNF");
  ASSERT_TRUE(teta.ok);
  // None of the 1000 old bytes may remain after the one new record.
  EXPECT_EQ(teta.data.size(), 1u);
  EXPECT_EQ(teta.values<double>(0), (std::vector<double>{0.0, 0.0, 1.0}));
  const Records x0 = r.records("x0.UNF");
  ASSERT_TRUE(x0.ok);
  ASSERT_EQ(x0.data.size(), 4u);
  EXPECT_EQ(x0.values<float>(3), std::vector<float>{2.0f});
  EXPECT_EQ(x0.values<float>(1), std::vector<float>{1.0f});
}

TEST(ElementGeometry, NoElementsGiveAnEmptyCosinesRecord) {
  GeometryRun r;
  shapeModel(r.model, 2, 0, 2, 2);
  giveEverything(r.model);
  r.openX0();
  r.geometry();
  // An empty record is still framed by its two four-byte length marks, both 0.
  EXPECT_EQ(r.dir.read("teta.UNF"), std::string(8, '\0'));
  EXPECT_EQ(r.listing.text, "");
}

}  // namespace
}  // namespace korvat
