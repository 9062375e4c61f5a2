// The drawing of the structure beside the listing: an SVG file that any
// browser opens, showing the nodes and elements as the input gives them, the
// supports, and the errors of the checks marked in red, so that an engineer
// sees at a glance whether the model is the structure that was meant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/model.h"
#include "platform/bilingual.h"
#include "platform/line_sink.h"
#include "platform/platform.h"

namespace korvat {

// Writes the drawing of the model to `out`, line by line, as it is drawn.
// `title` is the run's title (trailing blanks are dropped), `lang` picks the
// texts, `errorTotal` is the run's error total.
void writeDrawing(const Model& model, std::string_view title, Language lang, std::int32_t errorTotal,
                  LineSink& out);

// The same into a file, created or replaced; a failed write or close throws
// FatalError naming the file.
void writeDrawingFile(Platform& platform, const Model& model, std::string_view title, Language lang, std::int32_t errorTotal,
                      const std::string& path);

// The drawing's file: the listing's path with ".svg" in place of its
// extension ("roof.rez" gives "roof.svg"; a listing without an extension
// gets ".svg" added, and so does a listing that is itself an ".svg" file, so
// that the drawing never replaces it).
std::string drawingPathFor(const std::string& listingPath);

}  // namespace korvat
