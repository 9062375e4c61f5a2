// --summary: the model in numbers on standard error, checked against sums
// the test makes itself from the bars it writes (each bar's length from its
// end nodes, its area from its group, R0 from its material type), in both
// forms of the diagnostics; and the run's other outputs as without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

// A small model held as plain numbers, so that one object yields both the structure file the
// program reads and the sums the test expects from it. Nodes and bars are numbered from 1 by their
// place in the vectors, and `bars` holds such node numbers. In a plane model the third coordinate
// is not written but still enters the length in sums(), so it must stay 0.
struct TotalsModel {
  int ngl = 2;
  std::vector<std::array<double, 3>> nodes;
  std::vector<std::pair<int, int>> bars;
  struct Group {
    int first, last;
    double area;
  };
  std::vector<Group> groups;
  // A type covers the bars up to `elmax` that no earlier type took, so the types must stand in
  // rising order of `elmax`: with 3, 6 and 9, bar 5 is of type 2.
  struct Type {
    int elmax;
    double r0;
  };
  std::vector<Type> types;
  std::vector<int> unplaced;  // nodes whose coordinate record is left out (code 203)

  bool placed(int n) const { return std::find(unplaced.begin(), unplaced.end(), n) == unplaced.end(); }

  // Writes the blocks in the order title, sizes, restraints, supports, units, coordinates,
  // topology, groups, materials. Numbers go out with the stream's default six significant digits;
  // a value that needs more would reach the program rounded while sums() used it in full.
  std::string text() const {
    std::ostringstream s;
    s << "Totals\n" << nodes.size() << " " << bars.size() << " " << ngl << " 1 0\n1 1 1 1" << (ngl == 3 ? " 1" : "")
      << "\n2 2 0 1" << (ngl == 3 ? " 1" : "") << "\n";
    if (ngl == 3) s << "3 3 0 0 1\n";
    s << "END OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      // The node still counts in the size line above; just its record is missing.
      if (!placed(static_cast<int>(k + 1))) continue;
      s << k + 1;
      for (int d = 0; d < ngl; ++d) s << " " << nodes[k][static_cast<std::size_t>(d)];
      s << "\n";
    }
    s << "END OF COORDINATES\n";
    for (std::size_t e = 0; e < bars.size(); ++e) s << e + 1 << " " << bars[e].first << " " << bars[e].second << "\n";
    s << "END OF TOPOLOGY\n";
    for (const Group& g : groups) s << g.first << " " << g.last << " " << g.area << " 0.0\n";
    s << "END OF GROUPS\n";
    int type = 0;
    for (const Type& t : types) s << ++type << " " << t.elmax << " " << t.r0 << " 2.1E8 355000. 510000. 0 0\n";
    s << "END OF MATERIALS\n";
    return s.str();
  }
};

// The sums as the test makes them.
struct Sums {
  // `leftOut` counts the bars that add no volume, for want of an area or of an end node's
  // coordinates; they are counted in `bars` as well.
  long bars = 0, leftOut = 0;
  double length = 0, volume = 0, weight = 0;
};

// Index 0 of `types` gathers the bars of no material type, and 1 to 5 are the types by number, so
// a model may have at most five types.
struct Expected {
  std::array<Sums, 6> types{};
  Sums all;
  std::array<double, 3> low{}, high{};
};

