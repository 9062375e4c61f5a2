#include "drawing/path_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvat {
namespace {

struct Segment {
  GridPoint a, b;
};

// The path element written for a list of segments.
std::string pathOf(const std::vector<Segment>& segments) {
  StringSink sink;
  PathData path(sink);
  path.begin("<path");
  for (const Segment& s : segments) path.segment(s.a, s.b);
  path.end();
  return sink.text;
}

struct PathCase {
  const char* what;
  std::vector<Segment> segments;
  const char* expected;
};

TEST(PathData, SegmentsAsShortRelativeCommands) {
  const PathCase cases[] = {
      {"nothing drawn: no element at all", {}, ""},
      {"a first move is taken from the origin", {{{10, 20}, {13, 24}}}, "<path d=\"m10 20 3 4\"/>\n"},
      {"horizontal and vertical", {{{5, 5}, {9, 5}}, {{9, 5}, {9, 1}}}, "<path d=\"m5 5h4v-4\"/>\n"},
      {"a chain continues from the pen", {{{0, 1}, {2, 3}}, {{2, 3}, {5, 7}}}, "<path d=\"m0 1 2 2 3 4\"/>\n"},
      {"a segment ending at the pen is drawn backwards", {{{0, 1}, {2, 3}}, {{5, 7}, {2, 3}}},
       "<path d=\"m0 1 2 2 3 4\"/>\n"},
      {"a new start moves; a minus sign separates", {{{8, 8}, {9, 9}}, {{1, 2}, {3, 4}}},
       "<path d=\"m8 8 1 1m-8-7 2 2\"/>\n"},
      {"a segment of no length is a dot", {{{8, 8}, {9, 9}}, {{1, 1}, {1, 1}}, {{4, 4}, {5, 5}}},
       "<path d=\"m8 8 1 1m-8-8h0m3 3 1 1\"/>\n"},
      {"repeated commands are written once", {{{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}, {{8, 0}, {8, 3}}, {{8, 3}, {8, 9}}},
       "<path d=\"m0 0h4 4v3 6\"/>\n"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(pathOf(c.segments), c.expected) << c.what;
}

TEST(PathData, ClosedShapesAndCirclesLeaveThePenWhereTheyStarted) {
  StringSink sink;
  PathData path(sink);
  path.begin("<path");
  path.moveTo({10, 10});
  path.lineTo({20, 10});
  path.lineTo({20, 20});
  path.close();
  path.lineTo({10, 30});  // from the start of the closed shape
  path.circle({50, 50}, 5);
  path.lineTo({45, 60});  // the circle ends at its left
  path.moveTo({0, 0});
  path.moveTo({1, 1});    // two moves in a row: the second is no line
  path.lineTo({2, 3});
  path.end();
  EXPECT_EQ(sink.text, "<path d=\"m10 10h10v10zv20m35 20a5 5 0 1 0 10 0 5 5 0 1 0-10 0v10m-45-60m1 1 1 2\"/>\n");
}

// A large path goes out in lines of about a hundred characters, each ending
// between two commands, so that no line of the drawing grows with the model.
TEST(PathData, LongPathsAreWrittenInShortLinesThatJoinToTheSameData) {
  StringSink sink;
  PathData path(sink);
  path.begin("<path");
  std::string expected = "<path d=\"";
  for (int i = 0; i < 500; ++i) {
    path.segment({3 * i, 0}, {3 * i, 1000});
    expected += i == 0 ? "m0 0v1000" : "m3-1000v1000";
  }
  path.end();
  expected += "\"/>";
  std::string joined;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < sink.text.size();) {
    const std::size_t end = sink.text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = sink.text.substr(at, end - at);
    EXPECT_LE(line.size(), PathData::kLineLength + 32) << line;
    // Inside the attribute a line end separates like a blank: the next line
    // begins with a command or a sign.
    if (lines > 0) {
      EXPECT_TRUE(line[0] == 'm' || line[0] == 'v' || line[0] == '-' || line[0] == '"') << line;
    }
    joined += line;
    at = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 50u);
  EXPECT_EQ(joined, expected);
}

TEST(SegmentSet, KeepsEachSegmentOnceInEitherDirection) {
  SegmentSet seen;
  seen.reset();
  EXPECT_TRUE(seen.insert({1, 2}, {3, 4}));
  EXPECT_FALSE(seen.insert({1, 2}, {3, 4}));
  EXPECT_FALSE(seen.insert({3, 4}, {1, 2}));
  EXPECT_TRUE(seen.insert({1, 2}, {3, 5}));
  EXPECT_TRUE(seen.insert({0, 0}, {0, 1}));
  // Off the 16-bit grid nothing is taken as seen: such a segment is drawn.
  EXPECT_TRUE(seen.insert({-1, 2}, {3, 4}));
  EXPECT_TRUE(seen.insert({-1, 2}, {3, 4}));
  EXPECT_TRUE(seen.insert({70000, 2}, {3, 4}));
  EXPECT_TRUE(seen.insert({70000, 2}, {3, 4}));
  seen.reset();
  EXPECT_TRUE(seen.insert({1, 2}, {3, 4}));
}

TEST(SegmentSet, GrowsPastItsFirstSizeWithoutLosingASegment) {
  SegmentSet seen;
  seen.reset();
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 100; ++y) ASSERT_TRUE(seen.insert({x, y}, {x + 1, y + 2}));
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 100; ++y) ASSERT_FALSE(seen.insert({x + 1, y + 2}, {x, y})) << x << " " << y;
  // The hash given ahead of the insertion is the one the set uses.
  EXPECT_FALSE(seen.insert({5, 5}, {6, 7}, SegmentSet::hashOf({5, 5}, {6, 7})));
}

}  // namespace
}  // namespace korvat
