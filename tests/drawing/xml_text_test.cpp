#include "drawing/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat {
namespace {

struct TextCase {
  std::string text;
  const char* xml;
};

// A title or unit of length from a structure file: whatever its bytes, the
// drawing must stay well-formed XML and keep what it can of the text.
TEST(XmlText, EveryByteOfAModelTextGivesWellFormedCharacterData) {
  const TextCase cases[] = {
      {"PRATT TRUSS 30 M", "PRATT TRUSS 30 M"},
      {"A&B <roof> \"x\" 'y'", "A&amp;B &lt;roof&gt; &quot;x&quot; &apos;y&apos;"},
      {"Acoperi\xC8\x99 \xC8\x9B", "Acoperi\xC8\x99 \xC8\x9B"},                  // UTF-8 s and t with comma
      {"\xE2\x82\xAC \xF0\x9F\x8F\x97", "\xE2\x82\xAC \xF0\x9F\x8F\x97"},        // three and four bytes
      {"Hal\xE9 ferm\xE9", "Hal&#xe9; ferm&#xe9;"},                            // Latin-1 from a Windows editor
      {"cut \xE2\x82", "cut &#xe2;&#x82;"},                                    // a sequence cut short
      {"\xC0\xAF over", "&#xc0;&#xaf; over"},                                  // an overlong form
      {"\xED\xA0\x80", "&#xed;&#xa0;&#x80;"},                                  // a surrogate
      {"\xEF\xBF\xBE", "&#xef;&#xbf;&#xbe;"},                                  // U+FFFE, no character
      {"\xF4\x90\x80\x80", "&#xf4;&#x90;&#x80;&#x80;"},                        // above U+10FFFF
      {std::string("a\0b", 3) + "\x01\x1F\x7F", "a?b???"},                      // controls
      {"tab\there", "tab here"},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(xmlText(c.text), c.xml) << c.text;
}

}  // namespace
}  // namespace korvat
