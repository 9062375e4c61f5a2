// A run that check 1 stops is drawn: the rest of the structure file read
// into a model of its own, the drawing (and the model for ParaView) beside
// the listing, and every other output of the run exactly as without it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

using testing::endsWith;
using testing::readFile;

// A truss of 12 nodes, 6 along the bottom and 6 above them, with a roller
// typed for node 17 instead of node 6: two directions blocked, check 1 type
// 12. `after` replaces everything after the unit lines.
std::string twelveNodes(const std::string& after = {}) {
  std::string head =
      "Twelve-node truss, roller typed for node 17\n"
      "12 21 2 1 0\n"
      "1 1 1 1\n"
      "17 17 0 1\n"
      "END OF RESTRAINTS\n"
      "END OF ELASTIC SUPPORTS\n"
      "m\nm2\nkN\n";
  if (!after.empty()) return head + after;
  std::string rest = "COORDINATES\n";
  for (int i = 0; i < 12; ++i) rest += std::to_string(i + 1) + " " + std::to_string(i % 6) + ".0 " + (i < 6 ? "0.0\n" : "1.0\n");
  rest += "END OF COORDINATES\n";
  int e = 0;
  auto bar = [&](int a, int b) { rest += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + "\n"; };
  for (int i = 1; i < 6; ++i) bar(i, i + 1);          // bottom chords
  for (int i = 7; i < 12; ++i) bar(i, i + 1);         // top chords
  for (int i = 1; i <= 6; ++i) bar(i, i + 6);         // verticals
  for (int i = 1; i < 6; ++i) bar(i, i + 7);          // diagonals
  rest += "END OF TOPOLOGY\n1 21 0.004 0.0\nEND OF GROUPS\n1 21 7.85 2.1E8 355000. 510000. 0 0\nEND OF MATERIALS\n";
  return head + rest;
}

struct Outputs {
  int status = 0;
  std::string listing, console, err, log, x0, nei, lastRun;
  std::size_t boxes = 0;
  bool drawing = false, grid = false;
  std::string svg, vtu;
};

// The legend's texts, each line between newlines: a line the legend broke
// to fit its column joined again.
std::string legendText(const std::string& svg) {
  const std::size_t from = svg.find("<g id=\"legend\"");
  if (from == std::string::npos) return {};
  const std::size_t to = svg.find("</g>", from);
  std::string out;
  for (std::size_t at = svg.find("<text ", from); at < to; at = svg.find("<text ", at + 1)) {
    const std::size_t open = svg.find('>', at), close = svg.find("</text>", at);
    const bool more = svg.substr(at, open - at).find("class=\"more\"") != std::string::npos;
    out += more ? " " : "\n";
    out += svg.substr(open + 1, close - open - 1);
  }
  return out + "\n";
}

class StoppedDrawing : public testing::WholeRun {
 protected:
  std::string language = "english";

  Outputs run(const std::string& text, std::vector<std::string> options = {}) {
    const std::filesystem::path models = tmp.path() / "models";
    // Each run from a fresh working folder, as the first run of a file.
    std::filesystem::remove_all(tmp.path() / "suite" / "work");
    std::filesystem::remove(models / "roof.svg");
    std::filesystem::remove(models / "roof.vtu");
    tmp.write("models/roof.dat", text);
    platform.current = models.string();
    platform.args = std::move(options);
    for (const char* a : {"roof.dat", "roof.rez", "complete"}) platform.args.push_back(a);
    platform.args.push_back(language);
    platform.err.text.clear();
    platform.out.text.clear();
    platform.boxes.clear();
    Outputs o;
    o.status = runProgram(platform);
    o.listing = readFile(listing);
    o.console = platform.out.text;
    o.err = platform.err.text;
    o.boxes = platform.boxes.size();
    o.log = workFile("kor32.pst");
    o.x0 = workFile("x0.UNF");
    o.nei = workFile("nei.UNF");
    o.lastRun = workFile("LAST_RUN.DAT");
    o.drawing = std::filesystem::exists(models / "roof.svg");
    o.grid = std::filesystem::exists(models / "roof.vtu");
    if (o.drawing) o.svg = readFile(models / "roof.svg");
    if (o.grid) o.vtu = readFile(models / "roof.vtu");
    return o;
  }
};

void expectSameRun(const Outputs& drawn, const Outputs& plain) {
  EXPECT_EQ(drawn.status, plain.status);
  EXPECT_EQ(drawn.listing, plain.listing);
  EXPECT_EQ(drawn.console, plain.console);
  EXPECT_EQ(drawn.err, plain.err);
  EXPECT_EQ(drawn.boxes, plain.boxes);
  EXPECT_EQ(drawn.log, plain.log);
  EXPECT_EQ(drawn.x0, plain.x0);
  EXPECT_EQ(drawn.nei, plain.nei);
  EXPECT_EQ(drawn.lastRun, plain.lastRun);
}