// Walks the bars once, adding each to its type's sums and to those of the whole model, then takes
// the extent from the placed nodes. A bar without an area still adds its length; a bar without a
// type still adds its volume but no weight.
Expected sums(const TotalsModel& m) {
  Expected x;
  for (std::size_t e = 0; e < m.bars.size(); ++e) {
    const int element = static_cast<int>(e + 1);
    int type = 0;
    for (std::size_t t = 0; t < m.types.size(); ++t)
      if (m.types[t].elmax >= element) {
        type = static_cast<int>(t + 1);
        break;
      }
    // Negative stands for "in no group". The loop has no break, so where groups overlap the last
    // one holding the bar gives the area.
    double area = -1;
    for (const auto& g : m.groups)
      if (g.first <= element && element <= g.last) area = g.area;
    const auto& a = m.nodes[static_cast<std::size_t>(m.bars[e].first - 1)];
    const auto& b = m.nodes[static_cast<std::size_t>(m.bars[e].second - 1)];
    const double len = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    const bool known = m.placed(m.bars[e].first) && m.placed(m.bars[e].second);
    for (Sums* s : {&x.types[static_cast<std::size_t>(type)], &x.all}) {
      ++s->bars;
      if (known) s->length += len;
      if (area < 0 || !known) {
        ++s->leftOut;
        continue;
      }
      s->volume += area * len;
      if (type > 0) s->weight += m.types[static_cast<std::size_t>(type - 1)].r0 * area * len;
    }
  }
  for (int d = 0; d < 3; ++d) {
    // Starting values beyond any model, so that the first placed node replaces both; they would
    // remain if no node were placed.
    x.low[static_cast<std::size_t>(d)] = 1e300;
    x.high[static_cast<std::size_t>(d)] = -1e300;
    for (std::size_t k = 0; k < m.nodes.size(); ++k) {
      if (!m.placed(static_cast<int>(k + 1))) continue;
      const auto& n = m.nodes[k];
      x.low[static_cast<std::size_t>(d)] = std::min(x.low[static_cast<std::size_t>(d)], n[static_cast<std::size_t>(d)]);
      x.high[static_cast<std::size_t>(d)] = std::max(x.high[static_cast<std::size_t>(d)], n[static_cast<std::size_t>(d)]);
    }
  }
  return x;
}

// The number after "key": in `json` from `from` on.
double numberAfter(const std::string& json, const std::string& key, std::size_t from = 0) {
  // The first match from `from` on counts, so `from` must be the start of the object meant; keys
  // such as "bars" occur once per type and again under "all".
  const std::size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << key << " in " << json;
    // NAN equals nothing and is near nothing, so the caller's comparison fails too.
    return NAN;
  }
  // The 3 skips the two quotes and the colon; strtod then stops at the comma or brace after the
  // number.
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The tolerances are relative, so an expected 0, such as the weight of the bars without a type,
// must be met exactly.
void expectSums(const std::string& json, std::size_t from, const Sums& s) {
  EXPECT_EQ(numberAfter(json, "bars", from), static_cast<double>(s.bars));
  EXPECT_EQ(numberAfter(json, "leftOut", from), static_cast<double>(s.leftOut));
  // The program sums the single-precision lengths it computed.
  EXPECT_NEAR(numberAfter(json, "length", from), s.length, 1e-6 * s.length);
  EXPECT_NEAR(numberAfter(json, "volume", from), s.volume, 1e-6 * s.volume);
  EXPECT_NEAR(numberAfter(json, "R0AL", from), s.weight, 1e-6 * s.weight);
}

// A Warren truss of `panels` panels 1.5 wide and 1.25 high: bottom chords
// type 1 with area 0.004, the other bars type 2 with 0.0025.
TotalsModel warren(int panels) {
  // The bottom nodes come first, then the top ones, and the bars run bottom chords, top chords,
  // diagonals. With 2 panels: nodes 1 to 3 and 4 to 5, bars 1 to 2, 3, and 4 to 7. The groups and
  // types rely on the bottom chords being bars 1 to `panels`.
  TotalsModel m;
  for (int i = 0; i <= panels; ++i) m.nodes.push_back({1.5 * i, 0, 0});
  for (int i = 0; i < panels; ++i) m.nodes.push_back({1.5 * i + 0.75, 1.25, 0});
  const int top = panels + 2;
  for (int i = 0; i < panels; ++i) m.bars.push_back({i + 1, i + 2});
  for (int i = 0; i + 1 < panels; ++i) m.bars.push_back({top + i, top + i + 1});
  for (int i = 0; i < panels; ++i) {
    m.bars.push_back({i + 1, top + i});
    m.bars.push_back({top + i, i + 2});
  }
  const int nel = static_cast<int>(m.bars.size());
  m.groups = {{1, panels, 0.004}, {panels + 1, nel, 0.0025}};
  m.types = {{panels, 7.85}, {nel, 8.0}};
  // Node 2 of the restraints is a roller at the other end.
  return m;
}

