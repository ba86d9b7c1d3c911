#include "engine/text/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <fstream>

#include "engine/Log.h"

namespace engine {

FontLibrary::FontLibrary(const FontSet& set) {
  assert(TTF_WasInit() > 0 && "a TtfSession must outlive the font library");
  for (const FontEntry& entry : set.Fonts()) {
    fonts_.push_back(Font{entry, {}, State::Unopened, nullptr, {}});
  }
  for (int font = 0; font < Count(); ++font) {
    BuildChain(font);
  }
  for (Font& font : fonts_) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(font.entry.file, error)) {
      font.state = State::Broken;
      Log::Error("FontLibrary: the file '", font.entry.file.string(), "' of font '", font.entry.name,
                 "' is missing; its characters come from: ", ChainNames(font));
    }
  }
}

FontLibrary::~FontLibrary() {
  for (Font& font : fonts_) {
    for (auto& [size, ttf] : font.sizes) {
      TTF_CloseFont(ttf);
    }
  }
}

const std::string& FontLibrary::Name(int font) const {
  assert(font >= 0 && font < Count());
  return fonts_[font].entry.name;
}

int FontLibrary::IndexOf(std::string_view name) const {
  for (int font = 0; font < Count(); ++font) {
    if (fonts_[font].entry.name == name) {
      return font;
    }
  }
  return -1;
}

int FontLibrary::Find(std::string_view name) {
  const int font = IndexOf(name);
  if (font >= 0 || fonts_.empty()) {
    return font;
  }
  const int fallback = std::max(IndexOf(DEFAULT_FONT), 0);
  if (unknownNames_.emplace(name).second) {
    Log::Warning("FontLibrary: no font is named '", name, "'; using '", Name(fallback), "'");
  }
  return fallback;
}

void FontLibrary::BuildChain(int font) {
  std::vector<bool> visiting(fonts_.size(), false);
  AppendChain(font, fonts_[font].chain, visiting);
}

void FontLibrary::AppendChain(int font, std::vector<int>& chain, std::vector<bool>& visiting) const {
  if (std::find(chain.begin(), chain.end(), font) == chain.end()) {
    chain.push_back(font);
  }
  visiting[font] = true;
  for (const std::string& name : fonts_[font].entry.fallbacks) {
    const int next = IndexOf(name);
    if (next < 0) {
      // Checked for the font's own chain only, so that each bad name is reported once.
      if (chain.front() == font) {
        Log::Warning("FontLibrary: font '", fonts_[font].entry.name, "' falls back to unknown font '",
                     name, "'; skipped");
      }
    } else if (!visiting[next]) {
      AppendChain(next, chain, visiting);
    }
  }
}

std::string FontLibrary::ChainNames(const Font& font) const {
  std::string names;
  for (int member : font.chain) {
    if (&fonts_[member] == &font) {
      continue;
    }
    names += names.empty() ? "" : ", ";
    names += fonts_[member].entry.name;
  }
  return names.empty() ? "(none; its characters are not shown)" : names;
}

bool FontLibrary::LoadBytes(Font& font) {
  auto known = files_.find(font.entry.file);
  if (known != files_.end()) {
    font.bytes = known->second;
    return true;
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(font.entry.file, error);
  std::ifstream in(font.entry.file, std::ios::binary);
  if (error || size == 0 || size > std::uintmax_t(INT32_MAX) || !in) {
    return false;
  }
  auto bytes = std::make_shared<std::vector<unsigned char>>(std::size_t(size));
  if (!in.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(size))) {
    return false;
  }
  font.bytes = bytes;
  files_.emplace(font.entry.file, std::move(bytes));
  return true;
}

