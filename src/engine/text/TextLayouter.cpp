#include "engine/text/TextLayouter.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounding of fractional sizes and spacing must not make a text that exactly fills its
// rectangle count as overflowing.
constexpr float EPSILON = 0.01f;

int ClampSize(int size) {
  return std::clamp(size, 1, FontLibrary::MAX_PIXEL_SIZE);
}

enum class CharKind : std::uint8_t { Glyph, Space, LineFeed, Hidden };

CharKind KindOf(char32_t codePoint) {
  if (codePoint == U'\n') return CharKind::LineFeed;
  if (codePoint == U' ' || codePoint == U'\t') return CharKind::Space;
  if (codePoint == U'\r' || u_hasBinaryProperty(UChar32(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
    return CharKind::Hidden;
  }
  return CharKind::Glyph;
}

float AlignmentFactor(HorizontalAlignment alignment) {
  switch (alignment) {
    case HorizontalAlignment::Left: return 0.0f;
    case HorizontalAlignment::Center: return 0.5f;
    case HorizontalAlignment::Right: return 1.0f;
  }
  return 0.0f;
}

float AlignmentFactor(VerticalAlignment alignment) {
  switch (alignment) {
    case VerticalAlignment::Top: return 0.0f;
    case VerticalAlignment::Middle: return 0.5f;
    case VerticalAlignment::Bottom: return 1.0f;
  }
  return 0.0f;
}

// Where a character sits on its line: the start of its cell, the cell's width and where the
// glyph's pen starts inside the cell (non-zero only for monospaced characters).
struct Cell {
  float pen = 0.0f;
  float advance = 0.0f;
  float offset = 0.0f;
  int size = 0;
};

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

}  // namespace

struct TextLayouter::Prepared {
  int font = -1;
  std::vector<RichChar> chars;
  std::vector<CharKind> kinds;
  // The glyph of each character without its size, which depends on the size being tried.
  std::vector<GlyphRef> glyphs;
  std::vector<std::uint8_t> breaks;
};

TextLayouter::TextLayouter(FontLibrary& fonts) : fonts_(fonts) {}

TextLayouter::Prepared TextLayouter::Prepare(std::string_view richText, const TextSettings& settings) {
  Prepared text;
  text.font = fonts_.Find(settings.font);
  text.chars = settings.richText ? RichText::Parse(richText) : RichText::Plain(richText);
  // Which font has a glyph does not depend on the size; any size the text may use will do.
  const int probeSize = ClampSize(settings.autoSize ? settings.maxSize : settings.size);
  std::u32string plain;
  plain.reserve(text.chars.size());
  text.kinds.reserve(text.chars.size());
  text.glyphs.reserve(text.chars.size());
  for (RichChar& c : text.chars) {
    if (c.codePoint == U'\t') {
      c.codePoint = U' ';
    }
    plain.push_back(c.codePoint);
    const CharKind kind = KindOf(c.codePoint);
    text.kinds.push_back(kind);
    text.glyphs.push_back(kind == CharKind::Glyph || kind == CharKind::Space
                              ? fonts_.Resolve(text.font, c.codePoint, probeSize)
                              : GlyphRef{});
  }
  text.breaks = breaker_.Opportunities(plain, settings.locale);
  return text;
}

TextLayout TextLayouter::Arrange(const Prepared& text, const TextSettings& settings, int baseSize, bool withQuads) {
  TextLayout layout;
  layout.fontSize = baseSize;
  const std::size_t count = text.chars.size();
  if (count == 0) {
    return layout;
  }
  const bool wrap = settings.wrap && settings.width > 0.0f;
  auto sizeOf = [&](std::size_t index) {
    const float size = text.chars[index].style.size.Resolve(float(baseSize));
    return ClampSize(int(std::lround(size)));
  };

  // Sizes change rarely within a text, so the last size's metrics are kept at hand.
  int metricsSize = -1;
  FontMetrics sizeMetrics;
  auto lineMetricsOf = [&](int size) {
    if (size != metricsSize) {
      metricsSize = size;
      sizeMetrics = fonts_.LineMetrics(text.font, size);
    }
    return sizeMetrics;
  };

  std::vector<Cell> cells(count);
  std::vector<Span> spans;
  bool split = false;
  std::size_t start = 0;
  while (true) {
    float pen = 0.0f;
    std::size_t lastBreak = start;
    std::size_t end = count;
    std::size_t next = count;
    bool broken = false;
    GlyphRef previous;
    for (std::size_t at = start; at < count; ++at) {
      const CharKind kind = text.kinds[at];
      if (kind == CharKind::LineFeed) {
        end = at;
        next = at + 1;
        broken = true;
        break;
      }
      if (at > start && text.breaks[at] != 0) {
        lastBreak = at;
      }
      Cell& cell = cells[at];
      cell = Cell{pen, 0.0f, 0.0f, sizeOf(at)};
      if (kind == CharKind::Hidden) {
        continue;
      }
      GlyphRef glyph = text.glyphs[at];
      glyph.size = cell.size;
      const GlyphMetrics& metrics = fonts_.Glyph(glyph);
      const RichLength& monospace = text.chars[at].style.monospace;
      if (monospace.Set()) {
        cell.advance = monospace.Resolve(float(cell.size));
        cell.offset = (cell.advance - float(metrics.advance)) * 0.5f;
        previous = GlyphRef{};
      } else {
        cell.pen += float(fonts_.Kerning(previous, glyph));
        cell.advance = float(metrics.advance);
        previous = glyph;
      }
      if (wrap && kind != CharKind::Space && at > start && cell.pen + cell.advance > settings.width + EPSILON) {
        if (lastBreak > start) {
          end = next = lastBreak;
        } else {
          end = next = at;
          split = true;
        }
        broken = true;
        break;
      }
      pen = cell.pen + cell.advance + settings.letterSpacing * float(cell.size) / 100.0f;
    }
    spans.push_back(Span{start, end});
    if (!broken) {
      break;
    }
    start = next;
  }

  struct Extent {
    float ascent = 0.0f;
    float descent = 0.0f;
  };
  std::vector<Extent> extents;
  extents.reserve(spans.size());
  float y = 0.0f;
  for (const Span& span : spans) {
    TextLine line;
    FontMetrics metrics{0, 0, 0};
    int largest = 0;
    auto include = [&](int size) {
      const FontMetrics sized = lineMetricsOf(size);
      metrics.ascent = std::max(metrics.ascent, sized.ascent);
      metrics.descent = std::min(metrics.descent, sized.descent);
      metrics.lineSkip = std::max(metrics.lineSkip, sized.lineSkip);
      largest = std::max(largest, size);
    };
    for (std::size_t at = span.begin; at < span.end; ++at) {
      if (text.kinds[at] == CharKind::Hidden) {
        continue;
      }
      include(cells[at].size);
      if (text.kinds[at] == CharKind::Glyph) {
        line.width = std::max(line.width, cells[at].pen + cells[at].advance);
      }
    }
    if (largest == 0) {
      // An empty line is as tall as the text around its line feed.
      include(sizeOf(std::min(span.end, count - 1)));
    }
    line.top = y;
    line.baseline = y + float(metrics.ascent);
    line.height = float(metrics.lineSkip) + settings.lineSpacing * float(largest) / 100.0f;
    y += line.height;
    extents.push_back(Extent{float(metrics.ascent), float(metrics.descent)});
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(line);
  }
  const TextLine& last = layout.lines.back();
  layout.height = last.top + extents.back().ascent - extents.back().descent;
  layout.fits = !split && (settings.width <= 0.0f || layout.width <= settings.width + EPSILON) &&
                (settings.height <= 0.0f || layout.height <= settings.height + EPSILON);

  const float boxWidth = settings.width > 0.0f ? settings.width : layout.width;
  const float boxHeight = settings.height > 0.0f ? settings.height : layout.height;
  const float top = (boxHeight - layout.height) * AlignmentFactor(settings.vertical);
  for (TextLine& line : layout.lines) {
    line.left = (boxWidth - line.width) * AlignmentFactor(settings.horizontal);
    line.top += top;
    line.baseline += top;
  }
  if (!withQuads) {
    return layout;
  }

  for (std::size_t index = 0; index < spans.size(); ++index) {
    TextLine& line = layout.lines[index];
    line.firstQuad = int(layout.quads.size());
    for (std::size_t at = spans[index].begin; at < spans[index].end; ++at) {
      if (text.kinds[at] != CharKind::Glyph && text.kinds[at] != CharKind::Space) {
        continue;
      }
      const Cell& cell = cells[at];
      GlyphRef glyph = text.glyphs[at];
      glyph.size = cell.size;
      const GlyphMetrics& metrics = fonts_.Glyph(glyph);
      if (metrics.maxX <= metrics.minX || metrics.maxY <= metrics.minY) {
        continue;
      }
      const RichChar& c = text.chars[at];
      const FontMetrics lineMetrics = lineMetricsOf(cell.size);
      TextQuad quad;
      const float penX = line.left + cell.pen + cell.offset;
      quad.x = penX + float(metrics.minX - GLYPH_PADDING);
      quad.y = line.baseline - float(metrics.maxY + GLYPH_PADDING);
      quad.width = float(metrics.maxX - metrics.minX + 2 * GLYPH_PADDING);
      quad.height = float(metrics.maxY - metrics.minY + 2 * GLYPH_PADDING);
      quad.pivotX = line.left + cell.pen + cell.advance * 0.5f;
      quad.pivotY = line.baseline - float(lineMetrics.ascent + lineMetrics.descent) * 0.5f;
      quad.rotation = c.style.rotation;
      quad.color = c.style.hasColor ? c.style.color : settings.color;
      quad.glyph = glyph;
      quad.character = c.codePoint;
      quad.charIndex = int(at);
      quad.sourceOffset = c.sourceOffset;
      quad.line = int(index);
      layout.quads.push_back(quad);
    }
    line.quadCount = int(layout.quads.size()) - line.firstQuad;
  }
  return layout;
}

int TextLayouter::FitSize(const Prepared& text, const TextSettings& settings) {
  const int largest = ClampSize(settings.maxSize);
  const int smallest = std::clamp(settings.minSize, 1, largest);
  if (Arrange(text, settings, largest, false).fits) {
    return largest;
  }
  // Taller sizes never fit better, so the largest fitting size is found by bisection.
  int best = smallest;
  int low = smallest;
  int high = largest - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (Arrange(text, settings, middle, false).fits) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

TextLayout TextLayouter::Layout(std::string_view richText, const TextSettings& settings) {
  const Prepared text = Prepare(richText, settings);
  const int size = settings.autoSize ? FitSize(text, settings) : ClampSize(settings.size);
  return Arrange(text, settings, size, true);
}

TextSettings TextLayouter::Unbounded(const TextSettings& settings) const {
  TextSettings unbounded = settings;
  unbounded.size = ClampSize(settings.autoSize ? settings.maxSize : settings.size);
  unbounded.autoSize = false;
  unbounded.width = 0.0f;
  unbounded.height = 0.0f;
  return unbounded;
}

float TextLayouter::PreferredWidth(std::string_view richText, const TextSettings& settings) {
  const TextSettings unbounded = Unbounded(settings);
  const Prepared text = Prepare(richText, unbounded);
  return Arrange(text, unbounded, unbounded.size, false).width;
}

float TextLayouter::PreferredHeight(std::string_view richText, const TextSettings& settings, float width) {
  TextSettings wrapped = Unbounded(settings);
  wrapped.width = width;
  const Prepared text = Prepare(richText, wrapped);
  return Arrange(text, wrapped, wrapped.size, false).height;
}

}  // namespace engine
