// The model check: the mistakes of an engineer that pass every coded check,
// found after the coded checks and the element geometry, recorded in the
// model and told as warnings on standard error. Each warning ends with the
// short name of its kind, which --no-model-check=KIND takes to silence it.
#include <cmath>
#include <charconv>
#include <string>

#include "checks/checks.h"
#include "checks/model_check_parts.h"
#include "checks/rigidity.h"
#include "checks/spatial_grid.h"
#include "model/queries.h"
#include "text/fields.h"

namespace korvat {

namespace {

constexpr Bilingual kBarTwice{
    R"L("element " I[e] " joins nodes " I[a] " and " I[b] " again, as element " I[o] " does [model-check: twice]")L"_layout,
    R"L("elementul " I[e] " leaga din nou nodurile " I[a] " si " I[b] ", ca elementul " I[o] " [model-check: twice]")L"_layout};
constexpr Bilingual kOtherMaterial{
    R"L("elements " I[e] " and " I[o] " have different material types (" I[t] " and " I[u] "): a cable beside a strut may be meant")L"_layout,
    R"L("elementele " I[e] " si " I[o] " au tipuri de material diferite (" I[t] " si " I[u] "): poate fi voit un cablu langa o bara")L"_layout};
constexpr Bilingual kUnjoined{R"L("node " I[n] " is joined by no element [model-check: unjoined]")L"_layout,
                              R"L("nodul " I[n] " nu este legat de nici un element [model-check: unjoined]")L"_layout};
constexpr Bilingual kUnsupported{
    R"L("the part of " I[s] " nodes whose lowest node is " I[n] " reaches no support: none of its nodes is restrained or elastically supported [model-check: unsupported]")L"_layout,
    R"L("partea de " I[s] " noduri cu cel mai mic nod " I[n] " nu are nici un reazem: nici un nod al ei nu este blocat sau rezemat elastic [model-check: unsupported]")L"_layout};
constexpr Bilingual kNear{
    R"L("node " I[n] " almost coincides with node " I[o] ": " A " apart, less than 1% of the shortest bar at either [model-check: near]")L"_layout,
    R"L("nodul " I[n] " aproape coincide cu nodul " I[o] ": la " A " distanta, sub 1% din cea mai scurta bara a lor [model-check: near]")L"_layout};
constexpr Bilingual kOnBar{
    R"L("node " I[n] " lies on element " I[e] " (from node " I[a] " to node " I[b] ") but is not one of its ends [model-check: on-bar]")L"_layout,
    R"L("nodul " I[n] " se afla pe elementul " I[e] " (de la nodul " I[a] " la nodul " I[b] ") dar nu este unul din capetele lui [model-check: on-bar]")L"_layout};
constexpr Bilingual kLongBar{
    R"L("element " I[e] " (from node " I[a] " to node " I[b] ") is " A " long, more than 10 times every other bar at both of its ends: check its end nodes [model-check: long-bar]")L"_layout,
    R"L("elementul " I[e] " (de la nodul " I[a] " la nodul " I[b] ") are lungimea " A ", peste 10 ori orice alta bara din ambele capete: verifica nodurile de capat [model-check: long-bar]")L"_layout};
constexpr Bilingual kFarNode{
    R"L("node " I[n] " lies far from all its neighbours: each of its bars is more than 5 times as long as the other bars at its other end: check its coordinates [model-check: far-node]")L"_layout,
    R"L("nodul " I[n] " este departe de toti vecinii: fiecare bara a lui este de peste 5 ori mai lunga decat celelalte bare din celalalt capat: verifica-i coordonatele [model-check: far-node]")L"_layout};

std::int32_t at(const std::vector<std::int32_t>& v, std::int32_t e) { return v[static_cast<std::size_t>(e - 1)]; }

// A distance or a length as the warnings show it: four significant digits.
std::string fourDigits(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4).ptr;
  return std::string(text, end);
}

void tell(const Model& m, const ModelCheckItem& item, Diagnostics& diag) {
  const std::int32_t line = item.line, n = item.node, e = item.element, o = item.other, s = item.size;
  switch (item.kind) {
    case ModelCheckKind::BarTwice: {
      const std::int32_t a = at(m.NI, e), b = at(m.NF, e);
      diag.modelWarning(line, kBarTwice, {e, a, b, o}, {intWidth(e), intWidth(a), intWidth(b), intWidth(o)});
      const std::int32_t t = materialTypeOf(m, o), u = materialTypeOf(m, e);
      if (t != u) diag.note(line, kOtherMaterial, {e, o, u, t}, {intWidth(e), intWidth(o), intWidth(u), intWidth(t)});
      break;
    }
    case ModelCheckKind::UnjoinedNode:
      diag.modelWarning(line, kUnjoined, {n}, {intWidth(n)});
      break;
    case ModelCheckKind::UnsupportedPart:
      diag.modelWarning(line, kUnsupported, {s, n}, {intWidth(s), intWidth(n)});
      break;
    case ModelCheckKind::Mechanism:
    case ModelCheckKind::LooseNode:
    case ModelCheckKind::LooseSupports:
      break;  // told by the rigidity check as it finds them
    case ModelCheckKind::NearNodes: {
      const auto p = pointOf(m, n), q = pointOf(m, o);
      double d2 = 0.0;
      for (std::size_t d = 0; d < 3; ++d) d2 += (p[d] - q[d]) * (p[d] - q[d]);
      diag.modelWarning(line, kNear, {n, o, fourDigits(std::sqrt(d2))}, {intWidth(n), intWidth(o)});
      break;
    }
    case ModelCheckKind::NodeOnBar: {
      const std::int32_t a = at(m.NI, o), b = at(m.NF, o);
      diag.modelWarning(line, kOnBar, {n, o, a, b}, {intWidth(n), intWidth(o), intWidth(a), intWidth(b)});
      break;
    }
    case ModelCheckKind::LongBar: {
      const std::int32_t a = at(m.NI, e), b = at(m.NF, e);
      diag.modelWarning(line, kLongBar, {e, a, b, fourDigits(m.LEN[static_cast<std::size_t>(e - 1)])},
                   {intWidth(e), intWidth(a), intWidth(b)});
      break;
    }
    case ModelCheckKind::FarNode:
      diag.modelWarning(line, kFarNode, {n}, {intWidth(n)});
      break;
  }
}

}  // namespace

