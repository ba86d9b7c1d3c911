// The news page from outside text: whatever the site answers, the page has at most its number
// of blocks and links, every text is whole UTF-8 within its size, and every link kept is a web
// address the browser may open.
#include <string_view>

#include "dialogs/NewsPage.h"
#include "engine/Utf8.h"
#include "engine/platform/WebBrowser.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const NewsPage page = NewsPage::Parse(body, "https://news.example/news/jp/");
  FUZZ_CHECK(page.blocks.size() <= NewsPage::MAX_BLOCKS);
  for (const NewsPage::Block& block : page.blocks) {
    FUZZ_CHECK(!block.text.empty() || !block.links.empty());
    FUZZ_CHECK(block.text.size() <= NewsPage::MAX_BLOCK_BYTES);
    FUZZ_CHECK(engine::Utf8::IsValid(block.text));
    FUZZ_CHECK(block.links.size() <= NewsPage::MAX_LINKS_PER_BLOCK);
    for (const NewsPage::Link& link : block.links) {
      FUZZ_CHECK(engine::WebBrowser::IsAllowedAddress(link.url));
      FUZZ_CHECK(!link.text.empty() && engine::Utf8::IsValid(link.text));
    }
  }
  return 0;
}
