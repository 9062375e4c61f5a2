// A small plane truss that passes every check: three nodes, three elements,
// one material type. The run tests start from it.
#pragma once

#include <string>

namespace korvat::testing {

// Everything after the title line.
inline const std::string kThreeBarTrussBody =
    "3 3 2 1 0\n"
    "1 1 1 1\n"
    "3 3 0 1\n"
    "END OF RESTRAINTS\n"
    "END OF ELASTIC SUPPORTS\n"
    "m\n"
    "m2\n"
    "kN\n"
    "COORDINATES\n"
    "1 0.0 0.0\n"
    "2 1.0 1.0\n"
    "3 2.0 0.0\n"
    "END OF COORDINATES\n"
    "1 1 2\n"
    "2 2 3\n"
    "3 1 3\n"
    "END OF TOPOLOGY\n"
    "1 3 1.0 0.0\n"
    "END OF GROUPS\n"
    "1 3 0 2.1E5 240 240 0 0\n"
    "END OF MATERIALS\n";

// The whole file, with its title.
inline const std::string kThreeBarTruss = "Three-bar truss\n" + kThreeBarTrussBody;

}  // namespace korvat::testing
