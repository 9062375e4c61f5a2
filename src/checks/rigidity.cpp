// The rigidity kinds of the model check. Per connected part that reaches a
// support and whose geometry is complete (every node with coordinates,
// every element with a length):
// - loose-node: at each node, the directions of its bars and of its blocked
//   and elastic directions; a direction none of them reaches is one the node
//   moves in alone, unless the pretension of its bars holds it;
// - loose-supports: the rigid-body motions of the part (3 in the plane, 6 in
//   space) that no blocked or elastic direction stops;
// - mechanism: the motions of the part, the left null space of its
//   equilibrium matrix (a row per free direction of its nodes, a column per
//   bar and per elastic support), less those the pretension stiffens, told
//   when they outnumber those its loose nodes and supports account for.
#include "checks/rigidity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "checks/model_check_parts.h"
#include "checks/sparse_rank.h"
#include "text/fields.h"

namespace korvat {

namespace {

constexpr Bilingual kLooseNodeOne{
    R"L("node " I[n] " is held in " I[h] " of " I[g] " directions by its bars and supports: it can move along " A " [model-check: loose-node]")L"_layout,
    R"L("nodul " I[n] " este tinut in " I[h] " din " I[g] " directii de barele si reazemele lui: se poate misca dupa " A " [model-check: loose-node]")L"_layout};
constexpr Bilingual kLooseNodeAcross{
    R"L("node " I[n] " is held in " I[h] " of " I[g] " directions by its bars and supports: it can move in any direction normal to " A " [model-check: loose-node]")L"_layout,
    R"L("nodul " I[n] " este tinut in " I[h] " din " I[g] " directii de barele si reazemele lui: se poate misca in orice directie normala pe " A " [model-check: loose-node]")L"_layout};
constexpr Bilingual kLooseSupports{
    R"L("the supports of the part of " I[s] " nodes whose lowest node is " I[n] " do not stop " I[k] " of its " I[t] " rigid-body motions: it " A " [model-check: loose-supports]")L"_layout,
    R"L("reazemele partii de " I[s] " noduri cu cel mai mic nod " I[n] " nu opresc " I[k] " din cele " I[t] " miscari de corp rigid ale ei: " A " [model-check: loose-supports]")L"_layout};
constexpr Bilingual kMechanismByRank{
    R"L("the part of " I[s] " nodes whose lowest node is " I[l] " is a mechanism: its motions outnumber those of its loose nodes and supports by " I[k] " (" I[m] " in all, rank " I[r] " for " I[f] " free degrees of freedom); node " I[n] " moves most, along " A " [model-check: mechanism]")L"_layout,
    R"L("partea de " I[s] " noduri cu cel mai mic nod " I[l] " este un mecanism: miscarile ei le depasesc pe cele ale nodurilor si reazemelor ei libere cu " I[k] " (" I[m] " in total, rangul " I[r] " pentru " I[f] " grade de libertate libere); nodul " I[n] " se misca cel mai mult, dupa " A " [model-check: mechanism]")L"_layout};
constexpr Bilingual kMechanismByCount{
    R"L("the part of " I[s] " nodes whose lowest node is " I[l] " is a mechanism: at least " I[k] " motions (by count): " I[c] " bars and supported directions for " I[f] " degrees of freedom [model-check: mechanism]")L"_layout,
    R"L("partea de " I[s] " noduri cu cel mai mic nod " I[l] " este un mecanism: cel putin " I[k] " miscari (prin numarare): " I[c] " bare si directii rezemate pentru " I[f] " grade de libertate [model-check: mechanism]")L"_layout};
constexpr Bilingual kRankNotDecided{
    R"L("the rank of the part of " I[s] " nodes whose lowest node is " I[l] " was not decided: " I[f] " free degrees of freedom, more than 400000")L"_layout,
    R"L("rangul partii de " I[s] " noduri cu cel mai mic nod " I[l] " nu s-a decis: " I[f] " grade de libertate libere, peste 400000")L"_layout};

constexpr Bilingual kRankTooMuchWork{
    R"L("the rank of the part of " I[s] " nodes whose lowest node is " I[l] " was not decided: the sparse factorisation of its " I[f] " free degrees of freedom would take more than 7e10 operations")L"_layout,
    R"L("rangul partii de " I[s] " noduri cu cel mai mic nod " I[l] " nu s-a decis: factorizarea rara a celor " I[f] " grade de libertate libere ale ei ar lua peste 7e10 operatii")L"_layout};
constexpr Bilingual kRankFailed{
    R"L("the rank of the part of " I[s] " nodes whose lowest node is " I[l] " was not decided: the sparse factorisation of its " I[f] " free degrees of freedom failed")L"_layout,
    R"L("rangul partii de " I[s] " noduri cu cel mai mic nod " I[l] " nu s-a decis: factorizarea rara a celor " I[f] " grade de libertate libere ale ei a esuat")L"_layout};

constexpr Bilingual kPretensionNotWeighed{
    R"L("the rank of the part of " I[s] " nodes whose lowest node is " I[l] " leaves " I[m] " motions, more than the 400 its pretension is weighed on: whether it holds them was not decided")L"_layout,
    R"L("rangul partii de " I[s] " noduri cu cel mai mic nod " I[l] " lasa " I[m] " miscari, peste cele 400 pe care se cantareste pretensionarea: nu s-a decis daca le tine")L"_layout};
constexpr Bilingual kMechanismManyMotions{
    R"L("the part of " I[s] " nodes whose lowest node is " I[l] " is a mechanism: its motions outnumber those of its loose nodes and supports by " I[k] " (" I[m] " in all, rank " I[r] " for " I[f] " free degrees of freedom) [model-check: mechanism]")L"_layout,
    R"L("partea de " I[s] " noduri cu cel mai mic nod " I[l] " este un mecanism: miscarile ei le depasesc pe cele ale nodurilor si reazemelor ei libere cu " I[k] " (" I[m] " in total, rangul " I[r] " pentru " I[f] " grade de libertate libere) [model-check: mechanism]")L"_layout};

constexpr Bilingual<std::string_view> kSlides{"slides along ", "luneca dupa "};
constexpr Bilingual<std::string_view> kSlidesAcross{"slides in any direction normal to ",
                                                    "luneca in orice directie normala pe "};
constexpr Bilingual<std::string_view> kTurns{"turns about ", "se roteste in jurul lui "};
constexpr Bilingual<std::string_view> kThroughNode{" through node ", " prin nodul "};
constexpr Bilingual<std::string_view> kAnd{" and ", " si "};

using Vec3 = std::array<double, 3>;
using rigidity::kRankTolerance;
using rigidity::kPrestressTolerance;

std::size_t ix(std::int32_t k) { return static_cast<std::size_t>(k); }

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The eigenvalues (ascending) and eigenvectors (columns, in the same order)
// of the symmetric n x n matrix `a` (row by row), by cyclic Jacobi rotations.
void symmetricEigen(std::vector<double> a, std::size_t n, std::vector<double>& values, std::vector<double>& vectors) {
  std::vector<double> v(n * n, 0.0);
  for (std::size_t k = 0; k < n; ++k) v[k * n + k] = 1.0;
  for (int sweep = 0; sweep < 60; ++sweep) {
    double off = 0.0, diag = 0.0;
    for (std::size_t p = 0; p < n; ++p)
      for (std::size_t q = 0; q < n; ++q) (p == q ? diag : off) += a[p * n + q] * a[p * n + q];
    if (off <= 1e-30 * diag || off == 0.0) break;
    for (std::size_t p = 0; p + 1 < n; ++p)
      for (std::size_t q = p + 1; q < n; ++q) {
        const double apq = a[p * n + q];
        if (apq == 0.0) continue;
        const double theta = (a[q * n + q] - a[p * n + p]) / (2.0 * apq);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (std::size_t k = 0; k < n; ++k) {
          const double akp = a[k * n + p], akq = a[k * n + q];
          a[k * n + p] = c * akp - s * akq;
          a[k * n + q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double apk = a[p * n + k], aqk = a[q * n + k];
          a[p * n + k] = c * apk - s * aqk;
          a[q * n + k] = s * apk + c * aqk;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double vkp = v[k * n + p], vkq = v[k * n + q];
          v[k * n + p] = c * vkp - s * vkq;
          v[k * n + q] = s * vkp + c * vkq;
        }
      }
  }
  std::vector<std::size_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return a[x * n + x] < a[y * n + y]; });
  values.resize(n);
  vectors.assign(n * n, 0.0);
  for (std::size_t c = 0; c < n; ++c) {
    values[c] = a[order[c] * n + order[c]];
    for (std::size_t k = 0; k < n; ++k) vectors[k * n + c] = v[k * n + order[c]];
  }
}

// A direction as the warnings show it: the axis it lies along, or its
// components to four digits, the first of the largest positive.
std::string directionText(Vec3 v, std::int32_t ngl) {
  const double norm = std::sqrt(dot(v, v));
  if (norm == 0.0) return "0";
  double top = 0.0;
  for (std::size_t d = 0; d < 3; ++d) {
    v[d] /= norm;
    top = std::max(top, std::abs(v[d]));
  }
  // The first of the largest components (those equal but for rounding)
  // is made positive.
  std::size_t big = 0;
  while (std::abs(v[big]) < top - 1e-9) ++big;
  if (v[big] < 0)
    for (double& c : v) c = -c;
  if (v[big] > 1.0 - 1e-9) return std::string(1, "XYZ"[big]);
  std::string text = "(";
  for (std::int32_t d = 0; d < ngl; ++d) {
    if (d > 0) text += ", ";
    const double c = std::abs(v[ix(d)]) < 5e-5 ? 0.0 : v[ix(d)];
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, c, std::chars_format::general, 4).ptr;
    text.append(digits, end);
  }
  return text + ")";
}