// The same stop with nothing readable after the units: no drawing, and
// every other output byte for byte as with the drawing.
TEST_F(StoppedDrawing, TheStopIsDrawnAndEveryOtherOutputStaysAsItWas) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON diagnostics" : "text diagnostics");
    std::vector<std::string> options = {"--vtk"};
    if (json) options.push_back("--diagnostics=json");
    const Outputs drawn = run(twelveNodes(), options);
    const Outputs plain = run(twelveNodes("COORDINATES\n1 0.0\n"), options);
    EXPECT_EQ(drawn.status, 2);
    expectSameRun(drawn, plain);
    EXPECT_TRUE(endsWith(drawn.listing, " * CHECK1: STOP\n"));
    EXPECT_EQ(drawn.x0, "");  // the record files stay empty
    EXPECT_EQ(drawn.nei, "");
    EXPECT_FALSE(plain.drawing);
    EXPECT_FALSE(plain.grid);
    ASSERT_TRUE(drawn.drawing);
    ASSERT_TRUE(drawn.grid);
    // The model as read: its bars, its one support, what check 1 found.
    EXPECT_NE(drawn.svg.find("The run stopped at check 1 (header and supports)"), std::string::npos);
    // (The legend breaks its lines to fit its column.)
    EXPECT_NE(drawn.svg.find("Error type 12: too few directions are blocked"), std::string::npos);
    EXPECT_NE(drawn.svg.find("Type 1: elements 1 - 21"), std::string::npos);
    EXPECT_NE(drawn.svg.find("errors: 1"), std::string::npos);
    EXPECT_NE(drawn.vtu.find("NumberOfPoints=\"12\" NumberOfCells=\"21\""), std::string::npos);
    // The roller that named node 17, in check 1's block before how the rest
    // is drawn, with the nodes it may have meant; the reader's warning stays.
    const std::string legend = legendText(drawn.svg);
    const std::size_t roller = legend.find("\nRestraint for node 17 (line 4, codes 0 1): no such node, NN = 12\n"
                                           "nodes one digit away: 1, 7, 10, 11, 12\n");
    EXPECT_NE(roller, std::string::npos) << legend;
    EXPECT_LT(legend.find("Error type 12:"), roller);
    EXPECT_LT(roller, legend.find("The rest of the file is drawn as read"));
    EXPECT_EQ(legend.find("Support records not read"), std::string::npos);
    EXPECT_NE(drawn.err.find("the restraints of nodes 17 to 17 are outside the nodes 1 to 12"), std::string::npos);
  }
}

// Every restraint and elastic-support record that named no node of the
// model is told in the legend, with the nodes one digit away from the one
// past NN where there are any: in check 1's block when it stopped the run,
// under the errors when it did not.
TEST_F(StoppedDrawing, SupportRecordsOutsideTheNodesAreListed) {
  const std::string restraints = "1 1 1 1\n17 17 0 1\n";
  const std::string fine = "1 1 1 1\n6 6 0 1\n";
  struct Case {
    const char* what;
    std::string restraints, elastic;  // the records after the header, each block without its end line
    std::vector<std::string> lines;   // the legend's lines about them, in order
  };
  const Case cases[] = {
      {"a range reaching past NN, codes of a plane model", fine + "10 17 1 1\n", "",
       {"Restraints for nodes 10 to 17 (line 5, codes 1 1): outside 1 .. NN, NN = 12",
        "nodes one digit away: 10, 11, 12"}},
      {"a range from node 0: nothing near", fine + "0 3 1 0\n", "",
       {"Restraints for nodes 0 to 3 (line 5, codes 1 0): outside 1 .. NN, NN = 12"}},
      {"a range past NN from its first node: nothing in it", fine + "15 17 1 0\n", "",
       {"Restraints for nodes 15 to 17 (line 5, codes 1 0): outside 1 .. NN, NN = 12"}},
      {"an elastic support, and one far past NN", fine, "13 0.0 800.0\n-4 1.0 0.0\n9000 1.0 0.0\n",
       {"Elastic support for node 13 (line 6): no such node, NN = 12", "nodes one digit away: 1, 3, 10, 11, 12",
        "Elastic support for node -4 (line 7): no such node, NN = 12",
        "Elastic support for node 9000 (line 8): no such node, NN = 12"}},
  };
  for (const Case& c : cases) {
    for (const bool stopped : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (stopped ? ", check 1 stops" : ", check 1 passes"));
      // With the roller of node 6 blocking nothing two directions are
      // blocked: type 12.
      std::string text = twelveNodes();
      std::string head = c.restraints;
      if (stopped) head.replace(head.find("6 6 0 1"), 7, "6 6 0 0");
      text.replace(text.find(restraints), restraints.size(), head);
      text.replace(text.find("END OF ELASTIC SUPPORTS\n"), 0, c.elastic);
      const Outputs o = run(text);
      EXPECT_EQ(o.status, stopped ? 2 : 0) << o.err;
      ASSERT_TRUE(o.drawing);
      const std::string legend = legendText(o.svg);
      std::string expected;
      for (const std::string& line : c.lines) expected += line + "\n";
      const std::size_t at = legend.find("\n" + expected);
      ASSERT_NE(at, std::string::npos) << legend;
      if (stopped) {
        EXPECT_LT(legend.find("Error type 12:"), at);
        EXPECT_LT(at, legend.find("The rest of the file is drawn as read"));
        EXPECT_EQ(legend.find("Support records not read"), std::string::npos);
      } else {
        EXPECT_EQ(legend.find("The run stopped at check 1"), std::string::npos);
        EXPECT_NE(legend.find("\nSupport records not read: their nodes are outside 1 .. NN\n" + expected),
                  std::string::npos)
            << legend;
      }
    }
  }
}

