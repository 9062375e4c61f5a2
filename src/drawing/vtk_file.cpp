#include "drawing/vtk_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

constexpr std::uint8_t kEmptyCell = 0, kVertexCell = 1, kLineCell = 3;
constexpr std::size_t kChunk = std::size_t{1} << 16;  // bytes gathered before they go to the sink

// One array of the appended data: its type, name, components and bytes.
struct ArrayInfo {
  const char* type;
  const char* name;
  int components;
  std::uint64_t bytes;
};

// Appended binary gathered in chunks; each array starts with its byte count.
class Appender {
 public:
  explicit Appender(LineSink& out) : out_(out) { buf_.reserve(kChunk + 64); }
  template <class T>
  void put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    buf_.append(b, sizeof(T));
    if (buf_.size() >= kChunk) flush();
  }
  void flush() {
    out_.writeBytes(buf_);
    buf_.clear();
  }

 private:
  LineSink& out_;
  std::string buf_;
};

void stringArray(Svg& svg, const char* name, const std::string& utf8) {
  svg << "<Array type=\"String\" Name=\"" << name << "\" NumberOfTuples=\"1\" format=\"ascii\">";
  for (const char c : utf8) svg << static_cast<std::int32_t>(static_cast<signed char>(c)) << ' ';
  svg << "0</Array>";
  svg.end();
}

bool hasCoordinates(const Model& m, const ModelMarks& marks, std::int32_t n) {
  return n >= 1 && n <= m.NN && marks.drawable[static_cast<std::size_t>(n - 1)];
}

}  // namespace

