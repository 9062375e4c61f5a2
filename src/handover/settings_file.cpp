// COMKOR.DAT: the suite's common settings file, which hands the run's file
// names, units and a summary of the model to the later stages.
#include "handover/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/queries.h"
#include "platform/line_sink.h"
#include "text/layout.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr auto kText = R"(A)"_layout;
constexpr std::size_t kFieldText = 20;

// A text of exactly 20 characters: cut, or padded with blanks.
std::string field20(std::string text) {
  text.resize(kFieldText, ' ');
  return text;
}

void writeText(Destination& out, std::string_view text) { write(out, kText, {text}); }

// One line per restrained node: the node, then its codes.
void writeRestraintLines(Destination& out, const Model& m, std::int32_t dirs) {
  std::vector<Value> line;
  for (std::int32_t n = 1; n <= m.NN; ++n) {
    if (!isRestrainedNode(m, n)) continue;
    line.clear();
    line.emplace_back(n);
    for (std::int32_t j = 1; j <= dirs; ++j) line.emplace_back(m.restr(n, j));
    writeFreeValues(out, line);
  }
}

// One line per node with an elastic support: the node, then its constants.
void writeElasticLines(Destination& out, const Model& m, std::int32_t dirs) {
  std::vector<Value> line;
  for (std::int32_t n = 1; n <= m.NN; ++n) {
    if (!hasElasticSupport(m, n)) continue;
    line.clear();
    line.emplace_back(n);
    for (std::int32_t j = 1; j <= dirs; ++j) line.emplace_back(m.elast(n, j));
    writeFreeValues(out, line);
  }
}

// Y0, SIGMA1, SIGMA2, R0, ELIM1, ELIM2 of types 1 to 5, then ELMAX of them.
void writeMaterialLine(Destination& out, const Model& m) {
  constexpr float Material::*kValues[] = {&Material::Y0, &Material::SIGMA1, &Material::SIGMA2,
                                          &Material::R0, &Material::ELIM1, &Material::ELIM2};
  std::vector<Value> line;
  for (auto member : kValues)
    for (const Material& t : m.MAT) line.emplace_back(t.*member);
  for (const Material& t : m.MAT) line.emplace_back(t.ELMAX);
  writeFreeValues(out, line);
}

}  // namespace

void writeSettingsFile(Platform& platform, const Model& m, const SuiteNames& s, const WorkFolder& work) {
  FileSink file(platform, work.path("COMKOR.DAT"));
  Destination out(file);

  writeFree(out, {m.NN, m.NR, m.NRE, m.NEL, m.NGL, m.MAX, 0});
  const std::int32_t dirs = m.NN > 0 && m.NGL > 0 ? std::min(m.NGL, m.supportCols) : 0;
  if (dirs > 0) {
    writeRestraintLines(out, m, dirs);
    if (m.NRE > 0) writeElasticLines(out, m, dirs);
  }
  writeFree(out, {m.NNEI, m.NCOORD, m.NCHAR, m.NMAT, m.NERR});
  writeMaterialLine(out, m);
  writeFree(out, {0, 0.0f, 0, 0, 0, 0.0f});
  writeFree(out, {0});
  writeFree(out, {0, 0, materialTypeCounter(m), 0, 0.0f, 0.0f, 0});

  writeText(out, trimRight(s.inputFile));
  writeText(out, trimRight(s.outputFile));
  writeText(out, trimRight(s.thirdFile));
  writeText(out, field20(m.ULEN));
  writeText(out, field20(m.UAREA));
  writeText(out, field20(m.UFORCE));
  writeText(out, field20(s.language));
  file.close();
}

}  // namespace korvat
