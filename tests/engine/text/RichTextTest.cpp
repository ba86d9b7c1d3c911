/*
 * Parses tagged text into a flat list of characters, each carrying the style in force where it
 * stands, and checks both the surviving characters and their styles.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::u32string Plain(const std::vector<RichChar>& chars) {
  std::u32string plain;
  for (const RichChar& c : chars) {
    plain.push_back(c.codePoint);
  }
  return plain;
}

TEST(RichTextTest, TagsStyleTheCharactersTheyEnclose) {
  const auto chars = RichText::Parse("a<size=40>b<size=50%>c</size>d</size><color=#FF000080>e</color>"
                                     "<mspace=1em><rotate=-90>f</rotate></mspace><COLOR=\"#0f0\">g");
  ASSERT_EQ(Plain(chars), U"abcdefg");
  EXPECT_FALSE(chars[0].style.size.Set());
  // Sizes stay relative until resolved against a base: 50% of 20 is 10 even inside the size 40
  // tag, and closing the inner tag brings 40 back for "d".
  EXPECT_EQ(chars[1].style.size.Resolve(20.0f), 40.0f);
  EXPECT_EQ(chars[2].style.size.Resolve(20.0f), 10.0f);
  EXPECT_EQ(chars[3].style.size.Resolve(20.0f), 40.0f);
  EXPECT_FALSE(chars[4].style.size.Set());
  EXPECT_TRUE(chars[4].style.hasColor);
  EXPECT_EQ(chars[4].style.color.r, 255);
  EXPECT_EQ(chars[4].style.color.g, 0);
  EXPECT_EQ(chars[4].style.color.a, 128);
  EXPECT_EQ(chars[5].style.monospace.Resolve(30.0f), 30.0f);
  EXPECT_EQ(chars[5].style.rotation, -90.0f);
  EXPECT_FALSE(chars[5].style.hasColor);
  EXPECT_EQ(chars[6].style.color.g, 255);
  EXPECT_EQ(chars[6].style.rotation, 0.0f);
  // The offset counts the tags too: "a" takes index 0 and "<size=40>" takes 1 to 9, so "b" is at
  // 10.
  EXPECT_EQ(chars[1].sourceOffset, 10u);
}

TEST(RichTextTest, LineBreakTagBecomesALineFeed) {
  EXPECT_EQ(Plain(RichText::Parse("one<br>two<BR>")), U"one\ntwo\n");
}

TEST(RichTextTest, MalformedTagsAreShownAsWritten) {
  struct Case {
    const char* text;
    const char32_t* shown;
  };
  // An unusable tag stays in the text, while a known closing tag with nothing to close disappears.
  // Each undecodable byte becomes one U+FFFD; that literal is split because "a" is a hex digit and
  // would extend the escape.
  const Case cases[] = {
      {"<b>bold</b>", U"<b>bold</b>"},
      {"<size=abc>x", U"<size=abc>x"},
      {"<size=0>x", U"<size=0>x"},
      {"<size=-5>x", U"<size=-5>x"},
      {"<size=20", U"<size=20"},
      {"<color=#12>x", U"<color=#12>x"},
      {"<color=red>x", U"<color=red>x"},
      {"<mspace=>x", U"<mspace=>x"},
      {"<rotate=left>x", U"<rotate=left>x"},
      {"a < b > c", U"a < b > c"},
      {"<<size=20>x", U"<x"},
      {"</size></color>x", U"x"},
      {"<>", U"<>"},
      {"\xff\xfe" "a", U"\uFFFD\uFFFDa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Plain(RichText::Parse(c.text)), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace engine
