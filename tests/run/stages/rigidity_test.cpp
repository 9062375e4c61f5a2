// The rigidity kinds on small structures, each with one mistake an engineer
// makes and beside it the same structure as designed, which must stay
// silent; the rank and the projector onto the motions of every supported
// part against an independent dense decomposition (Eigen's SVD of the
// equilibrium matrix built here from the model, the pretension's geometric
// stiffness projected on its null space).
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "checks/checks.h"
#include "checks/rigidity.h"
#include "stage_run.h"
#include "support/strings.h"

namespace korvat {
namespace {

using testing::StageRun;
using K = ModelCheckKind;

struct TrussText {
  int ngl = 2;
  std::vector<std::vector<double>> nodes;
  std::vector<std::pair<int, int>> bars;
  std::vector<std::string> restraints;
  std::vector<std::string> elastic;
  double t0 = 0.0;

  std::string text() const {
    std::ostringstream s;
    s.precision(9);
    s << nodes.size() << " " << bars.size() << " " << ngl << " 1 0\n";
    for (const auto& r : restraints) s << r << "\n";
    s << "END OF RESTRAINTS\n";
    for (const auto& r : elastic) s << r << "\n";
    s << "END OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      s << k + 1;
      for (double x : nodes[k]) s << " " << x;
      s << "\n";
    }
    s << "END OF COORDINATES\n";
    for (std::size_t e = 0; e < bars.size(); ++e) s << e + 1 << " " << bars[e].first << " " << bars[e].second << "\n";
    s << "END OF TOPOLOGY\n1 " << bars.size() << " 1.0 " << t0 << "\nEND OF GROUPS\n1 " << bars.size()
      << " 0 2.1E5 240 240 0 0\nEND OF MATERIALS\n";
    return s.str();
  }
};

// What the run found: the items of the rigidity kinds (kind, node, other,
// size), the line of each, standard error, and the model for the dense check.
using Found = std::tuple<K, std::int32_t, std::int32_t, std::int32_t>;

struct Rigidity {
  std::vector<Found> found;
  std::vector<std::int32_t> lines;
  std::string err;
  Model model;
};

bool rigidityKind(K k) { return k == K::LooseNode || k == K::LooseSupports || k == K::Mechanism; }

Rigidity rigidityOf(const std::string& fromHeaderOn) {
  StageRun f;
  Rigidity r;
  if (!f.read(fromHeaderOn)) {
    ADD_FAILURE() << "check 1 stopped the run";
    return r;
  }
  completeModel(f.model, f.files, f.outputs());
  f.diag.flush();
  const std::size_t errBefore = f.fake.err.text.size();
  checkModel(f.model, ModelCheckKinds{}, f.diag);
  f.diag.flush();
  for (const ModelCheckItem& i : f.model.checkFindings)
    if (rigidityKind(i.kind)) {
      r.found.emplace_back(i.kind, i.node, i.other, i.size);
      r.lines.push_back(i.line);
    }
  r.err = f.fake.err.text.substr(errBefore);
  r.model = f.model;
  return r;
}

// The independent dense computation of one part's motions: the free
// directions of its nodes (as the check orders them: node, then direction),
// the equilibrium matrix's SVD, the pretension's geometric stiffness on its
// left null space.
struct DenseMotions {
  Eigen::Index rank = 0;
  Eigen::MatrixXd projector;  // onto the motions left
};

DenseMotions denseMotions(const Model& m, const rigidity::PartMotions& part) {
  const int g = m.NGL;
  std::map<std::pair<int, int>, Eigen::Index> row;
  for (std::size_t k = 0; k < part.dofNode.size(); ++k)
    row[{part.dofNode[k], part.dofDirection[k]}] = static_cast<Eigen::Index>(k);
  const auto rows = static_cast<Eigen::Index>(part.dofNode.size());
  // A bar of the part has a free direction at one of its ends at least (a
  // bar between two held nodes holds nothing).
  auto inPart = [&](int n) {
    for (int d = 1; d <= g; ++d)
      if (row.count({n, d})) return true;
    return false;
  };
  std::vector<Eigen::VectorXd> columns;
  Eigen::MatrixXd kg = Eigen::MatrixXd::Zero(rows, rows);
  for (int e = 1; e <= m.NEL; ++e) {
    const int a = m.NI[static_cast<std::size_t>(e - 1)], b = m.NF[static_cast<std::size_t>(e - 1)];
    if (!inPart(a) && !inPart(b)) continue;
    Eigen::Vector3d d = Eigen::Vector3d::Zero();
    for (int k = 1; k <= g; ++k) d[k - 1] = double(m.x0(b, k)) - double(m.x0(a, k));
    const double len = d.norm();
    d /= len;
    Eigen::VectorXd c = Eigen::VectorXd::Zero(rows);
    // B maps the motion to the relative end displacement of the bar.
    Eigen::MatrixXd rel = Eigen::MatrixXd::Zero(3, rows);
    for (int k = 1; k <= g; ++k) {
      if (row.count({a, k})) {
        c[row[{a, k}]] -= d[k - 1];
        rel(k - 1, row[{a, k}]) -= 1.0;
      }
      if (row.count({b, k})) {
        c[row[{b, k}]] += d[k - 1];
        rel(k - 1, row[{b, k}]) += 1.0;
      }
    }
    columns.push_back(c);
    const double t = double(m.T0[static_cast<std::size_t>(e - 1)]) / len;
    if (t != 0.0) kg += t * rel.transpose() * (Eigen::Matrix3d::Identity() - d * d.transpose()) * rel;
  }
  for (const auto& [key, r] : row)
    if (m.elast(key.first, key.second) != 0.0f) {
      Eigen::VectorXd c = Eigen::VectorXd::Zero(rows);
      c[r] = 1.0;
      columns.push_back(c);
    }
  Eigen::MatrixXd a(rows, static_cast<Eigen::Index>(columns.size()));
  for (std::size_t j = 0; j < columns.size(); ++j) a.col(static_cast<Eigen::Index>(j)) = columns[j];
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(a, Eigen::ComputeFullU);
  DenseMotions out;
  const Eigen::VectorXd& s = svd.singularValues();
  while (out.rank < s.size() && s[out.rank] > 1e-7) ++out.rank;
  Eigen::MatrixXd null = svd.matrixU().rightCols(rows - out.rank);
  if (kg.norm() > 0.0 && null.cols() > 0) {
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(null.transpose() * kg * null);
    Eigen::Index left = 0;
    while (left < null.cols() && eig.eigenvalues()[left] <= 1e-6 * kg.cwiseAbs().maxCoeff()) ++left;
    null = null * eig.eigenvectors().leftCols(left);
  }
  out.projector = null * null.transpose();
  return out;
}

// The node with the largest diagonal of the projector summed over its
// directions, the lowest on ties.
std::int32_t movesMostOf(const rigidity::PartMotions& part, const Eigen::MatrixXd& p) {
  std::map<std::int32_t, double> sum;
  for (std::size_t k = 0; k < part.dofNode.size(); ++k)
    sum[part.dofNode[k]] += p(static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(k));
  std::int32_t best = 0;
  double top = -1.0;
  for (const auto& [n, v] : sum)
    if (v > top + 1e-9) {
      top = v;
      best = n;
    }
  return best;
}

// Every supported part's rank and projector as the dense decomposition
// gives them; the node a mechanism names is the one that moves most.
void agreesWithDense(const Rigidity& r) {
  for (const rigidity::PartMotions& part : rigidity::partMotions(r.model)) {
    SCOPED_TRACE("part of lowest node " + std::to_string(part.lowestNode));
    ASSERT_TRUE(part.decided);
    const DenseMotions dense = denseMotions(r.model, part);
    EXPECT_EQ(part.rank, dense.rank);
    const auto rows = static_cast<Eigen::Index>(part.freedoms);
    Eigen::MatrixXd p = Eigen::MatrixXd::Zero(rows, rows);
    if (part.motions > 0) {
      const Eigen::Map<const Eigen::MatrixXd> n(part.basis.data(), rows, static_cast<Eigen::Index>(part.motions));
      p = n * n.transpose();
    }
    EXPECT_LT((p - dense.projector).norm(), 1e-6);
    for (const auto& [kind, node, other, size] : r.found) {
      if (kind == K::Mechanism && size == part.nodes) {
        EXPECT_EQ(node, movesMostOf(part, dense.projector));
      }
    }
  }
}

struct RigidityCase {
  std::string what;
  TrussText structure;
  std::vector<Found> expected;
  std::vector<std::int32_t> lines;  // of the items, when checked
  std::string says;                 // a part of the warning's text
};

TrussText threeBarTruss(const std::string& roller) {
  TrussText s;
  s.nodes = {{0, 0}, {1, 1}, {2, 0}};
  s.bars = {{1, 2}, {2, 3}, {1, 3}};
  s.restraints = {"1 1 1 1", roller};
  return s;
}

// A roof on six supports: a hexagon of radius 2, triangulated from node 1,
// and six bars up to its top.
TrussText hexagonRoof(std::vector<std::string> restraints) {
  TrussText s;
  s.ngl = 3;
  for (int k = 0; k < 6; ++k) s.nodes.push_back({2 * std::cos(k * std::numbers::pi / 3), 2 * std::sin(k * std::numbers::pi / 3), 0.0});
  s.nodes.push_back({0, 0, 1});
  for (int k = 1; k <= 6; ++k) s.bars.push_back({k, k % 6 + 1});
  s.bars.insert(s.bars.end(), {{1, 3}, {1, 4}, {1, 5}});
  for (int k = 1; k <= 6; ++k) s.bars.push_back({k, 7});
  s.restraints = std::move(restraints);
  return s;
}

// A node between two supports on two bars, on the line 1-2 (whose
// coordinates single precision rounds off it) or 1% of its bars off it.
TrussText twoBars(double offLine) {
  TrussText s;
  s.nodes = {{0, 0}, {3.0, 0.9}, {1.0, 0.3 + offLine}};
  s.bars = {{1, 3}, {3, 2}};
  s.restraints = {"1 2 1 1"};
  return s;
}

// A wall truss in the plane y = 0 in space: a panel with its diagonal.
TrussText wall(bool heldAtThree) {
  TrussText s;
  s.ngl = 3;
  s.nodes = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  s.bars = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}};
  s.restraints = {"1 1 1 1 1", "2 2 0 1 1", "4 4 0 1 0"};
  if (heldAtThree) s.restraints.push_back("3 3 0 1 0");
  return s;
}

