/*
 * Turns the items of a model check into findings, works out what each one follows from, and tells
 * them through Diagnostics. A constant table with one row per kind drives the work: findingOf
 * reads from it which fields of an item to keep, and tellFindings reads which wording and values
 * to print. causesOf links a finding to an error already shown or to another finding, so it runs
 * before any finding is told. tellFindings then goes over the findings twice, because one that
 * follows from another needs the handle Diagnostics gave that other one. followsFromSlip answers a
 * related question for reading slips and shares no state with the rest.
 */
#include "model/findings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "model/queries.h"
#include "text/fields.h"

namespace korvat {

namespace {

// Values reach a layout as one ordered list without names, so the places in both languages must
// stand in the order of the row's ints, here element, end, end, other element. A wording that
// needs another order needs another row order too.
constexpr Bilingual kBarTwice{
    R"L("element " I[e] " joins nodes " I[a] " and " I[b] " again, as element " I[o] " does [model-check: twice]")L"_layout,
    R"L("elementul " I[e] " leaga din nou nodurile " I[a] " si " I[b] ", ca elementul " I[o] " [model-check: twice]")L"_layout};
// Not in the table: tellFindings adds it as a note. Its places take the two elements, then the
// type of the first, then the type of the second.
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

// A message written whole by its kind's own function.
constexpr Bilingual kGiven{R"L(A)L"_layout, R"L(A)L"_layout};

// Layouts of different N are different types; pointers to ParsedLayout let them share one table
// column. The argument must have static storage, as the namespace constants above do, or the table
// would hold dangling pointers.
template <int N>
constexpr Bilingual<const ParsedLayout*> textOf(const Bilingual<Layout<N>>& layouts) {
  return {&layouts.en, &layouts.ro};
}

using F = ItemField;
using Row = FindingRow;
constexpr std::array<F, 3> kNone3{F::None, F::None, F::None};

// The number after the ItemReal is the place of the real among the printed values, counted from 0:
// NearNodes has two ints and 2, so the distance is printed after both nodes. In rows that end in a
// message function the ints are still stored in the finding, but the layout gets the finished text
// as its one value.
constexpr std::array<FindingRow, kModelCheckKinds> kRows = {{
    {ModelCheckKind::BarTwice, textOf(kBarTwice), {F::Element, F::EndA, F::EndB, F::Other}, ItemReal::None, 0,
     {F::EndA, F::EndB, F::None}, {F::Element, F::Other, F::None}, FindingLevel::Item, true, true, 0.0},
    {ModelCheckKind::UnjoinedNode, textOf(kUnjoined), {F::Node, F::None, F::None, F::None}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Item, false, false, 0.0},
    {ModelCheckKind::UnsupportedPart, textOf(kUnsupported), {F::Size, F::Node, F::None, F::None}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Part, false, false, 0.0},
    {ModelCheckKind::Mechanism, textOf(kGiven), {F::Size, F::Node, F::Other, F::Freedoms}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Part, false, false, 0.0, givenMessage},
    {ModelCheckKind::NearNodes, textOf(kNear), {F::Node, F::Other, F::None, F::None}, ItemReal::Distance, 2,
     {F::Node, F::Other, F::None}, kNone3, FindingLevel::Item, false, false, kNearFraction},
    {ModelCheckKind::NodeOnBar, textOf(kOnBar), {F::Node, F::Other, F::OtherEndA, F::OtherEndB}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, {F::Other, F::None, F::None}, FindingLevel::Item, false, false, kNearFraction},
    {ModelCheckKind::LongBar, textOf(kLongBar), {F::Element, F::EndA, F::EndB, F::None}, ItemReal::Length, 3,
     {F::EndA, F::EndB, F::None}, {F::Element, F::None, F::None}, FindingLevel::Item, true, false, kLongBarFactor},
    {ModelCheckKind::FarNode, textOf(kFarNode), {F::Node, F::None, F::None, F::None}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Item, false, false, kFarNodeFactor},
    {ModelCheckKind::LooseNode, textOf(kGiven), {F::Node, F::None, F::None, F::None}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Item, false, false, 0.0, givenMessage},
    {ModelCheckKind::LooseSupports, textOf(kGiven), {F::Size, F::Node, F::None, F::None}, ItemReal::None, 0,
     {F::Node, F::None, F::None}, kNone3, FindingLevel::Part, false, false, 0.0, givenMessage},
    {ModelCheckKind::Material, textOf(kGiven), {F::Other, F::Size, F::None, F::None}, ItemReal::None, 0, kNone3,
     kNone3, FindingLevel::Item, false, false, 0.0, materialMessage},
}};

// The register is in kind order.
static_assert([] {
  // rowOf indexes the table by the value of the kind, so a row out of place would give a finding
  // the wording and fields of another kind. This stops the build instead.
  for (std::size_t k = 0; k < kRows.size(); ++k)
    if (static_cast<std::size_t>(kRows[k].kind) != k) return false;
  return true;
}());

// Elements count from 1. An element outside the list gives 0, which the callers below treat as no
// node.
std::int32_t endOf(const std::vector<std::int32_t>& ends, std::int32_t e) {
  return e >= 1 && static_cast<std::size_t>(e) <= ends.size() ? ends[static_cast<std::size_t>(e - 1)] : 0;
}

// EndA and EndB follow item.element, OtherEndA and OtherEndB follow item.other. A node on a bar
// carries its bar in other, so its row asks for the second pair.
std::int32_t fieldOf(const Model& m, const ModelCheckItem& item, ItemField f) {
  switch (f) {
    case F::None: return 0;
    case F::Node: return item.node;
    case F::Element: return item.element;
    case F::Other: return item.other;
    case F::Size: return item.size;
    case F::EndA: return endOf(m.NI, item.element);
    case F::EndB: return endOf(m.NF, item.element);
    case F::OtherEndA: return endOf(m.NI, item.other);
    case F::OtherEndB: return endOf(m.NF, item.other);
    // Directions per node times the nodes counted: NGL 3 and size 4 give 12.
    case F::Freedoms: return m.NGL * item.size;
  }
  return 0;
}

double realOf(const Model& m, const ModelCheckItem& item, ItemReal r) {
  if (r == ItemReal::Length) {
    // For element 0 the subtraction gives -1, which becomes a huge index and fails the bounds test
    // below, so the length is 0.
    const auto k = static_cast<std::size_t>(item.element - 1);
    return k < m.LEN.size() ? static_cast<double>(m.LEN[k]) : 0.0;
  }
  if (r != ItemReal::Distance) return 0.0;
  // Coordinates may be stored in fewer columns than NGL asks for; reading stops at the smaller of
  // the two and at 3.
  const std::int32_t ngl = std::clamp(std::min(m.NGL, m.x0Cols), 0, 3);
  double d2 = 0.0;
  for (std::int32_t d = 1; d <= ngl; ++d) {
    // Both coordinates are widened before the subtraction, so nodes that almost coincide do not
    // lose the digits of their small difference to single precision.
    const double delta = static_cast<double>(m.x0(item.node, d)) - static_cast<double>(m.x0(item.other, d));
    d2 += delta * delta;
  }
  return std::sqrt(d2);
}

// A distance or a length as the warnings show it: four significant digits.
std::string fourDigits(double value) {
  char text[32];
  // Four digits with an exponent fit easily in 32 characters, so the error code is not looked at.
  // 12.3456 becomes 12.35, 2.0 becomes 2 and 0.00001234 becomes 1.234e-05.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4).ptr;
  return std::string(text, end);
}

// The first (lowest line) of the errors with each id, found by id.
class FirstErrorOf {
 public:
  void add(std::int32_t id, std::size_t error) { byId_.emplace_back(id, error); }
  // Must run after the last add and before the first find, which searches by halves. It needs the
  // errors because the pairs hold only their indices; errors on the same line keep their order in
  // the list.
  void seal(std::span<const Diagnostics::Shown> errors) {
    std::sort(byId_.begin(), byId_.end(), [&](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return errors[a.second].line < errors[b.second].line ||
             (errors[a.second].line == errors[b.second].line && a.second < b.second);
    });
  }
  // The error's index, or -1.
  std::int64_t find(std::int32_t id) const {
    const auto at = std::lower_bound(byId_.begin(), byId_.end(), id,
                                     [](const auto& p, std::int32_t v) { return p.first < v; });
    return at != byId_.end() && at->first == id ? static_cast<std::int64_t>(at->second) : -1;
  }

 private:
  // Id and index into the errors given to seal; an id may stand here many times.
  std::vector<std::pair<std::int32_t, std::size_t>> byId_;
};

// The lowest node of each node's part (1-based; 0 for no node), the parts
// joined by the elements between two distinct nodes, as the model check
// takes them.
std::vector<std::int32_t> partsOf(const Model& m) {
  const std::int32_t nn = std::max(m.NN, 0);
  std::vector<std::int32_t> up(static_cast<std::size_t>(nn) + 1);
  // Each node starts as a part of its own. Entry 0 is never joined to anything, so it stays 0.
  for (std::int32_t k = 0; k <= nn; ++k) up[static_cast<std::size_t>(k)] = k;
  const auto root = [&](std::int32_t k) {
    while (up[static_cast<std::size_t>(k)] != k) {
      std::int32_t& u = up[static_cast<std::size_t>(k)];
      // Halves the path while climbing: the node is linked to its grandparent, which keeps later
      // climbs short. The reference writes into the table, so k then moves on to the new link.
      u = up[static_cast<std::size_t>(u)];
      k = u;
    }
    return k;
  };
  const std::size_t nel = std::min(m.NI.size(), m.NF.size());
  for (std::size_t e = 0; e < nel; ++e) {
    const std::int32_t a = m.NI[e], b = m.NF[e];
    // Ends outside 1..NN would index past the table, and an element from a node to itself joins
    // nothing.
    if (a < 1 || a > nn || b < 1 || b > nn || a == b) continue;
    std::int32_t ra = root(a), rb = root(b);
    // The lower root stays the root, which is what makes a root the lowest node of its part.
    // Elements 5-3 and 8-3 give root 3; a later 2-8 puts 3 under 2, and all four nodes then lead
    // to 2.
    if (ra > rb) std::swap(ra, rb);
    up[static_cast<std::size_t>(rb)] = ra;
  }
  // Until here an entry may point to a node halfway up; now each one holds the root itself, so
  // callers can read it without climbing.
  for (std::int32_t k = 1; k <= nn; ++k) up[static_cast<std::size_t>(k)] = root(k);
  return up;
}

}  // namespace

// True when the slip, in the same block, can account for a diagnostic about these items. With
// AnyRecord it is enough that the slip has a range of the block's kind; otherwise at least one
// item must be among those it cost.
bool followsFromSlip(const ReadSlip& slip, Block block, const DiagnosticItems& items, SlipScope scope) {
  if (!sameBlock(slip.block, block)) return false;
  // The items a record of the block names.
  const bool ofElements = block == Block::ElementRecords || block == Block::ElementGroups;
  // The ranges here and the ids below must be picked by the same rule, or element numbers would be
  // compared with node ranges. Blocks other than materials, element records and element groups go
  // by nodes.
  const auto& ranges = block == Block::Materials ? slip.types : ofElements ? slip.elements : slip.nodes;
  if (scope == SlipScope::AnyRecord) return !ranges.empty();
  const std::span<const std::int32_t> ids = block == Block::Materials ? items.typeList()
                                            : ofElements              ? items.elementList()
                                                                      : items.nodeList();
  for (const std::int32_t k : ids)
    if (slip.cost(block, ranges, k)) return true;
  // Also the answer for a diagnostic that names no item of the block's kind.
  return false;
}

std::span<const FindingRow> modelCheckRows() { return kRows; }
// findingOf leaves the text empty, so for the kinds that use this function the caller must fill it
// in before the finding is told.
std::string givenMessage(const Model&, const Finding& finding, Language) { return finding.text; }

void tellModelNotes(std::span<const ModelNote> notes, Diagnostics& diag) {
  for (const ModelNote& n : notes) diag.note(n.line, kGiven, {n.text});
}
const FindingRow& rowOf(ModelCheckKind kind) { return kRows[static_cast<std::size_t>(kind)]; }

// Copies out of the item and the model what the row asks for, so that telling needs no item. Node
// 9 on element 4, which runs from node 2 to node 7, gives the ints 9, 4, 2, 7, the node 9 and the
// element 4.
Finding findingOf(const Model& m, const ModelCheckItem& item) {
  const FindingRow& row = rowOf(item.kind);
  Finding f{item.kind, item.line, {}, {}, 0, 0.0, 0, {}};
  for (const ItemField field : row.ints)
    if (field != F::None) f.ints[f.intCount++] = fieldOf(m, item, field);
  for (const ItemField field : row.nodes)
    if (field != F::None) f.items.node(fieldOf(m, item, field));
  for (const ItemField field : row.elements)
    if (field != F::None) f.items.element(fieldOf(m, item, field));
  f.real = realOf(m, item, row.real);
  // causesOf looks this number up among the lowest nodes of the parts, so the item's node must be
  // the lowest of its part to find an error there.
  if (row.level == FindingLevel::Part) f.part = item.node;
  // A material item carries its type in other, and its row names no nodes or elements, so the type
  // is the one item it is known by.
  if (item.kind == ModelCheckKind::Material) f.items.type(item.other);
  return f;
}

// Gives one entry per finding, in the same order: the handle of an error in shown, the index of
// another finding in finding, or neither. An error goes before a finding as the cause.
std::vector<FollowsFrom> causesOf(const Model& m, std::span<const Finding> findings,
                                  std::span<const Diagnostics::Shown> errors) {
  std::vector<FollowsFrom> causes(findings.size());
  if (findings.empty()) return causes;

  // A finding follows from the first coded error about its items, or about
  // its part.
  if (!errors.empty()) {
    FirstErrorOf byNode, byElement, byPart;
    bool parts = false;
    for (const Finding& f : findings) parts = parts || f.part != 0;
    // The parts cost a pass over all elements, so they are built only when some finding is about a
    // part. Otherwise the table is empty, partOfNode gives 0 and byPart stays empty.
    const std::vector<std::int32_t> partOf = parts ? partsOf(m) : std::vector<std::int32_t>();
    const auto partOfNode = [&](std::int32_t n) {
      return n >= 1 && static_cast<std::size_t>(n) < partOf.size() ? partOf[static_cast<std::size_t>(n)] : 0;
    };
    for (std::size_t i = 0; i < errors.size(); ++i) {
      for (const std::int32_t n : errors[i].items.nodeList()) {
        byNode.add(n, i);
        if (const std::int32_t p = partOfNode(n); p != 0) byPart.add(p, i);
      }
      for (const std::int32_t e : errors[i].items.elementList()) {
        byElement.add(e, i);
        // An error about an element counts for the parts of both its ends, as it may be the reason
        // why the part is cut off.
        for (const std::int32_t n : {endOf(m.NI, e), endOf(m.NF, e)})
          if (const std::int32_t p = partOfNode(n); p != 0) byPart.add(p, i);
      }
    }
    byNode.seal(errors);
    byElement.seal(errors);
    byPart.seal(errors);
    for (std::size_t k = 0; k < findings.size(); ++k) {
      const Finding& f = findings[k];
      std::int64_t first = -1;
      const auto take = [&](std::int64_t i) {
        // The comparison is strict, so on equal lines the error taken first stays.
        if (i >= 0 && (first < 0 || errors[static_cast<std::size_t>(i)].line < errors[static_cast<std::size_t>(first)].line))
          first = i;
      };
      if (f.part != 0) {
        take(byPart.find(f.part));
      } else {
        for (const std::int32_t n : f.items.nodeList()) take(byNode.find(n));
        for (const std::int32_t e : f.items.elementList()) take(byElement.find(e));
      }
      if (first >= 0) causes[k].shown = errors[static_cast<std::size_t>(first)].handle;
    }
  }

  // A node on a bar and nodes that almost coincide follow from a long bar or
  // a far node they are on.
  std::vector<std::pair<std::int32_t, std::int32_t>> longBars, farNodes;  // item, finding
  for (std::size_t k = 0; k < findings.size(); ++k) {
    const Finding& f = findings[k];
    if (f.kind == ModelCheckKind::LongBar && f.items.elementCount > 0)
      longBars.emplace_back(f.items.elements[0], static_cast<std::int32_t>(k));
    if (f.kind == ModelCheckKind::FarNode && f.items.nodeCount > 0)
      farNodes.emplace_back(f.items.nodes[0], static_cast<std::int32_t>(k));
  }
  if (longBars.empty() && farNodes.empty()) return causes;
  std::sort(longBars.begin(), longBars.end());
  std::sort(farNodes.begin(), farNodes.end());
  const auto findIn = [](const std::vector<std::pair<std::int32_t, std::int32_t>>& list, std::int32_t id) {
    // Finding indices start at 0, so a pair with -1 sorts before all entries of this id and the
    // search lands on the one with the lowest index.
    const auto at = std::lower_bound(list.begin(), list.end(), std::pair(id, std::int32_t{-1}));
    return at != list.end() && at->first == id ? at->second : -1;
  };
  // The long bars at each end node, for the near nodes.
  std::vector<std::pair<std::int32_t, std::int32_t>> longBarEnds;
  for (const auto& [e, k] : longBars)
    for (const std::int32_t n : {endOf(m.NI, e), endOf(m.NF, e)})
      if (n != 0) longBarEnds.emplace_back(n, k);
  std::sort(longBarEnds.begin(), longBarEnds.end());

  for (std::size_t k = 0; k < findings.size(); ++k) {
    const Finding& f = findings[k];
    // A finding that already follows from an error keeps that cause.
    if (!causes[k].cause()) continue;
    std::int32_t on = -1;
    const auto take = [&](std::int32_t j) {
      // Of several candidates the finding with the lowest index wins, whatever the order of the
      // calls below.
      if (j >= 0 && static_cast<std::size_t>(j) != k && (on < 0 || j < on)) on = j;
    };
    if (f.kind == ModelCheckKind::NodeOnBar && f.items.nodeCount > 0 && f.items.elementCount > 0) {
      const std::int32_t node = f.items.nodes[0], bar = f.items.elements[0];
      take(findIn(longBars, bar));
      take(findIn(longBarEnds, node));
      take(findIn(farNodes, node));
      // A far node at either end puts the whole bar out of place, so it can also explain a node
      // found lying on that bar.
      take(findIn(farNodes, endOf(m.NI, bar)));
      take(findIn(farNodes, endOf(m.NF, bar)));
    } else if (f.kind == ModelCheckKind::NearNodes) {
      for (const std::int32_t n : f.items.nodeList()) {
        take(findIn(longBarEnds, n));
        take(findIn(farNodes, n));
      }
    }
    if (on < 0) continue;
    // The root: what the long bar or the far node itself follows from.
    const FollowsFrom& root = causes[static_cast<std::size_t>(on)];
    // If long bar 2 follows from the error with handle 5, a node on that bar gets handle 5; if it
    // follows from nothing, the node gets finding 2. Long bars and far nodes are never given a
    // finding as cause here, so chains are one step long and the order of this loop does not
    // matter.
    if (root.shown >= 0)
      causes[k].shown = root.shown;
    else
      causes[k].finding = on;
  }
  return causes;
}

void tellFindings(const Model& m, std::span<const Finding> findings, Diagnostics& diag) {
  // Taken before the first finding is told, so the list holds the errors shown up to now.
  const std::vector<FollowsFrom> causes = causesOf(m, findings, diag.shownErrors());
  std::vector<std::int64_t> handles(findings.size(), -1);
  const Language lang = diag.lang();
  const auto say = [&](std::size_t k, std::int64_t follows) {
    const Finding& f = findings[k];
    const FindingRow& row = rowOf(f.kind);
    // Room for the four ints a row can name and one real.
    std::array<Value, 5> values{0, 0, 0, 0, 0};
    std::array<std::int32_t, 4> bound{};
    const std::string real = row.real != ItemReal::None ? fourDigits(f.real) : std::string();
    std::size_t count = 0;
    const std::string whole = row.message ? row.message(m, f, lang) : std::string();
    if (row.message) values[count++] = Value(whole);
    for (std::size_t i = 0; i < (row.message ? 0 : f.intCount); ++i) {
      // Handles a real that stands before an int. Once it is in, count has passed realAt and the
      // test after the loop cannot add it again; with realAt equal to the number of ints, as for
      // near nodes and long bars, that later test adds it.
      if (row.real != ItemReal::None && count == row.realAt) values[count++] = Value(real);
      values[count++] = Value(f.ints[i]);
      // Indexed by i, not by count: a width belongs to an int, and the real has none.
      bound[i] = intWidth(f.ints[i]);
    }
    if (row.real != ItemReal::None && count == row.realAt) values[count++] = Value(real);
    Diagnostics::Told told;
    told.line = f.line;
    told.kind = nameOf(f.kind);
    told.items = f.items;
    told.ofModel = true;
    told.follows = follows;
    handles[k] = diag.tell(told, *row.text(lang), std::span<const Value>(values.data(), count),
                           std::span<const std::int32_t>(bound.data(), row.message ? 0 : f.intCount));
    if (row.materialNote && handles[k] >= 0 && f.items.elementCount == 2) {
      const std::int32_t e = f.items.elements[0], o = f.items.elements[1];
      // Here t is the type of the other element and u that of the finding's own element, so u goes
      // before t in the values to match the order of the two elements.
      const std::int32_t t = materialTypeOf(m, o), u = materialTypeOf(m, e);
      if (t != u) {
        const std::array<Value, 4> noteValues{e, o, u, t};
        const std::array<std::int32_t, 4> noteBound{intWidth(e), intWidth(o), intWidth(u), intWidth(t)};
        diag.explainIn(f.line, kOtherMaterial(lang), noteValues, noteBound);
      }
    }
  };
  // Findings that follow from no other finding go first, so their handles are known when the
  // second loop passes them on. The order told can therefore differ from the order of the list.
  for (std::size_t k = 0; k < findings.size(); ++k)
    if (causes[k].finding < 0) say(k, causes[k].shown);
  // The cause was told in the first loop, since a finding used as a cause has no finding as its
  // own cause.
  for (std::size_t k = 0; k < findings.size(); ++k)
    if (causes[k].finding >= 0) say(k, handles[static_cast<std::size_t>(causes[k].finding)]);
}

}  // namespace korvat