// The model as the rigidity kinds see it: the parts, each node's bars, the
// directions of the bars in double precision from the coordinates.
struct Frame {
  const Model& m;
  std::int32_t nn = 0, nel = 0, ngl = 0;
  std::vector<std::int32_t> partOf;               // per node: the lowest node of its part (0-based)
  std::vector<std::int32_t> partStart, partNodes; // the nodes of each part, by part
  std::vector<std::int32_t> parts;                // the lowest node of each part, ascending
  std::vector<std::int32_t> barStart, bars;       // per node: the elements that join it to another node
  std::vector<std::uint8_t> usable;               // per element: joins two nodes and has a length
  std::vector<std::uint8_t> hasPoint;             // per node: finite coordinates

  explicit Frame(const Model& model) : m(model) {}

  Vec3 point(std::int32_t n) const {
    Vec3 p{0, 0, 0};
    for (std::int32_t d = 1; d <= ngl; ++d) p[ix(d - 1)] = static_cast<double>(m.x0(n, d));
    return p;
  }
  // The unit vector from node `from` along element e.
  Vec3 direction(std::int32_t e, std::int32_t from) const {
    const std::int32_t a = m.NI[ix(e - 1)], b = m.NF[ix(e - 1)];
    const Vec3 p = point(a), q = point(b);
    Vec3 d{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double len = std::sqrt(dot(d, d));
    const double s = (from == a ? 1.0 : -1.0) / len;
    for (double& c : d) c *= s;
    return d;
  }
  bool blocked(std::int32_t n, std::int32_t d) const { return m.restr(n, d) != 0; }
  bool elastic(std::int32_t n, std::int32_t d) const { return m.restr(n, d) == 0 && m.elast(n, d) != 0.0f; }
  double prestress(std::int32_t e) const {
    return ix(e - 1) < m.T0.size() ? static_cast<double>(m.T0[ix(e - 1)]) : 0.0;
  }
};

std::int32_t findRoot(std::vector<std::int32_t>& parent, std::int32_t k) {
  while (parent[ix(k)] != k) {
    parent[ix(k)] = parent[ix(parent[ix(k)])];
    k = parent[ix(k)];
  }
  return k;
}

bool buildFrame(Frame& f) {
  const Model& m = f.m;
  f.ngl = m.NGL;
  if (f.ngl != 2 && f.ngl != 3) return false;
  if (m.supportCols < f.ngl || m.x0Cols < f.ngl) return false;
  f.nn = std::max(m.NN, 0);
  f.nel = std::min<std::int32_t>(std::max(m.NEL, 0), static_cast<std::int32_t>(m.NI.size()));
  if (f.nn == 0 || static_cast<std::int64_t>(m.X0.size()) < std::int64_t{f.nn} * f.ngl) return false;
  f.hasPoint.assign(ix(f.nn), 1);
  for (std::int32_t n = 1; n <= f.nn; ++n)
    for (std::int32_t d = 1; d <= f.ngl; ++d) {
      const float x = m.x0(n, d);
      if (!std::isfinite(x) || x == kNoCoordinate) f.hasPoint[ix(n - 1)] = 0;
    }
  f.usable.assign(ix(f.nel), 0);
  std::vector<std::int32_t> parent(ix(f.nn));
  for (std::int32_t k = 0; k < f.nn; ++k) parent[ix(k)] = k;
  std::vector<std::int32_t> degree(ix(f.nn) + 1, 0);
  for (std::int32_t e = 1; e <= f.nel; ++e) {
    if (!modelcheck::joinsTwoNodes(m, e)) continue;
    const std::int32_t a = m.NI[ix(e - 1)], b = m.NF[ix(e - 1)];
    f.usable[ix(e - 1)] = ix(e - 1) < m.LEN.size() && m.LEN[ix(e - 1)] > 0.0f && f.hasPoint[ix(a - 1)] &&
                          f.hasPoint[ix(b - 1)];
    ++degree[ix(a)];
    ++degree[ix(b)];
    std::int32_t ra = findRoot(parent, a - 1), rb = findRoot(parent, b - 1);
    if (ra > rb) std::swap(ra, rb);
    parent[ix(rb)] = ra;
  }
  f.barStart.assign(ix(f.nn) + 1, 0);
  for (std::int32_t k = 1; k <= f.nn; ++k) f.barStart[ix(k)] = f.barStart[ix(k - 1)] + degree[ix(k)];
  f.bars.assign(ix(f.barStart.back()), 0);
  std::vector<std::int32_t> fill(f.barStart.begin(), f.barStart.end() - 1);
  for (std::int32_t e = 1; e <= f.nel; ++e) {
    if (!modelcheck::joinsTwoNodes(m, e)) continue;
    f.bars[ix(fill[ix(m.NI[ix(e - 1)] - 1)]++)] = e;
    f.bars[ix(fill[ix(m.NF[ix(e - 1)] - 1)]++)] = e;
  }
  // The parts, by their lowest node, and their nodes in ascending order.
  f.partOf.resize(ix(f.nn));
  std::vector<std::int32_t> count(ix(f.nn), 0);
  for (std::int32_t k = 0; k < f.nn; ++k) {
    f.partOf[ix(k)] = findRoot(parent, k);
    ++count[ix(f.partOf[ix(k)])];
  }
  std::vector<std::int32_t> slot(ix(f.nn), -1);
  f.partStart.assign(1, 0);
  for (std::int32_t k = 0; k < f.nn; ++k)
    if (f.partOf[ix(k)] == k) {
      slot[ix(k)] = static_cast<std::int32_t>(f.parts.size());
      f.parts.push_back(k);
      f.partStart.push_back(f.partStart.back() + count[ix(k)]);
    }
  f.partNodes.assign(ix(f.nn), 0);
  std::vector<std::int32_t> at(f.partStart.begin(), f.partStart.end() - 1);
  for (std::int32_t k = 0; k < f.nn; ++k) f.partNodes[ix(at[ix(slot[ix(f.partOf[ix(k)])])]++)] = k + 1;
  return true;
}

// One part: its nodes (1-based, ascending), whether it is looked at.
struct Part {
  std::int32_t lowest = 0;
  const std::int32_t* nodes = nullptr;
  std::int32_t size = 0;
  bool supported = false, complete = true, prestressed = false;
  std::int64_t barCount = 0, supportCount = 0, elasticCount = 0;
};

Part partAt(const Frame& f, std::size_t p) {
  Part part;
  part.lowest = f.parts[p] + 1;
  part.nodes = &f.partNodes[ix(f.partStart[p])];
  part.size = f.partStart[p + 1] - f.partStart[p];
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    if (!f.hasPoint[ix(n - 1)]) part.complete = false;
    for (std::int32_t d = 1; d <= f.ngl; ++d) {
      if (f.blocked(n, d)) ++part.supportCount;
      if (f.elastic(n, d)) ++part.elasticCount;
    }
    for (std::int32_t s = f.barStart[ix(n - 1)]; s < f.barStart[ix(n)]; ++s) {
      const std::int32_t e = f.bars[ix(s)];
      if (!f.usable[ix(e - 1)]) part.complete = false;
      if (f.prestress(e) != 0.0) part.prestressed = true;
      if (f.m.NI[ix(e - 1)] == n) ++part.barCount;
    }
  }
  part.supported = part.supportCount + part.elasticCount > 0;
  return part;
}

