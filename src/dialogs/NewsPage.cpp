#include "dialogs/NewsPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/Utf8.h"
#include "engine/platform/WebBrowser.h"

namespace {

using Block = NewsPage::Block;
using Kind = NewsPage::Kind;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct NamedEntity {
  std::string_view name;
  char32_t code;
};
constexpr std::array<NamedEntity, 22> NAMED_ENTITIES{{
    {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},      {"quot", U'"'},    {"apos", U'\''},  {"nbsp", U' '},
    {"copy", U'©'},    {"reg", U'®'},     {"hellip", U'…'},  {"mdash", U'—'},   {"ndash", U'–'},  {"laquo", U'«'},
    {"raquo", U'»'},   {"ldquo", U'“'},   {"rdquo", U'”'},   {"lsquo", U'‘'},   {"rsquo", U'’'},  {"yen", U'¥'},
    {"times", U'×'},   {"middot", U'·'},  {"bull", U'•'},    {"trade", U'™'},
}};

// Decodes the entity at text[at] ('&'); returns the characters it took, 0 when it is none (the
// '&' then stands for itself).
std::size_t DecodeEntity(std::string_view text, std::size_t at, std::string& out) {
  const std::size_t end = text.find(';', at + 1);
  if (end == std::string_view::npos || end - at > 12) return 0;
  const std::string_view name = text.substr(at + 1, end - at - 1);
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t code = 0;
    for (char c : digits) {
      int value = -1;
      if (c >= '0' && c <= '9') value = c - '0';
      if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
      if (value < 0) return 0;
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    AppendUtf8(out, code);
    return end - at + 1;
  }
  for (const NamedEntity& entity : NAMED_ENTITIES)
    if (entity.name == name) {
      AppendUtf8(out, entity.code);
      return end - at + 1;
    }
  return 0;
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&')
      if (std::size_t used = DecodeEntity(text, i, out)) {
        i += used;
        continue;
      }
    out += text[i++];
  }
  return out;
}

// The tags that begin and end a block of text.
bool IsBlockTag(std::string_view name) {
  static constexpr std::array<std::string_view, 30> BLOCK_TAGS{
      "p",       "div",    "h1",     "h2",   "h3",     "h4",       "h5",   "h6",    "li",     "ul",
      "ol",      "tr",     "table",  "td",   "th",     "section",  "article", "header", "footer", "nav",
      "main",    "aside",  "blockquote", "pre", "hr",  "dl",       "dt",   "dd",    "figure", "figcaption"};
  return std::ranges::find(BLOCK_TAGS, name) != BLOCK_TAGS.end();
}

// The tags whose contents are never shown.
bool IsHiddenTag(std::string_view name) {
  return name == "script" || name == "style" || name == "head" || name == "template" || name == "noscript" ||
         name == "title" || name == "svg";
}

struct Tag {
  std::string name;
  bool closing = false;
  std::string href;
};

// Reads the tag that starts at text[at] ('<'); returns where it ends (after '>'), or none when
// the '<' begins no tag.
std::optional<std::size_t> ReadTag(std::string_view text, std::size_t at, Tag& tag) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) tag.name += Lower(text[i++]);
  if (i == nameStart || !std::isalpha(static_cast<unsigned char>(text[nameStart]))) return std::nullopt;
  // Attributes, with quoted values that may hold '>'.
  while (i < text.size() && text[i] != '>') {
    if (IsSpace(text[i]) || text[i] == '/') {
      ++i;
      continue;
    }
    std::string attribute;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
      attribute += Lower(text[i++]);
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const char quote = text[i++];
        const std::size_t close = text.find(quote, i);
        const std::size_t stop = close == std::string_view::npos ? text.size() : close;
        value = text.substr(i, stop - i);
        i = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '>') value += text[i++];
      }
    }
    if (attribute.empty() && value.empty() && i < text.size() && text[i] != '>') ++i;
    if (attribute == "href") tag.href = DecodeEntities(value);
  }
  return i < text.size() ? i + 1 : text.size();
}