// The legend keeps a bounded number of them and counts the rest; the
// Romanian texts say the same.
TEST_F(StoppedDrawing, ManySupportRecordsOutsideAreCountedAndTheTextsAreBilingual) {
  std::string many;
  for (int i = 0; i < 70; ++i) many += std::to_string(100 + i) + " 1.0 0.0\n";
  std::string text = twelveNodes();
  text.replace(text.find("END OF ELASTIC SUPPORTS\n"), 0, many);
  const Outputs o = run(text);
  ASSERT_TRUE(o.drawing);
  const std::string legend = legendText(o.svg);
  EXPECT_NE(legend.find("\nElastic support for node 100 (line 6): no such node, NN = 12\n"), std::string::npos);
  // The roller of node 17 first, then 7 of the 70, as many as the legend
  // shows of a list; the model keeps more of them.
  EXPECT_NE(legend.find("\nElastic support for node 106 (line 12): no such node, NN = 12\n"), std::string::npos);
  EXPECT_EQ(legend.find("node 107 "), std::string::npos);
  EXPECT_NE(legend.find("\nand 63 more support records not read, each told in the listing\n"), std::string::npos)
      << legend;

  language = "romanian";
  const Outputs ro = run(twelveNodes());
  ASSERT_TRUE(ro.drawing);
  EXPECT_NE(legendText(ro.svg).find("\nBlocaj pentru nodul 17 (linia 4, coduri 0 1): nu exista acest nod, NN = 12\n"
                                    "noduri la o cifra distanta: 1, 7, 10, 11, 12\n"),
            std::string::npos)
      << legendText(ro.svg);
}

// Type 17 is marked at its node; models check 1 leaves nothing to place
// are not drawn; a drawing that cannot be written is told in a note, and
// the status stays 2.
TEST_F(StoppedDrawing, TypeSeventeenIsMarkedAndWhatCannotBeDrawnKeepsTheStop) {
  std::string text = twelveNodes();
  text.replace(text.find("17 17 0 1\n"), 10, "6 6 0 1\n");
  text.replace(text.find("END OF ELASTIC SUPPORTS\n"), 24, "6 0.0 800.0\nEND OF ELASTIC SUPPORTS\n");
  const Outputs o = run(text);
  EXPECT_EQ(o.status, 2);
  ASSERT_TRUE(o.drawing);
  EXPECT_NE(o.svg.find("class=\"error17\""), std::string::npos);
  EXPECT_NE(o.svg.find("Error type 17: an elastic support lies along a blocked"), std::string::npos);

  struct NotDrawn {
    const char* what;
    std::string from, to;
  };
  const NotDrawn cases[] = {
      {"NGL 4", "12 21 2 1 0", "12 21 4 1 0"},
      {"NN 0", "12 21 2 1 0", "0 21 2 1 0"},
      {"incidence lists without a slot", "12 21 2 1 0", "12 21 2 0 0"},
  };
  for (const NotDrawn& c : cases) {
    SCOPED_TRACE(c.what);
    std::string t = twelveNodes();
    t.replace(t.find(c.from), c.from.size(), c.to);
    const Outputs n = run(t);
    EXPECT_EQ(n.status, 2);
    EXPECT_FALSE(n.drawing);
  }

  platform.faults = {{"roof.svg", testing::FileFault::At::Write, 0, ENOSPC}};
  const Outputs failed = run(twelveNodes());
  platform.faults.clear();
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find("roof.dat: note: the drawing of the stopped run is not written: "), std::string::npos)
      << failed.err;
  EXPECT_TRUE(endsWith(failed.err, "roof.dat: 1 error, 1 warning\n")) << failed.err;
}

}  // namespace
}  // namespace korvat
