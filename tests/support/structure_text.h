// Small structure files for the reader tests: every block can be given, the
// others take a valid default, so that a test shows only what it is about.
#pragma once

#include <cstdint>
#include <string>

namespace korvat::testing {

struct Structure {
  std::int32_t NN = 4, NEL = 5, NGL = 2, kodTopo = 1, MAX = 0;
  // Two restrained nodes with three blocked directions (six in space).
  std::string restraints;
  std::string elastic;
  std::string coordinates;  // default: node k at (k, k*k) or (k, k*k, 0)
  std::string topology;     // default: element e from node e to node e + 1 (NI-NF form)
  std::string groups;       // default: one group of all elements
  std::string materials;    // default: type 1 up to NEL

  std::string text() const {
    std::string t = std::to_string(NN) + " " + std::to_string(NEL) + " " + std::to_string(NGL) + " " +
                    std::to_string(kodTopo) + " " + std::to_string(MAX) + "   NN NEL NGL kodTopo MAX\n";
    if (!restraints.empty())
      t += restraints;
    else
      t += NGL == 3 ? "1 2 1 1 1\n" : "1 1 1 1\n2 2 0 1\n";
    t += "END OF RESTRAINTS\n" + elastic + "END OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
    if (!coordinates.empty()) {
      t += coordinates;
    } else {
      for (std::int32_t k = 1; k <= NN; ++k)
        t += std::to_string(k) + " " + std::to_string(k) + ".0 " + std::to_string(std::int64_t{k} * k) + ".0" +
             (NGL == 3 ? " 0.0\n" : "\n");
    }
    t += "END OF COORDINATES\n";
    if (!topology.empty()) {
      t += topology;
    } else {
      for (std::int32_t e = 1; e <= NEL; ++e)
        t += std::to_string(e) + " " + std::to_string((e - 1) % NN + 1) + " " + std::to_string(e % NN + 1) + "\n";
    }
    t += "END OF TOPOLOGY\n";
    t += groups.empty() ? "1 " + std::to_string(NEL) + " 1.0 0.0\n" : groups;
    t += "END OF GROUPS\n";
    t += materials.empty() ? "1 " + std::to_string(NEL) + " 1.0 2.0E5 200.0 200.0 0.0 0.0\n" : materials;
    t += "END OF MATERIALS\n";
    return t;
  }
};

// Number (1-based) of the line of `text` on which `needle` begins.
inline std::int32_t lineOf(const std::string& text, const std::string& needle) {
  std::size_t at = text.find(needle);
  std::int32_t line = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace korvat::testing
