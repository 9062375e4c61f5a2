// Whole runs at several thread counts, with the blocks and tables cut into
// pieces of a few records or rows (KORVAT_TEST_PIECE), so that a small model
// has many piece boundaries: every output (listing, console, standard error,
// exit status, message boxes, the drawing, the model for ParaView and every
// file of the working folder) must equal that of KORVAT_THREADS=1.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/run.h"
#include "support/fake_platform.h"
#include "support/strings.h"
#include "support/structure_text.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::readFile;
using testing::replaceAll;
using testing::Structure;
using testing::TempDir;

// Everything a run leaves, by name.
using RunOutputs = std::map<std::string, std::string>;

struct IdentityModel {
  const char* name;
  std::string text;  // the structure file
};

RunOutputs identityRun(const IdentityModel& model, const std::string& listType, const std::string& language,
                       const std::string& threads, const std::string& piece) {
  TempDir suite;
  const std::string root = suite.str();
  fs::create_directories(suite.path() / "bin");
  fs::create_directories(suite.path() / "Dat");
  const std::string dat = root + "/Dat/model.dat";
  const std::string rez = root + "/Dat/model.rez";
  {
    std::FILE* f = std::fopen(dat.c_str(), "wb");
    std::fwrite(model.text.data(), 1, model.text.size(), f);
    std::fclose(f);
  }
  FakePlatform p;
  p.program = root + "/bin/korvat-input";
  p.args = {"--vtk", dat, rez, listType, language};
  p.env["KORVAT_THREADS"] = threads;
  if (!piece.empty()) p.env["KORVAT_TEST_PIECE"] = piece;
  const int status = runProgram(p);

  auto shown = [&](const std::string& text) { return replaceAll(text, root, "<suite>"); };
  RunOutputs out;
  out["status"] = std::to_string(status);
  out["console"] = shown(p.out.text);
  out["standard error"] = shown(p.err.text);
  for (const auto& box : p.boxes) out["boxes"] += box.caption + "|" + box.lines.at(0) + "|" + box.lines.at(1) + "\n";
  for (const auto& entry : fs::recursive_directory_iterator(suite.path())) {
    if (!entry.is_regular_file() || entry.path().filename() == "model.dat") continue;
    out[fs::relative(entry.path(), suite.path()).string()] = shown(readFile(entry.path()));
  }
  return out;
}

std::string exampleText(const char* name) { return readFile(fs::path(KORVAT_SOURCE_DIR) / "examples" / name); }
std::string testModelText(const char* name) { return readFile(fs::path(KORVAT_SOURCE_DIR) / "tests" / "models" / name); }
// The structure file of an end-to-end case kept beside its expected files.
std::string caseText(const char* path) { return readFile(fs::path(KORVAT_SOURCE_DIR) / "tests" / "e2e_cases" / path); }

// A plane model of `nn` nodes and `nel` elements, with the coordinate and
// topology records given (the defaults of Structure when empty).
std::string chainText(std::int32_t nn, std::int32_t nel, const std::string& coordinates = "",
                  const std::string& topology = "") {
  Structure s;
  s.NN = nn;
  s.NEL = nel;
  s.coordinates = coordinates;
  s.topology = topology;
  return "A CHAIN OF NODES\n" + s.text();
}

std::string chainCoordinates(std::int32_t from, std::int32_t to) {
  std::string t;
  for (std::int32_t k = from; k <= to; ++k) t += std::to_string(k) + " " + std::to_string(k) + ".0 1.5\n";
  return t;
}