TTF_Font* FontLibrary::Open(int font, int size) {
  if (font < 0 || font >= Count()) {
    return nullptr;
  }
  Font& entry = fonts_[font];
  if (entry.state == State::Broken) {
    return nullptr;
  }
  size = std::clamp(size, 1, MAX_PIXEL_SIZE);
  auto open = entry.sizes.find(size);
  if (open != entry.sizes.end()) {
    return open->second;
  }
  if (!entry.bytes && !LoadBytes(entry)) {
    entry.state = State::Broken;
    Log::Error("FontLibrary: cannot read the file '", entry.entry.file.string(), "' of font '",
               entry.entry.name, "'; its characters come from: ", ChainNames(entry));
    return nullptr;
  }
  // SDL_ttf sizes are points at 72 dpi, which makes them pixels per em.
  SDL_RWops* source = SDL_RWFromConstMem(entry.bytes->data(), int(entry.bytes->size()));
  TTF_Font* ttf = TTF_OpenFontIndexRW(source, 1, size, entry.entry.faceIndex);
  if (ttf == nullptr) {
    entry.state = State::Broken;
    Log::Error("FontLibrary: font '", entry.entry.name, "' (face ", entry.entry.faceIndex, " of '",
               entry.entry.file.string(), "') cannot be opened: ", TTF_GetError(),
               "; its characters come from: ", ChainNames(entry));
    return nullptr;
  }
  entry.state = State::Usable;
  entry.sizes.emplace(size, ttf);
  return ttf;
}

bool FontLibrary::Provides(int font, char32_t codePoint, int size) {
  const std::uint64_t key = (std::uint64_t(font) << 32) | codePoint;
  auto known = provided_.find(key);
  if (known != provided_.end()) {
    return known->second;
  }
  // Any open size answers, which spares opening one just to ask.
  const auto& sizes = fonts_[std::size_t(font)].sizes;
  TTF_Font* ttf = sizes.empty() ? Open(font, size) : sizes.begin()->second;
  if (ttf == nullptr) {
    // Not cached: a broken font stays broken, and Open answers that at once.
    return false;
  }
  const bool provides = TTF_GlyphIsProvided32(ttf, codePoint) != 0;
  provided_.emplace(key, provides);
  return provides;
}

int FontLibrary::FirstUsable(int font, int size) {
  if (font < 0 || font >= Count()) {
    return -1;
  }
  for (int member : fonts_[font].chain) {
    if (Open(member, size) != nullptr) {
      return member;
    }
  }
  return -1;
}

GlyphRef FontLibrary::Resolve(int font, char32_t codePoint, int size) {
  size = std::clamp(size, 1, MAX_PIXEL_SIZE);
  if (font < 0 || font >= Count()) {
    return GlyphRef{-1, size, codePoint};
  }
  for (char32_t wanted : {codePoint, REPLACEMENT_CHARACTER, char32_t(U'?')}) {
    for (int member : fonts_[font].chain) {
      if (Provides(member, wanted, size)) {
        return GlyphRef{member, size, wanted};
      }
    }
  }
  return GlyphRef{-1, size, codePoint};
}

FontMetrics FontLibrary::Metrics(int font, int size) {
  TTF_Font* ttf = Open(font, size);
  if (ttf == nullptr) {
    return {};
  }
  return FontMetrics{TTF_FontAscent(ttf), TTF_FontDescent(ttf), TTF_FontLineSkip(ttf)};
}

FontMetrics FontLibrary::LineMetrics(int font, int size) {
  const int usable = FirstUsable(font, size);
  return usable < 0 ? FontMetrics{} : Metrics(usable, size);
}

const GlyphMetrics& FontLibrary::Glyph(const GlyphRef& glyph) {
  auto known = glyphs_.find(glyph);
  if (known != glyphs_.end()) {
    return known->second;
  }
  GlyphMetrics metrics;
  TTF_Font* ttf = Open(glyph.font, glyph.size);
  if (ttf != nullptr && TTF_GlyphMetrics32(ttf, glyph.codePoint, &metrics.minX, &metrics.maxX, &metrics.minY,
                                           &metrics.maxY, &metrics.advance) != 0) {
    metrics = {};
  }
  return glyphs_.emplace(glyph, metrics).first->second;
}

int FontLibrary::Kerning(const GlyphRef& left, const GlyphRef& right) {
  if (left.font != right.font || left.size != right.size || left.font < 0) {
    return 0;
  }
  const KerningKey key{left, right.codePoint};
  auto known = kerning_.find(key);
  if (known != kerning_.end()) {
    return known->second;
  }
  TTF_Font* ttf = Open(left.font, left.size);
  const int kerning = ttf == nullptr ? 0 : TTF_GetFontKerningSizeGlyphs32(ttf, left.codePoint, right.codePoint);
  kerning_.emplace(key, kerning);
  return kerning;
}

}  // namespace engine
