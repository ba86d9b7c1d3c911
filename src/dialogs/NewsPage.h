#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The news page as the news dialog shows it: the page's text in blocks (headings, paragraphs,
// list items) and the links each block holds. The page comes from the news site over HTTP, so
// everything here is outside text and nothing of it is trusted:
//   - The HTML is read leniently: tags, comments, entities (named ones of common use and
//     numeric ones), and whatever is not well formed is kept as text or dropped, never an
//     error. Script, style, head and template contents are never shown.
//   - Texts are shown as plain text (the rows switch rich text off), so markup that survives
//     as text cannot style or resize anything.
//   - Links keep only http and https addresses with a host, resolved against the page's own
//     address; anchors, other schemes ("javascript:", "mailto:", "file:") and addresses with
//     control characters are dropped, leaving their text.
//   - A page is cut to MAX_BLOCKS blocks, a block to MAX_BLOCK_BYTES of text and
//     MAX_LINKS_PER_BLOCK links, so that no page makes the dialog slow.
// A body without any tag is plain text: blank lines separate its paragraphs.
class NewsPage {
 public:
  static constexpr std::size_t MAX_BLOCKS = 200;
  static constexpr std::size_t MAX_BLOCK_BYTES = 4000;
  static constexpr std::size_t MAX_LINKS_PER_BLOCK = 8;

  enum class Kind { Heading, Paragraph, Item };
  struct Link {
    std::string text;
    std::string url;
  };
  struct Block {
    Kind kind = Kind::Paragraph;
    std::string text;
    std::vector<Link> links;
  };

  std::vector<Block> blocks;

  // Reads the page at pageAddress (an http or https address, for resolving relative links).
  static NewsPage Parse(std::string_view body, std::string_view pageAddress);

  // href resolved against the page's address; none when it is no address to follow (see
  // above).
  static std::optional<std::string> ResolveLink(std::string_view href, std::string_view pageAddress);
};
