// Findings: what a check found, as plain data (its kind, the items it is
// about, the record's line and the values its message shows), and the one
// register row per kind that holds its two texts, where it is marked and
// at which level it judges the model. The model check records its items in
// the model (Model::checkFindings); every diagnostic of them is rendered from
// the finding made of an item by its kind's row (tellFindings), and the
// drawing's marks take the row's place for it. A new kind is one row here
// (and its search in checks/).
//
// What follows from what is decided in one place, causesOf, and only the
// causes are shown; see docs/errors.md, "The cause first".
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/model_check.h"
#include "platform/bilingual.h"
#include "text/diagnostics.h"
#include "text/layout.h"

namespace korvat {

// The thresholds of the geometric kinds. Two nodes almost coincide, and a
// node lies on a bar, when they are closer than this fraction of the
// shortest bar at the nodes concerned.
inline constexpr double kNearFraction = 0.01;
// A bar is far too long when it is more than this many times as long as
// every other bar at each of its ends.
inline constexpr double kLongBarFactor = 10.0;
// A node is far out when each of its bars (two or more) is more than this
// many times as long as every other bar at the bar's other end.
inline constexpr double kFarNodeFactor = 5.0;

// A value of a model-check item as a message or the items take it: one of
// its fields, or what the model gives for it.
enum class ItemField : std::uint8_t {
  None,
  Node,       // the node concerned (a part's lowest node)
  Element,    // the element concerned
  Other,      // the element it repeats, the node it nearly meets, the bar it lies on; a mechanism's constraints
  Size,       // the nodes of a part
  EndA,       // the element's end nodes
  EndB,
  OtherEndA,  // the end nodes of the other element
  OtherEndB,
  Freedoms,   // NGL x the nodes of a part
};
// The one real a message may show, with four significant digits.
enum class ItemReal : std::uint8_t { None, Distance, Length };
// A kind that judges a connected part of the model, or single items.
enum class FindingLevel : std::uint8_t { Item, Part };

struct Finding;

// The message of a kind whose text depends on what was found (a material
// value and its likely slip): written whole by the kind's own function.
using FindingMessage = std::string (*)(const Model& model, const Finding& finding, Language lang);

struct FindingRow {
  ModelCheckKind kind;
  Bilingual<const ParsedLayout*> text;  // one bracketed width per whole number, in order
  std::array<ItemField, 4> ints;        // the whole numbers of the message, in order
  ItemReal real;
  std::uint8_t realAt;                  // the place of the real among the message's values
  std::array<ItemField, 3> nodes, elements;  // the items it is about
  FindingLevel level;
  bool atElement;  // the drawing marks it at its element (else at its node)
  bool materialNote;  // a note when its two elements have different material types
  double threshold;   // the rule's fraction or factor, 0 when it has none
  FindingMessage message = nullptr;  // in place of `text`, where it is set
};

// The register of the model check's kinds, in kind order.
std::span<const FindingRow> modelCheckRows();
const FindingRow& rowOf(ModelCheckKind kind);
constexpr std::string_view nameOf(ModelCheckKind kind) { return kModelCheckNames[static_cast<std::size_t>(kind)]; }

// One finding as its diagnostic shows it.
struct Finding {
  ModelCheckKind kind = ModelCheckKind::BarTwice;
  std::int32_t line = 0;
  DiagnosticItems items;
  std::array<std::int32_t, 4> ints{};
  std::uint8_t intCount = 0;
  double real = 0.0;
  std::int32_t part = 0;  // a part-level finding: the lowest node of its part
  // The message, where the check that found it wrote it whole (it tells
  // what it computed: a direction, the motions in words).
  std::string text;
};

// A note of the model check that goes with no finding (a part whose rank
// was not decided, and why), at its line.
struct ModelNote {
  std::int32_t line = 0;
  std::string text;
};

// `text` written through the layout writer, as one line without its end.
template <int N>
std::string writtenText(const Bilingual<Layout<N>>& text, Language lang, std::initializer_list<Value> values,
                        const std::int32_t (&bound)[N]) {
  StringSink sink;
  Destination dest(sink);
  write(dest, text(lang), values, bound);
  return sink.text.substr(0, sink.text.size() - 1);
}

// The message of a finding whose check wrote it whole.
std::string givenMessage(const Model& model, const Finding& finding, Language lang);

// The message of a material finding (ints: the type, the value told).
std::string materialMessage(const Model& model, const Finding& finding, Language lang);

// The finding of an item of the model check, by its kind's row.
Finding findingOf(const Model& model, const ModelCheckItem& item);

// What each finding follows from: a coded error shown before it (`shown`,
// its handle), another finding (`finding`, its index), or nothing (a cause).
struct FollowsFrom {
  std::int64_t shown = -1;
  std::int32_t finding = -1;
  bool cause() const { return shown < 0 && finding < 0; }
};

// What follows from a read slip, the model's one rule of it: a diagnostic
// about an item whose record the slip of `block` cost (a node of the
// restraints, elastic supports, coordinates or incidence lists, an element of
// the element records or groups, a material type), or, with AnyRecord, one
// that counts the records of `block` when the slip cost any of them (check
// 1's restraint counts, the material types' bounds). The diagnostics count
// it under the slip (Diagnostics::consequence); the lines that a slip
// displaced follow from it too, which the diagnostics see by their line.
enum class SlipScope : std::uint8_t { Items, AnyRecord };
bool followsFromSlip(const ReadSlip& slip, Block block, const DiagnosticItems& items,
                     SlipScope scope = SlipScope::Items);

// The one rule of what follows from what among the findings of the model
// check and the coded errors before them (a read slip's own consequences are
// the diagnostics' to count):
// - on a model with counted errors, a part-level finding (a part without
//   support, a mechanism) follows from the first coded error about a node or
//   an element of its part, and an item-level one from the first coded error
//   that shares a node or an element with it;
// - a node on a bar, or two nodes that almost coincide, follow from a long
//   bar or a far node they are on: the node on the long bar or the bar it
//   lies on, a near node at an end of the long bar or that is the far node,
//   a node on a bar of the far node or the far node itself;
// - what a finding follows from is its own cause when that one is one: the
//   root is given, so that nothing folds under what is itself folded.
std::vector<FollowsFrom> causesOf(const Model& model, std::span<const Finding> findings,
                                  std::span<const Diagnostics::Shown> errors);

// The diagnostics of the findings, each from its row, its causes first so
// that what follows from them is counted under them.
void tellFindings(const Model& model, std::span<const Finding> findings, Diagnostics& diag);
// And the model check's notes, after them.
void tellModelNotes(std::span<const ModelNote> notes, Diagnostics& diag);

}  // namespace korvat