void writeVtk(const Model& m, std::string_view title, Language lang, LineSink& out) {
  const ModelMarks marks = markModel(m);
  const auto nn = static_cast<std::uint64_t>(std::max<std::int32_t>(m.NN, 0));
  const auto nel = static_cast<std::uint64_t>(std::max<std::int32_t>(m.NEL, 0));
  auto nodeOf = [&](std::int32_t e, bool last) { return (last ? m.NF : m.NI)[static_cast<std::size_t>(e - 1)]; };
  std::uint64_t ids = 0;
  for (std::int32_t e = 1; e <= m.NEL; ++e)
    ids += static_cast<std::uint64_t>(hasCoordinates(m, marks, nodeOf(e, false))) +
           static_cast<std::uint64_t>(hasCoordinates(m, marks, nodeOf(e, true)));
  const bool elastic = marks.elastic;

  std::vector<ArrayInfo> pointData = {{"Int32", "node", 1, 4 * nn}, {"UInt8", "blocked", 1, nn}};
  if (elastic) pointData.push_back({"Float32", "elastic", 3, 12 * nn});
  pointData.push_back({"UInt8", "errors", 1, nn});
  pointData.push_back({"UInt16", "warnings", 1, 2 * nn});
  // The parts and the first motions of each, as the rigidity check found
  // them (for Warp By Vector).
  const ShownMotions& shown = m.shownMotions;
  const bool parts = shown.part.size() == nn && nn > 0;
  static constexpr const char* kMotionNames[kShownMotions] = {"motion 1", "motion 2", "motion 3", "motion 4"};
  const auto motions = static_cast<std::size_t>(parts ? std::clamp(shown.motions, 0, kShownMotions) : 0);
  if (parts) pointData.push_back({"Int32", "part", 1, 4 * nn});
  for (std::size_t k = 0; k < motions; ++k) pointData.push_back({"Float32", kMotionNames[k], 3, 12 * nn});
  const std::vector<ArrayInfo> cellData = {{"Int32", "element", 1, 4 * nel}, {"UInt8", "type", 1, nel},
                                           {"Float32", "area", 1, 4 * nel},   {"Float32", "force", 1, 4 * nel},
                                           {"Float32", "length", 1, 4 * nel}, {"UInt8", "errors", 1, nel},
                                           {"UInt16", "warnings", 1, 2 * nel}};
  const ArrayInfo points{"Float32", "Points", 3, 12 * nn};
  const std::vector<ArrayInfo> cells = {
      {"Int32", "connectivity", 1, 4 * ids}, {"Int32", "offsets", 1, 4 * nel}, {"UInt8", "types", 1, nel}};

  Svg xml(out);
  std::uint64_t offset = 0;
  auto array = [&](const ArrayInfo& a) {
    xml << "<DataArray type=\"" << a.type << "\" Name=\"" << a.name << "\" NumberOfComponents=\"" << a.components
        << "\" format=\"appended\" offset=\"" << static_cast<std::int64_t>(offset) << "\"/>";
    xml.end();
    offset += 4 + a.bytes;
  };
  const TextCodePage page = kTitleCodePage(lang);
  xml << R"(<?xml version="1.0" encoding="UTF-8"?>)";
  xml.end();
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
  xml << "</FieldData>";
  xml.end();
  xml << "<Piece NumberOfPoints=\"" << static_cast<std::int64_t>(nn) << "\" NumberOfCells=\""
      << static_cast<std::int64_t>(nel) << "\">";
  xml.end();
  xml << "<PointData Scalars=\"node\">";
  xml.end();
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
  out.writeBytes("_");

  // The arrays in the order of their offsets. A byte count that does not fit
  // 32 bits cannot be read back: such a model is far beyond the suite's.
  Appender data(out);
  auto head = [&](const ArrayInfo& a) { data.put(static_cast<std::uint32_t>(a.bytes)); };
  const std::int32_t dims = marks.dimensions;
  const std::int32_t cols = std::min(m.supportCols, 3);
  // Point data, in the order of pointData.
  std::size_t next = 0;
  head(pointData[next++]);
  for (std::int32_t i = 1; i <= m.NN; ++i) data.put(i);
  head(pointData[next++]);
  for (std::size_t k = 0; k < nn; ++k) data.put(static_cast<std::uint8_t>(marks.supports[k] & 7u));
  if (elastic) {
    head(pointData[next++]);
    for (std::int32_t i = 1; i <= m.NN; ++i)
      for (std::int32_t d = 1; d <= 3; ++d) data.put(d <= cols ? m.elast(i, d) : 0.0f);
  }
  head(pointData[next++]);
  for (std::size_t k = 0; k < nn; ++k) data.put(marks.nodeErrors[k]);
  head(pointData[next++]);
  for (std::size_t k = 0; k < nn; ++k) data.put(marks.nodeWarnings[k]);
  if (parts) {
    head(pointData[next++]);
    for (std::size_t k = 0; k < nn; ++k) data.put(shown.part[k]);
  }
  for (std::size_t s = 0; s < motions; ++s) {
    head(pointData[next++]);
    const auto& field = shown.motion[s];
    for (std::size_t k = 0; k < nn; ++k)
      for (std::size_t d = 0; d < 3; ++d) data.put(field.size() == nn ? field[k][d] : 0.0f);
  }
  // Cell data, in the order of cellData.
  head(cellData[0]);
  for (std::int32_t e = 1; e <= m.NEL; ++e) data.put(e);
  head(cellData[1]);
  for (std::int32_t e = 1; e <= m.NEL; ++e) data.put(static_cast<std::uint8_t>(materialTypeOf(m, e)));
  for (std::size_t a = 2; a <= 4; ++a) {
    const std::vector<float>& values = a == 2 ? m.A0 : a == 3 ? m.T0 : m.LEN;
    head(cellData[a]);
    for (std::size_t k = 0; k < nel; ++k) data.put(values[k]);
  }
  head(cellData[5]);
  for (std::size_t k = 0; k < nel; ++k) data.put(marks.elementErrors[k]);
  head(cellData[6]);
  for (std::size_t k = 0; k < nel; ++k) data.put(marks.elementWarnings[k]);
  head(points);
  for (std::int32_t i = 1; i <= m.NN; ++i)
    for (std::int32_t d = 1; d <= 3; ++d)
      data.put(hasCoordinates(m, marks, i) && d <= dims ? m.x0(i, d) : 0.0f);
  head(cells[0]);
  for (std::int32_t e = 1; e <= m.NEL; ++e)
    for (const bool last : {false, true})
      if (const std::int32_t n = nodeOf(e, last); hasCoordinates(m, marks, n)) data.put(n - 1);
  head(cells[1]);
  std::int32_t end = 0;
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    end += static_cast<std::int32_t>(hasCoordinates(m, marks, nodeOf(e, false))) +
           static_cast<std::int32_t>(hasCoordinates(m, marks, nodeOf(e, true)));
    data.put(end);
  }
  head(cells[2]);
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    const int ends = static_cast<int>(hasCoordinates(m, marks, nodeOf(e, false))) +
                     static_cast<int>(hasCoordinates(m, marks, nodeOf(e, true)));
    data.put(ends == 2 ? kLineCell : ends == 1 ? kVertexCell : kEmptyCell);
  }
  data.flush();
  out.writeLine("");
  xml << "</AppendedData>";
  xml.end();
  xml << "</VTKFile>";
  xml.end();
}

void writeVtkFile(const Model& model, std::string_view title, Language lang, const std::string& path) {
  FileSink file(path);
  writeVtk(model, title, lang, file);
  file.close();
}

std::string vtkPathFor(const std::string& listingPath) { return pathWithExtension(listingPath, ".vtu"); }

}  // namespace korvat
