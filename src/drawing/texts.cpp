/*
 * Lays a message out into a string, drops one newline from its end and passes the rest through
 * xmlText.
 */
#include "drawing/texts.h"

#include "drawing/xml_text.h"
#include "platform/line_sink.h"

namespace korvat {

std::string say(const Layout<0>& layout, std::initializer_list<Value> values) {
  StringSink sink;
  Destination dest(sink);
  write(dest, layout, values);
  // The string is read only after this call.
  dest.finish();
  std::string_view text = sink.text;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return xmlText(text);
}

}  // namespace korvat
