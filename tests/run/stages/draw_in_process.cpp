// Draws a model read in-process with findings of the model check given by
// hand, for the drawing tests that read the drawing as XML, open it in a
// browser and read the ParaView file back:
//
//   draw_in_process <structure file> <english|romanian> <drawing.svg> <grid.vtu> [KIND:NODE:ELEMENT:OTHER ...]
//
// KIND is a name that --no-model-check takes (twice, unjoined, ...).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "drawing/drawing.h"
#include "drawing/vtk_file.h"
#include "model/model_check.h"
#include "stage_run.h"

int main(int argc, char** argv) {
  using namespace korvat;
  if (argc < 5) {
    std::fprintf(stderr, "usage: draw_in_process <structure> <english|romanian> <svg> <vtu> [KIND:NODE:ELEMENT:OTHER ...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  const std::size_t eol = all.find('\n');
  const std::string title = all.substr(0, eol);
  const bool ro = std::string(argv[2]) == "romanian";
  const std::string svg = argv[3], vtu = argv[4];

  testing::StageRun t(ro);
  if (!t.read(all.substr(eol + 1))) {
    std::fprintf(stderr, "check 1 stopped the run\n");
    return 1;
  }
  completeModel(t.model, t.files, t.outputs());
  for (int a = 5; a < argc; ++a) {
    std::string item = argv[a];
    std::replace(item.begin(), item.end(), ':', ' ');
    std::istringstream fields(item);
    std::string kind;
    ModelCheckItem found{ModelCheckKind::BarTwice};
    fields >> kind >> found.node >> found.element >> found.other;
    bool known = false;
    for (std::size_t k = 0; k < kModelCheckNames.size(); ++k)
      if (kModelCheckNames[k] == kind) {
        found.kind = static_cast<ModelCheckKind>(k);
        known = true;
      }
    if (!known) {
      std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
      return 2;
    }
    t.model.checkFindings.push_back(found);
  }
  writeDrawingFile(t.fake, t.model, title, languageOf(ro), t.model.NERR, svg);
  writeVtkFile(t.fake, t.model, title, languageOf(ro), vtu);
  return 0;
}