// A node's loose directions: those its bars and supports do not reach, less
// those its bars' pretension holds. Returns their count, and in `free` an
// orthonormal basis of them (ngl x count, column by column).
std::int32_t looseDirections(const Frame& f, std::int32_t n, std::vector<double>& free) {
  const std::size_t g = ix(f.ngl);
  std::vector<double> held(g * g, 0.0), pre(g * g, 0.0);
  bool bar = false;
  double preScale = 0.0;
  for (std::int32_t s = f.barStart[ix(n - 1)]; s < f.barStart[ix(n)]; ++s) {
    const std::int32_t e = f.bars[ix(s)];
    const Vec3 u = f.direction(e, n);
    bar = true;
    for (std::size_t r = 0; r < g; ++r)
      for (std::size_t c = 0; c < g; ++c) held[r * g + c] += u[r] * u[c];
    const double t = f.prestress(e) / static_cast<double>(f.m.LEN[ix(e - 1)]);
    if (t == 0.0) continue;
    preScale = std::max(preScale, std::abs(t));
    for (std::size_t r = 0; r < g; ++r)
      for (std::size_t c = 0; c < g; ++c) pre[r * g + c] += t * ((r == c ? 1.0 : 0.0) - u[r] * u[c]);
  }
  if (!bar) return 0;
  for (std::int32_t d = 1; d <= f.ngl; ++d)
    if (f.blocked(n, d) || f.elastic(n, d)) held[ix(d - 1) * g + ix(d - 1)] += 1.0;
  // Most nodes are held in every direction by far: the smallest held value
  // is at least det / trace^(g - 1), so the eigenvalues are needed only
  // when that bound is under the tolerance.
  {
    double trace = 0.0;
    for (std::size_t d = 0; d < g; ++d) trace += held[d * g + d];
    const double det = g == 2 ? held[0] * held[3] - held[1] * held[2]
                              : held[0] * (held[4] * held[8] - held[5] * held[7]) -
                                    held[1] * (held[3] * held[8] - held[5] * held[6]) +
                                    held[2] * (held[3] * held[7] - held[4] * held[6]);
    const double lowest = det / (g == 2 ? trace : trace * trace);
    if (lowest > 4.0 * kRankTolerance * kRankTolerance * trace) {
      free.clear();
      return 0;
    }
  }
  std::vector<double> values, vectors;
  symmetricEigen(held, g, values, vectors);
  // The directions held by less than the tolerance (of unit bars, whose
  // largest held value is at least 1).
  std::size_t loose = 0;
  while (loose < g && values[loose] <= kRankTolerance * kRankTolerance * values[g - 1]) ++loose;
  free.assign(g * loose, 0.0);
  for (std::size_t c = 0; c < loose; ++c)
    for (std::size_t r = 0; r < g; ++r) free[c * g + r] = vectors[r * g + c];
  if (loose == 0 || preScale == 0.0) return static_cast<std::int32_t>(loose);
  // The pretension's stiffness across the loose directions.
  std::vector<double> across(loose * loose, 0.0);
  for (std::size_t a = 0; a < loose; ++a)
    for (std::size_t b = 0; b < loose; ++b) {
      double sum = 0.0;
      for (std::size_t r = 0; r < g; ++r)
        for (std::size_t c = 0; c < g; ++c) sum += free[a * g + r] * pre[r * g + c] * free[b * g + c];
      across[a * loose + b] = sum;
    }
  std::vector<double> pv, pw;
  symmetricEigen(across, loose, pv, pw);
  std::size_t left = 0;
  while (left < loose && pv[left] <= kPrestressTolerance * preScale) ++left;
  std::vector<double> still(g * left, 0.0);
  for (std::size_t c = 0; c < left; ++c)
    for (std::size_t k = 0; k < loose; ++k)
      for (std::size_t r = 0; r < g; ++r) still[c * g + r] += free[k * g + r] * pw[k * loose + c];
  free.swap(still);
  return static_cast<std::int32_t>(left);
}