// Cuts text to at most `limit` bytes at the start of a character.
void CutTo(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

// Builds the blocks as the parser walks the page.
class Builder {
 public:
  explicit Builder(std::string_view pageAddress) : pageAddress_(pageAddress) {}

  void Text(std::string_view text) {
    for (char c : text) {
      if (IsSpace(c)) {
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !current_.text.empty() && current_.text.back() != '\n') Put(" ");
      pendingSpace_ = false;
      Put(std::string_view(&c, 1));
    }
  }
  void LineBreak() {
    pendingSpace_ = false;
    if (!current_.text.empty() && current_.text.back() != '\n') Put("\n");
  }
  void BeginBlock(Kind kind) {
    EndBlock();
    current_.kind = kind;
  }
  void EndBlock() {
    EndLink();
    while (!current_.text.empty() && (current_.text.back() == '\n' || current_.text.back() == ' '))
      current_.text.pop_back();
    CutTo(current_.text, NewsPage::MAX_BLOCK_BYTES);
    if ((!current_.text.empty() || !current_.links.empty()) && page_.blocks.size() < NewsPage::MAX_BLOCKS)
      page_.blocks.push_back(std::move(current_));
    current_ = Block{};
    pendingSpace_ = false;
  }
  void BeginLink(std::string href) {
    EndLink();
    linkStart_ = current_.text.size();
    href_ = std::move(href);
    inLink_ = true;
  }
  void EndLink() {
    if (!inLink_) return;
    inLink_ = false;
    std::string text = current_.text.substr(std::min(linkStart_, current_.text.size()));
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.erase(text.begin());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    std::optional<std::string> url = NewsPage::ResolveLink(href_, pageAddress_);
    if (!url || current_.links.size() >= NewsPage::MAX_LINKS_PER_BLOCK) return;
    CutTo(text, NewsPage::MAX_BLOCK_BYTES);
    current_.links.push_back({text.empty() ? *url : std::move(text), std::move(*url)});
  }
  NewsPage Finish() {
    EndBlock();
    return std::move(page_);
  }

 private:
  void Put(std::string_view text) {
    // Keeps collecting a little past the limit so that a cut lands on a character's start.
    if (current_.text.size() <= NewsPage::MAX_BLOCK_BYTES + 4) current_.text += text;
  }

  std::string_view pageAddress_;
  NewsPage page_;
  Block current_;
  bool pendingSpace_ = false;
  bool inLink_ = false;
  std::size_t linkStart_ = 0;
  std::string href_;
};

Kind KindOf(std::string_view tag) {
  if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') return Kind::Heading;
  if (tag == "li" || tag == "dt" || tag == "dd") return Kind::Item;
  return Kind::Paragraph;
}

NewsPage ParsePlainText(std::string_view text, std::string_view pageAddress) {
  Builder builder(pageAddress);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::ranges::all_of(line, IsSpace)) {
      builder.EndBlock();
    } else {
      builder.Text(line);
      builder.LineBreak();
    }
    start = end + 1;
  }
  return builder.Finish();
}

bool HasTag(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (at + 1 >= text.size()) return false;
    const char next = text[at + 1];
    if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!') return true;
  }
  return false;
}

// The scheme and host of an address ("https://example.com"), and the address without its
// query and fragment.
struct Origin {
  std::string schemeHost;
  std::string path;
};
std::optional<Origin> OriginOf(std::string_view address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  const std::size_t pathStart = address.find_first_of("/?#", scheme + 3);
  const std::string_view schemeHost = address.substr(0, pathStart);
  if (pathStart == std::string_view::npos || address[pathStart] != '/') return Origin{std::string(schemeHost), "/"};
  const std::size_t pathEnd = address.find_first_of("?#", pathStart);
  return Origin{std::string(schemeHost), std::string(address.substr(pathStart, pathEnd - pathStart))};
}