// A Pratt truss of three panels, bottom nodes 1-4, top nodes 5-8.
TrussText pratt(std::pair<int, int> secondDiagonal) {
  TrussText s;
  s.nodes = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
  s.bars = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {1, 6}, secondDiagonal, {3, 8}};
  s.restraints = {"1 1 1 1", "4 4 0 1"};
  return s;
}

// A tower: a pyramid on a diamond of four base nodes around the vertical
// through its top; six support directions.
TrussText tower(const std::string& third) {
  TrussText s;
  s.ngl = 3;
  s.nodes = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 2}};
  s.bars = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
  s.restraints = {"1 1 1 0 1", "2 2 0 1 1", third};
  return s;
}

// A flat cable net of n x n inner nodes on fixed edge nodes, cables along X
// and Y between neighbours, with the pretension t0.
TrussText net(int n, double t0) {
  TrussText s;
  s.ngl = 3;
  std::map<std::pair<int, int>, int> number;
  for (int j = 0; j <= n + 1; ++j)
    for (int i = 0; i <= n + 1; ++i) {
      const bool corner = (i == 0 || i == n + 1) && (j == 0 || j == n + 1);
      if (corner) continue;
      s.nodes.push_back({double(i), double(j), 0.0});
      number[{i, j}] = static_cast<int>(s.nodes.size());
    }
  auto inner = [&](int i, int j) { return i >= 1 && i <= n && j >= 1 && j <= n; };
  for (int j = 0; j <= n + 1; ++j)
    for (int i = 0; i <= n + 1; ++i) {
      if (i + 1 <= n + 1 && (inner(i, j) || inner(i + 1, j)) && number.count({i, j}) && number.count({i + 1, j}))
        s.bars.push_back({number[{i, j}], number[{i + 1, j}]});
      if (j + 1 <= n + 1 && (inner(i, j) || inner(i, j + 1)) && number.count({i, j}) && number.count({i, j + 1}))
        s.bars.push_back({number[{i, j}], number[{i, j + 1}]});
    }
  for (const auto& [ij, k] : number)
    if (!inner(ij.first, ij.second)) s.restraints.push_back(std::to_string(k) + " " + std::to_string(k) + " 1 1 1");
  s.t0 = t0;
  return s;
}

