/*
 * Turns a model into a VTK XML unstructured grid, with nodes as points, elements as cells, and the
 * errors, warnings, groups and motions as data arrays on them. Every binary array is first
 * described by an ArrayInfo. One pass over these descriptions writes the XML tags with running
 * offsets, and a second pass in the same order writes the raw values behind them. The two passes
 * share nothing but the order and the declared byte counts, so both must agree exactly with what
 * is put. The helpers before the writer widen the warnings to 16 bits and find the group of each
 * element.
 */
#include "drawing/vtk_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "drawing/marks.h"
#include "drawing/svg.h"
#include "drawing/xml_text.h"
#include "model/queries.h"
#include "platform/paths.h"
#include "text/layout.h"
#include "text/strings.h"

namespace korvat {

namespace {

// Cell type codes of the VTK format, used for elements with none, one or both of their end nodes
// drawable.
constexpr std::uint8_t kEmptyCell = 0, kVertexCell = 1, kLineCell = 3;
constexpr std::size_t kChunk = std::size_t{1} << 16;  // bytes gathered before they go to the sink

// Appended binary gathered in chunks; each array starts with its byte count.
class Appender {
 public:
  // A flush comes after the append that reaches the chunk size, so the buffer can run a few bytes
  // past it. The spare 64 bytes keep that from reallocating.
  explicit Appender(LineSink& out) : out_(out) { buf_.reserve(kChunk + 64); }
  template <class T>
  void put(T v) {
    // The bytes go out in the host's order, which has to be little endian as the file header
    // declares. T sets the width, so the argument's type must match the type named in the array's
    // description.
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    buf_.append(b, sizeof(T));
    if (buf_.size() >= kChunk) flush();
  }
  // Must also be called once after the last put, since a remainder below the chunk size stays in
  // the buffer otherwise.
  void flush() {
    out_.writeBytes(buf_);
    buf_.clear();
  }

