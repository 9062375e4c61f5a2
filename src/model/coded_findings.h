// The coded diagnostics of the reader, the checks after reading, check 1 and
// the element geometry: one row per text, with the error code it is told
// under (0 for a warning or a note), its two texts and the block whose read
// slip may have cost its item. The reader and the checks hand a row, the
// line, the values and the items to tellCoded (warnCoded, explainCoded),
// which decides by followsFromSlip whether an error is counted under the read
// slip and writes it; none of them chooses that, nor writes a diagnostic of
// its own.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/error_register.h"
#include "model/findings.h"
#include "model/model.h"
#include "platform/bilingual.h"
#include "text/diagnostics.h"
#include "text/layout.h"

namespace korvat {

template <int N>
struct CodedText {
  std::int16_t code;  // 0: a note, or the code given where it is told
  Block block;        // the block whose read slip may cost its item; None: never
  Bilingual<Layout<N>> text;
};
template <int N>
constexpr CodedText<N> codedText(std::int16_t code, Block block, const Bilingual<Layout<N>>& text) {
  return {code, block, text};
}

// The row told at `line` about `items`: counted under the read slip when
// followsFromSlip says it follows from it (by the row's block; `scope` for
// what counts the block's records), else an error of its own. `code`, when
// not 0, is the one it is told under in place of the row's.
template <int N>
void tellCoded(Diagnostics& diag, const ReadSlip& slip, const CodedText<N>& row, std::int64_t line,
               std::initializer_list<Value> values, const std::int32_t (&bound)[N], const DiagnosticItems& items,
               SlipScope scope = SlipScope::Items, std::int16_t code = 0) {
  const int told = code != 0 ? code : row.code;
  if (row.block != Block::None && followsFromSlip(slip, row.block, items, scope))
    diag.consequence(line, told, row.text, values, bound, items);
  else
    diag.error(line, told, row.text, values, bound, items);
}
// The row told at `line` as an error of its own: what no read slip can
// have caused (the reader's rejections, told as they are read).
template <int N>
void tellCoded(Diagnostics& diag, const CodedText<N>& row, std::int64_t line, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N], const DiagnosticItems& items) {
  diag.error(line, row.code, row.text, values, bound, items);
}
// A warning of the row (code 0) at `line`.
template <int N>
void warnCoded(Diagnostics& diag, const CodedText<N>& row, std::int64_t line, std::initializer_list<Value> values,
               const std::int32_t (&bound)[N], const DiagnosticItems& items = {}) {
  diag.warning(line, row.text, values, bound, items);
}
inline void warnCoded(Diagnostics& diag, const CodedText<0>& row, std::int64_t line,
                      std::initializer_list<Value> values = {}) {
  diag.warning(line, row.text, values);
}
// A read slip of the row (see Diagnostics::slip).
template <int N>
void slipCoded(Diagnostics& diag, const Diagnostics::Slip& slip, const CodedText<N>& row,
               std::initializer_list<Value> values, const std::int32_t (&bound)[N]) {
  diag.slip(slip, row.text, values, bound);
}
inline void slipCoded(Diagnostics& diag, const Diagnostics::Slip& slip, const CodedText<0>& row,
                      std::initializer_list<Value> values = {}) {
  diag.slip(slip, row.text, values);
}
// A note of the row under the diagnostic told last.
template <int N>
void explainCoded(Diagnostics& diag, const CodedText<N>& row, std::int64_t line, std::initializer_list<Value> values,
                  const std::int32_t (&bound)[N]) {
  diag.explain(line, row.text, values, bound);
}
inline void explainCoded(Diagnostics& diag, const CodedText<0>& row, std::int64_t line,
                         std::initializer_list<Value> values = {}) {
  diag.explain(line, row.text, values);
}