// The rigid-body motions of a part that its supports do not stop, named.
// Motions are (translation, rotation) about the part's centre, lengths
// scaled by its size: in the plane (tx, ty, rz), in space (tx, ty, tz, rx,
// ry, rz).
struct RigidMotions {
  std::int32_t count = 0;
  std::string words;
};

RigidMotions looseRigidMotions(const Frame& f, const Part& part, Language lang) {
  const bool space = f.ngl == 3;
  const std::size_t nt = ix(f.ngl), nw = space ? 3 : 1, nm = nt + nw;
  // The centre and the size of the supported nodes, which alone decide
  // which motions the supports stop.
  Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
  for (std::int32_t k = 0; k < part.size; ++k) {
    bool supported = false;
    for (std::int32_t d = 1; d <= f.ngl; ++d)
      supported = supported || f.blocked(part.nodes[k], d) || f.elastic(part.nodes[k], d);
    if (!supported) continue;
    const Vec3 p = f.point(part.nodes[k]);
    for (std::size_t d = 0; d < 3; ++d) {
      lo[d] = std::min(lo[d], p[d]);
      hi[d] = std::max(hi[d], p[d]);
    }
  }
  const Vec3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                          (hi[2] - lo[2]) * (hi[2] - lo[2]));
  if (!(size > 0.0)) size = 1.0;  // one supported node
  // The displacement in direction d at relative place r of each motion.
  auto row = [&](const Vec3& rel, std::size_t d, std::vector<double>& out) {
    std::fill(out.begin(), out.end(), 0.0);
    out[d] = 1.0;
    const Vec3 s{rel[0] / size, rel[1] / size, rel[2] / size};
    if (space) {
      // (w x s)_d for w = unit x, y, z.
      const Vec3 ex{0, -s[2], s[1]}, ey{s[2], 0, -s[0]}, ez{-s[1], s[0], 0};
      out[3] = ex[d];
      out[4] = ey[d];
      out[5] = ez[d];
    } else {
      out[2] = d == 0 ? -s[1] : s[0];
    }
  };
  std::vector<double> ctc(nm * nm, 0.0), r(nm);
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    const Vec3 p = f.point(n);
    const Vec3 rel{p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
    for (std::int32_t d = 1; d <= f.ngl; ++d) {
      if (!f.blocked(n, d) && !f.elastic(n, d)) continue;
      row(rel, ix(d - 1), r);
      for (std::size_t a = 0; a < nm; ++a)
        for (std::size_t b = 0; b < nm; ++b) ctc[a * nm + b] += r[a] * r[b];
    }
  }
  std::vector<double> values, vectors;
  symmetricEigen(ctc, nm, values, vectors);
  double top = values[nm - 1];
  std::size_t k = 0;
  while (k < nm && values[k] <= kRankTolerance * kRankTolerance * std::max(top, 1.0)) ++k;
  RigidMotions out;
  out.count = static_cast<std::int32_t>(k);
  if (k == 0) return out;
  // The free motions V (nm x k). Its pure translations: combinations whose
  // rotation part vanishes.
  std::vector<double> wtw(k * k, 0.0);
  for (std::size_t a = 0; a < k; ++a)
    for (std::size_t b = 0; b < k; ++b)
      for (std::size_t q = nt; q < nm; ++q) wtw[a * k + b] += vectors[q * nm + a] * vectors[q * nm + b];
  std::vector<double> wv, ww;
  symmetricEigen(wtw, k, wv, ww);
  std::vector<Vec3> slides;  // an orthonormal basis of the free translations
  std::vector<std::vector<double>> turns;  // the other motions, nm each
  for (std::size_t c = 0; c < k; ++c) {
    std::vector<double> motion(nm, 0.0);
    for (std::size_t a = 0; a < k; ++a)
      for (std::size_t q = 0; q < nm; ++q) motion[q] += vectors[q * nm + a] * ww[a * k + c];
    if (wv[c] <= 1e-12) {
      Vec3 t{0, 0, 0};
      for (std::size_t q = 0; q < nt; ++q) t[q] = motion[q];
      const double len = std::sqrt(dot(t, t));
      for (double& x : t) x /= len;
      slides.push_back(t);
    } else {
      turns.push_back(motion);
    }
  }
  std::vector<std::string> phrases;
  // Translations: the axes that lie among them, else their directions.
  {
    std::vector<Vec3> named;
    for (std::size_t a = 0; a < nt && named.size() < slides.size(); ++a) {
      Vec3 axis{0, 0, 0};
      axis[a] = 1.0;
      double in = 0.0;
      for (const Vec3& t : slides) in += dot(axis, t) * dot(axis, t);
      if (in > 1.0 - 1e-9) named.push_back(axis);
    }
    if (named.size() == slides.size()) {
      for (const Vec3& a : named) phrases.push_back(std::string(kSlides(lang)) + directionText(a, f.ngl));
    } else if (slides.size() == 2 && space) {
      phrases.push_back(std::string(kSlidesAcross(lang)) + directionText(cross(slides[0], slides[1]), f.ngl));
    } else {
      for (const Vec3& t : slides) phrases.push_back(std::string(kSlides(lang)) + directionText(t, f.ngl));
    }
  }
  // Rotations: for each axis among the rotation parts, the motion that
  // turns about it, its axis placed through the part's node nearest to it
  // (the free translations may move the axis).
  std::vector<Vec3> axes;
  if (!turns.empty()) {
    std::vector<Vec3> ws;
    for (const auto& t : turns) ws.push_back(space ? Vec3{t[3], t[4], t[5]} : Vec3{0, 0, t[2]});
    for (std::size_t a = 0; a < 3 && axes.size() < turns.size(); ++a) {
      Vec3 axis{0, 0, 0};
      axis[a] = 1.0;
      // Whether the axis lies in the span of the rotation parts: solve by
      // the normal equations of the (few) rotation parts.
      std::vector<double> gram(ws.size() * ws.size()), gv, gw;
      for (std::size_t x = 0; x < ws.size(); ++x)
        for (std::size_t y = 0; y < ws.size(); ++y) gram[x * ws.size() + y] = dot(ws[x], ws[y]);
      symmetricEigen(gram, ws.size(), gv, gw);
      double in = 0.0;
      for (std::size_t c = 0; c < ws.size(); ++c) {
        if (gv[c] <= 1e-12) continue;
        Vec3 u{0, 0, 0};
        for (std::size_t x = 0; x < ws.size(); ++x)
          for (std::size_t q = 0; q < 3; ++q) u[q] += gw[x * ws.size() + c] * ws[x][q];
        in += dot(axis, u) * dot(axis, u) / gv[c];
      }
      if (in > 1.0 - 1e-9) axes.push_back(axis);
    }
    if (axes.size() < turns.size()) {
      axes.clear();
      for (const Vec3& w : ws) axes.push_back(w);
    }
    for (const Vec3& axisDirection : axes) {
      // The combination c of the turns whose rotation is the axis: least
      // squares on the rotation parts.
      const std::size_t nt2 = turns.size();
      std::vector<double> gram(nt2 * nt2), rhs(nt2), gv, gw;
      for (std::size_t x = 0; x < nt2; ++x) {
        rhs[x] = dot(ws[x], axisDirection);
        for (std::size_t y = 0; y < nt2; ++y) gram[x * nt2 + y] = dot(ws[x], ws[y]);
      }
      symmetricEigen(gram, nt2, gv, gw);
      std::vector<double> c(nt2, 0.0);
      for (std::size_t e = 0; e < nt2; ++e) {
        if (gv[e] <= 1e-12) continue;
        double proj = 0.0;
        for (std::size_t x = 0; x < nt2; ++x) proj += gw[x * nt2 + e] * rhs[x];
        for (std::size_t x = 0; x < nt2; ++x) c[x] += gw[x * nt2 + e] * proj / gv[e];
      }
      Vec3 w{0, 0, 0}, t{0, 0, 0};
      for (std::size_t x = 0; x < nt2; ++x)
        for (std::size_t q = 0; q < 3; ++q) {
          w[q] += c[x] * ws[x][q];
          if (q < nt) t[q] += c[x] * turns[x][q];
        }
      for (const Vec3& s : slides) {
        const double along = dot(t, s);
        for (std::size_t q = 0; q < 3; ++q) t[q] -= along * s[q];
      }
      const double w2 = std::max(dot(w, w), 1e-300);
      const Vec3 wxt = cross(w, t);
      // A point of the axis, in the model's lengths (the motions were scaled).
      const Vec3 on{centre[0] + size * wxt[0] / w2, centre[1] + size * wxt[1] / w2, centre[2] + size * wxt[2] / w2};
      // The distance from a node to the axis, across the axis and the free
      // translations.
      std::vector<Vec3> along{Vec3{w[0] / std::sqrt(w2), w[1] / std::sqrt(w2), w[2] / std::sqrt(w2)}};
      for (const Vec3& s : slides) {
        Vec3 u = s;
        for (const Vec3& b : along) {
          const double x = dot(u, b);
          for (std::size_t q = 0; q < 3; ++q) u[q] -= x * b[q];
        }
        const double len = std::sqrt(dot(u, u));
        if (len > 1e-9) along.push_back(Vec3{u[0] / len, u[1] / len, u[2] / len});
      }
      std::int32_t nearest = part.nodes[0];
      double best = 1e300;
      for (std::int32_t j = 0; j < part.size; ++j) {
        const Vec3 p = f.point(part.nodes[j]);
        Vec3 off{p[0] - on[0], p[1] - on[1], p[2] - on[2]};
        if (!space) off[2] = 0.0;
        for (const Vec3& b : along) {
          const double x = dot(off, b);
          for (std::size_t q = 0; q < 3; ++q) off[q] -= x * b[q];
        }
        const double dist = std::sqrt(dot(off, off));
        if (dist < best - 1e-9 * size) {
          best = dist;
          nearest = part.nodes[j];
        }
      }
      phrases.push_back(std::string(kTurns(lang)) + directionText(w, 3) + std::string(kThroughNode(lang)) +
                        std::to_string(nearest));
    }
  }
  for (std::size_t p = 0; p < phrases.size(); ++p) {
    if (p > 0) out.words += p + 1 == phrases.size() ? std::string(kAnd(lang)) : std::string(", ");
    out.words += phrases[p];
  }
  return out;
}

