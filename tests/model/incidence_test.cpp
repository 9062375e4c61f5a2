/*
 * Checks deriveIncidenceLists, which turns the end nodes NI and NF into one row of MAX entries per
 * node, first against lists written by hand and then against a slow scan on random models. In a
 * row, elements that end at the node (NF) take the odd positions and those that start there (NI)
 * the even ones, by rising number, with 0 in free places. Both tests build their model with
 * endNodeModel, which creates the tables before it fills in the ends, and then compare MAX and NEI
 * after the derivation.
 */
#include "model/incidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

#include "model/store.h"

namespace korvat {
namespace {

// The derivation as a scan of every element for every node.
std::vector<std::int32_t> scanIncidenceLists(const Model& m, std::int32_t& max) {
  std::int32_t most = 0;
  for (std::int32_t k = 1; k <= m.NN; ++k) {
    std::int32_t b = 0, f = 0;
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      // Two separate tests, so an element with both ends at k counts on each side. Ends of -1, 0
      // or above NN match no k and drop out.
      if (m.NI[static_cast<std::size_t>(e - 1)] == k) ++b;
      if (m.NF[static_cast<std::size_t>(e - 1)] == k) ++f;
    }
    most = std::max({most, b, f});
  }
  // Odd and even places alternate, so the fuller side sets the width: four elements into node 5
  // need 8 columns.
  max = 2 * most;
  std::vector<std::int32_t> lists(static_cast<std::size_t>(m.NN) * static_cast<std::size_t>(max), 0);
  for (std::int32_t k = 1; k <= m.NN; ++k) {
    std::int32_t odd = 1, even = 2;
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      std::size_t row = static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(max);
      // NF is tested first and the else keeps an element with both ends at k from standing twice;
      // it takes an odd place only.
      if (m.NF[static_cast<std::size_t>(e - 1)] == k) {
        lists[row + static_cast<std::size_t>(odd - 1)] = e;
        odd += 2;
      } else if (m.NI[static_cast<std::size_t>(e - 1)] == k) {
        lists[row + static_cast<std::size_t>(even - 1)] = e;
        even += 2;
      }
    }
  }
  return lists;
}

Model endNodeModel(std::int32_t nn, std::vector<std::pair<std::int32_t, std::int32_t>> ends) {
  Model m;
  m.NN = nn;
  m.NEL = static_cast<std::int32_t>(ends.size());
  m.NGL = 2;
  m.kodTopo = 1;
  m.MAX = 99;  // the header value, replaced
  // Needs NN, NEL, NGL and kodTopo set, and must come before the loop, which writes into the NI
  // and NF it sizes.
  createNodesAndElements(m);
  for (std::size_t e = 0; e < ends.size(); ++e) {
    m.NI[e] = ends[e].first;
    m.NF[e] = ends[e].second;
  }
  return m;
}

TEST(IncidenceDerivation, ListsOfTheDocumentedModels) {
  struct Case {
    const char* name;
    std::int32_t nn;
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    std::int32_t max;
    std::vector<std::int32_t> lists;
  };
  const Case cases[] = {
      {"fan into node 5", 5, {{1, 5}, {2, 5}, {3, 5}, {4, 5}}, 8,
       {0, 1, 0, 0, 0, 0, 0, 0,  //
        0, 2, 0, 0, 0, 0, 0, 0,  //
        0, 3, 0, 0, 0, 0, 0, 0,  //
        0, 4, 0, 0, 0, 0, 0, 0,  //
        1, 0, 2, 0, 3, 0, 4, 0}},
      {"triangle", 3, {{1, 2}, {2, 3}, {1, 3}}, 4, {0, 1, 0, 3, 1, 2, 0, 0, 2, 0, 3, 0}},
      {"both ends at one node stand once, odd", 2, {{2, 2}, {1, 2}}, 4, {0, 2, 0, 0, 1, 0, 2, 0}},
      {"rejected ends are placed at their accepted end only", 3, {{-1, 2}, {3, -1}, {0, 0}}, 2, {0, 0, 1, 0, 0, 2}},
      {"no end node in range", 2, {{-1, -1}, {0, 7}}, 0, {}},
  };
  for (const Case& c : cases) {
    Model m = endNodeModel(c.nn, c.ends);
    deriveIncidenceLists(m);
    EXPECT_EQ(m.MAX, c.max) << c.name;
    EXPECT_EQ(m.neiCols, c.max) << c.name;
    EXPECT_EQ(m.NEI, c.lists) << c.name;
  }
}

TEST(IncidenceDerivation, SameListsAsTheNodeByElementScan) {
  // The fixed seed repeats the same models on every run, so a reported round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::int32_t nn = std::uniform_int_distribution<std::int32_t>(1, 12)(random);
    const std::int32_t nel = std::uniform_int_distribution<std::int32_t>(0, 30)(random);
    // End nodes mostly in range, some rejected (-1), unset (0) or too high.
    std::uniform_int_distribution<std::int32_t> node(-1, nn + 1);
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    for (std::int32_t e = 0; e < nel; ++e) ends.emplace_back(node(random), node(random));
    Model m = endNodeModel(nn, ends);
    std::int32_t max = 0;
    const std::vector<std::int32_t> expected = scanIncidenceLists(m, max);
    deriveIncidenceLists(m);
    ASSERT_EQ(m.MAX, max) << "round " << round;
    ASSERT_EQ(m.NEI, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace korvat
