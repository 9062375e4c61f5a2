// What the checks keep in the model, item by item, for what shows the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_run.h"
#include "support/structure_text.h"

namespace korvat {
namespace {

using testing::StageRun;
using testing::Structure;
using Items = std::vector<std::int32_t>;

struct VerdictCase {
  const char* what;
  Structure s;
  Items withoutCoordinates, nextIdentical, withoutArea, inTwoGroups, tooShort, noEnd;
};

Structure with(std::string Structure::*block, std::string text) {
  Structure s;
  s.*block = std::move(text);
  return s;
}

// Four nodes, five elements in the end-node form (element e from node e to
// node e + 1, the last back to node 1), read and completed as the run does.
TEST(CheckVerdicts, EachCheckKeepsTheItemsItTold) {
  const VerdictCase cases[] = {
      {"a clean model", Structure{}, {}, {}, {}, {}, {}, {}},
      {"node 3 named by no coordinate record (203); its elements are too short (30)",
       with(&Structure::coordinates, "1 1.0 1.0\n2 2.0 4.0\n4 4.0 16.0\n"), {3}, {}, {}, {}, {}, {}},
      {"nodes 2 and 4 identical (211), element 2 between them too short (30) and 3 as well",
       with(&Structure::coordinates, "1 1.0 1.0\n2 2.0 4.0\n3 2.0 4.0\n4 2.0 4.0\n"), {}, {0, 3, 4, 0}, {}, {},
       {2, 3}, {}},
      {"elements 4 and 5 in no group (206)", with(&Structure::groups, "1 3 1.0 0.0\n"), {}, {}, {4, 5}, {}, {}, {}},
      {"a negative area (206)", with(&Structure::groups, "1 2 1.0 0.0\n3 5 -2.0 0.0\n"), {}, {}, {3, 4, 5}, {}, {},
       {}},
      {"element 3 in two groups (206)", with(&Structure::groups, "1 3 1.0 0.0\n3 5 1.0 0.0\n"), {}, {}, {}, {3}, {},
       {}},
      {"element 4 given no end nodes (33)",
       with(&Structure::topology, "1 1 2\n2 2 3\n3 3 4\n5 1 4\n"), {}, {}, {}, {}, {}, {4}},
  };
  for (const VerdictCase& c : cases) {
    StageRun r;
    ASSERT_TRUE(r.read(c.s.text())) << c.what;
    completeModel(r.model, r.files, r.outputs());
    const CheckVerdicts& v = r.model.verdicts;
    EXPECT_EQ(v.withoutCoordinates, c.withoutCoordinates) << c.what;
    EXPECT_EQ(v.nextIdentical, c.nextIdentical) << c.what;
    EXPECT_EQ(v.withoutArea, c.withoutArea) << c.what;
    EXPECT_EQ(v.inTwoGroups, c.inTwoGroups) << c.what;
    EXPECT_EQ(v.tooShort, c.tooShort) << c.what;
    EXPECT_EQ(v.noEnd, c.noEnd) << c.what;
    EXPECT_TRUE(v.oneEnd.empty()) << c.what;
  }
}

}  // namespace
}  // namespace korvat