// The line of a part's first support: the record that restrains its lowest
// supported node (the last one naming it), else that node's elastic-support
// record, else the part's lowest node's coordinate record.
std::int32_t supportLine(const Frame& f, const Part& part) {
  const Model& m = f.m;
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    bool restrained = false, springs = false;
    for (std::int32_t d = 1; d <= f.ngl; ++d) {
      restrained = restrained || f.blocked(n, d);
      springs = springs || f.elastic(n, d);
    }
    if (restrained)
      for (auto r = m.source.restraint.rbegin(); r != m.source.restraint.rend(); ++r)
        if ((*r)[0] <= n && n <= (*r)[1]) return (*r)[2];
    if (restrained || springs)
      for (auto r = m.source.elastic.rbegin(); r != m.source.elastic.rend(); ++r)
        if (r->first == n) return r->second;
    if (restrained || springs) break;
  }
  return modelcheck::coordinateRecordLine(m, part.lowest);
}

// The motions of one part by the rank of its equilibrium matrix, less those
// the pretension stiffens.
rigidity::PartMotions rankMotions(const Frame& f, const Part& part, std::vector<std::int32_t>& rowOf) {
  const Model& m = f.m;
  rigidity::PartMotions out;
  out.lowestNode = part.lowest;
  out.nodes = part.size;
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    for (std::int32_t d = 1; d <= f.ngl; ++d)
      if (!f.blocked(n, d)) ++out.freedoms;
  }
  if (out.freedoms > rigidity::kMaxRankFreedoms) return out;
  out.dofNode.reserve(ix(static_cast<std::int32_t>(out.freedoms)));
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    for (std::int32_t d = 1; d <= f.ngl; ++d) {
      if (f.blocked(n, d)) continue;
      rowOf[Model::idx(n, d, f.ngl)] = static_cast<std::int32_t>(out.dofNode.size());
      out.dofNode.push_back(n);
      out.dofDirection.push_back(d);
    }
  }
  SparseColumns a;
  a.rows = out.freedoms;
  a.start.reserve(ix(static_cast<std::int32_t>(part.barCount + part.elasticCount)) + 1);
  a.row.reserve(ix(static_cast<std::int32_t>(2 * f.ngl * part.barCount + part.elasticCount)));
  a.value.reserve(a.row.capacity());
  for (std::int32_t k = 0; k < part.size; ++k) {
    const std::int32_t n = part.nodes[k];
    for (std::int32_t s = f.barStart[ix(n - 1)]; s < f.barStart[ix(n)]; ++s) {
      const std::int32_t e = f.bars[ix(s)];
      if (m.NI[ix(e - 1)] != n) continue;
      const std::int32_t o = m.NF[ix(e - 1)];
      const Vec3 u = f.direction(e, n);
      const std::int32_t first = std::min(n, o), second = std::max(n, o);
      for (const std::int32_t end : {first, second})
        for (std::int32_t d = 1; d <= f.ngl; ++d) {
          if (f.blocked(end, d)) continue;
          // (A zero entry is kept: it keeps the sparse QR off the path of its
          // singleton columns, on which SuiteSparse 5.12 fails for these
          // matrices.)
          const double v = end == n ? u[ix(d - 1)] : -u[ix(d - 1)];
          a.row.push_back(rowOf[Model::idx(end, d, f.ngl)]);
          a.value.push_back(v);
        }
      a.start.push_back(static_cast<std::int64_t>(a.row.size()));
    }
    for (std::int32_t d = 1; d <= f.ngl; ++d)
      if (f.elastic(n, d)) {
        a.row.push_back(rowOf[Model::idx(n, d, f.ngl)]);
        a.value.push_back(1.0);
        a.start.push_back(static_cast<std::int64_t>(a.row.size()));
      }
  }
  a.cols = static_cast<std::int64_t>(a.start.size()) - 1;
  // Columns are of norm 1 (an elastic support, a bar with one end held) to
  // sqrt(2).
  const LeftNullSpace space = leftNullSpace(a, kRankTolerance, rigidity::kMaxMotionValues, rigidity::kMaxRankWork);
  if (!space.factored) {
    out.undecided = space.tooMuchWork ? rigidity::PartMotions::Undecided::TooMuchWork
                                      : rigidity::PartMotions::Undecided::FactorisationFailed;
    return out;
  }
  out.decided = true;
  out.undecided = rigidity::PartMotions::Undecided::No;
  out.rank = space.rank;
  out.motions = space.motions;
  out.basis = space.basis;
  if (out.motions == 0 || !part.prestressed) return out;
  if (out.motions > rigidity::kMaxPrestressMotions || out.basis.empty()) {
    out.decided = false;
    out.undecided = rigidity::PartMotions::Undecided::TooManyForThePretension;
    return out;
  }
  // The pretension's geometric stiffness on the motions: sum over the bars
  // of T0 / L (du)T (I - e eT) du, du the motion of the bar's end NF less that
  // of NI.
  const auto rows = static_cast<std::size_t>(out.freedoms), k = static_cast<std::size_t>(out.motions);
  std::vector<double> kg(k * k, 0.0), du(ix(f.ngl) * k);
  double scale = 0.0;
  for (std::int32_t j = 0; j < part.size; ++j) {
    const std::int32_t n = part.nodes[j];
    for (std::int32_t s = f.barStart[ix(n - 1)]; s < f.barStart[ix(n)]; ++s) {
      const std::int32_t e = f.bars[ix(s)];
      if (m.NI[ix(e - 1)] != n || f.prestress(e) == 0.0) continue;
      const double t = f.prestress(e) / static_cast<double>(m.LEN[ix(e - 1)]);
      scale = std::max(scale, std::abs(t));
      const Vec3 u = f.direction(e, n);
      std::fill(du.begin(), du.end(), 0.0);
      for (std::int32_t d = 1; d <= f.ngl; ++d) {
        const std::int32_t other = m.NF[ix(e - 1)];
        for (std::size_t c = 0; c < k; ++c) {
          double v = 0.0;
          if (!f.blocked(other, d)) v += out.basis[c * rows + ix(rowOf[Model::idx(other, d, f.ngl)])];
          if (!f.blocked(n, d)) v -= out.basis[c * rows + ix(rowOf[Model::idx(n, d, f.ngl)])];
          du[ix(d - 1) * k + c] = v;
        }
      }
      // (I - e eT) du, then accumulate t * duT (I - e eT) du.
      std::vector<double> across(ix(f.ngl) * k);
      for (std::size_t c = 0; c < k; ++c) {
        double along = 0.0;
        for (std::size_t d = 0; d < ix(f.ngl); ++d) along += u[d] * du[d * k + c];
        for (std::size_t d = 0; d < ix(f.ngl); ++d) across[d * k + c] = du[d * k + c] - along * u[d];
      }
      for (std::size_t x = 0; x < k; ++x)
        for (std::size_t y = x; y < k; ++y) {
          double sum = 0.0;
          for (std::size_t d = 0; d < ix(f.ngl); ++d) sum += across[d * k + x] * across[d * k + y];
          kg[x * k + y] += t * sum;
        }
    }
  }
  for (std::size_t x = 0; x < k; ++x)
    for (std::size_t y = 0; y < x; ++y) kg[x * k + y] = kg[y * k + x];
  std::vector<double> values, vectors;
  symmetricEigen(kg, k, values, vectors);
  std::size_t left = 0;
  while (left < k && values[left] <= kPrestressTolerance * scale) ++left;
  std::vector<double> still(rows * left, 0.0);
  for (std::size_t c = 0; c < left; ++c)
    for (std::size_t q = 0; q < k; ++q) {
      const double w = vectors[q * k + c];
      if (w == 0.0) continue;
      for (std::size_t r = 0; r < rows; ++r) still[c * rows + r] += out.basis[q * rows + r] * w;
    }
  out.basis.swap(still);
  out.motions = static_cast<std::int64_t>(left);
  return out;
}