void checkModelTopology(const Model& m, ModelCheckHalves& found) {
  found.topology.clear();
  found.repeated.clear();
  if (!found.kinds.any() || m.NN <= 0) return;
  modelcheck::findTopologyItems(m, found.kinds, found.topology, found.repeated);
}

void checkModelGeometry(const Model& m, ModelCheckHalves& found) {
  const ModelCheckKinds& kinds = found.kinds;
  found.geometry.clear();
  if (!kinds.any() || m.NN <= 0) return;
  if (kinds[ModelCheckKind::NearNodes] || kinds[ModelCheckKind::NodeOnBar] || kinds[ModelCheckKind::LongBar] ||
      kinds[ModelCheckKind::FarNode])
    modelcheck::findGeometryItems(m, kinds, found.geometry);
}

void tellModelCheck(Model& m, ModelCheckHalves& found, Diagnostics& diag) {
  std::vector<ModelCheckItem>& items = m.checkFindings;
  items.swap(found.topology);
  found.topology.clear();
  // A bar given twice is told as such, not as a long bar.
  const std::vector<std::uint8_t>& repeated = found.repeated;
  for (const ModelCheckItem& item : found.geometry)
    if (item.kind != ModelCheckKind::LongBar || static_cast<std::size_t>(item.element - 1) >= repeated.size() ||
        !repeated[static_cast<std::size_t>(item.element - 1)])
      items.push_back(item);
  found.geometry.clear();
  std::vector<std::uint8_t>().swap(found.repeated);
  for (const ModelCheckItem& item : items) tell(m, item, diag);
}

void checkModel(Model& m, const ModelCheckKinds& kinds, Diagnostics& diag) {
  ModelCheckHalves found{kinds, {}, {}, {}};
  checkModelTopology(m, found);
  checkModelGeometry(m, found);
  tellModelCheck(m, found, diag);
  checkRigidity(m, kinds, diag);
}

}  // namespace korvat
