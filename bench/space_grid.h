// Structure files of space grids for the benchmarks: nx x ny x nz nodes with
// bars between neighbours along X, Y and Z, supports on the bottom layer, one
// element group and one material type, the topology in the end-node or the
// incidence-list form. The same text as bench/run_table.py generates.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvat::bench {

struct SpaceGrid {
  std::int64_t nx, ny, nz;
  std::int64_t nodes() const { return nx * ny * nz; }
  // Node number (1-based) of grid point (x, y, z).
  std::int64_t nodeAt(std::int64_t x, std::int64_t y, std::int64_t z) const { return 1 + x + nx * (y + ny * z); }
};

// Element numbers of the bars that leave each node along +X, +Y, +Z (0 where
// the grid ends), numbered node by node.
struct GridElements {
  std::vector<std::int32_t> along[3];
  std::int32_t count = 0;
};

inline GridElements numberElements(const SpaceGrid& g) {
  GridElements e;
  for (auto& a : e.along) a.assign(static_cast<std::size_t>(g.nodes() + 1), 0);
  for (std::int64_t z = 0; z < g.nz; ++z)
    for (std::int64_t y = 0; y < g.ny; ++y)
      for (std::int64_t x = 0; x < g.nx; ++x) {
        const auto n = static_cast<std::size_t>(g.nodeAt(x, y, z));
        if (x + 1 < g.nx) e.along[0][n] = ++e.count;
        if (y + 1 < g.ny) e.along[1][n] = ++e.count;
        if (z + 1 < g.nz) e.along[2][n] = ++e.count;
      }
  return e;
}

inline void writeSpaceGrid(const std::string& path, const SpaceGrid& g, bool incidenceForm) {
  const GridElements el = numberElements(g);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << "Space grid " << g.nx << " x " << g.ny << " x " << g.nz
    << (incidenceForm ? ", incidence lists" : ", end nodes") << "\n";
  f << g.nodes() << " " << el.count << " 3 " << (incidenceForm ? "0 6" : "1 0") << "\n";
  f << "1 " << g.nx * g.ny << " 1 1 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
  for (std::int64_t z = 0; z < g.nz; ++z)
    for (std::int64_t y = 0; y < g.ny; ++y)
      for (std::int64_t x = 0; x < g.nx; ++x)
        f << g.nodeAt(x, y, z) << " " << x << ".5 " << y << ".25 " << z << ".75\n";
  f << "END OF COORDINATES\n";
  const std::int64_t step[3] = {1, g.nx, g.nx * g.ny};
  for (std::int64_t z = 0; z < g.nz; ++z)
    for (std::int64_t y = 0; y < g.ny; ++y)
      for (std::int64_t x = 0; x < g.nx; ++x) {
        const std::int64_t n = g.nodeAt(x, y, z);
        if (incidenceForm) {
          // Odd slots: bars ending in the node (from its -X, -Y, -Z
          // neighbours); even slots: bars starting in it.
          const std::int64_t before[3] = {x > 0 ? n - 1 : 0, y > 0 ? n - g.nx : 0, z > 0 ? n - g.nx * g.ny : 0};
          f << n;
          for (int d = 0; d < 3; ++d) {
            const std::int32_t in = before[d] ? el.along[d][static_cast<std::size_t>(before[d])] : 0;
            f << " " << in << " " << el.along[d][static_cast<std::size_t>(n)];
          }
          f << "\n";
        } else {
          for (int d = 0; d < 3; ++d)
            if (const std::int32_t e = el.along[d][static_cast<std::size_t>(n)]; e != 0)
              f << e << " " << n << " " << n + step[d] << "\n";
        }
      }
  f << "END OF TOPOLOGY\n1 " << el.count << " 0.0032 0.0\nEND OF GROUPS\n";
  f << "1 " << el.count << " 7.85 2.1E8 355000. 510000. 0.0 0.0\nEND OF MATERIALS\n";
  if (!f.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace korvat::bench
