/*
 * Tests the conversion between UTF-8 and the single-byte Windows-1254 code page, and ShortString,
 * a length-prefixed buffer of fixed capacity whose assignUtf8 and utf8 go through that conversion.
 */
#include "core/text/cp1254.hpp"

#include <gtest/gtest.h>

#include "core/model/short_string.hpp"

namespace ladder {
namespace {

struct CodecCase {
  const char* name;
  std::string utf8;
  std::string cp1254;
};

TEST(Cp1254Test, EncodesTurkishAndSpecialCharacters) {
  const CodecCase cases[] = {
      {"ascii", "Pump 1", "Pump 1"},
      {"turkish lower", "ğüşıöç", "\xF0\xFC\xFE\xFD\xF6\xE7"},
      {"turkish upper", "ĞÜŞİÖÇ", "\xD0\xDC\xDE\xDD\xD6\xC7"},
      {"password prompt", "     Şifre:", "     \xDE" "ifre:"},
      {"euro and quotes", "€“”", "\x80\x93\x94"},
      {"registered sign", "®", "\xAE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToCp1254(c.utf8), c.cp1254);
    EXPECT_EQ(cp1254ToUtf8(c.cp1254), c.utf8);
  }
}

// Each unencodable character becomes a single question mark, but each invalid UTF-8 byte becomes
// its own, so a two-byte overlong form yields two and a three-byte surrogate yields three.
TEST(Cp1254Test, UnencodableAndInvalidInputBecomesQuestionMarks) {
  const CodecCase cases[] = {
      {"chinese", "a中b", "a?b"},
      {"emoji", "x😀", "x?"},
      {"latin letter outside the page", "ő", "?"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"truncated sequence at the end", "ab\xC5", "ab?"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToCp1254(c.utf8), c.cp1254);
  }
}

TEST(Cp1254Test, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = cp1254ToUtf8(all);
  // Getting 256 characters back means every byte, control and unassigned ones included, decoded to
  // exactly one character.
  EXPECT_EQ(utf8Length(utf8), 256u);
  EXPECT_EQ(utf8ToCp1254(utf8), all);
}

TEST(ShortStringTest, CutsAtCapacityAndKeepsRemnants) {
  ShortString<4> s;
  s.assign("123456");
  EXPECT_EQ(s.bytes(), "1234");
  // raw[0] holds the length, here cut to the capacity of 4.
  EXPECT_EQ(s.raw[0], 4);

  ShortString<8> t;
  t.assign("ABCDEFGH");
  t.assign("xy");
  EXPECT_EQ(t.bytes(), "xy");
  // The bytes after the length keep the earlier text, as a stored string does.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.raw.data()) + 1, 8), "xyCDEFGH");
  t.clear();
  // clear only resets the length, so raw[3] still holds the 'C' of the earlier text.
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.raw[3], 'C');
}

TEST(ShortStringTest, StoresUtf8AsOneBytePerCharacterAndCutsByCharacters) {
  ShortString<5> s;
  s.assignUtf8("Şifreler");
  // size() counts stored bytes: five cp1254 bytes for five characters, where the UTF-8 input
  // needed more.
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.utf8(), "Şifre");
  s.assignUtf8("日本");
  EXPECT_EQ(s.utf8(), "??");
}

TEST(ShortStringTest, ALengthByteAboveCapacityIsReadOnlyUpToCapacity) {
  ShortString<3> s;
  s.raw = {255, 'a', 'b', 'c'};
  EXPECT_EQ(s.bytes(), "abc");
  EXPECT_EQ(s.raw[0], 255);  // kept as stored
}

} // namespace
} // namespace ladder