// The node that moves most: the largest diagonal of the projector onto the
// motions summed over the node's directions (the lowest node on ties), and
// the projector applied to its direction of largest diagonal.
std::pair<std::int32_t, Vec3> movesMost(const rigidity::PartMotions& pm) {
  const auto rows = static_cast<std::size_t>(pm.freedoms), k = static_cast<std::size_t>(pm.motions);
  std::vector<double> diag(rows, 0.0);
  for (std::size_t c = 0; c < k; ++c)
    for (std::size_t r = 0; r < rows; ++r) diag[r] += pm.basis[c * rows + r] * pm.basis[c * rows + r];
  std::int32_t best = 0;
  double bestValue = -1.0;
  std::size_t r = 0;
  while (r < rows) {
    const std::int32_t n = pm.dofNode[r];
    double sum = 0.0;
    for (; r < rows && pm.dofNode[r] == n; ++r) sum += diag[r];
    if (sum > bestValue + 1e-9) {
      bestValue = sum;
      best = n;
    }
  }
  std::size_t dof = 0;
  double top = -1.0;
  for (std::size_t q = 0; q < rows; ++q)
    if (pm.dofNode[q] == best && diag[q] > top + 1e-9) {
      top = diag[q];
      dof = q;
    }
  Vec3 v{0, 0, 0};
  for (std::size_t c = 0; c < k; ++c) {
    const double w = pm.basis[c * rows + dof];
    for (std::size_t q = 0; q < rows; ++q)
      if (pm.dofNode[q] == best) v[ix(pm.dofDirection[q] - 1)] += pm.basis[c * rows + q] * w;
  }
  return {best, v};
}

// What the rigidity kinds tell: a finding per item, its message written here
// (it tells the directions and motions worked out here), and the notes of
// the parts whose rank was not decided.
struct Told {
  Language lang;
  std::vector<Finding>& findings;
  std::vector<ModelNote>& notes;

  // The finding of the item just recorded in the model.
  template <int N>
  void warning(const ModelCheckItem& item, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N]) {
    Finding f;
    f.kind = item.kind;
    f.line = item.line;
    f.items.node(item.node);
    if (item.kind != ModelCheckKind::LooseNode) f.part = item.kind == ModelCheckKind::Mechanism ? partLowest : item.node;
    f.text = writtenText(text, lang, values, bound);
    findings.push_back(std::move(f));
  }
  template <int N>
  void note(std::int32_t line, const Bilingual<Layout<N>>& text, std::initializer_list<Value> values,
            const std::int32_t (&bound)[N]) {
    notes.push_back({line, writtenText(text, lang, values, bound)});
  }
  std::int32_t partLowest = 0;  // of the part at hand
};

// A part whose bars and supported directions are fewer than NGL times its
// nodes is a mechanism whatever its geometry, unless it is pretensioned.
void mechanismByCount(Model& m, const Frame& f, const Part& part, Told& diag) {
  const std::int64_t constraints = part.barCount + part.supportCount + part.elasticCount;
  const std::int64_t dofs = std::int64_t{f.ngl} * part.size;
  if (constraints >= dofs || part.prestressed) return;
  const std::int32_t line = modelcheck::topologyRecordLine(m, part.lowest);
  const auto shortBy = static_cast<std::int32_t>(dofs - constraints), c = static_cast<std::int32_t>(constraints),
             all = static_cast<std::int32_t>(dofs);
  m.checkFindings.push_back({ModelCheckKind::Mechanism, line, part.lowest, 0, shortBy, part.size});
  diag.warning(m.checkFindings.back(), kMechanismByCount, {part.size, part.lowest, shortBy, c, all},
                    {intWidth(part.size), intWidth(part.lowest), intWidth(shortBy), intWidth(c), intWidth(all)});
}

// The first motions of a part for the drawing: the projector applied to the
// direction of largest diagonal at the node that moves most, then the other
// basis vectors made orthogonal to those before; each scaled so that its
// largest node displacement is 1.
void showMotions(Model& m, const rigidity::PartMotions& pm, std::int32_t most) {
  const auto rows = static_cast<std::size_t>(pm.freedoms), k = static_cast<std::size_t>(pm.motions);
  const std::size_t shown = std::min<std::size_t>(k, kShownMotions);
  std::size_t dof = 0;
  double top = -1.0;
  for (std::size_t q = 0; q < rows; ++q) {
    if (pm.dofNode[q] != most) continue;
    double diag = 0.0;
    for (std::size_t c = 0; c < k; ++c) diag += pm.basis[c * rows + q] * pm.basis[c * rows + q];
    if (diag > top + 1e-9) {
      top = diag;
      dof = q;
    }
  }
  std::vector<std::vector<double>> vs;
  std::vector<double> first(rows, 0.0);
  for (std::size_t c = 0; c < k; ++c) {
    const double w = pm.basis[c * rows + dof];
    for (std::size_t q = 0; q < rows; ++q) first[q] += pm.basis[c * rows + q] * w;
  }
  vs.push_back(first);
  for (std::size_t c = 0; c < k && vs.size() < shown; ++c) {
    std::vector<double> v(pm.basis.begin() + static_cast<std::ptrdiff_t>(c * rows),
                          pm.basis.begin() + static_cast<std::ptrdiff_t>((c + 1) * rows));
    for (const auto& u : vs) {
      double uv = 0.0, uu = 0.0;
      for (std::size_t q = 0; q < rows; ++q) {
        uv += u[q] * v[q];
        uu += u[q] * u[q];
      }
      for (std::size_t q = 0; q < rows; ++q) v[q] -= uv / uu * u[q];
    }
    double norm = 0.0;
    for (const double x : v) norm += x * x;
    if (norm > 1e-12) vs.push_back(std::move(v));
  }
  ShownMotions& out = m.shownMotions;
  for (std::size_t s = 0; s < vs.size(); ++s) {
    auto& field = out.motion[s];
    if (field.empty()) field.assign(static_cast<std::size_t>(std::max(m.NN, 0)), {0.0f, 0.0f, 0.0f});
    // Scaled so that the largest displacement of a node is 1 (a node's
    // directions are consecutive rows).
    double largest = 0.0;
    for (std::size_t q = 0; q < rows;) {
      double sum = 0.0;
      const std::int32_t n = pm.dofNode[q];
      for (; q < rows && pm.dofNode[q] == n; ++q) sum += vs[s][q] * vs[s][q];
      largest = std::max(largest, sum);
    }
    const double scale = largest > 0.0 ? 1.0 / std::sqrt(largest) : 0.0;
    for (std::size_t q = 0; q < rows; ++q)
      field[static_cast<std::size_t>(pm.dofNode[q] - 1)][static_cast<std::size_t>(pm.dofDirection[q] - 1)] =
          static_cast<float>(vs[s][q] * scale);
  }
  out.motions = std::max(out.motions, static_cast<std::int32_t>(vs.size()));
}

}  // namespace

namespace rigidity {

std::vector<PartMotions> partMotions(const Model& m) {
  std::vector<PartMotions> out;
  Frame f(m);
  if (!buildFrame(f)) return out;
  std::vector<std::int32_t> rowOf(ix(f.nn) * ix(f.ngl), -1);
  for (std::size_t p = 0; p < f.parts.size(); ++p) {
    const Part part = partAt(f, p);
    if (part.size < 2 || !part.supported || !part.complete) continue;
    out.push_back(rankMotions(f, part, rowOf));
  }
  return out;
}

}  // namespace rigidity