class TotalsOnStandardError : public testing::WholeRun {
 protected:
  // Options go before the file names. The error text is emptied first, so that a test may run
  // several times and see the last run's messages alone.
  int run(const TotalsModel& m, std::vector<std::string> options, const char* language = "english") {
    std::string text = m.text();
    // The roller at the last bottom node.
    const std::string roller = std::to_string((m.nodes.size() + 1) / 2);
    // The 9 is the length of the text replaced, both line ends included. A truss of 2 panels has 5
    // nodes, so the roller moves to node (5 + 1) / 2 = 3.
    if (m.ngl == 2) text.replace(text.find("\n2 2 0 1\n"), 9, "\n" + roller + " " + roller + " 0 1\n");
    tmp.write("models/roof.dat", text);
    platform.current = tmp.str() + "/models";
    platform.args = std::move(options);
    for (const char* a : {"roof.dat", "roof.rez", "complete", language}) platform.args.push_back(a);
    platform.err.text.clear();
    return runProgram(platform);
  }
};

TEST_F(TotalsOnStandardError, TheJsonObjectHoldsTheSumsPerTypeAndInAll) {
  struct TotalsCase {
    const char* name;
    TotalsModel model;
  };
  std::vector<TotalsCase> cases;
  cases.push_back({"a Warren truss of two types", warren(8)});
  {
    TotalsModel m = warren(6);
    m.groups[1].last -= 2;  // the last two diagonals in no group (code 206)
    m.types.pop_back();     // and of no material type (code 214)
    // Bars 1 to 10 are now type 1, bars 11 to 23 have none, and of these 22 and 23 also lack an
    // area.
    m.types[0].elmax = 10;
    cases.push_back({"bars without area and without a type", m});
  }
  {
    TotalsModel m = warren(6);
    // The last top node left without coordinates (what the test would sum
    // for it lies beyond every other node).
    m.nodes[12] = {9.0, 3.0, 0};
    // Three bars meet at node 13: the last top chord and two diagonals.
    m.unplaced = {13};
    cases.push_back({"a node without coordinates: its bars have no length", m});
  }
  {
    TotalsModel m;
    m.ngl = 3;
    m.nodes = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 1, 2.5}, {-2, 5, 0.5}};
    m.bars = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}, {3, 5}, {4, 5}, {1, 5}};
    m.groups = {{1, 3, 0.01}, {4, 9, 0.002}};
    m.types = {{3, 7.85}, {6, 2.7}, {9, 8.0}};
    cases.push_back({"a spatial model of three types", m});
  }
  for (const TotalsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The exit status is not checked, as some of these models are faulty on purpose.
    run(c.model, {"--summary", "--diagnostics=json"});
    const std::string& err = platform.err.text;
    const std::size_t totals = err.find("{\"file\":\"roof.dat\",\"severity\":\"totals\"");
    ASSERT_NE(totals, std::string::npos) << err;
    // The object stands just before the summary, which is the last line.
    const std::size_t end = err.find('\n', totals);
    ASSERT_NE(end, std::string::npos);
    // The summary line opens with the same "file" member, whose length is added to reach its
    // "severity".
    EXPECT_EQ(err.find("\"severity\":\"summary\""), end + 1 + std::string("{\"file\":\"roof.dat\",").size()) << err;
    const std::string json = err.substr(totals, end - totals);
    const Expected x = sums(c.model);
    for (int t = 1; t <= 5; ++t) {
      const std::size_t at = json.find("{\"type\":" + std::to_string(t) + ",");
      // A type is listed exactly when it has bars.
      EXPECT_EQ(at != std::string::npos, x.types[static_cast<std::size_t>(t)].bars > 0) << "type " << t;
      if (at != std::string::npos) expectSums(json, at, x.types[static_cast<std::size_t>(t)]);
    }
    const std::size_t none = json.find("{\"type\":0,");
    EXPECT_EQ(none != std::string::npos, x.types[0].bars > 0);
    if (none != std::string::npos) expectSums(json, none, x.types[0]);
    expectSums(json, json.find("\"all\":"), x.all);
    const std::size_t extent = json.find("\"extent\":{\"low\":[");
    ASSERT_NE(extent, std::string::npos) << json;
    std::string low, high;
    auto join = [&](const std::array<double, 3>& v) {
      std::ostringstream s;
      // A plane model shows two coordinates per corner, a spatial one three.
      for (int d = 0; d < c.model.ngl; ++d) s << (d ? "," : "") << v[static_cast<std::size_t>(d)];
      return s.str();
    };
    EXPECT_NE(json.find("\"extent\":{\"low\":[" + join(x.low) + "],\"high\":[" + join(x.high) + "]}"),
              std::string::npos)
        << json;
  }
}