std::vector<IdentityModel> identityModels() {
  std::vector<IdentityModel> m = {
      {"bridge", exampleText("bridge.dat")},
      {"roof", exampleText("roof.dat")},
      {"cablenet", exampleText("cablenet.dat")},
      {"errors", exampleText("errors.dat")},
      // The end-to-end cases' files with carriage returns.
      {"crlf bridge", caseText("crlf_bridge_en_complete/bridge.dat")},
      {"crlf roof", caseText("crlf_roof_ro_short/roof.dat")},
      {"stray cr bridge", caseText("stray_cr_bridge_en_complete/bridge.dat")},
      {"stray cr between values", caseText("stray_cr_between_values_en_short/bridge.dat")},
      {"stray cr before comment", caseText("stray_cr_before_comment_en_complete/bridge.dat")},
      {"stray cr in a real", caseText("stray_cr_in_a_real_ro_short/bridge.dat")},
      {"cr before end of file", caseText("cr_before_end_of_file_ro/errors.dat")},
      {"dome", testModelText("dome.dat")},
      {"tower", testModelText("tower.dat")},
      {"grid40", testModelText("grid40.dat")},
      {"chain", chainText(23, 22)},
      // A node given twice, the second time at the end of the block.
      {"repeated node", chainText(9, 8, chainCoordinates(1, 5) + "3 7.0 7.0\n" + chainCoordinates(6, 9))},
      // A node without coordinates, and one beyond NN.
      {"missing node", chainText(9, 8, chainCoordinates(1, 4) + chainCoordinates(6, 9) + "12 1.0 1.0\n")},
      // A record that runs on into the next line, and a value that is no
      // number.
      {"read slips", chainText(9, 8, chainCoordinates(1, 3) + "4 4.0\n1.5\n5 x.0 1.0\n" + chainCoordinates(6, 9))},
      // Records completed by "/" and by values left out.
      {"slash and left out", chainText(9, 8, chainCoordinates(1, 2) + "3 3.0 /\n4 /\n" + chainCoordinates(5, 9),
                                   "1 1 2\n2 2 /\n3 3 4\n4 4 5\n5 5 6\n6 6 7\n7 7 8\n8 8 9\n")},
      // A decimal comma.
      {"decimal comma", chainText(9, 8, chainCoordinates(1, 4) + "5 5,0 1.5\n" + chainCoordinates(6, 9))},
      // The topology block: an element outside 1 to NEL, one declared
      // again, an end node out of range, a record over two lines, a bad
      // value.
      {"topology slips", chainText(9, 8, "", "1 1 2\n2 2 3\n12 1 1\n3 3\n4\n2 2 4\n4 4 0\n5 5 6\n6 x 7\n7 7 8\n8 8 9\n")},
      // Incidence lists, one over two lines, one completed by "/", one
      // naming an element above NEL.
      {"incidence lists", "INCIDENCE LISTS\n" + [] {
         Structure s;
         s.NN = 6;
         s.NEL = 5;
         s.kodTopo = 0;
         s.MAX = 2;
         s.topology = "1 1 0\n2 1\n2\n3 2 3\n4 /\n4 3 9\n5 4 5\n6 5 0\n";
         return s.text();
       }()},
      // The file ends inside the coordinate block.
      {"end in coordinates", "CUT SHORT\n9 8 2 1 0\n1 1 1 1\n2 2 0 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\n"
                             "m\nm2\nkN\nCOORDINATES\n" + chainCoordinates(1, 5) + "6 1.0"},
      // The file ends inside the topology block: a fatal end.
      {"fatal end", "A CHAIN CUT SHORT\n9 8 2 1 0\n1 1 1 1\n2 2 0 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\n"
                    "m\nm2\nkN\nCOORDINATES\n" +
                        chainCoordinates(1, 9) + "END OF COORDINATES\n1 1 2\n2 2 3\n3 3"},
  };
  return m;
}

TEST(ThreadIdentity, EveryOutputEqualsThatOfOneThread) {
  for (const IdentityModel& model : identityModels()) {
    for (const auto& [listType, language] : {std::pair{"complete", "English"}, std::pair{"short", "romanian"}}) {
      const RunOutputs reference = identityRun(model, listType, language, "1", "");
      for (const char* threads : {"1", "2", "3", "7"}) {
        for (const char* piece : {"", "1", "2", "5"}) {
          const RunOutputs got = identityRun(model, listType, language, threads, piece);
          EXPECT_EQ(got.size(), reference.size()) << model.name << " " << listType << " threads " << threads;
          for (const auto& [name, text] : reference) {
            const auto it = got.find(name);
            ASSERT_NE(it, got.end()) << model.name << ": " << name << " missing";
            EXPECT_TRUE(it->second == text) << model.name << " " << listType << ", " << threads << " threads, pieces of "
                                            << (*piece ? piece : "its own size") << ": " << name << " differs";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvat
