// What the model check finds: the mistakes of an engineer that pass every
// coded check (a bar given twice, a node no bar joins, a part that reaches no
// support, a mechanism, nodes that almost coincide, a node lying on a bar it
// is not joined to, a bar or a node far out of line with its neighbours, a
// material whose modulus or limit strains cannot be right).
// They are warnings: they never count in the error total, never reach the
// listing or the files of the later stages. The check records them in the
// model so that the diagnostics and the drawing tell the same items.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvat {

enum class ModelCheckKind : std::uint8_t {
  BarTwice,         // two or more elements join the same two nodes
  UnjoinedNode,     // a node that no element joins
  UnsupportedPart,  // a connected part with no restraint and no elastic support
  Mechanism,        // a supported part whose bars and supports cannot stop every motion
  NearNodes,        // two distinct nodes closer than the tolerance
  NodeOnBar,        // a node on the inside of an element that does not join it
  LongBar,          // an element far longer than the elements around its ends
  FarNode,          // a node far from all its neighbours
  LooseNode,        // a node its bars and supports hold in fewer than NGL directions
  LooseSupports,    // a part whose supports leave it a rigid-body motion
  Material,         // a material type whose modulus or limit strain cannot be right
};

inline constexpr int kModelCheckKinds = 11;

// The short names that --no-model-check=KIND[,KIND] takes, in kind order.
inline constexpr std::array<std::string_view, kModelCheckKinds> kModelCheckNames = {
    "twice", "unjoined", "unsupported", "mechanism", "near", "on-bar", "long-bar", "far-node", "loose-node",
    "loose-supports", "material"};

// One item found. Numbers are 1-based; 0 where the kind has none.
struct ModelCheckItem {
  ModelCheckKind kind;
  std::int32_t line = 0;     // the record to look at (element, coordinate or incidence record)
  std::int32_t node = 0;     // the node concerned (a part's lowest node)
  std::int32_t element = 0;  // the element concerned
  std::int32_t other = 0;    // the element it repeats, the node it nearly meets, the bar it lies on;
                             // for a mechanism, its motions beyond its loose nodes and supports;
                             // for a loose node, the directions it can move; for loose supports,
                             // the rigid-body motions they leave; for a material, its type
  std::int32_t size = 0;     // the nodes of a part (of a mechanism, the node that moves most is `node`);
                             // for a material, the value told (kMaterialModulus...)
};

// The value of a material type that a Material item tells.
inline constexpr std::int32_t kMaterialModulus = 0, kMaterialElim1 = 1, kMaterialElim2 = 2;

// Which kinds a run checks (all by default).
struct ModelCheckKinds {
  std::array<bool, kModelCheckKinds> on{true, true, true, true, true, true, true, true, true, true, true};
  bool operator[](ModelCheckKind k) const { return on[static_cast<std::size_t>(k)]; }
  bool any() const {
    for (const bool b : on)
      if (b) return true;
    return false;
  }
};

}  // namespace korvat