void checkRigidity(Model& m, const ModelCheckKinds& kinds, Language lang, std::vector<Finding>& findings,
                   std::vector<ModelNote>& notes) {
  Told diag{lang, findings, notes};
  m.shownMotions = ShownMotions{};
  const bool rigidityKinds =
      kinds[ModelCheckKind::LooseNode] || kinds[ModelCheckKind::LooseSupports] || kinds[ModelCheckKind::Mechanism];
  if (!rigidityKinds && !kinds[ModelCheckKind::UnsupportedPart]) return;
  Frame f(m);
  if (!buildFrame(f)) return;
  // The parts, for the drawing to mark every node of a part it tells.
  m.shownMotions.part.resize(ix(f.nn));
  for (std::int32_t k = 0; k < f.nn; ++k) m.shownMotions.part[ix(k)] = f.partOf[ix(k)] + 1;
  if (!rigidityKinds) return;
  // A node told as near another, on a bar or far out is not told again as
  // loose: that is where its bars went wrong.
  std::vector<std::uint8_t> toldAt(ix(f.nn), 0);
  for (const ModelCheckItem& item : m.checkFindings) {
    if (item.kind != ModelCheckKind::NearNodes && item.kind != ModelCheckKind::NodeOnBar &&
        item.kind != ModelCheckKind::FarNode)
      continue;
    if (item.node >= 1 && item.node <= f.nn) toldAt[ix(item.node - 1)] = 1;
    if (item.kind == ModelCheckKind::NearNodes && item.other >= 1 && item.other <= f.nn) toldAt[ix(item.other - 1)] = 1;
  }
  std::vector<std::int32_t> rowOf;
  std::vector<double> free;
  for (std::size_t p = 0; p < f.parts.size(); ++p) {
    const Part part = partAt(f, p);
    diag.partLowest = part.lowest;
    // A part of one node has no bar; a part without support is told as
    // such; a part with a node or an element the coded checks rejected has
    // no geometry to decide on: the count alone may still prove it a
    // mechanism.
    if (part.size < 2 || !part.supported) continue;
    if (!part.complete) {
      if (kinds[ModelCheckKind::Mechanism]) mechanismByCount(m, f, part, diag);
      continue;
    }
    std::int64_t accounted = 0;
    for (std::int32_t k = 0; k < part.size; ++k) {
      const std::int32_t n = part.nodes[k];
      const std::int32_t loose = looseDirections(f, n, free);
      if (loose == 0) continue;
      accounted += loose;
      if (!kinds[ModelCheckKind::LooseNode] || toldAt[ix(n - 1)]) continue;
      const std::int32_t line = modelcheck::coordinateRecordLine(m, n), held = f.ngl - loose;
      m.checkFindings.push_back({ModelCheckKind::LooseNode, line, n, 0, loose, 0});
      const std::size_t g = ix(f.ngl);
      if (loose == 1) {
        diag.warning(m.checkFindings.back(), kLooseNodeOne, {n, held, f.ngl, directionText({free[0], free[1], g == 3 ? free[2] : 0.0}, f.ngl)},
                          {intWidth(n), intWidth(held), intWidth(f.ngl)});
      } else {
        // In space, two loose directions: the one held is across both.
        const Vec3 a{free[0], free[1], free[2]}, b{free[3], free[4], free[5]};
        diag.warning(m.checkFindings.back(), kLooseNodeAcross, {n, held, f.ngl, directionText(cross(a, b), f.ngl)},
                          {intWidth(n), intWidth(held), intWidth(f.ngl)});
      }
    }
    const RigidMotions rigid = looseRigidMotions(f, part, lang);
    if (rigid.count > 0) {
      accounted += rigid.count;
      if (kinds[ModelCheckKind::LooseSupports]) {
        const std::int32_t line = supportLine(f, part);
        m.checkFindings.push_back({ModelCheckKind::LooseSupports, line, part.lowest, 0, rigid.count, part.size});
        const std::int32_t all = f.ngl == 3 ? 6 : 3;
        diag.warning(m.checkFindings.back(), kLooseSupports, {part.size, part.lowest, rigid.count, all, rigid.words},
                     {intWidth(part.size), intWidth(part.lowest), intWidth(rigid.count), intWidth(all)});
      }
    }
    if (!kinds[ModelCheckKind::Mechanism]) continue;
    if (rowOf.empty()) rowOf.assign(ix(f.nn) * ix(f.ngl), -1);
    const rigidity::PartMotions pm = rankMotions(f, part, rowOf);
    const std::int32_t lowestLine = modelcheck::topologyRecordLine(m, part.lowest);
    if (!pm.decided) {
      const auto fr = static_cast<std::int32_t>(pm.freedoms);
      mechanismByCount(m, f, part, diag);
      if (pm.undecided == rigidity::PartMotions::Undecided::TooManyForThePretension) {
        const auto all = static_cast<std::int32_t>(pm.motions);
        diag.note(lowestLine, kPretensionNotWeighed, {part.size, part.lowest, all},
                  {intWidth(part.size), intWidth(part.lowest), intWidth(all)});
      } else {
        const auto& why = pm.undecided == rigidity::PartMotions::Undecided::TooLarge      ? kRankNotDecided
                          : pm.undecided == rigidity::PartMotions::Undecided::TooMuchWork ? kRankTooMuchWork
                                                                                          : kRankFailed;
        diag.note(lowestLine, why, {part.size, part.lowest, fr}, {intWidth(part.size), intWidth(part.lowest), intWidth(fr)});
      }
      continue;
    }
    const std::int64_t excess = pm.motions - accounted;
    if (excess <= 0) continue;
    const auto x = static_cast<std::int32_t>(excess), all = static_cast<std::int32_t>(pm.motions),
               r = static_cast<std::int32_t>(pm.rank), fr = static_cast<std::int32_t>(pm.freedoms);
    if (pm.basis.empty()) {
      // Too many motions to keep as vectors: told at the part's lowest node.
      m.checkFindings.push_back({ModelCheckKind::Mechanism, lowestLine, part.lowest, 0, x, part.size});
      diag.warning(m.checkFindings.back(), kMechanismManyMotions, {part.size, part.lowest, x, all, r, fr},
                        {intWidth(part.size), intWidth(part.lowest), intWidth(x), intWidth(all), intWidth(r),
                         intWidth(fr)});
      continue;
    }
    const auto [node, v] = movesMost(pm);
    const std::string along = directionText(v, f.ngl);
    showMotions(m, pm, node);
    const std::int32_t line = modelcheck::coordinateRecordLine(m, node);
    m.checkFindings.push_back({ModelCheckKind::Mechanism, line, node, 0, x, part.size});
    diag.warning(m.checkFindings.back(), kMechanismByRank, {part.size, part.lowest, x, all, r, fr, node, along},
                      {intWidth(part.size), intWidth(part.lowest), intWidth(x), intWidth(all), intWidth(r),
                       intWidth(fr), intWidth(node)});
  }
}

}  // namespace korvat