TEST(Rigidity, EachMistakeFoundAndItsRigidTwinSilent) {
  std::vector<RigidityCase> cases;
  cases.push_back({"the roller's flags swapped", threeBarTruss("3 3 1 0"), {{K::LooseSupports, 1, 1, 3}}, {2},
                   "do not stop 1 of its 3 rigid-body motions: it turns about Z through node 1"});
  cases.push_back({"the roller as designed", threeBarTruss("3 3 0 1"), {}, {}, ""});
  cases.push_back({"a roof on rollers that all block Z", hexagonRoof({"1 6 0 0 1"}), {{K::LooseSupports, 1, 3, 7}}, {2},
                   "it slides along X, slides along Y and turns about Z through node 1"});
  cases.push_back({"the roof with one node fixed and one held in Y",
                   hexagonRoof({"1 6 0 0 1", "1 1 1 1 1", "2 2 0 1 1"}), {}, {}, ""});
  cases.push_back({"a node on two bars in line", twoBars(0.0), {{K::LooseNode, 3, 1, 0}}, {11},
                   "node 3 is held in 1 of 2 directions by its bars and supports: it can move along (-0.2873, 0.9578)"});
  cases.push_back({"the node 1% of its bars off the line", twoBars(-0.0105), {}, {}, ""});
  cases.push_back({"a wall truss in space, a node free out of its plane", wall(false), {{K::LooseNode, 3, 1, 0}}, {13},
                   "it can move along Y"});
  cases.push_back({"the wall truss held out of its plane", wall(true), {}, {}, ""});
  cases.push_back({"a diagonal typed in the next panel", pratt({2, 5}), {{K::Mechanism, 6, 1, 8}}, {15},
                   "its motions outnumber those of its loose nodes and supports by 1 (1 in all, rank 12 for 13 free "
                   "degrees of freedom); node 6 moves most, along (0.7071, -0.7071)"});
  cases.push_back({"the diagonals as designed", pratt({2, 7}), {}, {}, ""});
  cases.push_back({"a tower on six directions that let it turn", tower("3 3 1 0 1"), {{K::LooseSupports, 1, 1, 5}},
                   {2}, "it turns about Z through node 5"});
  cases.push_back({"the tower on six directions that hold it", tower("3 3 0 1 1"), {}, {}, ""});
  {
    // The slack net: every inner node moves across the net alone.
    std::vector<Found> loose;
    for (const int n : {4, 5, 8, 9}) loose.emplace_back(K::LooseNode, n, 1, 0);
    cases.push_back({"a flat net without pretension", net(2, 0.0), loose, {}, "it can move along Z"});
  }
  cases.push_back({"the net pretensioned", net(2, 10.0), {}, {}, ""});
  for (const RigidityCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Rigidity r = rigidityOf(c.structure.text());
    EXPECT_EQ(r.found, c.expected) << r.err;
    if (!c.lines.empty()) {
      EXPECT_EQ(r.lines, c.lines) << r.err;
    }
    if (!c.says.empty()) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    if (c.expected.empty()) {
      EXPECT_EQ(r.err.find("[model-check"), std::string::npos) << r.err;
    }
    agreesWithDense(r);
  }
}