 private:
  LineSink& out_;
  std::string buf_;
};

// One array of the appended data: its type, name, components, bytes and
// what puts its values.
struct ArrayInfo {
  // The byte count must equal what the values function puts, components included: three floats for
  // each of 10 nodes make 120. A difference would shift every later array against its offset.
  const char* type;
  const char* name;
  int components;
  std::uint64_t bytes;
  std::function<void(Appender&)> values;
};

// VTK holds an ASCII string array as character codes closed by a 0. The signed cast gives the same
// numbers whether or not plain char is signed: the UTF-8 bytes C3 BC come out as -61 -68. An empty
// text leaves just the closing 0.
void stringArray(Svg& svg, const char* name, const std::string& utf8) {
  svg << "<Array type=\"String\" Name=\"" << name << "\" NumberOfTuples=\"1\" format=\"ascii\">";
  for (const char c : utf8) svg << static_cast<std::int32_t>(static_cast<signed char>(c)) << ' ';
  svg << "0</Array>";
  svg.end();
}

// Node numbers count from 1 and the marks from 0. The range test comes first, so an end node
// number outside the model is answered with false and never used as an index.
bool hasCoordinates(const Model& m, const ModelMarks& marks, std::int32_t n) {
  return n >= 1 && n <= m.NN && marks.drawable[static_cast<std::size_t>(n - 1)];
}

// What each bit of the errors and warnings arrays means, for the field data.
std::string bitMeanings(std::initializer_list<std::string_view> meanings) {
  // The position in the list gives the bit, so three texts a, b, c become "1: a; 2: b; 4: c". The
  // order of the texts must follow the order of the bits.
  std::string text;
  unsigned bit = 1;
  for (const std::string_view m : meanings) {
    if (!text.empty()) text += "; ";
    text += std::to_string(bit) + ": ";
    text += m;
    bit <<= 1;
  }
  return text;
}

// The position of a name is its ModelCheckKind, the same number that widenWarnings shifts by, so
// the name at index 8 is listed with the value 256.
std::string warningMeanings() {
  std::string text;
  for (std::size_t k = 0; k < kModelCheckNames.size(); ++k) {
    if (k) text += "; ";
    text += std::to_string(1u << k) + ": ";
    text += kModelCheckNames[k];
  }
  return text;
}

// The warnings of every node and element, 16 bits (bit k for a finding of
// ModelCheckKind k): the drawing's marks for the kinds it marks, and the
// material kind at every element of its type.
void widenWarnings(const Model& m, const ModelMarks& marks, std::vector<std::uint16_t>& nodes,
                   std::vector<std::uint16_t>& elements) {
  // The copies take over the marks' bits unchanged in the low byte. The kinds from 8 on are then
  // added from the findings themselves.
  nodes.assign(marks.nodeWarnings.begin(), marks.nodeWarnings.end());
  elements.assign(marks.elementWarnings.begin(), marks.elementWarnings.end());
  // Indexed by material type. Entry 0, for elements without a type, is never set, so such elements
  // stay unchanged in the last loop.
  std::uint16_t typeBits[6] = {};
  for (const ModelCheckItem& item : m.checkFindings) {
    const auto kind = static_cast<unsigned>(item.kind);
    // Kinds below 8 are already in the copies, and kinds from 16 on have no bit in a 16-bit value.
    if (kind < 8 || kind >= 16) continue;  // the marks hold the first eight
    const auto bit = static_cast<std::uint16_t>(1u << kind);
    if (item.kind == ModelCheckKind::Material) {
      // A material finding names a type, not an element. Its bit is gathered here by type and
      // spread over the elements in one pass at the end, instead of one pass for each finding.
      if (item.other >= 1 && item.other <= 5) typeBits[item.other] = static_cast<std::uint16_t>(typeBits[item.other] | bit);
    } else if (markedAtElement(item.kind) ? item.element >= 1 && item.element <= m.NEL : item.node >= 1 && item.node <= m.NN) {
      std::uint16_t& b = markedAtElement(item.kind) ? elements[static_cast<std::size_t>(item.element - 1)]
                                                    : nodes[static_cast<std::size_t>(item.node - 1)];
      b = static_cast<std::uint16_t>(b | bit);
    }
  }
  bool anyType = false;
  for (const std::uint16_t b : typeBits) anyType = anyType || b != 0;
  // Without a material finding there is nothing to spread, and the walk over the elements is
  // saved.
  if (!anyType) return;
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    std::uint16_t& b = elements[static_cast<std::size_t>(e - 1)];
    b = static_cast<std::uint16_t>(b | typeBits[materialTypeOf(m, e)]);
  }
}

// Per element: the accepted group (1-based, in the order of the file) that
// gave it its area, the last one that covers it; 0 for none. Groups taken
// from the last, each element once.
std::vector<std::int32_t> groupOfElements(const Model& m) {
  const auto nel = static_cast<std::size_t>(std::max<std::int32_t>(m.NEL, 0));
  std::vector<std::int32_t> group(nel, 0);
  // An entry that points to itself has no group yet; others lead onwards to such an entry. The
  // extra one at the end is never assigned, so every search stops there at the latest.
  std::vector<std::int32_t> next(nel + 1);  // the first element from k on without a group (0-based)
  for (std::size_t k = 0; k <= nel; ++k) next[k] = static_cast<std::int32_t>(k);
  // Follows the links to the first free element from k on, then points every entry passed directly
  // at it. Later searches skip the whole covered run, which keeps many overlapping groups cheap.
  auto find = [&](std::int32_t k) {
    std::int32_t r = k;
    while (next[static_cast<std::size_t>(r)] != r) r = next[static_cast<std::size_t>(r)];
    while (next[static_cast<std::size_t>(k)] != r) {
      const std::int32_t up = next[static_cast<std::size_t>(k)];
      next[static_cast<std::size_t>(k)] = r;
      k = up;
    }
    return r;
  };
  const std::vector<GroupRecord>& groups = m.source.groups;
  // Going backwards lets the last group win without overwriting. With groups 1 to 4 and 3 to 6
  // over six elements, the second takes elements 3 to 6; the first then takes 1 and 2, and its
  // next search lands on index 6 and ends. The result is 1 1 2 2 2 2.
  for (std::size_t g = groups.size(); g-- > 0;) {
    // Numbers from 1 become indices from 0: the walk starts at first - 1, and last serves as the
    // excluded end.
    const std::int32_t first = std::max(groups[g].first, 1), last = std::min(groups[g].last, m.NEL);
    for (std::int32_t k = find(first - 1); k < last; k = find(k + 1)) {
      group[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(g + 1);
      next[static_cast<std::size_t>(k)] = k + 1;
    }
  }
  return group;
}

}  // namespace

// All descriptions are built before anything is written, because the offsets in the XML depend on
// the byte counts. The value functions capture locals by reference, so they must run before this
// function returns.
void writeVtk(const Model& m, std::string_view title, Language lang, LineSink& out) {
  const ModelMarks marks = markModel(m);
  // Negative counts become 0 here, in step with the loops up to NN and NEL, which then do not run
  // at all.
  const auto nn = static_cast<std::uint64_t>(std::max<std::int32_t>(m.NN, 0));
  const auto nel = static_cast<std::uint64_t>(std::max<std::int32_t>(m.NEL, 0));
  auto nodeOf = [&](std::int32_t e, bool last) { return (last ? m.NF : m.NI)[static_cast<std::size_t>(e - 1)]; };
  // How many ends of an element are drawable: 0, 1 or 2. The connectivity, its byte count, the
  // offsets and the cell types all rest on this number and must keep using the same test.
  auto ends = [&](std::int32_t e) {
    return static_cast<int>(hasCoordinates(m, marks, nodeOf(e, false))) +
           static_cast<int>(hasCoordinates(m, marks, nodeOf(e, true)));
  };
  std::uint64_t ids = 0;
  for (std::int32_t e = 1; e <= m.NEL; ++e) ids += static_cast<std::uint64_t>(ends(e));
  const std::int32_t dims = marks.dimensions;
  // A VTK vector has three components, so further support columns are left out and absent ones are
  // filled with zeros below.
  const std::int32_t cols = std::min(m.supportCols, 3);
  std::vector<std::uint16_t> nodeWarnings, elementWarnings;
  widenWarnings(m, marks, nodeWarnings, elementWarnings);
  const std::vector<std::int32_t> group = groupOfElements(m);
  const bool endNodeForm = m.kodTopo != 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Gives 0 for a number beyond the recorded lines. A k of 0 wraps to a huge index in the cast and
  // gives 0 too.
  auto lineOf = [](const std::vector<std::int32_t>& lines, std::int32_t k) {
    return static_cast<std::size_t>(k - 1) < lines.size() ? lines[static_cast<std::size_t>(k - 1)] : 0;
  };

  std::vector<ArrayInfo> pointData = {
      {"Int32", "node", 1, 4 * nn, [&](Appender& a) { for (std::int32_t i = 1; i <= m.NN; ++i) a.put(i); }},
      {"UInt8", "blocked", 1, nn,
       [&](Appender& a) { for (std::size_t k = 0; k < nn; ++k) a.put(static_cast<std::uint8_t>(marks.supports[k] & 7u)); }}};
  if (marks.elastic)
    pointData.push_back({"Float32", "elastic", 3, 12 * nn, [&](Appender& a) {
                           for (std::int32_t i = 1; i <= m.NN; ++i)
                             for (std::int32_t d = 1; d <= 3; ++d) a.put(d <= cols ? m.elast(i, d) : 0.0f);
                         }});
  pointData.push_back({"UInt8", "errors", 1, nn, [&](Appender& a) { for (std::size_t k = 0; k < nn; ++k) a.put(marks.nodeErrors[k]); }});
  pointData.push_back({"UInt16", "warnings", 1, 2 * nn, [&](Appender& a) { for (std::size_t k = 0; k < nn; ++k) a.put(nodeWarnings[k]); }});
  pointData.push_back({"Int32", "line", 1, 4 * nn, [&](Appender& a) {
                         for (std::int32_t i = 1; i <= m.NN; ++i) a.put(lineOf(m.source.coordinate, i));
                       }});
  if (!endNodeForm)
    pointData.push_back({"Int32", "incidence line", 1, 4 * nn, [&](Appender& a) {
                           for (std::int32_t i = 1; i <= m.NN; ++i) a.put(lineOf(m.source.incidence, i));
                         }});

  // The parts and the first motions of each, as the rigidity check found
  // them (for Warp By Vector).
  const ShownMotions& shown = m.shownMotions;
  // The motions are written if the check left one part number for each node; otherwise the arrays
  // are omitted, not filled.
  const bool parts = shown.part.size() == nn && nn > 0;
  static constexpr const char* kMotionNames[kShownMotions] = {"motion 1", "motion 2", "motion 3", "motion 4"};
  const auto motions = static_cast<std::size_t>(parts ? std::clamp(shown.motions, 0, kShownMotions) : 0);
  if (parts)
    pointData.push_back({"Int32", "part", 1, 4 * nn, [&](Appender& a) { for (std::size_t k = 0; k < nn; ++k) a.put(shown.part[k]); }});
  // The index s is captured by value, because the function runs long after this loop has ended.
  for (std::size_t s = 0; s < motions; ++s)
    pointData.push_back({"Float32", kMotionNames[s], 3, 12 * nn, [&, s](Appender& a) {
                           const auto& field = shown.motion[s];
                           // A field of another size than the node count is written as zeros, so
                           // the declared 12 bytes a node still hold.
                           for (std::size_t k = 0; k < nn; ++k)
                             for (std::size_t d = 0; d < 3; ++d) a.put(field.size() == nn ? field[k][d] : 0.0f);
                         }});

  std::vector<ArrayInfo> cellData = {
      {"Int32", "element", 1, 4 * nel, [&](Appender& a) { for (std::int32_t e = 1; e <= m.NEL; ++e) a.put(e); }},
      {"UInt8", "type", 1, nel,
       [&](Appender& a) { for (std::int32_t e = 1; e <= m.NEL; ++e) a.put(static_cast<std::uint8_t>(materialTypeOf(m, e))); }},
      // Placeholders (an element in no group, a length not computed or from
      // an end node without coordinates) as NaN.
      {"Float32", "area", 1, 4 * nel,
       [&](Appender& a) { for (std::size_t k = 0; k < nel; ++k) a.put(m.A0[k] == kNoArea ? nan : m.A0[k]); }},
      {"Float32", "force", 1, 4 * nel, [&](Appender& a) { for (std::size_t k = 0; k < nel; ++k) a.put(m.T0[k]); }},
      {"Float32", "length", 1, 4 * nel,
       [&](Appender& a) {
         for (std::int32_t e = 1; e <= m.NEL; ++e) {
           const float len = m.LEN[static_cast<std::size_t>(e - 1)];
           a.put(len == kNoLength || ends(e) != 2 ? nan : len);
         }
       }},
      {"UInt8", "errors", 1, nel, [&](Appender& a) { for (std::size_t k = 0; k < nel; ++k) a.put(marks.elementErrors[k]); }},
      {"UInt16", "warnings", 1, 2 * nel, [&](Appender& a) { for (std::size_t k = 0; k < nel; ++k) a.put(elementWarnings[k]); }}};
  if (endNodeForm)
    cellData.push_back({"Int32", "line", 1, 4 * nel, [&](Appender& a) {
                          for (std::int32_t e = 1; e <= m.NEL; ++e) a.put(lineOf(m.source.element, e));
                        }});
  cellData.push_back({"Int32", "group", 1, 4 * nel, [&](Appender& a) { for (std::size_t k = 0; k < nel; ++k) a.put(group[k]); }});
  cellData.push_back({"Int32", "group line", 1, 4 * nel, [&](Appender& a) {
                        // Group numbers count from 1 with 0 for none, so 0 must be caught before
                        // the index is formed.
                        for (std::size_t k = 0; k < nel; ++k)
                          a.put(group[k] == 0 ? 0 : m.source.groups[static_cast<std::size_t>(group[k] - 1)].line);
                      }});
  cellData.push_back({"Float32", "modulus", 1, 4 * nel, [&](Appender& a) {
                        // Type 0 has no material record to ask, so its modulus is NaN.
                        for (std::int32_t e = 1; e <= m.NEL; ++e) {
                          const std::int32_t t = materialTypeOf(m, e);
                          a.put(t == 0 ? nan : m.mat(t).Y0);
                        }
                      }});

  const ArrayInfo points{"Float32", "Points", 3, 12 * nn, [&](Appender& a) {
                           // A node without coordinates still gets a point, at the origin, so that
                           // point numbers stay node number minus 1. No cell refers to it, as the
                           // connectivity leaves it out. In a plane model the third component is
                           // 0.
                           for (std::int32_t i = 1; i <= m.NN; ++i)
                             for (std::int32_t d = 1; d <= 3; ++d)
                               a.put(hasCoordinates(m, marks, i) && d <= dims ? m.x0(i, d) : 0.0f);
                         }};
  const std::vector<ArrayInfo> cells = {
      {"Int32", "connectivity", 1, 4 * ids,
       [&](Appender& a) {
         for (std::int32_t e = 1; e <= m.NEL; ++e)
           for (const bool last : {false, true})
             if (const std::int32_t n = nodeOf(e, last); hasCoordinates(m, marks, n)) a.put(n - 1);
       }},
      {"Int32", "offsets", 1, 4 * nel,
       [&](Appender& a) {
         // Each offset is the end of its cell's entries in the connectivity. Elements with 2, 1
         // and 0 drawable ends give 2, 3, 3 and the types line, vertex, empty.
         std::int32_t end = 0;
         for (std::int32_t e = 1; e <= m.NEL; ++e) a.put(end += ends(e));
       }},
      {"UInt8", "types", 1, nel, [&](Appender& a) {
         for (std::int32_t e = 1; e <= m.NEL; ++e) {
           const int n = ends(e);
           a.put(n == 2 ? kLineCell : n == 1 ? kVertexCell : kEmptyCell);
         }
       }}};

  Svg xml(out);
  std::uint64_t offset = 0;
  auto array = [&](const ArrayInfo& a) {
    xml << "<DataArray type=\"" << a.type << "\" Name=\"" << a.name << "\" NumberOfComponents=\"" << a.components
        << "\" format=\"appended\" offset=\"" << static_cast<std::int64_t>(offset) << "\"/>";
    xml.end();
    // The 4 is the byte count in front of each array. With 10 nodes the first array takes 4 + 40
    // bytes, so the second starts at 44 and, with 4 + 10 bytes, the third at 58.
    offset += 4 + a.bytes;
  };
  const TextCodePage page = kTitleCodePage(lang);
  xml << R"(<?xml version="1.0" encoding="UTF-8"?>)";
  xml.end();
  // The header type must match the 32-bit count put before each array.
  xml << R"(<VTKFile type="UnstructuredGrid" version="1.0" byte_order="LittleEndian" header_type="UInt32">)";
  xml.end();
  xml << "<UnstructuredGrid>";
  xml.end();
  xml << "<FieldData>";
  xml.end();
  stringArray(xml, "title", utf8Text(trimRight(title), page));
  stringArray(xml, "length unit", utf8Text(trimRight(m.ULEN), page));
  stringArray(xml, "area unit", utf8Text(trimRight(m.UAREA), page));
  stringArray(xml, "force unit", utf8Text(trimRight(m.UFORCE), page));
  // These texts must stay in the bit order of the node marks: a value of 18 is 2 + 16, the second
  // and the fifth text.
  stringArray(xml, "point errors",
              bitMeanings({"identical coordinates (211)", "no coordinates (203)", "coordinates given again (203)",
                           "incidence list given again (200)",
                           "elastic support along a blocked direction (17)"}));
  stringArray(xml, "cell errors",
              bitMeanings({"too short (30)", "one end node (32)", "no end node (33)", "no characteristics (206)",
                           "an end node without coordinates", "in more than one group (206)", "declared again (215)"}));
  stringArray(xml, "warnings", warningMeanings());
  stringArray(xml, "types", "0: no material type; 1 to 5: the material type");
  xml << "</FieldData>";
  xml.end();
  xml << "<Piece NumberOfPoints=\"" << static_cast<std::int64_t>(nn) << "\" NumberOfCells=\""
      << static_cast<std::int64_t>(nel) << "\">";
  xml.end();
  xml << "<PointData Scalars=\"node\">";
  xml.end();
  // This sequence of point data, cell data, points and cells fixes the offsets; the binary part
  // repeats it.
  for (const ArrayInfo& a : pointData) array(a);
  xml << "</PointData>";
  xml.end();
  xml << "<CellData Scalars=\"type\">";
  xml.end();
  for (const ArrayInfo& a : cellData) array(a);
  xml << "</CellData>";
  xml.end();
  xml << "<Points>";
  xml.end();
  array(points);
  xml << "</Points>";
  xml.end();
  xml << "<Cells>";
  xml.end();
  for (const ArrayInfo& a : cells) array(a);
  xml << "</Cells>";
  xml.end();
  xml << "</Piece>";
  xml.end();
  xml << "</UnstructuredGrid>";
  xml.end();
  xml << "<AppendedData encoding=\"raw\">";
  xml.end();
  // The underscore marks the start of the raw data, and offsets count from the byte after it. A
  // line break here would shift every array.
  out.writeBytes("_");

  // The arrays in the order of their offsets. A byte count that does not fit
  // 32 bits cannot be read back: such a model is far beyond the suite's.
  Appender data(out);
  auto put = [&](const ArrayInfo& a) {
    data.put(static_cast<std::uint32_t>(a.bytes));
    a.values(data);
  };
  for (const ArrayInfo& a : pointData) put(a);
  for (const ArrayInfo& a : cellData) put(a);
  put(points);
  for (const ArrayInfo& a : cells) put(a);
  // The rest in the buffer must reach the sink before the closing tags, which go there by another
  // way.
  data.flush();
  out.writeLine("");
  xml << "</AppendedData>";
  xml.end();
  xml << "</VTKFile>";
  xml.end();
}

void writeVtkFile(Platform& platform, const Model& model, std::string_view title, Language lang,
                  const std::string& path) {
  // Replaces an existing file at the path. The close is reached after the whole grid has been
  // written.
  FileSink file(platform, path, FileSink::Mode::Replace, LineEnd::Lf);
  writeVtk(model, title, lang, file);
  file.close();
}

std::string vtkPathFor(const std::string& listingPath) { return pathWithExtension(listingPath, ".vtu"); }

}  // namespace korvat