namespace coded {

inline constexpr auto kOneEndOnly = codedText(codeOf(ErrorSlot::OneEndNode), Block::ElementRecords,
    Bilingual{R"L("element " I[e] " has the end node " I[n] " only")L"_layout,
              R"L("elementul " I[e] " are numai nodul de capat " I[n])L"_layout});
inline constexpr auto kNoEndNode = codedText(codeOf(ErrorSlot::NoEndNode), Block::ElementRecords,
    Bilingual{R"L("element " I[e] " has no end node")L"_layout,
              R"L("elementul " I[e] " nu are nici un nod de capat")L"_layout});
inline constexpr auto kShorter = codedText(codeOf(ErrorSlot::ShortElements), Block::None,
    Bilingual{R"L("element " I[e] " is shorter than 0.0001 (from node " I[i] " to node " I[f] ")")L"_layout,
              R"L("elementul " I[e] " este mai scurt decat 0.0001 (de la nodul " I[i] " la nodul " I[f] ")")L"_layout});
inline constexpr auto kNodesAndElements = codedText(codeOf(Check1Type::NodesAndElements), Block::None,
    Bilingual{R"L("NN = " I[NN] " and NEL = " I[NEL] ": both must be at least 1")L"_layout,
              R"L("NN = " I[NN] " si NEL = " I[NEL] ": amandoua trebuie sa fie cel putin 1")L"_layout});
inline constexpr auto kTooFewRestraints = codedText(codeOf(Check1Type::TooFewRestraints), Block::Restraints,
    Bilingual{R"L(I[count] " directions are blocked; a " A " model needs at least " I[least])L"_layout,
              R"L("sunt blocate " I[count] " directii; un model " A " are nevoie de cel putin " I[least])L"_layout});
inline constexpr auto kTooFewElements = codedText(codeOf(Check1Type::TooFewElements), Block::Restraints,
    Bilingual{R"L("NEL = " I[NEL] " is not more than NN - NR = " I[NN] " - " I[NR])L"_layout,
              R"L("NEL = " I[NEL] " nu este mai mare decat NN - NR = " I[NN] " - " I[NR])L"_layout});
inline constexpr auto kDirections = codedText(codeOf(Check1Type::Directions), Block::None,
    Bilingual{R"L("NGL = " I[NGL] "; it must be 2 or 3")L"_layout,
              R"L("NGL = " I[NGL] "; trebuie sa fie 2 sau 3")L"_layout});
inline constexpr auto kMaxOdd = codedText(codeOf(Check1Type::MaxOdd), Block::None,
    Bilingual{R"L("MAX = " I[m] " is odd; the incidence lists take MAX = " I[m+1])L"_layout,
              R"L("MAX = " I[m] " este impar; listele de incidenta iau MAX = " I[m+1])L"_layout});
inline constexpr auto kMaxSmall = codedText(codeOf(Check1Type::MaxSmall), Block::None,
    Bilingual{R"L("MAX = " I[m] "; the incidence lists need at least 2 slots")L"_layout,
              R"L("MAX = " I[m] "; listele de incidenta au nevoie de cel putin 2 pozitii")L"_layout});
inline constexpr auto kElasticOnBlocked = codedText(codeOf(Check1Type::ElasticOnBlocked), Block::None,
    Bilingual{R"L("node " I[n] " has an elastic support along a blocked direction (" A ")")L"_layout,
              R"L("nodul " I[n] " are un reazem elastic pe o directie blocata (" A ")")L"_layout});
inline constexpr auto kNoIncidenceList = codedText(codeOf(ErrorSlot::TopologyNodeCount), Block::IncidenceLists,
    Bilingual{R"L("node " I[n] " has no incidence list")L"_layout,
              R"L("nodul " I[n] " nu are lista de incidenta")L"_layout});
inline constexpr auto kNoCoordinates = codedText(codeOf(ErrorSlot::CoordinateCount), Block::Coordinates,
    Bilingual{R"L("node " I[n] " has no coordinates")L"_layout,
              R"L("nodul " I[n] " nu are coordonate")L"_layout});
inline constexpr auto kInNoGroup = codedText(codeOf(ErrorSlot::CharacteristicsCount), Block::ElementGroups,
    Bilingual{R"L("element " I[e] " is in no element group")L"_layout,
              R"L("elementul " I[e] " nu este in nici un grup de elemente")L"_layout});
inline constexpr auto kNegativeArea = codedText(codeOf(ErrorSlot::CharacteristicsCount), Block::None,
    Bilingual{R"L("element " I[e] " has the negative area " A)L"_layout,
              R"L("elementul " I[e] " are aria negativa " A)L"_layout});
inline constexpr auto kInTwoGroups = codedText(codeOf(ErrorSlot::CharacteristicsCount), Block::None,
    Bilingual{R"L("element " I[e] " is in this group and in an earlier one; this group holds")L"_layout,
              R"L("elementul " I[e] " este in acest grup si intr-unul anterior; acest grup ramane")L"_layout});
inline constexpr auto kOtherGroup = codedText(0, Block::None,
    Bilingual{R"L("the earlier group that holds element " I[e])L"_layout,
              R"L("grupul anterior care contine elementul " I[e])L"_layout});
inline constexpr auto kEntryTwice = codedText(codeOf(ErrorSlot::IdenticalIncidentElements), Block::None,
    Bilingual{R"L("the incidence list of node " I[n] " holds " I[e] " more than once")L"_layout,
              R"L("lista de incidenta a nodului " I[n] " contine " I[e] " de mai multe ori")L"_layout});
inline constexpr auto kSameCoordinates = codedText(codeOf(ErrorSlot::IdenticalCoordinates), Block::None,
    Bilingual{R"L("nodes " I[i] " and " I[j] " have the same coordinates (node " I[i] " on line " I[line] ")")L"_layout,
              R"L("nodurile " I[i] " si " I[j] " au aceleasi coordonate (nodul " I[i] " pe linia " I[line] ")")L"_layout});
inline constexpr auto kBothWithout = codedText(codeOf(ErrorSlot::IdenticalCoordinates), Block::Coordinates,
    Bilingual{R"L("nodes " I[i] " and " I[j] " have no coordinates: both stand at the placeholder 1.0E12")L"_layout,
              R"L("nodurile " I[i] " si " I[j] " nu au coordonate: amandoua raman la valoarea 1.0E12")L"_layout});
inline constexpr auto kTypeMissing = codedText(0, Block::Materials,
    Bilingual{R"L("material type " I[k] " is not given: types are numbered 1, 2, 3 ... in order")L"_layout,
              R"L("tipul de material " I[k] " nu este dat: tipurile se numeroteaza 1, 2, 3 ... in ordine")L"_layout});
inline constexpr auto kTypeOneBelow = codedText(codeOf(ErrorSlot::MaterialBoundsOrder), Block::None,
    Bilingual{R"L("ELMAX of material type 1 is " I[b] "; it must be at least 1")L"_layout,
              R"L("ELMAX al tipului de material 1 este " I[b] "; trebuie sa fie cel putin 1")L"_layout});
inline constexpr auto kBoundsOrder = codedText(codeOf(ErrorSlot::MaterialBoundsOrder), Block::None,
    Bilingual{R"L("ELMAX = " I[b] " of material type " I[k] " is below ELMAX = " I[last] " of the type before it")L"_layout,
              R"L("ELMAX = " I[b] " al tipului de material " I[k] " este sub ELMAX = " I[last] " al tipului dinainte")L"_layout});
inline constexpr auto kBoundsShort = codedText(codeOf(ErrorSlot::MaterialBoundsShort), Block::Materials,
    Bilingual{R"L("the material types end at element " I[last] "; elements " I[a] " to " I[b] " have none")L"_layout,
              R"L("tipurile de material se opresc la elementul " I[last] "; elementele " I[a] " .. " I[b] " nu au tip")L"_layout});
inline constexpr auto kNotDeclared = codedText(codeOf(ErrorSlot::ElementCount), Block::ElementRecords,
    Bilingual{R"L("element " I[e] " is not declared")L"_layout,
              R"L("elementul " I[e] " nu este declarat")L"_layout});
inline constexpr auto kNotCounted = codedText(codeOf(ErrorSlot::ElementCount), Block::None,
    Bilingual{R"L("element " I[e] " is not counted as declared: an end node of it was rejected")L"_layout,
              R"L("elementul " I[e] " nu se numara ca declarat: un nod de capat al lui nu s-a acceptat")L"_layout});

// The reader's: the records of the blocks rejected or given again, and the
// warnings about what reads as meant otherwise (code 0).
inline constexpr auto kCoordinatesBelow = codedText(codeOf(ErrorSlot::CoordinateNodeLow), Block::None,
    Bilingual{R"L("coordinates for node " I[n] ", which is below 1; the record is ignored")L"_layout,
              R"L("coordonate pentru nodul " I[n] ", mai mic decat 1; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kCoordinatesAbove = codedText(codeOf(ErrorSlot::CoordinateNodeHigh), Block::None,
    Bilingual{R"L("coordinates for node " I[n] ", which is above NN = " I[NN] "; the record is ignored")L"_layout,
              R"L("coordonate pentru nodul " I[n] ", peste NN = " I[NN] "; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kCoordinatesAgain = codedText(codeOf(ErrorSlot::CoordinateCount), Block::None,
    Bilingual{R"L("node " I[n] " is given coordinates again; the last record holds")L"_layout,
              R"L("nodul " I[n] " primeste din nou coordonate; ultima inregistrare ramane")L"_layout});
inline constexpr auto kCoordinatesFirst = codedText(0, Block::None,
    Bilingual{R"L("node " I[n] " is first given coordinates here")L"_layout,
              R"L("nodul " I[n] " primeste prima data coordonate aici")L"_layout});
inline constexpr auto kListBelow = codedText(codeOf(ErrorSlot::TopologyNodeLow), Block::None,
    Bilingual{R"L("incidence list for node " I[n] ", which is below 1; the record is ignored")L"_layout,
              R"L("lista de incidenta pentru nodul " I[n] ", mai mic decat 1; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kListAbove = codedText(codeOf(ErrorSlot::TopologyNodeHigh), Block::None,
    Bilingual{R"L("incidence list for node " I[n] ", which is above NN = " I[NN] "; the record is ignored")L"_layout,
              R"L("lista de incidenta pentru nodul " I[n] ", peste NN = " I[NN] "; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kListAgain = codedText(codeOf(ErrorSlot::TopologyNodeCount), Block::None,
    Bilingual{R"L("node " I[n] " is given an incidence list again; the last record holds")L"_layout,
              R"L("nodul " I[n] " primeste din nou o lista de incidenta; ultima inregistrare ramane")L"_layout});
inline constexpr auto kListFirst = codedText(0, Block::None,
    Bilingual{R"L("node " I[n] " is first given an incidence list here")L"_layout,
              R"L("nodul " I[n] " primeste prima data o lista de incidenta aici")L"_layout});
inline constexpr auto kEntryAbove = codedText(codeOf(ErrorSlot::IncidentElementHigh), Block::None,
    Bilingual{R"L("the incidence list of node " I[n] " names element " I[e] ", above NEL = " I[NEL])L"_layout,
              R"L("lista de incidenta a nodului " I[n] " numeste elementul " I[e] ", peste NEL = " I[NEL])L"_layout});
inline constexpr auto kElementIgnored = codedText(0, Block::None,
    Bilingual{R"L("element " I[e] " is outside the elements 1 to " I[NEL] "; the record is ignored")L"_layout,
              R"L("elementul " I[e] " este in afara elementelor 1 .. " I[NEL] "; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kDeclaredAgain = codedText(codeOf(ErrorSlot::ElementCount), Block::None,
    Bilingual{R"L("element " I[e] " is declared again; the last declaration holds")L"_layout,
              R"L("elementul " I[e] " este declarat din nou; ultima declaratie ramane")L"_layout});
inline constexpr auto kDeclaredFirst = codedText(0, Block::None,
    Bilingual{R"L("element " I[e] " is first declared here")L"_layout,
              R"L("elementul " I[e] " este declarat prima data aici")L"_layout});
inline constexpr auto kEndBelow = codedText(codeOf(ErrorSlot::EndNodeLow), Block::None,
    Bilingual{R"L("element " I[e] " goes from node " I[i] " to node " I[f] ": an end node below 1 is rejected")L"_layout,
              R"L("elementul " I[e] " merge de la nodul " I[i] " la nodul " I[f] ": un nod de capat mai mic decat 1 nu se accepta")L"_layout});
inline constexpr auto kEndAbove = codedText(codeOf(ErrorSlot::EndNodeHigh), Block::None,
    Bilingual{R"L("element " I[e] " goes from node " I[i] " to node " I[f] ": an end node above NN = " I[NN] " is rejected")L"_layout,
              R"L("elementul " I[e] " merge de la nodul " I[i] " la nodul " I[f] ": un nod de capat peste NN = " I[NN] " nu se accepta")L"_layout});
inline constexpr auto kGroupBackwards = codedText(0, Block::None,
    Bilingual{R"L("the group from element " I[M1] " to element " I[M2] " runs backwards; it is ignored")L"_layout,
              R"L("grupul de la elementul " I[M1] " la elementul " I[M2] " este inversat; nu s-a citit")L"_layout});
inline constexpr auto kGroupBelow = codedText(codeOf(ErrorSlot::GroupBounds), Block::None,
    Bilingual{R"L("the group from element " I[M1] " to element " I[M2] " has a bound below 1; it is ignored")L"_layout,
              R"L("grupul de la elementul " I[M1] " la elementul " I[M2] " are o margine mai mica decat 1; nu s-a citit")L"_layout});
inline constexpr auto kGroupAbove = codedText(codeOf(ErrorSlot::GroupAboveElements), Block::None,
    Bilingual{R"L("the group from element " I[M1] " to element " I[M2] " reaches past NEL = " I[NEL] "; it is ignored")L"_layout,
              R"L("grupul de la elementul " I[M1] " la elementul " I[M2] " trece de NEL = " I[NEL] "; nu s-a citit")L"_layout});
inline constexpr auto kAreaNotPositive = codedText(0, Block::None,
    Bilingual{R"L("the group from element " I[M1] " to element " I[M2] " gives the area " A ", not a positive one")L"_layout,
              R"L("grupul de la elementul " I[M1] " la elementul " I[M2] " da aria " A ", care nu este pozitiva")L"_layout});
inline constexpr auto kTypeOutside = codedText(codeOf(ErrorSlot::MaterialTypeRange), Block::None,
    Bilingual{R"L("material type " I[I] " is outside 1 to 5; the record is ignored")L"_layout,
              R"L("tipul de material " I[I] " este in afara 1 .. 5; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kModulusZero = codedText(0, Block::None,
    Bilingual{R"L("Y0 of material type " I[I] " is 0: the limit strains computed from it are not finite")L"_layout,
              R"L("Y0 al tipului de material " I[I] " este 0: deformatiile limita calculate din el nu sunt finite")L"_layout});
inline constexpr auto kModulusNegative = codedText(0, Block::None,
    Bilingual{R"L("Y0 of material type " I[I] " is " A ", not a positive modulus")L"_layout,
              R"L("Y0 al tipului de material " I[I] " este " A ", nu un modul pozitiv")L"_layout});
inline constexpr auto kRestraintsIgnored = codedText(0, Block::None,
    Bilingual{R"L("the restraints of nodes " I[N1] " to " I[N2] " are outside the nodes 1 to " I[NN] "; the record is ignored")L"_layout,
              R"L("blocajele nodurilor " I[N1] " la " I[N2] " sunt in afara nodurilor 1 .. " I[NN] "; inregistrarea nu s-a citit")L"_layout});
inline constexpr auto kElasticIgnored = codedText(0, Block::None,
    Bilingual{R"L("the elastic support of node " I[N] " is outside the nodes 1 to " I[NN] "; the record is ignored")L"_layout,
              R"L("reazemul elastic al nodului " I[N] " este in afara nodurilor 1 .. " I[NN] "; inregistrarea nu s-a citit")L"_layout});

// The reader's warnings about values, and the read slips with the notes at
// the line that closed their block.
inline constexpr auto kDecimalComma = codedText(0, Block::None,
    Bilingual{R"L('"' A '" is read as two values: ' A " and " A)L"_layout,
              R"L('"' A '" se citeste ca doua valori: ' A " si " A)L"_layout});
inline constexpr auto kSubnormal = codedText(0, Block::None,
    Bilingual{R"L('"' A '" is below the normal range of single precision and keeps fewer digits: ' A)L"_layout,
              R"L('"' A '" este sub domeniul normal al simplei precizii si pastreaza mai putine cifre: ' A)L"_layout});
inline constexpr auto kInfinite = codedText(0, Block::None,
    Bilingual{R"L('"' A '" is beyond single precision and becomes infinite')L"_layout,
              R"L('"' A '" depaseste simpla precizie si devine infinit')L"_layout});
inline constexpr auto kBecomesZero = codedText(0, Block::None,
    Bilingual{R"L('"' A '" is below single precision and becomes 0')L"_layout,
              R"L('"' A '" este sub simpla precizie si devine 0')L"_layout});
inline constexpr auto kBadField = codedText(0, Block::None,
    Bilingual{R"L(A ": " '"' A '" ' A A)L"_layout, R"L(A ": " '"' A '" ' A A)L"_layout});
inline constexpr auto kFieldMissing = codedText(0, Block::None,
    Bilingual{R"L(A " is missing: the record goes on to line " I[line] ', where "' A '" ' A)L"_layout,
              R"L("lipseste " A ": inregistrarea continua pe linia " I[line] ', unde "' A '" ' A)L"_layout});
inline constexpr auto kValuesLost = codedText(0, Block::None,
    Bilingual{R"L(A " is missing: the record goes on to line " I[line] " and takes " A " from it; the rest of that line is lost")L"_layout,
              R"L("lipseste " A ": inregistrarea continua pe linia " I[line] " si ia " A " de acolo; restul liniei se pierde")L"_layout});
inline constexpr auto kStrayLine = codedText(0, Block::None,
    Bilingual{R"L("a line inside " A " that is not " A ": the records of the block go on after it")L"_layout,
              R"L("o linie din " A " care nu este " A ": inregistrarile blocului continua dupa ea")L"_layout});
inline constexpr auto kEndsShort = codedText(0, Block::None,
    Bilingual{R"L(A " ends after " I[read] " of the " I[due] " records it should hold: " '"' A '" is not ' A)L"_layout,
              R"L(A " se termina dupa " I[read] " din cele " I[due] " inregistrari pe care ar trebui sa le aiba: " '"' A '" nu este ' A)L"_layout});
inline constexpr auto kEndsHere = codedText(0, Block::None,
    Bilingual{R"L(A " ends here" A)L"_layout, R"L(A " se termina aici" A)L"_layout});
inline constexpr auto kEndsHereAfter = codedText(0, Block::None,
    Bilingual{R"L(A " ends here, after " I[read] " of the " I[due] " records it should hold" A)L"_layout,
              R"L(A " se termina aici, dupa " I[read] " din cele " I[due] " inregistrari pe care ar trebui sa le aiba" A)L"_layout});

}  // namespace coded
}  // namespace korvat
