// The model for ParaView: a VTK XML unstructured grid (.vtu) with the nodes
// as points and the elements as line cells, streamed as raw appended binary.
//
// Point data: "node" (its number), "blocked" (bit d - 1 for a blocked
// direction d, as the listing shows it), "elastic" (the spring constants of
// the three directions, only when some node has one), "errors" (the
// kNodeError... bits of drawing/marks.h), "warnings" (16 bits: bit k for a
// finding of ModelCheckKind k), "line" (its coordinate record), "incidence
// line" (its incidence record, in the incidence-list form only). Cell data:
// "element", "type" (material type, 0 for none), "area", "force" (the
// initial axial force), "length", "errors" (the kElementError... bits),
// "warnings" (a material finding at every element of its type), "line" (its
// element record, in the end-node form only), "group" (the accepted group
// that gave it its area, in the order of the file; 0 for none), "group
// line", "modulus" (Y0 of its type). Placeholders are NaN: the area of an
// element in no group, a length not computed or from an end node without
// coordinates, the modulus of an element without a type. A line of 0: no
// record. Field data: "title", the units "length unit", "area unit", "force
// unit", and the meaning of every bit: "point errors", "cell errors",
// "warnings".
//
// An element with both ends drawn is a line, with one a vertex at it, with
// none an empty cell, so that cell k is element k + 1; a node without
// coordinates lies at the origin, in no cell.
#pragma once

#include <string>
#include <string_view>

#include "model/model.h"
#include "platform/bilingual.h"
#include "platform/line_sink.h"
#include "platform/platform.h"

namespace korvat {

void writeVtk(const Model& model, std::string_view title, Language lang, LineSink& out);

// The same into a file, created or replaced; a failed write or close throws
// FatalError naming the file.
void writeVtkFile(Platform& platform, const Model& model, std::string_view title, Language lang, const std::string& path);

// The grid's file: the listing's path with ".vtu" in place of its extension
// (a listing that is itself a ".vtu" file gets ".vtu" added).
std::string vtkPathFor(const std::string& listingPath);

}  // namespace korvat
