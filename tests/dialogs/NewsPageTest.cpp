// The news page read from outside text: blocks of text, links resolved against the page and
// refused when they lead anywhere but a web page, and a page of any size cut to what the dialog
// can show.
#include "dialogs/NewsPage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Utf8.h"

namespace {

using Kind = NewsPage::Kind;

constexpr const char* PAGE = "https://news.example/news/jp/";

NewsPage Parse(std::string_view body) { return NewsPage::Parse(body, PAGE); }

TEST(NewsPageTest, TheTextOfAPageComesInBlocksOfHeadingsParagraphsAndItems) {
  const NewsPage page = Parse(R"(<!DOCTYPE html><html><head><title>お知らせ</title>
      <style>p { color: red; }</style><script>alert("x < y")</script></head>
      <body><!-- a note <p>hidden</p> -->
      <h1>  新しい本が&nbsp;入りました </h1>
      <p>十五冊目の本が
         棚に並びました。<br>ぜひ&amp;ゆっくり&#12290;&#x2014;</p>
      <ul><li>第一章</li><li>第二章</li></ul>
      <div>1 &lt; 2 &gt; 0 &unknown; &</div></body></html>)");
  ASSERT_EQ(page.blocks.size(), 5u);
  EXPECT_EQ(page.blocks[0].kind, Kind::Heading);
  EXPECT_EQ(page.blocks[0].text, "新しい本が 入りました");
  EXPECT_EQ(page.blocks[1].kind, Kind::Paragraph);
  EXPECT_EQ(page.blocks[1].text, "十五冊目の本が 棚に並びました。\nぜひ&ゆっくり。—");
  EXPECT_EQ(page.blocks[2].kind, Kind::Item);
  EXPECT_EQ(page.blocks[2].text, "第一章");
  EXPECT_EQ(page.blocks[3].text, "第二章");
  EXPECT_EQ(page.blocks[4].text, "1 < 2 > 0 &unknown; &") << "markup kept as text stays plain text";
}

TEST(NewsPageTest, LinksAreResolvedAgainstThePageAndOnlyWebPagesAreKept) {
  const struct {
    const char* href;
    std::optional<std::string> url;
  } cases[] = {
      {"https://other.example/a?b=1#c", "https://other.example/a?b=1#c"},
      {"HTTP://Other.example/", "HTTP://Other.example/"},
      {"2025/05.html", "https://news.example/news/jp/2025/05.html"},
      {"./2025/../2025/06.html?x=1", "https://news.example/news/jp/2025/06.html?x=1"},
      {"../en/", "https://news.example/news/en/"},
      {"../../../../etc/passwd", "https://news.example/etc/passwd"},
      {"/top", "https://news.example/top"},
      {"//cdn.example/pic.png", "https://cdn.example/pic.png"},
      {"?page=2", "https://news.example/news/jp/?page=2"},
      {"  https://spaced.example/  ", "https://spaced.example/"},
      {"#top", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"mailto:me@example.com", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"data:text/html,<p>", std::nullopt},
      {"https://a.example/x y", std::nullopt},
      {"https://a.example/\nx", std::nullopt},
      {"https://", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NewsPage::ResolveLink(c.href, PAGE), c.url) << "\"" << c.href << "\"";

  const NewsPage page = Parse(R"(<p>詳しくは<a href="2025/05.html">こちら</a>と<a href='javascript:x()'>ここ</a>。</p>
      <li><a href="https://example.org/x"> 一覧へ </a></li><p><a href="https://example.org/y"></a></p>)");
  ASSERT_EQ(page.blocks.size(), 3u);
  EXPECT_EQ(page.blocks[0].text, "詳しくはこちらとここ。");
  ASSERT_EQ(page.blocks[0].links.size(), 1u) << "the script link is dropped, its text stays";
  EXPECT_EQ(page.blocks[0].links[0].text, "こちら");
  EXPECT_EQ(page.blocks[0].links[0].url, "https://news.example/news/jp/2025/05.html");
  EXPECT_EQ(page.blocks[1].text, "一覧へ");
  EXPECT_EQ(page.blocks[1].links[0].text, "一覧へ");
  EXPECT_EQ(page.blocks[2].links[0].text, "https://example.org/y") << "a link without text shows its address";
}

TEST(NewsPageTest, AnswerWithoutTagsIsPlainTextInParagraphs) {
  const NewsPage page = Parse("一行目\r\n二行目\n\n\n  三行目  \n");
  ASSERT_EQ(page.blocks.size(), 2u);
  EXPECT_EQ(page.blocks[0].text, "一行目\n二行目");
  EXPECT_EQ(page.blocks[1].text, "三行目");
  EXPECT_TRUE(Parse("").blocks.empty());
  EXPECT_TRUE(Parse("<html><body>  </body></html>").blocks.empty());
}

TEST(NewsPageTest, APageOfAnySizeOrShapeIsCutToWhatTheDialogShows) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "<p>段落" + std::to_string(i) + "</p>";
  EXPECT_EQ(Parse(many).blocks.size(), NewsPage::MAX_BLOCKS);

  std::string longText = "<p>";
  for (int i = 0; i < 3000; ++i) longText += "あ";
  const NewsPage cut = Parse(longText);
  ASSERT_EQ(cut.blocks.size(), 1u);
  EXPECT_LE(cut.blocks[0].text.size(), NewsPage::MAX_BLOCK_BYTES);
  EXPECT_GT(cut.blocks[0].text.size(), NewsPage::MAX_BLOCK_BYTES - 4);
  EXPECT_TRUE(engine::Utf8::IsValid(cut.blocks[0].text)) << "cut between characters";

  std::string links = "<p>";
  for (int i = 0; i < 20; ++i) links += "<a href=\"/" + std::to_string(i) + "\">" + std::to_string(i) + "</a>";
  EXPECT_EQ(Parse(links).blocks[0].links.size(), NewsPage::MAX_LINKS_PER_BLOCK);

  // Broken markup and bytes: nothing is lost that can be read, nothing breaks.
  const NewsPage broken = Parse("<p>壊れた\xff\xfe文字<a href=\"https://x.example/\">リンク<p>次<div");
  ASSERT_GE(broken.blocks.size(), 2u);
  EXPECT_EQ(broken.blocks[0].text, "壊れた\xEF\xBF\xBD\xEF\xBF\xBD文字リンク");
  EXPECT_EQ(broken.blocks[0].links.size(), 1u);
  EXPECT_EQ(broken.blocks[1].text, "次");
  EXPECT_TRUE(Parse("<script>never closed <p>text").blocks.empty());
}

}  // namespace
