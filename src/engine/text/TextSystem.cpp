/*
 * Creates the shared text system on first request and hands out one texture source per atlas page,
 * made as pages are asked for.
 */
#include "engine/text/TextSystem.h"

#include <cassert>

#include "engine/Assets.h"

namespace engine {
namespace {

std::unique_ptr<TextSystem>& Shared() {
  static std::unique_ptr<TextSystem> system;
  return system;
}

}  // namespace

TextSystem& TextSystem::Get() {
  if (!Shared()) Shared() = std::make_unique<TextSystem>(FontSet::Load(Assets::PathOf(FONT_SET_ASSET), Assets::Root()));
  return *Shared();
}

// References and page textures obtained from the old system dangle after this.
void TextSystem::Reset() { Shared().reset(); }

TextSystem::TextSystem(const FontSet& fonts) : fonts_(fonts), layouter_(fonts_), layouts_(layouter_), atlas_(fonts_) {}

// The pointer stays valid while more pages are added, because the vector holds the sources through
// unique_ptr.
TextureSource* TextSystem::PageTexture(int page) {
  assert(page >= 0 && page < atlas_.PageCount() && "a page of the atlas");
  while (int(pages_.size()) <= page) pages_.push_back(std::make_unique<GlyphPageTexture>(atlas_, int(pages_.size())));
  return pages_[std::size_t(page)].get();
}

}  // namespace engine