// A pretensioned net of a few hundred nodes is held by its pretension
// alone, across it; without it every inner node is loose and no motion is
// left over for a mechanism.
TEST(Rigidity, ANetOfAFewHundredNodesHeldByItsPretension) {
  const Rigidity held = rigidityOf(net(15, 10.0).text());
  EXPECT_TRUE(held.found.empty()) << held.err;
  const Rigidity slack = rigidityOf(net(15, 0.0).text());
  ASSERT_EQ(slack.found.size(), 225u);
  for (const auto& [kind, node, other, size] : slack.found) EXPECT_EQ(kind, K::LooseNode);
  EXPECT_EQ(slack.err.find("[model-check: mechanism]"), std::string::npos);
}

std::string rigidityFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bundled cable net stands by its pretension: without it, the saddle's
// inner nodes are a mechanism.
TEST(Rigidity, TheBundledCableNetNeedsItsPretension) {
  std::string text = rigidityFileText(std::filesystem::path(KORVAT_SOURCE_DIR) / "examples/cablenet.dat");
  const std::size_t header = text.find("25 40 3 1 0");
  ASSERT_NE(header, std::string::npos);
  text = text.substr(header);
  const Rigidity held = rigidityOf(text);
  EXPECT_TRUE(held.found.empty()) << held.err;
  agreesWithDense(held);
  const std::string slackText = testing::replaceAll(text, "8.64E-5  30.0", "8.64E-5  0.0");
  ASSERT_NE(slackText, text);
  const Rigidity slack = rigidityOf(slackText);
  ASSERT_FALSE(slack.found.empty());
  agreesWithDense(slack);
}

}  // namespace
}  // namespace korvat
