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

// Bytes that are not UTF-8 in the Windows code page of the run's language;
// UTF-8 stays UTF-8 in both.
TEST(XmlText, BytesOutsideUtf8InTheCodePageOfTheLanguage) {
  const struct {
    std::string text;
    const char* english;
    const char* romanian;
  } cases[] = {
      {"a \x96 b", "a &#x2013; b", "a &#x2013; b"},                  // an en dash in both
      {"\xBA\xFE\xE3\xAA\xDE", "&#xba;&#xfe;&#xe3;&#xaa;&#xde;",  // s, t, a with cedilla and breve
       "&#x15f;&#x163;&#x103;&#x15e;&#x162;"},
      {"\x80 \x9C", "&#x20ac; &#x153;", "&#x20ac; &#x15b;"},
      {"\x81", "&#x3f;", "&#x3f;"},  // defined in neither
      {"Hal\xC4\x83 \xE2\x80\x93", "Hal\xC4\x83 \xE2\x80\x93", "Hal\xC4\x83 \xE2\x80\x93"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xmlText(c.text, TextCodePage::English), c.english) << c.text;
    EXPECT_EQ(xmlText(c.text, TextCodePage::Romanian), c.romanian) << c.text;
  }
  EXPECT_EQ(utf8Text("\xBA \x96 \xC8\x99\x01", TextCodePage::Romanian), "\xC5\x9F \xE2\x80\x93 \xC8\x99?");
}

}  // namespace
}  // namespace korvat