// Removes "." and ".." segments from an absolute path.
std::string NormalizePath(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      if (end == path.size()) segments.emplace_back();
    } else if (segment == ".") {
      if (end == path.size()) segments.emplace_back();
    } else {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view segment : segments) {
    out += '/';
    out += segment;
  }
  return out.empty() ? "/" : out;
}

}  // namespace

std::optional<std::string> NewsPage::ResolveLink(std::string_view href, std::string_view pageAddress) {
  while (!href.empty() && IsSpace(href.front())) href.remove_prefix(1);
  while (!href.empty() && IsSpace(href.back())) href.remove_suffix(1);
  if (href.empty() || href.front() == '#') return std::nullopt;
  for (char c : href)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7F) return std::nullopt;

  std::string resolved;
  if (StartsWithNoCase(href, "http://") || StartsWithNoCase(href, "https://")) {
    resolved = href;
  } else {
    // Any other scheme (a letter, then letters, digits, "+", "-" or ".", then ":") is refused.
    const std::size_t colon = href.find(':');
    const std::size_t slash = href.find_first_of("/?#");
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) return std::nullopt;
    std::optional<Origin> base = OriginOf(pageAddress);
    if (!base) return std::nullopt;
    if (href.starts_with("//")) {
      resolved = base->schemeHost.substr(0, base->schemeHost.find("://") + 1) + std::string(href);
    } else if (href.front() == '/') {
      const std::size_t end = href.find_first_of("?#");
      resolved = base->schemeHost + NormalizePath(href.substr(0, end)) +
                 std::string(end == std::string_view::npos ? std::string_view() : href.substr(end));
    } else if (href.front() == '?') {
      resolved = base->schemeHost + base->path + std::string(href);
    } else {
      const std::string directory = base->path.substr(0, base->path.rfind('/') + 1);
      const std::size_t end = href.find_first_of("?#");
      resolved = base->schemeHost + NormalizePath(directory + std::string(href.substr(0, end))) +
                 std::string(end == std::string_view::npos ? std::string_view() : href.substr(end));
    }
  }
  if (!engine::WebBrowser::IsAllowedAddress(resolved)) return std::nullopt;
  return resolved;
}

NewsPage NewsPage::Parse(std::string_view body, std::string_view pageAddress) {
  const std::string valid = engine::Utf8::MakeValid(body);
  const std::string_view text = valid;
  if (!HasTag(text)) return ParsePlainText(text, pageAddress);

  Builder builder(pageAddress);
  std::size_t i = 0;
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t end) {
    if (end > textStart) builder.Text(DecodeEntities(text.substr(textStart, end - textStart)));
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    if (text.substr(i).starts_with("<!--")) {
      flushText(i);
      const std::size_t end = text.find("-->", i + 4);
      i = end == std::string_view::npos ? text.size() : end + 3;
      textStart = i;
      continue;
    }
    if (i + 1 < text.size() && (text[i + 1] == '!' || text[i + 1] == '?')) {
      flushText(i);
      const std::size_t end = text.find('>', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
      textStart = i;
      continue;
    }
    Tag tag;
    std::optional<std::size_t> end = ReadTag(text, i, tag);
    if (!end) {
      ++i;
      continue;
    }
    flushText(i);
    i = *end;
    textStart = i;
    if (!tag.closing && IsHiddenTag(tag.name)) {
      // Everything up to the matching closing tag is left out.
      std::size_t close = i;
      const std::string closing = "</" + tag.name;
      while (close < text.size() && !StartsWithNoCase(text.substr(close), closing)) ++close;
      const std::size_t after = text.find('>', close);
      i = after == std::string_view::npos ? text.size() : after + 1;
      textStart = i;
      continue;
    }
    if (tag.name == "br") {
      builder.LineBreak();
    } else if (tag.name == "a") {
      if (tag.closing) {
        builder.EndLink();
      } else {
        builder.BeginLink(tag.href);
      }
    } else if (IsBlockTag(tag.name)) {
      if (tag.closing) {
        builder.EndBlock();
      } else {
        builder.BeginBlock(KindOf(tag.name));
      }
    }
  }
  flushText(text.size());
  return builder.Finish();
}
