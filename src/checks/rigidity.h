// The rigidity kinds of the model check, decided on the model's own geometry:
// a node that its bars and supports hold in fewer than NGL directions
// (loose-node), a part whose supports leave it a rigid-body motion
// (loose-supports), and a part whose bars cannot stop every motion
// (mechanism, by the rank of its equilibrium matrix, the pretension's
// geometric stiffness deciding the motions it stiffens). The rules, the
// tolerances and the bound on the rank are told in docs/errors.md.
#pragma once

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/findings.h"

namespace korvat {

namespace rigidity {

// A column of the equilibrium matrix (a bar's direction cosines at its two
// ends, an elastic support's unit entry; all of norm 1 or sqrt(2)) counts as
// dependent on those before it when what is left of it is shorter than this.
// The coordinates are single precision: a node put on a line by its
// coordinates is off it by their rounding, about 1e-7 of their size, which
// this must cover; a node off the line by 1% of its bars is off by 1e-2.
inline constexpr double kRankTolerance = 1.0e-5;
// The pretension stiffens a motion when the geometric stiffness along it is
// more than this fraction of the part's largest T0 / L.
inline constexpr double kPrestressTolerance = 1.0e-6;
// The rank is decided for a part of at most this many free degrees of
// freedom (a fixed bound, so that the warnings are the same on every
// machine): a 10^5-node grid is decided, a 10^6-node one is not.
inline constexpr std::int64_t kMaxRankFreedoms = 400'000;
// And the sparse QR's analysis bounds the factorisation's work by at most
// this many floating-point operations (with its default ordering, else with
// METIS): the bound depends on the structure alone. A 10^5-node double-layer
// grid is bounded by 6.2e10 (and takes about a second); an unbraced cubic
// lattice of 10^5 nodes by 1.3e11 even with METIS.
inline constexpr double kMaxRankWork = 7.0e10;
// The motions of a part are kept as vectors when they hold at most this
// many values, and the pretension decides at most this many motions.
inline constexpr std::int64_t kMaxMotionValues = 16'000'000;
inline constexpr std::int64_t kMaxPrestressMotions = 400;

// What the rank found of one supported part whose geometry is complete.
struct PartMotions {
  std::int32_t lowestNode = 0, nodes = 0;
  // Why the motions were not decided, if they were not.
  enum class Undecided : std::uint8_t { No, TooLarge, TooMuchWork, FactorisationFailed, TooManyForThePretension };
  Undecided undecided = Undecided::TooLarge;
  bool decided = false;          // the rank was computed (and the pretension weighed)
  std::int64_t freedoms = 0;     // the part's free degrees of freedom
  std::int64_t rank = 0;         // of its equilibrium matrix
  std::int64_t motions = 0;      // freedoms - rank, less those the pretension stiffens
  // The free degrees of freedom, in the order of the rows: node and direction.
  std::vector<std::int32_t> dofNode, dofDirection;
  // An orthonormal basis of the motions left (freedoms x motions, column by
  // column); empty when there are too many values to keep.
  std::vector<double> basis;
};

// Every supported part whose nodes all have coordinates and whose elements
// all have a length, by its lowest node (the tests compare it with a dense
// decomposition).
std::vector<PartMotions> partMotions(const Model& m);

}  // namespace rigidity

// The rigidity kinds that `kinds` has on: items appended to
// model.checkFindings (loose-node, loose-supports, mechanism), each with its
// finding, and the notes of the parts whose rank was not decided. Runs after
// the model check's halves, on one thread, before their findings are told.
void checkRigidity(Model& model, const ModelCheckKinds& kinds, Language lang, std::vector<Finding>& findings,
                   std::vector<ModelNote>& notes);

}  // namespace korvat