TEST_F(TotalsOnStandardError, TheTextFormInBothLanguagesAndNothingElseChanges) {
  TotalsModel m = warren(2);  // bottom chords 2 x 1.5; top chord 1.5; four diagonals sqrt(0.75^2 + 1.25^2)
  EXPECT_EQ(run(m, {}), 0);
  const std::string plainErr = platform.err.text;
  const std::string plainListing = testing::readFile(listing);
  EXPECT_EQ(plainErr, "roof.dat: 0 errors, 0 warnings\n") << "the default stays one line";

  EXPECT_EQ(run(m, {"--summary"}), 0);
  // Type 1 has 2 x 1.5 = 3 m, 3 x 0.004 = 0.012 and 7.85 x 0.012 = 0.0942. Type 2 has 1.5 + 4 x
  // 1.4577 = 7.331 m. Four digits hide the difference between the program's single precision and
  // the doubles here.
  const double d = std::sqrt(0.75 * 0.75 + 1.25 * 1.25);
  const double length2 = 1.5 + 4 * d, volume2 = 0.0025 * length2;
  char expected[512];
  std::snprintf(expected, sizeof expected,
                "roof.dat: totals: material type 1: 2 bars, length 3 m, volume A*L 0.012 m2*m, R0*A*L 0.0942\n"
                "roof.dat: totals: material type 2: 5 bars, length %.4g m, volume A*L %.4g m2*m, R0*A*L %.4g\n"
                "roof.dat: totals: all: 7 bars, length %.4g m, volume A*L %.4g m2*m, R0*A*L %.4g\n"
                "roof.dat: totals: extent of the nodes: X 0 to 3, Y 0 to 1.25 m\n"
                "roof.dat: 0 errors, 0 warnings\n",
                length2, volume2, 8.0 * volume2, 3 + length2, 0.012 + volume2, 0.0942 + 8.0 * volume2);
  // The whole text is compared, so a line too many or out of order fails as well.
  EXPECT_EQ(platform.err.text, expected);
  EXPECT_EQ(testing::readFile(listing), plainListing);

  EXPECT_EQ(run(m, {"--summary"}, "romanian"), 0);
  EXPECT_NE(platform.err.text.find("roof.dat: totaluri: tipul de material 1: 2 bare, lungime 3 m, volum A*L 0.012 m2*m"),
            std::string::npos)
      << platform.err.text;
  EXPECT_NE(platform.err.text.find("roof.dat: totaluri: intinderea nodurilor: X 0 la 3, Y 0 la 1.25 m\n"),
            std::string::npos)
      << platform.err.text;
}

}  // namespace
}  // namespace korvat
